#include "purchasing/invoice/GuardadoFactura.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/errors/ServicioErrores.h"
#include "core/procedures/Procedimientos.h"
#include "masters/replication/Replicacion.h"
#include "platform/dataset/Field.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/messages/MessageService.h"
#include "purchasing/Tfdmcmp.h"
#include "purchasing/cash/EgresoCompra.h"
#include "purchasing/document/EdicionDocumento.h"
#include "purchasing/invoice/RegistrosFactura.h"

namespace {

const QString sql_numero = QStringLiteral("select faco_numero from facturas_compra where faco_id = :ID");
const QString sql_existe = QStringLiteral(
    "select count(*) from facturas_compra f"
    " where f.faco_id = :ID"
    "   and (select count(*) from facturas_compras_detalle d where d.faco_id = f.faco_id) = :LINEAS");

bool editando(const dataset::RecordSet& r)
{
    return r.state() == dataset::State::Edit || r.state() == dataset::State::Insert;
}

bool es_cero(const dataset::Field& campo) { return campo.isNull() || campo.asAmount().isZero(); }

} // namespace

GuardadoFactura::GuardadoFactura(Contexto& contexto, RegistrosFactura& registros, EgresoCompra& egreso, Ventana ventana)
    : contexto_(contexto), r_(registros), egreso_(egreso), ventana_(std::move(ventana))
{
}

GuardadoFactura::Paso GuardadoFactura::grabe()
{
    if (nueva_pendiente_) {
        reanude();
        return Paso::Grabada;
    }
    if (!termine_linea())
        return Paso::Linea;
    if (r_.CDetalle.isEmpty()) {
        contexto_.mensajes.information(titulo(), QStringLiteral("Debe indicar los artículos comprados."));
        return Paso::SinLineas;
    }
    lleve_fomento();
    quite_iva_simplificado();
    if (!r_.numeracion.puede_grabar())
        return Paso::Numero;
    const QString prefijo = r_.CFactura[u"PREF_PRE"].asText();
    const int interfaz = contexto_.dmcmp.abre_interfaz(contexto_, RegistrosFactura::tipo_documento, prefijo, true);
    if (interfaz == 0)
        return Paso::Interfaz;
    const bool reintento = r_.CFactura[u"FACO_ID"].asInt() != 0;
    if (!ponga_identificador())
        return Paso::Cabecera;
    const int id = static_cast<int>(r_.CFactura[u"FACO_ID"].asInt());
    if (ventana_.antes_de_aplicar)
        ventana_.antes_de_aplicar(id);
    if (!aplique(reintento))
        return Paso::Aplicacion;
    ultima_factura_ = id;
    if (ventana_.grabada)
        ventana_.grabada(id);

    // The request's pending rows now belong to the stored invoice.
    r_.estado.consolidacion_por_limpiar = 0;
    r_.estado.id_orden = QStringLiteral("0");
    replique();
    contabilice(id, interfaz);
    r_.estado.cabecera_grabada = false;
    imprima(id);
    grabe_egreso(id, prefijo);
    nueva_factura(prefijo);
    return Paso::Grabada;
}

// A line refused by its checks stays being edited, and so does the save.
bool GuardadoFactura::termine_linea()
{
    if (ventana_.termine_linea)
        ventana_.termine_linea();
    else
        documento::termine_linea(r_.CDetalle, u"ARTI_COD");
    // Dropping an empty line lands on the one before, which the rules put
    // in edit: it stands as it was posted.
    dataset::RecordSet& d = r_.CDetalle;
    if (editando(d) && !d[u"ARTI_COD"].asText().isEmpty()) {
        try {
            d.post();
        } catch (const dataset::Abort&) {
        }
    }
    return !editando(d);
}

void GuardadoFactura::lleve_fomento()
{
    if (r_.calculo.modo_fomento() && es_cero(r_.CFactura[u"FACO_EXTRA"]))
        r_.calculo.lleve_fomento();
}

// The simplified regime charges no IVA on its lines; each line is computed
// again without it, and its posting computes the totals.
void GuardadoFactura::quite_iva_simplificado()
{
    if (r_.CFactura[u"FACO_SIMPLIFICADO"].asText() != QLatin1String("S"))
        return;
    dataset::RecordSet& d = r_.CDetalle;
    for (int fila = 0; fila < d.recordCount(); ++fila) {
        d.moveTo(fila);
        if (!editando(d))
            d.edit();
        d[u"FCDE_IVAMONTO"].setAmount(Amount());
        r_.calculo.calcule_item();
        d.post();
    }
}

// Asked for once: a header refused here, or an apply refused later, keeps
// the identifier for the next attempt.
bool GuardadoFactura::ponga_identificador()
{
    dataset::RecordSet& f = r_.CFactura;
    if (f[u"FACO_ID"].asInt() == 0) {
        if (!editando(f))
            f.edit();
        f[u"FACO_ID"].setInt(core::cambie_id_compras(*contexto_.dm.compania()));
    }
    try {
        f.checkBrowseOrPost();
    } catch (const dataset::Abort&) {
        return false;
    }
    return !editando(f);
}

