#include "purchasing/cash/Tfegresocomp.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/errors/ServicioErrores.h"
#include "core/session/Sesion.h"
#include "platform/amount/AmountFormat.h"
#include "platform/widgets/editors/FieldLabel.h"
#include "platform/widgets/editors/FieldLineEdit.h"
#include "platform/widgets/editors/FieldLookupCombo.h"
#include "platform/widgets/editors/Navigator.h"
#include "platform/widgets/grid/DataGrid.h"
#include "purchasing/cash/EgresoCompra.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString formato = QStringLiteral("#,###.00");

QLabel* etiqueta(const QString& texto, QWidget* companero)
{
    auto* l = new QLabel(texto);
    l->setBuddy(companero);
    return l;
}

QLineEdit* solo_lectura(const QString& nombre, const QString& texto, bool monto)
{
    auto* e = new QLineEdit(texto);
    e->setObjectName(nombre);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    if (monto)
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

} // namespace

Tfegresocomp::Tfegresocomp(Contexto& contexto, EgresoCompra& egreso)
    : Ventana(contexto, EgresoCompra::titulo(), QSize(480, 325), widgets::Placement::Fixed), egreso_(egreso)
{
    setObjectName(QStringLiteral("Tfegresocomp"));
    setFixedPosition([this](QSize cliente) {
        const QSize tamano = initialSize();
        return QPoint(static_cast<int>(std::ceil((cliente.width() - tamano.width() - 125) / 2.0)),
                      static_cast<int>(std::ceil((cliente.height() - tamano.height() - 120) / 2.0)));
    });
    const NumberSeparators& separadores = contexto.sesion.separadores;
    const FacturaAPagar& factura = egreso.factura();
    dataset::RecordSet* e = &egreso.CEgreso;

    Factura = solo_lectura(QStringLiteral("Factura"), factura.prefijo + QLatin1Char('-') + factura.numero, false);
    Prefijo = new editors::FieldLookupCombo;
    Prefijo->setObjectName(QStringLiteral("Prefijo"));
    Prefijo->setListSource(&egreso.CPrefegre, QStringLiteral("PREF_PRE"), QStringLiteral("PREF_PRE"));
    Prefijo->setField(e, QStringLiteral("PREF_PRE"));
    Numero = new editors::FieldLineEdit;
    Numero->setObjectName(QStringLiteral("Numero"));
    Numero->setField(e, QStringLiteral("EGRE_NUMERO"));
    Caja = new editors::FieldLookupCombo;
    Caja->setObjectName(QStringLiteral("Caja"));
    Caja->setListSource(&egreso.CCaja, QStringLiteral("CAJA_ID"), QStringLiteral("CAJA_NOMBRE"));
    Caja->setField(e, QStringLiteral("CAJA_ID"));
    TotalFactura = solo_lectura(QStringLiteral("TotalFactura"), formatAmount(factura.total, formato, separadores), true);
    NetoFactura = solo_lectura(QStringLiteral("NetoFactura"), formatAmount(factura.neto, formato, separadores), true);
    Concepto = new editors::FieldLineEdit;
    Concepto->setObjectName(QStringLiteral("Concepto"));
    Concepto->setField(e, QStringLiteral("EGRE_CONC"));

    auto* campos = new QWidget(this);
    auto* g = new QGridLayout(campos);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(etiqueta(QStringLiteral("Factura:"), Factura), 0, 0);
    g->addWidget(Factura, 0, 1);
    g->addWidget(etiqueta(QStringLiteral("Egreso:"), Prefijo), 0, 2);
    auto* egresoFila = new QHBoxLayout;
    egresoFila->addWidget(Prefijo);
    egresoFila->addWidget(Numero, 1);
    g->addLayout(egresoFila, 0, 3);
    g->addWidget(etiqueta(QStringLiteral("Caja:"), Caja), 1, 0);
    g->addWidget(Caja, 1, 1, 1, 3);
    g->addWidget(etiqueta(QStringLiteral("Total factura:"), TotalFactura), 2, 0);
    g->addWidget(TotalFactura, 2, 1);
    g->addWidget(etiqueta(QStringLiteral("Neto factura:"), NetoFactura), 2, 2);
    g->addWidget(NetoFactura, 2, 3);
    auto* retenciones = new QHBoxLayout;
    for (const auto& [titulo, campo] : {std::pair{"Ret. fuente", "EGRE_RTFTEMONTO"}, std::pair{"Ret. IVA", "EGRE_RTIVAMONTO"},
                                        std::pair{"Ret. ICA", "EGRE_RTICAMONTO"}}) {
        auto* l = new editors::FieldLabel;
        l->setObjectName(QString::fromLatin1(campo));
        l->setFramed(true);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setField(e, QString::fromLatin1(campo));
        retenciones->addWidget(etiqueta(QString::fromUtf8(titulo), l));
        retenciones->addWidget(l, 1);
    }
    g->addLayout(retenciones, 3, 0, 1, 4);
    g->addWidget(etiqueta(QStringLiteral("Concepto:"), Concepto), 4, 0);
    g->addWidget(Concepto, 4, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    Pagos = new grid::DataGrid(egreso.CEgrecaja, separadores, this);
    Pagos->setObjectName(QStringLiteral("Pagos"));
    Pagos->setAppendOnEnter(true);
    Pagos->setDownLeavesEditor(true);
    Pagos->addColumn(grid::GridColumn(QStringLiteral("Nompago"), QStringLiteral("Forma pago"), 95));
    Pagos->addColumn(grid::GridColumn(QStringLiteral("EGCA_BANCO"), QStringLiteral("Banco"), 45));
    Pagos->addColumn(grid::GridColumn(QStringLiteral("EGCA_CUENTA"), QStringLiteral("Cuenta"), 60));
    Pagos->addColumn(grid::GridColumn(QStringLiteral("EGCA_NUMERO"), QStringLiteral("Número"), 55));
    Pagos->addColumn(grid::GridColumn(QStringLiteral("EGCA_FECHA"), QStringLiteral("Fecha"), 82));
    grid::GridColumn monto(QStringLiteral("EGCA_MONTO"), QStringLiteral("Monto"), 90);
    monto.displayFormat = formato;
    monto.footer = grid::FooterKind::Aggregate;
    monto.footerAggregate = QStringLiteral("SumPago");
    monto.footerFormat = formato;
    Pagos->addColumn(monto);
    Pagos->setStretchColumn(0);
    connect(Pagos, &grid::DataGrid::dataError, this,
            [this](const dataset::DataError& error) { this->contexto().dm.errores().ManejarClientError(egreso_.CEgrecaja, error); });

    Navegador = new editors::Navigator(this);
    Navegador->setObjectName(QStringLiteral("Navegador"));
    Navegador->setRecordSet(&egreso.CEgrecaja);
    Navegador->setVisibleButtons(editors::Navigator::First | editors::Navigator::Prior | editors::Navigator::Next
                                 | editors::Navigator::Last | editors::Navigator::Insert
                                 | editors::Navigator::Delete | editors::Navigator::Cancel);
    Navegador->setErrorReporter(
        [this](const dataset::DataError& error) { this->contexto().dm.errores().ManejarClientError(egreso_.CEgrecaja, error); });

    auto* botones = new QHBoxLayout;
    botones->addWidget(Navegador);
    botones->addStretch(1);
    botones->addWidget(addKeyButton(QStringLiteral("F2:Grabar"), QKeyCombination(Qt::Key_F2), [this] { acepte(); }));
    botones->addWidget(addKeyButton(QStringLiteral("Esc:Cancelar"), QKeyCombination(Qt::Key_Escape),
                                    [this] { done(widgets::ModalResult::Cancel); }));

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(campos);
    todo->addWidget(Pagos, 1);
    todo->addLayout(botones);
    moveFocusOnEnter(campos);
    setFirstField(Prefijo);
}

// The checks run in the invoice window once this one has closed with Ok:
// a refusal there drops the voucher, as the clerk is told.
void Tfegresocomp::acepte()
{
    ejecute_protegido([this] {
        if (egreso_.CEgrecaja.state() == dataset::State::Edit || egreso_.CEgrecaja.state() == dataset::State::Insert)
            egreso_.CEgrecaja.checkBrowseOrPost();
    });
    done(widgets::ModalResult::Ok);
}
