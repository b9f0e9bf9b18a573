#pragma once
// "Mantenimiento de cuentas": the chart of accounts, searched by code or
// name. The one account picker of the module: opened modally by an account
// box (seleccion_modal) it hides its maintenance buttons and answers Ok with
// the code in cuenta_seleccionada; opened from the menu it also creates,
// modifies and deletes accounts.

#include "core/search/VentanaBusqueda.h"

class QPushButton;

class Tfcuentas : public core::VentanaBusqueda {
    Q_OBJECT
public:
    explicit Tfcuentas(Contexto& contexto);

    bool seleccion_modal() const { return modal_; }

    static QString ruta_modificar() { return QStringLiteral("modificar_cuenta"); }
    static QString ya_tiene_movimientos(const QString& cuenta)
    {
        return QStringLiteral("La cuenta '") + cuenta + QStringLiteral("' ya tiene movimientos y no puede ser eliminada.");
    }

protected:
    core::busqueda::Consulta consulta(const Criterio& criterio) const override;
    QString ordenInicial(const Criterio& criterio) const override;
    void entregue() override;
    void onActivated() override;

private:
    void posicione(const QString& buscada);
    void nueva();
    void modifique_actual();
    void elimine();

    bool modal_ = false;
    mutable bool primera_ = true;
    QPushButton* nueva_ = nullptr;
    QPushButton* modificar_ = nullptr;
    QPushButton* eliminar_ = nullptr;
};
