// The invoice's line rules: the typed code (plain, or checked against the
// order brought in), the lot rule, article, warehouse, unit, the ordered
// quantity, the lot, and what moving to a line re-reads.
#include "purchasing/invoice/ReglasFactura.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/lookups/ConsultasPreparadas.h"
#include "masters/TfdmArt.h"
#include "masters/Tfdmter.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/messages/MessageService.h"
#include "purchasing/document/EdicionDocumento.h"
#include "purchasing/invoice/RegistrosFactura.h"

#include <set>

namespace {

const QString titulo = QStringLiteral("Factura de compra");

const QString sql_pendientes = QStringLiteral(
    "select arti_cod, cofa_cant, cofa_unidad, cofa_prunit, cofa_dtoite, cofa_item, cofa_lote,"
    "       cofa_bodega, cofa_codbar"
    "  from consolidado_faltantes"
    " where cofa_id = :COFA_ID and arti_cod = :ARTI_COD"
    " order by cofa_item");
const QString sql_pendientes_bodega = QStringLiteral(
    "select arti_cod, cofa_cant, cofa_unidad, cofa_prunit, cofa_dtoite, cofa_item, cofa_lote,"
    "       cofa_bodega, cofa_codbar"
    "  from consolidado_faltantes"
    " where cofa_id = :COFA_ID and arti_cod = :ARTI_COD and cofa_bodega = :BODEGA"
    " order by cofa_item");
const QString sql_codigo_proveedor =
    QStringLiteral("SELECT PVAR_COD FROM PROVEEDOR_ARTICULO WHERE ARTI_COD = :ARTI_COD AND TERC_NIT = :TERC_NIT");
const QString sql_lote = QStringLiteral("select lote_vence from lotes where arti_cod = :ARTI_COD and lote_nro = :LOTE");

QDate sin_vencimiento() { return QDate(9999, 12, 31); }

// The pending order line of the typed code, or the first one.
const db::Row& del_codigo(const std::vector<const db::Row*>& filas, const QString& codigo)
{
    for (const db::Row* fila : filas)
        if (fila->value(u"COFA_CODBAR").toText() == codigo)
            return *fila;
    return *filas.front();
}

} // namespace

bool ReglasFactura::lineas_de_orden() const
{
    return configuracion_.verifica_orden && r_.estado.orden_traida && r_.estado.id_orden != QLatin1String("0");
}

std::vector<db::Row> ReglasFactura::pendientes_de_orden(const QString& articulo, const std::optional<QString>& bodega)
{
    db::Bindings valores{{QStringLiteral("COFA_ID"), r_.CFactura[u"FACO_CONSOLIDA"].asInt()},
                         {QStringLiteral("ARTI_COD"), articulo}};
    if (!bodega)
        return contexto_.dm.consultas().todas(sql_pendientes, valores);
    valores.emplace_back(QStringLiteral("BODEGA"), *bodega);
    return contexto_.dm.consultas().todas(sql_pendientes_bodega, valores);
}

// --- typed code ------------------------------------------------------------------------------

void ReglasFactura::cambie_codigo(dataset::Field& codigo)
{
    const QString valor = codigo.asText();
    if (valor.isEmpty())
        return;
    dataset::RecordSet& d = r_.CDetalle;
    if (documento::pide_busqueda(valor)) {
        emit busquedaArticuloPedida(d[u"ARTI_COD"].asText());
        return;
    }
    if (lineas_de_orden()) {
        if (!tome_linea_de_orden(valor))
            return;
    } else {
        d[u"FCDE_DESC"].clear();
        d[u"FCDE_UNIDAD"].clear();
        d[u"FCDE_CANT"].setAmount(Amount());
        aplique_regla_lote(contexto_.dmart.valide_articulo(valor, d[u"ARTI_COD"], d[u"FCDE_UNIDAD"], d[u"FCDE_DESC"]));
    }
    if (d[u"FCDE_DESC"].asText().isEmpty()) {
        codigo.clear();
        return;
    }
    const QString articulo = d[u"ARTI_COD"].asText();
    if (contexto_.dmart.estado_articulo(articulo) == QLatin1String("I")) {
        contexto_.dm.mostrar_advertencia(QStringLiteral("El artículo está inactivo."));
        codigo.clear();
        d[u"ARTI_COD"].clear();
        return;
    }
    ponga_descripcion_editable(contexto_.dmart.descvar_articulo(articulo));
    cargue_unidades(articulo);
    const auto del_proveedor = contexto_.dm.consultas().una(
        sql_codigo_proveedor,
        {{QStringLiteral("ARTI_COD"), articulo}, {QStringLiteral("TERC_NIT"), r_.CFactura[u"TERC_NIT"].asText()}});
    if (del_proveedor)
        d[u"FCDE_CODPROV"].setValue((*del_proveedor)[0]);
    r_.calculo.calcule_item();
}

