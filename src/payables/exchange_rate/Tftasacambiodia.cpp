#include "payables/exchange_rate/Tftasacambiodia.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/config/Configuracion.h"
#include "core/errors/ServicioErrores.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/editors/FieldDateEdit.h"
#include "platform/widgets/editors/FieldLineEdit.h"
#include "platform/widgets/editors/FieldLookupCombo.h"
#include "platform/widgets/window/FocusReturn.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString tasaDelDia = QStringLiteral(R"sql(
    SELECT TACA_ID, TACA_FECHA, TIMO_COD, TACA_VALOR
      FROM TASA_CAMBIO_MONEDA
     WHERE TIMO_COD = :MONEDA
       AND TACA_FECHA = :FECHA)sql");

const QString monedas = QStringLiteral(R"sql(
    SELECT TIMO_COD, TIMO_NOMBRE
      FROM TIPOS_MONEDA
     ORDER BY TIMO_NOMBRE)sql");

} // namespace

int Tftasacambiodia::moneda_predeterminada(Tfdm& dm)
{
    return static_cast<int>(dm.config().entero(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
                                               QStringLiteral("MONEDA PREDETERMINADA EN OPERACIONES CON EL EXTERIOR")));
}

bool Tftasacambiodia::falta_tasa_de_hoy(Tfdm& dm, const QDate& hoy)
{
    const int moneda = moneda_predeterminada(dm);
    if (!dm.compania())
        return false;
    db::Transaction tr(*dm.compania(), db::Transaction::Mode::ReadOnly);
    return !db::queryOne(tr, tasaDelDia, {{QStringLiteral("MONEDA"), moneda}, {QStringLiteral("FECHA"), hoy}});
}

Tftasacambiodia::Tftasacambiodia(Contexto& contexto)
    : Ventana(contexto, QStringLiteral("Tasa de cambio diaria"), QSize(286, 178), widgets::Placement::Centred)
    , c_(contexto)
{
    CMonedas = new dataset::RecordSet(c_.dm.compania(), monedas, this);
    CMonedas->setObjectName(QStringLiteral("CMonedas"));
    CTasa = new dataset::RecordSet(c_.dm.compania(), tasaDelDia, this);
    CTasa->setObjectName(QStringLiteral("CTasa"));
    c_.dm.ConfigurarProviders({CMonedas, CTasa});

    const int moneda = moneda_predeterminada(c_.dm);
    const QDate hoy = QDate::currentDate();
    CMonedas->open();
    CTasa->setParam(QStringLiteral("MONEDA"), moneda);
    CTasa->setParam(QStringLiteral("FECHA"), hoy);
    CTasa->open();
    CTasa->field(u"TACA_VALOR").setDisplayFormat(QStringLiteral("#,###.00"));
    if (CTasa->isEmpty()) {
        CTasa->append();
        CTasa->field(u"TACA_ID").setInt(0);
        CTasa->field(u"TACA_FECHA").setDate(hoy);
        CTasa->field(u"TIMO_COD").setInt(moneda);
    } else {
        CTasa->edit();
    }

    auto* campos = new QWidget(this);
    auto* fecha = fecha_ = new editors::FieldDateEdit(campos);
    fecha->setObjectName(QStringLiteral("TACA_FECHA"));
    fecha->setField(CTasa, QStringLiteral("TACA_FECHA"));
    auto* monedaCombo = new editors::FieldLookupCombo(campos);
    monedaCombo->setListSource(CMonedas, QStringLiteral("TIMO_COD"), QStringLiteral("TIMO_NOMBRE"));
    monedaCombo->setField(CTasa, QStringLiteral("TIMO_COD"));
    auto* valor = valor_ = new editors::FieldLineEdit(campos);
    valor->setObjectName(QStringLiteral("TACA_VALOR"));
    valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    valor->setField(CTasa, QStringLiteral("TACA_VALOR"));

    auto* filas = new QFormLayout(campos);
    filas->setContentsMargins(0, 0, 0, 0);
    filas->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    filas->addRow(QStringLiteral("Fecha:"), fecha);
    filas->addRow(QStringLiteral("Moneda:"), monedaCombo);
    filas->addRow(QStringLiteral("Tasa de cambio:"), valor);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(addKeyButton(QStringLiteral("F2: Grabar"), QKeyCombination(Qt::Key_F2), [this] { grabe(); }));
    botones->addWidget(addKeyButton(QStringLiteral("Esc: Cancelar"), QKeyCombination(Qt::Key_Escape), [this] { cancele(); }));

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(campos);
    todo->addStretch(1);
    todo->addLayout(botones);

    editors::setErrorReporter(this, [this](const dataset::DataError& e) { c_.dm.errores().ManejarClientError(*CTasa, e); });
    moveFocusOnEnter(campos);
    setFirstField(valor);
}

bool Tftasacambiodia::valide()
{
    const dataset::Field& tasa = CTasa->field(u"TACA_VALOR");
    if (tasa.isNull() || tasa.asAmount().isZero() || tasa.asAmount().isNegative()) {
        refuse(valor_, tasa_no_valida());
        return false;
    }
    // The check tells its refusal and corrects the date itself; the clerk
    // sees the correction before saving.
    dataset::Field& fecha = CTasa->field(u"TACA_FECHA");
    const QDate antes = fecha.asDate();
    const bool vacia = fecha.isNull();
    c_.dm.valide_fecha(fecha);
    if (fecha.isNull() != vacia || fecha.asDate() != antes) {
        widgets::returnFocus(fecha_);
        return false;
    }
    return true;
}

void Tftasacambiodia::grabe()
{
    grabe_y_cierre([this] {
        if (!valide())
            return false;
        if (CTasa->state() == dataset::State::Edit || CTasa->state() == dataset::State::Insert)
            CTasa->post();
        if (CTasa->applyUpdates() == 0)
            return true;
        CTasa->edit(); // the message has been shown; the clerk corrects and tries again
        return false;
    });
}

void Tftasacambiodia::cancele()
{
    CTasa->cancel();
    CTasa->cancelUpdates();
    closeWindow();
}
