#include "accounting/cuentas/Tfnvacuenta.h"

#include "accounting/Tfdmcnt.h"
#include "accounting/cuentas/FormaCuenta.h"
#include "accounting/cuentas/Tfpuc.h"
#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/access/OpcionesAcceso.h"
#include "core/windows/AbridorVentanas.h"
#include "platform/widgets/messages/MessageService.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace acceso = core::acceso;

bool Tfnvacuenta::permitida(Contexto& contexto)
{
    if (contexto.dm.valide_acceso(acceso::moduloContabilidad, acceso::contabilidad::nueva_cuenta))
        return true;
    contexto.mensajes.information(QStringLiteral("Nueva cuenta"), acceso::mensajeA());
    return false;
}

Tfnvacuenta::Tfnvacuenta(Contexto& contexto)
    : Ventana(contexto, QStringLiteral("Nueva cuenta"), QSize(384, 403), widgets::Placement::Centred)
{
    setObjectName(QStringLiteral("Tfnvacuenta"));
    Forma = new FormaCuenta(contexto, this);
    auto* botones = new QHBoxLayout;
    botones->addWidget(addKeyButton(QStringLiteral("PUC"), QKeyCombination(Qt::Key_F5), [this] {
        ejecute_protegido([this] { traiga_del_puc(); });
    }));
    botones->addWidget(addKeyButton(QStringLiteral("Inventario"), QKeyCombination(Qt::Key_F11), [this] {
        this->contexto().ventanas().abra(QStringLiteral("busqueda_articulos"), this);
    }));
    botones->addStretch(1);
    botones->addWidget(addKeyButton(QStringLiteral("F2: Grabar"), QKeyCombination(Qt::Key_F2), [this] { grabe(); }));
    botones->addWidget(addKeyButton(QStringLiteral("Esc: Cancelar"), QKeyCombination(Qt::Key_Escape),
                                    [this] { closeWindow(); }));
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Forma);
    todo->addStretch(1);
    todo->addLayout(botones);
    moveFocusOnEnter(Forma);
    setFirstField(Forma->Codigo);

    connect(Forma->Codigo, &QLineEdit::editingFinished, this, [this] {
        ejecute_protegido([this] { al_escribir_codigo(); });
    });
    const QString dado = contexto.dmcnt.cuenta_seleccionada.take().value_or(QString()).trimmed();
    if (!dado.isEmpty()) {
        Forma->Codigo->setText(dado);
        ejecute_protegido([this] { al_escribir_codigo(); });
    }
}

bool Tfnvacuenta::al_escribir_codigo()
{
    const QString codigo = Forma->Codigo->text().trimmed();
    if (codigo.isEmpty() || codigo == revisado_)
        return !codigo.isEmpty();
    db::Database& base = *contexto().dm.compania();
    if (registro_cuentas::lea(base, codigo)) {
        Forma->Codigo->clear();
        revisado_.clear();
        refuse(Forma->Codigo, ya_existe(codigo));
        return false;
    }
    revisado_ = codigo;
    const QString padre = registro_cuentas::padre(base, codigo);
    if (padre.isEmpty())
        return true;
    if (const auto p = registro_cuentas::lea(base, padre))
        Forma->ponga_banderas(p->tercero, p->centro, p->retencion);
    return true;
}

void Tfnvacuenta::traiga_del_puc()
{
    Contexto& c = contexto();
    const auto elegida = c.ventanas().elija(Tfpuc::ruta_elegir(), c.dmcnt.cuenta_seleccionada, this);
    if (!elegida)
        return;
    const auto fila = registro_cuentas::desde_puc(*c.dm.compania(), Tfpuc::tipo_puc(c.dm), *elegida);
    if (!fila)
        return;
    // The row replaces what was typed; its code is checked as a typed one.
    empiece();
    Forma->Codigo->setText(fila->codigo);
    if (!al_escribir_codigo())
        return;
    DatosCuenta d = *fila;
    Forma->muestre(d);
    revisado_ = d.codigo;
}

void Tfnvacuenta::grabe()
{
    ejecute_protegido([this] {
        if (Forma->Codigo->text().trimmed().isEmpty()) {
            refuse(Forma->Codigo, FormaCuenta::falta_codigo());
            return;
        }
        if (!al_escribir_codigo())
            return;
        if (const auto falta = Forma->falta(true)) {
            refuse(*falta == FormaCuenta::falta_nombre() ? Forma->Nombre : Forma->Ajuste, *falta);
            return;
        }
        // Whether the server takes it or refuses it (and the shared handler
        // says why), the next account starts blank.
        struct Siguiente {
            Tfnvacuenta* v;
            ~Siguiente() { v->empiece(); }
        } siguiente{this};
        registro_cuentas::inserte(*contexto().dm.compania(), Forma->datos());
    });
}

void Tfnvacuenta::empiece()
{
    revisado_.clear();
    Forma->muestre(DatosCuenta{});
    Forma->Codigo->setFocus(Qt::OtherFocusReason);
}
