// What the company database does by itself when purchase documents are
// stored, annulled and deleted: the prefix's next number and the audit trail.

#include "core/testing/CompaniaDePrueba.h"

#include "platform/db/Error.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using core::prueba::CompaniaDePrueba;
using core::prueba::documento;
using core::prueba::numerados;

namespace {

class NumeracionTest : public CompaniaDePrueba {
protected:
    // Whether a statement of the attachment waits for a row another
    // transaction holds, as the engine's monitoring tables tell it.
    bool espera_un_bloqueo(std::int64_t conexion)
    {
        const auto fila = consulte(QStringLiteral(R"sql(
            SELECT COUNT(*)
              FROM MON$STATEMENTS s
              JOIN MON$RECORD_STATS r ON r.MON$STAT_ID = s.MON$STAT_ID
             WHERE s.MON$ATTACHMENT_ID = :CONEXION
               AND s.MON$STATE = 1
               AND r.MON$RECORD_WAITS > 0)sql"),
                                   {{"CONEXION", conexion}});
        return (*fila)[0].toInt() > 0;
    }
};
struct Registro {
    QString oper;
    QString usuario;
    bool conFechaYHora;
};

class AuditoriaTest : public CompaniaDePrueba {
protected:
    std::vector<Registro> registros(int tipo, int id)
    {
        db::Transaction tr(db(), db::Transaction::Mode::ReadOnly);
        std::vector<Registro> salida;
        for (const db::Row& f : db::queryAll(tr, QStringLiteral(R"sql(
                SELECT AUDI_OPER, AUDI_USUARIO, AUDI_FECHA, AUDI_HORA
                  FROM AUDITORIA
                 WHERE TIDO_COD = :TIPO AND AUDI_IDDOC = :ID
                 ORDER BY AUDI_ID)sql"),
                                             {{"TIPO", tipo}, {"ID", id}}))
            salida.push_back({f[0].toText(), f[1].toText(), f[2].toDate() == QDate::currentDate() && !f[3].isNull()});
        return salida;
    }

    QString usuario_conexion()
    {
        return (*consulte(QStringLiteral("SELECT CURRENT_USER FROM RDB$DATABASE")))[0].toText();
    }
};

QString opers(const std::vector<Registro>& rs)
{
    QString s;
    for (const auto& r : rs)
        s += r.oper;
    return s;
}

} // namespace

TEST_F(NumeracionTest, ElNumeroActualAvanzaSoloConElActualOUnoPosterior)
{
    struct Caso {
        const char* prefijo;
        const char* actual;
        int id;
        const char* numero;
        const char* queda;
    };
    const Caso casos[] = {
        {"P1", "000050", 1, "000050", "000051"},  // the proposed number
        {"P2", "000050", 2, "000070", "000071"},  // a later number typed by hand
        {"P3", "000050", 3, "000045", "000050"},  // an older number: never backwards
        {"P4", "000050", 0, "000050", "000050"},  // still being entered
        {"P5", "000050", 5, "999999", "000050"},  // the last number has no next
        {"P6", "000050", 6, "00A050", "000050"},  // not a number
        {"P7", "000009", 7, "000009", "000010"},  // carries into the next digit
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.prefijo);
        cree_prefijo(21, c.prefijo, c.actual);
        guarde(21, c.id, c.prefijo, c.numero);
        EXPECT_EQ(actual(21, c.prefijo), c.queda);
    }
    EXPECT_EQ(actual(21, QStringLiteral("0000")), "000001"); // other series untouched
}

TEST_F(NumeracionTest, CadaDocumentoNumeradoAvanzaSuPropioPrefijo)
{
    int id = 100;
    for (int tipo : numerados) {
        SCOPED_TRACE(documento(tipo).tabla);
        cree_prefijo(tipo, QStringLiteral("N1"), QStringLiteral("000200"));
        guarde(tipo, ++id, QStringLiteral("N1"), QStringLiteral("000200"));
        EXPECT_EQ(actual(tipo, QStringLiteral("N1")), "000201");
        EXPECT_EQ(actual(tipo, QStringLiteral("0000")), "000001");
    }
}

TEST_F(NumeracionTest, UnRestoRecuperadoAvanzaCuandoRecibeSuIdentificador)
{
    cree_prefijo(21, QStringLiteral("R"), QStringLiteral("000300"));
    guarde(21, 0, QStringLiteral("R"), QStringLiteral("000300"));
    ASSERT_EQ(actual(21, QStringLiteral("R")), "000300");

    ejecute("UPDATE FACTURAS_COMPRA SET FACO_ID = 41 WHERE FACO_ID = 0");
    EXPECT_EQ(actual(21, QStringLiteral("R")), "000301");

    // Later changes of a stored document do not count again.
    ejecute("UPDATE OR INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL) VALUES (21, 'R', '000300')");
    ejecute("UPDATE FACTURAS_COMPRA SET FACO_CONC = 'X' WHERE FACO_ID = 41");
    EXPECT_EQ(actual(21, QStringLiteral("R")), "000300");
}

