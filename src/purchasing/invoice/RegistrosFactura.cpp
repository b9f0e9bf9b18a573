#include "purchasing/invoice/RegistrosFactura.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/config/Configuracion.h"
#include "platform/dataset/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/messages/MessageService.h"
#include "purchasing/einvoice/RegistroFacturaElectronica.h"

namespace {

const QString modulo = QStringLiteral("COMPRAS");
const QString titulo = QStringLiteral("Factura de compra");

const QString sql_factura = QStringLiteral("SELECT * FROM FACTURAS_COMPRA WHERE FACO_ID = :ID");
const QString sql_detalle = QStringLiteral("SELECT * FROM FACTURAS_COMPRAS_DETALLE WHERE FACO_ID = :FACO_ID");
const QString sql_electronica = QStringLiteral("SELECT * FROM FACTURA_COMPRA_ELECTRONICA WHERE FACO_ID = :FACO_ID");
const QString sql_bodegas = QStringLiteral("SELECT * FROM BODEGA");
const QString sql_bodegas_sucursal = QStringLiteral("SELECT * FROM BODEGA WHERE SUCU_ID = :SUCU_ID");
const QString sql_monedas = QStringLiteral("SELECT * FROM TIPOS_MONEDA");
const QString sql_orden_sugerida = QStringLiteral("select * from orden_sugerida(:NIT, :FECHA)");
const QString sql_precios = QStringLiteral("SELECT * FROM PRECIOS_ARTICULO WHERE ARTI_COD = :ARTI_COD");
const QString sql_tasa = QStringLiteral(
    "select taca_valor"
    "  from tasa_cambio_moneda"
    " where timo_cod = :TIMO_COD and taca_fecha = :FECHA");

bool es_cero(const dataset::Field& campo) { return campo.isNull() || campo.asAmount().isZero(); }

} // namespace

RegistrosFactura::RegistrosFactura(const Contexto& contexto, QObject* parent)
    : QObject(parent),
      CFactura(contexto.dm.compania(), sql_factura),
      CDetalle(contexto.dm.compania(), sql_detalle),
      CElectronica(contexto.dm.compania(), sql_electronica),
      CBodega(contexto.dm.compania(), contexto.dm.sucursal != 0 ? sql_bodegas_sucursal : sql_bodegas),
      CMoneda(contexto.dm.compania(), sql_monedas),
      COrdensug(contexto.dm.compania(), QString()),
      CPreciosart(contexto.dm.compania(), sql_precios),
      CBorrar(contexto.dm.compania(), QString()),
      CArticfact(contexto.dm.compania(), QString()),
      calculo(calculo::reglas_factura(), CFactura, CDetalle, contexto),
      numeracion(contexto.dm.numeracion(), contexto.mensajes, [&dm = contexto.dm] { return dm.compania(); },
                 contexto.dm.sucursal, tipo_documento, CFactura,
                 {QStringLiteral("PREF_PRE"), QStringLiteral("FACO_NUMERO"), QString()}, titulo, this),
      contexto_(contexto)
{
    const std::pair<dataset::RecordSet*, const char*> nombres[] = {
        {&CFactura, "CFactura"},   {&CDetalle, "CDetalle"},   {&CElectronica, "CElectronica"},
        {&CBodega, "CBodega"},     {&CMoneda, "CMoneda"},     {&COrdensug, "COrdensug"},
        {&CPreciosart, "CPreciosart"}, {&CBorrar, "CBorrar"}, {&CArticfact, "CArticfact"}};
    for (const auto& [registros, nombre] : nombres)
        registros->setObjectName(QString::fromLatin1(nombre));
    CFactura.setSourceName(QStringLiteral("TFactcomp"));
    CDetalle.setSourceName(QStringLiteral("TFactcompDetalle"));
    CFactura.setKeyFields({QStringLiteral("FACO_ID")});
    CDetalle.setKeyFields({QStringLiteral("FACO_ID"), QStringLiteral("FCDE_ITEM")});
    CElectronica.setKeyFields({QStringLiteral("FACO_ID")});
    CFactura.addDetail(&CDetalle, {QStringLiteral("FACO_ID")}, {QStringLiteral("FACO_ID")});
    CFactura.addDetail(&CElectronica, {QStringLiteral("FACO_ID")}, {QStringLiteral("FACO_ID")});
    CFactura.setCascadeDeletes(true);
    CFactura.setParam(QStringLiteral("ID"), QStringLiteral("0"));
    if (contexto.dm.sucursal != 0)
        CBodega.setParam(QStringLiteral("SUCU_ID"), contexto.dm.sucursal);
    defina_lineas();

    pregunta_tasa_ = contexto.dm.config().es_si(
        QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
        QStringLiteral("PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CUENTAS POR PAGAR"));
    const core::Configuracion& config = contexto.dm.config();
    numero_proveedor_obligatorio_ =
        config.es_si(modulo, QStringLiteral("FACTURAS"), QStringLiteral("NUMERO DE FACTURA DEL PROVEEDOR OBLIGATORIO"));
    verifica_orden_ = config.es_si(modulo, QStringLiteral("FACTURAS"), QStringLiteral("VERIFICAR CODIGOS DE LA ORDEN"));
    numeracion.prefijos().setObjectName(QStringLiteral("CPrefijo"));
    numeracion.al_cambiar_editable = [this](bool editable) { CFactura[u"FACO_NUMERO"].setReadOnly(!editable); };
    numeracion.al_cambiar_prefijo = [this](const QString& prefijo) { tome_impuestos_del_prefijo(prefijo); };
    connect(&calculo, &calculo::CalculoDocumento::pantallasCambiadas, this, &RegistrosFactura::pantallasCambiadas);
    rechace_cufe_repetido();
    // First of the sets' listeners, so that a refused edit or post anywhere
    // in the invoice reaches the clerk translated and ends as a silent
    // cancel, which the records' and the calculation's own loops expect.
    contexto.dm.ConfigurarProviders(conjuntos());
}

