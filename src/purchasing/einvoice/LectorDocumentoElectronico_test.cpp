#include "purchasing/einvoice/ArchivoFacturaElectronica.h"
#include "purchasing/einvoice/LectorDocumentoElectronico.h"
#include "purchasing/einvoice/ReglasDocumentoElectronico.h"
#include "purchasing/einvoice/testing/Muestras.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace factura_electronica;

namespace {

QString muestra_en_disco(const char* nombre)
{
    return QStringLiteral(FACTURA_ELECTRONICA_MUESTRAS "/") + QString::fromUtf8(nombre);
}

Amount valor(const char* texto)
{
    return *Amount::fromString(QString::fromUtf8(texto));
}

// Every value below was copied by hand from the sample files.
struct Esperado {
    const char* archivo;
    TipoDocumento tipo;
    bool en_contenedor;
    const char* numero;
    const char* cufe_inicio;
    const char* nit;
    const char* dv;
    const char* proveedor;
    const char* fecha;
    const char* vence;        // "" when the file gives none
    const char* forma_pago;
    const char* comprador;
    const char* orden;
    std::size_t lineas;
    const char* unidad;       // first line
    const char* cantidad;
    const char* precio;
    const char* valor_linea;
    const char* descripcion;
    const char* iva;
    const char* retefuente;
    const char* reteiva;
    const char* reteica;
    const char* valor_lineas;
    const char* base_gravable;
    const char* total_con_impuestos;
    const char* a_pagar;
    const char* validacion;   // "" without the DIAN's response
    bool firma_valida;
    std::vector<Regla> reparos;
};

const Esperado muestras[] = {
    {"01-durablock-attached-nc424.xml", TipoDocumento::factura, true, "NC424", "e79f0bd45e5c0494", "3141592654", "1",
     "JOHN DOE", "2022-04-05", "2022-04-05", "1", "161803398875", "", 1, "94", "500", "2130", "1065000",
     "BLOQUE 15 x 20 x 40", "0", "0", "0", "0", "1065000", "1065000", "1065000", "1065000", "02", false,
     {Regla::digito_verificacion}},
    {"02-icomallas-attached-fmae6282.xml", TipoDocumento::factura, true, "FMAE6282", "2e53f6294ddfb2e5", "805007404",
     "4", "ICOMALLAS S. A.", "2022-06-24", "", "1", "900341778", "", 1, "94", "4", "62000", "248000",
     "CONCERTINA INOX SEN ICO-65 45Cm X 6M", "47120", "0", "0", "0", "248000", "248000", "295120", "295120", "02",
     true, {}},
    {"03-estrella-attached-fem92952.xml", TipoDocumento::factura, true, "FEM92952", "52c3df95111305d5", "811002985",
     "0", "TRANSPORTADORA ESTRELLA S.A.", "2022-07-15", "2022-08-14", "2", "890902584", "001", 1, "KGM", "33.62",
     "140000", "4706800", "TRANSPORTE DE MERCANCIA", "0", "47068", "0", "0", "4706800", "4706800", "4706800",
     "4706800", "02", true, {}},
    {"05-camingenieria-attached-fecm246.xml", TipoDocumento::factura, true, "FECM246", "f7b91329c68a0ddb",
     "900772319", "0", "CONSTRUCCIÓN ARQUITECTA Y MONTAJES DE INGENIERÍA SAS", "2022-11-05", "2022-12-05", "2",
     "900493698", "", 4, "94", "1", "31180646", "31180646", "SERVICIOS DE OBRA", "296216.08", "754571.62",
     "44432.41", "377285.81", "37728581", "37728581", "38024797.08", "38024797.08", "02", true, {}},
    {"07-hgi-attached-setp990001382.xml", TipoDocumento::factura, true, "SETP990001382", "4ccf72ab4c581974",
     "811021438", "4", "HERRAMIENTAS DE GESTION INFORMATICA S.A.S.", "2022-04-22", "2022-04-22", "2", "43273857",
     "0", 1, "94", "10", "30500", "259250", "AA cambio kumis vaso x 160", "49257.5", "0", "0", "0", "259250",
     "259250", "308507.5", "308508", "02", true, {}},
    {"08-servimprex-invoice-fe5374.xml", TipoDocumento::factura, false, "FE5374", "119eadf07440baa0", "830511324",
     "5", "SERVIMPREX S.A.S.", "2022-07-13", "2022-07-13", "1", "900750483", "16983", 1, "EA", "28000", "16.2",
     "453600", "50X70 POLIPROPILENO SIN IMPRESION 16983", "86184", "0", "0", "0", "453600", "453600", "539784",
     "539784", "", true, {}},
    {"09-panamericano-attached-creditnote-nc1428.xml", TipoDocumento::nota_credito, true, "NC1428",
     "1838d3ceacc3f379", "890901876", "0", "ALMACEN PANAMERICANO S.A.S", "2022-11-23", "2022-12-23", "2",
     "800062127", "", 1, "NAR", "1", "545100", "545100",
     "MOTOR MONO 1HP 1800RPM  IP21 NEMA ABIERTO CD001181HSB WEG 13559852", "103569", "0", "0", "0", "545100",
     "545100", "648669", "648669", "02", true, {}},
    {"11-dian-example-emisorautoretenedor.xml", TipoDocumento::factura, false, "SETP990000007", "3d794b1c5ca13446",
     "800197268", "4", "FACTURADOR DE EJEMPLO", "2019-06-20", "2019-06-30", "2", "900108281", "13.09.2018--GMO", 2,
     "GLL", "1", "18900", "12600.06", "ACPM", "2424.01", "25", "0", "0", "12600.06", "12787.56", "15054.07",
     "14054.07", "", false, {}},
    {"12-dian-example-consumidorfinal.xml", TipoDocumento::factura, false, "SETP990058987", "b629c5d2a9bea378",
     "99998888", "6", "A & M INTERNACIONAL DE COMERCIO SAS", "2019-11-28", "2019-07-16", "2", "2222222222",
     "546326432432", 6, "EA", "1", "300000", "250000", "Base para TV", "342000", "0", "0", "0", "1720000",
     "1800000", "2062060", "2023060", "", true, {}},
};

void PrintTo(const Esperado& e, std::ostream* os)
{
    *os << e.archivo;
}

class MuestraLeida : public ::testing::TestWithParam<Esperado> {};

TEST_P(MuestraLeida, DiceLoQueDiceElArchivo)
{
    const Esperado& e = GetParam();

    const ArchivoLeido a = lea_archivo(muestra_en_disco(e.archivo));
    const DocumentoElectronico& d = a.documento;

    EXPECT_EQ(d.tipo, e.tipo);
    EXPECT_EQ(d.en_contenedor, e.en_contenedor);
    EXPECT_EQ(d.numero, QString::fromUtf8(e.numero));
    EXPECT_TRUE(d.cufe.startsWith(QString::fromUtf8(e.cufe_inicio))) << d.cufe.toStdString();
    EXPECT_EQ(d.cufe.size(), 96);
    EXPECT_EQ(d.proveedor.nit, QString::fromUtf8(e.nit));
    EXPECT_EQ(d.proveedor.digito_verificacion, QString::fromUtf8(e.dv));
    EXPECT_EQ(d.proveedor.razon_social, QString::fromUtf8(e.proveedor));
    EXPECT_EQ(d.fecha, QDate::fromString(QString::fromUtf8(e.fecha), Qt::ISODate));
    const std::optional<QDate> vence = *e.vence ? std::optional(QDate::fromString(QString::fromUtf8(e.vence), Qt::ISODate))
                                                : std::nullopt;
    EXPECT_EQ(d.vence, vence);
    EXPECT_EQ(d.forma_pago, QString::fromUtf8(e.forma_pago));
    EXPECT_EQ(d.comprador.nit, QString::fromUtf8(e.comprador));
    EXPECT_EQ(d.orden_compra, QString::fromUtf8(e.orden));
    EXPECT_EQ(d.moneda, u"COP");
    ASSERT_EQ(d.lineas.size(), e.lineas);
    const Linea& l = d.lineas.front();
    EXPECT_EQ(l.unidad, QString::fromUtf8(e.unidad));
    EXPECT_EQ(l.cantidad, valor(e.cantidad));
    EXPECT_EQ(l.precio, valor(e.precio));
    EXPECT_EQ(l.valor, valor(e.valor_linea));
    EXPECT_EQ(l.descripcion, QString::fromUtf8(e.descripcion));
    EXPECT_EQ(d.total_impuesto(esquema_iva), valor(e.iva));
    EXPECT_EQ(d.total_retencion(esquema_retefuente), valor(e.retefuente));
    EXPECT_EQ(d.total_retencion(esquema_reteiva), valor(e.reteiva));
    EXPECT_EQ(d.total_retencion(esquema_reteica), valor(e.reteica));
    EXPECT_EQ(d.totales.valor_lineas, valor(e.valor_lineas));
    EXPECT_EQ(d.totales.base_gravable, valor(e.base_gravable));
    EXPECT_EQ(d.totales.total_con_impuestos, valor(e.total_con_impuestos));
    EXPECT_EQ(d.totales.a_pagar, valor(e.a_pagar));
    EXPECT_EQ(d.validacion.codigo, QString::fromUtf8(e.validacion));
    EXPECT_EQ(a.firma_valida(), e.firma_valida) << a.texto_firma().toStdString();
    EXPECT_EQ(a.texto_firma().contains(u"huella no coincide"), !e.firma_valida) << a.texto_firma().toStdString();

    std::vector<Regla> reglas;
    for (const Reparo& r : revise_documento(d))
        reglas.push_back(r.regla);
    EXPECT_EQ(reglas, e.reparos);
}

INSTANTIATE_TEST_SUITE_P(Muestras, MuestraLeida, ::testing::ValuesIn(muestras),
                         [](const auto& info) { return std::string("m") + std::string(info.param.archivo, 2); });

}

