#pragma once
// The main window: MDI parent of every working window. It shows who works
// in which company and branch, offers the menus and buttons that open the
// module's windows (each through its route, see navegacion/Rutas.h),
// carries the status bar, and runs the sign-in the first time it becomes
// active.

#include "core/Contexto.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QMdiArea;
class QPrinter;
class QPushButton;
namespace navegacion { class Navegador; }
namespace widgets { class MainStatusBar; }

class Tfprincipal : public QMainWindow {
    Q_OBJECT
public:
    Tfprincipal(Contexto& contexto, QStringList argumentos, QWidget* parent = nullptr);
    ~Tfprincipal() override;

    // The sign-in runs while this holds; what it learns is the session
    // (contexto().sesion), except the password.
    bool primera_activacion = true;
    // The unscrambled password: kept only here, never shown or logged.
    const QString& clave() const { return clave_; }
    void setClave(const QString& clave) { clave_ = clave; }

    // Filled by the sign-in.
    void muestre_ingreso(const QString& compania, const QString& usuario, const QString& agencia);

    QMdiArea* areaMdi() const { return mdi_; }
    widgets::MainStatusBar* barraEstado() const { return barra_; }
    Contexto& contexto() const { return contexto_; }
    const QStringList& argumentos() const { return argumentos_; }
    navegacion::Navegador& navegador() const { return *navegador_; }
    // The printer chosen with "&Configurar impresora" (the session's printer).
    QPrinter& impresora();

    // The main window's own menu actions.
    void configure_impresora();
    void salga();
    void organice_iconos();
    void ponga_en_cascada();
    void cierre_activa();
    void minimice_todas();
    // Ctrl+F1: the company's settings as they are now in the database.
    void recargue_configuracion();
    // The menu items and buttons the user's rights and the module's windows
    // allow are enabled; the others say why. After signing in and on Ctrl+F1.
    void actualice_opciones();
    // What titles a message: the modal window, else the active child, else this.
    QString titulo_ventana_activa() const;

    // Runs after a successful sign-in (the program may end right there).
    std::function<void()> al_ingresar;
    // Exit code of the program when the sign-in failed.
    static constexpr int codigoIngresoFallido = 1;

protected:
    bool event(QEvent* event) override;

private:
    void ingrese();
    void cree_menus();
    QPushButton* boton(const QString& titulo, const QString& ruta, QWidget* parent);
    void cree_atajos();
    enum class Edicion { Cortar, Copiar, Pegar };
    void edite_foco(Edicion edicion);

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
    std::unique_ptr<navegacion::Navegador> navegador_;
    std::unique_ptr<QPrinter> impresora_;
};
