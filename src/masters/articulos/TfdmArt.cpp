#include "masters/TfdmArt.h"

#include "core/Tfdm.h"
#include "core/config/Configuracion.h"
#include "core/lookups/ConsultasPreparadas.h"
#include "masters/articulos/redondeo_precios.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/messages/MessageService.h"

#include <QTime>


namespace {

const QString modulo_precios = QStringLiteral("FACTURACION");
const QString categoria_precios = QStringLiteral("ARTICULOS");

QString texto(const std::optional<db::Row>& fila, int columna = 0)
{
    return fila ? (*fila)[columna].toText() : QString();
}

} // namespace

std::optional<db::Row> TfdmArt::una_fila(const QString& sql, const db::Bindings& valores) const
{
    return dm_->consultas().una(sql, valores);
}

std::vector<db::Row> TfdmArt::filas(const QString& sql, const db::Bindings& valores) const
{
    return dm_->consultas().todas(sql, valores);
}

// --- articles ------------------------------------------------------------------

TfdmArt::ArticuloValidado TfdmArt::consulte_articulo(const QString& codigo)
{
    static const QString sql = QStringLiteral(
        "select TIPO, DESCRIPCION, UNIDAD, ID, LOTE from valide_articulo(:CODIGO)");
    ArticuloValidado resultado;
    const auto fila = una_fila(sql, {{"CODIGO", codigo}});
    if (!fila)
        return resultado;
    resultado.tipo = static_cast<int>((*fila)[0].toInt());
    resultado.descripcion = (*fila)[1].toText();
    resultado.unidad = (*fila)[2].toText();
    resultado.id = (*fila)[3].toText();
    resultado.lote = (*fila)[4].toText() == QLatin1String("L");
    return resultado;
}

bool TfdmArt::valide_articulo(const QString& codigo, dataset::Field& articulo, dataset::Field& unidad,
                              dataset::Field& descripcion)
{
    if (codigo.isEmpty())
        return false;
    const ArticuloValidado hallado = consulte_articulo(codigo);
    if (hallado.tipo == 0) {
        dm_->mensajes().information(QStringLiteral("Información"), QStringLiteral("Código no encontrado"));
        return false;
    }
    if (hallado.tipo != 1 && hallado.tipo != 2)
        return false;
    articulo.setText(hallado.id);
    // The reminder belongs to the article, also when its barcode was typed.
    mostrar_alerta_articulo(hallado.id, QDate::currentDate());
    if (descripcion.asText().isEmpty())
        descripcion.setText(hallado.descripcion);
    if (unidad.asText().isEmpty())
        unidad.setText(hallado.unidad);
    return hallado.lote;
}

QString TfdmArt::desc_articulo(const QString& codigo)
{
    if (codigo.isEmpty())
        return {};
    return texto(una_fila(QStringLiteral("select ARTI_DES from ARTICULO where ARTI_COD = :CODIGO"),
                          {{"CODIGO", codigo}}));
}

bool TfdmArt::descvar_articulo(const QString& codigo)
{
    if (codigo.isEmpty())
        return true;
    return texto(una_fila(QStringLiteral("select ARTI_DESVAR from ARTICULO where ARTI_COD = :CODIGO"),
                          {{"CODIGO", codigo}}))
        == QLatin1String("S");
}

QString TfdmArt::estado_articulo(const QString& codigo)
{
    if (codigo.isEmpty())
        return QStringLiteral("A");
    return texto(una_fila(QStringLiteral("select ESAR_COD from ARTICULO where ARTI_COD = :CODIGO"),
                          {{"CODIGO", codigo}}));
}

TfdmArt::Impuestos TfdmArt::imptos_articulo(const QString& codigo)
{
    static const QString sql = QStringLiteral(
        "select T.TAIV_PORC, A.ARTI_CONSUMO"
        "  from ARTICULO A"
        "  join TARIFA_IVA T on T.TAIV_COD = A.TAIV_COD"
        " where A.ARTI_COD = :CODIGO");
    const auto fila = una_fila(sql, {{"CODIGO", codigo}});
    if (!fila)
        return {};
    return {(*fila)[0].toAmount(), (*fila)[1].toAmount()};
}

void TfdmArt::imptos_articulo(const QString& codigo, dataset::Field& iva, dataset::Field& consumo)
{
    const Impuestos impuestos = imptos_articulo(codigo);
    iva.setAmount(impuestos.iva);
    consumo.setAmount(impuestos.consumo);
}

// --- units ---------------------------------------------------------------------------