QList<dataset::RecordSet*> RegistrosFactura::conjuntos()
{
    return {&CFactura,  &CDetalle,    &CElectronica, &CBodega,    &CMoneda,
            &COrdensug, &CPreciosart, &CBorrar,      &CArticfact, &CPrefijo()};
}

// Before the shared handler: a CUFE another workstation stored after the
// import refuses the whole apply, told as the import would have told it,
// and the invoice stays in the window.
void RegistrosFactura::rechace_cufe_repetido()
{
    CElectronica.onUpdateError.add(
        [this](dataset::RecordSet& electronica, const db::Error& error,
               dataset::UpdateKind) -> std::optional<dataset::ApplyAction> {
            if (!factura_electronica::cufe_repetido(error))
                return std::nullopt;
            contexto_.mensajes.information(
                titulo, factura_electronica::mensaje_cufe_repetido(*contexto_.dm.compania(),
                                                                   electronica[u"FCEL_CUFE"].asText()));
            return dataset::ApplyAction::Abort;
        });
}

void RegistrosFactura::defina_lineas()
{
    dataset::FieldDef bodega{QStringLiteral("NomBodega"), dataset::FieldType::Text, dataset::FieldKind::Lookup, 30};
    bodega.lookup = {QStringLiteral("BODE_COD"), &CBodega, QStringLiteral("BODE_COD"), QStringLiteral("BODE_NOM")};
    CDetalle.defineField(bodega);
    CDetalle.defineField({QStringLiteral("rtfte"), dataset::FieldType::Amount, dataset::FieldKind::CacheOnly});

    CDetalle.addAggregate(QStringLiteral("SumIva"), QStringLiteral("SUM(FCDE_IVAMONTO)"), QStringLiteral("#,###.##"));
    CDetalle.addAggregate(QStringLiteral("SumTotal"), QStringLiteral("SUM(FCDE_TOTAL)"), QStringLiteral("#,###.##"));
    CDetalle.addAggregate(QStringLiteral("SumConsumo"), QStringLiteral("sum(FCDE_CONSUMO)"));
    CDetalle.addAggregate(QStringLiteral("SumDtoit"), QStringLiteral("sum(fcde_dtomonto*fcde_cant)"));
}

// Field handlers need the fields, which the sets build when they open.
void RegistrosFactura::instale_eventos()
{
    calculo.instale_manejadores();
    CFactura.afterInsert.add([this](dataset::RecordSet&) { nueva_factura(); });
    CFactura.beforePost.add([this](dataset::RecordSet&) { antes_de_grabar_cabecera(); });
    CFactura.afterPost.add([this](dataset::RecordSet&) { estado.cabecera_grabada = true; });

    CDetalle.beforeInsert.add([this](dataset::RecordSet&) { antes_de_insertar_linea(); });
    CDetalle.afterInsert.add([this](dataset::RecordSet&) { nueva_linea(); });
    CDetalle.beforePost.add([this](dataset::RecordSet&) { antes_de_grabar_linea(); });
    CDetalle.afterPost.add([this](dataset::RecordSet&) { calculo.calcule_totales(); });
    CDetalle.beforeDelete.add([this](dataset::RecordSet&) { calculo.quite_participacion(); });
    // At once, so that a save right after a deletion never stores totals
    // that still count the deleted line.
    CDetalle.afterDelete.add([this](dataset::RecordSet&) { calculo.calcule_totales(); });
    CDetalle.field(u"FCDE_CANT").onChange.add([this](dataset::Field&) { cambie_cantidad(); });
}

