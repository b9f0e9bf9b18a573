#include "purchasing/calculation/reglas_documento.h"

namespace calculo {

namespace {

// Header columns named alike in every document: PREFIX_DTOPORC and so on.
CamposCabecera cabecera_de(const QString& prefijo)
{
    CamposCabecera c;
    c.imptos = prefijo + QStringLiteral("_IMPTOS");
    c.simplificado = prefijo + QStringLiteral("_SIMPLIFICADO");
    c.dtoporc = prefijo + QStringLiteral("_DTOPORC");
    c.dtomonto = prefijo + QStringLiteral("_DTOMONTO");
    c.adicional = prefijo + QStringLiteral("_ADICIONAL");
    c.ivamonto = prefijo + QStringLiteral("_IVAMONTO");
    c.extra = prefijo + QStringLiteral("_EXTRA");
    c.total = prefijo + QStringLiteral("_TOTAL");
    return c;
}

// The withholdings: at source, on IVA and on industry and commerce, a
// percentage (or rate per thousand) and an amount each.
void con_retenciones(CamposCabecera& c, const QString& prefijo, const char* porcentaje_iva, const char* tasa_ica)
{
    c.rtfteporc = prefijo + QStringLiteral("_RTFTEPORC");
    c.rtftemonto = prefijo + QStringLiteral("_RTFTEMONTO");
    c.rtivapor = prefijo + QLatin1Char('_') + QLatin1String(porcentaje_iva);
    c.rtivamonto = prefijo + QStringLiteral("_RTIVAMONTO");
    c.rticapor = prefijo + QLatin1Char('_') + QLatin1String(tasa_ica);
    c.rticamonto = prefijo + QStringLiteral("_RTICAMONTO");
}

CamposLinea linea_de(const QString& prefijo)
{
    CamposLinea c;
    c.cant = prefijo + QStringLiteral("_CANT");
    c.prunit = prefijo + QStringLiteral("_PRUNIT");
    c.dtoporc = prefijo + QStringLiteral("_DTOPORC");
    c.dtomonto = prefijo + QStringLiteral("_DTOMONTO");
    c.factor = prefijo + QStringLiteral("_FACTOR");
    c.ivaporc = prefijo + QStringLiteral("_IVAPORC");
    c.ivamonto = prefijo + QStringLiteral("_IVAMONTO");
    c.consumo = prefijo + QStringLiteral("_CONSUMO");
    c.total = prefijo + QStringLiteral("_TOTAL");
    return c;
}

Clave descuento_items(const char* categoria, const char* documento)
{
    return {QString::fromLatin1(categoria),
            QStringLiteral("DESCUENTO PIE %1 IGUAL A SUMA DE DESCUENTOS POR ITEM").arg(QLatin1String(documento))};
}

const Clave porcentaje_simplificado{QStringLiteral("FACTURAS"),
                                    QStringLiteral("PORCENTAJE DE RETENCION DE IVA PARA REGIMEN SIMPLIFICADO")};

// Order, delivery note and quotation: no withholdings, the IVA shared out
// over the whole merchandise, the discount percentage on it too.
ReglasTotales totales_sin_retenciones()
{
    ReglasTotales t;
    t.limpia_retenciones_si_cambia_suma = false;
    t.fomento = FomentoEnExtra::Nunca;
    t.descuento_sin_consumo = false;
    t.iva_reparte_sin_consumo = false;
    t.retenciones = Retenciones::Ninguna;
    return t;
}

} // namespace

ReglasDocumento reglas_factura()
{
    ReglasDocumento r;
    r.titulo = QStringLiteral("Factura de compra");
    r.cabecera = cabecera_de(QStringLiteral("FACO"));
    con_retenciones(r.cabecera, QStringLiteral("FACO"), "RTIVAPOR", "RTICAPOR");
    r.cabecera.dtofpor = QStringLiteral("FACO_DTOFPOR");
    r.cabecera.dtofmonto = QStringLiteral("FACO_DTOFMONTO");
    r.linea = linea_de(QStringLiteral("FCDE"));
    r.linea.rtfte = QStringLiteral("rtfte");
    r.claves.descuento_items = descuento_items("FACTURAS", "FACTURA");
    r.claves.por_articulo = {QStringLiteral("DOCUMENTOS"), QStringLiteral("CALCULAR RETENCIONES POR ARTICULO")};
    r.claves.porcentaje_simplificado = porcentaje_simplificado;
    r.claves.recalcular_costos = {QStringLiteral("DOCUMENTOS"),
                                  QStringLiteral("RECALCULAR COSTOS UNITARIOS AL CAMBIAR IMPUESTOS INCLUIDOS")};
    r.conversion = ConversionCostos::SegunConfiguracion;
    return r;
}

ReglasDocumento reglas_devolucion()
{
    ReglasDocumento r;
    r.titulo = QStringLiteral("Devolución en compra");
    r.cabecera = cabecera_de(QStringLiteral("DVCO"));
    con_retenciones(r.cabecera, QStringLiteral("DVCO"), "RTIVAPORC", "RTICAPORC");
    r.linea = linea_de(QStringLiteral("DVCD"));
    r.claves.descuento_items = descuento_items("DEVOLUCIONES", "DEVOLUCION");
    r.claves.porcentaje_simplificado = porcentaje_simplificado;
    r.reglas_linea.regimen = RegimenSimplificado::FactorSiHabiaIva;
    r.reglas_totales.fomento = FomentoEnExtra::ConConsumoNoCero;
    r.reglas_totales.descuento_sin_consumo = false;
    r.reglas_totales.retenciones = Retenciones::Siempre;
    // A return's costs are those of the invoice returned: never converted.
    r.conversion = ConversionCostos::Nunca;
    r.descuento_pronto_pago = false;
    r.porcentajes_limpian_retencion = false;
    return r;
}

ReglasDocumento reglas_remision()
{
    ReglasDocumento r;
    r.titulo = QStringLiteral("Remisión proveedor");
    r.cabecera = cabecera_de(QStringLiteral("REPR"));
    r.linea = linea_de(QStringLiteral("RPVD"));
    r.claves.descuento_items = descuento_items("REMISIONES", "REMISION");
    r.claves.porcentaje_simplificado = porcentaje_simplificado;
    r.reglas_linea.evaluacion = Evaluacion::Orden;
    r.reglas_linea.regimen = RegimenSimplificado::FactorSobreBase;
    r.reglas_totales = totales_sin_retenciones();
    // Unlike the order, the IVA is shared out over the merchandise without consumption.
    r.reglas_totales.iva_reparte_sin_consumo = true;
    r.conversion = ConversionCostos::Siempre;
    r.descuento_pronto_pago = false;
    return r;
}

ReglasDocumento reglas_orden()
{
    ReglasDocumento r;
    r.titulo = QStringLiteral("Ordenes de compra");
    r.cabecera = cabecera_de(QStringLiteral("ORDC"));
    r.cabecera.dtofpor = QStringLiteral("ORDC_DTOFPORC");
    r.cabecera.dtofmonto = QStringLiteral("ORDC_DTOFMONTO");
    r.linea = linea_de(QStringLiteral("OCDE"));
    r.claves.descuento_items = descuento_items("ORDENES", "ORDEN");
    r.reglas_linea.evaluacion = Evaluacion::Orden;
    r.reglas_linea.regimen = RegimenSimplificado::IvaCero;
    r.reglas_totales = totales_sin_retenciones();
    r.conversion = ConversionCostos::Siempre;
    return r;
}

ReglasDocumento reglas_cotizacion()
{
    ReglasDocumento r;
    r.titulo = QStringLiteral("Cotización compra");
    r.cabecera = cabecera_de(QStringLiteral("COPR"));
    r.cabecera.simplificado.clear(); // no supplier regime
    r.linea = linea_de(QStringLiteral("CPRD"));
    r.claves.descuento_items = descuento_items("COTIZACIONES", "COTIZACION");
    r.reglas_linea.evaluacion = Evaluacion::Orden;
    r.reglas_linea.regimen = RegimenSimplificado::Ninguno;
    r.reglas_linea.consumo_fuera_de_base_iva = true;
    r.reglas_linea.consumo_siempre_en_total = true;
    r.reglas_totales = totales_sin_retenciones();
    r.conversion = ConversionCostos::Siempre;
    r.descuento_pronto_pago = false;
    return r;
}

} // namespace calculo
