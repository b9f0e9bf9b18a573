#pragma once
// "Nueva cuenta": accounts entered one after another. A typed code that
// exists is refused; a new one takes its parent's third-party, cost-centre
// and retention flags. "PUC" fills the account from the standard chart.

#include "core/windows/Ventana.h"

class FormaCuenta;

class Tfnvacuenta : public core::Ventana {
    Q_OBJECT
public:
    explicit Tfnvacuenta(Contexto& contexto);

    // Option 0 of "CONTABILIDAD"; without it message A, and no window.
    static bool permitida(Contexto& contexto);
    static QString ya_existe(const QString& cuenta)
    {
        return QStringLiteral("La cuenta ") + cuenta + QStringLiteral(" ya existe.");
    }

    FormaCuenta* Forma = nullptr;

private:
    // False when the code was refused (then emptied).
    bool al_escribir_codigo();
    void traiga_del_puc();
    void grabe();
    void empiece();

    QString revisado_;
};
