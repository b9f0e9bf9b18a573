#include "purchasing/consolidation/Tffaltadoc.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/session/Sesion.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/grid/DataGrid.h"
#include "purchasing/Tfdmcmp.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

grid::GridColumn columna(const char* campo, const char* titulo, int ancho, const char* formato = nullptr)
{
    grid::GridColumn c(QString::fromLatin1(campo), QString::fromUtf8(titulo), ancho);
    if (formato)
        c.displayFormat = QString::fromLatin1(formato);
    return c;
}

// A quoted literal of the filter: warehouse codes are two characters of our
// own table, and a quote doubled keeps it one.
QString literal(const QString& texto)
{
    QString t = texto;
    return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

} // namespace

Tffaltadoc::Tffaltadoc(Contexto& contexto)
    : Ventana(contexto, QStringLiteral("Pendientes por documento"), QSize(654, 250), widgets::Placement::Centred)
{
    Tfdmcmp& dmcmp = contexto.dmcmp;
    origen_ = dmcmp.tipo_origen.take().value_or(0);
    destino_ = dmcmp.tipo_destino.take().value_or(0);
    id_ = dmcmp.id_documento.take().value_or(0);

    auto* documento = new QLabel(this);
    documento->setObjectName(QStringLiteral("documento"));
    documento->setText(contexto.dm.nombre_tipo(origen_) + QLatin1Char(' ') + contexto.dm.num_documento(origen_, id_));

    desde_ = new QComboBox(this);
    desde_->setObjectName(QStringLiteral("desde"));
    hasta_ = new QComboBox(this);
    hasta_->setObjectName(QStringLiteral("hasta"));
    for (QComboBox* caja : {desde_, hasta_})
        caja->addItem(QString(), QString());
    {
        db::Transaction tr(*contexto.dm.compania(), db::Transaction::Mode::ReadOnly);
        for (const db::Row& fila : db::queryAll(tr, QStringLiteral("select bode_cod, bode_nom from bodega order by bode_cod")))
            for (QComboBox* caja : {desde_, hasta_})
                caja->addItem(fila[0].toText() + QStringLiteral(" - ") + fila[1].toText(), fila[0].toText());
    }

    CFaltantes = new dataset::RecordSet(contexto.dm.compania(),
                                        QStringLiteral("select * from faltante_documento(:ORIGEN, :DESTINO, :ID)"), this);
    CFaltantes->setObjectName(QStringLiteral("CFaltantes"));
    contexto.dm.ConfigurarProviders({CFaltantes});

    grilla_ = new grid::DataGrid(*CFaltantes, contexto.sesion.separadores, this);
    grilla_->setObjectName(QStringLiteral("grilla"));
    grilla_->setReadOnly(true);
    grilla_->setAppendAllowed(false);
    grilla_->addColumn(columna("ARTI", "Artículo", 80));
    const int descripcion = grilla_->addColumn(columna("DES", "Descripción", 170));
    grilla_->addColumn(columna("BOD", "Bod.", 34));
    grilla_->addColumn(columna("CANT", "Pendiente", 72, "#,##0.####"));
    grilla_->addColumn(columna("UNIDAD", "Unidad", 52));
    grilla_->addColumn(columna("PRUNIT", "Pr.Unit", 76, "#,###.00"));
    grilla_->addColumn(columna("DTO", "Dto%", 44));
    grilla_->addColumn(columna("TOTAL", "Total", 84, "#,###.00"));
    grilla_->setStretchColumn(descripcion);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Documento:"), this));
    arriba->addWidget(documento);
    arriba->addStretch(1);
    auto* rango = new QLabel(QStringLiteral("Rango de Bodegas"), this);
    arriba->addWidget(rango);
    auto* etiquetaDesde = new QLabel(QStringLiteral("&Desde:"), this);
    etiquetaDesde->setBuddy(desde_);
    auto* etiquetaHasta = new QLabel(QStringLiteral("&Hasta:"), this);
    etiquetaHasta->setBuddy(hasta_);
    arriba->addWidget(etiquetaDesde);
    arriba->addWidget(desde_);
    arriba->addWidget(etiquetaHasta);
    arriba->addWidget(hasta_);

    auto* pie = new QHBoxLayout;
    auto* imprimir = new QPushButton(QStringLiteral("F2: Imprimir"), this);
    imprimir->setAutoDefault(false);
    imprimir->setToolTip(QStringLiteral("No disponible todavía"));
    connect(imprimir, &QPushButton::clicked, this, [this] {
        this->contexto().dm.mostrar_advertencia(QStringLiteral("Imprimir: no disponible todavía"));
    });
    pie->addWidget(imprimir);
    pie->addStretch(1);
    QPushButton* salir = addKeyButton(QStringLiteral("ESC: Salir"), QKeyCombination(Qt::Key_Escape),
                                      [this] { done(widgets::ModalResult::Cancel); });
    salir->setAutoDefault(false);
    pie->addWidget(salir);

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(grilla_, 1);
    todo->addLayout(pie);

    for (QComboBox* caja : {desde_, hasta_})
        connect(caja, &QComboBox::currentIndexChanged, this, [this] { ejecute_protegido([this] { lea(); }); });
    ejecute_protegido([this] { lea(); });
    setFirstField(grilla_->view());
}

QString Tffaltadoc::filtro_bodegas() const
{
    const QString primera = desde_->currentData().toString();
    const QString ultima = hasta_->currentData().toString();
    if (primera.isEmpty() && ultima.isEmpty())
        return QStringLiteral("BOD >= ") + literal(QStringLiteral("0")) + QStringLiteral(" AND BOD <= ") +
               literal(QStringLiteral("zz"));
    QStringList partes;
    if (!primera.isEmpty())
        partes << QStringLiteral("BOD >= ") + literal(primera);
    if (!ultima.isEmpty())
        partes << QStringLiteral("BOD <= ") + literal(ultima);
    return partes.join(QStringLiteral(" AND "));
}

void Tffaltadoc::lea()
{
    CFaltantes->close();
    CFaltantes->setParam(QStringLiteral("ORIGEN"), origen_);
    CFaltantes->setParam(QStringLiteral("DESTINO"), destino_);
    CFaltantes->setParam(QStringLiteral("ID"), id_);
    CFaltantes->open();
    CFaltantes->setFilterText(filtro_bodegas());
    CFaltantes->setFiltered(true);
}
