#include "purchasing/invoice/ReglasFactura.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/config/Configuracion.h"
#include "core/lookups/ConsultasPreparadas.h"
#include "masters/TfdmArt.h"
#include "masters/Tfdmter.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/messages/MessageService.h"
#include "purchasing/document/DocumentoPendiente.h"
#include "purchasing/document/EdicionDocumento.h"
#include "purchasing/invoice/RegistrosFactura.h"

namespace {

const QString titulo = QStringLiteral("Factura de compra");

const QString sql_exento = QStringLiteral("select terc_exento from terceros where terc_nit = :NIT");
const QString sql_dias_pago = QStringLiteral("select prov_diaspago from proveedores where terc_nit = :NIT");
// One stored invoice, the newest, so that the message names a real one.
const QString sql_numero_proveedor = QStringLiteral(
    "select first 1 pref_pre, faco_numero"
    "  from facturas_compra"
    " where faco_numprov = :NUMPROV and faco_id <> 0"
    " order by faco_id desc");

const documento::TablaDocumento voucher[] = {
    {QStringLiteral("EGRESOS_DETALLE"), QStringLiteral("EGRE_ID")},
    {QStringLiteral("EGRESOS_CAJA"), QStringLiteral("EGRE_ID")},
    {QStringLiteral("EGRESOS_CONTABILIDAD"), QStringLiteral("EGRE_ID")},
    {QStringLiteral("EGRESOS_BANCO"), QStringLiteral("EGRE_ID")},
    {QStringLiteral("EGRESOS_CRUCEC"), QStringLiteral("EGRE_ID")},
    {QStringLiteral("EGRESOS"), QStringLiteral("EGRE_ID")},
};
const documento::TablaDocumento factura[] = {
    {QStringLiteral("FACTURAS_COMPRAS_DETALLE"), QStringLiteral("FACO_ID")},
    {QStringLiteral("FACTURAS_COMPRA"), QStringLiteral("FACO_ID")},
};

void en_edicion(dataset::RecordSet& registros)
{
    if (registros.state() == dataset::State::Browse)
        registros.edit();
}

} // namespace

ReglasFactura::ReglasFactura(const Contexto& contexto, RegistrosFactura& registros, QObject* parent)
    : QObject(parent), contexto_(contexto), r_(registros),
      configuracion_(ConfiguracionFactura::lea(contexto.dm.config()))
{
    r_.prefijo_tomado = [this](const QString& prefijo) { emit interfazPedida(prefijo); };
    r_.verifique_cantidad = [this] { verifique_cantidad_ordenada(); };
    r_.numeracion.al_consultar = [this] { emit consultaPedida(); };
    r_.numeracion.al_enfocar_numero = [this] { emit enfoquePedido(QStringLiteral("FACO_NUMERO")); };
}

// --- opening ---------------------------------------------------------------------------

void ReglasFactura::abra()
{
    deje_voucher_pendiente();
    const bool pendiente = r_.abra();
    instale();
    if (!pendiente) {
        // Inserted by the records before these rules listened.
        nueva_factura();
    } else if (documento::pregunte_por_pendiente(
                   contexto_.mensajes, titulo,
                   QStringLiteral("Se encontró una factura previa que no está correctamente registrada. "
                                  "Desea Eliminarla o Recuperarla?"))
               == documento::Pendiente::Eliminar) {
        documento::elimine_pendiente(*contexto_.dm.compania(), factura);
        r_.CFactura.refresh();
        r_.CFactura.insert();
    } else {
        recupere_factura();
    }
    aplique_configuracion();
}

// A voucher left with identifier 0 belongs to no invoice any more.
void ReglasFactura::deje_voucher_pendiente()
{
    db::Database& base = *contexto_.dm.compania();
    if (documento::hay_pendiente(base, voucher[std::size(voucher) - 1]))
        documento::elimine_pendiente(base, voucher);
}

void ReglasFactura::recupere_factura()
{
    dataset::RecordSet& f = r_.CFactura;
    r_.estado.cabecera_grabada = true;
    r_.estado.contador_lineas = documento::mayor_item(r_.CDetalle, u"FCDE_ITEM");
    f.edit();
    const QString nit = f[u"TERC_NIT"].asText();
    ponga_nombre(nit.isEmpty() ? QString() : contexto_.dmter.nombre_proveedor(nit));
    tome_proveedor(nit);
    const QDate fecha = f[u"FACO_FECHA"].asDate();
    const QDate vence = f[u"FACO_VENCE"].asDate();
    ponga_dias(fecha.isValid() && vence.isValid() ? static_cast<int>(fecha.daysTo(vence)) : 0);
}

