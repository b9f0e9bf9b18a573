#include "purchasing/cash/EgresoCompra.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/config/Configuracion.h"
#include "core/procedures/Procedimientos.h"
#include "platform/dataset/Aggregate.h"
#include "platform/dataset/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/messages/MessageService.h"

namespace {

const QString sql_egreso = QStringLiteral("SELECT * FROM EGRESOS WHERE EGRE_ID = :ID");
const QString sql_documentos = QStringLiteral("SELECT * FROM EGRESOS_DETALLE WHERE EGRE_ID = :EGRE_ID");
const QString sql_pagos = QStringLiteral("SELECT * FROM EGRESOS_CAJA WHERE EGRE_ID = :EGRE_ID");
const QString sql_contabilidad = QStringLiteral("SELECT * FROM EGRESOS_CONTABILIDAD WHERE EGRE_ID = :EGRE_ID");
const QString sql_banco = QStringLiteral("SELECT * FROM EGRESOS_BANCO WHERE EGRE_ID = :EGRE_ID");
const QString sql_cruce = QStringLiteral("SELECT * FROM EGRESOS_CRUCEC WHERE EGRE_ID = :EGRE_ID");
const QString sql_formas = QStringLiteral("SELECT * FROM FORMAS_PAGO ORDER BY FOPA_ID");
const QString sql_cajas = QStringLiteral("SELECT * FROM CAJAS");
const QString sql_cajas_sucursal = QStringLiteral("SELECT * FROM CAJAS WHERE SUCU_ID = :SUCU_ID");
const QString sql_prefijos = QStringLiteral(
    "select pref_pre, pref_actual, pref_auto, SUCU_ID from prefijos where tido_cod=62 and pref_activo = 'S'");
const QString sql_interfaz = QStringLiteral(
    "select min(incj_id) from interfaz_caja where tido_cod = 62 and pref_pre = :PREF_PRE");

const QString titulo_factura = QStringLiteral("Factura de compra");

bool es_cero(const dataset::Field& campo) { return campo.isNull() || campo.asAmount().isZero(); }

bool editando(const dataset::RecordSet& r)
{
    return r.state() == dataset::State::Edit || r.state() == dataset::State::Insert;
}

void en_edicion(dataset::RecordSet& r)
{
    if (!editando(r))
        r.edit();
}

} // namespace

EgresoCompra::EgresoCompra(Contexto& contexto, QObject* parent)
    : QObject(parent),
      CEgreso(contexto.dm.compania(), sql_egreso),
      CEgredeta(contexto.dm.compania(), sql_documentos),
      CEgrecaja(contexto.dm.compania(), sql_pagos),
      CEgrecontab(contexto.dm.compania(), sql_contabilidad),
      CEgrebanco(contexto.dm.compania(), sql_banco),
      CEgrecruce(contexto.dm.compania(), sql_cruce),
      CFormapago(contexto.dm.compania(), sql_formas),
      CCaja(contexto.dm.compania(), contexto.dm.sucursal != 0 ? sql_cajas_sucursal : sql_cajas),
      CPrefegre(contexto.dm.compania(),
                contexto.dm.sucursal != 0 ? sql_prefijos + QStringLiteral(" and SUCU_ID = :SUCU_ID") : sql_prefijos),
      contexto_(contexto)
{
    const std::pair<dataset::RecordSet*, const char*> nombres[] = {
        {&CEgreso, "CEgreso"},         {&CEgredeta, "CEgredeta"}, {&CEgrecaja, "CEgrecaja"},
        {&CEgrecontab, "CEgrecontab"}, {&CEgrebanco, "CEgrebanco"}, {&CEgrecruce, "CEgrecruce"},
        {&CFormapago, "CFormapago"},   {&CCaja, "CCaja"},         {&CPrefegre, "CPrefegre"}};
    for (const auto& [registros, nombre] : nombres)
        registros->setObjectName(QString::fromLatin1(nombre));
    CEgreso.setKeyFields({QStringLiteral("EGRE_ID")});
    CEgredeta.setKeyFields({QStringLiteral("EGRE_ID"), QStringLiteral("EGDE_ITEM")});
    CEgrecaja.setKeyFields({QStringLiteral("EGRE_ID"), QStringLiteral("EGCA_ITEM")});
    CEgrecontab.setKeyFields({QStringLiteral("EGRE_ID"), QStringLiteral("EGCO_ITEM")});
    CEgrebanco.setKeyFields({QStringLiteral("EGRE_ID"), QStringLiteral("EGBA_ITEM")});
    CEgrecruce.setKeyFields({QStringLiteral("EGRE_ID"), QStringLiteral("EGCR_ITEM")});
    for (dataset::RecordSet* detalle : {&CEgredeta, &CEgrecaja, &CEgrecontab, &CEgrebanco, &CEgrecruce})
        CEgreso.addDetail(detalle, {QStringLiteral("EGRE_ID")}, {QStringLiteral("EGRE_ID")});
    CEgreso.setCascadeDeletes(true);
    CEgreso.setParam(QStringLiteral("ID"), QStringLiteral("0"));
    if (contexto.dm.sucursal != 0) {
        CCaja.setParam(QStringLiteral("SUCU_ID"), contexto.dm.sucursal);
        CPrefegre.setParam(QStringLiteral("SUCU_ID"), contexto.dm.sucursal);
    }
    dataset::FieldDef forma{QStringLiteral("Nompago"), dataset::FieldType::Text, dataset::FieldKind::Lookup, 30};
    forma.lookup = {QStringLiteral("FOPA_ID"), &CFormapago, QStringLiteral("FOPA_ID"), QStringLiteral("FOPA_NOM")};
    forma.displayLabel = QStringLiteral("Forma pago");
    CEgrecaja.defineField(forma);
    CEgrecaja.addAggregate(QStringLiteral("SumPago"), QStringLiteral("SUM(EGCA_MONTO)"), QStringLiteral("#,###.00"));
    contexto.dm.ConfigurarProviders(conjuntos());
}

