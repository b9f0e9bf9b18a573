// The sign-in from the launcher's command line to a ready main window, on a
// real embedded installation.
#include "app/testing/InstalacionDePrueba.h"
#include "app/testing/ModuloDePrueba.h"
#include "platform/settings/InstallSettings.h"
#include "platform/widgets/window/MainStatusBar.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString rechazo = signin::SecuenciaIngreso::accesoNoPermitido();

using Modulo = ModuloDePrueba;

class Ingreso : public ::testing::Test {
protected:
    InstalacionDePrueba instalacion;
    Modulo modulo;
    QStringList argumentos(const QString& usuario, const QString& clave = {})
    {
        return {QStringLiteral("ENTRADA"), usuario, QStringLiteral("001"),
                clave.isNull() ? instalacion.claveCifrada() : clave};
    }
};

} // namespace

TEST_F(Ingreso, ExitosoLlenaCadaValorDeIngreso)
{
    ASSERT_TRUE(modulo.ingrese(argumentos(QStringLiteral("ADMIN")))) << modulo.textos().join('\n').toStdString();
    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('\n').toStdString();
    const Tfprincipal& p = *modulo.principal;
    const core::Sesion& s = modulo.contexto.sesion;
    EXPECT_TRUE(modulo.dm.sesion_iniciada());
    EXPECT_EQ(s.usuario, QStringLiteral("ADMIN"));
    EXPECT_EQ(s.nombre_usuario, QStringLiteral("ADMINISTRADOR DEL SISTEMA"));
    EXPECT_EQ(s.modulo, QStringLiteral("COMPRAS"));
    EXPECT_EQ(s.sucursal, 0);
    EXPECT_GT(s.duracion_busquedas, 0);
    EXPECT_EQ(s.duracion_busquedas % 1000, 0);
    EXPECT_FALSE(s.color_ventana.isEmpty());
    EXPECT_TRUE(s.es_administrador);
    EXPECT_EQ(modulo.dm.usuario, s.usuario); // the shared module's view of the session
    EXPECT_EQ(p.clave(), QStringLiteral("masterkey"));
    EXPECT_EQ(s.separador, QStringLiteral("/"));
    EXPECT_TRUE(s.carpeta_datos.isEmpty());
    EXPECT_EQ(s.nombre_compania, QStringLiteral("DISTRIBUIDORA LA ESPERANZA S.A.S."));
    EXPECT_EQ(s.nit_compania, QStringLiteral("900123456-8"));
    EXPECT_FALSE(s.direccion_compania.isEmpty());
    EXPECT_FALSE(s.encabezado_compania.isEmpty());
    ASSERT_TRUE(s.impresora);
    EXPECT_EQ(&s.impresora(), &modulo.principal->impresora());
    EXPECT_TRUE(modulo.dm.compania());
    EXPECT_FALSE(modulo.dm.compartida()); // closed again once read
    EXPECT_TRUE(modulo.dmcmp.Csugerido->isActive());
    EXPECT_TRUE(modulo.dmcmp.Csugerido->isEmpty());
    EXPECT_FALSE(p.findChild<QLabel*>()->text().isEmpty());
    bool agenciaVisible = false;
    for (const QLabel* l : p.findChildren<QLabel*>())
        if (l->text() == QLatin1String("Agencia"))
            agenciaVisible = !l->isHidden();
    EXPECT_FALSE(agenciaVisible);
}

TEST_F(Ingreso, UsuarioDeAgenciaVeLaAgencia)
{
    ASSERT_TRUE(modulo.ingrese(argumentos(QStringLiteral("COMPRAS1")))) << modulo.textos().join('\n').toStdString();
    EXPECT_EQ(modulo.contexto.sesion.sucursal, 2);
    EXPECT_EQ(modulo.contexto.sesion.nombre_sucursal, QStringLiteral("AGENCIA FLORIDABLANCA"));
    EXPECT_FALSE(modulo.contexto.sesion.es_administrador);
    QStringList cajas;
    for (const QLineEdit* e : modulo.principal->findChildren<QLineEdit*>())
        if (!e->isHidden())
            cajas << e->text();
    EXPECT_TRUE(cajas.contains(QStringLiteral("2-AGENCIA FLORIDABLANCA"))) << cajas.join('|').toStdString();
    EXPECT_TRUE(cajas.contains(QStringLiteral("LAURA MARTINEZ")));
}

