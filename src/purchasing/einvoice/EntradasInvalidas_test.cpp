#include "purchasing/einvoice/ArchivoFacturaElectronica.h"
#include "purchasing/einvoice/LectorDocumentoElectronico.h"
#include "purchasing/einvoice/ReglasDocumentoElectronico.h"
#include "purchasing/einvoice/testing/Muestras.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace factura_electronica;
using namespace factura_electronica::prueba;

namespace {

const QString servimprex = QStringLiteral("08-servimprex-invoice-fe5374.xml");
const QString icomallas = QStringLiteral("02-icomallas-attached-fmae6282.xml");

QByteArray anidado(int niveles)
{
    return QByteArray("<a>").repeated(niveles) + QByteArray("</a>").repeated(niveles);
}

// The container with its invoice's CDATA replaced by other text.
QByteArray contenedor_con(const QByteArray& adjunto)
{
    QByteArray texto = muestra(icomallas);
    const qsizetype desde = texto.indexOf("<![CDATA[") + 9;
    const qsizetype hasta = texto.indexOf("]]>", desde);
    return texto.replace(desde, hasta - desde, adjunto);
}

QByteArray sin_nit_del_proveedor()
{
    QByteArray texto = muestra(servimprex);
    // The supplier's NIT appears as CompanyID twice before the buyer's party.
    for (int i = 0; i < 2; ++i)
        texto.replace(texto.indexOf(">830511324</cbc:CompanyID>"), 26, "></cbc:CompanyID>");
    return texto;
}

struct Invalida {
    const char* caso;
    std::function<QByteArray()> contenido;
    const char* mensaje;
};

const Invalida invalidas[] = {
    {"vacio", [] { return QByteArray("  \n"); }, "El archivo está vacío."},
    {"no_es_xml", [] { return QByteArray("%PDF-1.4 esto no es XML"); }, "no es un XML bien formado"},
    {"xml_cortado", [] { return muestra(servimprex).left(5000); }, "no es un XML bien formado"},
    {"respuesta_sola",
     [] {
         return QByteArray("<ApplicationResponse xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:"
                           "ApplicationResponse-2\"><cbc:ID xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:"
                           "xsd:CommonBasicComponents-2\">1</cbc:ID></ApplicationResponse>");
     },
     "es la respuesta de la DIAN (ApplicationResponse), no la factura"},
    {"otro_documento", [] { return QByteArray("<Order xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Order-2\"/>"); },
     "no es una factura electrónica de la DIAN (UBL 2.1): trae un «Order»"},
    {"invoice_sin_espacio_de_nombres", [] { return QByteArray("<Invoice><ID>1</ID></Invoice>"); },
     "no es una factura electrónica de la DIAN"},
    {"contenedor_con_texto", [] { return contenedor_con("esto no es una factura"); },
     "El contenedor (AttachedDocument) no trae una factura legible"},
    {"contenedor_con_respuesta",
     [] {
         return contenedor_con("<ApplicationResponse xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:"
                               "ApplicationResponse-2\"/>");
     },
     "no trae una factura ni una nota crédito, sino un «ApplicationResponse»"},
    {"contenedor_vacio", [] { return contenedor_con(""); }, "no trae la factura adjunta"},
    {"sin_nit", sin_nit_del_proveedor, "La factura FE5374 no trae el NIT del proveedor"},
    {"sin_cufe", [] { return muestra_cambiada(servimprex, "119eadf07440baa0d77d178c59258513d8a0f7b533478840527ca250054c298b6bcfdd348c38514eb9853621960b2fb6</cbc:UUID>", "</cbc:UUID>"); },
     "no trae su CUFE"},
    {"demasiados_decimales", [] { return muestra_cambiada(servimprex, ">16.20</cbc:PriceAmount>", ">16.200001</cbc:PriceAmount>"); },
     "El valor «16.200001» de PriceAmount no es un número que se pueda guardar (a lo sumo cuatro decimales"},
    {"valor_con_exponente", [] { return muestra_cambiada(servimprex, ">539784.00</cbc:PayableAmount>", ">5.39784E5</cbc:PayableAmount>"); },
     "El valor «5.39784E5» de PayableAmount no es un número"},
    {"valor_fuera_de_rango", [] { return muestra_cambiada(servimprex, ">28000.00</cbc:InvoicedQuantity>", ">99999999999999999999</cbc:InvoicedQuantity>"); },
     "de InvoicedQuantity no es un número"},
    {"fecha_invalida", [] { return muestra_cambiada(servimprex, "<cbc:IssueDate>2022-07-13", "<cbc:IssueDate>2022-13-45"); },
     "La fecha «2022-13-45» de cbc:IssueDate no es válida."},
    {"sin_total", [] { return muestra_cambiada(servimprex, "<cbc:PayableAmount currencyID=\"COP\">539784.00</cbc:PayableAmount>", ""); },
     "no trae el total a pagar (LegalMonetaryTotal)"},
    {"sin_cantidad", [] { return muestra_cambiada(servimprex, "<cbc:InvoicedQuantity unitCode=\"EA\">28000.00</cbc:InvoicedQuantity>", ""); },
     "Falta el valor cbc:InvoicedQuantity en InvoiceLine."},
    {"zip_sin_xml", [] { return zip_con({{QStringLiteral("factura.pdf"), QByteArray("%PDF-1.4")}}); },
     "El archivo .zip no trae ningún XML de factura electrónica."},
    {"zip_danado", [] { return zip_con({{QStringLiteral("f.xml"), muestra(servimprex)}}).left(3000); },
     "El archivo .zip está dañado"},
    {"zip_que_dice_menos_de_lo_que_infla",
     [] {
         QByteArray zip = zip_con({{QStringLiteral("f.xml"), muestra(servimprex)}});
         const qsizetype central = zip.lastIndexOf(QByteArray("PK\x01\x02", 4));
         zip.replace(central + 24, 4, QByteArray("\x00\x10\x00\x00", 4)); // 4,096 bytes
         return zip;
     },
     "El archivo .zip está dañado o no se puede leer (la compresión no corresponde a su tamaño)."},
    {"zip_con_xml_que_no_es_factura", [] { return zip_con({{QStringLiteral("f.xml"), QByteArray("<a/>")}}); },
     "f.xml: El archivo no es una factura electrónica"},
    {"enorme", [] { return QByteArray("<a>") + QByteArray(17 * 1024 * 1024, ' ') + QByteArray("</a>"); },
     "El archivo pasa de 16 MB: no se lee."},
    {"demasiados_elementos", [] { return "<a>" + QByteArray("<b/>").repeated(600000) + "</a>"; },
     "El archivo tiene más de 500000 elementos: no se lee."},
    {"muy_anidado", [] { return anidado(100000); }, "El archivo anida más de 64 niveles de elementos: no se lee."},
    {"dtd_con_entidad_externa",
     [] {
         return QByteArray("<?xml version=\"1.0\"?><!DOCTYPE Invoice [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                           "<Invoice xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\">&x;</Invoice>");
     },
     "declara un DTD o entidades; por seguridad no se lee"},
    {"dtd_externo",
     [] {
         return QByteArray("<?xml version=\"1.0\"?><!DOCTYPE Invoice SYSTEM \"http://127.0.0.1:9/x.dtd\">"
                           "<Invoice xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\"/>");
     },
     "declara un DTD o entidades"},
    {"mil_millones_de_risas",
     [] {
         QByteArray dtd = "<!DOCTYPE a [<!ENTITY l0 \"ja\">";
         for (int i = 1; i < 10; ++i)
             dtd += QByteArray("<!ENTITY l") + QByteArray::number(i) + " \"" +
                    QByteArray("&l" + QByteArray::number(i - 1) + ";").repeated(10) + "\">";
         return dtd + "]><a>&l9;</a>";
     },
     "declara un DTD o entidades"},
    {"dtd_dentro_del_contenedor",
     [] { return contenedor_con("<!DOCTYPE Invoice [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><Invoice/>"); },
     "declara un DTD o entidades"},
};

void PrintTo(const Invalida& i, std::ostream* os)
{
    *os << i.caso;
}

class EntradaInvalida : public ::testing::TestWithParam<Invalida> {};

TEST_P(EntradaInvalida, SeRechazaConSuMensaje)
{
    const Invalida& caso = GetParam();
    const QByteArray contenido = caso.contenido();

    try {
        lea_contenido(contenido, QStringLiteral("recibida.xml"));
        FAIL() << "se leyó " << caso.caso;
    } catch (const ErrorLectura& e) {
        EXPECT_TRUE(e.mensaje().contains(QString::fromUtf8(caso.mensaje))) << e.mensaje().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, EntradaInvalida, ::testing::ValuesIn(invalidas),
                         [](const auto& info) { return std::string(info.param.caso); });

// Faults the file can be read with, but must not be imported with.
TEST(ReparoDelDocumento, DigitoDeVerificacionErradoImpideImportar)
{
    const DocumentoElectronico d = lea_documento(muestra_cambiada(
        servimprex, "schemeID=\"5\" schemeName=\"31\">830511324", "schemeID=\"7\" schemeName=\"31\">830511324"));

    const std::vector<Reparo> reparos = revise_documento(d);

    ASSERT_EQ(reparos.size(), 1u);
    EXPECT_EQ(reparos[0].regla, Regla::digito_verificacion);
    EXPECT_TRUE(reparos[0].impide_importar);
    EXPECT_EQ(reparos[0].mensaje, QStringLiteral("El dígito de verificación del NIT 830511324 del proveedor no "
                                                 "corresponde: la factura dice 7 y debe ser 5."));
}

TEST(ReparoDelDocumento, FacturaParaOtroCompradorImpideImportar)
{
    const DocumentoElectronico d = lea_documento(muestra(servimprex));

    EXPECT_TRUE(revise_documento(d, QStringLiteral("900750483")).empty());
    const std::vector<Reparo> reparos = revise_documento(d, QStringLiteral("800123456"));

    ASSERT_EQ(reparos.size(), 1u);
    EXPECT_EQ(reparos[0].regla, Regla::comprador);
    EXPECT_TRUE(reparos[0].impide_importar);
    EXPECT_EQ(reparos[0].mensaje, QStringLiteral("La factura es para el NIT 900750483 (SELECTA COMPA?IA DE CEREALES "
                                                 "S.A.S), no para esta compañía (NIT 800123456)."));
}

TEST(DigitoDeVerificacion, ElDeLaDian)
{
    // NIT, check digit: the samples' suppliers and the edges of the weights.
    const std::pair<const char*, int> casos[] = {
        {"805007404", 4}, {"811002985", 0}, {"900772319", 0}, {"811021438", 4}, {"830511324", 5},
        {"890901876", 0}, {"800197268", 4}, {"99998888", 6},  {"71791802", 1},  {"3141592654", 0},
        {"1", 8},         {"0", 0},
    };
    for (const auto& [nit, digito] : casos)
        EXPECT_EQ(digito_verificacion(QString::fromLatin1(nit)), digito) << nit;
    EXPECT_FALSE(digito_verificacion(u"80019726A"));
    EXPECT_FALSE(digito_verificacion(u""));
    EXPECT_FALSE(digito_verificacion(u"1234567890123456"));
}

TEST(Cantidades, HastaCuatroDecimalesSignificativos)
{
    const std::pair<const char*, std::optional<std::int64_t>> casos[] = {
        {"1.000000", 10000}, {"16.20", 162000}, {"4706800", 47068000000}, {"-0.5", -5000}, {"0.00005", std::nullopt},
        {"1,5", std::nullopt}, {"", std::nullopt}, {".", std::nullopt}, {"1e3", std::nullopt}, {" 1", std::nullopt},
        {"١٢", std::nullopt},
    };
    for (const auto& [texto, escalado] : casos) {
        const std::optional<Amount> leido = lea_cantidad(QString::fromUtf8(texto));
        EXPECT_EQ(leido.has_value(), escalado.has_value()) << texto;
        if (leido && escalado) {
            EXPECT_EQ(leido->scaled(), *escalado) << texto;
        }
    }
}

// Damaged copies of every kind of sample: each is read or refused with a
// message, never a crash or a stray exception.
TEST(EntradaDanada, MutacionesAlAzarNuncaRompenElLector)
{
    const QString archivos[] = {servimprex, icomallas, QStringLiteral("12-dian-example-consumidorfinal.xml")};
    std::mt19937 azar(20240601);
    int rechazadas = 0;
    for (const QString& archivo : archivos) {
        const QByteArray original = muestra(archivo);
        for (int vuelta = 0; vuelta < 150; ++vuelta) {
            QByteArray danada = original;
            const int cambios = 1 + static_cast<int>(azar() % 8);
            for (int c = 0; c < cambios; ++c) {
                const qsizetype en = static_cast<qsizetype>(azar() % static_cast<unsigned>(danada.size()));
                switch (azar() % 3) {
                case 0: danada[en] = static_cast<char>(azar() % 256); break;
                case 1: danada.remove(en, 1 + static_cast<qsizetype>(azar() % 64)); break;
                default: danada.insert(en, danada.mid(static_cast<qsizetype>(azar() % static_cast<unsigned>(danada.size())), 32));
                }
            }
            try {
                const DocumentoElectronico d = lea_documento(danada);
                revise_documento(d, QStringLiteral("900750483"));
            } catch (const ErrorLectura& e) {
                EXPECT_FALSE(e.mensaje().isEmpty());
                ++rechazadas;
            }
        }
    }
    EXPECT_GT(rechazadas, 0);
}

}
