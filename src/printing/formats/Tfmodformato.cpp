#include "printing/formats/Tfmodformato.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/windows/AbridorVentanas.h"
#include "platform/widgets/editors/FieldLookupCombo.h"
#include "platform/widgets/grid/DataGrid.h"
#include "platform/widgets/messages/MessageService.h"
#include "printing/formats/OperacionesFormato.h"
#include "purchasing/Tfdmcmp.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

handover::Slot<int>* ranura_impresion(Tfdmcmp& dmcmp, int tipo)
{
    switch (tipo) {
    case 21: return &dmcmp.factura_a_imprimir;
    case 22: return &dmcmp.remision_a_imprimir;
    case 23: return &dmcmp.orden_a_imprimir;
    case 24: return &dmcmp.devolucion_a_imprimir;
    case 25: return &dmcmp.cotizacion_a_imprimir;
    default: return nullptr;
    }
}

QCheckBox* filtro(QWidget* padre, grid::DataGrid* grilla, const char* nombre)
{
    auto* caja = new QCheckBox(QStringLiteral("Filtrar"), padre);
    caja->setObjectName(QString::fromLatin1(nombre));
    QObject::connect(caja, &QCheckBox::toggled, grilla, &grid::DataGrid::setFilterRowVisible);
    return caja;
}

} // namespace

Tfmodformato::Tfmodformato(Contexto& contexto)
    : EdicionFormato(contexto, QStringLiteral("Lineas y cuadros ")), c_(contexto)
{
    setObjectName(QStringLiteral("Tfmodformato"));
    tipo_ = c_.dm.formato_tipo.take().value_or(0);
    prefijo_ = c_.dm.formato_prefijo.take().value_or(QString());

    FiltrarDatos = filtro(this, GrillaDatos, "FiltrarDatos");
    pieDatos()->addWidget(FiltrarDatos, 0, Qt::AlignLeft);
    FiltrarLineas = filtro(this, GrillaLineas, "FiltrarLineas");
    pieLineas()->addWidget(FiltrarLineas, 0, Qt::AlignLeft);
    botones()->addWidget(addKeyButton(QStringLiteral("F5: Mover"), QKeyCombination(Qt::Key_F5), [this] { mueva(); }));
    botones()->addWidget(
        addKeyButton(QStringLiteral("F8: Vista previa"), QKeyCombination(Qt::Key_F8), [this] { vista_previa(); }));

    encontrado_ = registros.abra(tipo_, prefijo_);
    if (!encontrado_) {
        c_.mensajes.information(windowTitle(), no_encontrado());
        QTimer::singleShot(0, this, [this] { closeWindow(); });
        return;
    }
    Documento->setReadOnlyMode(true);
    Prefijo->setItems({prefijo_});
    Prefijo->setReadOnlyMode(true);
    const QString fuente = registros.CFormato.field(u"FORM_FONT").asText();
    if (!fuente.isEmpty() && !fuentes().contains(fuente))
        Fuente->setItems(QStringList(fuentes()) << fuente);
    Fuente->setKeyValue(fuente);
    ofrezca_impresoras(registros.CFormato.field(u"FORM_IMPRE").asText());
    setFirstField(Impresora);
}

void Tfmodformato::mueva()
{
    if (!aplique())
        return;
    c_.dm.formato_tipo.put(tipo_);
    c_.dm.formato_prefijo.put(prefijo_);
    c_.ventanas().abra(QStringLiteral("mover_formato"), this);
}

void Tfmodformato::vista_previa()
{
    if (!aplique())
        return;
    ejecute_protegido([this] {
        const formatos::DocumentoVistaPrevia* documento = formatos::documento_vista_previa(tipo_);
        handover::Slot<int>* ranura = ranura_impresion(c_.dmcmp, tipo_);
        if (!documento || !ranura)
            return;
        const std::optional<int> ultimo = formatos::ultimo_documento(*c_.dm.compania(), *documento, prefijo_);
        if (!ultimo) {
            c_.mensajes.information(windowTitle(), QString::fromUtf8(documento->sin_documento));
            return;
        }
        ranura->put(*ultimo);
        c_.ventanas().abra_modal(QString::fromLatin1(documento->ruta), this);
        // A print window takes the identifier when it opens; one still
        // there found no window to take it.
        if (ranura->take())
            c_.dm.mostrar_advertencia(vista_no_disponible());
    });
}