void ReglasFactura::nueva_factura()
{
    ponga_nombre(QString());
    ponga_dias(0);
    habilite_lotes(false);
    unidades_.clear();
    emit unidadesCambiadas(unidades_);
    emit facturaNueva();
}

void ReglasFactura::aplique_configuracion()
{
    const ConfiguracionFactura& c = configuracion_;
    r_.CFactura[u"FACO_FECHA"].setReadOnly(c.fecha_solo_lectura);
    for (const char16_t* campo : {u"FACO_DTOPORC", u"FACO_DTOMONTO"})
        r_.CFactura[campo].setReadOnly(c.descuento_pie_solo_lectura);
    for (const char16_t* campo : {u"TIMO_COD", u"FACO_TRM"})
        if (dataset::Field* moneda = r_.CFactura.findField(campo))
            moneda->setVisible(c.controles_moneda);
    r_.CDetalle[u"BODE_COD"].setVisible(c.columna_bodega);
    for (const char16_t* campo : {u"FCDE_LOTE", u"LOTE_VENCE"})
        r_.CDetalle[campo].setVisible(c.columnas_lote);
}

// After the records' own listeners and the calculation's, which the
// records installed when they opened.
void ReglasFactura::instale()
{
    if (instaladas_)
        return;
    instaladas_ = true;
    dataset::RecordSet& f = r_.CFactura;
    dataset::RecordSet& d = r_.CDetalle;
    f.afterInsert.add([this](dataset::RecordSet&) { nueva_factura(); });
    f[u"TERC_NIT"].onChange.add([this](dataset::Field& c) { cambie_proveedor(c); });
    f[u"FACO_FECHA"].onChange.add([this](dataset::Field& c) { cambie_fecha(c); });
    f[u"FACO_VENCE"].onChange.add([this](dataset::Field& c) { cambie_vence(c); });
    f[u"FACO_NUMPROV"].onChange.add([this](dataset::Field& c) { cambie_numero_proveedor(c); });
    f[u"BODE_COD"].onChange.add([this](dataset::Field& c) { cambie_bodega_cabecera(c); });

    d[u"FCDE_CODBAR"].onChange.add([this](dataset::Field& c) { cambie_codigo(c); });
    d[u"ARTI_COD"].onChange.add([this](dataset::Field&) { cambie_articulo(); });
    d[u"BODE_COD"].onChange.add([this](dataset::Field& c) { cambie_bodega_linea(c); });
    d[u"FCDE_UNIDAD"].onChange.add([this](dataset::Field& c) { cambie_unidad(c); });
    d[u"FCDE_LOTE"].onChange.add([this](dataset::Field& c) { cambie_lote(c); });
    d.afterScroll.add([this](dataset::RecordSet&) { entre_a_linea(); });
}

void ReglasFactura::active(bool grilla_enfocada)
{
    if (r_.CBodega.isActive())
        r_.CBodega.refresh();
    if (r_.CPrefijo().isActive())
        r_.CPrefijo().refresh();
    dataset::RecordSet& d = r_.CDetalle;
    if (grilla_enfocada && contexto_.dm.articulo_seleccionado.has()) {
        const QString codigo = *contexto_.dm.articulo_seleccionado.take();
        if (d.state() == dataset::State::Browse)
            d.append();
        d[u"FCDE_CODBAR"].setText(codigo);
    }
    if (const auto nit = contexto_.dmter.nit_seleccionado.take()) {
        en_edicion(r_.CFactura);
        r_.CFactura[u"TERC_NIT"].setText(*nit);
        emit enfoquePedido(QStringLiteral("NOMBRE_PROVEEDOR"));
    }
}

void ReglasFactura::tome_proveedor_elegido(const std::optional<QString>& nit)
{
    dataset::RecordSet& f = r_.CFactura;
    en_edicion(f);
    if (!nit) {
        if (documento::pide_busqueda(f[u"TERC_NIT"].asText()))
            f[u"TERC_NIT"].clear();
        emit enfoquePedido(QStringLiteral("TERC_NIT"));
        return;
    }
    f[u"TERC_NIT"].setText(*nit);
    if (!nombre_proveedor_.isEmpty())
        emit enfoquePedido(QStringLiteral("NOMBRE_PROVEEDOR"));
}

void ReglasFactura::tome_articulo_elegido(const std::optional<QString>& codigo)
{
    dataset::RecordSet& d = r_.CDetalle;
    if (!codigo) {
        if (d.state() != dataset::State::Browse && documento::pide_busqueda(d[u"FCDE_CODBAR"].asText()))
            d[u"FCDE_CODBAR"].clear();
        emit enfoquePedido(QStringLiteral("FCDE_CODBAR"));
        return;
    }
    if (d.state() == dataset::State::Browse)
        d.append();
    d[u"FCDE_CODBAR"].setText(*codigo);
    emit enfoquePedido(d[u"ARTI_COD"].asText().isEmpty() ? QStringLiteral("FCDE_CODBAR") : QStringLiteral("FCDE_CANT"));
}

