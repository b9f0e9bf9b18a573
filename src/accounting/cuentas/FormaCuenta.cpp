#include "accounting/cuentas/FormaCuenta.h"

#include "accounting/CajaCuenta.h"
#include "core/Contexto.h"
#include "core/session/Sesion.h"
#include "platform/amount/AmountFormat.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const char* const tipos[] = {"N", "I", "C", "A"};

QString texto(Amount valor, const NumberSeparators& s) { return formatAmount(valor, u"0.00", s); }

} // namespace

FormaCuenta::FormaCuenta(Contexto& contexto, QWidget* parent) : QWidget(parent), c_(contexto)
{
    auto caja = [this](const char* nombre, int largo) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setMaxLength(largo);
        return e;
    };
    Codigo = caja("Codigo", 20);
    Nombre = caja("Nombre", 60);
    Terceros = new QCheckBox(QStringLiteral("Ter&ceros:"), this);
    Centros = new QCheckBox(QStringLiteral("Centr&os costo:"), this);
    Retencion = new QCheckBox(QStringLiteral("Acumular información para certi&ficados:"), this);
    Terceros->setObjectName(QStringLiteral("Terceros"));
    Centros->setObjectName(QStringLiteral("Centros"));
    Retencion->setObjectName(QStringLiteral("Retencion"));
    for (QCheckBox* b : {Terceros, Centros, Retencion})
        b->setLayoutDirection(Qt::RightToLeft); // caption before the box, as a label

    auto* grupoTipo = new QGroupBox(QStringLiteral(" Tipo de cuenta "), this);
    tipo_ = new QButtonGroup(this);
    auto* filaTipo = new QHBoxLayout(grupoTipo);
    const char* titulos[] = {"Nor&mal", "&Inventario", "C&artera", "&A.Fijo"};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(titulos[i]), grupoTipo);
        r->setObjectName(QStringLiteral("tipo_") + QLatin1String(tipos[i]));
        tipo_->addButton(r, i);
        filaTipo->addWidget(r);
    }

    Ajustable = new QCheckBox(QStringLiteral("Aj&ustable:"), this);
    Ajustable->setObjectName(QStringLiteral("Ajustable"));
    Ajustable->setLayoutDirection(Qt::RightToLeft);
    Ajuste = caja("Ajuste", 20);
    Correccion = caja("Correccion", 20);
    conecte_caja_cuenta(c_, *Ajuste);
    conecte_caja_cuenta(c_, *Correccion);
    cajaNaturaleza_ = new QGroupBox(QStringLiteral("Naturaleza ajuste"), this);
    naturaleza_ = new QButtonGroup(this);
    auto* filaNat = new QHBoxLayout(cajaNaturaleza_);
    auto* debito = new QRadioButton(QStringLiteral("Dé&bito"), cajaNaturaleza_);
    auto* credito = new QRadioButton(QStringLiteral("Cré&dito"), cajaNaturaleza_);
    naturaleza_->addButton(debito, 0);
    naturaleza_->addButton(credito, 1);
    filaNat->addWidget(debito);
    filaNat->addWidget(credito);

    BaseMinima = caja("BaseMinima", 20);
    Porcentaje = caja("Porcentaje", 10);
    for (QLineEdit* e : {BaseMinima, Porcentaje})
        e->setAlignment(Qt::AlignRight);

    auto* forma = new QFormLayout;
    forma->addRow(QStringLiteral("Código:"), Codigo);
    forma->addRow(QStringLiteral("Nombre:"), Nombre);
    auto* banderas = new QVBoxLayout;
    for (QCheckBox* b : {Terceros, Centros, Retencion})
        banderas->addWidget(b, 0, Qt::AlignLeft);
    auto* ajustes = new QFormLayout;
    ajustes->addRow(Ajustable);
    ajustes->addRow(QStringLiteral("Cuenta Ajuste:"), Ajuste);
    ajustes->addRow(QStringLiteral("Cta corrección:"), Correccion);
    ajustes->addRow(cajaNaturaleza_);
    auto* retencion = new QFormLayout;
    retencion->addRow(QStringLiteral("Base mínima:"), BaseMinima);
    retencion->addRow(QStringLiteral("Porcentaje:"), Porcentaje);

    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->addLayout(forma);
    todo->addLayout(banderas);
    todo->addWidget(grupoTipo);
    todo->addLayout(ajustes);
    todo->addLayout(retencion);

    connect(Retencion, &QCheckBox::toggled, this, &FormaCuenta::al_cambiar_retencion);
    connect(Ajustable, &QCheckBox::toggled, this, &FormaCuenta::al_cambiar_ajustable);
    muestre(DatosCuenta{});
}