// --- opening -------------------------------------------------------------------------

bool RegistrosFactura::abra()
{
    numeracion.abra_prefijos();
    CBodega.open();
    if (pregunta_tasa_)
        CMoneda.open();
    CFactura.open();
    if (!eventos_instalados_) {
        instale_eventos();
        eventos_instalados_ = true;
    }
    if (!CFactura.isEmpty())
        return true;
    CFactura.insert();
    return false;
}

// --- a new header and a new line ---------------------------------------------------------

void RegistrosFactura::nueva_factura()
{
    estado.reinicie();
    calculo.reinicie();
    dataset::RecordSet& f = CFactura;
    f[u"TIDO_COD"].setInt(tipo_documento);
    f[u"FACO_ID"].setInt(0);
    if (CPrefijo().isActive()) {
        numeracion.abra_prefijos();
        CPrefijo().first();
        CBodega.first();
        // The prefix proposes the number and the taxes flag.
        numeracion.nuevo_documento();
        f[u"BODE_COD"].setText(CBodega[u"BODE_COD"].asText());
        prefijo_seleccionable_ = numeracion.prefijo_elegible();
    }
    if (CBodega.recordCount() == 1) {
        CBodega.first();
        f[u"BODE_COD"].setText(CBodega[u"BODE_COD"].asText());
    }
    const QDate hoy = QDate::currentDate();
    for (const char16_t* fecha : {u"FACO_FECHA", u"FACO_VENCE", u"FACO_DTOFFECHA"})
        f[fecha].setDate(hoy);
    for (const char16_t* marca : {u"FACO_ANULADO", u"FACO_TRANSMIT", u"FACO_SIMPLIFICADO", u"NUMOK"})
        f[marca].setText(QStringLiteral("N"));
    for (const char16_t* monto : {u"FACO_DTOPORC", u"FACO_DTOMONTO", u"FACO_ADICIONAL", u"FACO_EXTRA",
                                  u"FACO_RTFTEPORC", u"FACO_RTIVAPOR", u"FACO_RTICAPOR", u"FACO_DTOFPOR"})
        f[monto].setAmount(Amount());
    f[u"FACO_USUARIO"].setText(contexto_.dm.usuario);
    // The amounts just written ran the totals; a new invoice shows nothing yet.
    calculo.limpie_pantallas();
    CDetalle.clearAggregates();
    moneda_.reset();
    if (pregunta_tasa_)
        tome_moneda(static_cast<int>(contexto_.dm.config().entero(
            QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
            QStringLiteral("MONEDA PREDETERMINADA EN OPERACIONES CON EL EXTERIOR"))));
    else
        f[u"FACO_TRM"].setAmount(Amount::fromUnits(1));
}

bool RegistrosFactura::lineas_atadas_a_orden() const
{
    return verifica_orden_ && estado.orden_traida && estado.id_orden != QLatin1String("0");
}

void RegistrosFactura::antes_de_insertar_linea()
{
    if (es_cero(CFactura[u"FACO_CONSOLIDA"]) || !estado.lineas_de_remision)
        return;
    contexto_.mensajes.information(titulo, QStringLiteral("Los items que agregue no afectarán el inventario, "
                                                          "debería registrar una nueva remisión por los items "
                                                          "adicionales."));
    throw dataset::Abort();
}

void RegistrosFactura::nueva_linea()
{
    dataset::RecordSet& d = CDetalle;
    ++estado.contador_lineas;
    // Under a consolidation request the line takes the order's line number
    // once its article is found among the order's pending lines.
    const bool de_orden = lineas_atadas_a_orden() && !es_cero(CFactura[u"FACO_CONSOLIDA"]);
    d[u"FCDE_ITEM"].setInt(de_orden ? 0 : estado.contador_lineas);
    d[u"FCDE_ANULADO"].setText(QStringLiteral("N"));
    d[u"FCDE_TRANSMIT"].setText(QStringLiteral("N"));
    for (const char16_t* monto :
         {u"FCDE_CANT", u"FCDE_PRUNIT", u"FCDE_IVAPORC", u"FCDE_CONSUMO", u"FCDE_DTOPORC", u"FCDE_DEVUELTO"})
        d[monto].setAmount(Amount());
    d[u"BODE_COD"].setText(CFactura[u"BODE_COD"].asText());
}