TEST_F(NumeracionTest, DosGuardadosSimultaneosDelMismoPrefijoSeGuardanAmbos)
{
    // The first saver holds the prefix row until it commits; the second one,
    // with an older number, waits for it and must still store its document.
    cree_prefijo(21, QStringLiteral("C"), QStringLiteral("000500"));
    db::Transaction primero(db());
    guarde(primero, 21, 61, QStringLiteral("C"), QStringLiteral("000600"));

    std::string falla;
    std::atomic<std::int64_t> conexion{0};
    std::atomic<bool> termino{false};
    std::thread segundo([&] {
        try {
            db::Database otra = db::Database::attach(db::testdb::embeddedParams(path));
            db::Transaction tr(otra);
            conexion = (*db::queryOne(tr, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")))[0].toInt();
            db::execute(tr, QString::fromLatin1(documento(21).insercion),
                        {{"ID", 62}, {"PREF", "C"}, {"NUM", "000501"}, {"USUARIO", "OTRO"}});
            tr.commit();
        } catch (const std::exception& e) {
            falla = e.what();
        }
        termino = true;
    });
    // The first commits once the second is seen waiting for it, or after a
    // few seconds: the engine may count the wait only when it ends, and an
    // insert that nothing blocks is done long before.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool visto = false;
    while (!visto && !termino && std::chrono::steady_clock::now() < limite) {
        visto = conexion != 0 && espera_un_bloqueo(conexion);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const bool esperoAlPrimero = !termino;
    primero.commit();
    segundo.join();

    EXPECT_TRUE(esperoAlPrimero) << "the second saver did not wait for the first";
    EXPECT_EQ(falla, "");
    auto guardados = consulte(QStringLiteral("SELECT COUNT(*) FROM FACTURAS_COMPRA WHERE PREF_PRE = 'C'"));
    EXPECT_EQ((*guardados)[0].toInt(), 2);
    EXPECT_EQ(actual(21, QStringLiteral("C")), "000601"); // the waiting one's older number does not pull it back
}

TEST_F(AuditoriaTest, FacturaGuardadaAnuladaYEliminada)
{
    guarde(21, 7, QStringLiteral("0000"), QStringLiteral("000001"), QStringLiteral("COMPRAS1"));
    ejecute("UPDATE FACTURAS_COMPRA SET FACO_ANULADO = 'S', FACO_USUARIO = 'JEFE' WHERE FACO_ID = 7");
    // The search window writes the reason right after its update.
    {
        db::Transaction tr(db());
        db::execute(tr, QStringLiteral("UPDATE FACTURAS_COMPRA SET FACO_CONC = 'otra' WHERE FACO_ID = 7"));
        EXPECT_EQ(db::execute(tr, QStringLiteral("UPDATE AUDITORIA SET AUDI_RAZON = :R "
                                                 "WHERE TIDO_COD = 21 AND AUDI_IDDOC = 7 AND AUDI_OPER = 'A'"),
                              {{"R", "Precio errado"}}),
                  1u); // one annulment row: later updates of an annulled invoice add none
        tr.commit();
    }
    ejecute("DELETE FROM FACTURAS_COMPRA WHERE FACO_ID = 7");

    const auto rs = registros(21, 7);
    ASSERT_EQ(opers(rs), "IAD");
    EXPECT_EQ(rs[0].usuario, "COMPRAS1");
    EXPECT_EQ(rs[1].usuario, "JEFE");
    EXPECT_EQ(rs[2].usuario, usuario_conexion()); // who deleted
    for (const auto& r : rs)
        EXPECT_TRUE(r.conFechaYHora) << r.oper.toStdString();
}

TEST_F(AuditoriaTest, UnRestoSeRegistraConSuIdentificadorReal)
{
    guarde(21, 0, QStringLiteral("0000"), QStringLiteral("000002"), QStringLiteral("COMPRAS1"));
    EXPECT_EQ(opers(registros(21, 0)), "");

    ejecute("UPDATE FACTURAS_COMPRA SET FACO_ID = 12 WHERE FACO_ID = 0");
    EXPECT_EQ(opers(registros(21, 12)), "I");

    // A leftover the user throws away leaves nothing.
    guarde(21, 0, QStringLiteral("0000"), QStringLiteral("000003"));
    ejecute("DELETE FROM FACTURAS_COMPRA WHERE FACO_ID = 0");
    EXPECT_EQ(opers(registros(21, 0)), "");
}

TEST_F(AuditoriaTest, CadaDocumentoImpresoRegistraSuTipo)
{
    const int tipos[] = {21, 22, 23, 24, 25, 1};
    int id = 300;
    for (int tipo : tipos) {
        SCOPED_TRACE(documento(tipo).tabla);
        ++id;
        // Without a user on the row the connection's user registers it.
        guarde(tipo, id, QStringLiteral("0000"), QStringLiteral("000010"), QString());
        const QString tabla = QString::fromLatin1(documento(tipo).tabla);
        const QString columna = QString::fromLatin1(documento(tipo).id);
        if (tipo != 1)
            ejecute(QStringLiteral("UPDATE %1 SET %2 = 'S' WHERE %3 = %4")
                        .arg(tabla, columna.left(4) + QStringLiteral("_ANULADO"), columna)
                        .arg(id));
        ejecute(QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(tabla, columna).arg(id));

        const auto rs = registros(tipo, id);
        EXPECT_EQ(opers(rs), tipo == 1 ? "ID" : "IAD");
        ASSERT_FALSE(rs.empty());
        EXPECT_EQ(rs[0].usuario, usuario_conexion());
    }
}
