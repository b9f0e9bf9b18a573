#include "purchasing/einvoice/ArchivoFacturaElectronica.h"
#include "purchasing/einvoice/testing/Muestras.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace factura_electronica;
using namespace factura_electronica::prueba;

namespace {

const QString servimprex = QStringLiteral("08-servimprex-invoice-fe5374.xml");
const QString icomallas = QStringLiteral("02-icomallas-attached-fmae6282.xml");

struct Alteracion {
    const char* caso;
    QString archivo;
    QByteArray antes;
    QByteArray despues;
    const char* texto_firma; // what the clerk reads
};

const Alteracion alteraciones[] = {
    {"intacta", servimprex, "", "", "Firma válida"},
    {"precio_cambiado", servimprex, ">16.20</cbc:PriceAmount>", ">16.21</cbc:PriceAmount>",
     "Firma inválida: la factura: el documento cambió después de firmado (su huella no coincide)"},
    {"hora_de_firma_cambiada", servimprex, "<xades:SigningTime>2022-07-13T10:1", "<xades:SigningTime>2022-07-13T11:1",
     "Firma inválida: la factura: la parte firmada #xmldsig-d0553396-4e34-4e49-8d85-bf1f698e71b0-signedprops cambió "
     "después de firmada (su huella no coincide)"},
    {"valor_de_firma_cambiado", servimprex, "<ds:SignatureValue Id=\"xmldsig-d0553396-4e34-4e49-8d85-bf1f698e71b0-sigvalue\">c+0a",
     "<ds:SignatureValue Id=\"xmldsig-d0553396-4e34-4e49-8d85-bf1f698e71b0-sigvalue\">d+0a",
     "Firma inválida: la factura: el valor de la firma no corresponde al certificado que trae"},
    {"sin_firma", servimprex, "xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\"", "xmlns:ds=\"urn:otra-cosa\"", ""},
    {"respuesta_cambiada", icomallas, "Documento validado por la DIAN", "Documento validado por la DIAN.",
     "Firma inválida: la respuesta de la DIAN: el documento cambió después de firmado (su huella no coincide)"},
};

void PrintTo(const Alteracion& a, std::ostream* os)
{
    *os << a.caso;
}

class FirmaAlterada : public ::testing::TestWithParam<Alteracion> {};

TEST_P(FirmaAlterada, DiceQueFirmaFallaYPorQue)
{
    const Alteracion& a = GetParam();
    QByteArray contenido = muestra(a.archivo);
    if (!a.antes.isEmpty()) {
        const qsizetype en = contenido.indexOf(a.antes);
        ASSERT_GE(en, 0);
        contenido.replace(en, a.antes.size(), a.despues);
    }

    const ArchivoLeido leido = lea_contenido(contenido, a.archivo);

    if (*a.texto_firma) {
        EXPECT_EQ(leido.texto_firma(), QString::fromUtf8(a.texto_firma));
        return;
    }
    // Outside the signature's namespace there is no signature at all.
    EXPECT_EQ(leido.firma_documento.estado, ResultadoFirma::Estado::sin_firma);
    EXPECT_EQ(leido.texto_firma(), u"Firma inválida: la factura: no trae firma digital");
}

INSTANTIATE_TEST_SUITE_P(Casos, FirmaAlterada, ::testing::ValuesIn(alteraciones),
                         [](const auto& info) { return std::string(info.param.caso); });

TEST(ValidacionDeLaDian, SuCodigoEnTexto)
{
    const std::pair<QByteArray, const char*> casos[] = {
        {"<cbc:ValidationResultCode>02<", "Validada por la DIAN (02)"},
        {"<cbc:ValidationResultCode>002<", "Validada por la DIAN (002)"},
        {"<cbc:ValidationResultCode>00<", "Validada por la DIAN (00)"},
        {"<cbc:ValidationResultCode>04<", "Rechazada por la DIAN (04)"},
        // Without the container's code the response's own is read.
        {"<cbc:ValidationResultCode><", "Validada por la DIAN (02)"},
    };
    for (const auto& [codigo, texto] : casos) {
        const ArchivoLeido a = lea_contenido(
            muestra_cambiada(icomallas, "<cbc:ValidationResultCode>02<", codigo), icomallas);
        EXPECT_EQ(a.texto_validacion(), QString::fromUtf8(texto)) << codigo.toStdString();
    }
    EXPECT_EQ(lea_contenido(muestra(servimprex), servimprex).texto_validacion(), u"Sin validación de la DIAN");
}

TEST(ValidacionDeLaDian, LaRespuestaDeOtroDocumentoNoValida)
{
    QByteArray contenido = muestra(icomallas);
    const qsizetype respuesta = contenido.indexOf("<ApplicationResponse");
    ASSERT_GE(respuesta, 0);
    const qsizetype cufe = contenido.indexOf(">2e53f6294ddfb2e5", respuesta);
    ASSERT_GE(cufe, 0);
    contenido.replace(cufe, 17, ">0e53f6294ddfb2e5");

    const ArchivoLeido a = lea_contenido(contenido, icomallas);

    EXPECT_EQ(a.texto_validacion(), u"Sin validación de la DIAN: su respuesta es de otro documento (CUFE 0e53f6294ddfb2e5…)");
    EXPECT_FALSE(a.firma_valida()); // and the response no longer matches its signature
}

TEST(ArchivoZip, LaFacturaDentroDelZipComoLaMandaElProveedor)
{
    for (bool comprimido : {true, false}) {
        const QByteArray zip = zip_con({{QStringLiteral("fe5374.pdf"), QByteArray("%PDF-1.4 ...")},
                                        {QStringLiteral("fe5374.xml"), muestra(servimprex)}},
                                       comprimido);

        const ArchivoLeido a = lea_contenido(zip, QStringLiteral("fe5374.zip"));

        EXPECT_EQ(a.nombre_archivo, u"fe5374.zip");
        EXPECT_EQ(a.nombre_xml, u"fe5374.xml");
        EXPECT_EQ(a.documento.numero, u"FE5374");
        EXPECT_EQ(a.texto_firma(), u"Firma válida");
    }
}

TEST(ArchivoZip, EntradaQueDiceMasDeLoQueCabeNoSeInfla)
{
    QByteArray zip = zip_con({{QStringLiteral("f.xml"), muestra(servimprex)}});
    // The central directory's uncompressed size, raised to 4 GB.
    const qsizetype central = zip.lastIndexOf(QByteArray("PK\x01\x02", 4));
    zip.replace(central + 24, 4, QByteArray("\xff\xff\xff\x7f", 4));

    try {
        lea_contenido(zip, QStringLiteral("f.zip"));
        FAIL();
    } catch (const ErrorLectura& e) {
        EXPECT_EQ(e.mensaje(), u"El archivo f.xml del .zip pasa de 16 MB: no se lee.");
    }
}

}

