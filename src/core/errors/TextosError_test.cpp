// Real failures of the Firebird client and of an embedded company database,
// and the texts users read for them.
#include "core/errors/TextosError.h"

#include "core/config/Conversiones.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"

#include <firebird/Interface.h>
#include <gtest/gtest.h>
#include <iberror.h>

#include <functional>
#include <vector>

using namespace core;

namespace {

db::Error falla(const std::function<void()>& accion)
{
    try {
        accion();
    } catch (const db::Error& e) {
        return e;
    }
    ADD_FAILURE() << "no failure";
    return db::Error::client(QString());
}

class FallasReales : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = db::testdb::copyOfTemplate(QStringLiteral("company"), folder.path(QStringLiteral("norvale.fdb")));
        compania.emplace(db::Database::attach(db::testdb::embeddedParams(path)));
    }

    db::Error fallaSql(const char* sql)
    {
        return falla([&] {
            db::Transaction tr(*compania);
            db::execute(tr, QString::fromUtf8(sql));
        });
    }

    db::testdb::ScratchFolder folder;
    std::optional<db::Database> compania;
};

} // namespace

TEST_F(FallasReales, ClasificaPorCodigoYDaElTextoDeCadaCaso)
{
    const QString faltante = folder.path(QStringLiteral("no-existe.fdb"));
    struct Caso {
        const char* nombre;
        std::function<db::Error()> produzca;
        FallaServidor falla;
        QString dato;
        QString texto; // as the application-wide handler shows it
    };
    const Caso casos[] = {
        {"llave primaria", [&] { return fallaSql("INSERT INTO TIPOS_MONEDA (TIMO_COD, TIMO_NOMBRE) VALUES (0, 'OTRO')"); },
         FallaServidor::LlaveDuplicada, {}, {}},
        {"restriccion unica",
         [&] {
             return fallaSql("INSERT INTO TASA_CAMBIO_MONEDA (TACA_ID, TACA_FECHA, TIMO_COD) "
                             "SELECT 9000 + TIMO_COD, DATE '2024-01-02', 1 FROM TIPOS_MONEDA");
         },
         FallaServidor::LlaveDuplicada, {}, {}},
        {"llave foranea",
         [&] { return fallaSql("INSERT INTO TASA_CAMBIO_MONEDA (TACA_ID, TACA_FECHA, TIMO_COD) VALUES (1, CURRENT_DATE, 99)"); },
         FallaServidor::LlaveForanea, {}, {}},
        {"archivo", [&] { return falla([&] { db::Database::attach(db::testdb::embeddedParams(faltante)); }); },
         FallaServidor::Archivo, faltante, QStringLiteral("No se encontró el archivo o la ruta ") + faltante},
        {"puerto cerrado",
         [] { return falla([] { db::Database::attach({"127.0.0.1/1:/tmp/x.fdb", "SYSDBA", "x", {}}); }); },
         FallaServidor::ServidorNoResponde, "127.0.0.1",
         "No se encontró el servidor Interbase/Firebird. Verifique Servidor en panel de control y puerto TCP 3050."},
        {"equipo desconocido",
         [] { return falla([] { db::Database::attach({"no-existe.invalid:/tmp/x.fdb", "SYSDBA", "x", {}}); }); },
         FallaServidor::EquipoNoEncontrado, "no-existe.invalid",
         "No se encontró el equipo servidor con nombre no-existe.invalid"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const db::Error e = c.produzca();
        const ClasificacionFalla clase = clasifique(e);
        EXPECT_EQ(clase.falla, c.falla) << e.text().toStdString();
        EXPECT_EQ(clase.dato, c.dato);
        // Constraint failures are a save's business; reaching the
        // application-wide handler they read as they come.
        const QString esperado = c.texto.isEmpty() ? QStringLiteral("Se presento el siguiente error: ") + e.text() : c.texto;
        EXPECT_EQ(texto_error_no_manejado(e), esperado);
    }
}

TEST_F(FallasReales, GrabacionNombraLaTablaDelProveedor)
{
    const db::Error duplicada = fallaSql("INSERT INTO TIPOS_MONEDA (TIMO_COD, TIMO_NOMBRE) VALUES (0, 'OTRO')");
    const db::Error foranea = fallaSql("INSERT INTO TASA_CAMBIO_MONEDA (TACA_ID, TACA_FECHA, TIMO_COD) VALUES (1, CURRENT_DATE, 99)");
    const db::Error otra = fallaSql("INSERT INTO TASA_CAMBIO_MONEDA (TACA_ID, TACA_FECHA, TIMO_COD) VALUES (1, NULL, 1)");

    EXPECT_EQ(texto_error_grabacion(duplicada, "Facturas"), "Ya existe el registro en la tabla Facturas");
    EXPECT_EQ(texto_error_grabacion(foranea, "Facturas"),
              "Está borrando o insertando un registro en la tabla Facturas que tiene una relación con otra tabla.");
    EXPECT_EQ(texto_error_grabacion(otra, "Facturas"), otra.text());

    dataset::RecordSet proveedor(&*compania, QStringLiteral("SELECT * FROM TIPOS_MONEDA"));
    proveedor.setSourceName(QStringLiteral("QFacturas"));
    EXPECT_EQ(tabla_del_proveedor(proveedor), "Facturas");
    proveedor.setSourceName(QString());
    proveedor.open();
    EXPECT_EQ(tabla_del_proveedor(proveedor), "TIPOS_MONEDA");
}

TEST(TextosCliente, CadaClaseDeFallaDaSuTexto)
{
    using Kind = dataset::DataError::Kind;
    const DescripcionCampo descripcion = [](const QString& c) {
        return c == "ARTI_COD" ? QStringLiteral("Artículo") : c == "FCDE_CANT" ? QStringLiteral("Cantidad") : c;
    };
    dataset::RecordSet conjunto;
    struct Caso { dataset::DataError error; QString texto; };
    const Caso casos[] = {
        {{Kind::RequiredFieldsEmpty, "vacios", {"ARTI_COD", "FCDE_CANT"}}, "Los campos Artículo, Cantidad son obligatorios."},
        {{Kind::RequiredFieldsEmpty, "vacio", {"FCDE_CANT"}}, "Los campos Cantidad son obligatorios."},
        {{Kind::MasterHasDetails, "tiene detalles"}, "Error. Borre antes los detalles dependientes del registro."},
        {{Kind::KeyViolation, "repetida", {"ARTI_COD", "BODE_COD"}}, "Ya existe un registro con el mismo Artículo BODE_COD "},
        {{Kind::ConversionFailed, "'x' no es un número"}, "'x' no es un número"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_EQ(texto_error_cliente(c.error, conjunto, descripcion), c.texto);
    }
}

TEST(TextosNoManejados, LosErroresDelProgramaSeMuestranComoVienen)
{
    EXPECT_EQ(texto_error_no_manejado(ErrorConversion("'' no es un valor entero válido")),
              "Se presento el siguiente error: '' no es un valor entero válido");
    EXPECT_EQ(texto_error_no_manejado(db::Error::client("El registro no se encontró")),
              "Se presento el siguiente error: El registro no se encontró");
    EXPECT_EQ(texto_error_no_manejado(std::runtime_error("falló")), "Se presento el siguiente error: falló");
}

TEST_F(FallasReales, UnDerechoQueElServidorNiegaSeDiceEnEspanol)
{
    // The embedded engine trusts the user name and still enforces the grants:
    // a user outside the module's role is refused every table and procedure.
    {
        db::Transaction tr(*compania);
        db::execute(tr, QStringLiteral("CREATE PROCEDURE SIN_EFECTO AS BEGIN END"));
        tr.commit();
    }
    const QString ruta = folder.path(QStringLiteral("norvale.fdb"));
    db::ConnectionParams sinRol = db::testdb::embeddedParams(ruta);
    sinRol.user = QStringLiteral("SINROL");
    db::Database ajeno = db::Database::attach(sinRol);
    const auto comoAjeno = [&](const char* sql) {
        return falla([&] {
            db::Transaction tr(ajeno);
            db::execute(tr, QString::fromUtf8(sql));
        });
    };
    struct Caso { const char* sql; const char* texto; };
    const Caso casos[] = {
        {"SELECT * FROM CONFIGURACION", "El usuario no tiene permiso para consultar la tabla CONFIGURACION."},
        {"INSERT INTO TIPOS_MONEDA (TIMO_COD, TIMO_NOMBRE) VALUES (7, 'YEN')",
         "El usuario no tiene permiso para insertar en la tabla TIPOS_MONEDA."},
        {"UPDATE PREFIJOS SET PREF_ACTUAL = '1'", "El usuario no tiene permiso para modificar la tabla PREFIJOS."},
        {"DELETE FROM AUDITORIA", "El usuario no tiene permiso para borrar en la tabla AUDITORIA."},
        {"EXECUTE PROCEDURE SIN_EFECTO", "El usuario no tiene permiso para ejecutar el procedimiento SIN_EFECTO."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        const db::Error e = comoAjeno(c.sql);
        EXPECT_EQ(clasifique(e).falla, FallaServidor::SinPermiso) << e.text().toStdString();
        EXPECT_EQ(texto_error_no_manejado(e), QString::fromUtf8(c.texto)) << e.text().toStdString();
        // A save refused the same way reads the same.
        EXPECT_EQ(texto_error_grabacion(e, QStringLiteral("Monedas")), QString::fromUtf8(c.texto));
    }
}

// The status vectors the Firebird client returns when a connection that was
// working breaks (iberror.h names, so that the codes are the client's own).
TEST(ConexionPerdida, LasFallasDeUnaConexionRotaSeDicenEnEspanol)
{
    const char* const equipo = "127.0.0.1";
    const auto ip = [](const char* s) { return reinterpret_cast<std::intptr_t>(s); };
    struct Caso { const char* nombre; std::vector<std::intptr_t> vector; };
    const Caso casos[] = {
        {"lectura", {isc_arg_gds, isc_net_read_err, isc_arg_end}},
        {"escritura", {isc_arg_gds, isc_net_write_err, isc_arg_end}},
        {"base perdida", {isc_arg_gds, isc_lost_db_connection, isc_arg_end}},
        {"cerrada por el servidor", {isc_arg_gds, isc_att_shutdown, isc_arg_end}},
        {"red y lectura", {isc_arg_gds, isc_network_error, isc_arg_string, ip(equipo), isc_arg_gds, isc_net_read_err,
                           isc_arg_end}},
    };
    Firebird::IStatus* estado = Firebird::fb_get_master_interface()->getStatus();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        estado->init();
        estado->setErrors(c.vector.data());
        const db::Error e = db::Error::fromStatus(estado);
        EXPECT_EQ(clasifique(e).falla, FallaServidor::ConexionPerdida) << e.text().toStdString();
        EXPECT_EQ(texto_error_no_manejado(e), texto_conexion_perdida());
        EXPECT_EQ(texto_error_grabacion(e, QStringLiteral("Facturas")), texto_conexion_perdida());
    }
    estado->dispose();
    EXPECT_EQ(texto_conexion_perdida(), QStringLiteral("Se perdió la conexión con el servidor de la base de datos. "
                                                       "Verifique la red o el servidor y vuelva a intentarlo."));
}
