#pragma once
// Error reporting and the main window's status-bar messages, shared by
// every window through the shared data module. Every failure reaches the
// user the same way: a line in ERRORES.TXT, the raw message in the status
// bar, then a Spanish text in an error dialog.
//
// The main window and the company connection exist only after sign-in, so
// they are handed over when they do; until then the status-bar messages do
// nothing and the look-ups in the company database answer as if the tables
// were empty.

#include "core/config/Configuracion.h"
#include "platform/dataset/RecordSet.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>

namespace db { class Database; class Error; }
namespace widgets { class MainStatusBar; class MessageService; }

namespace core {

class ServicioErrores {
public:
    // directorio_aplicacion: the install folder, read anew on each call;
    // empty when it is not set (the function itself tells the user).
    // usuario: the signed-in user's code, for the log.
    ServicioErrores(widgets::MessageService& mensajes, Configuracion& configuracion,
                    std::function<QString()> directorio_aplicacion, std::function<QString()> usuario);

    void setBarraEstado(widgets::MainStatusBar* barra);
    // The caption of the window the clerk works in, which titles the error
    // dialogs; "Error" until one is given.
    void setTituloVentana(std::function<QString()> titulo) { tituloVentana_ = std::move(titulo); }
    // A connection handed over again (attached anew after a lost one) may
    // be lost again, and that is told at once.
    void setCompania(db::Database* compania)
    {
        compania_ = compania;
        perdida_.invalidate();
    }
    // While set, fetching shows no wait notice.
    void setModoSilencioso(bool on) { modoSilencioso_ = on; }
    bool modoSilencioso() const { return modoSilencioso_; }

    // Installs the shared handlers on the record sets a window or a records
    // class lists (its conjuntos()): apply, edit, post and delete errors,
    // the wait notice while fetching, packets of 1000 rows. The sets are
    // named, not searched for, because a set held as a member has no parent
    // to be found through.
    void ConfigurarProviders(const QList<dataset::RecordSet*>& conjuntos);

    // A row the server refused while a record set's changes were applied:
    // the whole apply is abandoned, the server keeps nothing, the changes
    // stay pending in the cache.
    dataset::ApplyAction ManejarError(dataset::RecordSet& proveedor, const db::Error& error, dataset::UpdateKind tipo);
    // An edit, post or delete the record set refused: abandoned silently
    // after the message.
    dataset::ErrorAction ManejarClientError(dataset::RecordSet& conjunto, const dataset::DataError& error);
    // Whatever nothing else caught, at the event-dispatch boundary. The
    // silent cancel (dataset::Abort) is not an error and shows nothing.
    void ENoManejada(const std::exception& error);
    void ENoManejada(std::exception_ptr error);

    // Status bar. Warnings and reminders last "DURACION DE LAS ADVERTENCIAS"
    // tenths of a second; a value that is not a number raises ErrorConversion.
    void mostrar_advertencia(const QString& texto);
    void mostrar_alerta(const QString& texto);
    void mostrar_mensaje();
    void quitar_mensaje();

    // After a document date changes: the company's lock date and the
    // furthest future date allowed. Corrects the field and says why.
    void valide_fecha(dataset::Field& campo);
    QString razon_anulacion(int tipo, std::int64_t identificador);
    // The Windows printer of a print code, from impresoras.cfg.
    QString nombre_impresora(const QString& codigo);
    // The name users know a column by; the column itself when not described.
    QString nombre_campo(const QString& columna);

    // Where the next log line goes.
    QString archivo_bitacora() const;

private:
    void registre(const QString& crudo);
    // A lost connection fails every step that follows it: the clerk reads
    // it once, the log and the bar get every one.
    void diga(const std::exception& error, const QString& texto);
    // The clerk reads in the bar what the dialog says; the raw message
    // stays in the log.
    enum class EnBarra { Texto, Dejela };
    void muestre(const QString& texto, EnBarra barra = EnBarra::Texto);
    QString titulo(const QString& sinVentana) const;

    widgets::MessageService& mensajes_;
    Configuracion& configuracion_;
    std::function<QString()> directorioAplicacion_;
    std::function<QString()> usuario_;
    std::function<QString()> tituloVentana_;
    QPointer<widgets::MainStatusBar> barra_;
    db::Database* compania_ = nullptr;
    bool modoSilencioso_ = false;
    bool corrigiendoFecha_ = false;
    QElapsedTimer perdida_;
};

} // namespace core