QStringList TfdmArt::unidades(const QString& codigo)
{
    QStringList lista;
    for (const db::Row& fila : filas(QStringLiteral("select UNIDAD from unidades(:CODIGO)"),
                                     {{"CODIGO", codigo}}))
        lista << fila[0].toText();
    return lista;
}

void TfdmArt::lista_unidades(const QString& codigo, QStringList& lista)
{
    lista = unidades(codigo);
}

void TfdmArt::valide_unidad(const QString& codigo, dataset::Field& unidad)
{
    const QString actual = unidad.asText();
    if (codigo.isEmpty() || actual.isEmpty())
        return;
    const QStringList del_articulo = unidades(codigo);
    if (del_articulo.isEmpty() || del_articulo.contains(actual))
        return;
    unidad.setText(del_articulo.first());
}

Amount TfdmArt::factor_unidad(const QString& codigo, const QString& unidad)
{
    const Amount uno = Amount::fromUnits(1);
    if (codigo.isEmpty() || unidad.isEmpty())
        return uno;
    const auto fila = una_fila(QStringLiteral("select FACTOR from FACTOR_UNIDAD_CANT(:CODIGO, :UNIDAD)"),
                               {{"CODIGO", codigo}, {"UNIDAD", unidad}});
    if (!fila || (*fila)[0].isNull())
        return uno;
    return (*fila)[0].toAmount();
}

// --- costs, stock and places -----------------------------------------------------------

Amount TfdmArt::ultimo_costo(const QString& codigo, const QString& unidad, const QDate& fecha)
{
    if (codigo.isEmpty() || unidad.isEmpty())
        return {};
    const auto fila = una_fila(QStringLiteral("select UCOSTO from ULTIMO_COSTO(:CODIGO, :FECHA, :UNIDAD)"),
                               {{"CODIGO", codigo}, {"FECHA", fecha}, {"UNIDAD", unidad}});
    return fila ? (*fila)[0].toAmount() : Amount();
}

Amount TfdmArt::costo_promedio(const QString& codigo, const QString& unidad, const QDate& fecha)
{
    if (codigo.isEmpty() || unidad.isEmpty())
        return {};
    const auto fila = una_fila(QStringLiteral("select COSTO from COSTO_PROMEDIO_UNIDAD(:CODIGO, :FECHA, :UNIDAD)"),
                               {{"CODIGO", codigo}, {"FECHA", fecha}, {"UNIDAD", unidad}});
    return fila ? (*fila)[0].toAmount() : Amount();
}

bool TfdmArt::tiene_movimiento(const QString& codigo)
{
    return una_fila(QStringLiteral("select first 1 1 from MOVIMIENTO_ARTICULO where ARTI_COD = :CODIGO"),
                    {{"CODIGO", codigo}})
        .has_value();
}

QString TfdmArt::stand_articulo(const QString& codigo, const QString& bodega)
{
    return texto(una_fila(QStringLiteral("select STAND_COD from STANDS"
                                         " where ARTI_COD = :CODIGO and STAND_BODEGA = :BODEGA"),
                          {{"CODIGO", codigo}, {"BODEGA", bodega}}));
}

bool TfdmArt::bodega_lote(const QString& bodega)
{
    return texto(una_fila(QStringLiteral("select BODE_LOTES from BODEGA where BODE_COD = :BODEGA"),
                          {{"BODEGA", bodega}}))
        == QLatin1String("S");
}

QString TfdmArt::barras_articulo(const QString& codigo)
{
    return texto(una_fila(QStringLiteral("select first 1 COBA_COD from BARRAS_ARTICULO"
                                         " where ARTI_COD = :CODIGO order by COBA_COD"),
                          {{"CODIGO", codigo}}));
}

void TfdmArt::lista_lotes(const QString& codigo, const QString& bodega, QStringList& lista, const Amount& cantidad)
{
    lista.clear();
    for (const db::Row& fila : filas(QStringLiteral("select LOTE from lista_lotes(:CODIGO, :BODEGA, :CANTIDAD)"),
                                     {{"CODIGO", codigo}, {"BODEGA", bodega}, {"CANTIDAD", cantidad}}))
        lista << fila[0].toText();
}

// --- prices ------------------------------------------------------------------------------

int TfdmArt::lista_listas(const QString& codigo, const QString& todas, QStringList& lista, const QDate& fecha)
{
    static const QString sql = QStringLiteral(
        "select NOMLISTA, CODLISTA"
        "  from listas_articulo(:CODIGO, :FECHA, 0, :TODAS, :HORA, :SUCURSAL)"
        " order by CODLISTA");
    lista.clear();
    const auto todas_filas = filas(sql,
                                   {{"CODIGO", codigo},
                                    {"FECHA", fecha},
                                    {"TODAS", todas},
                                    {"HORA", QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))},
                                    {"SUCURSAL", dm_->sucursal}});
    for (const db::Row& fila : todas_filas)
        lista << fila[0].toText();
    return todas_filas.empty() ? 0 : static_cast<int>(todas_filas.front()[1].toInt());
}

