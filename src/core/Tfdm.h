#pragma once
// The shared data module: the company and shared connections, the
// configuration cache, the error handlers and status-bar messages, and the
// sign-in values every window reads. One exists for the life of the program.

#include "core/session/Sesion.h"
#include "platform/amount/Amount.h"
#include "platform/db/Database.h"
#include "platform/handover/Slot.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace widgets { class MessageService; class MainStatusBar; }
namespace dataset { class RecordSet; class Field; }
namespace core { class Configuracion; class ConsultasPreparadas; class ServicioErrores; }
namespace core::numeracion { class Numeracion; }

class Tfdm : public QObject {
    Q_OBJECT
    core::Sesion sesion_;
    bool sesionIniciada_ = false;

public:
    explicit Tfdm(widgets::MessageService& mensajes, QObject* parent = nullptr);
    ~Tfdm() override;

    widgets::MessageService& mensajes() const { return mensajes_; }
    // The main window hands its status bar over when it is created.
    void setBarraEstado(widgets::MainStatusBar* barra);
    widgets::MainStatusBar* barraEstado() const { return barra_; }

    // --- connections -------------------------------------------------------
    // Replaces the connection; db::Error when it cannot be opened.
    void conecte_compania(const db::ConnectionParams& params);
    // A company connection the server dropped (it was restarted, the network
    // failed) attached again in place, so record sets and look-ups keep
    // working on the same connection object. True when it was; a server not
    // back yet throws and leaves the old connection as it was.
    bool reconecte_compania_si_se_perdio();
    void conecte_compartida(const db::ConnectionParams& params);
    void desconecte_compartida();
    db::Database* compania() { return compania_ ? &*compania_ : nullptr; }
    db::Database* compartida() { return compartida_ ? &*compartida_ : nullptr; }
    // The data modules' look-ups on the company, prepared once per connection.
    core::ConsultasPreparadas& consultas() const;
    // The role the installation grants the module's users on its databases.
    static QString rolModulo() { return QStringLiteral("NORVALE_COMPRAS"); }

    // --- configuration -------------------------------------------------------
    void cargue_configuracion();
    QString configuracion(const QString& modulo, const QString& categoria, const QString& propiedad);
    core::Configuracion& config() const;

    // The amount in upper-case Spanish words, worded by the three GENERAL
    // settings as they stand at this call (a reload changes the next one).
    QString numero_a_letras(Amount monto);

    // --- errors and messages ---------------------------------------------------
    core::ServicioErrores& errores() const;
    void ConfigurarProviders(const QList<dataset::RecordSet*>& conjuntos);
    void ENoManejada(const std::exception& error);
    void mostrar_advertencia(const QString& texto);
    void mostrar_alerta(const QString& texto);
    void valide_fecha(dataset::Field& campo);
    // While set, fetching shows no wait notice.
    void setModoSilencioso(bool on);

    // The install folder, read anew each time; empty, after telling the
    // user, when the installation does not name one.
    QString Diraplicacion();

    // --- users and access rights -----------------------------------------------------
    // Display name in the shared database; empty (after the error message) when absent.
    QString valide_usuario(const QString& codigo);
    // Whether the signed-in user holds the option of the module (option
    // numbers in core/access/OpcionesAcceso.h). Each call reads the rights
    // anew; administrators pass without a query. db::Error when the rights
    // cannot be read: the guarded action must not happen.
    bool valide_acceso(const QString& modulo, int opcion) const;
    bool acceso_editacomproba(const QString& modulo, int opcion) const;

    // --- document types and numbering ------------------------------------------------
    core::numeracion::Numeracion& numeracion() const;
    static QString complete_numero(const QString& numero);
    static QString complete_numero3(const QString& numero);
    void registre_prefijo(int tipo);
    bool existe_numero(int tipo, const QString& prefijo, const QString& numero);
    bool valide_numero(int tipo, const QString& prefijo, const QString& actual, dataset::Field& numero);
    QString num_documento(int tipo, std::int64_t identificador);
    QString nombre_tipo(int tipo);

    // --- sign-in values ---------------------------------------------------------------
    const core::Sesion& sesion() const { return sesion_; }
    // Once, by the sign-in when the user is in; std::logic_error when the
    // session had been started already (nothing of it changes afterwards).
    void inicie_sesion(core::Sesion sesion);
    bool sesion_iniciada() const { return sesionIniciada_; }
    // The values the windows read on the shared module, as views of the
    // session: nobody writes them.
    const QString& modulo = sesion_.modulo;
    const QString& usuario = sesion_.usuario;
    const QString& nombre_usuario = sesion_.nombre_usuario;
    const int& sucursal = sesion_.sucursal;
    const int& duracion_busquedas = sesion_.duracion_busquedas;
    const QString& color_ventana = sesion_.color_ventana;
    const bool& es_administrador = sesion_.es_administrador;

    // --- hand-over slots --------------------------------------------------------------
    handover::Slot<QString> articulo_seleccionado;
    handover::Slot<QString> articulo_actual;
    handover::Slot<QString> grupo_actual;
    handover::Slot<QString> tarifa_actual;
    handover::Slot<QString> articulo_existencias;
    handover::Slot<QDate> fecha_existencias;
    handover::Slot<QString> orden_articulos;
    handover::Slot<bool> reabrir_articulo;
    handover::Slot<QString> articulo_lista;
    handover::Slot<bool> desde_menu;
    handover::Slot<bool> seleccion_modal;
    handover::Slot<int> tipo_contabilizar;
    handover::Slot<QString> id_contabilizar;
    handover::Slot<bool> mostrar_contabilizacion;
    handover::Slot<int> formato_tipo;
    handover::Slot<QString> formato_prefijo;
    handover::Slot<int> doc_cxp_tipo;
    handover::Slot<int> doc_cxp_id;
    handover::Slot<int> consolidacion_cxp;
    // Found-document slots of the transport documents, which have no data
    // module of their own in this program.
    handover::Slot<int> id_remesa;     // 85 and 87
    handover::Slot<int> id_tiquete;    // 86
    handover::Slot<int> id_manifiesto; // 88
    handover::Slot<int> id_planilla;   // 89

private:
    struct Servicios;
    widgets::MessageService& mensajes_;
    widgets::MainStatusBar* barra_ = nullptr;
    std::optional<db::Database> compania_;
    std::optional<db::Database> compartida_;
    std::unique_ptr<Servicios> servicios_;
};
