#include "core/config/Configuracion.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/widgets/messages/ScriptedMessageService.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

class ConfiguracionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = db::testdb::copyOfTemplate(QStringLiteral("company"), folder.path(QStringLiteral("norvale.fdb")));
        compania.emplace(db::Database::attach(db::testdb::embeddedParams(path)));
    }

    void ponga(const QString& modulo, const QString& categoria, const QString& propiedad, const QString& valor)
    {
        db::Transaction tr(*compania);
        db::execute(tr, QStringLiteral(R"sql(
            UPDATE OR INSERT INTO CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
            VALUES (:MODULO, :CATEGORIA, :PROPIEDAD, :VALOR))sql"),
                    {{"MODULO", modulo}, {"CATEGORIA", categoria}, {"PROPIEDAD", propiedad}, {"VALOR", valor}});
        tr.commit();
    }

    db::testdb::ScratchFolder folder;
    QString path;
    std::optional<db::Database> compania;
    widgets::ScriptedMessageService mensajes;
    Configuracion config{mensajes};
};

const QString color = QStringLiteral("COLOR VENTANA PRINCIPAL");

} // namespace

TEST_F(ConfiguracionTest, LaLlaveEsExactaEnSusTresPartes)
{
    ponga("COMPRAS", "GENERAL", color, "8015");
    config.cargue_configuracion(*compania);

    EXPECT_EQ(config.configuracion("COMPRAS", "GENERAL", color), "8015");
    EXPECT_TRUE(mensajes.shown().isEmpty());

    struct Caso { const char* modulo; const char* categoria; QString propiedad; };
    const Caso ausentes[] = {
        {"GENERAL", "GENERAL", color},                             // another module
        {"COMPRAS", "DOCUMENTOS", color},                          // another category
        {"compras", "GENERAL", color},
        {"COMPRAS", "GENERAL", QStringLiteral("Color ventana principal")},
        {"COMPRAS", "GENERAL", color + QStringLiteral(".")},
        {"COMPRAS", "GENERAL", QStringLiteral("COLOR VENTANA")},    // no partial match
    };
    for (const Caso& c : ausentes) {
        SCOPED_TRACE(c.propiedad.toStdString());
        const int antes = static_cast<int>(mensajes.shown().size());
        EXPECT_EQ(config.configuracion(c.modulo, c.categoria, c.propiedad), QString());
        ASSERT_EQ(mensajes.shown().size(), antes + 1);
        EXPECT_EQ(mensajes.shown().back().kind, widgets::MessageKind::Error);
        EXPECT_EQ(mensajes.shown().back().text, QStringLiteral("No se encontró la configuración ") + c.propiedad);
    }
}

TEST_F(ConfiguracionTest, UnCambioEnLaTablaSeVeSoloTrasRecargar)
{
    ponga("GENERAL", "GENERAL", "DURACION DE LAS ADVERTENCIAS", "30");
    config.cargue_configuracion(*compania);
    ponga("GENERAL", "GENERAL", "DURACION DE LAS ADVERTENCIAS", "50");

    EXPECT_EQ(config.entero("GENERAL", "GENERAL", "DURACION DE LAS ADVERTENCIAS"), 30);
    config.cargue_configuracion(*compania);
    EXPECT_EQ(config.entero("GENERAL", "GENERAL", "DURACION DE LAS ADVERTENCIAS"), 50);
}

TEST_F(ConfiguracionTest, RecargarQuitaLasLlavesBorradas)
{
    config.cargue_configuracion(*compania);
    const int cargadas = config.cantidad();
    EXPECT_GT(cargadas, 90);
    {
        db::Transaction tr(*compania);
        db::execute(tr, QStringLiteral("DELETE FROM CONFIGURACION WHERE CONF_PROPIEDAD = :P"), {{"P", color}});
        tr.commit();
    }
    config.cargue_configuracion(*compania);
    EXPECT_EQ(config.cantidad(), cargadas - 1);
    EXPECT_EQ(config.configuracion("COMPRAS", "GENERAL", color), QString());
    EXPECT_EQ(mensajes.shown().size(), 1);
}

