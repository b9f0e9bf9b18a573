#include "purchasing/invoice/demo/ComprasDemostracion.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "purchasing/cash/EgresoCompra.h"
#include "purchasing/invoice/GuardadoFactura.h"
#include "purchasing/invoice/RegistrosFactura.h"
#include "purchasing/invoice/ReglasFactura.h"

#include <QDate>

#include <vector>

namespace compras_demostracion {

namespace {

const QString sql_hay_facturas = QStringLiteral("select count(*) from facturas_compra where faco_id <> 0");
const QString sql_pagada = QStringLiteral(
    "select count(*) from egresos_detalle where egde_tipodoc = 21 and egde_iddoc = :ID");

struct Linea {
    const char* codigo;
    const char* cantidad;
    const char* unidad;
    const char* costo;      // per unit of `unidad`, taxes excluded
    const char* descuento;  // line discount, %
    const char* lote;       // only for the lot-managed syrup
};

struct Factura {
    const char* nit;
    const char* numero_proveedor;
    int dias_atras;         // its date, counted back from today
    const char* bodega;     // nullptr: the first warehouse, as a new invoice proposes
    const char* descuento_pie; // foot discount, %
    bool de_contado;        // paid at once from the cash box, with its voucher
    std::vector<Linea> lineas;
};

// The demo's suppliers of each kind: common regime with withholdings over
// its minimum base, VAT exempt (paid in cash), simplified regime, and the
// common-regime one again for the lot-managed syrup with a foot discount.
const std::vector<Factura>& facturas()
{
    static const std::vector<Factura> todas = {
        {"900456789", "FE-20811", 20, nullptr, nullptr, false,
         {{"ARR500", "40", "BULTO", "92000", nullptr, nullptr}, {"GAS1500", "10", "CAJA", "33000", "5", nullptr}}},
        {"860512345", "CO-5520", 12, nullptr, nullptr, true, {{"ARR500", "200", "UND", "1850", nullptr, nullptr}}},
        {"91234567", "0457", 6, nullptr, nullptr, false, {{"GAS1500", "24", "UND", "2700", nullptr, nullptr}}},
        {"900456789", "FE-20907", 2, "02", "2", false,
         {{"JAR120", "2", "PAQUETE", "54000", nullptr, "TQ2611A"}, {"JAR120", "6", "FRASCO", "9200", nullptr, "TQ2611A"}}},
    };
    return todas;
}

Amount monto(const char* texto) { return *Amount::fromString(QString::fromLatin1(texto)); }

void en_edicion(dataset::RecordSet& r)
{
    if (r.state() == dataset::State::Browse)
        r.edit();
}

class Digitacion {
public:
    explicit Digitacion(Contexto& contexto)
        : contexto_(contexto), r_(contexto), reglas_(contexto, r_), egreso_(contexto), guardado_(contexto, r_, egreso_, ventana())
    {
        reglas_.abra();
        egreso_.abra();
    }

    // Returns whether the voucher paying it was stored with it.
    bool grabe(const Factura& factura)
    {
        cabecera(factura);
        for (const Linea& linea : factura.lineas)
            teclee(linea);
        if (!guardado_.termine_linea())
            throw ErrorDemostracion("una línea de la factura fue rechazada");
        if (factura.descuento_pie) {
            en_edicion(r_.CFactura);
            r_.CFactura[u"FACO_DTOPORC"].setAmount(monto(factura.descuento_pie));
        }
        if (factura.de_contado)
            prepare_egreso();
        const QString proveedor = QString::fromLatin1(factura.numero_proveedor);
        if (guardado_.grabe() != GuardadoFactura::Paso::Grabada)
            throw ErrorDemostracion(QStringLiteral("la factura %1 no se grabó").arg(proveedor).toStdString());
        if (!factura.de_contado)
            return false;
        db::Transaction t(*contexto_.dm.compania(), db::Transaction::Mode::ReadOnly);
        const auto fila = db::queryOne(t, sql_pagada, {{QStringLiteral("ID"), guardado_.ultima_factura()}});
        if (!fila || (*fila)[0].toInt() != 1)
            throw ErrorDemostracion(QStringLiteral("el egreso de la factura %1 no se grabó").arg(proveedor).toStdString());
        return true;
    }

private:
    GuardadoFactura::Ventana ventana()
    {
        GuardadoFactura::Ventana v;
        v.termine_linea = [this] { reglas_.salga_de_lineas(); };
        return v;
    }

