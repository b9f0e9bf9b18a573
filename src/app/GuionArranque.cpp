#include "app/GuionArranque.h"

#include "app/Tfprincipal.h"
#include "app/navegacion/Navegador.h"
#include "app/navegacion/Rutas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

#include <cstdio>

namespace {

// One key to whatever has the focus at that moment, posted, so that a key
// that opens a dialog does not hold up the script.
void envie(QKeyCombination tecla)
{
    QWidget* destino = QApplication::focusWidget();
    if (!destino)
        destino = QApplication::activeWindow();
    if (!destino) {
        std::fprintf(stderr, "NORVALE_TECLAS: ninguna ventana tiene el foco\n");
        return;
    }
    // A printable key carries its character, as a keyboard's does, so that
    // a script can type codes and quantities into the fields.
    const int codigo = tecla.key();
    const bool imprimible = codigo >= Qt::Key_Space && codigo <= Qt::Key_AsciiTilde
        && !(tecla.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const QString texto = imprimible ? QString(QChar(codigo)) : QString();
    QCoreApplication::postEvent(destino, new QKeyEvent(QEvent::KeyPress, codigo, tecla.keyboardModifiers(), texto));
    QCoreApplication::postEvent(destino, new QKeyEvent(QEvent::KeyRelease, codigo, tecla.keyboardModifiers(), texto));
}

// The keys one after another, each to where the previous one left the focus:
// the next one is sent only once the previous one has been handled, however
// long that took; then `despues` runs.
void teclee(QWidget& principal, const QString& teclas, std::function<void()> despues)
{
    auto pendientes = std::make_shared<std::vector<QKeyCombination>>();
    for (const QString& texto : teclas.split(u',', Qt::SkipEmptyParts)) {
        const QKeySequence secuencia(texto.trimmed());
        if (secuencia.isEmpty())
            std::fprintf(stderr, "NORVALE_TECLAS: no se entiende la tecla %s\n", qPrintable(texto));
        else
            pendientes->push_back(secuencia[0]);
    }
    // The step holds itself weakly; the timer waiting to run it holds it.
    auto siguiente = std::make_shared<std::function<void(std::size_t)>>();
    *siguiente = [&principal, pendientes, despues = std::move(despues),
                  yo = std::weak_ptr(siguiente)](std::size_t i) {
        if (i == pendientes->size()) {
            despues();
            return;
        }
        envie((*pendientes)[i]);
        QTimer::singleShot(60, &principal, [paso = yo.lock(), i] { (*paso)(i + 1); });
    };
    QTimer::singleShot(150, &principal, [siguiente] { (*siguiente)(0); });
}

QPixmap pantalla(QWidget& principal)
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QPixmap todo = screen->grabWindow(0);
        if (!todo.isNull())
            return todo;
    }
    return principal.grab();
}

} // namespace

void siga_guion_arranque(Tfprincipal& principal)
{
    // Without a window manager nobody activates the window: the focus (and
    // the keys below) would go nowhere.
    principal.activateWindow();
    for (const QString& ruta : qEnvironmentVariable("NORVALE_ABRIR").split(u',', Qt::SkipEmptyParts)) {
        if (!navegacion::ruta(ruta))
            std::fprintf(stderr, "NORVALE_ABRIR: no hay una ruta %s\n", qPrintable(ruta));
        else
            principal.navegador().abra(ruta);
    }
    if (qEnvironmentVariable("NORVALE_MAXIMIZAR") == QLatin1String("1")) {
        if (auto* area = principal.findChild<QMdiArea*>())
            if (QMdiSubWindow* activa = area->activeSubWindow())
                activa->showMaximized();
    }
    const QString captura = qEnvironmentVariable("NORVALE_CAPTURA");
    const bool salir = qEnvironmentVariable("NORVALE_SALIR_TRAS_INGRESO") == QLatin1String("1");
    teclee(principal, qEnvironmentVariable("NORVALE_TECLAS"), [&principal, captura, salir] {
        if (!captura.isEmpty()) {
            QTimer::singleShot(750, &principal, [&principal, captura] {
                QApplication::exit(pantalla(principal).save(captura) ? 0 : 1);
            });
        } else if (salir) {
            QTimer::singleShot(0, [] { QApplication::exit(0); });
        }
    });
}
