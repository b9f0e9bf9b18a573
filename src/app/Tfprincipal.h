#pragma once
// The main window: MDI parent of every working window. It shows who works
// in which company and branch, carries the status bar, and runs the sign-in
// the first time it becomes active.

#include "core/Contexto.h"

#include <QMainWindow>
#include <QPixmap>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QMdiArea;
class QPushButton;
namespace widgets { class MainStatusBar; }

class Tfprincipal : public QMainWindow {
    Q_OBJECT
public:
    Tfprincipal(Contexto& contexto, QStringList argumentos, QWidget* parent = nullptr);

    // --- sign-in values -------------------------------------------------------------
    bool primera_activacion = true;
    QString separador = QStringLiteral("/");
    QString carpeta_datos;
    bool es_administrador = false;
    QString nombre_compania;
    QString direccion_compania;
    QString telefonos_compania;
    QString nit_compania;
    QString encabezado_compania;
    QPixmap logo_compania;
    int redondeo_precios = 0;
    // The unscrambled password: kept only here, never shown or logged.
    const QString& clave() const { return clave_; }
    void setClave(const QString& clave) { clave_ = clave; }

    // Filled by the sign-in.
    void muestre_ingreso(const QString& compania, const QString& usuario, const QString& agencia);

    QMdiArea* areaMdi() const { return mdi_; }
    widgets::MainStatusBar* barraEstado() const { return barra_; }
    Contexto& contexto() const { return contexto_; }
    const QStringList& argumentos() const { return argumentos_; }

    // Runs after a successful sign-in (the program may end right there).
    std::function<void()> alIngresar;
    // Exit code of the program when the sign-in failed.
    static constexpr int codigoIngresoFallido = 1;

protected:
    bool event(QEvent* event) override;

private:
    void ingrese();

    Contexto& contexto_;
    QStringList argumentos_;
    QString clave_;
    QLineEdit* compania_ = nullptr;
    QLineEdit* usuario_ = nullptr;
    QLabel* etiquetaAgencia_ = nullptr;
    QLineEdit* agencia_ = nullptr;
    QMdiArea* mdi_ = nullptr;
    widgets::MainStatusBar* barra_ = nullptr;
    bool ingresando_ = false;
};
