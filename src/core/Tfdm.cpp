#include "core/Tfdm.h"

#include "core/access/ControlAcceso.h"
#include "core/config/Configuracion.h"
#include "core/errors/ServicioErrores.h"
#include "core/errors/TextosError.h"
#include "core/lookups/ConsultasPreparadas.h"
#include "core/numbering/Numeracion.h"
#include "core/words/NumeroALetras.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/settings/InstallSettings.h"
#include "platform/widgets/messages/MessageService.h"
#include "platform/widgets/window/MainStatusBar.h"

#include <stdexcept>

namespace {

const QString selectNombreUsuario = QStringLiteral("select usua_nombre from usuario where usua_cod = :CODIGO");

} // namespace

struct Tfdm::Servicios {
    core::Configuracion configuracion;
    core::ServicioErrores errores;
    core::ControlAcceso acceso;
    core::numeracion::Numeracion numeracion;
    core::ConsultasPreparadas consultas;

    Servicios(widgets::MessageService& mensajes, Tfdm& dm)
        : configuracion(mensajes)
        , errores(mensajes, configuracion, [&dm] { return dm.Diraplicacion(); }, [&dm] { return dm.sesion().usuario; })
        , acceso([&dm] { return dm.compania(); }, [&dm] { return dm.sesion().usuario; },
                 [&dm] { return dm.sesion().es_administrador; })
        , numeracion([&dm] { return dm.compania(); }, mensajes)
        , consultas([&dm] { return dm.compania(); })
    {
    }
};

Tfdm::Tfdm(widgets::MessageService& mensajes, QObject* parent)
    : QObject(parent), mensajes_(mensajes), servicios_(std::make_unique<Servicios>(mensajes, *this))
{
    const core::numeracion::RanuraDocumento transporte[] = {
        {85, &id_remesa}, {86, &id_tiquete}, {87, &id_remesa}, {88, &id_manifiesto}, {89, &id_planilla}};
    servicios_->numeracion.registre_ranuras(transporte);
}

Tfdm::~Tfdm() = default;

void Tfdm::inicie_sesion(core::Sesion sesion)
{
    if (sesionIniciada_)
        throw std::logic_error("the session is started once, by the sign-in");
    sesion_ = std::move(sesion);
    sesionIniciada_ = true;
}

core::Configuracion& Tfdm::config() const { return servicios_->configuracion; }
core::ServicioErrores& Tfdm::errores() const { return servicios_->errores; }
core::ConsultasPreparadas& Tfdm::consultas() const { return servicios_->consultas; }

void Tfdm::setBarraEstado(widgets::MainStatusBar* barra)
{
    barra_ = barra;
    servicios_->errores.setBarraEstado(barra);
}

void Tfdm::conecte_compania(const db::ConnectionParams& params)
{
    servicios_->errores.setCompania(nullptr);
    // Released while the connection they were prepared on still stands.
    servicios_->consultas.olvide();
    compania_.reset();
    compania_.emplace(db::Database::attach(params));
    servicios_->errores.setCompania(&*compania_);
}

bool Tfdm::reconecte_compania_si_se_perdio()
{
    if (!compania_)
        return false;
    try {
        db::Transaction t(*compania_, db::Transaction::Mode::ReadOnly);
        db::queryOne(t, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        return false;
    } catch (const db::Error& e) {
        if (core::clasifique(e).falla != core::FallaServidor::ConexionPerdida)
            throw;
    }
    db::Database nueva = db::Database::attach(compania_->params());
    servicios_->errores.setCompania(nullptr);
    servicios_->consultas.olvide();
    compania_.reset();
    compania_.emplace(std::move(nueva));
    servicios_->errores.setCompania(&*compania_);
    return true;
}

void Tfdm::conecte_compartida(const db::ConnectionParams& params)
{
    compartida_.reset();
    compartida_.emplace(db::Database::attach(params));
}

void Tfdm::desconecte_compartida() { compartida_.reset(); }

void Tfdm::cargue_configuracion()
{
    if (compania_)
        servicios_->configuracion.cargue_configuracion(*compania_);
}

QString Tfdm::configuracion(const QString& modulo, const QString& categoria, const QString& propiedad)
{
    return servicios_->configuracion.configuracion(modulo, categoria, propiedad);
}

QString Tfdm::numero_a_letras(Amount monto)
{
    const QString general = QStringLiteral("GENERAL");
    auto clave = [&](QStringView propiedad) { return configuracion(general, general, propiedad.toString()); };
    return words::numero_a_letras(monto, {clave(words::claveMoneda), clave(words::claveFraccion),
                                          clave(words::claveCierre)});
}

void Tfdm::ConfigurarProviders(const QList<dataset::RecordSet*>& conjuntos)
{
    servicios_->errores.ConfigurarProviders(conjuntos);
}
void Tfdm::ENoManejada(const std::exception& error) { servicios_->errores.ENoManejada(error); }
void Tfdm::mostrar_advertencia(const QString& texto) { servicios_->errores.mostrar_advertencia(texto); }
void Tfdm::mostrar_alerta(const QString& texto) { servicios_->errores.mostrar_alerta(texto); }
void Tfdm::valide_fecha(dataset::Field& campo) { servicios_->errores.valide_fecha(campo); }
void Tfdm::setModoSilencioso(bool on) { servicios_->errores.setModoSilencioso(on); }

QString Tfdm::Diraplicacion()
{
    const QString carpeta = settings::installFolder();
    if (carpeta.isEmpty())
        mensajes_.error(QStringLiteral("Compras Norvale"),
                        QStringLiteral("No se encontró la Clave HKEY_LOCAL_MACHINE\\Software\\Orvik\\Norvale2009\\Directorio"));
    return carpeta;
}

QString Tfdm::valide_usuario(const QString& codigo)
{
    if (!compartida_)
        return QString();
    // A code longer than the column is no user either.
    const auto fila =
        core::ConsultasPreparadas::una_vez(*compartida_, selectNombreUsuario, {{QStringLiteral("CODIGO"), codigo}});
    if (!fila) {
        mensajes_.error(QStringLiteral("Compras Norvale"), QStringLiteral("Nombre de usuario incorrecto"));
        return QString();
    }
    return (*fila)[0].toText();
}

bool Tfdm::valide_acceso(const QString& modulo, int opcion) const
{
    return servicios_->acceso.valide_acceso(modulo, opcion);
}

bool Tfdm::acceso_editacomproba(const QString& modulo, int opcion) const
{
    return servicios_->acceso.acceso_editacomproba(modulo, opcion);
}

core::numeracion::Numeracion& Tfdm::numeracion() const { return servicios_->numeracion; }
QString Tfdm::complete_numero(const QString& numero) { return core::numeracion::complete_numero(numero); }
QString Tfdm::complete_numero3(const QString& numero) { return core::numeracion::complete_numero3(numero); }
void Tfdm::registre_prefijo(int tipo) { servicios_->numeracion.registre_prefijo(tipo); }

bool Tfdm::existe_numero(int tipo, const QString& prefijo, const QString& numero)
{
    return servicios_->numeracion.existe_numero(tipo, prefijo, numero);
}

bool Tfdm::valide_numero(int tipo, const QString& prefijo, const QString& actual, dataset::Field& numero)
{
    return servicios_->numeracion.valide_numero(tipo, prefijo, actual, numero, QStringLiteral("Compras Norvale"));
}

QString Tfdm::num_documento(int tipo, std::int64_t identificador)
{
    return servicios_->numeracion.num_documento(tipo, identificador);
}

QString Tfdm::nombre_tipo(int tipo) { return servicios_->numeracion.nombre_tipo(tipo); }
