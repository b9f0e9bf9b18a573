#include "core/search/VentanaBusqueda.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/session/Sesion.h"
#include "core/windows/AbridorVentanas.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Error.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace core {

VentanaBusqueda::VentanaBusqueda(Contexto& contexto, const QString& titulo, QSize tamano)
    : Ventana(contexto, titulo, tamano, widgets::Placement::Cascade)
{
    // Each opening takes its flag once: the next window opened by a
    // document picks again.
    consulta_ = contexto.dm.desde_menu.take().value_or(false);

    CBusqueda = new dataset::RecordSet(contexto.dm.compania(), QString(), this);
    CBusqueda->setObjectName(QStringLiteral("CBusqueda"));
    contexto.dm.ConfigurarProviders({CBusqueda});

    texto_ = new QLineEdit(this);
    texto_->setObjectName(QStringLiteral("texto"));
    cualquiera_ = new QCheckBox(this);
    cualquiera_->setObjectName(QStringLiteral("cualquiera"));
    buscarEn_ = new QButtonGroup(this);

    grilla_ = new grid::DataGrid(*CBusqueda, contexto.sesion.separadores, this);
    grilla_->setObjectName(QStringLiteral("grilla"));
    grilla_->setReadOnly(true);
    grilla_->setAppendAllowed(false);
    grilla_->setTitleSort(grid::TitleSort::Request);
    grilla_->setContextMenu(grid::GridMenu::Consultation);
    connect(grilla_, &grid::DataGrid::sortRequested, this, [this](const QString& campo, bool) { ordenePorTitulo(campo); });
    connect(grilla_, &grid::DataGrid::returnPressed, this, [this] { enter_en_grilla(); });
    connect(grilla_, &grid::DataGrid::cellDoubleClicked, this, [this](int, const QString&) { elija(); });
    // Typed, Enter, Enter: the second one picks from the rows found.
    connect(texto_, &QLineEdit::returnPressed, this, [this] {
        if (ejecute_protegido([this] { busque(); }) && !CBusqueda->isEmpty())
            grilla_->view()->setFocus(Qt::OtherFocusReason);
    });

    pie_ = new QHBoxLayout;
    opcionesFila_ = new QHBoxLayout;
}

void VentanaBusqueda::arme(const QString& etiqueta, std::vector<Opcion> opciones, const QString& textoCualquiera,
                           int elegida)
{
    opciones_ = std::move(opciones);
    auto* buscar = new QLabel(QStringLiteral("&Texto:"), this);
    buscar->setBuddy(texto_);
    auto* fila = new QHBoxLayout;
    fila->addWidget(buscar);
    fila->addWidget(texto_, 1);
    auto* boton = new QPushButton(QStringLiteral("&Buscar"), this);
    boton->setAutoDefault(false);
    connect(boton, &QPushButton::clicked, this, [this] { ejecute_protegido([this] { busque(); }); });
    fila->addWidget(boton);

    opcionesFila_->addWidget(new QLabel(etiqueta, this));
    for (size_t i = 0; i < opciones_.size(); ++i) {
        auto* radio = new QRadioButton(opciones_[i].titulo, this);
        radio->setObjectName(QStringLiteral("buscar_en_%1").arg(i));
        buscarEn_->addButton(radio, static_cast<int>(i));
        opcionesFila_->addWidget(radio);
        // Ordering columns are checked once, when the window is built.
        busqueda::columnaSegura(opciones_[i].columna);
    }
    if (!opciones_.empty())
        buscarEn_->button(elegida)->setChecked(true);
    cualquiera_->setText(textoCualquiera);
    opcionesFila_->addSpacing(16);
    opcionesFila_->addWidget(cualquiera_);
    opcionesFila_->addStretch(1);
    auto* filtros = new QCheckBox(QStringLiteral("Habilitar filtros"), this);
    filtros->setObjectName(QStringLiteral("filtros"));
    connect(filtros, &QCheckBox::toggled, grilla_, &grid::DataGrid::setFilterRowVisible);
    opcionesFila_->addWidget(filtros);

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(fila);
    todo->addLayout(opcionesFila_);
    todo->addWidget(grilla_, 1);
    todo->addLayout(pie_);

    bindKey(QKeyCombination(Qt::ShiftModifier, Qt::Key_F12), [this] {
        texto_->setFocus(Qt::ShortcutFocusReason);
        texto_->selectAll();
    });
}