void FormaCuenta::al_cambiar_retencion(bool marcada)
{
    BaseMinima->setEnabled(marcada);
    Porcentaje->setEnabled(marcada);
    if (mostrando_)
        return;
    if (marcada) {
        Terceros->setChecked(true);
        return;
    }
    BaseMinima->clear();
    Porcentaje->clear();
}

void FormaCuenta::al_cambiar_ajustable(bool marcado)
{
    Ajuste->setEnabled(marcado);
    Correccion->setEnabled(marcado);
    cajaNaturaleza_->setEnabled(marcado);
    if (mostrando_ || marcado)
        return;
    Ajuste->clear();
    Correccion->clear();
}

void FormaCuenta::muestre(const DatosCuenta& d)
{
    mostrando_ = true;
    const NumberSeparators& s = c_.sesion.separadores;
    Codigo->setText(d.codigo);
    Nombre->setText(d.nombre);
    Terceros->setChecked(d.tercero);
    Centros->setChecked(d.centro);
    Retencion->setChecked(d.retencion);
    int tipo = 0;
    for (int i = 0; i < 4; ++i)
        if (d.tipo == QLatin1String(tipos[i]))
            tipo = i;
    tipo_->button(tipo)->setChecked(true);
    Ajuste->setText(d.ajuste);
    Correccion->setText(d.correccion);
    Ajustable->setChecked(!d.ajuste.isEmpty());
    naturaleza_->button(d.ajuste_debito ? 0 : 1)->setChecked(true);
    BaseMinima->setText(d.retencion ? texto(d.base_minima, s) : QString());
    Porcentaje->setText(d.retencion ? texto(d.porcentaje, s) : QString());
    al_cambiar_retencion(d.retencion);
    al_cambiar_ajustable(Ajustable->isChecked());
    mostrando_ = false;
}

void FormaCuenta::ponga_banderas(bool tercero, bool centro, bool retencion)
{
    mostrando_ = true;
    Terceros->setChecked(tercero);
    Centros->setChecked(centro);
    Retencion->setChecked(retencion);
    mostrando_ = false;
}

void FormaCuenta::habilite_banderas(bool si)
{
    for (QCheckBox* b : {Terceros, Centros, Retencion})
        b->setEnabled(si);
}

Amount FormaCuenta::lea(const QLineEdit& caja) const
{
    return Amount::parse(caja.text().trimmed(), c_.sesion.separadores).value_or(Amount());
}

DatosCuenta FormaCuenta::datos() const
{
    DatosCuenta d;
    d.codigo = Codigo->text().trimmed();
    d.nombre = Nombre->text().trimmed();
    d.tercero = Terceros->isChecked();
    d.centro = Centros->isChecked();
    d.retencion = Retencion->isChecked();
    d.tipo = QLatin1String(tipos[std::max(0, tipo_->checkedId())]);
    d.ajuste = Ajuste->text().trimmed();
    d.correccion = Correccion->text().trimmed();
    d.ajuste_debito = naturaleza_->checkedId() != 1;
    d.base_minima = lea(*BaseMinima);
    d.porcentaje = lea(*Porcentaje);
    return d;
}

std::optional<QString> FormaCuenta::falta(bool con_codigo) const
{
    const DatosCuenta d = datos();
    if (con_codigo && d.codigo.isEmpty())
        return falta_codigo();
    if (d.nombre.isEmpty())
        return falta_nombre();
    if (d.ajuste.isEmpty() != d.correccion.isEmpty())
        return falta_par_ajuste();
    return std::nullopt;
}
