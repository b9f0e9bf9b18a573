// The prepared look-ups on real company databases.
#include "core/lookups/ConsultasPreparadas.h"

#include "core/Tfdm.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/widgets/messages/ScriptedMessageService.h"

#include <gtest/gtest.h>

namespace {

const QString moneda = QStringLiteral("SELECT TIMO_NOMBRE FROM TIPOS_MONEDA WHERE TIMO_COD = :COD");

class ConsultasTest : public ::testing::Test {
protected:
    QString compania(const char* nombre, const char* moneda_77)
    {
        const QString ruta = db::testdb::copyOfTemplate(QStringLiteral("company"), carpeta.path(QString::fromLatin1(nombre)));
        db::Database base = db::Database::attach(db::testdb::embeddedParams(ruta));
        ejecute(base, QStringLiteral("INSERT INTO TIPOS_MONEDA (TIMO_COD, TIMO_NOMBRE) VALUES (77, :NOMBRE)"),
                {{QStringLiteral("NOMBRE"), QString::fromLatin1(moneda_77)}});
        return ruta;
    }
    static void ejecute(db::Database& base, const QString& sql, const db::Bindings& valores = {})
    {
        db::Transaction t(base);
        db::execute(t, sql, valores);
        t.commit();
    }
    static QString nombre(const std::optional<db::Row>& fila) { return fila ? (*fila)[0].toText() : QStringLiteral("-"); }

    db::testdb::ScratchFolder carpeta;
};

} // namespace

TEST_F(ConsultasTest, CadaConsultaLeeLoConfirmadoSinRetenerLaRecoleccion)
{
    db::Database base = db::Database::attach(db::testdb::embeddedParams(compania("a.fdb", "YEN")));
    db::Database otra = db::Database::attach(base.params());
    core::ConsultasPreparadas consultas([&] { return &base; });
    EXPECT_EQ(nombre(consultas.una(moneda, {{QStringLiteral("COD"), 78}})), "-");

    ejecute(otra, QStringLiteral("INSERT INTO TIPOS_MONEDA (TIMO_COD, TIMO_NOMBRE) VALUES (78, 'WON')"));

    EXPECT_EQ(nombre(consultas.una(moneda, {{QStringLiteral("COD"), 78}})), "WON");
    // The transaction the look-ups keep is no oldest active one for the
    // transactions that follow it.
    const auto propia = consultas.una(QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE"), {});
    ejecute(otra, QStringLiteral("UPDATE TIPOS_MONEDA SET TIMO_NOMBRE = 'WON' WHERE TIMO_COD = 78"));
    db::Transaction t(otra, db::Transaction::Mode::ReadOnly);
    const auto estado = db::queryOne(t, QStringLiteral("SELECT MON$OLDEST_ACTIVE FROM MON$DATABASE"));
    EXPECT_GT((*estado)[0].toInt(), (*propia)[0].toInt());
}

TEST_F(ConsultasTest, OtraConexionDeLaCompaniaPreparaDeNuevo)
{
    const QString primera = compania("a.fdb", "YEN");
    const QString segunda = compania("b.fdb", "WON");
    widgets::ScriptedMessageService mensajes;
    Tfdm dm(mensajes);
    const db::Bindings yen{{QStringLiteral("COD"), 77}};

    dm.conecte_compania(db::testdb::embeddedParams(primera));
    EXPECT_EQ(nombre(dm.consultas().una(moneda, yen)), "YEN");
    dm.conecte_compania(db::testdb::embeddedParams(segunda));
    EXPECT_EQ(nombre(dm.consultas().una(moneda, yen)), "WON");
    dm.conecte_compania(db::testdb::embeddedParams(primera));
    EXPECT_EQ(nombre(dm.consultas().todas(moneda, yen).front()), "YEN");
}
