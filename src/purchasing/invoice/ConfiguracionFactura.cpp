#include "purchasing/invoice/ConfiguracionFactura.h"

#include "core/config/Configuracion.h"

ConfiguracionFactura ConfiguracionFactura::lea(const core::Configuracion& config)
{
    const QString modulo = QStringLiteral("COMPRAS");
    const QString documentos = QStringLiteral("DOCUMENTOS");
    const QString facturas = QStringLiteral("FACTURAS");
    ConfiguracionFactura c;
    c.columna_bodega = config.es_si(modulo, documentos, QStringLiteral("PERMITIR CAMBIAR BODEGA POR ITEM"));
    c.columnas_lote = config.es_si(modulo, documentos, QStringLiteral("MOSTRAR COLUMNA DE LOTE POR ITEM"));
    c.fecha_solo_lectura = config.es_si(modulo, documentos, QStringLiteral("INHABILITAR FECHA EN DOCUMENTOS"));
    // Only the exact word "NO" forbids invoicing more than was ordered.
    c.verifica_cantidad_ordenada =
        config.configuracion(modulo, documentos, QStringLiteral("PERMITIR CANTIDADES MAYORES A LAS ORDENADAS"))
        == QLatin1String("NO");
    c.numero_proveedor_obligatorio =
        config.es_si(modulo, facturas, QStringLiteral("NUMERO DE FACTURA DEL PROVEEDOR OBLIGATORIO"));
    c.verifica_orden = config.es_si(modulo, facturas, QStringLiteral("VERIFICAR CODIGOS DE LA ORDEN"));
    c.descuento_pie_solo_lectura =
        config.es_si(modulo, facturas, QStringLiteral("DESCUENTO PIE FACTURA IGUAL A SUMA DE DESCUENTOS POR ITEM"));
    c.controles_moneda = config.es_si(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
                                      QStringLiteral("PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CUENTAS POR PAGAR"));
    return c;
}
