#include "masters/articulos/FichaArticulo.h"

#include "core/Tfdm.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/editors/FieldCheckBox.h"
#include "platform/widgets/editors/FieldLineEdit.h"
#include "platform/widgets/editors/FieldLookupCombo.h"
#include "platform/widgets/editors/FieldRadioGroup.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString grupos = QStringLiteral(R"sql(
    SELECT GRUP_COD, GRUP_NOM FROM GRUPO ORDER BY GRUP_NOM)sql");
const QString subgrupos = QStringLiteral(R"sql(
    SELECT SUBG_COD, SUBG_NOM FROM SUBGRUPO WHERE GRUP_COD = :GRUPO ORDER BY SUBG_NOM)sql");
const QString marcas = QStringLiteral(R"sql(
    SELECT MARC_COD, MARC_NOM FROM MARCAS ORDER BY MARC_NOM)sql");
const QString tarifas = QStringLiteral(R"sql(
    SELECT TAIV_COD,
           IIF(TAIV_PORC = CAST(TAIV_PORC AS INTEGER), CAST(CAST(TAIV_PORC AS INTEGER) AS VARCHAR(20)),
               CAST(CAST(TAIV_PORC AS NUMERIC(15,2)) AS VARCHAR(20))) || ' %' AS TAIV_NOMBRE
      FROM TARIFA_IVA ORDER BY TAIV_PORC)sql");
const QString estados = QStringLiteral(R"sql(
    SELECT ESAR_COD, ESAR_NOM FROM ESTADO_ARTICULO ORDER BY ESAR_COD)sql");

editors::FieldLineEdit* linea(dataset::RecordSet& s, const QString& campo, QWidget* padre, bool cifra = false)
{
    auto* e = new editors::FieldLineEdit(padre);
    e->setObjectName(campo);
    e->setField(&s, campo);
    if (cifra)
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

editors::FieldLookupCombo* lista(dataset::RecordSet& s, const QString& campo, dataset::RecordSet* fuente,
                                 const QString& clave, const QString& nombre, QWidget* padre)
{
    auto* e = new editors::FieldLookupCombo(padre);
    e->setObjectName(campo);
    e->setListSource(fuente, clave, nombre);
    e->setField(&s, campo);
    return e;
}

} // namespace

