#pragma once
// The articles data module: look-ups of articles, units, taxes, costs,
// stock places, lots and price lists for every purchase document; the price
// rounding and the minimum sale price; the connection to the stock-query
// company, when the configuration names one, and the stock window's slots.
//
// Every look-up runs its own bound query, prepared once per connection, and
// returns its own result, so a caller may keep one result while asking for
// another. A typed code longer than its column is simply not found.

#include "platform/amount/Amount.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/handover/Slot.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class Tfdm;
namespace dataset { class Field; class RecordSet; }

class TfdmArt : public QObject {
    Q_OBJECT
public:
    // The shared data module gives the company connection, the
    // configuration, the messages and the reminder display.
    explicit TfdmArt(Tfdm& dm, QObject* parent = nullptr) : QObject(parent), dm_(&dm) {}

    // Another company's database whose stock the stock window shows too.
    std::optional<db::Database> segunda_compania;

    handover::Slot<QString> bodega_existencias;
    handover::Slot<QString> lote_existencias;
    handover::Slot<QDate> vence_existencias;

    // --- articles ------------------------------------------------------------
    // The row of the procedure valide_articulo: tipo 0 not found, 1 barcode,
    // 2 article code; id is the article code in both found cases.
    struct ArticuloValidado {
        int tipo = 0;
        QString descripcion;
        QString unidad;
        QString id;
        bool lote = false;
    };
    ArticuloValidado consulte_articulo(const QString& codigo);
    // True when the article is controlled by lots. Writes the article code
    // into `articulo` and fills `unidad` and `descripcion` only when empty.
    bool valide_articulo(const QString& codigo, dataset::Field& articulo, dataset::Field& unidad,
                         dataset::Field& descripcion);
    QString desc_articulo(const QString& codigo);
    bool descvar_articulo(const QString& codigo);
    QString estado_articulo(const QString& codigo);

    struct Impuestos {
        Amount iva;     // TAIV_PORC of the article's rate
        Amount consumo; // ARTI_CONSUMO
    };
    Impuestos imptos_articulo(const QString& codigo);
    void imptos_articulo(const QString& codigo, dataset::Field& iva, dataset::Field& consumo);

    // --- units -----------------------------------------------------------------
    QStringList unidades(const QString& codigo);
    void lista_unidades(const QString& codigo, QStringList& lista);
    void valide_unidad(const QString& codigo, dataset::Field& unidad);
    Amount factor_unidad(const QString& codigo, const QString& unidad);

    // --- costs, stock and places ------------------------------------------------------
    Amount ultimo_costo(const QString& codigo, const QString& unidad, const QDate& fecha);
    Amount costo_promedio(const QString& codigo, const QString& unidad, const QDate& fecha);
    bool tiene_movimiento(const QString& codigo);
    QString stand_articulo(const QString& codigo, const QString& bodega);
    bool bodega_lote(const QString& bodega);
    QString barras_articulo(const QString& codigo);
    // Lots with stock in the warehouse; a quantity above 0 keeps only lots
    // holding at least that many base units.
    void lista_lotes(const QString& codigo, const QString& bodega, QStringList& lista, const Amount& cantidad);

    // --- prices -------------------------------------------------------------------------
    // Fills the list with the names of the price lists that apply, by list
    // code, and returns the first list's code (0 when none applies).
    int lista_listas(const QString& codigo, const QString& todas, QStringList& lista, const QDate& fecha);
    void mostrar_alerta_articulo(const QString& codigo, const QDate& fecha);
    // The price of `multiplicador` x `precio` (just `precio` for 0) rounded
    // to a multiple of 50.
    Amount redondeo_a_cincuenta(const Amount& multiplicador, const Amount& precio) const;
    // The configured price rounding ("REDONDEO AL MULTIPLO DE DIEZ EN PRECIOS").
    Amount redondee_precio(const Amount& precio) const;
    Amount precio_minimo(const QString& codigo, const QString& unidad, const Amount& factor,
                         const QString& impuestos_incluidos);

    // Rows of PRECIOS_ARTICULO in the prices window: a new row's values, the
    // list's defaults taken when the row's list changes, and which of the two
    // percentages the user types ("UTILIDAD": the utility, else the margin).
    static void inicie_fila_precio(dataset::RecordSet& precios);
    void tome_valores_lista(dataset::RecordSet& precios);
    bool sugiere_por_utilidad() const;

private:
    std::optional<db::Row> una_fila(const QString& sql, const db::Bindings& valores) const;
    std::vector<db::Row> filas(const QString& sql, const db::Bindings& valores) const;
    int exponente_redondeo() const;

    Tfdm* dm_;
};