// Under order verification the line is one of the order's pending lines.
// Each order line is invoiced on one invoice line, whose number is the
// order line's (the key of the line and what the database consumes the
// pending quantity by): an order line already on the invoice is not taken
// twice, the clerk is taken to its line instead.
bool ReglasFactura::tome_linea_de_orden(const QString& codigo)
{
    dataset::RecordSet& d = r_.CDetalle;
    aplique_regla_lote(contexto_.dmart.valide_articulo(codigo, d[u"ARTI_COD"], d[u"FCDE_UNIDAD"], d[u"FCDE_DESC"]));
    const Mientras suprimida{r_.estado.cantidad_suprimida};

    const std::vector<db::Row> filas = pendientes_de_orden(d[u"ARTI_COD"].asText(), std::nullopt);
    if (filas.empty()) {
        contexto_.mensajes.information(titulo, QStringLiteral("El artículo indicado no fue ordenado."));
        d[u"FCDE_CODBAR"].clear();
        // Not ordered: nothing of it may be stored under the order.
        d[u"ARTI_COD"].clear();
        return false;
    }
    std::set<std::int64_t> en_factura;
    const int item = d.fieldIndex(u"FCDE_ITEM");
    for (int fila = 0; fila < d.recordCount(); ++fila)
        if (fila != d.recNo())
            en_factura.insert(d.valueAt(fila, item).toInt());
    std::vector<const db::Row*> libres;
    for (const db::Row& fila : filas)
        if (!en_factura.contains(fila.value(u"COFA_ITEM").toInt()))
            libres.push_back(&fila);
    if (libres.empty()) {
        std::vector<const db::Row*> todas;
        for (const db::Row& fila : filas)
            todas.push_back(&fila);
        vaya_a_linea_de_orden(del_codigo(todas, codigo).value(u"COFA_ITEM").toInt());
        return false;
    }
    const db::Row& pendiente = del_codigo(libres, codigo);
    d[u"ARTI_COD"].setValue(pendiente.value(u"ARTI_COD"));
    d[u"BODE_COD"].setValue(pendiente.value(u"COFA_BODEGA"));
    d[u"FCDE_CANT"].setValue(pendiente.value(u"COFA_CANT"));
    d[u"FCDE_UNIDAD"].setValue(pendiente.value(u"COFA_UNIDAD"));
    d[u"FCDE_PRUNIT"].setValue(pendiente.value(u"COFA_PRUNIT"));
    d[u"FCDE_DTOPORC"].setValue(pendiente.value(u"COFA_DTOITE"));
    d[u"FCDE_ITEM"].setValue(pendiente.value(u"COFA_ITEM"));
    return true;
}

void ReglasFactura::vaya_a_linea_de_orden(std::int64_t item)
{
    dataset::RecordSet& d = r_.CDetalle;
    {
        const Mientras recorriendo{recorriendo_};
        d.cancel();
    }
    d.locate(QStringLiteral("FCDE_ITEM"), db::Value(item));
    emit enfoquePedido(QStringLiteral("FCDE_CANT"));
}

// --- lots ----------------------------------------------------------------------------------------

void ReglasFactura::habilite_lotes(bool lote)
{
    r_.estado.articulo_lote = lote;
    lotes_habilitados_ = lote;
    if (r_.CDetalle.isActive())
        for (const char16_t* campo : {u"FCDE_LOTE", u"LOTE_VENCE"})
            r_.CDetalle[campo].setReadOnly(!lote);
    emit lotesHabilitados(lote);
}

