#pragma once
// The sign-in: from the launcher's command line to a signed-in main window.
// Connects to the company and the shared database, identifies the user,
// loads the company header and the configuration, and applies the settings
// that act at start. Every failure shows its messages and ends the sequence;
// the caller ends the module.

#include "core/Contexto.h"
#include "core/session/Sesion.h"

#include <QString>
#include <QStringList>

class Tfprincipal;

namespace signin {

class SecuenciaIngreso {
public:
    SecuenciaIngreso(Contexto& contexto, Tfprincipal& principal) : c_(contexto), principal_(principal) {}
    // true when the user is signed in.
    bool ejecute(const QStringList& argumentos);

    static QString accesoNoPermitido()
    {
        return QStringLiteral("Acceso no permitido. Ingrese al módulo principal o especifique un nombre de usuario válido.");
    }

private:
    bool falle();
    QString ubicaciondb(const std::optional<QString>& argumento);
    bool conecte(const QString& ruta, bool compartida, const QString& usuario, const QString& clave);
    bool lea_compania(const QString& codigo);
    void ajuste_color();
    bool valide_usuario_compania(const QString& codigo);
    void despues_de_ingresar();

    Contexto& c_;
    Tfprincipal& principal_;
    // Gathered step by step; the shared module gets it once the user is in.
    core::Sesion sesion_;
};

} // namespace signin
