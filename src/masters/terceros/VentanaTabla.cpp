#include "masters/terceros/VentanaTabla.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/errors/ServicioErrores.h"
#include "core/session/Sesion.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Identifier.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QHBoxLayout>
#include <QTableView>
#include <QPushButton>
#include <QVBoxLayout>

VentanaTabla::VentanaTabla(Contexto& contexto, const QString& titulo, QSize tamano, const QString& tabla,
                           const QString& clave, const std::vector<grid::GridColumn>& columnas)
    : Ventana(contexto, titulo, tamano, widgets::Placement::Centred), clave_(clave)
{
    const QString sql = QStringLiteral("SELECT * FROM ") + db::checkedIdentifier(tabla) + QStringLiteral(" ORDER BY ")
        + db::checkedIdentifier(clave);
    CTabla = new dataset::RecordSet(contexto.dm.compania(), sql, this);
    CTabla->setObjectName(QStringLiteral("CTabla"));
    CTabla->setUpdateTable(tabla);
    CTabla->setKeyFields({clave});
    contexto.dm.ConfigurarProviders({CTabla});
    CTabla->beforePost.add([this](dataset::RecordSet& s) {
        if (s.field(clave_).asText().trimmed().isEmpty()) {
            s.cancel();
            throw dataset::Abort{};
        }
    });
    CTabla->open();

    grilla_ = new grid::DataGrid(*CTabla, contexto.sesion.separadores, this);
    grilla_->setObjectName(QStringLiteral("grilla"));
    for (const grid::GridColumn& c : columnas)
        grilla_->addColumn(c);
    grilla_->setStretchColumn(1);
    connect(grilla_, &grid::DataGrid::dataError, this,
            [this](const dataset::DataError& e) { this->contexto().dm.errores().ManejarClientError(*CTabla, e); });

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(addKeyButton(QStringLiteral("F2: Grabar"), QKeyCombination(Qt::Key_F2), [this] { grabe(); }));
    botones->addWidget(addKeyButton(QStringLiteral("Esc:Cancelar"), QKeyCombination(Qt::Key_Escape), [this] { cancele(); }));
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(grilla_, 1);
    todo->addLayout(botones);
    setFirstField(grilla_->view());
}

void VentanaTabla::grabe()
{
    grabe_y_cierre([this] {
        try {
            CTabla->checkBrowseOrPost();
        } catch (const dataset::Abort&) {
            // The row without code was dropped; the others are stored.
        }
        return CTabla->applyUpdates() == 0;
    });
}

void VentanaTabla::cancele()
{
    CTabla->cancel();
    CTabla->cancelUpdates();
    closeWindow();
}
