#include "accounting/interfaces/Tfinterfaces.h"

#include "accounting/Tfdmcnt.h"
#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/session/Sesion.h"
#include "core/windows/AbridorVentanas.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Procedures.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/grid/DataGrid.h"
#include "platform/widgets/messages/MessageService.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString lista = QStringLiteral(R"sql(
    SELECT INCO_ID, INCO_NOMBRE, PREF_PRE, TIDO_NOMLARGO, TICO_COD, PRCO_PRE, INCO_CONFIRMAR, I.TIDO_COD
      FROM INTERFAZ_COMPRAS I, TIPO_DOCUMENTO T
     WHERE T.TIDO_COD = I.TIDO_COD AND TIDO_MODULO = 'COMPRAS'
     ORDER BY INCO_NOMBRE, INCO_ID)sql");

const QString prefijosDelTipo = QStringLiteral(R"sql(
    SELECT P.PREF_PRE
      FROM PREFIJOS P, TIPO_DOCUMENTO T
     WHERE T.TIDO_COD = P.TIDO_COD AND T.TIDO_MODULO = 'COMPRAS' AND T.TIDO_NOMLARGO = :NOMBRE
     ORDER BY P.PREF_PRE)sql");

const QString copiaEncabezado = QStringLiteral(R"sql(
    INSERT INTO INTERFAZ_COMPRAS
    SELECT CAST(:NUEVO AS INTEGER), TIDO_COD, CAST(:PREFIJO AS VARCHAR(4)), INCO_NOMBRE, TICO_COD, PRCO_PRE,
           INCO_CONFIRMAR, INCO_INVEN, INCO_IVA, INCO_CXP, INCO_CONSUMO, INCO_RTFTE, INCO_RTIVA, INCO_RTICA,
           INCO_CTAINVEN, INCO_CTAIVA, INCO_CTACXP, INCO_CTACONSUMO, INCO_CTAEXTRA, INCO_CTARTFTE, INCO_CTARTIVA,
           INCO_CTARTICA, INCO_CTADTO, INCO_CTAADIC, INCO_CENTRO, CAST(:USUARIO AS VARCHAR(10))
      FROM INTERFAZ_COMPRAS
     WHERE INCO_ID = :VIEJO)sql");

const QString copiaCuentas = QStringLiteral(R"sql(
    INSERT INTO INTERFAZ_COMPRAS_CTAS
    SELECT CAST(:NUEVO AS INTEGER), INCC_ITEM, INCC_CUENTA, INCC_BASE, INCC_PORC, INCC_VALOR, INCC_DB
      FROM INTERFAZ_COMPRAS_CTAS
     WHERE INCO_ID = :VIEJO)sql");

} // namespace

Tfinterfaces::Tfinterfaces(Contexto& contexto)
    : Ventana(contexto, QStringLiteral("Interfaces compras"), QSize(601, 306), widgets::Placement::Centred)
{
    setObjectName(QStringLiteral("Tfinterfaces"));
    CInterfaces = new dataset::RecordSet(contexto.dm.compania(), lista, this);
    CInterfaces->setObjectName(QStringLiteral("CInterfaces"));
    contexto.dm.ConfigurarProviders({CInterfaces});
    CInterfaces->open();

    Grilla = new grid::DataGrid(*CInterfaces, contexto.sesion.separadores, this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    Grilla->setReadOnly(true);
    Grilla->setAppendAllowed(false);
    Grilla->setContextMenu(grid::GridMenu::ConsultationPrint);
    Grilla->setExportFileName(QStringLiteral("InterfComp"));
    Grilla->setExportTitle(windowTitle());
    const int nombre = Grilla->addColumn(grid::GridColumn(QStringLiteral("INCO_NOMBRE"), QStringLiteral("Interfaz"), 210));
    Grilla->addColumn(grid::GridColumn(QStringLiteral("TIDO_NOMLARGO"), QStringLiteral("Operación"), 150));
    Grilla->addColumn(grid::GridColumn(QStringLiteral("PREF_PRE"), QStringLiteral("Prefijo"), 50));
    Grilla->addColumn(grid::GridColumn(QStringLiteral("TICO_COD"), QStringLiteral("Comprobante"), 90));
    Grilla->addColumn(grid::GridColumn(QStringLiteral("PRCO_PRE"), QStringLiteral("Pref. conta"), 70));
    grid::GridColumn ver(QStringLiteral("INCO_CONFIRMAR"), QStringLiteral("Ver"), 36);
    ver.checkBox = true;
    Grilla->addColumn(ver);
    Grilla->setStretchColumn(nombre);
    const QTableView& vista = *Grilla->view();
    Grilla->setMinimumWidth(vista.horizontalHeader()->length() + 2 * vista.frameWidth()
                            + vista.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &vista));
    connect(Grilla, &grid::DataGrid::cellDoubleClicked, this, [this](int, const QString&) { modifique(); });

    PanelCopia = new QWidget(this);
    PanelCopia->setObjectName(QStringLiteral("PanelCopia"));
    NuevoPrefijo = new QComboBox(PanelCopia);
    NuevoPrefijo->setObjectName(QStringLiteral("NuevoPrefijo"));
    auto* copia = new QHBoxLayout(PanelCopia);
    copia->setContentsMargins(0, 0, 0, 0);
    auto* etiqueta = new QLabel(QStringLiteral("Nuevo prefijo:"), PanelCopia);
    etiqueta->setBuddy(NuevoPrefijo);
    copia->addWidget(etiqueta);
    copia->addWidget(NuevoPrefijo, 1);
    auto* copiar = addKeyButton(QStringLiteral("F2: Copiar"), QKeyCombination(Qt::Key_F2), [this] {
        ejecute_protegido([this] {
            if (NuevoPrefijo->currentText().isEmpty())
                return;
            copie(NuevoPrefijo->currentText());
            PanelCopia->hide();
            refresque();
        });
    });
    copia->addWidget(copiar);
    auto* cancelar = new QPushButton(QStringLiteral("ESC: Cancelar"), PanelCopia);
    connect(cancelar, &QPushButton::clicked, PanelCopia, &QWidget::hide);
    copia->addWidget(cancelar);
    PanelCopia->hide();

    auto* botones = new QHBoxLayout;
    botones->addWidget(addKeyButton(QStringLiteral("F5: Nuevo"), QKeyCombination(Qt::Key_F5), [this] {
        this->contexto().ventanas().abra(QStringLiteral("nueva_interfaz"), this);
    }));
    botones->addWidget(addKeyButton(QStringLiteral("F4: Modificar"), QKeyCombination(Qt::Key_F4), [this] { modifique(); }));
    botones->addWidget(addKeyButton(QStringLiteral("F3: Borrar"), QKeyCombination(Qt::Key_F3),
                                    [this] { ejecute_protegido([this] { borre(); }); }));
    botones->addWidget(addKeyButton(QStringLiteral("F8: Copiar"), QKeyCombination(Qt::Key_F8),
                                    [this] { ejecute_protegido([this] { muestre_copia(); }); }));
    botones->addStretch(1);
    botones->addWidget(addKeyButton(QStringLiteral("ESC:Salir"), QKeyCombination(Qt::Key_Escape), [this] { escape(); }));
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Grilla, 1);
    todo->addWidget(PanelCopia);
    todo->addLayout(botones);
    setFirstField(Grilla->view());
}

