#include "accounting/cuentas/Tfcuentas.h"

#include "accounting/Tfdmcnt.h"
#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/windows/AbridorVentanas.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/grid/DataGrid.h"
#include "platform/widgets/messages/MessageService.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

const QString deCuentas = QStringLiteral("select * from cuentas where 1 = 1 ");
const QString movimientos = QStringLiteral("select first 1 cuen_cod from comprobante_detalle where cuen_cod = :CUENTA");
const QString borrado = QStringLiteral("delete from cuentas where cuen_cod = :CUENTA");

grid::GridColumn marca(const char* campo, const char* titulo)
{
    grid::GridColumn c(QString::fromLatin1(campo), QString::fromLatin1(titulo), 36);
    c.checkBox = true;
    return c;
}

} // namespace

Tfcuentas::Tfcuentas(Contexto& contexto)
    : VentanaBusqueda(contexto, QStringLiteral("Mantenimiento de cuentas"), QSize(560, 420))
{
    setObjectName(QStringLiteral("Tfcuentas"));
    modal_ = contexto.dm.seleccion_modal.take().value_or(false);
    arme(QStringLiteral("Buscar en:"),
         {{QStringLiteral("&Código"), QStringLiteral("cuen_cod")}, {QStringLiteral("&Nombre"), QStringLiteral("cuen_nom")}},
         QStringLiteral("Buscar e&n cualquier posición"), 1);
    agregueColumna(grid::GridColumn(QStringLiteral("CUEN_COD"), QStringLiteral("Código"), 90));
    const int nombre = agregueColumna(grid::GridColumn(QStringLiteral("CUEN_NOM"), QStringLiteral("Nombre"), 250));
    agregueColumna(marca("CUEN_TERCERO", "Terc"));
    agregueColumna(marca("CUEN_CENTRO", "Cent"));
    agregueColumna(marca("CUEN_RETENCION", "Rete"));
    agregueColumna(grid::GridColumn(QStringLiteral("CUEN_TIPO"), QStringLiteral("Tipo"), 36));
    grilla()->setStretchColumn(nombre);

    nueva_ = agregueBoton(QStringLiteral("F5:&Nueva"), QKeyCombination(Qt::Key_F5), [this] { nueva(); });
    modificar_ = agregueBoton(QStringLiteral("F4:&Modificar"), QKeyCombination(Qt::Key_F4), [this] { modifique_actual(); });
    eliminar_ = agregueBoton(QStringLiteral("F3:&Eliminar"), QKeyCombination(Qt::Key_F3), [this] { elimine(); });
    for (QPushButton* b : {nueva_, modificar_, eliminar_})
        b->setVisible(!modal_);
    termine(QStringLiteral("CUEN_COD"));
    // The captions of this window's own select and close buttons.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        if (b->text() == QLatin1String("Enter:Seleccionar"))
            b->setText(QStringLiteral("Enter:Selecciona"));
        else if (b->text() == QLatin1String("Esc:Salir"))
            b->setText(QStringLiteral("Esc: Salir"));
    }
    posicione(contexto.dmcnt.cuenta_buscada.take().value_or(QString()).trimmed());
}

// A code positions the list on the first account it starts; a text no code
// starts is looked for in the names, anywhere, so "?caja" finds the cash
// accounts.
void Tfcuentas::posicione(const QString& buscada)
{
    if (buscada.isEmpty())
        return;
    if (CBusqueda->locate(QStringLiteral("CUEN_COD"), buscada, {.partial = true, .caseInsensitive = true})) {
        setFirstField(grilla()->view());
        return;
    }
    findChild<QRadioButton*>(QStringLiteral("buscar_en_1"))->setChecked(true);
    cualquierPosicion()->setChecked(true);
    cajaTexto()->setText(buscada);
    ejecute_protegido([this] { busque(); });
    if (!CBusqueda->isEmpty())
        setFirstField(grilla()->view());
}

core::busqueda::Consulta Tfcuentas::consulta(const Criterio& criterio) const
{
    core::busqueda::Consulta c =
        core::busqueda::condicion(VentanaBusqueda::ordenInicial(criterio), criterio.texto, criterio.cualquierPosicion);
    c.sql.prepend(deCuentas);
    return c;
}

// The whole chart first comes in code order, the order a code positions in.
QString Tfcuentas::ordenInicial(const Criterio& criterio) const
{
    if (primera_) {
        primera_ = false;
        return QStringLiteral("cuen_cod");
    }
    return VentanaBusqueda::ordenInicial(criterio);
}

void Tfcuentas::entregue()
{
    contexto().dmcnt.cuenta_seleccionada.put(CBusqueda->field(u"CUEN_COD").asText());
}

void Tfcuentas::onActivated()
{
    if (!CBusqueda->isActive())
        return;
    ejecute_protegido([this] { refresque(); });
    grilla()->view()->setFocus(Qt::OtherFocusReason);
}

void Tfcuentas::nueva()
{
    contexto().ventanas().abra(Tfdmcnt::ruta_nueva_cuenta(), this);
}

void Tfcuentas::modifique_actual()
{
    if (!CBusqueda->isActive() || CBusqueda->isEmpty())
        return;
    contexto().dmcnt.cuenta_seleccionada.put(CBusqueda->field(u"CUEN_COD").asText());
    contexto().ventanas().abra(ruta_modificar(), this);
}

void Tfcuentas::elimine()
{
    if (!CBusqueda->isActive() || CBusqueda->isEmpty())
        return;
    const QString cuenta = CBusqueda->field(u"CUEN_COD").asText();
    const db::Bindings clave{{QStringLiteral("CUENTA"), cuenta}};
    db::Transaction tr(*contexto().dm.compania());
    if (db::queryOne(tr, movimientos, clave)) {
        contexto().mensajes.warning(windowTitle(), ya_tiene_movimientos(cuenta));
        return;
    }
    if (!contexto().mensajes.askYesNo(windowTitle(), QStringLiteral("Desea borrar definitivamente la cuenta ") + cuenta
                                                         + QStringLiteral(" ?")))
        return;
    db::execute(tr, borrado, clave);
    tr.commit();
    refresque();
}
