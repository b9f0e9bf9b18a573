#include "masters/terceros/Tfmodproveedor.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/access/OpcionesAcceso.h"
#include "masters/Tfdmter.h"
#include "platform/dataset/RecordSet.h"

#include <QGroupBox>
#include <QPushButton>

Tfmodproveedor::Tfmodproveedor(Contexto& contexto)
    : VentanaTercero(contexto, QStringLiteral("Modificar acreedor"), QSize(880, 500), Clase::Proveedor, Modo::Modificar)
{
    setObjectName(QStringLiteral("Tfmodproveedor"));
    arme(contexto.dmter.nit_a_modificar.take().value_or(QString()));
    if (CTercero->isEmpty()) {
        rechace_apertura(no_encontrado());
        return;
    }
    namespace acceso = core::acceso;
    boton_grabar()->setEnabled(contexto.dm.valide_acceso(acceso::moduloCompras, acceso::compras::nuevo_proveedor));
}

void Tfmodproveedor::grabado() { closeWindow(); }

void Tfmodproveedor::escape()
{
    if (panel_contable()->isVisible()) {
        muestre_contable(false);
        return;
    }
    cancele_y_cierre();
}