int Tfinterfaces::actual() const
{
    if (!CInterfaces->isActive() || CInterfaces->isEmpty())
        return 0;
    return static_cast<int>(CInterfaces->field(u"INCO_ID").asInt());
}

void Tfinterfaces::onActivated()
{
    ejecute_protegido([this] { refresque(); });
}

void Tfinterfaces::refresque()
{
    const int id = actual();
    CInterfaces->refresh();
    if (id > 0)
        CInterfaces->locate(QStringLiteral("INCO_ID"), id);
}

void Tfinterfaces::modifique()
{
    if (CInterfaces->isEmpty())
        return;
    contexto().dmcnt.interfaz_a_modificar.put(actual());
    contexto().ventanas().abra(QStringLiteral("modificar_interfaz"), this);
}

void Tfinterfaces::borre()
{
    const int id = actual();
    if (id <= 0)
        return;
    if (!contexto().mensajes.askYesNo(windowTitle(), pregunta_borrar(CInterfaces->field(u"INCO_NOMBRE").asText())))
        return;
    db::Transaction tr(*contexto().dm.compania());
    db::execute(tr, QStringLiteral("DELETE FROM INTERFAZ_COMPRAS WHERE INCO_ID = :ID"), {{QStringLiteral("ID"), id}});
    tr.commit();
    refresque();
}

void Tfinterfaces::muestre_copia()
{
    if (CInterfaces->isEmpty())
        return;
    NuevoPrefijo->clear();
    db::Transaction tr(*contexto().dm.compania(), db::Transaction::Mode::ReadOnly);
    for (const db::Row& f : db::queryAll(tr, prefijosDelTipo,
                                         {{QStringLiteral("NOMBRE"), CInterfaces->field(u"TIDO_NOMLARGO").asText()}}))
        NuevoPrefijo->addItem(f[0].toText().trimmed());
    PanelCopia->show();
    NuevoPrefijo->setFocus(Qt::OtherFocusReason);
}

int Tfinterfaces::copie(const QString& prefijo)
{
    const int viejo = actual();
    if (viejo <= 0 || prefijo.isEmpty())
        return 0;
    // Both rows or none: the new identifier, the header and its extra
    // accounts in one transaction.
    db::Transaction tr(*contexto().dm.compania());
    const int nuevo = static_cast<int>(db::executeProcedure(tr, QStringLiteral("CAMBIE_ID_INTERCOMPRA"))[0].toInt());
    db::execute(tr, copiaEncabezado,
                {{QStringLiteral("NUEVO"), nuevo},
                 {QStringLiteral("PREFIJO"), prefijo},
                 {QStringLiteral("USUARIO"), contexto().sesion.usuario},
                 {QStringLiteral("VIEJO"), viejo}});
    db::execute(tr, copiaCuentas, {{QStringLiteral("NUEVO"), nuevo}, {QStringLiteral("VIEJO"), viejo}});
    tr.commit();
    return nuevo;
}

void Tfinterfaces::escape()
{
    if (PanelCopia->isVisible()) {
        PanelCopia->hide();
        Grilla->view()->setFocus(Qt::OtherFocusReason);
        return;
    }
    closeWindow();
}