namespace {

TEST(ArchivoEnDisco, UnZipConUnPdfGrandeSeLeeYUnArchivoDesmedidoNo)
{
    QTemporaryDir carpeta;
    const QString zip = carpeta.filePath(QStringLiteral("grande.zip"));
    {
        QFile f(zip);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zip_con({{QStringLiteral("grande.pdf"), QByteArray(20 * 1024 * 1024, 'p')},
                         {QStringLiteral("fe5374.xml"), muestra(servimprex)}},
                        false));
    }
    EXPECT_EQ(lea_archivo(zip).documento.numero, u"FE5374");

    const QString enorme = carpeta.filePath(QStringLiteral("enorme.xml"));
    {
        QFile f(enorme);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(65 * 1024 * 1024)); // sparse: nothing is written
    }
    try {
        lea_archivo(enorme);
        FAIL();
    } catch (const ErrorLectura& e) {
        EXPECT_EQ(e.mensaje(), u"El archivo enorme.xml pasa de 64 MB: no se lee.");
    }
    EXPECT_THROW(lea_archivo(carpeta.filePath(QStringLiteral("no-existe.xml"))), ErrorLectura);
}

}

namespace {

// Made by another zip writer, with data descriptors after each entry and the
// extension in capitals, as some mail programs leave them.
TEST(ArchivoZip, ElDeOtroProgramaConDescriptoresDeDatos)
{
    const ArchivoLeido a = lea_archivo(ruta_muestra(QStringLiteral("08-servimprex-fe5374.zip")));

    EXPECT_EQ(a.nombre_xml, u"FE5374.XML");
    EXPECT_EQ(a.documento.numero, u"FE5374");
    EXPECT_EQ(a.texto_firma(), u"Firma válida");
}

}