TEST_F(ConfiguracionTest, SiYNoSeComparanExactamente)
{
    struct Caso { QString valor; bool si; bool noEsNo; };
    const Caso casos[] = {
        {"SI", true, true},
        {"NO", false, false},
        {"no", false, true}, // tested against "NO": lower case counts as on
        {"si", false, true},
        {"", false, true},
        {"SI ", false, true},
    };
    const QString clave = QStringLiteral("PERMITIR CANTIDADES MAYORES A LAS ORDENADAS");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor.toStdString());
        ponga("COMPRAS", "DOCUMENTOS", clave, c.valor);
        config.cargue_configuracion(*compania);
        EXPECT_EQ(config.es_si("COMPRAS", "DOCUMENTOS", clave), c.si);
        EXPECT_EQ(config.no_es_no("COMPRAS", "DOCUMENTOS", clave), c.noEsNo);
    }
    EXPECT_TRUE(mensajes.shown().isEmpty());

    // A missing key is reported and reads as empty: off against "SI", on against "NO".
    EXPECT_FALSE(config.es_si("COMPRAS", "DOCUMENTOS", "NO EXISTE"));
    EXPECT_TRUE(config.no_es_no("COMPRAS", "DOCUMENTOS", "NO EXISTE"));
    EXPECT_EQ(mensajes.shown().size(), 2);
}

TEST_F(ConfiguracionTest, NumerosYFechasQueNoConviertenSonErrorDeConversion)
{
    const QString clave = QStringLiteral("MAXIMO NUMERO DE DIAS PARA DOCUMENTOS FUTUROS");
    struct Caso { QString valor; std::optional<std::int64_t> numero; };
    const Caso casos[] = {{"30", 30}, {" 7", 7}, {"-2", -2}, {"", {}}, {"treinta", {}}, {"3.5", {}}, {"9x", {}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor.toStdString());
        ponga("GENERAL", "GENERAL", clave, c.valor);
        config.cargue_configuracion(*compania);
        if (c.numero) {
            EXPECT_EQ(config.entero("GENERAL", "GENERAL", clave), *c.numero);
            continue;
        }
        try {
            config.entero("GENERAL", "GENERAL", clave);
            ADD_FAILURE() << "converted";
        } catch (const ErrorConversion& e) {
            EXPECT_EQ(e.texto(), QStringLiteral("'%1' no es un valor entero válido").arg(c.valor));
        }
    }
    EXPECT_THROW(config.entero("GENERAL", "GENERAL", "NO EXISTE"), ErrorConversion);

    const QString porcentaje = QStringLiteral("PORCENTAJE DE RETENCION DE IVA PARA REGIMEN SIMPLIFICADO");
    ponga("COMPRAS", "FACTURAS", porcentaje, "7,5");
    config.cargue_configuracion(*compania);
    EXPECT_EQ(config.decimal("COMPRAS", "FACTURAS", porcentaje), Amount::fromScaled(75000));

    const QString bloqueo = QStringLiteral("FECHA DE BLOQUEO");
    struct CasoFecha { QString valor; std::optional<QDate> fecha; bool error; };
    const CasoFecha fechas[] = {
        {"20090630", QDate(2009, 6, 30), false},
        {"", std::nullopt, false},
        {"20090231", std::nullopt, true},
        {"2009/06/30", std::nullopt, true},
        {"2009063", std::nullopt, true},
    };
    for (const CasoFecha& c : fechas) {
        SCOPED_TRACE(c.valor.toStdString());
        ponga("CONTABILIDAD", "GENERAL", bloqueo, c.valor);
        config.cargue_configuracion(*compania);
        if (c.error)
            EXPECT_THROW(config.fecha("CONTABILIDAD", "GENERAL", bloqueo), ErrorConversion);
        else
            EXPECT_EQ(config.fecha("CONTABILIDAD", "GENERAL", bloqueo), c.fecha);
    }
}

TEST_F(ConfiguracionTest, UnaLecturaFallidaConservaLosValoresCargados)
{
    ponga("COMPRAS", "GENERAL", color, "8015");
    config.cargue_configuracion(*compania);
    db::testdb::ScratchDatabase sinTabla;
    EXPECT_THROW(config.cargue_configuracion(sinTabla.db()), db::Error);
    EXPECT_EQ(config.configuracion("COMPRAS", "GENERAL", color), "8015");
}