namespace {

TEST(DetalleDelDocumento, LineasImpuestosDescuentosYCargosDelEjemploDeLaDian)
{
    const DocumentoElectronico d =
        lea_archivo(muestra_en_disco("12-dian-example-consumidorfinal.xml")).documento;

    EXPECT_EQ(d.medio_pago, u"54");
    EXPECT_EQ(d.tasa_cambio, valor("1"));
    EXPECT_EQ(d.proveedor.responsabilidades, QStringList{QStringLiteral("O-06")});
    EXPECT_EQ(d.proveedor.direccion, u"CR 9 A N0 99 - 07 OF 802");
    EXPECT_EQ(d.proveedor.ciudad, u"Medellín");
    EXPECT_EQ(d.proveedor.departamento, u"Antioquia");
    EXPECT_EQ(d.comprador.tipo_identificacion, u"13");

    const Linea& base_tv = d.lineas[0];
    EXPECT_EQ(base_tv.codigo_proveedor, u"AOHV84-225");
    EXPECT_EQ(base_tv.codigo_estandar, u"6.54354E+12");
    ASSERT_EQ(base_tv.descuentos_cargos.size(), 1u);
    EXPECT_FALSE(base_tv.descuentos_cargos[0].es_cargo);
    EXPECT_EQ(base_tv.descuentos_cargos[0].porcentaje, valor("25"));
    EXPECT_EQ(base_tv.descuentos_cargos[0].valor, valor("50000"));
    ASSERT_EQ(base_tv.impuestos.size(), 1u);
    EXPECT_EQ(base_tv.impuestos[0].esquema, u"01");
    EXPECT_EQ(base_tv.impuestos[0].porcentaje, valor("19"));
    EXPECT_EQ(base_tv.impuestos[0].base, valor("250000"));
    EXPECT_EQ(base_tv.impuestos[0].valor, valor("47500"));

    const Linea& antena = d.lineas[1];
    EXPECT_TRUE(antena.sin_costo);
    EXPECT_EQ(antena.valor, Amount());
    EXPECT_EQ(antena.precio_referencia, valor("100000"));
    EXPECT_EQ(antena.esquema_codigo_estandar, u"999");

    const Linea& tv = d.lineas[2];
    ASSERT_EQ(tv.descuentos_cargos.size(), 1u);
    EXPECT_TRUE(tv.descuentos_cargos[0].es_cargo);
    EXPECT_EQ(tv.descuentos_cargos[0].valor, valor("10000"));
    EXPECT_FALSE(tv.descuentos_cargos[0].base);

    EXPECT_TRUE(d.lineas[3].impuestos.empty()); // excluded service
    const Linea& bolsas = d.lineas[5];
    EXPECT_EQ(bolsas.unidad, u"NIU");
    ASSERT_EQ(bolsas.impuestos.size(), 1u);
    EXPECT_EQ(bolsas.impuestos[0].esquema, u"22");
    EXPECT_EQ(bolsas.impuestos[0].valor_unidad, valor("30"));
    EXPECT_FALSE(bolsas.impuestos[0].porcentaje);
    EXPECT_EQ(bolsas.impuestos[0].valor, valor("60"));

    ASSERT_EQ(d.descuentos_cargos.size(), 5u);
    EXPECT_EQ(d.descuentos_cargos[1].razon, u"Descuento por IVA asumido");
    EXPECT_EQ(d.descuentos_cargos[1].valor, valor("19000"));
    EXPECT_EQ(d.descuentos_cargos[4].razon, u"Cargo financiero estudio de crÃ©dito"); // damaged as sent
    EXPECT_TRUE(d.descuentos_cargos[4].es_cargo);
    EXPECT_EQ(d.totales.descuentos, valor("59000"));
    EXPECT_EQ(d.totales.cargos, valor("20000"));
    EXPECT_EQ(d.total_impuesto(esquema_inc), Amount());
    EXPECT_EQ(d.total_impuesto(u"22"), valor("60"));
    ASSERT_EQ(d.retenciones.size(), 1u);
    EXPECT_EQ(d.retenciones[0].detalle[0].esquema, u"05");
    EXPECT_EQ(d.retenciones[0].detalle[0].porcentaje, valor("15"));
}

TEST(DetalleDelDocumento, RetencionesDeLaFacturaAiuYAnticipoDelAutorretenedor)
{
    const DocumentoElectronico aiu = lea_archivo(muestra_en_disco("05-camingenieria-attached-fecm246.xml")).documento;
    EXPECT_EQ(aiu.personalizacion, u"09");
    ASSERT_EQ(aiu.lineas.size(), 4u);
    EXPECT_EQ(aiu.lineas[3].descripcion, u"UTILIDAD");
    EXPECT_EQ(aiu.lineas[3].impuestos[0].valor, valor("296216.08"));
    ASSERT_EQ(aiu.retenciones.size(), 3u);
    EXPECT_EQ(aiu.retenciones[2].detalle[0].porcentaje, valor("1"));
    EXPECT_EQ(aiu.retenciones[2].detalle[0].base, valor("37728581"));

    const DocumentoElectronico ejemplo =
        lea_archivo(muestra_en_disco("11-dian-example-emisorautoretenedor.xml")).documento;
    EXPECT_EQ(ejemplo.totales.anticipos, valor("1000"));
    EXPECT_EQ(ejemplo.lineas[1].codigo_estandar, u"18937100-7");
    EXPECT_EQ(ejemplo.lineas[1].esquema_codigo_estandar, u"001");
    EXPECT_EQ(ejemplo.lineas[0].impuestos.size(), 2u);
    EXPECT_EQ(ejemplo.total_impuesto(esquema_ica), Amount());
    EXPECT_EQ(ejemplo.impuestos.size(), 4u);
}

TEST(DetalleDelDocumento, NotaCreditoConLaFacturaQueCorrige)
{
    const ArchivoLeido a = lea_archivo(muestra_en_disco("09-panamericano-attached-creditnote-nc1428.xml"));

    EXPECT_EQ(a.documento.tipo_codigo, u"91");
    EXPECT_EQ(a.documento.factura_referida, u"FVE29775");
    EXPECT_EQ(a.documento.esquema_cufe, u"CUDE-SHA384");
    EXPECT_EQ(a.texto_validacion(), u"Validada por la DIAN (02)");
}

// Elements are told by their namespace, whatever prefix the sender wrote.
TEST(EspaciosDeNombres, CuentaElUriNoElPrefijo)
{
    QByteArray otros_prefijos = factura_electronica::prueba::muestra(QStringLiteral("08-servimprex-invoice-fe5374.xml"));
    otros_prefijos.replace("cbc:", "b:").replace("xmlns:cbc=", "xmlns:b=");
    const DocumentoElectronico d = lea_documento(otros_prefijos);
    EXPECT_EQ(d.numero, u"FE5374");
    EXPECT_EQ(d.totales.a_pagar, valor("539784"));

    QByteArray otro_uri = factura_electronica::prueba::muestra(QStringLiteral("08-servimprex-invoice-fe5374.xml"));
    otro_uri.replace("CommonBasicComponents-2\"", "CommonBasicComponents-3\"");
    EXPECT_THROW(lea_documento(otro_uri), ErrorLectura);
}

}
