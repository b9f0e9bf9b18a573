#include "core/procedures/Procedimientos.h"

#include "core/testing/CompaniaDePrueba.h"
#include "platform/db/Error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

using namespace core;
using core::prueba::CompaniaDePrueba;

namespace {

class ProcedimientosTest : public CompaniaDePrueba {};

struct FilaGuardada {
    TipoIdentificador tipo;
    const char* insercion; // stores a row with identifier :ID
};

// Rows already stored with high identifiers, as an older installation or
// another module leaves them; every kind of identifier must start above its
// table. The consolidation identifier also names the consolidated lines.
const FilaGuardada guardadas[] = {
    {TipoIdentificador::Compras, nullptr},
    {TipoIdentificador::RemiProv, nullptr},
    {TipoIdentificador::OrdenComp, nullptr},
    {TipoIdentificador::DevolProv, nullptr},
    {TipoIdentificador::CotiComp, nullptr},
    {TipoIdentificador::ApliProv, nullptr},
    {TipoIdentificador::Egreso, nullptr},
    {TipoIdentificador::InterCompra, "INSERT INTO INTERFAZ_COMPRAS (INCO_ID, INCO_NOMBRE) VALUES (:ID, 'X')"},
    {TipoIdentificador::Cons, "INSERT INTO CONSOLIDE_FALTANTES (CEFA_ID, CEFA_ITEM) VALUES (:ID, 0)"},
    {TipoIdentificador::Cons,
     "INSERT INTO CONSOLIDADO_FALTANTES (COFA_ID, COFA_TIPOORI, COFA_IDORI, COFA_ITEM) VALUES (:ID, 21, 1, 0)"},
};

int tipo_documento(TipoIdentificador tipo)
{
    for (int t : core::prueba::numerados)
        if (identificador_del_tipo(t) == tipo)
            return t;
    return 0;
}

} // namespace

TEST_F(ProcedimientosTest, CadaIdentificadorEmpiezaSobreLoGuardadoYNoSeRepite)
{
    int alto = 5000;
    int numero = 1;
    for (const FilaGuardada& g : guardadas) {
        SCOPED_TRACE(procedimiento_identificador(g.tipo).toStdString());
        alto += 1000;
        if (g.insercion)
            ejecute(QString::fromLatin1(g.insercion), {{"ID", alto}});
        else
            guarde(tipo_documento(g.tipo), alto, QStringLiteral("0000"),
                   QStringLiteral("%1").arg(numero++, 6, 10, QLatin1Char('0')));

        const int primero = cambie_id(db(), g.tipo);
        const int segundo = cambie_id(db(), g.tipo);
        EXPECT_GT(primero, alto);
        EXPECT_GT(segundo, primero);
    }
}

TEST_F(ProcedimientosTest, LosIdentificadoresDeUnTipoNoMuevenLosDeOtro)
{
    const int factura = cambie_id_compras(db());
    for (TipoIdentificador otro : todos_los_identificadores)
        if (otro != TipoIdentificador::Compras)
            cambie_id(db(), otro);
    EXPECT_EQ(cambie_id_compras(db()), factura + 1);
}

TEST_F(ProcedimientosTest, DiezMilLlamadasDesdeDosConexionesDanDiezMilIdentificadores)
{
    constexpr int guardado = 5000;
    guarde(21, guardado, QStringLiteral("0000"), QStringLiteral("000001"));

    constexpr int porConexion = 5000;
    std::vector<int> obtenidos[2];
    std::string fallas[2];
    auto llame = [&](int i) {
        try {
            db::Database conexion = db::Database::attach(db::testdb::embeddedParams(path));
            for (int n = 0; n < porConexion; ++n)
                obtenidos[i].push_back(cambie_id_compras(conexion));
        } catch (const std::exception& e) {
            fallas[i] = e.what();
        }
    };
    std::thread una(llame, 0), otra(llame, 1);
    una.join();
    otra.join();
    ASSERT_EQ(fallas[0], "");
    ASSERT_EQ(fallas[1], "");

    std::set<int> distintos(obtenidos[0].begin(), obtenidos[0].end());
    distintos.insert(obtenidos[1].begin(), obtenidos[1].end());
    EXPECT_EQ(distintos.size(), 2u * porConexion);
    EXPECT_GT(*distintos.begin(), guardado);
}

TEST_F(ProcedimientosTest, UnaFallaDelServidorLlegaComoErrorAlLlamador)
{
    // The identifier column is a 32-bit integer; the generator past it is a
    // server error, never a wrapped or truncated identifier.
    ejecute("SET GENERATOR GEN_FACO_ID TO 2147483647");
    try {
        cambie_id_compras(db());
        FAIL() << "se esperaba un error";
    } catch (const db::Error& e) {
        EXPECT_FALSE(e.isClientError()) << e.text().toStdString();
    }

    EXPECT_THROW(ejecute_procedimiento(db(), QStringLiteral("NO_EXISTE")), db::Error);
}

TEST_F(ProcedimientosTest, LoQueHaceUnProcedimientoQuedaConfirmado)
{
    // A selectable call reads its rows and commits; what an executable one
    // wrote is seen by another connection at once.
    {
        db::Transaction ddl(db());
        db().executeImmediate(ddl, QStringLiteral("CREATE PROCEDURE PRUEBA_ESCRIBE (N INTEGER) AS BEGIN "
                                                  "INSERT INTO CONSOLIDE_FALTANTES (CEFA_ID, CEFA_ITEM) VALUES (:N, 0); END"));
        db().executeImmediate(ddl, QStringLiteral("CREATE PROCEDURE PRUEBA_LISTA (N INTEGER) RETURNS (I INTEGER) AS BEGIN "
                                                  "I = 1; WHILE (I <= N) DO BEGIN SUSPEND; I = I + 1; END END"));
        ddl.commit();
    }

    ejecute_procedimiento(db(), QStringLiteral("PRUEBA_ESCRIBE"), {77});
    db::Database otra = db::Database::attach(db::testdb::embeddedParams(path));
    db::Transaction tr(otra, db::Transaction::Mode::ReadOnly);
    EXPECT_TRUE(db::queryOne(tr, QStringLiteral("SELECT 1 FROM CONSOLIDE_FALTANTES WHERE CEFA_ID = 77")));

    const std::vector<db::Row> filas = consulte_procedimiento(db(), QStringLiteral("PRUEBA_LISTA"), {3});
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[2].value(u"I").toInt(), 3);
}
