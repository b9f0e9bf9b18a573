#pragma once
// The boxes of one account of the chart, shared by the new-account and the
// modify-account windows, with the rules between them: the retention flag
// needs a third party and opens the base and percentage; "Aj&ustable:" opens
// the adjustment pair, whose accounts are account boxes.

#include "accounting/cuentas/RegistroCuentas.h"

#include <QString>
#include <QWidget>

#include <optional>

struct Contexto;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;


class FormaCuenta : public QWidget {
    Q_OBJECT
public:
    FormaCuenta(Contexto& contexto, QWidget* parent);

    DatosCuenta datos() const;
    // Shows `cuenta`; the flags' rules do not run while it does.
    void muestre(const DatosCuenta& cuenta);
    // The three flags a parent passes to its new sub-accounts.
    void ponga_banderas(bool tercero, bool centro, bool retencion);
    void habilite_banderas(bool si);

    // The first refusal of the rules every stored account meets, if any.
    std::optional<QString> falta(bool con_codigo) const;

    static QString falta_codigo() { return QStringLiteral("Falta ingresar el código de la cuenta."); }
    static QString falta_nombre() { return QStringLiteral("Falta ingresar el nombre de la cuenta."); }
    static QString falta_par_ajuste()
    {
        return QStringLiteral("Debe ingresar tanto la cuenta de ajuste como la de corrección.");
    }

    QLineEdit* Codigo = nullptr;
    QLineEdit* Nombre = nullptr;
    QCheckBox* Terceros = nullptr;
    QCheckBox* Centros = nullptr;
    QCheckBox* Retencion = nullptr;
    QCheckBox* Ajustable = nullptr;
    QLineEdit* Ajuste = nullptr;
    QLineEdit* Correccion = nullptr;
    QLineEdit* BaseMinima = nullptr;
    QLineEdit* Porcentaje = nullptr;

private:
    void al_cambiar_retencion(bool marcada);
    void al_cambiar_ajustable(bool marcado);
    Amount lea(const QLineEdit& caja) const;

    Contexto& c_;
    QButtonGroup* tipo_ = nullptr;
    QButtonGroup* naturaleza_ = nullptr;
    QGroupBox* cajaNaturaleza_ = nullptr;
    bool mostrando_ = false;
};
