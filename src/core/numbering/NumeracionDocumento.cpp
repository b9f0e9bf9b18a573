#include "core/numbering/NumeracionDocumento.h"

#include "platform/dataset/RecordSet.h"
#include "platform/widgets/messages/MessageService.h"

namespace core::numeracion {

namespace {

const QString prefijosDelTipo = QStringLiteral(R"sql(
    SELECT PREF_PRE, PREF_ACTUAL, PREF_IVAINC, PREF_AUTO, SUCU_ID
      FROM PREFIJOS P
     WHERE P.TIDO_COD = :TIPO
       AND PREF_ACTIVO = 'S'
     ORDER BY PREF_PRE)sql");

const QString prefijosDeLaSucursal = QStringLiteral(R"sql(
    SELECT PREF_PRE, PREF_ACTUAL, PREF_IVAINC, PREF_AUTO, SUCU_ID
      FROM PREFIJOS P
     WHERE P.TIDO_COD = :TIPO
       AND PREF_ACTIVO = 'S'
       AND SUCU_ID = :SUCURSAL
     ORDER BY PREF_PRE)sql");

// A document without a number: what an empty number field pads to.
const QString sinNumero = QStringLiteral("000000");

} // namespace

NumeracionDocumento::NumeracionDocumento(Numeracion& numeracion, widgets::MessageService& mensajes,
                                         std::function<db::Database*()> compania, int sucursal, int tipo,
                                         dataset::RecordSet& documento, Campos campos, QString titulo, QObject* dueno)
    : numeracion_(numeracion)
    , mensajes_(mensajes)
    , sucursal_(sucursal)
    , tipo_(tipo)
    , documento_(documento)
    , campos_(std::move(campos))
    , titulo_(std::move(titulo))
    , prefijos_(new dataset::RecordSet(compania ? compania() : nullptr,
                                       sucursal != 0 ? prefijosDeLaSucursal : prefijosDelTipo, dueno))
{
    prefijos_->setObjectName(QStringLiteral("CPrefijos"));
    prefijos_->setParam(QStringLiteral("TIPO"), tipo_);
    if (sucursal_ != 0)
        prefijos_->setParam(QStringLiteral("SUCURSAL"), sucursal_);
}

void NumeracionDocumento::enlace_campos()
{
    // The fields exist once the document set is open, and keep their
    // listeners when it opens again: linked once, with the first document.
    if (campos_enlazados_)
        return;
    campos_enlazados_ = true;
    documento_.field(campos_.prefijo).onChange.add([this](dataset::Field&) { cambio_prefijo(); });
    documento_.field(campos_.numero).onChange.add([this](dataset::Field&) { cambio_numero(); });
}

void NumeracionDocumento::abra_prefijos()
{
    if (prefijos_->isActive())
        prefijos_->refresh();
    else
        prefijos_->open();
    if (!prefijos_->isEmpty())
        return;
    numeracion_.registre_prefijo(tipo_);
    prefijos_->refresh();
}

bool NumeracionDocumento::prefijo_elegible() const
{
    return prefijos_->isActive() && prefijos_->recordCount() > 1;
}

void NumeracionDocumento::nuevo_documento()
{
    enlace_campos();
    const bool hay = prefijos_->isActive() && !prefijos_->isEmpty();
    documento_.field(campos_.prefijo).setText(hay ? prefijos_->field(u"PREF_PRE").asText() : QString());
}

QString NumeracionDocumento::prefijo() const { return documento_.field(campos_.prefijo).asText(); }

QString NumeracionDocumento::actual_del_prefijo(const QString& prefijo) const
{
    const auto actual = prefijos_->lookup({QStringLiteral("PREF_PRE")}, {db::Value(prefijo)}, QStringLiteral("PREF_ACTUAL"));
    return actual ? actual->toText() : QString();
}

void NumeracionDocumento::ponga_editable(bool editable)
{
    editable_ = editable;
    if (alCambiarEditable)
        alCambiarEditable(editable);
}

void NumeracionDocumento::cambio_prefijo()
{
    const QString elegido = prefijo();
    if (!prefijos_->isActive() || elegido.isEmpty() || !prefijos_->locate(QStringLiteral("PREF_PRE"), elegido)) {
        ponga_editable(true);
        return;
    }
    const QString actual = prefijos_->field(u"PREF_ACTUAL").asText();
    const QString ivaIncluido = prefijos_->field(u"PREF_IVAINC").asText();
    const bool automatico = prefijos_->field(u"PREF_AUTO").asText() == QLatin1String("S");
    documento_.field(campos_.numero).setText(actual);
    if (!campos_.iva_incluido.isEmpty())
        documento_.field(campos_.iva_incluido).setText(ivaIncluido);
    ponga_editable(!automatico);
    if (alCambiarPrefijo)
        alCambiarPrefijo(elegido);
}

void NumeracionDocumento::cambio_numero()
{
    dataset::Field& numero = documento_.field(campos_.numero);
    const QString escrito = numero.asText();
    // Padding writes the field again, and that change runs the check.
    if (escrito.size() < 6) {
        numero.setText(complete_numero(escrito));
        return;
    }
    // No number at all: nothing to look up; saving refuses it. Checking it
    // would ask again each time the clerk declines a stored "000000".
    if (escrito == sinNumero)
        return;
    // The check itself writes the next free number when it moves on; that
    // number has just been found free and is not checked again (another
    // clerk storing it meanwhile is for the database's unique key to refuse).
    if (revisando_)
        return;
    const QString elegido = prefijo();
    Revision revision;
    {
        revisando_ = true;
        struct Fin { bool& b; ~Fin() { b = false; } } fin{revisando_};
        revision = numeracion_.revise_numero(tipo_, elegido, actual_del_prefijo(elegido), numero, titulo_);
    }
    switch (revision) {
    case Revision::Libre:
        return;
    case Revision::Rechazada:
        numero.setText(QString());
        return;
    case Revision::Consultar:
        // The consultation takes the identifier before the check of the
        // number put back empties the slots again.
        if (alConsultar)
            alConsultar();
        numero.setText(actual_del_prefijo(elegido));
        return;
    }
}

bool NumeracionDocumento::puede_grabar()
{
    const QString numero = documento_.field(campos_.numero).asText();
    if (!numero.isEmpty() && numero != sinNumero)
        return true;
    mensajes_.information(titulo_, sin_numero());
    if (alEnfocarNumero)
        alEnfocarNumero();
    return false;
}

void NumeracionDocumento::despues_de_grabar()
{
    const QString usado = prefijo();
    abra_prefijos();
    if (!usado.isEmpty())
        prefijos_->locate(QStringLiteral("PREF_PRE"), usado);
}

} // namespace core::numeracion