// --- supplier ----------------------------------------------------------------------------

void ReglasFactura::ponga_nombre(const QString& nombre)
{
    nombre_proveedor_ = nombre;
    emit nombreProveedorCambiado(nombre_proveedor_);
}

void ReglasFactura::tome_proveedor(const QString& nit)
{
    const auto exento = contexto_.dm.consultas().una(sql_exento, {{QStringLiteral("NIT"), nit}});
    r_.calculo.proveedor_exento = exento && (*exento)[0].toText() == QLatin1String("S");
}

void ReglasFactura::cambie_proveedor(dataset::Field& nit)
{
    const QString valor = nit.asText();
    if (valor.isEmpty())
        return;
    if (documento::pide_busqueda(valor)) {
        emit busquedaProveedorPedida();
        return;
    }
    dataset::RecordSet& f = r_.CFactura;
    ponga_nombre(contexto_.dmter.valide_proveedor_ret(valor, f[u"FACO_RTFTEPORC"], f[u"FACO_SIMPLIFICADO"],
                                                      f[u"FACO_RTICAPOR"], f[u"FACO_RTIVAPOR"]));
    if (nombre_proveedor_.isEmpty()) {
        contexto_.mensajes.information(titulo, QStringLiteral("Proveedor no encontrado."));
        nit.clear();
        emit enfoquePedido(QStringLiteral("TERC_NIT"));
        return;
    }
    tome_proveedor(valor);
    const auto dias = contexto_.dm.consultas().una(sql_dias_pago, {{QStringLiteral("NIT"), valor}});
    if (dias)
        cambie_dias((*dias)[0].toText());
    if (f[u"FACO_SIMPLIFICADO"].isYes())
        f[u"FACO_IMPTOS"].setText(QStringLiteral("N"));
    if (r_.calculo.modo_por_articulo())
        f[u"FACO_RTFTEPORC"].setAmount(Amount());
}

// --- dates ---------------------------------------------------------------------------------

void ReglasFactura::ponga_dias(int dias)
{
    dias_ = dias;
    emit diasCambiados(dias_);
}

void ReglasFactura::cambie_dias(const QString& texto)
{
    bool numero = false;
    const int dias = texto.trimmed().toInt(&numero);
    if (!numero)
        return;
    ponga_dias(dias);
    dataset::RecordSet& f = r_.CFactura;
    const QDate fecha = f[u"FACO_FECHA"].asDate();
    if (!fecha.isValid())
        return;
    en_edicion(f);
    f[u"FACO_VENCE"].setDate(fecha.addDays(dias));
}

void ReglasFactura::cambie_fecha(dataset::Field& campo)
{
    contexto_.dm.valide_fecha(campo);
    const QDate fecha = campo.asDate();
    if (!fecha.isValid())
        return;
    dataset::RecordSet& f = r_.CFactura;
    const QDate vence = f[u"FACO_VENCE"].asDate();
    if (vence.isValid() && vence < fecha)
        f[u"FACO_VENCE"].setDate(fecha);
    else if (vence.isValid())
        ponga_dias(static_cast<int>(fecha.daysTo(vence)));
    const QDate pronto_pago = f[u"FACO_DTOFFECHA"].asDate();
    if (pronto_pago.isValid() && pronto_pago < fecha)
        f[u"FACO_DTOFFECHA"].setDate(fecha);
}

void ReglasFactura::cambie_vence(dataset::Field& campo)
{
    const QDate vence = campo.asDate();
    const QDate fecha = r_.CFactura[u"FACO_FECHA"].asDate();
    if (!vence.isValid() || !fecha.isValid())
        return;
    if (fecha <= vence) {
        ponga_dias(static_cast<int>(fecha.daysTo(vence)));
        return;
    }
    contexto_.mensajes.information(
        titulo, QStringLiteral("El vencimiento debe ser igual o posterior a la fecha de la factura."));
    ponga_dias(0);
    campo.setDate(fecha);
}

// --- supplier's number and warehouse ---------------------------------------------------------

