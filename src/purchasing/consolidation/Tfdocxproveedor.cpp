#include "purchasing/consolidation/Tfdocxproveedor.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/session/Sesion.h"
#include "core/windows/AbridorVentanas.h"
#include "masters/Tfdmter.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Procedures.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/grid/DataGrid.h"
#include "purchasing/Tfdmcmp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

const QString consulta = QStringLiteral("select * from doccompra_x_proveedor(:NIT, :ORIGEN, :DESTINO, :FECHA)");

// The columns a title click may order by: the grid's own fields.
const std::array<const char*, 8> ordenables{"PREFIJO", "NUMERO", "NROPROV", "FECDOC", "VALIDEZ", "SUBTOTAL", "IVA", "TOTAL"};

grid::GridColumn columna(const char* campo, const char* titulo, int ancho, bool suma = false)
{
    grid::GridColumn c(QString::fromLatin1(campo), QString::fromUtf8(titulo), ancho);
    if (suma) {
        c.displayFormat = QStringLiteral("#,###.00");
        c.footer = grid::FooterKind::Sum;
        c.footerFormat = QStringLiteral("#,###.00");
    }
    return c;
}

} // namespace

Tfdocxproveedor::Tfdocxproveedor(Contexto& contexto)
    : Ventana(contexto, QStringLiteral("Documentos por proveedor"), QSize(600, 250), widgets::Placement::Centred)
{
    Tfdmcmp& dmcmp = contexto.dmcmp;
    origen_ = dmcmp.tipo_origen.take().value_or(0);
    destino_ = dmcmp.tipo_destino.take().value_or(0);
    nit_ = dmcmp.nit_documentos.take().value_or(QString());
    fecha_ = dmcmp.fecha_documento.take().value_or(QDate::currentDate());

    proveedor_ = new QLabel(this);
    proveedor_->setObjectName(QStringLiteral("proveedor"));
    proveedor_->setText(nit_ + QStringLiteral("  ") + contexto.dmter.nombre_proveedor(nit_));
    proveedor_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    CDocumentos = new dataset::RecordSet(contexto.dm.compania(), consulta, this);
    CDocumentos->setObjectName(QStringLiteral("CDocumentos"));
    contexto.dm.ConfigurarProviders({CDocumentos});

    grilla_ = new grid::DataGrid(*CDocumentos, contexto.sesion.separadores, this);
    grilla_->setObjectName(QStringLiteral("grilla"));
    grilla_->setReadOnly(true);
    grilla_->setAppendAllowed(false);
    grilla_->setTitleSort(grid::TitleSort::Request);
    grilla_->addColumn(columna("PREFIJO", "Pref.", 44));
    grilla_->addColumn(columna("NUMERO", "Número", 60));
    grilla_->addColumn(columna("NROPROV", "Nro.Prov.", 72));
    grilla_->addColumn(columna("FECDOC", "Fecha", 76));
    grilla_->addColumn(columna("VALIDEZ", "Validez", 52));
    grilla_->addColumn(columna("SUBTOTAL", "Subtotal", 92, true));
    grilla_->addColumn(columna("IVA", "I.V.A.", 80, true));
    grilla_->setStretchColumn(grilla_->addColumn(columna("TOTAL", "Total", 92, true)));
    connect(grilla_, &grid::DataGrid::sortRequested, this, [this](const QString& campo, bool) {
        const auto it = std::find_if(ordenables.begin(), ordenables.end(),
                                     [&](const char* c) { return campo.compare(QLatin1String(c), Qt::CaseInsensitive) == 0; });
        if (it != ordenables.end())
            ejecute_protegido([&] { lea(QString::fromLatin1(*it)); });
    });
    connect(grilla_, &grid::DataGrid::returnPressed, this, [this] { seleccione(); });
    connect(grilla_, &grid::DataGrid::cellDoubleClicked, this, [this](int, const QString&) { seleccione(); });

    auto* etiqueta = new QLabel(QStringLiteral("Proveedor:"), this);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(etiqueta);
    arriba->addWidget(proveedor_, 1);

    auto* pie = new QHBoxLayout;
    const auto boton = [&](const QString& titulo, QKeyCombination tecla, std::function<void()> accion) {
        QPushButton* b = addKeyButton(titulo, tecla, [this, accion = std::move(accion)] { ejecute_protegido(accion); });
        b->setAutoDefault(false);
        pie->addWidget(b);
    };
    boton(QStringLiteral("F4:Consolidar"), QKeyCombination(Qt::Key_F4), [this] { consolide(); });
    auto* selecciona = new QPushButton(QStringLiteral("Enter:Selecciona"), this);
    selecciona->setAutoDefault(false);
    connect(selecciona, &QPushButton::clicked, this, [this] { seleccione(); });
    pie->addWidget(selecciona);
    boton(QStringLiteral("F8:Ver pendientes"), QKeyCombination(Qt::Key_F8), [this] { vea_pendientes(); });
    pie->addStretch(1);
    boton(QStringLiteral("Salir"), QKeyCombination(Qt::Key_Escape), [this] { done(widgets::ModalResult::Cancel); });

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(grilla_, 1);
    todo->addLayout(pie);

    ejecute_protegido([this] { lea(QStringLiteral("FECDOC")); });
    setFirstField(grilla_->view());
}

