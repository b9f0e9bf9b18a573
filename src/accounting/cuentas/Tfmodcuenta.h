#pragma once
// "Modificar cuenta": one account of the chart at a time, in code order
// (F4 previous, F5 next). A change of its third-party, cost-centre or
// retention flag may be carried to every account below it.

#include "accounting/cuentas/RegistroCuentas.h"
#include "core/windows/Ventana.h"

#include <QStringList>

class FormaCuenta;

class Tfmodcuenta : public core::Ventana {
    Q_OBJECT
public:
    explicit Tfmodcuenta(Contexto& contexto);

    static QString pregunta_subcuentas() { return QStringLiteral("Desea aplicar el cambio a las subcuentas?"); }

    FormaCuenta* Forma = nullptr;
    QString actual() const { return posicion_ >= 0 ? codigos_.value(posicion_) : QString(); }

private:
    void muestre(int posicion);
    // False when the account was not stored (the clerk was told why).
    bool grabe();
    void muevase(int paso);

    QStringList codigos_;
    int posicion_ = -1;
    DatosCuenta mostrada_;
};
