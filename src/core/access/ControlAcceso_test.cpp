// The access check against a real company database, through the shared
// data module every window asks.
#include "core/Tfdm.h"
#include "core/access/OpcionesAcceso.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/widgets/messages/ScriptedMessageService.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace core::acceso;

const QString comillas = QStringLiteral("O'BRIEN");

class ControlAccesoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = db::testdb::copyOfTemplate(QStringLiteral("company"), folder.path(QStringLiteral("norvale.fdb")));
        ejecute({
            {"INSERT INTO USUARIO (USER_COD, SUCU_ID) VALUES (:U, 0)", {{"U", "COMPRAS1"}}},
            {"INSERT INTO USUARIO (USER_COD, SUCU_ID) VALUES (:U, 0)", {{"U", comillas}}},
            {"INSERT INTO ACCESO_USUARIO VALUES ('COMPRAS1', 'COMPRAS', 20, 'S')", {}},
            {"INSERT INTO ACCESO_USUARIO VALUES ('COMPRAS1', 'COMPRAS', 21, 's')", {}},
            {"INSERT INTO ACCESO_USUARIO VALUES ('COMPRAS1', 'COMPRAS', 22, 'N')", {}},
            {"INSERT INTO ACCESO_USUARIO VALUES ('COMPRAS1', 'COMPRAS', 23, NULL)", {}},
            {"INSERT INTO ACCESO_USUARIO VALUES ('COMPRAS1', 'INVENTARIO', 21, 'S')", {}},
            {"INSERT INTO ACCESO_USUARIO VALUES (:U, 'COMPRAS', 20, 'S')", {{"U", comillas}}},
        });
    }

    void ejecute(const std::vector<std::pair<const char*, db::Bindings>>& sentencias)
    {
        db::Database base = db::Database::attach(db::testdb::embeddedParams(path));
        db::Transaction tr(base);
        for (const auto& [sql, valores] : sentencias)
            db::execute(tr, QString::fromUtf8(sql), valores);
        tr.commit();
    }

    // A session is started once: each user signs in on a module of his own.
    Tfdm& ingrese(const QString& usuario, bool administrador)
    {
        dm = std::make_unique<Tfdm>(mensajes);
        dm->conecte_compania(db::testdb::embeddedParams(path));
        core::Sesion sesion;
        sesion.usuario = usuario;
        sesion.es_administrador = administrador;
        dm->inicie_sesion(std::move(sesion));
        return *dm;
    }

    db::testdb::ScratchFolder folder;
    QString path;
    widgets::ScriptedMessageService mensajes;
    std::unique_ptr<Tfdm> dm;
};

} // namespace

TEST_F(ControlAccesoTest, SoloUnaSMayusculaOElAdministradorPermiten)
{
    struct Caso { QString usuario; bool administrador; QString modulo; int opcion; bool permitido; };
    const Caso casos[] = {
        {"ADMIN", true, moduloCompras, compras::factura, true},        // no rows at all
        {"ADMIN", true, moduloContabilidad, contabilidad::borrar_comprobante, true},
        {"COMPRAS1", false, moduloCompras, compras::factura, true},
        {"COMPRAS1", false, moduloCompras, compras::busqueda_facturas, false}, // "s"
        {"COMPRAS1", false, moduloCompras, compras::anular_factura, false},    // "N"
        {"COMPRAS1", false, moduloCompras, 23, false},                         // NULL
        {"COMPRAS1", false, moduloCompras, compras::remision, false},          // no row
        {"COMPRAS1", false, moduloInventario, 21, true},                       // the module counts
        {comillas, false, moduloCompras, compras::factura, true},
        {comillas, false, moduloCompras, compras::busqueda_facturas, false},
    };
    for (const Caso& c : casos) {
        Tfdm& dm = ingrese(c.usuario, c.administrador);
        const auto nombre = (c.usuario + ' ' + c.modulo + ' ' + QString::number(c.opcion)).toStdString();
        EXPECT_EQ(dm.valide_acceso(c.modulo, c.opcion), c.permitido) << nombre;
        EXPECT_EQ(dm.acceso_editacomproba(c.modulo, c.opcion), c.permitido) << nombre;
    }
    EXPECT_TRUE(mensajes.shown().isEmpty());
}

TEST_F(ControlAccesoTest, UnCambioEnLaTablaCuentaDesdeLaSiguienteVerificacion)
{
    Tfdm& dm = ingrese(QStringLiteral("COMPRAS1"), false);
    ASSERT_TRUE(dm.valide_acceso(moduloCompras, compras::factura));
    ASSERT_FALSE(dm.valide_acceso(moduloCompras, compras::remision));

    ejecute({{"UPDATE ACCESO_USUARIO SET ACUS_SI = 'N' WHERE USER_COD = 'COMPRAS1' AND ACUS_OPCION = 20", {}},
             {"INSERT INTO ACCESO_USUARIO VALUES ('COMPRAS1', 'COMPRAS', 30, 'S')", {}}});

    EXPECT_FALSE(dm.valide_acceso(moduloCompras, compras::factura));
    EXPECT_TRUE(dm.valide_acceso(moduloCompras, compras::remision));
}

TEST_F(ControlAccesoTest, CadaReaccionMuestraSuMensaje)
{
    EXPECT_EQ(mensaje(opcion(moduloCompras, compras::busqueda_facturas)->reaccion),
              QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema."));
    EXPECT_EQ(mensaje(opcion(moduloCompras, compras::marcas)->reaccion),
              QStringLiteral("Acceso no permitido. Comuníquese con el administrador del sistema."));
    EXPECT_EQ(mensaje(opcion(moduloContabilidad, contabilidad::grabar_centros_costo)->alGrabar),
              QStringLiteral("Acceso no permitido. NO se grabarán los cambios."));
    EXPECT_EQ(opcion(moduloCompras, compras::factura)->busqueda, compras::busqueda_facturas);
}
