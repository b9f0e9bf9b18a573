#include "app/signin/SecuenciaIngreso.h"

#include "app/Tfprincipal.h"
#include "app/navegacion/Rutas.h"
#include "app/signin/LineaComandos.h"
#include "app/signin/Ubicacion.h"
#include "core/Tfdm.h"
#include "core/access/OpcionesAcceso.h"
#include "core/config/Configuracion.h"
#include "core/lookups/ConsultasPreparadas.h"
#include "core/signin/PasswordScrambler.h"
#include "core/windows/AbridorVentanas.h"
#include "masters/TfdmArt.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/settings/InstallSettings.h"
#include "platform/widgets/messages/MessageService.h"
#include "platform/widgets/window/MainStatusBar.h"
#include "platform/widgets/window/Skin.h"
#include "purchasing/Tfdmcmp.h"

#include <QApplication>
#include <QLocale>

namespace signin {

namespace {

const QString titulo = QStringLiteral("Compras Norvale");

const QString selectAdmin = QStringLiteral("select usua_admin from usuario where usua_cod = :CODIGO");
const QString selectCompania = QStringLiteral(R"sql(
    select com_nombre, comp_nit, comp_logo, comp_dir, comp_tels, comp_encabezado
      from compania where comp_cod = :CODIGO)sql");
const QString selectUsuarioCompania = QStringLiteral("select * from usuario where user_cod = :CODIGO");
const QString selectSucursal = QStringLiteral("select sucu_nombre from sucursales where sucu_id = :ID");

} // namespace

bool SecuenciaIngreso::falle()
{
    c_.mensajes.error(titulo, accesoNoPermitido());
    return false;
}

QString SecuenciaIngreso::ubicaciondb(const std::optional<QString>& argumento)
{
    if (argumento)
        return *argumento; // conexion.cfg is not read at all
    const auto ubicacion = leaConexionCfg(c_.dm.Diraplicacion());
    if (!ubicacion) {
        c_.mensajes.error(titulo, QStringLiteral("No se encontró el archivo de conexión con la base de datos."));
        return QString();
    }
    return *ubicacion;
}

bool SecuenciaIngreso::conecte(const QString& ruta, bool compartida, const QString& usuario, const QString& clave)
{
    const db::ConnectionParams params{ruta, usuario, clave, Tfdm::rolModulo()};
    try {
        if (compartida)
            c_.dm.conecte_compartida(params);
        else
            c_.dm.conecte_compania(params);
        return true;
    } catch (const std::exception& e) {
        c_.dm.ENoManejada(e);
        return false;
    }
}

bool SecuenciaIngreso::ejecute(const QStringList& argumentos)
{
    const LineaComandos linea = LineaComandos::desde(argumentos);
    // 1. Only the launcher starts the module.
    if (linea.claveCifrada.isEmpty() || !linea.marcadorValido() || !linea.companiaValida())
        return falle();
    const auto llaves = settings::scramblingKeys();
    if (!llaves) {
        // The keys live beside the install folder: without the install
        // settings, say which key is missing before refusing.
        c_.dm.Diraplicacion();
        return falle();
    }

    try {
        // 2.
        sesion_.modulo = core::acceso::moduloCompras;
        sesion_.separador = separador;
        // The workstation's own separators, not those of the language the
        // windows speak.
        sesion_.separadores = NumberSeparators::fromLocale(QLocale::system());
        sesion_.impresora = [&principal = principal_]() -> QPrinter& { return principal.impresora(); };
        principal_.setClave(unscramble(linea.claveCifrada, *llaves));
        sesion_.carpeta_datos = linea.ubicacion.value_or(QString());
        const QString ubicacion = ubicaciondb(linea.ubicacion);

        // 3, 4. The company and its configuration.
        if (!conecte(rutaCompania(ubicacion, linea.compania), false, linea.usuario, principal_.clave()))
            return false;
        c_.dm.cargue_configuracion();

        // 5 to 9. The shared database, only while it is read.
        if (!conecte(rutaCompartida(ubicacion), true, linea.usuario, principal_.clave()))
            return false;
        // A code longer than the column is found nowhere: the refusals below
        // say so, instead of the server's truncation error.
        const auto admin = core::ConsultasPreparadas::una_vez(*c_.dm.compartida(), selectAdmin,
                                                              {{QStringLiteral("CODIGO"), linea.usuario}});
        sesion_.es_administrador = admin && (*admin)[0].toText() == QLatin1String("S");
        sesion_.nombre_usuario = c_.dm.valide_usuario(linea.usuario);
        const bool compania = lea_compania(linea.compania);
        c_.dm.desconecte_compartida();
        if (!compania)
            return falle();

        // 10 to 12. Settings that act at start.
        sesion_.duracion_busquedas = static_cast<int>(
            c_.dm.config().entero(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
                                  QStringLiteral("DURACION DE LAS BUSQUEDAS")) * 1000);
        const QString consulta = c_.dm.configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("EXISTENCIAS"),
                                                     QStringLiteral("CODIGO COMPAÑIA CONSULTA EXISTENCIAS"));
        if (!consulta.isEmpty()) {
            c_.dmart.segunda_compania.reset();
            c_.dmart.segunda_compania.emplace(db::Database::attach(
                {rutaConsultaExistencias(ubicacion, consulta), linea.usuario, principal_.clave(), Tfdm::rolModulo()}));
        }
        ajuste_color();

        // 13, 14. The user must be registered in the company too.
        sesion_.usuario = linea.usuario;
        if (sesion_.nombre_usuario.isEmpty()) {
            c_.mensajes.error(titulo, QStringLiteral("Usuario no registrado."));
            return falle();
        }
        if (!valide_usuario_compania(linea.usuario)) {
            c_.mensajes.error(titulo, QStringLiteral("Usuario no registrado en la compañía."));
            return falle();
        }
    } catch (const std::exception& e) {
        c_.dm.ENoManejada(e);
        return false;
    }
    c_.dm.inicie_sesion(std::move(sesion_));
    despues_de_ingresar();
    return true;
}