QList<dataset::RecordSet*> EgresoCompra::conjuntos()
{
    return {&CEgreso, &CEgredeta, &CEgrecaja, &CEgrecontab, &CEgrebanco, &CEgrecruce, &CFormapago, &CCaja, &CPrefegre};
}

void EgresoCompra::abra()
{
    CFormapago.open();
    CEgreso.open();
    if (eventos_instalados_)
        return;
    instale_eventos();
    eventos_instalados_ = true;
}

void EgresoCompra::instale_eventos()
{
    CEgreso[u"PREF_PRE"].onChange.add([this](dataset::Field& prefijo) { cambie_prefijo(prefijo.asText()); });
    CEgrecaja.afterInsert.add([this](dataset::RecordSet&) { nuevo_pago(); });
    // A payment left at 0 is no payment.
    CEgrecaja.beforePost.add([](dataset::RecordSet& pagos) {
        if (!es_cero(pagos[u"EGCA_MONTO"]))
            return;
        pagos.cancel();
        throw dataset::Abort();
    });
    // The voucher pays what its payments add up to, a deleted one no more.
    // A post may come from inside the next line's append (the grid's Down):
    // the paid document's line follows at once on a deletion, and before
    // any check or storing otherwise.
    CEgrecaja.afterPost.add([this](dataset::RecordSet&) { pagos_cambiados(false); });
    CEgrecaja.afterDelete.add([this](dataset::RecordSet&) { pagos_cambiados(true); });
    for (const char16_t* campo : {u"EGRE_MONTO", u"EGRE_RTFTEMONTO", u"EGRE_RTIVAMONTO", u"EGRE_RTICAMONTO"})
        CEgreso[campo].setDisplayFormat(QStringLiteral("#,###.00"));
    CEgrecaja[u"EGCA_MONTO"].setDisplayFormat(QStringLiteral("#,###.00"));
}

bool EgresoCompra::numero_igual_factura() const
{
    return contexto_.dm.config().es_si(QStringLiteral("COMPRAS"), QStringLiteral("FACTURAS"),
                                       QStringLiteral("NUMERO DE EGRESO IGUAL AL DE FACTURA PARA COMPRAS DE CONTADO"));
}

bool EgresoCompra::prepare(const FacturaAPagar& factura)
{
    factura_ = factura;
    CCaja.open();
    CPrefegre.open();
    const QString configurado = contexto_.dm.configuracion(QStringLiteral("COMPRAS"), QStringLiteral("FACTURAS"),
                                                           QStringLiteral("PREFIJO DEL EGRESO PARA COMPRAS DE CONTADO"));
    const QString propuesto = configurado.isEmpty() ? factura.prefijo : configurado;
    if (!CPrefegre.locate(QStringLiteral("PREF_PRE"), propuesto))
        CPrefegre.first();
    if (CPrefegre.isEmpty()) {
        contexto_.mensajes.information(titulo_factura, QStringLiteral("Debe crear antes el prefijo de egresos."));
        cierre_listas();
        return false;
    }
    preparado_ = false;
    if (!CEgreso.isEmpty()) {
        en_edicion(CEgreso);
        return true;
    }
    nuevo_egreso();
    return true;
}