TEST_F(Ingreso, CadaFallaMuestraSusMensajesEnOrden)
{
    // `antes` breaks the installation for the case and `despues` mends it.
    struct Caso {
        QStringList argumentos;
        QStringList mensajes;
        std::function<void()> antes = [] {};
        std::function<void()> despues = [] {};
    };
    const QString ajustes = settings::storeDescription();
    const auto sinAjustes = [&] { ASSERT_TRUE(QFile::rename(ajustes, ajustes + ".aparte")); };
    const auto conAjustes = [&] { ASSERT_TRUE(QFile::rename(ajustes + ".aparte", ajustes)); };
    const auto color = [&](const char* propiedad) {
        return [this, propiedad] {
            instalacion.ejecute(QStringLiteral("compania"),
                                QStringLiteral("UPDATE CONFIGURACION SET CONF_PROPIEDAD = :NUEVA"
                                               " WHERE CONF_PROPIEDAD LIKE 'COLOR VENTANA PRINCIPAL%'"),
                                {{QStringLiteral("NUEVA"), QString::fromUtf8(propiedad)}});
        };
    };
    // A database user whose code is longer than the user columns.
    const QString largo = QStringLiteral("ADMINISTRADOR12");
    const auto conRol = [&] {
        for (const char* base : {"compania", "compartida"})
            instalacion.ejecute(QString::fromLatin1(base), {QStringLiteral("GRANT NORVALE_COMPRAS TO USER ") + largo});
    };
    const Caso casos[] = {
        {{"SALIDA", "ADMIN", "001", instalacion.claveCifrada()}, {rechazo}},
        {{"ENTRADA", "ADMIN", "001", ""}, {rechazo}},
        {{"ENTRADA", "ADMIN"}, {rechazo}},
        {{"ENTRADA", "ADMIN", "../1", instalacion.claveCifrada()}, {rechazo}},
        {{"ENTRADA", "SINNOMBRE", "001", instalacion.claveCifrada()},
         {"Nombre de usuario incorrecto", "Usuario no registrado.", rechazo}},
        {{"ENTRADA", "SINCOMP", "001", instalacion.claveCifrada()},
         {"Usuario no registrado en la compañía.", rechazo}},
        {{"ENTRADA", "ADMIN", "001", instalacion.claveCifrada()},
         {"No se encontró la Clave HKEY_LOCAL_MACHINE\\Software\\Orvik\\Norvale2009\\Directorio", rechazo},
         sinAjustes, conAjustes},
        {{"ENTRADA", "ADMIN", "001", instalacion.claveCifrada()},
         {"No se encontró la configuración COLOR VENTANA PRINCIPAL",
          "Se presento el siguiente error: '' no es un valor entero válido"},
         color("COLOR VENTANA PRINCIPAL (APARTE)"), color("COLOR VENTANA PRINCIPAL")},
        {{"ENTRADA", largo, "001", instalacion.claveCifrada()},
         {"Nombre de usuario incorrecto", "Usuario no registrado.", rechazo}, conRol},
    };
    for (const Caso& c : casos) {
        c.antes();
        Modulo m;
        EXPECT_FALSE(m.ingrese(c.argumentos)) << c.argumentos.join(' ').toStdString();
        EXPECT_EQ(m.textos(), c.mensajes) << c.argumentos.join(' ').toStdString();
        EXPECT_FALSE(m.dm.sesion_iniciada()) << "nothing of a refused sign-in stays";
        c.despues();
    }
}

TEST_F(Ingreso, BaseDeDatosInexistenteDiceElArchivo)
{
    QStringList a = argumentos(QStringLiteral("ADMIN"));
    a[2] = QStringLiteral("009");
    EXPECT_FALSE(modulo.ingrese(a));
    ASSERT_EQ(modulo.textos().size(), 1);
    EXPECT_TRUE(modulo.textos()[0].startsWith(QStringLiteral("No se encontró el archivo o la ruta ")))
        << modulo.textos()[0].toStdString();
    EXPECT_TRUE(modulo.textos()[0].contains(QStringLiteral("009/norvale.fdb")));
}

TEST_F(Ingreso, LaUbicacionDelArgumentoEvitaLeerConexionCfg)
{
    QFile::remove(instalacion.instalacion() + QStringLiteral("/conexion.cfg"));
    {
        Modulo sinArchivo;
        EXPECT_FALSE(sinArchivo.ingrese(argumentos(QStringLiteral("ADMIN"))));
        EXPECT_EQ(sinArchivo.textos().value(0), QStringLiteral("No se encontró el archivo de conexión con la base de datos."));
    }
    QStringList a = argumentos(QStringLiteral("ADMIN"));
    a << instalacion.ubicacion();
    ASSERT_TRUE(modulo.ingrese(a)) << modulo.textos().join('\n').toStdString();
    EXPECT_EQ(modulo.contexto.sesion.carpeta_datos, instalacion.ubicacion());
}

