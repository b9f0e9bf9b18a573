#include "printing/formats/TFmoverforma.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int ancho = 443;
constexpr int alto = 261;

struct Opcion {
    const char* texto;
    formatos::AccionMover accion;
};

const Opcion opciones[] = {
    {"Mover a la derecha", formatos::AccionMover::Derecha},
    {"Mover a la izquierda", formatos::AccionMover::Izquierda},
    {"Mover hacia arriba", formatos::AccionMover::Arriba},
    {"Mover hacia abajo", formatos::AccionMover::Abajo},
    {"Reducir verticalmente a la mitad", formatos::AccionMover::MitadVertical},
    {"Reducir horizontalmente a la mitad", formatos::AccionMover::MitadHorizontal},
    {"Expandir verticalmente al doble", formatos::AccionMover::DobleVertical},
    {"Expandir horizontalmente al doble", formatos::AccionMover::DobleHorizontal},
};

// The first four options move by the boxes; the others scale and ignore them.
constexpr int opciones_que_mueven = 4;

int numero(const QLineEdit* caja, int vacio)
{
    bool ok = false;
    const int valor = caja->text().trimmed().toInt(&ok);
    return ok ? valor : vacio;
}

} // namespace

TFmoverforma::TFmoverforma(Contexto& contexto)
    : Ventana(contexto, QStringLiteral("Mover Formato"), QSize(ancho, alto), widgets::Placement::Fixed)
    , c_(contexto)
{
    setObjectName(QStringLiteral("TFmoverforma"));
    // The window's place counts from the client's far corner; the placement
    // keeps it inside the client area when that is smaller.
    setFixedPosition([](QSize cliente) { return QPoint(cliente.width() - 800, cliente.height() - 600); });
    tipo_ = c_.dm.formato_tipo.take().value_or(0);
    prefijo_ = c_.dm.formato_prefijo.take().value_or(QString());

    auto caja = [this](const char* nombre) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setValidator(new QIntValidator(0, 99999, e));
        e->setMaximumWidth(80);
        return e;
    };
    Posiciones = caja("Posiciones");
    Desde = caja("Desde");
    Hasta = caja("Hasta");
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Numero de posiciones:"), Posiciones);
    campos->addRow(QStringLiteral("Empezando en:"), Desde);
    campos->addRow(QStringLiteral("Terminando en:"), Hasta);

    auto* grupo = new QGroupBox(QStringLiteral("Opciones"), this);
    auto* rejilla = new QGridLayout(grupo);
    auto* botonesOpcion = new QButtonGroup(this);
    for (int i = 0; i < static_cast<int>(std::size(opciones)); ++i) {
        auto* boton = new QRadioButton(QString::fromUtf8(opciones[i].texto), grupo);
        boton->setObjectName(QStringLiteral("Opcion%1").arg(QChar::fromLatin1(static_cast<char>(opciones[i].accion))));
        Opciones[static_cast<size_t>(i)] = boton;
        botonesOpcion->addButton(boton, i);
        rejilla->addWidget(boton, i % opciones_que_mueven, i / opciones_que_mueven);
    }
    connect(botonesOpcion, &QButtonGroup::idToggled, this, [this](int opcion, bool elegida) {
        if (elegida)
            elija(opcion);
    });
    Opciones[0]->setChecked(true);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(addKeyButton(QStringLiteral("F2: Grabar"), QKeyCombination(Qt::Key_F2), [this] { grabe(); }));
    botones->addWidget(
        addKeyButton(QStringLiteral("Esc:Cancelar"), QKeyCombination(Qt::Key_Escape), [this] { closeWindow(); }));

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(campos);
    todo->addWidget(grupo, 1);
    todo->addLayout(botones);

    for (QWidget* campo : {static_cast<QWidget*>(Posiciones), static_cast<QWidget*>(Desde),
                           static_cast<QWidget*>(Hasta)})
        moveFocusOnEnter(campo);
    setFirstField(Posiciones);
}

void TFmoverforma::elija(int opcion)
{
    const bool mueve = opcion < opciones_que_mueven;
    if (!mueve)
        Posiciones->clear();
    for (QLineEdit* campo : {Posiciones, Desde, Hasta})
        campo->setEnabled(mueve);
}

formatos::Movimiento TFmoverforma::movimiento() const
{
    formatos::Movimiento m;
    m.tipo = tipo_;
    m.prefijo = prefijo_;
    m.posiciones = numero(Posiciones, 0);
    m.desde = numero(Desde, 0);
    m.hasta = numero(Hasta, 2000);
    for (size_t i = 0; i < Opciones.size(); ++i)
        if (Opciones[i]->isChecked())
            m.accion = opciones[i].accion;
    return m;
}

void TFmoverforma::grabe()
{
    grabe_y_cierre([this] {
        formatos::mueva_formato(*c_.dm.compania(), movimiento());
        return true;
    });
}