void ReglasFactura::aplique_regla_lote(bool lote)
{
    habilite_lotes(lote);
    if (lote)
        complete_lote_sin_bodega_de_lotes();
}

// A warehouse that keeps no lots receives every lot-managed article as lot "1".
void ReglasFactura::complete_lote_sin_bodega_de_lotes()
{
    dataset::RecordSet& d = r_.CDetalle;
    if (!r_.estado.articulo_lote || contexto_.dmart.bodega_lote(d[u"BODE_COD"].asText()))
        return;
    d[u"FCDE_LOTE"].setText(QStringLiteral("1"));
}

void ReglasFactura::cambie_lote(dataset::Field& lote)
{
    const QString numero = lote.asText();
    if (!r_.estado.articulo_lote || numero.isEmpty())
        return;
    dataset::RecordSet& d = r_.CDetalle;
    const auto conocido = contexto_.dm.consultas().una(
        sql_lote, {{QStringLiteral("ARTI_COD"), d[u"ARTI_COD"].asText()}, {QStringLiteral("LOTE"), numero}});
    if (!conocido) {
        if (!contexto_.dmart.bodega_lote(d[u"BODE_COD"].asText()))
            d[u"LOTE_VENCE"].setDate(sin_vencimiento());
        return;
    }
    if (!(*conocido)[0].isNull())
        d[u"LOTE_VENCE"].setValue((*conocido)[0]);
}

// --- article, warehouse, unit, quantity ------------------------------------------------------------

void ReglasFactura::complete_stand()
{
    dataset::RecordSet& d = r_.CDetalle;
    const QString articulo = d[u"ARTI_COD"].asText();
    const QString bodega = d[u"BODE_COD"].asText();
    if (articulo.isEmpty() || bodega.isEmpty() || !d[u"FCDE_STAND"].asText().isEmpty())
        return;
    const QString stand = contexto_.dmart.stand_articulo(articulo, bodega);
    if (!stand.isEmpty())
        d[u"FCDE_STAND"].setText(stand);
}

void ReglasFactura::cambie_articulo()
{
    complete_stand();
    r_.calculo.calcule_item();
}

void ReglasFactura::cambie_bodega_linea(dataset::Field& bodega)
{
    const QString valor = bodega.asText();
    if (valor.isEmpty())
        return;
    if (!r_.CBodega.lookup({QStringLiteral("BODE_COD")}, {db::Value(valor)}, QStringLiteral("BODE_COD"))) {
        contexto_.mensajes.information(
            titulo, QStringLiteral("La bodega indicada no existe o no esta disponible para el usuario."));
        const QString de_cabecera = r_.CFactura[u"BODE_COD"].asText();
        if (de_cabecera != valor)
            bodega.setText(de_cabecera);
        return;
    }
    if (r_.CDetalle[u"ARTI_COD"].asText().isEmpty())
        return;
    complete_lote_sin_bodega_de_lotes();
    complete_stand();
    r_.calculo.calcule_item();
}

void ReglasFactura::cambie_unidad(dataset::Field& unidad)
{
    dataset::RecordSet& d = r_.CDetalle;
    const QString articulo = d[u"ARTI_COD"].asText();
    const QString valor = unidad.asText();
    if (articulo.isEmpty() || valor.isEmpty())
        return;
    // A unit the article does not have is replaced, and that change runs
    // these rules for the unit put in its place.
    contexto_.dmart.valide_unidad(articulo, unidad);
    if (unidad.asText() != valor)
        return;
    const Amount factor = contexto_.dmart.factor_unidad(articulo, valor);
    d[u"FCDE_FACTOR"].setAmount(factor);
    r_.calculo.derive_impuestos_linea();
    const dataset::RecordSet& f = r_.CFactura;
    long double costo = contexto_.dmter.precio_proveedor(f[u"TERC_NIT"].asText(), articulo, f[u"FACO_FECHA"].asDate())
                            .toLongDouble()
                        * factor.toLongDouble();
    if (f[u"FACO_IMPTOS"].isYes())
        costo *= 1 + d[u"FCDE_IVAPORC"].asAmount().toLongDouble() / 100;
    d[u"FCDE_PRUNIT"].setAmount(Amount::fromLongDouble(costo));
    r_.calculo.calcule_item();
    // The grid takes the quantity before the unit: a larger unit raises
    // the quantity invoiced as much as a larger quantity does.
    verifique_cantidad_ordenada();
}