int VentanaBusqueda::agregueColumna(const grid::GridColumn& columna, const QString& expresion)
{
    const QString orden = busqueda::columnaSegura(expresion.isEmpty() ? columna.field : expresion);
    ordenables_.emplace_back(columna.field.toUpper(), orden);
    return grilla_->addColumn(columna);
}

QPushButton* VentanaBusqueda::agregueBoton(const QString& titulo, QKeyCombination tecla, std::function<void()> accion)
{
    QPushButton* boton = addKeyButton(titulo, tecla, [this, accion = std::move(accion)] { ejecute_protegido(accion); });
    boton->setAutoDefault(false);
    pie_->addWidget(boton);
    return boton;
}

QPushButton* VentanaBusqueda::agreguePendiente(const QString& titulo, QKeyCombination tecla)
{
    QString nombre = titulo;
    nombre.remove(u'&');
    QPushButton* boton = agregueBoton(titulo, tecla, [this, nombre] {
        contexto().dm.mostrar_advertencia(nombre + QStringLiteral(": no disponible todavía"));
    });
    boton->setToolTip(QStringLiteral("No disponible todavía"));
    return boton;
}

void VentanaBusqueda::termine(const QString& campoClave)
{
    campoClave_ = campoClave;
    pie_->addStretch(1);
    // Its key is Enter on the grid, which the grid hands over.
    seleccionar_ = new QPushButton(QStringLiteral("Enter:Seleccionar"), this);
    seleccionar_->setAutoDefault(false);
    connect(seleccionar_, &QPushButton::clicked, this, [this] { seleccione(); });
    pie_->addWidget(seleccionar_);
    seleccionar_->setVisible(!consulta_);
    agregueBoton(QStringLiteral("Esc:Salir"), QKeyCombination(Qt::Key_Escape), [this] { closeWindow(); });
    ejecute_protegido([this] { busque(); });
    setFirstField(texto_);
}

QString VentanaBusqueda::ordenInicial(const Criterio& criterio) const
{
    return opciones_.empty() ? QString() : opciones_.at(static_cast<size_t>(criterio.opcion)).columna;
}

void VentanaBusqueda::busque()
{
    criterio_.texto = texto_->text();
    criterio_.opcion = std::max(0, buscarEn_->checkedId());
    criterio_.cualquierPosicion = cualquiera_->isChecked();
    criterio_.porTitulo = false;
    criterio_.orden = busqueda::columnaSegura(ordenInicial(criterio_));
    ejecute(QString());
}

void VentanaBusqueda::refresque()
{
    ejecute(claveActual());
}

void VentanaBusqueda::ordenePorTitulo(const QString& campo)
{
    const auto it = std::find_if(ordenables_.begin(), ordenables_.end(),
                                 [&](const auto& par) { return par.first == campo.toUpper(); });
    if (it == ordenables_.end())
        return; // not one of our columns: nothing is spliced
    ejecute_protegido([&] {
        criterio_.orden = it->second;
        criterio_.porTitulo = true;
        ejecute(claveActual());
    });
}

QString VentanaBusqueda::claveActual() const
{
    if (!CBusqueda->isActive() || CBusqueda->isEmpty() || campoClave_.isEmpty())
        return {};
    return CBusqueda->field(campoClave_).asText();
}

void VentanaBusqueda::ejecute(const QString& clave)
{
    const busqueda::Consulta c = consulta(criterio_);
    CBusqueda->close();
    CBusqueda->setSql(c.sql + QStringLiteral(" order by ") + criterio_.orden);
    for (const auto& [nombre, valor] : c.valores)
        CBusqueda->setParam(nombre, valor);
    CBusqueda->open();
    if (!clave.isEmpty())
        CBusqueda->locate(campoClave_, clave);
    buscado(criterio_);
}

void VentanaBusqueda::modifique() {}

void VentanaBusqueda::abra_ventana(const QString& ruta)
{
    if (isModalDialog()) {
        contexto().ventanas().abra_modal(ruta, this);
        // A modal window's activation may come before or after it returns.
        refresque();
        return;
    }
    contexto().ventanas().abra(ruta, this);
}

void VentanaBusqueda::agregueOpcion(QWidget* control)
{
    opcionesFila_->insertWidget(opcionesFila_->count() - 2, control);
}

void VentanaBusqueda::elija()
{
    if (consulta_)
        ejecute_protegido([this] { modifique(); });
    else
        seleccione();
}

void VentanaBusqueda::seleccione()
{
    if (!CBusqueda->isActive() || CBusqueda->isEmpty())
        return;
    entregue();
    if (isModalDialog())
        done(widgets::ModalResult::Ok);
    else
        closeWindow();
}

} // namespace core
