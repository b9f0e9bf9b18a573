#include "masters/terceros/Tfnvoproveedor.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/access/OpcionesAcceso.h"
#include "masters/Tfdmter.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/messages/MessageService.h"

#include <QTimer>

Tfnvoproveedor::Tfnvoproveedor(Contexto& contexto)
    : VentanaTercero(contexto, QStringLiteral("Nuevo acreedor"), QSize(880, 470), Clase::Proveedor, Modo::Nuevo)
{
    setObjectName(QStringLiteral("Tfnvoproveedor"));
    namespace acceso = core::acceso;
    if (!contexto.dm.valide_acceso(acceso::moduloCompras, acceso::compras::nuevo_proveedor)) {
        rechace_apertura(acceso::mensajeA());
        return;
    }
    arme(QString());
    tome_datos_recibidos();
}

// What the opener knows of the supplier (an electronic invoice's issuer).
// The slots are emptied in any case; a name or address without a NIT is
// a leftover of some other window and is not used.
void Tfnvoproveedor::tome_datos_recibidos()
{
    Tfdmter& dmter = contexto().dmter;
    const auto nit = dmter.nit_seleccionado.take();
    const auto nombre = dmter.nombre_seleccionado.take();
    const auto direccion = dmter.direccion_seleccionada.take();
    if (!nit || nit->trimmed().isEmpty())
        return;
    // The name first: with it written, the NIT brings the supplier's row.
    if (nombre && !nombre->isEmpty())
        CTercero->field(u"TERC_NOM").setText(*nombre);
    if (direccion && !direccion->isEmpty())
        CTercero->field(u"TERC_DIR").setText(*direccion);
    CTercero->field(u"TERC_NIT").setText(nit->trimmed());
}

void Tfnvoproveedor::nit_cambiado(const QString& nit)
{
    Tfdmter& dmter = contexto().dmter;
    if (dmter.valide_proveedor(nit) == QLatin1String("S")) {
        contexto().mensajes.information(windowTitle(), previamente_registrado());
        return;
    }
    if (!dmter.existe_nit(nit)) {
        if (reglas_nit().solo_digitos)
            CTercero->field(u"TERC_DV").setText(QString::number(Tfdmter::dv(nit)));
        // With the name typed already, the supplier's defaults show now; the
        // row is posted first, so this waits until the NIT is written.
        if (!CTercero->field(u"TERC_NOM").asText().trimmed().isEmpty())
            QTimer::singleShot(0, this, [this] {
                ejecute_protegido([this] {
                    if (CProveedor->isEmpty() && !CTercero->field(u"TERC_NIT").asText().isEmpty())
                        CProveedor->append();
                });
            });
        return;
    }
    if (!contexto().mensajes.askYesNo(windowTitle(), marcar_como_proveedor()))
        return;
    terceros::marque_como_proveedor(contexto().dm, nit, grupo_actual());
    // Nothing else of what was typed is stored; the row is dropped once the
    // NIT's editor is done with it.
    QTimer::singleShot(0, this, [this] { cancele_y_cierre(); });
}

void Tfnvoproveedor::grabado()
{
    CTercero->setParam(QStringLiteral("NIT"), QString());
    CTercero->refresh();
    inserte_nuevo();
}

void Tfnvoproveedor::onActivated()
{
    if (CGrupos && CGrupos->isActive())
        ejecute_protegido([this] { CGrupos->refresh(); });
}
