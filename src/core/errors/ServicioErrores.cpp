#include "core/errors/ServicioErrores.h"

#include "core/errors/BitacoraErrores.h"
#include "core/errors/TextosError.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/messages/MessageService.h"
#include "platform/widgets/window/MainStatusBar.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include <chrono>

namespace core {

namespace {

const QString tituloError = QStringLiteral("Error");
const QString tituloInformacion = QStringLiteral("Información");

const QString nombresCampos = QStringLiteral(R"sql(
    SELECT NOMBRE, DESCRIPCION
      FROM NOMBRES_CAMPOS)sql");

const QString anulacion = QStringLiteral(R"sql(
    SELECT AUDI_RAZON, AUDI_USUARIO
      FROM AUDITORIA
     WHERE TIDO_COD = :TIPO
       AND AUDI_IDDOC = :IDDOC
       AND AUDI_OPER = 'A'
     ORDER BY AUDI_ID DESC)sql");

// Files written on Windows workstations come in the ANSI code page.
QString decodifique(const QByteArray& linea)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8(linea);
    if (utf8.hasError())
        return QString::fromLatin1(linea);
    return texto;
}

} // namespace

ServicioErrores::ServicioErrores(widgets::MessageService& mensajes, Configuracion& configuracion,
                                 std::function<QString()> directorio_aplicacion, std::function<QString()> usuario)
    : mensajes_(mensajes)
    , configuracion_(configuracion)
    , directorioAplicacion_(std::move(directorio_aplicacion))
    , usuario_(std::move(usuario))
{
}

void ServicioErrores::setBarraEstado(widgets::MainStatusBar* barra)
{
    barra_ = barra;
}

// --- handlers ---------------------------------------------------------------

void ServicioErrores::ConfigurarProviders(const QList<dataset::RecordSet*>& conjuntos)
{
    for (dataset::RecordSet* conjunto : conjuntos) {
        if (!conjunto)
            continue;
        // A nested set's rows are applied with its master's, so the master's
        // handler reports them under the master's table, as one save.
        if (!conjunto->master()) {
            conjunto->onUpdateError.add([this, conjunto](dataset::RecordSet&, const db::Error& e, dataset::UpdateKind tipo) {
                return ManejarError(*conjunto, e, tipo);
            });
        }
        conjunto->setPacketRecords(1000);
        conjunto->beforeFetch.add([this](dataset::RecordSet&) { mostrar_mensaje(); });
        conjunto->afterFetch.add([this](dataset::RecordSet&) { quitar_mensaje(); });
        const auto cliente = [this](dataset::RecordSet& s, const dataset::DataError& e) { return ManejarClientError(s, e); };
        conjunto->onEditError.add(cliente);
        conjunto->onPostError.add(cliente);
        conjunto->onDeleteError.add(cliente);
    }
}

QString ServicioErrores::archivo_bitacora() const
{
    QString carpeta = directorioAplicacion_ ? directorioAplicacion_() : QString();
    if (carpeta.isEmpty()) {
        carpeta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir().mkpath(carpeta);
    }
    return QDir(carpeta).filePath(QString::fromLatin1(archivoErrores));
}

void ServicioErrores::registre(const QString& crudo)
{
    const QString usuario = usuario_ ? usuario_() : QString();
    agregue_a_bitacora(archivo_bitacora(), linea_bitacora(QDateTime::currentDateTime(), usuario, crudo));
}

void ServicioErrores::diga(const std::exception& error, const QString& texto)
{
    // The steps that fail one after another come within moments of the last.
    constexpr qint64 rafaga = 2000;
    const auto* e = dynamic_cast<const db::Error*>(&error);
    const bool perdida = e && clasifique(*e).falla == FallaServidor::ConexionPerdida;
    if (perdida && perdida_.isValid() && perdida_.elapsed() < rafaga) {
        if (barra_)
            barra_->setMessageText(en_una_linea(texto));
    } else {
        muestre(texto);
    }
    // Counted once the box is closed.
    if (perdida)
        perdida_.start();
}