void Tfdocxproveedor::lea(const QString& orden)
{
    CDocumentos->close();
    CDocumentos->setSql(consulta + QStringLiteral(" order by ") + orden + QStringLiteral(" desc"));
    CDocumentos->setParam(QStringLiteral("NIT"), nit_);
    CDocumentos->setParam(QStringLiteral("ORIGEN"), origen_);
    CDocumentos->setParam(QStringLiteral("DESTINO"), destino_);
    CDocumentos->setParam(QStringLiteral("FECHA"), fecha_);
    CDocumentos->open();
    grilla_->recomputeFooters();
}

void Tfdocxproveedor::consolide()
{
    const auto& marcados = grilla_->selectedRecordsInSelectionOrder();
    if (!marcados.empty()) {
        std::vector<int> documentos;
        for (const dataset::Record* r : marcados)
            documentos.push_back(static_cast<int>(dataset::RowRef(*CDocumentos, *r).value(u"ID").toInt()));
        // The request and its pending lines, both or neither.
        db::Transaction tr(*contexto().dm.compania());
        const int id = static_cast<int>(db::executeProcedure(tr, QStringLiteral("CAMBIE_ID_CONS"))[0].toInt());
        int item = 0;
        for (const int documento : documentos)
            db::execute(tr,
                        QStringLiteral("insert into consolide_faltantes (cefa_id, cefa_item, cefa_tipoori, cefa_idori,"
                                       " cefa_tipodes) values (:ID, :ITEM, :ORIGEN, :DOC, :DESTINO)"),
                        {{QStringLiteral("ID"), id}, {QStringLiteral("ITEM"), item++}, {QStringLiteral("ORIGEN"), origen_},
                         {QStringLiteral("DOC"), documento}, {QStringLiteral("DESTINO"), destino_}});
        db::executeProcedure(tr, QStringLiteral("CONSOLIDE_PENDIENTES"), {db::Value(id)});
        tr.commit();
        contexto().dmcmp.consolidacion_elegida.put(id);
    }
    done(widgets::ModalResult::Ok);
}

void Tfdocxproveedor::seleccione()
{
    if (!CDocumentos->isActive() || CDocumentos->isEmpty())
        return;
    contexto().dmcmp.documento_elegido.put(CDocumentos->field(u"PREFIJO").asText().trimmed() +
                                          CDocumentos->field(u"NUMERO").asText().trimmed());
    done(widgets::ModalResult::Abort);
}

void Tfdocxproveedor::vea_pendientes()
{
    if (!CDocumentos->isActive() || CDocumentos->isEmpty())
        return;
    Tfdmcmp& dmcmp = contexto().dmcmp;
    dmcmp.tipo_origen.put(origen_);
    dmcmp.tipo_destino.put(destino_);
    dmcmp.id_documento.put(static_cast<int>(CDocumentos->field(u"ID").asInt()));
    contexto().ventanas().abra_modal(QStringLiteral("pendientes_documento"), this);
}
