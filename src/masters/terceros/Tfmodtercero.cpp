#include "masters/terceros/Tfmodtercero.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/access/OpcionesAcceso.h"
#include "masters/Tfdmter.h"
#include "platform/dataset/RecordSet.h"

#include <QPushButton>

Tfmodtercero::Tfmodtercero(Contexto& contexto)
    : VentanaTercero(contexto, QStringLiteral("Modificar tercero"), QSize(820, 520), Clase::General, Modo::Modificar)
{
    setObjectName(QStringLiteral("Tfmodtercero"));
    arme(contexto.dmter.nit_a_modificar.take().value_or(QString()));
    if (CTercero->isEmpty()) {
        rechace_apertura(no_encontrado());
        return;
    }
    namespace acceso = core::acceso;
    boton_grabar()->setEnabled(contexto.dm.valide_acceso(acceso::moduloCompras, acceso::compras::nuevo_proveedor));
}

void Tfmodtercero::grabado()
{
    CTercero->edit();
}