void EgresoCompra::nuevo_egreso()
{
    dataset::RecordSet& e = CEgreso;
    contador_pagos_ = 0;
    CCaja.first();
    CFormapago.first();
    e.insert();
    e[u"EGRE_ID"].setInt(0);
    e[u"TIDO_COD"].setInt(tipo_documento);
    e[u"EGRE_TIPO"].setText(QStringLiteral("1"));
    e[u"EGRE_ANULADO"].setText(QStringLiteral("N"));
    e[u"EGRE_TRANSMIT"].setText(QStringLiteral("N"));
    if (!CCaja.isEmpty())
        e[u"CAJA_ID"].setValue(CCaja[u"CAJA_ID"].value());
    e[u"EGRE_CONC"].setText(QStringLiteral("Ab. Factura ") + factura_.prefijo + factura_.numero);
    e[u"TERC_NIT"].setText(factura_.nit);
    e[u"EGRE_NOMTERC"].setText(factura_.nombre_proveedor);
    e[u"EGRE_USUARIO"].setText(factura_.usuario);
    e[u"EGRE_FECHA"].setDate(factura_.fecha);
    e[u"EGRE_RTFTEMONTO"].setAmount(factura_.rtfte);
    e[u"EGRE_RTIVAMONTO"].setAmount(factura_.rtiva);
    e[u"EGRE_RTICAMONTO"].setAmount(factura_.rtica);
    e[u"EGRE_DTOF"].setAmount(Amount());
    e[u"EGRE_MONTO"].setAmount(factura_.neto);
    e[u"PREF_PRE"].setText(CPrefegre[u"PREF_PRE"].asText());

    dataset::RecordSet& d = CEgredeta;
    d.insert();
    d[u"EGDE_ITEM"].setInt(1);
    d[u"EGDE_TIPODOC"].setInt(21);
    d[u"EGDE_IDDOC"].setInt(0);
    d[u"EGDE_PREFIJO"].setText(factura_.prefijo);
    d[u"EGDE_NUMERO"].setText(factura_.numero);
    d[u"EGDE_ABONO"].setAmount(factura_.neto);
    d[u"EGDE_RTFTE"].setAmount(factura_.rtfte);
    d[u"EGDE_RTIVA"].setAmount(factura_.rtiva);
    d[u"EGDE_RTICA"].setAmount(factura_.rtica);
    d[u"EGDE_DTOF"].setAmount(Amount());
    d[u"EGDE_ANULADO"].setText(QStringLiteral("N"));
    d[u"EGDE_TRANSMIT"].setText(QStringLiteral("N"));
    d.post();

    // Posted at once, so that the proposal already counts in SumPago.
    CEgrecaja.append();
    try {
        CEgrecaja.post();
    } catch (const dataset::Abort&) {
        // Nothing to pay: the clerk types the payment.
    }
}

void EgresoCompra::nuevo_pago()
{
    dataset::RecordSet& p = CEgrecaja;
    p[u"EGCA_ITEM"].setInt(++contador_pagos_);
    if (CFormapago.isActive() && !CFormapago.isEmpty())
        p[u"FOPA_ID"].setValue(CFormapago[u"FOPA_ID"].value());
    p[u"EGCA_FECHA"].setDate(factura_.fecha);
    p[u"CAJA_ID"].setValue(CEgreso[u"CAJA_ID"].value());
    const dataset::Aggregate* suma = CEgrecaja.aggregate(u"SumPago");
    p[u"EGCA_MONTO"].setAmount(factura_.neto - (suma ? suma->valueOrZero() : Amount()));
    p[u"EGCA_ANULADO"].setText(QStringLiteral("N"));
    p[u"EGCA_TRANSMIT"].setText(QStringLiteral("N"));
}

void EgresoCompra::pagos_cambiados(bool con_documento)
{
    const dataset::Aggregate* suma = CEgrecaja.aggregate(u"SumPago");
    const Amount pagado = suma ? suma->valueOrZero() : Amount();
    en_edicion(CEgreso);
    CEgreso[u"EGRE_MONTO"].setAmount(pagado);
    if (con_documento)
        abone_documento();
}

void EgresoCompra::abone_documento()
{
    const Amount pagado = CEgreso[u"EGRE_MONTO"].asAmount();
    if (CEgredeta.isEmpty() || CEgredeta[u"EGDE_ABONO"].asAmount() == pagado)
        return;
    CEgredeta.first();
    en_edicion(CEgredeta);
    CEgredeta[u"EGDE_ABONO"].setAmount(pagado);
    CEgredeta.post();
}