    // In the order the window's fields are typed: the warehouse while the
    // invoice has no lines, the supplier's number, the date, the supplier.
    void cabecera(const Factura& factura)
    {
        dataset::RecordSet& f = r_.CFactura;
        en_edicion(f);
        if (factura.bodega)
            f[u"BODE_COD"].setText(QString::fromLatin1(factura.bodega));
        f[u"FACO_NUMPROV"].setText(QString::fromLatin1(factura.numero_proveedor));
        f[u"FACO_FECHA"].setDate(QDate::currentDate().addDays(-factura.dias_atras));
        f[u"TERC_NIT"].setText(QString::fromLatin1(factura.nit));
        if (reglas_.nombre_proveedor().isEmpty())
            throw ErrorDemostracion(std::string("el proveedor ") + factura.nit + " no existe");
    }

    // In the order of the grid's columns.
    void teclee(const Linea& linea)
    {
        dataset::RecordSet& d = r_.CDetalle;
        d.append();
        d[u"FCDE_CODBAR"].setText(QString::fromLatin1(linea.codigo));
        if (d[u"ARTI_COD"].asText().isEmpty())
            throw ErrorDemostracion(std::string("el artículo ") + linea.codigo + " no existe");
        d[u"FCDE_CANT"].setAmount(monto(linea.cantidad));
        d[u"FCDE_UNIDAD"].setText(QString::fromLatin1(linea.unidad));
        if (linea.lote)
            d[u"FCDE_LOTE"].setText(QString::fromLatin1(linea.lote));
        d[u"FCDE_PRUNIT"].setAmount(monto(linea.costo));
        if (linea.descuento)
            d[u"FCDE_DTOPORC"].setAmount(monto(linea.descuento));
        d.post();
    }

    // F4 accepted as proposed: one payment of the whole net payable from
    // the first cash box.
    void prepare_egreso()
    {
        const dataset::RecordSet& f = r_.CFactura;
        FacturaAPagar factura;
        factura.prefijo = f[u"PREF_PRE"].asText();
        factura.numero = f[u"FACO_NUMERO"].asText();
        factura.nit = f[u"TERC_NIT"].asText();
        factura.nombre_proveedor = reglas_.nombre_proveedor();
        factura.usuario = f[u"FACO_USUARIO"].asText();
        factura.fecha = f[u"FACO_FECHA"].asDate();
        factura.total = f[u"FACO_TOTAL"].asAmount();
        factura.neto = r_.calculo.neto_a_pagar();
        factura.rtfte = f[u"FACO_RTFTEMONTO"].asAmount();
        factura.rtiva = f[u"FACO_RTIVAMONTO"].asAmount();
        factura.rtica = f[u"FACO_RTICAMONTO"].asAmount();
        const bool propuesto = egreso_.prepare(factura);
        const bool aceptado = propuesto && egreso_.acepte();
        egreso_.cierre_listas();
        if (!aceptado)
            throw ErrorDemostracion("el egreso de caja fue rechazado");
    }

    Contexto& contexto_;
    RegistrosFactura r_;
    ReglasFactura reglas_;
    EgresoCompra egreso_;
    GuardadoFactura guardado_;
};

} // namespace

Resultado grabe_compras(Contexto& contexto)
{
    Resultado resultado;
    {
        db::Transaction t(*contexto.dm.compania(), db::Transaction::Mode::ReadOnly);
        const auto fila = db::queryOne(t, sql_hay_facturas);
        if (fila && (*fila)[0].toInt() > 0) {
            resultado.ya_tenia = true;
            return resultado;
        }
    }
    Digitacion digitacion(contexto);
    for (const Factura& factura : facturas()) {
        if (digitacion.grabe(factura))
            ++resultado.egresos;
        ++resultado.facturas;
    }
    return resultado;
}

} // namespace compras_demostracion