// --- posting -------------------------------------------------------------------------------

void RegistrosFactura::antes_de_grabar_cabecera()
{
    if (numero_proveedor_obligatorio_ && CFactura[u"FACO_NUMPROV"].asText().isEmpty()) {
        contexto_.mensajes.information(titulo, QStringLiteral("Debe indicar el número del documento del proveedor."));
        throw dataset::Abort();
    }
    if (verifica_orden_ && estado.id_orden == QLatin1String("0")) {
        contexto_.mensajes.information(titulo, QStringLiteral("Debe indicar el número de la orden de compra."));
        throw dataset::Abort();
    }
}

void RegistrosFactura::antes_de_grabar_linea()
{
    // Converting the lines to or from taxes included stores them again
    // without their being typed: their checks and shares stand as posted.
    if (calculo.convirtiendo_lineas())
        return;
    dataset::RecordSet& d = CDetalle;
    if (d[u"ARTI_COD"].asText().isEmpty() || es_cero(d[u"FCDE_CANT"])) {
        d.cancel();
        throw dataset::Abort();
    }
    if (estado.articulo_lote && d[u"FCDE_LOTE"].asText().isEmpty()) {
        contexto_.mensajes.information(titulo, QStringLiteral("Debe indicar un número de lote para el artículo."));
        throw dataset::Abort();
    }
    if (estado.articulo_lote && d[u"LOTE_VENCE"].isNull()) {
        contexto_.mensajes.information(titulo, QStringLiteral("Debe indicar la fecha de vencimiento del lote."));
        throw dataset::Abort();
    }
    calculo.participacion_linea();
}

// --- field rules -----------------------------------------------------------------------------

// The flag is remembered before it is written, so that taking a prefix's
// flag is not a change of the flag: the costs stay as typed.
void RegistrosFactura::tome_impuestos_del_prefijo(const QString& prefijo)
{
    const auto incluidos =
        CPrefijo().lookup({QStringLiteral("PREF_PRE")}, {db::Value(prefijo)}, QStringLiteral("PREF_IVAINC"));
    const QString flag = incluidos ? incluidos->toText() : QString();
    calculo.recuerde_imptos(flag);
    CFactura[u"FACO_IMPTOS"].setText(flag);
    if (prefijo_tomado)
        prefijo_tomado(prefijo);
}

void RegistrosFactura::cambie_cantidad()
{
    calculo.derive_impuestos_linea();
    if (verifique_cantidad)
        verifique_cantidad();
    calculo.calcule_item();
}

void RegistrosFactura::tome_moneda(int codigo)
{
    moneda_ = codigo;
    Amount tasa = Amount::fromUnits(1);
    {
        db::Transaction t(*contexto_.dm.compania(), db::Transaction::Mode::ReadOnly);
        const auto fila =
            db::queryOne(t, sql_tasa, {{"TIMO_COD", codigo}, {"FECHA", CFactura[u"FACO_FECHA"].asDate()}});
        if (fila && !(*fila)[0].isNull())
            tasa = (*fila)[0].toAmount();
    }
    if (CFactura.state() == dataset::State::Browse)
        CFactura.edit();
    CFactura[u"FACO_TRM"].setAmount(tasa);
}

// --- other sets --------------------------------------------------------------------------------

void RegistrosFactura::abra_orden_sugerida(const QString& nit, const QDate& fecha,
                                           const std::optional<QString>& bodega)
{
    COrdensug.close();
    COrdensug.setSql(bodega ? sql_orden_sugerida + QStringLiteral(" where bodega = :BODEGA") : sql_orden_sugerida);
    COrdensug.setParam(QStringLiteral("NIT"), nit);
    COrdensug.setParam(QStringLiteral("FECHA"), fecha);
    if (bodega)
        COrdensug.setParam(QStringLiteral("BODEGA"), *bodega);
    COrdensug.open();
}

void RegistrosFactura::abra_precios_articulo(const QString& articulo)
{
    CPreciosart.close();
    CPreciosart.setParam(QStringLiteral("ARTI_COD"), articulo);
    CPreciosart.open();
    CPreciosart.setSort({{QStringLiteral("LIPR_COD")}});
}
