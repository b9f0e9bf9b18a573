#pragma once
// The records the purchase invoice window edits, without its widgets: the
// header and its nested lines with their footers and derived fields, the
// read-only sets opened beside them, the values a new header and a new
// line receive, and the line and totals calculation wired to them. The
// window binds its controls to these sets and adds the rules that need
// controls or other windows.

#include "core/numbering/NumeracionDocumento.h"
#include "purchasing/calculation/CalculoDocumento.h"
#include "purchasing/invoice/EstadoFactura.h"

#include "platform/dataset/RecordSet.h"

#include <QDate>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

struct Contexto;

class RegistrosFactura : public QObject {
    Q_OBJECT
public:
    static constexpr int tipo_documento = 21;

    // Creates the sets and reads the configuration (the calculation's keys
    // and whether the company asks for exchange rates); nothing is opened.
    explicit RegistrosFactura(const Contexto& contexto, QObject* parent = nullptr);

    dataset::RecordSet CFactura;
    dataset::RecordSet CDetalle;
    // The supplier's electronic invoice the invoice was imported from,
    // nested under the header so that one apply stores both.
    dataset::RecordSet CElectronica;
    dataset::RecordSet CBodega;
    dataset::RecordSet CMoneda;
    dataset::RecordSet COrdensug;
    dataset::RecordSet CPreciosart;
    dataset::RecordSet CBorrar;
    dataset::RecordSet CArticfact;

    calculo::CalculoDocumento calculo;
    // The prefixes offered (the user's branch only, when there is one), the
    // number each proposes and the check of a typed number.
    core::numeracion::NumeracionDocumento numeracion;
    dataset::RecordSet& CPrefijo() const { return numeracion.prefijos(); }
    EstadoFactura estado;

    // Every set above, the prefixes included: the shared error handlers are
    // installed on these when the records are created.
    QList<dataset::RecordSet*> conjuntos();

    // Opens the prefixes (registering the type's default prefix when the
    // user has none), the warehouses, the currencies when asked, and the
    // header with identifier "0". True when it holds a leftover invoice of
    // an interrupted save; otherwise a new invoice is inserted.
    bool abra();

    // The prefix list may be chosen from only with more than one prefix.
    bool prefijo_seleccionable() const { return prefijo_seleccionable_; }
    bool pregunta_tasa() const { return pregunta_tasa_; }
    std::optional<int> moneda() const { return moneda_; }
    // The rate of the currency at the invoice date into FACO_TRM (1 when none).
    void tome_moneda(int codigo);

    // The database's suggested order for the supplier at the date, only of
    // one warehouse when given.
    void abra_orden_sugerida(const QString& nit, const QDate& fecha, const std::optional<QString>& bodega);
    void abra_precios_articulo(const QString& articulo);

    // Between the line's tax derivation and its calculation when the
    // quantity changes: the window's check against the ordered quantity.
    std::function<void()> verifique_cantidad;
    // After a chosen prefix gave its number and taxes flag: the window asks
    // the accounting interface of the prefix.
    std::function<void(const QString& prefijo)> prefijo_tomado;

signals:
    void pantallasCambiadas();

private:
    void defina_lineas();
    void instale_eventos();
    void rechace_cufe_repetido();
    void nueva_factura();
    void nueva_linea();
    void antes_de_grabar_cabecera();
    void antes_de_insertar_linea();
    void antes_de_grabar_linea();
    void tome_impuestos_del_prefijo(const QString& prefijo);
    void cambie_cantidad();
    bool lineas_atadas_a_orden() const;

    const Contexto& contexto_;
    bool pregunta_tasa_ = false;
    bool numero_proveedor_obligatorio_ = false;
    bool verifica_orden_ = false;
    bool eventos_instalados_ = false;
    bool prefijo_seleccionable_ = false;
    std::optional<int> moneda_;
};
