#include "accounting/cuentas/Tfmodcuenta.h"

#include "accounting/Tfdmcnt.h"
#include "accounting/cuentas/FormaCuenta.h"
#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/windows/AbridorVentanas.h"
#include "platform/widgets/messages/MessageService.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

bool mismas_banderas(const DatosCuenta& a, const DatosCuenta& b)
{
    return a.tercero == b.tercero && a.centro == b.centro && a.retencion == b.retencion;
}

bool iguales(const DatosCuenta& a, const DatosCuenta& b)
{
    return a.nombre == b.nombre && mismas_banderas(a, b) && a.tipo == b.tipo && a.ajuste == b.ajuste
        && a.correccion == b.correccion && a.ajuste_debito == b.ajuste_debito && a.base_minima == b.base_minima
        && a.porcentaje == b.porcentaje;
}

} // namespace

Tfmodcuenta::Tfmodcuenta(Contexto& contexto)
    : Ventana(contexto, QStringLiteral("Modificar cuenta"), QSize(384, 396), widgets::Placement::Centred)
{
    setObjectName(QStringLiteral("Tfmodcuenta"));
    Forma = new FormaCuenta(contexto, this);
    Forma->Codigo->setEnabled(false);
    auto* botones = new QHBoxLayout;
    botones->addWidget(addKeyButton(QStringLiteral("F4: Anterior"), QKeyCombination(Qt::Key_F4), [this] { muevase(-1); }));
    botones->addWidget(addKeyButton(QStringLiteral("F5: Siguiente"), QKeyCombination(Qt::Key_F5), [this] { muevase(1); }));
    botones->addWidget(addKeyButton(QStringLiteral("Inventario"), QKeyCombination(Qt::Key_F11), [this] {
        this->contexto().ventanas().abra(QStringLiteral("busqueda_articulos"), this);
    }));
    botones->addStretch(1);
    botones->addWidget(addKeyButton(QStringLiteral("F2: Grabar"), QKeyCombination(Qt::Key_F2), [this] {
        if (grabe())
            Forma->Nombre->setFocus(Qt::OtherFocusReason);
    }));
    botones->addWidget(addKeyButton(QStringLiteral("Esc: Cancelar"), QKeyCombination(Qt::Key_Escape),
                                    [this] { closeWindow(); }));
    auto* salir = new QPushButton(QStringLiteral("Salir"), this);
    connect(salir, &QPushButton::clicked, this, &Tfmodcuenta::closeWindow);
    botones->addWidget(salir);
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Forma);
    todo->addStretch(1);
    todo->addLayout(botones);
    moveFocusOnEnter(Forma);
    setFirstField(Forma->Nombre);

    ejecute_protegido([this, &contexto] {
        codigos_ = registro_cuentas::codigos(*contexto.dm.compania());
        const QString pedida = contexto.dmcnt.cuenta_seleccionada.take().value_or(QString()).trimmed();
        muestre(static_cast<int>(codigos_.indexOf(pedida)));
        // Lines already posted on the account keep their meaning: its flags
        // stay as they are.
        if (posicion_ >= 0)
            Forma->habilite_banderas(!registro_cuentas::tiene_movimientos(*contexto.dm.compania(), actual()));
    });
}

void Tfmodcuenta::muestre(int posicion)
{
    posicion_ = posicion;
    const auto cuenta = posicion < 0 ? std::nullopt : registro_cuentas::lea(*contexto().dm.compania(), actual());
    mostrada_ = cuenta.value_or(DatosCuenta{});
    Forma->muestre(mostrada_);
    Forma->setEnabled(cuenta.has_value());
}

bool Tfmodcuenta::grabe()
{
    if (posicion_ < 0)
        return true;
    bool grabada = false;
    ejecute_protegido([this, &grabada] {
        if (const auto falta = Forma->falta(false)) {
            refuse(*falta == FormaCuenta::falta_nombre() ? Forma->Nombre : Forma->Ajuste, *falta);
            return;
        }
        DatosCuenta nueva = Forma->datos();
        nueva.codigo = mostrada_.codigo;
        db::Database& base = *contexto().dm.compania();
        if (!iguales(nueva, mostrada_))
            registro_cuentas::actualice(base, nueva);
        if (!mismas_banderas(nueva, mostrada_)
            && contexto().mensajes.askYesNo(windowTitle(), pregunta_subcuentas()))
            registro_cuentas::aplique_a_subcuentas(base, nueva);
        mostrada_ = nueva;
        grabada = true;
    });
    return grabada;
}

void Tfmodcuenta::muevase(int paso)
{
    const int destino = posicion_ + paso;
    if (posicion_ < 0 || destino < 0 || destino >= codigos_.size()) {
        QApplication::beep();
        return;
    }
    if (!grabe())
        return;
    ejecute_protegido([this, destino] { muestre(destino); });
}