void ReglasFactura::cambie_numero_proveedor(dataset::Field& numero)
{
    const QString valor = numero.asText();
    if (valor.isEmpty())
        return;
    const QString accion = contexto_.dm.config().configuracion(
        QStringLiteral("COMPRAS"), QStringLiteral("FACTURAS"),
        QStringLiteral("ACCION A TOMAR SI SE REPITE EL NUMERO DE FACTURA DEL PROVEEDOR"));
    if (accion == QLatin1String("IGNORAR"))
        return;
    const auto otra = contexto_.dm.consultas().una(sql_numero_proveedor, {{QStringLiteral("NUMPROV"), valor}});
    if (!otra)
        return;
    contexto_.mensajes.information(titulo, QStringLiteral("La factura de compra No. ") + (*otra)[0].toText()
                                               + (*otra)[1].toText()
                                               + QStringLiteral(" ya tiene ese número de proveedor."));
    if (accion == QLatin1String("PROHIBIR"))
        numero.clear();
}

void ReglasFactura::cambie_bodega_cabecera(dataset::Field& bodega)
{
    dataset::RecordSet& d = r_.CDetalle;
    if (!d.isActive() || d.isEmpty())
        return;
    if (!contexto_.mensajes.askYesNo(titulo, QStringLiteral("Hay artículos registrados en la bodega anterior, "
                                                            "actualizar el detalle a la nueva bodega?")))
        return;
    const QString nueva = bodega.asText();
    recorra_lineas([&](dataset::RecordSet& lineas) {
        // Each line checks its own lots, not those of the line the clerk was on.
        r_.estado.articulo_lote = contexto_.dmart.consulte_articulo(lineas[u"ARTI_COD"].asText()).lote;
        lineas.edit();
        lineas[u"BODE_COD"].setText(nueva);
    });
}

template <typename Accion>
void ReglasFactura::recorra_lineas(Accion accion)
{
    dataset::RecordSet& d = r_.CDetalle;
    d.checkBrowseOrPost();
    const dataset::Bookmark marca = d.bookmark();
    {
        const Mientras recorriendo{recorriendo_};
        for (d.first(); !d.eof(); d.next()) {
            accion(d);
            try {
                d.post();
            } catch (const dataset::Abort&) {
                if (d.state() != dataset::State::Browse)
                    d.cancel();
            }
        }
    }
    d.gotoBookmark(marca);
}

// --- commands ----------------------------------------------------------------------------------

void ReglasFactura::salga_de_lineas() { documento::termine_linea(r_.CDetalle, u"ARTI_COD"); }

void ReglasFactura::borre_lineas()
{
    dataset::RecordSet& d = r_.CDetalle;
    {
        const Mientras recorriendo{recorriendo_};
        d.removeAll();
    }
    d.clearAggregates();
    r_.estado.contador_lineas = 0;
}

void ReglasFactura::traiga_sugerido()
{
    if (!contexto_.mensajes.askYesNo(titulo, QStringLiteral("Perderá los items previamente digitados, Continuar?")))
        return;
    dataset::RecordSet& f = r_.CFactura;
    dataset::RecordSet& d = r_.CDetalle;
    borre_lineas();
    const std::optional<QString> bodega =
        configuracion_.verifica_orden ? std::optional(f[u"BODE_COD"].asText()) : std::nullopt;
    r_.abra_orden_sugerida(f[u"TERC_NIT"].asText(), f[u"FACO_FECHA"].asDate(), bodega);
    dataset::RecordSet& s = r_.COrdensug;
    for (s.first(); !s.eof(); s.next()) {
        try {
            d.append();
        } catch (const dataset::Abort&) {
            return; // the header's checks refused the first line and said why
        }
        d[u"FCDE_CODBAR"].setValue(s[u"ARTICULO"].value());
        d[u"BODE_COD"].setValue(s[u"BODEGA"].value());
        d[u"FCDE_CANT"].setValue(s[u"CANT"].value());
        d[u"FCDE_UNIDAD"].setValue(s[u"UNIDAD"].value());
        d[u"FCDE_PRUNIT"].setValue(s[u"COSTO"].value());
        try {
            d.post();
        } catch (const dataset::Abort&) {
            if (d.state() != dataset::State::Browse)
                d.cancel();
        }
    }
}

bool ReglasFactura::cancele()
{
    if (!documento::confirme_cancelacion(contexto_.mensajes, titulo, r_.CDetalle))
        return false;
    documento::descarte(r_.CFactura);
    return true;
}

void ReglasFactura::cierre()
{
    if (r_.CFactura.isActive()) {
        documento::descarte(r_.CFactura);
        r_.CFactura.close();
    }
    r_.CBodega.close();
    r_.CPrefijo().close();
    if (r_.estado.consolidacion_por_limpiar == 0)
        return;
    documento::limpie_consolidacion(*contexto_.dm.compania(), r_.estado.consolidacion_por_limpiar);
    r_.estado.consolidacion_por_limpiar = 0;
}