TEST_F(Ingreso, ColorYDuracionDeBusquedasVienenDeLaConfiguracion)
{
    instalacion.ejecute(QStringLiteral("compania"), {
        QStringLiteral("UPDATE CONFIGURACION SET CONF_VALOR = '25099' WHERE CONF_PROPIEDAD = 'COLOR VENTANA PRINCIPAL'"),
        QStringLiteral("UPDATE CONFIGURACION SET CONF_VALOR = '2' WHERE CONF_PROPIEDAD = 'DURACION DE LAS BUSQUEDAS'"),
    });
    ASSERT_TRUE(modulo.ingrese(argumentos(QStringLiteral("ADMIN"))));
    EXPECT_EQ(modulo.contexto.sesion.color_ventana, QStringLiteral("25099"));
    EXPECT_EQ(modulo.contexto.sesion.duracion_busquedas, 2000);
}

TEST_F(Ingreso, UnNumeroQueNoEsNumeroSeReportaYNoSeIngresa)
{
    instalacion.ejecute(QStringLiteral("compania"), {QStringLiteral(
        "UPDATE CONFIGURACION SET CONF_VALOR = 'dos' WHERE CONF_PROPIEDAD = 'DURACION DE LAS BUSQUEDAS'")});
    EXPECT_FALSE(modulo.ingrese(argumentos(QStringLiteral("ADMIN"))));
    ASSERT_EQ(modulo.textos().size(), 1);
    EXPECT_TRUE(modulo.textos()[0].contains(QStringLiteral("dos"))) << modulo.textos()[0].toStdString();
}

TEST_F(Ingreso, LaClaveNuncaQuedaEnLaBitacora)
{
    QStringList a = argumentos(QStringLiteral("ADMIN"));
    a[2] = QStringLiteral("009"); // a failure that writes the log
    EXPECT_FALSE(modulo.ingrese(a));
    QFile log(instalacion.instalacion() + QStringLiteral("/ERRORES.TXT"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString contenido = QString::fromLocal8Bit(log.readAll());
    EXPECT_FALSE(contenido.isEmpty());
    EXPECT_FALSE(contenido.contains(QStringLiteral("masterkey")));
    for (const QString& t : modulo.textos())
        EXPECT_FALSE(t.contains(QStringLiteral("masterkey")));
    EXPECT_FALSE(modulo.dm.barraEstado()->messageText().isEmpty());
    EXPECT_FALSE(modulo.dm.barraEstado()->messageText().contains(QStringLiteral("masterkey")));
}

TEST_F(Ingreso, LosMensajesConLasLetrasDeLaClaveSeMuestranIntactos)
{
    ASSERT_TRUE(modulo.ingrese(argumentos(QStringLiteral("ADMIN"), instalacion.claveCifrada(QStringLiteral("a")))))
        << modulo.textos().join('\n').toStdString();
    const QString texto = QStringLiteral("Ya existe el registro en la tabla PREFIJOS");

    modulo.dm.ENoManejada(std::runtime_error(texto.toStdString()));
    modulo.dm.mostrar_advertencia(texto);

    EXPECT_EQ(modulo.textos(), QStringList{QStringLiteral("Se presento el siguiente error: ") + texto});
    EXPECT_EQ(modulo.dm.barraEstado()->messageText(), QStringLiteral("Advertencia: ") + texto);
    QFile log(instalacion.instalacion() + QStringLiteral("/ERRORES.TXT"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).trimmed().endsWith(u',' + texto));
}

TEST_F(Ingreso, LoQueElServidorRechazaSeLeeEnEspanolEnElDialogoYEnLaBarra)
{
    // A clerk the database administrator left out of the module's role, and
    // a company whose database is not there.
    for (const char* base : {"compania", "compartida"})
        instalacion.ejecute(QString::fromLatin1(base), {QStringLiteral("REVOKE NORVALE_COMPRAS FROM USER COMPRAS1")});
    QStringList sinBase = argumentos(QStringLiteral("ADMIN"));
    sinBase[2] = QStringLiteral("009");
    struct Caso { QStringList argumentos; QString texto; };
    const Caso casos[] = {
        {argumentos(QStringLiteral("COMPRAS1")), QStringLiteral("El usuario no tiene permiso para consultar la tabla CONFIGURACION.")},
        {sinBase, QStringLiteral("No se encontró el archivo o la ruta ")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        Modulo m;
        EXPECT_FALSE(m.ingrese(c.argumentos));
        ASSERT_EQ(m.mensajes.shown().size(), 1) << m.textos().join('\n').toStdString();
        const widgets::ShownMessage& dialogo = m.mensajes.shown().front();
        EXPECT_TRUE(dialogo.text.startsWith(c.texto)) << dialogo.text.toStdString();
        EXPECT_EQ(dialogo.title, QStringLiteral("Norvale - Compras"));
        EXPECT_EQ(m.dm.barraEstado()->messageText(), dialogo.text);
    }
}
