#include "purchasing/einvoice/ListadoCarpeta.h"
#include "purchasing/einvoice/testing/Muestras.h"

#include "core/testing/CompaniaDePrueba.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

using namespace factura_electronica;
using namespace factura_electronica::prueba;

namespace {

const NumberSeparators colombianos{u',', u'.'};

class ListadoCarpeta : public core::prueba::CompaniaDePrueba {
protected:
    void SetUp() override
    {
        CompaniaDePrueba::SetUp();
        for (const char* nombre : {"08-servimprex-invoice-fe5374.xml", "09-panamericano-attached-creditnote-nc1428.xml",
                                   "01-durablock-attached-nc424.xml"})
            QFile::copy(ruta_muestra(QString::fromLatin1(nombre)), recibidas.filePath(QString::fromLatin1(nombre)));
        escriba(QStringLiteral("02-icomallas.zip"),
                zip_con({{QStringLiteral("fmae6282.xml"), muestra(QStringLiteral("02-icomallas-attached-fmae6282.xml"))},
                         {QStringLiteral("fmae6282.pdf"), QByteArray("%PDF")}}));
        escriba(QStringLiteral("03-danada.xml"), QByteArray("<Invoice"));
        escriba(QStringLiteral("leame.txt"), QByteArray("no se lista"));
    }

    void escriba(const QString& nombre, const QByteArray& contenido)
    {
        QFile f(recibidas.filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }

    QTemporaryDir recibidas;
};

TEST_F(ListadoCarpeta, CadaArchivoConSuProveedorNumeroTotalYSiYaEsta)
{
    ejecute(QStringLiteral("INSERT INTO TERCEROS (TERC_NIT, TERC_NOM) VALUES ('830511324', 'SERVIMPREX')"));
    ejecute(QStringLiteral(
        "INSERT INTO FACTURAS_COMPRA (FACO_ID, BODE_COD, TERC_NIT, PREF_PRE, FACO_NUMERO, FACO_FECHA, FACO_VENCE, "
        "FACO_NUMPROV) VALUES (12, '01', '830511324', '0000', '000012', '2022-07-13', '2022-07-13', 'FE5374')"));
    auto facturas = [&] { return (*consulte(QStringLiteral("SELECT COUNT(*) FROM FACTURAS_COMPRA")))[0].toInt(); };
    const auto antes = facturas();

    db::Transaction tr(db(), db::Transaction::Mode::ReadOnly);
    const std::vector<FilaListado> filas = liste_carpeta(recibidas.path(), &tr, QStringLiteral("900341778"));
    const QStringList lineas = texto_listado(filas, colombianos, true).split(u'\n', Qt::SkipEmptyParts);
    tr.rollback();

    ASSERT_EQ(filas.size(), 5u);
    auto linea_de = [&](const char* archivo) {
        for (const QString& l : lineas)
            if (l.startsWith(QString::fromLatin1(archivo)))
                return l.simplified();
        return QString();
    };
    EXPECT_EQ(linea_de("02-icomallas.zip"), u"02-icomallas.zip 805007404-4 ICOMALLAS S. A. FMAE6282 2022-06-24 "
                                            "295.120,00 no Firma válida. Validada por la DIAN (02)");
    EXPECT_EQ(linea_de("03-danada.xml"),
              u"03-danada.xml NO SE LEYÓ: El archivo no es un XML bien formado (línea 1: Premature end of document.).");
    EXPECT_TRUE(linea_de("08-servimprex").contains(
        u"830511324-5 SERVIMPREX S.A.S. FE5374 2022-07-13 539.784,00 sí 0000-000012 Firma válida."));
    EXPECT_TRUE(linea_de("09-panamericano").contains(u"NC NC1428 2022-11-23 648.669,00 (devolución)"));
    EXPECT_TRUE(linea_de("01-durablock").contains(u"Firma inválida: la factura: el documento cambió"));
    EXPECT_TRUE(lineas.join(u'\n').contains(u"NO SE PUEDE IMPORTAR: El dígito de verificación del NIT 3141592654"));
    EXPECT_TRUE(lineas.join(u'\n').contains(u"NO SE PUEDE IMPORTAR: La factura es para el NIT 900750483"));
    EXPECT_EQ(facturas(), antes);
}

TEST_F(ListadoCarpeta, LaHerramientaConLaBaseDiceCualesYaEstan)
{
    guarde(21, 4, QStringLiteral("0000"), QStringLiteral("000004"));
    {
        db::Transaction tr(db());
        registre_factura_electronica(tr, 4, lea_archivo(ruta_muestra(QStringLiteral("02-icomallas-attached-fmae6282.xml"))));
        tr.commit();
    }

    QProcess herramienta;
    herramienta.start(QStringLiteral(NORVALE_FE_TOOL), {recibidas.path(), QStringLiteral("--base"), path});
    ASSERT_TRUE(herramienta.waitForFinished(60000));
    const QString salida = QString::fromUtf8(herramienta.readAllStandardOutput()).simplified();

    EXPECT_EQ(herramienta.exitCode(), 0) << herramienta.readAllStandardError().toStdString();
    EXPECT_TRUE(salida.contains(u"FMAE6282 2022-06-24 295.120,00 sí 0000-000004 Firma válida.")) << salida.toStdString();
    EXPECT_TRUE(salida.contains(u"FE5374 2022-07-13 539.784,00 no Firma válida.")) << salida.toStdString();

    herramienta.start(QStringLiteral(NORVALE_FE_TOOL),
                      {recibidas.path(), QStringLiteral("--base"), folder.path(QStringLiteral("no-existe.fdb"))});
    ASSERT_TRUE(herramienta.waitForFinished(60000));
    EXPECT_EQ(herramienta.exitCode(), 4);
}

TEST_F(ListadoCarpeta, LaHerramientaSinBaseListaYNoDiceSiYaEsta)
{
    QProcess herramienta;
    herramienta.start(QStringLiteral(NORVALE_FE_TOOL), {recibidas.path()});
    ASSERT_TRUE(herramienta.waitForFinished(60000));
    const QString salida = QString::fromUtf8(herramienta.readAllStandardOutput());
    const QString simplificada = salida.simplified();

    EXPECT_EQ(herramienta.exitCode(), 0);
    EXPECT_TRUE(simplificada.contains(u"FMAE6282 2022-06-24 295.120,00 ? Firma válida.")) << salida.toStdString();
    EXPECT_EQ(salida.count(u'\n'), 1 + 5 + 1); // heading, files, the durablock fault

    herramienta.start(QStringLiteral(NORVALE_FE_TOOL), {QStringLiteral("--base")});
    ASSERT_TRUE(herramienta.waitForFinished(60000));
    EXPECT_EQ(herramienta.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(herramienta.readAllStandardError()).contains(u"Uso: norvale-fe CARPETA"));
}

}
