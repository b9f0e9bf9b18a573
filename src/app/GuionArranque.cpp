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
    QCoreApplication::postEvent(destino, new QKeyEvent(QEvent::KeyPress, tecla.key(), tecla.keyboardModifiers()));
    QCoreApplication::postEvent(destino, new QKeyEvent(QEvent::KeyRelease, tecla.key(), tecla.keyboardModifiers()));
}

// The keys one after another, each to where the previous one left the focus.
void teclee(QWidget& principal, const QString& teclas)
{
    int espera = 150;
    for (const QString& texto : teclas.split(u',', Qt::SkipEmptyParts)) {
        const QKeySequence secuencia(texto.trimmed());
        if (secuencia.isEmpty()) {
            std::fprintf(stderr, "NORVALE_TECLAS: no se entiende la tecla %s\n", qPrintable(texto));
            continue;
        }
        QTimer::singleShot(espera, &principal, [tecla = secuencia[0]] { envie(tecla); });
        espera += 60;
    }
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
    teclee(principal, qEnvironmentVariable("NORVALE_TECLAS"));

    const QString captura = qEnvironmentVariable("NORVALE_CAPTURA");
    if (!captura.isEmpty()) {
        QTimer::singleShot(900, &principal, [&principal, captura] {
            QApplication::exit(pantalla(principal).save(captura) ? 0 : 1);
        });
    } else if (qEnvironmentVariable("NORVALE_SALIR_TRAS_INGRESO") == QLatin1String("1")) {
        QTimer::singleShot(0, [] { QApplication::exit(0); });
    }
}
