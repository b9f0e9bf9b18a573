#include "purchasing/consolidation/TraidaDocumentos.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/config/Configuracion.h"
#include "core/windows/AbridorVentanas.h"
#include "platform/dataset/DataError.h"
#include "platform/dataset/Field.h"
#include "platform/db/Procedures.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/messages/MessageService.h"
#include "purchasing/Tfdmcmp.h"
#include "purchasing/consolidation/Tfdocxproveedor.h"

#include <QWidget>

namespace documento {

namespace {

const QString modulo = QStringLiteral("COMPRAS");
const QString documentos = QStringLiteral("DOCUMENTOS");

int indice(int tipo) { return tipo == TraidaDocumentos::remision ? 0 : tipo == TraidaDocumentos::orden ? 1 : 2; }

// The source document by prefix and number; only live, stored ones.
QString sql_fuente(int tipo)
{
    switch (tipo) {
    case TraidaDocumentos::remision:
        return QStringLiteral("select repr_id, repr_obs, repr_consolida from remision_proveedor"
                              " where pref_pre = :PREFIJO and repr_anulado = 'N' and repr_numero = :NUMERO and repr_id <> 0");
    case TraidaDocumentos::orden:
        return QStringLiteral("select ordc_id, ordc_diaspago, ordc_obs from ordenes_compra"
                              " where pref_pre = :PREFIJO and ordc_anulado = 'N' and ordc_numero = :NUMERO and ordc_id <> 0");
    default:
        return QStringLiteral("select copr_id, copr_obs from cotizacion_proveedor"
                              " where pref_pre = :PREFIJO and copr_anulado = 'N' and copr_numero = :NUMERO and copr_id <> 0");
    }
}

QString sql_prefijo_numero(int tipo)
{
    switch (tipo) {
    case TraidaDocumentos::remision:
        return QStringLiteral("SELECT pref_pre, repr_numero from remision_proveedor where repr_id = :ID");
    case TraidaDocumentos::orden:
        return QStringLiteral("SELECT pref_pre, ordc_numero from ordenes_compra where ordc_id = :ID");
    default:
        return QStringLiteral("SELECT pref_pre, copr_numero from cotizacion_proveedor where copr_id = :ID");
    }
}

const char* mensaje_usado(int tipo)
{
    switch (tipo) {
    case TraidaDocumentos::remision: return "la remisión ya fue usada en otro documento.";
    case TraidaDocumentos::orden: return "la Orden de compra ya fue usada en otro documento.";
    default: return "la Cotización ya fue usada en otro documento.";
    }
}

const char* pregunta_reemplazo(int tipo)
{
    switch (tipo) {
    case TraidaDocumentos::remision:
        return "Prederá los items actuales y se reemplazarán por los del documento seleccionado. Continuar?";
    case TraidaDocumentos::orden:
        return "Perderá los items actuales y se reemplazarán por los items de la orden. Continuar?";
    default: return "Perderá los items actuales y se reemplazarán por los items de la cotización. Continuar?";
    }
}

// Order and quotation rows carry no lot; the window's own rule then applies.
const QString sql_lineas_remision = QStringLiteral(
    "select arti_cod, cofa_cant, cofa_unidad, cofa_prunit, cofa_codbar, cofa_descite, cofa_lote, lote_vence, cofa_bodega"
    " from consolidado_faltantes where cofa_id = :ID");
const QString sql_lineas_orden = QStringLiteral(
    "select arti_cod, cofa_cant, cofa_unidad, cofa_prunit, cofa_codbar, cofa_descite, 0 lote, 0 vence, cofa_bodega"
    " from consolidado_faltantes where cofa_id = :ID");
const QString sql_por_linea = QStringLiteral(
    "select arti_cod, cofa_codbar, cofa_bodega, cofa_cant, cofa_unidad, cofa_prunit, cofa_descite, cofa_dtoite,"
    " cofa_lote, lote_vence, 0 cofa_lista from consolidado_faltantes where cofa_id = :ID");
// One line per article: the quantity in base units and the cost per base
// unit it averages to. Floating point inside the sum: two eight-decimal
// columns multiplied as NUMERIC overflow from a few thousand units on.
const QString sql_sumado = QStringLiteral(
    "select max(c.arti_cod) ARTI_COD, max(cofa_codbar) COFA_CODBAR, null cofa_bodega,"
    " cast(sum(cast(cofa_cant as double precision) * cofa_factor) as numeric(18,4)) COFA_CANT, max(cofa_unidad) COFA_UNIDAD,"
    " cast(sum(cast(cofa_cant as double precision) * cofa_prunit) as numeric(18,4)) COFA_PRUNIT, max(cofa_descite) COFA_DESCITE,"
    " 0.00 cofa_dtoite, '0' cofa_lote, cast('now' as date) lote_vence, 0 cofa_lista"
    " from consolidado_faltantes c where cofa_id = :ID group by c.ARTI_COD");
// Lines of several documents share numbers: the document breaks the tie.
const QString orden_item = QStringLiteral(" order by cofa_item, cofa_tipoori, cofa_idori");
const QString y_bodega = QStringLiteral(" and cofa_bodega = :BODEGA");

} // namespace

TraidaDocumentos::TraidaDocumentos(Contexto& contexto, Ventana ventana, Campos campos)
    : contexto_(contexto), v_(std::move(ventana)), c_(std::move(campos))
{
}

void TraidaDocumentos::nuevo_documento()
{
    maneja_remisiones_ = true;
    maneja_ordenes_ = true;
    for (QString& t : ultima_)
        t.clear();
}

bool TraidaDocumentos::manejo_permitido(int tipo) const
{
    if (tipo == remision)
        return maneja_remisiones_;
    if (tipo == orden)
        return maneja_ordenes_;
    return true;
}

QString TraidaDocumentos::campo_de(int tipo) const
{
    return tipo == remision ? c_.campo_remision : tipo == orden ? c_.campo_orden : c_.campo_cotizacion;
}

QString TraidaDocumentos::titulo() const
{
    return v_.widget ? v_.widget->window()->windowTitle() : QString();
}

void TraidaDocumentos::salga_del_campo(int tipo)
{
    const QString texto = (*v_.cabecera)[campo_de(tipo)].asText().trimmed();
    if (texto.startsWith(QLatin1Char('?'))) {
        consolide(tipo);
        return;
    }
    if (!manejo_permitido(tipo) || texto == ultima_[indice(tipo)])
        return;
    traiga(tipo, texto);
    ultima_[indice(tipo)] = texto;
}

bool TraidaDocumentos::ya_usado(int tipo, int id)
{
    // Only the exact "NO" forbids it, as the other yes/no keys of documents.
    const QString permite = contexto_.dm.configuracion(
        modulo, documentos, QStringLiteral("PERMITIR LLAMAR DOCUMENTOS PREVIAMENTE USADOS EN OTRO TIPO DE DOCUMENTO"));
    if (permite != QLatin1String("NO"))
        return false;
    db::Transaction t(*contexto_.dm.compania(), db::Transaction::Mode::ReadOnly);
    const auto fila = db::queryOne(t,
                                   QStringLiteral("select count(*) from consolidado_faltantes where cofa_tipoori = :TIPO"
                                                  " and COFA_OK = 'S' and cofa_idori = :ID"),
                                   {{QStringLiteral("TIPO"), tipo}, {QStringLiteral("ID"), id}});
    if (fila && (*fila)[0].toInt() > 0) {
        contexto_.mensajes.information(titulo(), QString::fromUtf8(mensaje_usado(tipo)));
        return true;
    }
    return false;
}

bool TraidaDocumentos::confirme_reemplazo(int tipo)
{
    if (v_.lineas->isEmpty())
        return true;
    if (!contexto_.mensajes.askYesNo(titulo(), QString::fromUtf8(pregunta_reemplazo(tipo))))
        return false;
    v_.borre_lineas();
    return true;
}

void TraidaDocumentos::traiga(int tipo, const QString& texto)
{
    v_.marque_lineas_de_remision(false);
    if (tipo == orden)
        v_.marque_orden_traida();

    const QString limpio = texto.trimmed();
    const QString numero = limpio.right(6);
    const QString prefijo = limpio.left(std::max<qsizetype>(0, limpio.size() - 6));
    std::optional<db::Row> fuente;
    {
        db::Transaction t(*contexto_.dm.compania(), db::Transaction::Mode::ReadOnly);
        fuente = db::queryOne(t, sql_fuente(tipo), {{QStringLiteral("PREFIJO"), prefijo}, {QStringLiteral("NUMERO"), numero}});
    }
    if (!fuente) {
        if (tipo == orden && v_.verifica_orden())
            contexto_.mensajes.information(titulo(), QStringLiteral("Orden no encontrada."));
        return;
    }
    const int id = static_cast<int>((*fuente)[0].toInt());
    if (ya_usado(tipo, id))
        return;

    dataset::RecordSet& f = *v_.cabecera;
    if (f.state() == dataset::State::Browse)
        f.edit();
    if (tipo == remision) {
        f[c_.observaciones].setValue((*fuente)[1]);
        const int propia = static_cast<int>((*fuente)[2].isNull() ? 0 : (*fuente)[2].toInt());
        if (propia != 0) {
            db::Transaction t(*contexto_.dm.compania(), db::Transaction::Mode::ReadOnly);
            const auto dias = db::queryOne(t,
                                           QStringLiteral("select ordc_diaspago from ordenes_compra o, consolide_faltantes c"
                                                          " where o.ordc_id = c.cefa_idori and c.cefa_id = :ID"),
                                           {{QStringLiteral("ID"), propia}});
            if (dias && !(*dias)[0].isNull())
                v_.ponga_dias(static_cast<int>((*dias)[0].toInt()));
        }
    } else if (tipo == orden) {
        f[c_.observaciones].setValue((*fuente)[2]);
        v_.ponga_orden(QString::number(id));
        if (!(*fuente)[1].isNull())
            v_.ponga_dias(static_cast<int>((*fuente)[1].toInt()));
    } else {
        f[c_.observaciones].setValue((*fuente)[1]);
    }

    if (!confirme_reemplazo(tipo))
        return;
    const int solicitud = nueva_solicitud(tipo, id);
    traiga_lineas(tipo, solicitud);
}

int TraidaDocumentos::nueva_solicitud(int tipo, int id)
{
    int solicitud = 0;
    db::Transaction t(*contexto_.dm.compania());
    solicitud = static_cast<int>(db::executeProcedure(t, QStringLiteral("CAMBIE_ID_CONS"))[0].toInt());
    db::execute(t,
                QStringLiteral("insert into consolide_faltantes (cefa_id, cefa_item, cefa_tipoori, cefa_idori, cefa_tipodes)"
                               " values (:ID, 0, :TIPO, :ORIGEN, :DESTINO)"),
                {{QStringLiteral("ID"), solicitud}, {QStringLiteral("TIPO"), tipo}, {QStringLiteral("ORIGEN"), id},
                 {QStringLiteral("DESTINO"), c_.tipo_destino}});
    db::executeProcedure(t, QStringLiteral("CONSOLIDE_PENDIENTES"), {db::Value(solicitud)});
    t.commit();
    cambie_solicitud(solicitud);
    return solicitud;
}

void TraidaDocumentos::cambie_solicitud(int solicitud)
{
    dataset::RecordSet& f = *v_.cabecera;
    int& por_limpiar = *v_.consolidacion_por_limpiar;
    if (por_limpiar != 0 && por_limpiar != solicitud) {
        db::Transaction t(*contexto_.dm.compania());
        const auto tipo = db::queryOne(t,
                                       QStringLiteral("select max(cefa_tipoori) from consolide_faltantes"
                                                      " where cefa_id = :ID and cefa_tipodes = :DESTINO"),
                                       {{QStringLiteral("ID"), por_limpiar}, {QStringLiteral("DESTINO"), c_.tipo_destino}});
        if (tipo && !(*tipo)[0].isNull()) {
            const int anterior = static_cast<int>((*tipo)[0].toInt());
            if (anterior == remision || anterior == orden || anterior == cotizacion)
                f[campo_de(anterior)].clear();
        }
        db::execute(t, QStringLiteral("Delete from consolide_faltantes where cefa_id = :ID"), {{QStringLiteral("ID"), por_limpiar}});
        db::execute(t, QStringLiteral("Delete from consolidado_faltantes where cofa_id = :ID"), {{QStringLiteral("ID"), por_limpiar}});
        t.commit();
    }
    por_limpiar = solicitud;
    f[c_.consolida].setInt(solicitud);
}

bool TraidaDocumentos::solo_bodega_de_cabecera()
{
    const QString bodega = (*v_.cabecera)[c_.bodega].asText();
    return !contexto_.mensajes.askYesNo(titulo(), QStringLiteral("Puede traer solamente los items de la Bodega ") + bodega +
                                                      QStringLiteral(" o todos los items de la orden. Traer todos los items?"));
}

namespace {

// Appends a line, lets `llene` type it and posts it; a line the window's
// rules refuse is dropped, as when the clerk leaves it.
bool agregue_linea(dataset::RecordSet& d, const std::function<bool()>& llene)
{
    try {
        d.append();
    } catch (const dataset::Abort&) {
        return false; // the header's checks refused the first line and said why
    }
    try {
        if (!llene()) {
            d.cancel();
            return false;
        }
        d.post();
    } catch (const dataset::Abort&) {
        if (d.state() != dataset::State::Browse)
            d.cancel();
    }
    return true;
}

} // namespace

void TraidaDocumentos::traiga_lineas(int tipo, int solicitud)
{
    QString sql;
    db::Bindings valores{{QStringLiteral("ID"), solicitud}};
    if (tipo == remision) {
        sql = sql_lineas_remision;
    } else if (tipo == orden) {
        if (v_.verifica_orden())
            sql.clear(); // each article typed is looked up among the order's lines
        else {
            sql = sql_lineas_orden;
            if (solo_bodega_de_cabecera()) {
                sql += y_bodega;
                valores.emplace_back(QStringLiteral("BODEGA"), (*v_.cabecera)[c_.bodega].asText());
            }
        }
    } else {
        sql = sql_lineas_orden;
    }

    int traidas = 0;
    if (!sql.isEmpty()) {
        std::vector<db::Row> filas;
        {
            db::Transaction t(*contexto_.dm.compania(), db::Transaction::Mode::ReadOnly);
            filas = db::queryAll(t, sql + orden_item, valores);
        }
        dataset::RecordSet& d = *v_.lineas;
        for (const db::Row& fila : filas) {
            agregue_linea(d, [&] {
                d[c_.articulo].setValue(fila[0]);
                d[c_.codigo].setValue(fila[4]);
                d[c_.bodega_linea].setValue(fila[8]);
                d[c_.cantidad].setValue(fila[1]);
                d[c_.unidad].setValue(fila[2]);
                d[c_.costo].setValue(fila[3]);
                d[c_.descuento].setInt(0);
                d[c_.monto_descuento].setInt(0);
                d[c_.descripcion].setValue(fila[5]);
                if (v_.linea_con_lote()) {
                    if (tipo == remision) {
                        d[c_.lote].setValue(fila[6]);
                        d[c_.vence].setValue(fila[7]);
                    } else {
                        d[c_.vence].setDate(QDate::currentDate());
                    }
                }
                return true;
            });
            ++traidas;
        }
    }
    if (tipo == remision) {
        if (traidas == 0)
            contexto_.mensajes.information(titulo(), QStringLiteral("Documento totalmente facturado."));
        else
            v_.marque_lineas_de_remision(true);
    }
    v_.recalcule_pies();
}

void TraidaDocumentos::consolide(int tipo)
{
    if (!v_.antes_de_consolidar())
        return;
    v_.marque_lineas_de_remision(false);

    Tfdmcmp& dmcmp = contexto_.dmcmp;
    dataset::RecordSet& f = *v_.cabecera;
    dmcmp.tipo_origen.put(tipo);
    dmcmp.tipo_destino.put(c_.tipo_destino);
    dmcmp.nit_documentos.put(f[c_.nit].asText());
    dmcmp.fecha_documento.put(f[c_.fecha].asDate());
    dmcmp.consolidacion_elegida.clear();
    dmcmp.documento_elegido.clear();
    const widgets::ModalResult respuesta = contexto_.ventanas().abra_modal(Tfdocxproveedor::ruta(), v_.widget);
    // Whatever the picker did not take is no longer a hand-over.
    dmcmp.tipo_origen.clear();
    dmcmp.tipo_destino.clear();
    dmcmp.nit_documentos.clear();
    dmcmp.fecha_documento.clear();
    const std::optional<int> solicitud = dmcmp.consolidacion_elegida.take();
    const std::optional<QString> elegido = dmcmp.documento_elegido.take();

    if (respuesta == widgets::ModalResult::Ok && solicitud && *solicitud != 0) {
        v_.ponga_orden(QStringLiteral("0"));
        if (!v_.lineas->isEmpty()) {
            if (!contexto_.mensajes.askYesNo(titulo(), QStringLiteral("Perderá los items previamente digitados, Continuar?"))) {
                v_.enfoque_lineas();
                return;
            }
            v_.borre_lineas();
        }
        if (f.state() == dataset::State::Browse)
            f.edit();
        cambie_solicitud(*solicitud);
        if (tipo == orden) {
            maneja_ordenes_ = false;
            f[c_.campo_orden].clear();
        }
        traiga_consolidado(tipo, *solicitud);
    } else if (respuesta == widgets::ModalResult::Abort && elegido) {
        if (f.state() == dataset::State::Browse)
            f.edit();
        if (tipo == remision)
            maneja_remisiones_ = true;
        else if (tipo == orden)
            maneja_ordenes_ = true;
        f[campo_de(tipo)].setText(*elegido);
        salga_del_campo(tipo);
    }
    // An Ok that built no request is a cancel: nothing was brought, so the
    // clerk's lines stay.
    v_.enfoque_lineas();
}

void TraidaDocumentos::traiga_consolidado(int tipo, int solicitud)
{
    dataset::RecordSet& f = *v_.cabecera;
    QStringList lista;
    {
        db::Transaction t(*contexto_.dm.compania(), db::Transaction::Mode::ReadOnly);
        f[campo_de(tipo)].clear();
        for (const db::Row& fila : db::queryAll(t,
                                                QStringLiteral("select cefa_idori from consolide_faltantes where cefa_id = :ID"
                                                               " order by cefa_item"),
                                                {{QStringLiteral("ID"), solicitud}})) {
            const auto documento = db::queryOne(t, sql_prefijo_numero(tipo), {{QStringLiteral("ID"), fila[0]}});
            if (documento)
                lista << (*documento)[0].toText().trimmed() + (*documento)[1].toText().trimmed() + QLatin1Char(',');
        }
    }
    if (!lista.isEmpty())
        f[campo_de(tipo)].setText(lista.join(QString()).left(30));
    ultima_[indice(tipo)] = f[campo_de(tipo)].asText().trimmed();

    const bool sumando = contexto_.dm.configuracion(modulo, documentos,
                                                    QStringLiteral("SUMAR CANTIDADES PENDIENTES AL CONSOLIDAR DOCUMENTOS"))
                         == QLatin1String("SI");
    v_.cantidades_editables(!sumando);
    QString sql;
    db::Bindings valores{{QStringLiteral("ID"), solicitud}};
    if (sumando) {
        sql = sql_sumado;
    } else {
        sql = sql_por_linea;
        if (tipo == orden && solo_bodega_de_cabecera()) {
            sql += y_bodega;
            valores.emplace_back(QStringLiteral("BODEGA"), f[c_.bodega].asText());
        }
        sql += orden_item;
    }
    std::vector<db::Row> filas;
    {
        db::Transaction t(*contexto_.dm.compania(), db::Transaction::Mode::ReadOnly);
        filas = db::queryAll(t, sql, valores);
    }
    dataset::RecordSet& d = *v_.lineas;
    for (const db::Row& fila : filas) {
        bool detener = false;
        agregue_linea(d, [&] {
            d[c_.codigo].setValue(fila[1]);
            if (sumando) {
                if (v_.linea_con_lote()) {
                    detener = true;
                    return false;
                }
                const Amount cantidad = fila[3].toAmount();
                // An article with nothing left pending adds no line, and no
                // division by zero.
                if (cantidad.isZero())
                    return false;
                d[c_.cantidad].setAmount(cantidad);
                d[c_.costo].setAmount(fila[5].toAmount() / cantidad);
            } else {
                d[c_.bodega_linea].setValue(fila[2]);
                d[c_.cantidad].setValue(fila[3]);
                d[c_.unidad].setValue(fila[4]);
                d[c_.costo].setValue(fila[5]);
                if (v_.linea_con_lote()) {
                    if (tipo == remision)
                        d[c_.lote].setValue(fila[8]);
                    else
                        d[c_.lote].setText(QStringLiteral("0"));
                    d[c_.vence].setValue(fila[9]);
                }
            }
            d[c_.descripcion].setValue(fila[6]);
            return true;
        });
        if (detener) {
            contexto_.mensajes.information(
                titulo(), QStringLiteral("Al manejar existencias por lo lotes, no prodra sumar las cantidades pendientes al "
                                         "consolidar.\nAsegurece de que el valor de la prodiedad este en NO."));
            d.last();
            break;
        }
    }
    if (tipo == remision)
        v_.marque_lineas_de_remision(true);
    v_.recalcule_pies();
}

} // namespace documento