void ServicioErrores::muestre(const QString& texto, EnBarra barra)
{
    if (barra_ && barra == EnBarra::Texto)
        barra_->setMessageText(en_una_linea(texto));
    // The service beeps before an error box.
    mensajes_.error(titulo(tituloError), texto);
}

QString ServicioErrores::titulo(const QString& sinVentana) const
{
    const QString caption = tituloVentana_ ? tituloVentana_() : QString();
    return caption.isEmpty() ? sinVentana : caption;
}

dataset::ApplyAction ServicioErrores::ManejarError(dataset::RecordSet& proveedor, const db::Error& error, dataset::UpdateKind)
{
    registre(error.text());
    diga(error, texto_error_grabacion(error, tabla_del_proveedor(proveedor)));
    return dataset::ApplyAction::Abort;
}

dataset::ErrorAction ServicioErrores::ManejarClientError(dataset::RecordSet& conjunto, const dataset::DataError& error)
{
    registre(error.message());
    // The record set's own messages often start with its name already.
    const QString nombre = conjunto.objectName().isEmpty() ? error.dataSet() : conjunto.objectName();
    const QString prefijo = nombre + QStringLiteral(": ");
    mostrar_advertencia(error.message().startsWith(prefijo) ? error.message() : prefijo + error.message());
    // The warning above already names the record set and the failure.
    muestre(texto_error_cliente(error, conjunto, [this](const QString& c) { return nombre_campo(c); }), EnBarra::Dejela);
    return dataset::ErrorAction::Abort;
}

void ServicioErrores::ENoManejada(const std::exception& error)
{
    registre(mensaje_crudo(error));
    diga(error, texto_error_no_manejado(error));
}

void ServicioErrores::ENoManejada(std::exception_ptr error)
{
    if (!error)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const dataset::Abort&) {
    } catch (const std::exception& e) {
        ENoManejada(e);
    } catch (...) {
        ENoManejada(std::runtime_error("Error desconocido"));
    }
}

// --- status bar ---------------------------------------------------------------

namespace {

std::chrono::milliseconds duracionAdvertencias(const Configuracion& configuracion)
{
    return std::chrono::milliseconds(configuracion.entero(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
                                                         QStringLiteral("DURACION DE LAS ADVERTENCIAS"))
                                     * 100);
}

} // namespace

void ServicioErrores::mostrar_advertencia(const QString& texto)
{
    if (!barra_)
        return;
    barra_->showWarning(texto, duracionAdvertencias(configuracion_));
}

void ServicioErrores::mostrar_alerta(const QString& texto)
{
    if (!barra_)
        return;
    // The duration is read only when the reminder will show.
    if (barra_->state() != widgets::StatusState::Idle) {
        barra_->showReminder(texto, {});
        return;
    }
    barra_->showReminder(texto, duracionAdvertencias(configuracion_));
}

void ServicioErrores::mostrar_mensaje()
{
    if (barra_ && !modoSilencioso_)
        barra_->beginFetch();
}

void ServicioErrores::quitar_mensaje()
{
    if (barra_)
        barra_->endFetch();
}

// --- look-ups -------------------------------------------------------------------

namespace {

std::int64_t diasFuturos(const Configuracion& configuracion)
{
    return configuracion.entero(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
                                QStringLiteral("MAXIMO NUMERO DE DIAS PARA DOCUMENTOS FUTUROS"));
}

} // namespace

