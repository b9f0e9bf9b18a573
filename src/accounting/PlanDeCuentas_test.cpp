// The chart of accounts' procedures on a real company database: the
// standard chart as the data file gives it, the parent of a code, and the
// creation of accounts from the standard chart.
#include "core/testing/CompaniaDePrueba.h"
#include "platform/db/Procedures.h"

#include <QFile>
#include <QHash>

#include <string>

namespace {

class PlanDeCuentas : public core::prueba::CompaniaDePrueba {
protected:
    void configure_puc(const char* valor)
    {
        ejecute(QStringLiteral("UPDATE CONFIGURACION SET CONF_VALOR = :VALOR WHERE CONF_MODULO = 'CONTABILIDAD'"
                               " AND CONF_CATEGORIA = 'GENERAL' AND CONF_PROPIEDAD = 'TIPO DE PUC A UTILIZAR'"),
                {{"VALOR", valor}});
    }
    void cree_desde_puc(const char* codigo)
    {
        ejecute(QStringLiteral("EXECUTE PROCEDURE CREE_CUENTA_PUC (:CUENTA)"), {{"CUENTA", codigo}});
    }
    QStringList cuentas()
    {
        db::Transaction tr(db(), db::Transaction::Mode::ReadOnly);
        QStringList codigos;
        for (const db::Row& fila : db::queryAll(tr, QStringLiteral("SELECT CUEN_COD FROM CUENTAS ORDER BY CUEN_COD")))
            codigos << fila[0].toText();
        return codigos;
    }
};

TEST_F(PlanDeCuentas, ElPlanComercialEsElDelArchivo)
{
    QFile archivo(QStringLiteral(NORVALE_PUC_CSV));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly | QIODevice::Text));
    QHash<QString, QString> esperado;
    archivo.readLine(); // header
    while (!archivo.atEnd()) {
        const QStringList campos = QString::fromUtf8(archivo.readLine()).trimmed().split(QLatin1Char(';'));
        ASSERT_EQ(campos.size(), 3);
        esperado.insert(campos[0], campos[1].left(60));
    }
    EXPECT_EQ(esperado.size(), 2508);

    db::Transaction tr(db(), db::Transaction::Mode::ReadOnly);
    QHash<QString, QString> cargado;
    for (const db::Row& fila : db::queryAll(tr, QStringLiteral("SELECT PUC_COD, PUC_NOM FROM PUC WHERE TIPU_COD = 1")))
        cargado.insert(fila[0].toText(), fila[1].toText());
    EXPECT_EQ(cargado, esperado);
    // Suppliers and withholdings are kept per third party.
    auto marcas = db::queryOne(tr, QStringLiteral("SELECT PUC_TERC, PUC_RETEN FROM PUC WHERE TIPU_COD = 1 AND PUC_COD = '236540'"));
    ASSERT_TRUE(marcas);
    EXPECT_EQ((*marcas)[0].toText() + (*marcas)[1].toText(), QStringLiteral("SS"));
}

TEST_F(PlanDeCuentas, ElTipoDePucSigueLaConfiguracion)
{
    const std::pair<const char*, int> casos[] = {
        {"COMERCIAL", 1}, {"OFICIAL", 2}, {"COOPERATIVO", 3}, {"SERVICIOSP", 4}, {"", 5}, {"OTRO", 5}};
    for (const auto& [valor, tipo] : casos) {
        configure_puc(valor);
        db::Transaction tr(db());
        EXPECT_EQ(db::executeProcedure(tr, QStringLiteral("TIPO_PUC")).value(u"TIPO").toInt(), tipo) << valor;
    }
}

// A code comes with the levels above it that the chart lacks and with the
// standard chart's flags; an existing code and one the standard chart of the
// configured kind lacks are passed over without an error.
TEST_F(PlanDeCuentas, CrearDesdeElPucTraeLosNivelesYSaltaLoQueNoPuede)
{
    ejecute(QStringLiteral("INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('2', 'NUESTRO PASIVO')"));
    cree_desde_puc("220505");
    EXPECT_EQ(cuentas(), (QStringList{"2", "22", "2205", "220505"}));
    auto proveedores = consulte(QStringLiteral(
        "SELECT CUEN_NOM, CUEN_TERCERO, CUEN_RETENCION, CUEN_CENTRO, CUEN_TIPO FROM CUENTAS WHERE CUEN_COD = '220505'"));
    ASSERT_TRUE(proveedores);
    EXPECT_EQ((*proveedores)[0].toText(), QStringLiteral("PROVEEDORES NACIONALES"));
    EXPECT_EQ((*proveedores)[1].toText() + (*proveedores)[2].toText() + (*proveedores)[3].toText() +
                  (*proveedores)[4].toText(),
              QStringLiteral("SNNN"));

    cree_desde_puc("2");      // exists: kept as the company named it
    cree_desde_puc("220599"); // not in the standard chart
    EXPECT_EQ((*consulte(QStringLiteral("SELECT CUEN_NOM FROM CUENTAS WHERE CUEN_COD = '2'")))[0].toText(),
              QStringLiteral("NUESTRO PASIVO"));
    configure_puc(""); // kind 5, which this company does not have
    cree_desde_puc("236540");
    EXPECT_EQ(cuentas(), (QStringList{"2", "22", "2205", "220505"}));
}

TEST_F(PlanDeCuentas, ElPadreEsElCodigoMasLargoQueLoEmpieza)
{
    for (const char* codigo : {"1", "14", "1435", "143501"})
        ejecute(QStringLiteral("INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES (:COD, :COD)"), {{"COD", codigo}});
    const std::pair<const char*, const char*> casos[] = {
        {"14350101", "143501"}, {"143599", "1435"}, {"1435", "14"}, {"1", nullptr}, {"9105", nullptr}, {"", nullptr}};
    for (const auto& [codigo, padre] : casos) {
        db::Transaction tr(db());
        const db::Row salida = db::executeProcedure(tr, QStringLiteral("PADRE"), {QString::fromLatin1(codigo)});
        EXPECT_EQ(salida.value(u"PADRE").isNull(), padre == nullptr) << codigo;
        if (padre) {
            EXPECT_EQ(salida.value(u"PADRE").toText(), QString::fromLatin1(padre)) << codigo;
        }
    }
}

} // namespace
