#include "tools/dbtool/Location.h"

#include <gtest/gtest.h>

using namespace dbtool;

TEST(Ubicacion, CarpetaLocalServidorYPuerto)
{
    struct Case { const char* text; const char* prefix; const char* shared; };
    const Case cases[] = {
        {"/srv/norvale", "", "/srv/norvale/datos/general.fdb"},
        {"/srv/norvale/", "", "/srv/norvale/datos/general.fdb"},
        {"C:\\Norvale", "", "C:\\Norvale/datos/general.fdb"},
        {"servidor:/srv/norvale", "servidor:", "/srv/norvale/datos/general.fdb"},
        {"10.0.0.5/3051:/datos/erp", "10.0.0.5/3051:", "/datos/erp/datos/general.fdb"},
        {"srv:C:\\base", "srv:", "C:\\base/datos/general.fdb"},
    };
    for (const Case& c : cases) {
        QString error;
        const auto loc = parseLocation(QString::fromUtf8(c.text), &error);
        ASSERT_TRUE(loc) << c.text << ": " << error.toStdString();
        EXPECT_EQ(loc->clientPrefix(), QString::fromUtf8(c.prefix)) << c.text;
        EXPECT_EQ(loc->sharedPath(), QString::fromUtf8(c.shared)) << c.text;
    }
    EXPECT_EQ(parseLocation(QStringLiteral("srv:/x"), nullptr)->companyPath(QStringLiteral("001")),
              QStringLiteral("/x/datos/001/norvale.fdb"));
}

TEST(Ubicacion, MalFormadasSeRechazanConMensaje)
{
    for (const char* bad : {"", "   ", ":/x", "servidor:", "serv idor:/x", "srv/puerto:/x", "srv/99999:/x", "a\nb"}) {
        QString error;
        EXPECT_FALSE(parseLocation(QString::fromUtf8(bad), &error)) << bad;
        EXPECT_FALSE(error.isEmpty()) << bad;
    }
}

TEST(Ubicacion, CodigoDeCompaniaEsUnaCarpetaDeTresCaracteres)
{
    EXPECT_TRUE(isValidCompanyCode(QStringLiteral("001")));
    EXPECT_TRUE(isValidCompanyCode(QStringLiteral("AB7")));
    for (const char* bad : {"", "01", "0001", "..", "../", "a/b", "..1", "0 1", "ñ01"})
        EXPECT_FALSE(isValidCompanyCode(QString::fromUtf8(bad))) << bad;
}