// Setting the field runs its change handler again, which checks the
// correction the same way: a correction to today may still be locked and
// move on to the lock date. When the correction can never pass (a lock date
// beyond the last future day allowed, as after a slip such as 20290630, or
// a negative number of days), the messages would follow each other for
// ever: the field then takes today and is not checked again.
void ServicioErrores::valide_fecha(dataset::Field& campo)
{
    if (corrigiendoFecha_)
        return;
    const QDate fecha = campo.asDate();
    if (campo.isNull() || !fecha.isValid())
        return;
    const std::optional<QDate> bloqueo =
        configuracion_.fecha(QStringLiteral("CONTABILIDAD"), QStringLiteral("GENERAL"), QStringLiteral("FECHA DE BLOQUEO"));
    if (!bloqueo)
        return;
    const QDate hoy = QDate::currentDate();
    const auto corrija = [&](const QDate& correccion, bool revisar) {
        if (revisar) {
            campo.setDate(correccion);
            return;
        }
        corrigiendoFecha_ = true;
        struct Fin { bool& bandera; ~Fin() { bandera = false; } } fin{corrigiendoFecha_};
        campo.setDate(correccion);
    };
    if (fecha < *bloqueo) {
        mensajes_.information(titulo(tituloInformacion),
                              QStringLiteral("La compañía esta bloqueada a: ") + bloqueo->toString(QStringLiteral("yyyy/MM/dd")));
        const QDate desbloqueada = hoy < *bloqueo ? *bloqueo : hoy;
        const bool pasa = desbloqueada <= hoy.addDays(diasFuturos(configuracion_));
        corrija(pasa ? desbloqueada : hoy, pasa);
        return;
    }
    const QDate limite = hoy.addDays(diasFuturos(configuracion_));
    if (fecha > limite) {
        mensajes_.information(titulo(tituloInformacion),
                              QStringLiteral("La fecha del documento es demasiado lejana. Revise la fecha del mismo y la fecha del sistema."));
        // Today passes, or is locked and the lock date passes.
        corrija(hoy, hoy <= limite && *bloqueo <= limite);
    }
}

QString ServicioErrores::razon_anulacion(int tipo, std::int64_t identificador)
{
    const QString prefijo = QStringLiteral("Sin explicación del usuario. Anulado por:");
    if (!compania_)
        return prefijo;
    db::Transaction tr(*compania_, db::Transaction::Mode::ReadOnly);
    const std::optional<db::Row> fila = db::queryOne(tr, anulacion, {{QStringLiteral("TIPO"), tipo}, {QStringLiteral("IDDOC"), identificador}});
    tr.commit();
    if (!fila)
        return prefijo;
    const QString razon = (*fila)[0].toText();
    const QString usuario = (*fila)[1].toText();
    if (razon.trimmed().isEmpty())
        return prefijo + usuario;
    return razon + QStringLiteral(". Anulado por:") + usuario;
}

QString ServicioErrores::nombre_impresora(const QString& codigo)
{
    const QString carpeta = directorioAplicacion_ ? directorioAplicacion_() : QString();
    // Without an install folder the file is looked for at the root, as
    // every other install file is.
    const QString archivo = QDir(carpeta.isEmpty() ? QDir::rootPath() : carpeta).filePath(QStringLiteral("impresoras.cfg"));
    QFile file(archivo);
    if (!file.open(QIODevice::ReadOnly)) {
        mensajes_.error(titulo(tituloError), QStringLiteral("Error abriendo el archivo") + QDir::toNativeSeparators(archivo));
        return {};
    }
    // "code,name" per line; the code may occur anywhere in the line, so
    // "1" also finds the line "01,Caja principal".
    const QString buscado = codigo + u',';
    while (!file.atEnd()) {
        QString linea = decodifique(file.readLine());
        while (linea.endsWith(u'\n') || linea.endsWith(u'\r'))
            linea.chop(1);
        const qsizetype en = linea.indexOf(buscado);
        if (en >= 0)
            return linea.mid(en + buscado.size());
    }
    return {};
}

QString ServicioErrores::nombre_campo(const QString& columna)
{
    if (!compania_)
        return columna;
    // Read whole at each call: the descriptions are few and the table is
    // edited by the suite's administrator while we run.
    db::Transaction tr(*compania_, db::Transaction::Mode::ReadOnly);
    const std::vector<db::Row> filas = db::queryAll(tr, nombresCampos);
    tr.commit();
    for (const db::Row& fila : filas) {
        if (fila[0].toText() != columna)
            continue;
        const QString descripcion = fila[1].toText();
        return descripcion.isEmpty() ? columna : descripcion;
    }
    return columna;
}

} // namespace core
