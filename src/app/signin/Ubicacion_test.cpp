#include "app/signin/LineaComandos.h"
#include "app/signin/Ubicacion.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace signin;

TEST(Ubicacion, ConexionCfgPierdeSoloSuFinDeLinea)
{
    struct Caso { QByteArray contenido; QString ubicacion; };
    const Caso casos[] = {
        {"srv:C:\\base\r\n", QStringLiteral("srv:C:\\base")},
        {"srv:C:\\base\n", QStringLiteral("srv:C:\\base")},     // a lone LF keeps the last character
        {"srv:C:\\base", QStringLiteral("srv:C:\\base")},       // no line end at all
        {"/srv/norvale  \r\n\r\n", QStringLiteral("/srv/norvale")},
        {"", QString()},
        {QByteArray("\x01\x02\xff", 3), QString::fromLocal8Bit(QByteArray("\x01\x02\xff", 3))},
    };
    for (const Caso& c : casos) {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("conexion.cfg")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.contenido);
        f.close();
        EXPECT_EQ(leaConexionCfg(dir.path()), c.ubicacion) << c.contenido.toStdString();
    }
    QTemporaryDir vacia;
    EXPECT_FALSE(leaConexionCfg(vacia.path()));
    EXPECT_FALSE(leaConexionCfg(QStringLiteral("/no/existe")));
}

TEST(Ubicacion, RutasDeLasBases)
{
    EXPECT_EQ(rutaCompania(QStringLiteral("srv:C:\\base"), QStringLiteral("001")), QStringLiteral("srv:C:\\base/datos/001/norvale.fdb"));
    EXPECT_EQ(rutaCompartida(QStringLiteral("srv:/x")), QStringLiteral("srv:/x/datos/general.fdb"));
    EXPECT_EQ(rutaConsultaExistencias(QStringLiteral("/loc"), QStringLiteral("002")), QStringLiteral("/loc/datos/002/norvale.fdb"));
    EXPECT_EQ(rutaConsultaExistencias(QStringLiteral("/loc"), QStringLiteral("srv:D:\\x\\norvale.fdb")),
              QStringLiteral("srv:D:\\x\\norvale.fdb"));
}

TEST(LineaDeOrdenes, LaCompaniaDebeSerUnCodigoDeTresCaracteres)
{
    for (const char* bueno : {"001", "AB9"})
        EXPECT_TRUE(LineaComandos::desde({"ENTRADA", "U", bueno, "x"}).companiaValida()) << bueno;
    for (const char* malo : {"", "01", "0001", "../", "a b", "ñ01"})
        EXPECT_FALSE(LineaComandos::desde({"ENTRADA", "U", QString::fromUtf8(malo), "x"}).companiaValida()) << malo;
    const LineaComandos cinco = LineaComandos::desde({"ENTRADA", "U", "001", "x", "srv:/d"});
    EXPECT_EQ(cinco.ubicacion, QStringLiteral("srv:/d"));
    EXPECT_FALSE(LineaComandos::desde({"ENTRADA", "U", "001", "x"}).ubicacion);
    EXPECT_FALSE(LineaComandos::desde({"entrada", "U", "001", "x"}).marcadorValido());
}