void EgresoCompra::cambie_prefijo(const QString& prefijo)
{
    if (!editando(CEgreso))
        return;
    QString numero = factura_.numero;
    if (!numero_igual_factura()) {
        const auto actual = CPrefegre.lookup({QStringLiteral("PREF_PRE")}, {db::Value(prefijo)}, QStringLiteral("PREF_ACTUAL"));
        numero = actual ? actual->toText() : QString();
    }
    CEgreso[u"EGRE_NUMERO"].setText(numero);
}

bool EgresoCompra::tiene_interfaz() const
{
    db::Transaction t(*contexto_.dm.compania(), db::Transaction::Mode::ReadOnly);
    const auto fila = db::queryOne(t, sql_interfaz, {{QStringLiteral("PREF_PRE"), CEgreso[u"PREF_PRE"].asText()}});
    return fila && !(*fila)[0].isNull() && (*fila)[0].toInt() != 0;
}

bool EgresoCompra::acepte()
{
    widgets::MessageService& m = contexto_.mensajes;
    // The payment being typed counts as typed, and a 0 one is dropped.
    if (editando(CEgrecaja)) {
        CEgrecaja[u"CAJA_ID"].setValue(CEgreso[u"CAJA_ID"].value());
        try {
            CEgrecaja.post();
        } catch (const dataset::Abort&) {
        }
    }
    const auto rechace = [&](const char* texto) {
        m.information(titulo(), QString::fromUtf8(texto));
        descarte();
        return false;
    };
    if (!tiene_interfaz())
        return rechace("No se ha definido interfaz para egresos. No se puede grabar el egreso.");
    if (CEgrecaja.isEmpty())
        return rechace("Debe indicar la forma de pago del egreso de caja.");
    const dataset::Aggregate* suma = CEgrecaja.aggregate(u"SumPago");
    if ((suma ? suma->valueOrZero() : Amount()) != CEgreso[u"EGRE_MONTO"].asAmount())
        return rechace("La suma de las formas de pago debe ser igual al monto pagado.");
    abone_documento();
    // Every payment leaves the box the voucher names, even one chosen after
    // the payments were proposed.
    for (int fila = 0; fila < CEgrecaja.recordCount(); ++fila) {
        CEgrecaja.moveTo(fila);
        if (CEgrecaja[u"CAJA_ID"].value().toInt() == CEgreso[u"CAJA_ID"].value().toInt())
            continue;
        CEgrecaja.edit();
        CEgrecaja[u"CAJA_ID"].setValue(CEgreso[u"CAJA_ID"].value());
        CEgrecaja.post();
    }
    preparado_ = true;
    CEgreso.checkBrowseOrPost();
    return true;
}

void EgresoCompra::cancele() { descarte(); }

void EgresoCompra::cierre_listas()
{
    CCaja.close();
    CPrefegre.close();
}

bool EgresoCompra::grabe(int factura_id, const QString& prefijo, const QString& numero_guardado)
{
    dataset::RecordSet& e = CEgreso;
    en_edicion(e);
    if (numero_igual_factura())
        e[u"EGRE_NUMERO"].setText(numero_guardado);
    e[u"EGRE_CONC"].setText(QStringLiteral("Ab. factura ") + prefijo + numero_guardado);
    // A voucher refused once keeps its identifier for the next attempt.
    if (e[u"EGRE_ID"].asInt() == 0)
        e[u"EGRE_ID"].setInt(core::cambie_id_egreso(*contexto_.dm.compania()));
    e.post();
    CEgredeta.first();
    CEgredeta.edit();
    CEgredeta[u"EGDE_IDDOC"].setInt(factura_id);
    CEgredeta[u"EGDE_NUMERO"].setText(numero_guardado);
    CEgredeta.post();
    if (e.applyUpdates() > 0)
        return false;
    preparado_ = false;
    grabado_ = true;
    e.refresh();
    return true;
}

void EgresoCompra::descarte()
{
    preparado_ = false;
    contador_pagos_ = 0;
    if (!CEgreso.isActive())
        return;
    for (dataset::RecordSet* detalle : CEgreso.details())
        if (editando(*detalle))
            detalle->cancel();
    if (editando(CEgreso))
        CEgreso.cancel();
    CEgreso.cancelUpdates();
}

bool EgresoCompra::descarte_para_nueva_factura()
{
    grabado_ = false;
    const bool perdido = preparado_;
    descarte();
    if (perdido)
        contexto_.mensajes.information(titulo_factura,
                                       QStringLiteral("El egreso de la factura anterior no se grabó y fue descartado."));
    return perdido;
}