bool GuardadoFactura::aplique(bool reintento)
{
    dataset::RecordSet& f = r_.CFactura;
    const int id = static_cast<int>(f[u"FACO_ID"].asInt());
    // An earlier apply whose answer was lost may have been committed: the
    // identifier is this window's own, so the invoice found whole is it.
    if (reintento && ya_guardada(id)) {
        f.mergeChangeLog();
        return true;
    }
    try {
        if (f.applyUpdates() == 0)
            return true;
    } catch (const db::Error&) {
        // A connection lost while the server committed: the invoice may be
        // there already, whole, and must not be stored twice.
        if (!ya_guardada(id))
            throw;
        f.mergeChangeLog();
        return true;
    }
    return false;
}

bool GuardadoFactura::ya_guardada(int id)
{
    try {
        db::Transaction t(*contexto_.dm.compania(), db::Transaction::Mode::ReadOnly);
        const auto fila = db::queryOne(t, sql_existe, {{QStringLiteral("ID"), id}, {QStringLiteral("LINEAS"), r_.CDetalle.recordCount()}});
        return fila && (*fila)[0].toInt() == 1;
    } catch (const db::Error&) {
        return false;
    }
}

void GuardadoFactura::replique()
{
    QStringList articulos;
    dataset::RecordSet& d = r_.CDetalle;
    const int columna = d.fieldIndex(u"ARTI_COD");
    for (int fila = 0; fila < d.recordCount(); ++fila) {
        const QString articulo = d.valueAt(fila, columna).toText();
        if (!articulo.isEmpty() && !articulos.contains(articulo))
            articulos << articulo;
    }
    replicacion::ServicioReplicacion servicio(contexto_.dm, contexto_.mensajes, titulo());
    servicio.panel_con_codigo = true;
    servicio.panel = ventana_.panel;
    try {
        servicio.replique(replicacion::Tipo::Precios, articulos, replicacion::precios_documento(articulos));
    } catch (const db::Error& e) {
        informe(e);
    }
}

// Posting errors are listed by the posting itself; a failure of the
// procedures is told, and the stored invoice waits to be posted later.
void GuardadoFactura::contabilice(int id, int interfaz)
{
    try {
        Tfdmcmp& cmp = contexto_.dmcmp;
        const int pendiente = cmp.contabilice_facturac(contexto_, id, interfaz);
        if (pendiente == 0)
            return;
        if (cmp.mostrar_contabilizacion && ventana_.revise_contabilizacion) {
            contexto_.dm.tipo_contabilizar.put(RegistrosFactura::tipo_documento);
            contexto_.dm.id_contabilizar.put(QString::number(id));
            ventana_.revise_contabilizacion();
        }
        Tfdmcmp::contabilice_pendiente(contexto_, pendiente);
    } catch (const db::Error& e) {
        informe(e);
    }
}

void GuardadoFactura::imprima(int id)
{
    contexto_.dmcmp.factura_a_imprimir.put(id);
    if (!ventana_.imprima || !ventana_.imprima())
        contexto_.dmcmp.factura_a_imprimir.clear();
}

void GuardadoFactura::grabe_egreso(int id, const QString& prefijo)
{
    if (!egreso_.preparado())
        return;
    try {
        std::optional<db::Row> fila;
        {
            db::Transaction t(*contexto_.dm.compania(), db::Transaction::Mode::ReadOnly);
            fila = db::queryOne(t, sql_numero, {{QStringLiteral("ID"), id}});
        }
        if (fila)
            egreso_.grabe(id, prefijo, (*fila)[0].toText());
    } catch (const db::Error& e) {
        informe(e);
    }
}

// The invoice is stored: a lost connection here leaves the window holding
// it, and the next invoice is started once the connection is back.
void GuardadoFactura::nueva_factura(const QString& prefijo)
{
    egreso_.descarte_para_nueva_factura();
    nueva_pendiente_ = true;
    prefijo_pendiente_ = prefijo;
    try {
        reanude();
    } catch (const db::Error& e) {
        informe(e);
    }
}

void GuardadoFactura::reanude()
{
    if (!nueva_pendiente_)
        return;
    dataset::RecordSet& f = r_.CFactura;
    documento::descarte(f);
    if (f.isActive())
        f.refresh();
    else
        f.open();
    f.insert();
    nueva_pendiente_ = false;
    if (r_.CPrefijo().locate(QStringLiteral("PREF_PRE"), prefijo_pendiente_))
        f[u"PREF_PRE"].setText(prefijo_pendiente_);
}

void GuardadoFactura::informe(const std::exception& error) { contexto_.dm.errores().ENoManejada(error); }