void TfdmArt::mostrar_alerta_articulo(const QString& codigo, const QDate& fecha)
{
    static const QString sql = QStringLiteral(
        "select first 1 ARAL_MENSAJE from ARTICULO_ALERTAS"
        " where ARTI_COD = :CODIGO and ARAL_FECHAINI <= :FECHA and ARAL_FECHAFIN >= :FECHA"
        " order by ARAL_ID");
    const auto fila = una_fila(sql, {{"CODIGO", codigo}, {"FECHA", fecha}});
    if (fila)
        dm_->mostrar_alerta((*fila)[0].toText());
}

int TfdmArt::exponente_redondeo() const
{
    return static_cast<int>(
        dm_->config().entero(modulo_precios, categoria_precios, QStringLiteral("REDONDEO AL MULTIPLO DE DIEZ EN PRECIOS")));
}

Amount TfdmArt::redondeo_a_cincuenta(const Amount& multiplicador, const Amount& precio) const
{
    if (multiplicador == Amount())
        return articulos::redondee_a_cincuenta(precio);
    return articulos::redondee_a_cincuenta(multiplicador * precio);
}

Amount TfdmArt::redondee_precio(const Amount& precio) const
{
    return articulos::redondee_precio(precio, exponente_redondeo());
}

Amount TfdmArt::precio_minimo(const QString& codigo, const QString& unidad, const Amount& factor,
                              const QString& impuestos_incluidos)
{
    const QDate hoy = QDate::currentDate();
    articulos::DatosPrecioMinimo datos;
    datos.exponente = exponente_redondeo();
    datos.base_costo = dm_->config().configuracion(modulo_precios, categoria_precios,
                                                   QStringLiteral("COSTO BASE PARA CALCULO DE PRECIOS DE VENTA AUTOMATICOS"));
    if (datos.base_costo != QLatin1String("PROMEDIO"))
        datos.ultimo_costo = ultimo_costo(codigo, unidad, hoy);
    if (datos.base_costo != QLatin1String("ULTIMO"))
        datos.costo_promedio = costo_promedio(codigo, unidad, hoy);
    datos.factor = factor;
    datos.impuestos_incluidos = impuestos_incluidos == QLatin1String("S");
    if (datos.impuestos_incluidos) {
        const Impuestos impuestos = imptos_articulo(codigo);
        datos.iva_porcentaje = impuestos.iva;
        datos.consumo = impuestos.consumo;
        datos.consumo_en_base = dm_->config().es_si(
            modulo_precios, categoria_precios, QStringLiteral("IMPOCONSUMO INCLUIDO EN EL PRECIO BASE DE VENTA ANTES DE IVA"));
    }
    return articulos::precio_minimo(datos);
}

void TfdmArt::inicie_fila_precio(dataset::RecordSet& precios)
{
    precios.field(u"PRAR_AUTO").setText(QStringLiteral("N"));
    precios.field(u"PRAR_CONSUMO").setAmount(Amount());
    precios.field(u"PRAR_FIJO").setAmount(Amount());
    precios.field(u"PRAR_CANTMIN").setAmount(Amount());
}

void TfdmArt::tome_valores_lista(dataset::RecordSet& precios)
{
    static const QString sql = QStringLiteral(
        "select LIPR_MARGEN, LIPR_UTIL, LIPR_COMI, LIPR_COMIMONTO, LIPR_AUTO"
        "  from LISTA_PRECIOS where LIPR_COD = :LISTA");
    const dataset::Field& lista = precios.field(u"LIPR_COD");
    if (lista.isNull())
        return;
    const auto fila = una_fila(sql, {{"LISTA", lista.value()}});
    if (!fila)
        return;
    precios.field(u"PRAR_MARGEN").setValue((*fila)[0]);
    precios.field(u"PRAR_UTIL").setValue((*fila)[1]);
    precios.field(u"PRAR_COMI").setValue((*fila)[2]);
    precios.field(u"PRAR_COMIMONTO").setValue((*fila)[3]);
    precios.field(u"PRAR_AUTO").setValue((*fila)[4]);
}

bool TfdmArt::sugiere_por_utilidad() const
{
    return dm_->config().configuracion(modulo_precios, categoria_precios,
                                       QStringLiteral("SUGERIR PRECIOS CON PORCENTAJE DE MARGEN O UTILIDAD"))
        == QLatin1String("UTILIDAD");
}
