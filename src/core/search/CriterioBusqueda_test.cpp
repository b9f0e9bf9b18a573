// What the search windows send to the server for what the clerk typed.
#include "core/search/CriterioBusqueda.h"

#include "platform/db/Error.h"

#include <gtest/gtest.h>

namespace {

using core::busqueda::columnaSegura;
using core::busqueda::condicion;
using core::busqueda::palabras;

TEST(PalabrasBusqueda, CadaPalabraEnvueltaYLasQueSobranSeDescartan)
{
    struct Caso {
        const char* texto;
        QStringList esperadas;
    } casos[] = {
        {"", {"", "", "", "", ""}},
        {"tornillo", {"%tornillo%", "", "", "", ""}},
        {"  tor   hex ", {"%tor%", "%hex%", "", "", ""}},
        {"uno dos tres cuatro cinco seis", {"%uno%", "%dos%", "%tres%", "%cuatro%", "%cinco%"}},
        {"50% o'brien a_b c\\d", {"%50\\%%", "%o'brien%", "%a\\_b%", "%c\\\\d%", ""}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(palabras(QString::fromUtf8(c.texto), 5), c.esperadas) << c.texto;
}

TEST(CondicionBusqueda, ElTextoVaLigadoYEnMayusculas)
{
    struct Caso {
        const char* texto;
        bool cualquiera;
        const char* sql;
        const char* valor;
    } casos[] = {
        {"m", false, " and upper(TERC_NOM) >= :TEXTO ", "M"},
        {"ferre", true, " and upper(TERC_NOM) like :TEXTO escape '\\' ", "%FERRE%"},
        {"x') or 1=1 --", true, " and upper(TERC_NOM) like :TEXTO escape '\\' ", "%X') OR 1=1 --%"},
        {"50%_", true, " and upper(TERC_NOM) like :TEXTO escape '\\' ", "%50\\%\\_%"},
        {"100%", false, " and upper(TERC_NOM) >= :TEXTO ", "100%"},
    };
    for (const Caso& c : casos) {
        const auto r = condicion(QStringLiteral("terc_nom"), QString::fromUtf8(c.texto), c.cualquiera);
        EXPECT_EQ(r.sql.toStdString(), c.sql) << c.texto;
        ASSERT_EQ(r.valores.size(), 1u);
        EXPECT_EQ(r.valores[0].second.toText().toStdString(), c.valor);
    }
    EXPECT_TRUE(condicion(QStringLiteral("terc_nom"), QString(), true).sql.isEmpty());
}

TEST(ColumnaBusqueda, SoloNombresSimplesOCalificados)
{
    EXPECT_EQ(columnaSegura(QStringLiteral("t.terc_nit")).toStdString(), "T.TERC_NIT");
    EXPECT_EQ(columnaSegura(QStringLiteral("DES")).toStdString(), "DES");
    for (const char* malo : {"terc_nom; delete from terceros", "a.b.c", "1=1", "t.", "terc_nom desc"})
        EXPECT_THROW(columnaSegura(QString::fromUtf8(malo)), db::Error) << malo;
}

} // namespace
