#include "masters/terceros/Tfnvotercero.h"

#include "core/Contexto.h"
#include "masters/Tfdmter.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/messages/MessageService.h"

Tfnvotercero::Tfnvotercero(Contexto& contexto)
    : VentanaTercero(contexto, QStringLiteral("Nuevo tercero"), QSize(820, 500), Clase::General, Modo::Nuevo)
{
    setObjectName(QStringLiteral("Tfnvotercero"));
    arme(QString());
    // A NIT the caller looked for and did not find.
    if (const auto nit = contexto.dmter.nit_seleccionado.take(); nit && !nit->isEmpty())
        CTercero->field(u"TERC_NIT").setText(*nit);
}

void Tfnvotercero::nit_cambiado(const QString& nit)
{
    if (contexto().dmter.existe_nit(nit)) {
        contexto().mensajes.information(windowTitle(), nit_registrado());
        cambiando_nit_ = true;
        CTercero->field(u"TERC_NIT").clear();
        cambiando_nit_ = false;
        return;
    }
    if (reglas_nit().solo_digitos)
        CTercero->field(u"TERC_DV").setText(QString::number(Tfdmter::dv(nit)));
}

void Tfnvotercero::grabado()
{
    CTercero->setParam(QStringLiteral("NIT"), QString());
    CTercero->refresh();
    inserte_nuevo();
}
