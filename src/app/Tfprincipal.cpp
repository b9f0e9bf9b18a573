#include "app/Tfprincipal.h"

#include "app/signin/SecuenciaIngreso.h"
#include "core/Tfdm.h"
#include "platform/widgets/window/MainStatusBar.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLineEdit* readOnlyBox(QWidget* parent, int width)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setMinimumWidth(width);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    box->setPalette(p);
    return box;
}

// The panel buttons open windows that later parts of the module bring; until
// then they show, disabled, where they will be.
QPushButton* panelButton(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setEnabled(false);
    b->setMinimumHeight(34);
    return b;
}

} // namespace

Tfprincipal::Tfprincipal(Contexto& contexto, QStringList argumentos, QWidget* parent)
    : QMainWindow(parent), contexto_(contexto), argumentos_(std::move(argumentos))
{
    contexto_.dm.modulo = QStringLiteral("COMPRAS");
    setWindowTitle(QStringLiteral("Norvale - Compras"));

    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(4, 4, 4, 0);

    auto* top = new QWidget(central);
    auto* topLayout = new QGridLayout(top);
    topLayout->setContentsMargins(4, 2, 4, 2);
    compania_ = readOnlyBox(top, 320);
    usuario_ = readOnlyBox(top, 220);
    agencia_ = readOnlyBox(top, 220);
    etiquetaAgencia_ = new QLabel(QStringLiteral("Agencia"), top);
    topLayout->addWidget(new QLabel(QStringLiteral("Compañia:"), top), 0, 0);
    topLayout->addWidget(compania_, 0, 1);
    topLayout->addWidget(new QLabel(QStringLiteral("Usuario:"), top), 0, 2);
    topLayout->addWidget(usuario_, 0, 3);
    topLayout->addWidget(etiquetaAgencia_, 0, 4);
    topLayout->addWidget(agencia_, 0, 5);
    topLayout->setColumnStretch(6, 1);
    topLayout->addWidget(panelButton(QStringLiteral("Compras x artículo"), top), 0, 7);
    topLayout->addWidget(panelButton(QStringLiteral("Compras x proveedor"), top), 0, 8);
    etiquetaAgencia_->hide();
    agencia_->hide();
    outer->addWidget(top);

    auto* body = new QHBoxLayout;
    auto* left = new QWidget(central);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    for (const char* caption : {"Artic&ulos", "Prov&eedores", "&Facturas", "Remi&siones", "Dev&oluciones",
                                "Coti&zaciones", "Ordenes com&pra", "&Mantenimiento", "I&nformes"})
        leftLayout->addWidget(panelButton(QString::fromUtf8(caption), left));
    leftLayout->addStretch(1);
    left->setFixedWidth(130);
    body->addWidget(left);
    mdi_ = new QMdiArea(central);
    body->addWidget(mdi_, 1);
    outer->addLayout(body, 1);
    setCentralWidget(central);

    barra_ = new widgets::MainStatusBar(this);
    barra_->setFixedPanelText(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    setStatusBar(barra_);
    contexto_.dm.setBarraEstado(barra_);
}

void Tfprincipal::muestre_ingreso(const QString& compania, const QString& usuario, const QString& agencia)
{
    compania_->setText(compania);
    usuario_->setText(usuario);
    const bool conAgencia = !agencia.isEmpty();
    agencia_->setText(agencia);
    etiquetaAgencia_->setVisible(conAgencia);
    agencia_->setVisible(conAgencia);
}

bool Tfprincipal::event(QEvent* e)
{
    // The first activation signs in; some platforms never activate a window
    // they show, so the first show counts as well.
    const bool primeraVez = e->type() == QEvent::WindowActivate || e->type() == QEvent::Show;
    if (primeraVez && primera_activacion && !ingresando_) {
        // After the activation is delivered, so that dialogs of the sign-in
        // open over a window that is already on screen.
        ingresando_ = true;
        QTimer::singleShot(0, this, &Tfprincipal::ingrese);
    }
    return QMainWindow::event(e);
}

void Tfprincipal::ingrese()
{
    const bool ok = signin::SecuenciaIngreso(contexto_, *this).ejecute(argumentos_);
    // Whatever happened, the sequence does not run again: a failure ends the module.
    primera_activacion = false;
    if (!ok) {
        close();
        QApplication::exit(codigoIngresoFallido);
        return;
    }
    if (alIngresar)
        alIngresar();
}
