#include "printing/formats/Tfnvoformato.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "platform/widgets/editors/FieldLookupCombo.h"
#include "platform/widgets/messages/MessageService.h"
#include "printing/formats/OperacionesFormato.h"

#include <QTimer>

Tfnvoformato::Tfnvoformato(Contexto& contexto)
    : EdicionFormato(contexto, QStringLiteral("Textos, Lineas y cuadros ")), c_(contexto)
{
    setObjectName(QStringLiteral("Tfnvoformato"));
    registros.abra_nuevo();
    ofrezca_impresoras(QString());
    registros.CFormato.field(u"TIDO_COD").onChange.add([this](dataset::Field&) { al_cambiar_tipo(); });
    registros.CFormato.field(u"PREF_PRE").onChange.add([this](dataset::Field&) { al_cambiar_prefijo(); });
}

void Tfnvoformato::al_cambiar_tipo()
{
    dataset::RecordSet& formato = registros.CFormato;
    if (formato.field(u"TIDO_COD").isNull())
        return;
    const QStringList prefijos =
        formatos::prefijos_del_tipo(*c_.dm.compania(), static_cast<int>(formato.field(u"TIDO_COD").asInt()));
    if (prefijos.isEmpty()) {
        c_.mensajes.information(windowTitle(), sin_prefijos());
        // Closed once the change that asked has finished with the record.
        QTimer::singleShot(0, this, [this] { cancele(); });
        return;
    }
    Prefijo->setItems(prefijos);
    formato.field(u"PREF_PRE").setText(prefijos.first());
}

void Tfnvoformato::al_cambiar_prefijo()
{
    if (revisando_)
        return;
    dataset::RecordSet& formato = registros.CFormato;
    const QString prefijo = formato.field(u"PREF_PRE").asText();
    if (prefijo.isEmpty())
        return;
    if (!formatos::existe_formato(*c_.dm.compania(), static_cast<int>(formato.field(u"TIDO_COD").asInt()), prefijo))
        return;
    c_.mensajes.information(windowTitle(), ya_existe());
    revisando_ = true;
    formato.field(u"PREF_PRE").clear();
    revisando_ = false;
}