void ReglasFactura::verifique_cantidad_ordenada()
{
    const EstadoFactura& e = r_.estado;
    if (!configuracion_.verifica_cantidad_ordenada || e.cantidad_suprimida || !e.orden_traida
        || e.id_orden == QLatin1String("0"))
        return;
    dataset::RecordSet& d = r_.CDetalle;
    const dataset::Field& cantidad = d[u"FCDE_CANT"];
    if (cantidad.isNull() || cantidad.asAmount().isZero() || d[u"FCDE_UNIDAD"].asText().isEmpty())
        return;
    const QString articulo = d[u"ARTI_COD"].asText();
    const std::vector<db::Row> filas = pendientes_de_orden(articulo, d[u"BODE_COD"].asText());
    if (filas.empty()) {
        contexto_.mensajes.information(titulo, QStringLiteral("El artículo indicado no fue ordenado en esa bodega."));
        d[u"FCDE_CODBAR"].clear();
        return;
    }
    std::vector<const db::Row*> todas;
    for (const db::Row& fila : filas)
        todas.push_back(&fila);
    const db::Row& pendiente = del_codigo(todas, d[u"FCDE_CODBAR"].asText());
    const QString unidad_orden = pendiente.value(u"COFA_UNIDAD").toText();
    const Amount cantidad_orden = pendiente.value(u"COFA_CANT").toAmount();
    TfdmArt& art = contexto_.dmart;
    const long double ordenada = cantidad_orden.toLongDouble() * art.factor_unidad(articulo, unidad_orden).toLongDouble();
    const long double facturada =
        cantidad.asAmount().toLongDouble() * art.factor_unidad(articulo, d[u"FCDE_UNIDAD"].asText()).toLongDouble();
    if (facturada <= ordenada)
        return;
    contexto_.mensajes.information(titulo, QStringLiteral("La cantidad facturada es mayor a la ordenada."));
    d[u"FCDE_UNIDAD"].setText(unidad_orden);
    d[u"FCDE_CANT"].setAmount(cantidad_orden);
}

// --- moving to a line ----------------------------------------------------------------------------

void ReglasFactura::cargue_unidades(const QString& articulo)
{
    unidades_ = contexto_.dmart.unidades(articulo);
    emit unidadesCambiadas(unidades_);
}

void ReglasFactura::ponga_descripcion_editable(bool editable)
{
    descripcion_editable_ = editable;
    r_.CDetalle[u"FCDE_DESC"].setReadOnly(!editable);
    emit descripcionEditable(editable);
}

// The line the clerk arrives at is edited as typed: its article read again,
// with no wait notice for every line passed on the way.
void ReglasFactura::entre_a_linea()
{
    dataset::RecordSet& d = r_.CDetalle;
    if (recorriendo_ || r_.calculo.convirtiendo_lineas() || r_.calculo.calculando_totales()
        || !r_.estado.cabecera_grabada || d.state() != dataset::State::Browse || d.isEmpty())
        return;
    const QString articulo = d[u"ARTI_COD"].asText();
    if (articulo.isEmpty())
        return;
    contexto_.dm.setModoSilencioso(true);
    struct Fin {
        Tfdm& dm;
        ~Fin() { dm.setModoSilencioso(false); }
    } fin{contexto_.dm};
    d.edit();
    const QString codigo = d[u"FCDE_CODBAR"].asText();
    const bool lote = contexto_.dmart.valide_articulo(codigo.isEmpty() ? articulo : codigo, d[u"ARTI_COD"],
                                                      d[u"FCDE_UNIDAD"], d[u"FCDE_DESC"]);
    habilite_lotes(lote);
    ponga_descripcion_editable(contexto_.dmart.descvar_articulo(d[u"ARTI_COD"].asText()));
    r_.calculo.derive_impuestos_linea();
    cargue_unidades(d[u"ARTI_COD"].asText());
}