FichaArticulo::FichaArticulo(Tfdm& dm, dataset::RecordSet& articulo, QWidget* parent, QWidget* cajaCodigo)
    : QWidget(parent), articulo_(articulo)
{
    CGrupos = new dataset::RecordSet(dm.compania(), grupos, this);
    CSubgrupos = new dataset::RecordSet(dm.compania(), subgrupos, this);
    CSubgrupos->setParam(QStringLiteral("GRUPO"), QString());
    CMarcas = new dataset::RecordSet(dm.compania(), marcas, this);
    CTarifas = new dataset::RecordSet(dm.compania(), tarifas, this);
    CEstados = new dataset::RecordSet(dm.compania(), estados, this);
    dm.ConfigurarProviders({CGrupos, CSubgrupos, CMarcas, CTarifas, CEstados});
    for (dataset::RecordSet* s : {CGrupos, CSubgrupos, CMarcas, CTarifas, CEstados})
        s->open();

    if (!cajaCodigo)
        codigo_ = linea(articulo, QStringLiteral("ARTI_COD"), this);
    primero_ = cajaCodigo ? cajaCodigo : codigo_;
    auto* descripcion = linea(articulo, QStringLiteral("ARTI_DES"), this);
    auto* corta = linea(articulo, QStringLiteral("ARTI_DESCORTA"), this);
    auto* grupo = lista(articulo, QStringLiteral("GRUP_COD"), CGrupos, QStringLiteral("GRUP_COD"),
                        QStringLiteral("GRUP_NOM"), this);
    auto* subgrupo = lista(articulo, QStringLiteral("SUBG_COD"), CSubgrupos, QStringLiteral("SUBG_COD"),
                           QStringLiteral("SUBG_NOM"), this);
    auto* marca = lista(articulo, QStringLiteral("MARC_COD"), CMarcas, QStringLiteral("MARC_COD"),
                        QStringLiteral("MARC_NOM"), this);
    tarifa_ = lista(articulo, QStringLiteral("TAIV_COD"), CTarifas, QStringLiteral("TAIV_COD"),
                    QStringLiteral("TAIV_NOMBRE"), this);
    auto* estado = lista(articulo, QStringLiteral("ESAR_COD"), CEstados, QStringLiteral("ESAR_COD"),
                         QStringLiteral("ESAR_NOM"), this);
    auto* unidad = linea(articulo, QStringLiteral("ARTI_UNIDAD"), this);
    auto* precio = linea(articulo, QStringLiteral("ARTI_PRECIO"), this, true);
    auto* consumo = linea(articulo, QStringLiteral("ARTI_CONSUMO"), this, true);
    auto* maximo = linea(articulo, QStringLiteral("ARTI_MAX"), this, true);
    auto* minimo = linea(articulo, QStringLiteral("ARTI_MIN"), this, true);
    auto* dias = linea(articulo, QStringLiteral("ARTI_DIAS"), this, true);
    for (const char* campo : {"ARTI_PRECIO", "ARTI_CONSUMO"})
        articulo.field(QString::fromLatin1(campo)).setDisplayFormat(QStringLiteral("#,##0.00"));

    existencias_ = new editors::FieldRadioGroup(QStringLiteral("Control de existencias"), this);
    existencias_->setObjectName(QStringLiteral("ARTI_EXIST"));
    existencias_->setItems({QStringLiteral("Ninguno"), QStringLiteral("Bodega"), QStringLiteral("Lotes")},
                           {QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("L")});
    existencias_->setColumns(3);
    existencias_->setField(&articulo, QStringLiteral("ARTI_EXIST"));
    auto* variable = new editors::FieldCheckBox(QStringLiteral("Descripción variable"), this);
    variable->setObjectName(QStringLiteral("ARTI_DESVAR"));
    variable->setField(&articulo, QStringLiteral("ARTI_DESVAR"));
    auto* decreto = new editors::FieldCheckBox(QStringLiteral("Decreto 2799"), this);
    decreto->setObjectName(QStringLiteral("ARTI_DEC2799"));
    decreto->setField(&articulo, QStringLiteral("ARTI_DEC2799"));
    decreto->setVisible(dm.configuracion(QStringLiteral("FACTURACION"), QStringLiteral("FACTURAS"),
                                         QStringLiteral("DESCONTAR IVA DE PRODUCTOS DECRETO 2799"))
                        == QStringLiteral("SI"));

    auto* izquierda = new QFormLayout;
    izquierda->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    izquierda->addRow(QStringLiteral("Código:"), primero_);
    izquierda->addRow(QStringLiteral("Descripción:"), descripcion);
    izquierda->addRow(QStringLiteral("Desc. corta:"), corta);
    izquierda->addRow(QStringLiteral("Grupo:"), grupo);
    izquierda->addRow(QStringLiteral("Subgrupo:"), subgrupo);
    izquierda->addRow(QStringLiteral("Marca:"), marca);
    auto* filaTarifa = new QHBoxLayout;
    filaTarifa->addWidget(tarifa_, 1);
    auto* tarifas = new QPushButton(QStringLiteral("Tarifas..."), this);
    tarifas->setObjectName(QStringLiteral("tarifas"));
    tarifas->setAutoDefault(false);
    connect(tarifas, &QPushButton::clicked, this, &FichaArticulo::pidaTarifas);
    filaTarifa->addWidget(tarifas);
    izquierda->addRow(QStringLiteral("Tarifa IVA:"), filaTarifa);
    izquierda->addRow(QStringLiteral("Estado:"), estado);

    auto* derecha = new QFormLayout;
    derecha->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    derecha->addRow(QStringLiteral("Unidad ppal.:"), unidad);
    derecha->addRow(QStringLiteral("Precio:"), precio);
    derecha->addRow(QStringLiteral("Estampilla:"), consumo);
    derecha->addRow(QStringLiteral("Máximo:"), maximo);
    derecha->addRow(QStringLiteral("Mínimo:"), minimo);
    derecha->addRow(QStringLiteral("Días:"), dias);

    auto* columnas = new QHBoxLayout;
    columnas->addLayout(izquierda, 3);
    columnas->addSpacing(12);
    columnas->addLayout(derecha, 2);
    auto* marcasFila = new QHBoxLayout;
    marcasFila->addWidget(variable);
    marcasFila->addWidget(decreto);
    marcasFila->addStretch(1);

    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->addLayout(columnas);
    todo->addWidget(existencias_);
    todo->addLayout(marcasFila);

    articulo.field(u"GRUP_COD").onChange.add([this](dataset::Field&) { siga_grupo(); });
    connect(&articulo, &dataset::RecordSet::currentChanged, this, [this] { siga_grupo(); });
    connect(&articulo, &dataset::RecordSet::layoutReset, this, [this] { siga_grupo(); });
}

void FichaArticulo::refresque_listas()
{
    for (dataset::RecordSet* s : {CGrupos, CMarcas, CTarifas, CEstados})
        s->refresh();
    siga_grupo();
}

void FichaArticulo::siga_grupo()
{
    const QString grupo = articulo_.isActive() && !articulo_.isEmpty() ? articulo_.field(u"GRUP_COD").asText() : QString();
    if (CSubgrupos->param(QStringLiteral("GRUPO")).toText() == grupo && CSubgrupos->isActive())
        return;
    CSubgrupos->close();
    CSubgrupos->setParam(QStringLiteral("GRUPO"), grupo);
    CSubgrupos->open();
}