bool SecuenciaIngreso::lea_compania(const QString& codigo)
{
    db::Transaction tr(*c_.dm.compartida(), db::Transaction::Mode::ReadOnly);
    const auto fila = db::queryOne(tr, selectCompania, {{QStringLiteral("CODIGO"), codigo}});
    if (!fila)
        return false; // another company's header would print on our documents
    sesion_.nombre_compania = fila->value(u"COM_NOMBRE").toText();
    sesion_.nit_compania = fila->value(u"COMP_NIT").toText();
    sesion_.direccion_compania = fila->value(u"COMP_DIR").toText();
    sesion_.telefonos_compania = fila->value(u"COMP_TELS").toText();
    sesion_.encabezado_compania = fila->value(u"COMP_ENCABEZADO").toText();
    const QByteArray logo = fila->value(u"COMP_LOGO").toBytes();
    if (!logo.isEmpty())
        sesion_.logo_compania.loadFromData(logo);
    return true;
}

void SecuenciaIngreso::ajuste_color()
{
    // Read once: a missing key is reported each time it is asked for.
    sesion_.color_ventana = c_.dm.configuracion(QStringLiteral("COMPRAS"), QStringLiteral("GENERAL"),
                                                QStringLiteral("COLOR VENTANA PRINCIPAL"));
    const int valor = static_cast<int>(core::texto_a_entero(sesion_.color_ventana));
    const widgets::SkinColours colores = widgets::applySkin(widgets::Skin::fromConfiguredColour(valor));
    if (c_.dm.barraEstado())
        c_.dm.barraEstado()->setSkinColours(colores);
}

bool SecuenciaIngreso::valide_usuario_compania(const QString& codigo)
{
    db::Transaction tr(*c_.dm.compania(), db::Transaction::Mode::ReadOnly);
    const auto fila = db::queryOne(tr, selectUsuarioCompania, {{QStringLiteral("CODIGO"), codigo}});
    if (!fila)
        return false;
    sesion_.sucursal = static_cast<int>(fila->value(u"SUCU_ID").toInt());
    QString agencia;
    if (sesion_.sucursal != 0) {
        const auto sucursal = db::queryOne(tr, selectSucursal, {{QStringLiteral("ID"), sesion_.sucursal}});
        sesion_.nombre_sucursal = sucursal ? (*sucursal)[0].toText() : QString();
        agencia = QString::number(sesion_.sucursal) + QLatin1Char('-') + sesion_.nombre_sucursal;
    }
    principal_.muestre_ingreso(c_.dm.configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
                                                   QStringLiteral("NOMBRE COMPAÑIA")),
                               sesion_.nombre_usuario, agencia);
    sesion_.redondeo_precios = static_cast<int>(c_.dm.config().entero(
        QStringLiteral("FACTURACION"), QStringLiteral("ARTICULOS"), QStringLiteral("REDONDEO AL MULTIPLO DE DIEZ EN PRECIOS")));
    return true;
}

void SecuenciaIngreso::despues_de_ingresar()
{
    principal_.actualice_opciones();
    // Both open through their routes, which report their own errors: the
    // user is in whatever happens there.
    if (c_.dm.config().es_si(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
                             QStringLiteral("PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CUENTAS POR PAGAR")))
        c_.ventanas().abra(navegacion::nombres::tasaCambio); // only while today's rate is missing
    // The route checks option 111 and shows the refusal; the purchases-by-
    // article consultation itself opens through it once the module has it.
    if (c_.dm.config().es_si(QStringLiteral("COMPRAS"), QStringLiteral("GENERAL"),
                             QStringLiteral("MOSTRAR LA CONSULTA DE COMPRAS X ARTICULO AL ENTRAR AL MODULO")))
        c_.ventanas().abra(navegacion::nombres::comprasPorArticulo);
    c_.dmcmp.cree_sugerido();
}

} // namespace signin
