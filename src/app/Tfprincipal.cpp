#include "app/Tfprincipal.h"

#include "app/navegacion/Navegador.h"
#include "app/navegacion/Rutas.h"
#include "app/signin/SecuenciaIngreso.h"
#include "core/Tfdm.h"
#include "core/errors/ServicioErrores.h"
#include "core/windows/AccionProtegida.h"
#include "platform/widgets/window/MainStatusBar.h"

#include <QApplication>
#include <QDate>
#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>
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

} // namespace

Tfprincipal::Tfprincipal(Contexto& contexto, QStringList argumentos, QWidget* parent)
    : QMainWindow(parent)
    , contexto_(contexto)
    , argumentos_(std::move(argumentos))
    , navegador_(std::make_unique<navegacion::Navegador>(contexto, *this))
{
    // Windows open others through it.
    contexto_.abridor = navegador_.get();
    setWindowTitle(QStringLiteral("Norvale - Compras"));

    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(4, 4, 4, 0);

    auto* top = new QFrame(central);
    top->setFrameShape(QFrame::StyledPanel);
    auto* topLayout = new QGridLayout(top);
    topLayout->setContentsMargins(6, 4, 6, 4);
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
    int columna = 7;
    for (const navegacion::Boton& b : navegacion::botonesSuperiores())
        topLayout->addWidget(boton(b.titulo, b.ruta, top), 0, columna++);
    etiquetaAgencia_->hide();
    agencia_->hide();
    outer->addWidget(top);

    auto* body = new QHBoxLayout;
    auto* left = new QFrame(central);
    left->setFrameShape(QFrame::StyledPanel);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(4, 4, 4, 4);
    for (const navegacion::Boton& b : navegacion::botonesLaterales()) {
        QPushButton* p = boton(b.titulo, b.ruta, left);
        p->setMinimumHeight(34);
        leftLayout->addWidget(p);
    }
    leftLayout->addStretch(1);
    left->setFixedWidth(130);
    body->addWidget(left);
    mdi_ = new QMdiArea(central);
    body->addWidget(mdi_, 1);
    outer->addLayout(body, 1);
    setCentralWidget(central);

    cree_menus();
    cree_atajos();

    barra_ = new widgets::MainStatusBar(this);
    barra_->setFixedPanelText(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    setStatusBar(barra_);
    contexto_.dm.setBarraEstado(barra_);
    contexto_.dm.errores().setTituloVentana([this] { return titulo_ventana_activa(); });
}

Tfprincipal::~Tfprincipal()
{
    contexto_.dm.errores().setTituloVentana({});
    if (contexto_.abridor == navegador_.get())
        contexto_.abridor = nullptr;
}

QString Tfprincipal::titulo_ventana_activa() const
{
    if (const QWidget* modal = QApplication::activeModalWidget(); modal && !modal->windowTitle().isEmpty())
        return modal->windowTitle();
    if (const QMdiSubWindow* activa = mdi_->activeSubWindow(); activa && activa->widget())
        return activa->widget()->windowTitle();
    return windowTitle();
}

QPushButton* Tfprincipal::boton(const QString& titulo, const QString& ruta, QWidget* parent)
{
    auto* b = new QPushButton(titulo, parent);
    b->setAutoDefault(false);
    b->setProperty("ruta", ruta);
    navegacion::muestre_motivo(*b, navegador_->motivo_inactiva(ruta));
    connect(b, &QPushButton::clicked, this, [this, ruta] { navegador_->abra(ruta); });
    return b;
}

void Tfprincipal::cree_menus()
{
    QHash<QString, QMenu*> menus;
    QHash<QString, QMenu*> submenus;
    for (const navegacion::ItemMenu& item : navegacion::menuPrincipal()) {
        QMenu*& menu = menus[item.menu];
        if (!menu)
            menu = menuBar()->addMenu(item.menu);
        QMenu* destino = menu;
        if (!item.submenu.isEmpty()) {
            QMenu*& submenu = submenus[item.menu + QLatin1Char('/') + item.submenu];
            if (!submenu)
                submenu = menu->addMenu(item.submenu);
            destino = submenu;
        }
        QAction* accion = destino->addAction(item.titulo);
        accion->setShortcut(item.atajo);
        accion->setProperty("ruta", item.ruta);
        navegacion::muestre_motivo(*accion, navegador_->motivo_inactiva(item.ruta));
        connect(accion, &QAction::triggered, this, [this, ruta = item.ruta] { navegador_->abra(ruta); });
    }
}

void Tfprincipal::cree_atajos()
{
    // Keys without a menu item; the actions live on the window so that they
    // work wherever the focus is inside it.
    const auto atajo = [this](QKeySequence tecla, std::function<void()> hacer) {
        auto* accion = new QAction(this);
        accion->setShortcut(tecla);
        connect(accion, &QAction::triggered, this, std::move(hacer));
        addAction(accion);
    };
    atajo(QKeySequence(Qt::CTRL | Qt::Key_F1), [this] { recargue_configuracion(); });
    // An edit box with the focus takes these keys itself; the actions serve
    // the editors that hold one inside (date and combo boxes).
    atajo(QKeySequence(Qt::CTRL | Qt::Key_X), [this] { edite_foco(Edicion::Cortar); });
    atajo(QKeySequence(Qt::CTRL | Qt::Key_C), [this] { edite_foco(Edicion::Copiar); });
    atajo(QKeySequence(Qt::CTRL | Qt::Key_V), [this] { edite_foco(Edicion::Pegar); });
}

void Tfprincipal::edite_foco(Edicion edicion)
{
    QWidget* foco = QApplication::focusWidget();
    if (!foco)
        return;
    if (auto* texto = qobject_cast<QTextEdit*>(foco)) {
        edicion == Edicion::Cortar ? texto->cut() : edicion == Edicion::Copiar ? texto->copy() : texto->paste();
        return;
    }
    if (auto* texto = qobject_cast<QPlainTextEdit*>(foco)) {
        edicion == Edicion::Cortar ? texto->cut() : edicion == Edicion::Copiar ? texto->copy() : texto->paste();
        return;
    }
    auto* caja = qobject_cast<QLineEdit*>(foco);
    if (!caja)
        caja = foco->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    if (!caja)
        return;
    edicion == Edicion::Cortar ? caja->cut() : edicion == Edicion::Copiar ? caja->copy() : caja->paste();
}

QPrinter& Tfprincipal::impresora()
{
    if (!impresora_)
        impresora_ = std::make_unique<QPrinter>();
    return *impresora_;
}

void Tfprincipal::configure_impresora()
{
    QPrintDialog dialogo(&impresora(), this);
    dialogo.setWindowTitle(QStringLiteral("Configurar impresora"));
    dialogo.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    dialogo.exec();
}

void Tfprincipal::salga() { close(); }

void Tfprincipal::organice_iconos()
{
    // Minimised children line up along the bottom of the area, left to right.
    const QSize area = mdi_->viewport()->size();
    int x = 0;
    int y = area.height();
    for (QMdiSubWindow* ventana : mdi_->subWindowList()) {
        if (!ventana->isMinimized())
            continue;
        if (x > 0 && x + ventana->width() > area.width()) {
            x = 0;
            y -= ventana->height();
        }
        ventana->move(x, y - ventana->height());
        x += ventana->width();
    }
}

void Tfprincipal::ponga_en_cascada() { mdi_->cascadeSubWindows(); }

void Tfprincipal::cierre_activa() { mdi_->closeActiveSubWindow(); }

void Tfprincipal::minimice_todas()
{
    for (QMdiSubWindow* ventana : mdi_->subWindowList())
        ventana->showMinimized();
}

void Tfprincipal::recargue_configuracion()
{
    core::ejecute_protegido(contexto_.dm.errores(), [this] { contexto_.dm.cargue_configuracion(); });
    actualice_opciones();
}

void Tfprincipal::actualice_opciones()
{
    for (QAction* accion : findChildren<QAction*>())
        if (const QVariant ruta = accion->property("ruta"); ruta.isValid())
            navegacion::muestre_motivo(*accion, navegador_->motivo_inactiva(ruta.toString()));
    for (QPushButton* boton : findChildren<QPushButton*>())
        if (const QVariant ruta = boton->property("ruta"); ruta.isValid() && !mdi_->isAncestorOf(boton))
            navegacion::muestre_motivo(*boton, navegador_->motivo_inactiva(ruta.toString()));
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
    if (al_ingresar)
        al_ingresar();
}
