#pragma once
// Repeats an article change of this company in the group's other companies
// (REPLICA_COMPANIA), one company at a time, after the local save has been
// applied. A company that cannot be reached is owed the change: a pending
// row per changed code goes to REPLICA_ARTICULO_ESTADO. Every statement
// takes its values bound, numbers in their own type.

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace db { class Transaction; }
namespace widgets { class MessageService; }
class Tfdm;

namespace replicacion {

// The kind recorded in a pending row, one per window that stores article data.
enum class Tipo : char {
    Articulo = 'A',
    Unidades = 'U',
    Barras = 'B',
    Contable = 'C',
    Composicion = 'R',
    Precios = 'P',
    Grupos = 'G',
    Marcas = 'M',
};

// What a kind replays on one reached company: reads what it needs from the
// local company, writes through the replica's transaction.
using Sentencias = std::function<void(db::Transaction& local, db::Transaction& remota)>;

struct Compania {
    QString codigo;   // RPCO_COD
    QString nombre;   // RPCP_NOMBRE
    QString servidor; // RPCO_SERVIDOR
};

// server/datos/code/norvale.fdb
QString ruta_compania(const QString& servidor, const QString& codigo);

class ServicioReplicacion {
public:
    ServicioReplicacion(Tfdm& dm, widgets::MessageService& mensajes, QString titulo);
    ~ServicioReplicacion();
    ServicioReplicacion(const ServicioReplicacion&) = delete;
    ServicioReplicacion& operator=(const ServicioReplicacion&) = delete;

    // "REPLICAR CAMBIOS EN ARTICULOS" is "SI".
    bool activa() const;

    // The window's status panel: a text to show and repaint, or empty to hide.
    std::function<void(const QString& texto)> panel;
    // The invoice and the delivery note show the company's code in the
    // panel, the master windows its name.
    bool panel_con_codigo = false;

    // Runs the statements on every company of the group. `codigos` are the
    // changed records (every distinct article of a document), each owed in
    // its own pending row to a company that cannot be reached. A statement
    // refused by a reached company rolls that company back, leaves it owed
    // the change too, and raises its db::Error: the companies after it are
    // not visited. Nothing happens when replication is off.
    void replique(Tipo tipo, const QStringList& codigos, const Sentencias& sentencias);

private:
    std::vector<Compania> companias();
    bool conecte(const Compania& compania);
    void registre_pendientes(Tipo tipo, const QStringList& codigos, const Compania& compania);
    void muestre(const QString& texto);

    Tfdm& dm_;
    widgets::MessageService& mensajes_;
    QString titulo_;
    // Kept attached to the last company until the next replication.
    std::optional<db::Database> replica_;
};

// --- the statements of each kind ----------------------------------------------------------
// The article's first copy (insert, then its subgroup and brand when filled).
Sentencias articulo_nuevo(const QString& articulo);
// Later saves of the article.
Sentencias articulo_modificado(const QString& articulo);
// Units: factors overwritten where both have the unit, inserted where the
// other company lacks it, deleted there when this one no longer has it.
Sentencias unidades(const QString& articulo);
Sentencias barras(const QString& articulo);
Sentencias contabilidad(const QString& articulo);
Sentencias composicion(const QString& articulo);
// The prices window after adding a row: the other company's prices replaced.
Sentencias precios_reemplazados(const QString& articulo);
// The prices window otherwise: existing rows updated, minimum quantity included.
Sentencias precios_actualizados(const QString& articulo);
// A stored purchase document: the prices of its articles, read after the save.
Sentencias precios_documento(const QStringList& articulos);
Sentencias grupos();
Sentencias marcas();

} // namespace replicacion
