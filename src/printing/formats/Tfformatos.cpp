#include "printing/formats/Tfformatos.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/errors/ServicioErrores.h"
#include "core/session/Sesion.h"
#include "core/windows/AbridorVentanas.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/grid/DataGrid.h"
#include "platform/widgets/messages/MessageService.h"
#include "printing/formats/OperacionesFormato.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int ancho = 425;
constexpr int alto = 250;

const QString sql_formatos = QStringLiteral(R"sql(
    SELECT F.TIDO_COD, T.TIDO_NOMLARGO, F.PREF_PRE
      FROM FORMATOS F, TIPO_DOCUMENTO T
     WHERE F.TIDO_COD = T.TIDO_COD AND T.TIDO_MODULO = 'COMPRAS'
     ORDER BY T.TIDO_NOMLARGO, F.PREF_PRE)sql");

} // namespace

Tfformatos::Tfformatos(Contexto& contexto)
    : Ventana(contexto, QStringLiteral("Formatos de impresión"), QSize(ancho, alto), widgets::Placement::Fixed)
    , c_(contexto)
{
    setObjectName(QStringLiteral("Tfformatos"));
    setFixedPosition([](QSize cliente) {
        return QPoint(static_cast<int>(std::ceil((cliente.width() - ancho - 125) / 2.0)),
                      static_cast<int>(std::ceil((cliente.height() - alto - 120) / 2.0)));
    });

    CFormatos = new dataset::RecordSet(c_.dm.compania(), sql_formatos, this);
    CFormatos->setObjectName(QStringLiteral("CFormatos"));
    c_.dm.ConfigurarProviders({CFormatos});
    CFormatos->open();

    Grilla = new grid::DataGrid(*CFormatos, c_.sesion.separadores, this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    Grilla->addColumn(grid::GridColumn(QStringLiteral("TIDO_NOMLARGO"), QStringLiteral("Tipo documento"), 180));
    Grilla->addColumn(grid::GridColumn(QStringLiteral("PREF_PRE"), QStringLiteral("Prefijo"), 56));
    Grilla->setReadOnly(true);
    Grilla->setStretchColumn(0);
    connect(Grilla, &grid::DataGrid::cellDoubleClicked, this, [this](int, const QString&) { modifique(); });

    PanelCopia = new QFrame(this);
    PanelCopia->setObjectName(QStringLiteral("PanelCopia"));
    PanelCopia->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    NuevoPrefijo = new QListWidget(PanelCopia);
    NuevoPrefijo->setObjectName(QStringLiteral("NuevoPrefijo"));
    NuevoPrefijo->setMaximumHeight(60);
    auto* etiqueta = new QLabel(QStringLiteral("Nuevo prefijo:"), PanelCopia);
    etiqueta->setBuddy(NuevoPrefijo);
    auto* cajaCopia = new QVBoxLayout(PanelCopia);
    cajaCopia->addWidget(etiqueta);
    cajaCopia->addWidget(NuevoPrefijo, 1);
    auto* botonesCopia = new QHBoxLayout;
    botonesCopia->addStretch(1);
    botonesCopia->addWidget(
        addKeyButton(QStringLiteral("F2: Copiar"), QKeyCombination(Qt::Key_F2), [this] { copie(); }));
    auto* cancelar = new QPushButton(QStringLiteral("ESC: Cancelar"), PanelCopia);
    connect(cancelar, &QPushButton::clicked, this, [this] { cancele_copia(); });
    botonesCopia->addWidget(cancelar);
    cajaCopia->addLayout(botonesCopia);
    PanelCopia->hide();

    auto* botones = new QVBoxLayout;
    botones->addWidget(addKeyButton(QStringLiteral("F5: Nuevo"), QKeyCombination(Qt::Key_F5), [this] { nuevo(); }));
    botones->addWidget(
        addKeyButton(QStringLiteral("F4: Modificar"), QKeyCombination(Qt::Key_F4), [this] { modifique(); }));
    botones->addWidget(addKeyButton(QStringLiteral("F3: Borrar"), QKeyCombination(Qt::Key_F3), [this] { borre(); }));
    botones->addWidget(
        addKeyButton(QStringLiteral("F8: Copiar"), QKeyCombination(Qt::Key_F8), [this] { muestre_copia(); }));
    botones->addStretch(1);
    // Esc closes the copy panel when it is open, the window otherwise.
    botones->addWidget(addKeyButton(QStringLiteral("ESC:Salir"), QKeyCombination(Qt::Key_Escape), [this] {
        if (PanelCopia->isVisible())
            cancele_copia();
        else
            closeWindow();
    }));

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(Grilla, 1);
    izquierda->addWidget(PanelCopia);
    auto* todo = new QHBoxLayout(this);
    todo->addLayout(izquierda, 1);
    todo->addLayout(botones);
    setFirstField(Grilla->view());
}

void Tfformatos::onActivated() { lea(); }

void Tfformatos::lea()
{
    ejecute_protegido([this] {
        const dataset::Bookmark donde = CFormatos->bookmark();
        CFormatos->refresh();
        if (donde.isValid())
            CFormatos->gotoBookmark(donde);
    });
}

int Tfformatos::tipo_actual() const
{
    return CFormatos->isEmpty() ? 0 : static_cast<int>(CFormatos->field(u"TIDO_COD").asInt());
}

void Tfformatos::nuevo() { c_.ventanas().abra(QStringLiteral("nuevo_formato"), this); }

void Tfformatos::modifique()
{
    if (CFormatos->isEmpty())
        return;
    c_.dm.formato_tipo.put(tipo_actual());
    c_.dm.formato_prefijo.put(CFormatos->field(u"PREF_PRE").asText());
    c_.ventanas().abra(QStringLiteral("modificar_formato"), this);
}

void Tfformatos::borre()
{
    const int tipo = tipo_actual();
    if (tipo <= 0)
        return;
    const QString prefijo = CFormatos->field(u"PREF_PRE").asText();
    if (!c_.mensajes.askYesNo(windowTitle(), pregunta_borrar(CFormatos->field(u"TIDO_NOMLARGO").asText(), prefijo)))
        return;
    ejecute_protegido([&] { formatos::borre_formato(*c_.dm.compania(), tipo, prefijo); });
    lea();
}

void Tfformatos::muestre_copia()
{
    if (CFormatos->isEmpty())
        return;
    ejecute_protegido([this] {
        NuevoPrefijo->clear();
        NuevoPrefijo->addItems(formatos::prefijos_del_tipo(*c_.dm.compania(), tipo_actual()));
        PanelCopia->show();
        NuevoPrefijo->setFocus();
    });
}

void Tfformatos::copie()
{
    PanelCopia->hide();
    Grilla->view()->setFocus();
    const QList<QListWidgetItem*> elegidos = NuevoPrefijo->selectedItems();
    if (elegidos.isEmpty() || CFormatos->isEmpty())
        return;
    const int tipo = tipo_actual();
    const QString desde = CFormatos->field(u"PREF_PRE").asText();
    const QString hacia = elegidos.first()->text();
    ejecute_protegido([&] { formatos::copie_formato(*c_.dm.compania(), tipo, desde, hacia); });
    lea();
}

void Tfformatos::cancele_copia()
{
    PanelCopia->hide();
    Grilla->view()->setFocus();
}
