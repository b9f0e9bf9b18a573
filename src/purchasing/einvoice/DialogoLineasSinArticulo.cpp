#include "purchasing/einvoice/DialogoLineasSinArticulo.h"

#include "platform/widgets/messages/MessageService.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace factura_electronica {

namespace {

enum Columna { c_linea, c_codigo, c_descripcion, c_cantidad, c_unidad_archivo, c_articulo, c_unidad, c_motivo, columnas };

QTableWidgetItem* celda(const QString& texto, Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* c = new QTableWidgetItem(texto);
    c->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    c->setTextAlignment(alineacion);
    return c;
}

QPushButton* boton(const QString& texto, const QString& nombre)
{
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    return b;
}

}

DialogoLineasSinArticulo::DialogoLineasSinArticulo(const DocumentoElectronico& documento,
                                                   std::vector<LineaPendiente> pendientes,
                                                   EmparejamientoLineas& emparejamiento, Elector elija,
                                                   widgets::MessageService& mensajes, QWidget* parent)
    : QDialog(parent)
    , documento_(documento)
    , pendientes_(std::move(pendientes))
    , emparejamiento_(emparejamiento)
    , elija_(std::move(elija))
    , mensajes_(mensajes)
{
    setObjectName(QStringLiteral("DialogoLineasSinArticulo"));
    setWindowTitle(QStringLiteral("Líneas sin artículo"));
    resize(1120, 380);

    auto* explicacion = new QLabel(QStringLiteral("Estas líneas de la factura %1 de %2 no tienen artículo o unidad. "
                                                  "Elija el artículo de cada una (F9); se recordará para el proveedor.")
                                       .arg(documento.numero, documento.proveedor.razon_social));
    explicacion->setWordWrap(true);

    tabla_ = new QTableWidget(int(pendientes_.size()), columnas);
    tabla_->setObjectName(QStringLiteral("Lineas"));
    tabla_->setHorizontalHeaderLabels({QStringLiteral("Línea"), QStringLiteral("Cód. proveedor"),
                                       QStringLiteral("Descripción"), QStringLiteral("Cantidad"),
                                       QStringLiteral("Unidad archivo"), QStringLiteral("Artículo"),
                                       QStringLiteral("Unidad"), QStringLiteral("Motivo")});
    tabla_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabla_->setSelectionMode(QAbstractItemView::SingleSelection);
    tabla_->verticalHeader()->hide();
    tabla_->verticalHeader()->setDefaultSectionSize(tabla_->fontMetrics().height() + 8);
    tabla_->horizontalHeader()->setSectionResizeMode(c_descripcion, QHeaderView::Stretch);
    for (int fila = 0; fila < int(pendientes_.size()); ++fila)
        muestre_fila(fila);
    tabla_->resizeColumnsToContents();
    // Room around the texts, and for the article and unit still to be chosen.
    const int aire = tabla_->fontMetrics().horizontalAdvance(QStringLiteral("M"));
    for (int c = 0; c < columnas; ++c)
        if (c != c_descripcion)
            tabla_->setColumnWidth(c, tabla_->columnWidth(c) + aire);
    const int codigo = tabla_->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMMMM"));
    tabla_->setColumnWidth(c_articulo, std::max(tabla_->columnWidth(c_articulo), codigo));
    tabla_->horizontalHeader()->setSectionResizeMode(c_descripcion, QHeaderView::Stretch);
    tabla_->setCurrentCell(0, c_articulo);

    auto* buscar = boton(QStringLiteral("F9: Buscar artículo"), QStringLiteral("Buscar"));
    auto* seguir = boton(QStringLiteral("F2: Continuar"), QStringLiteral("Continuar"));
    auto* cancelar = boton(QStringLiteral("ESC:Cancelar"), QStringLiteral("Cancelar"));
    connect(buscar, &QPushButton::clicked, this, &DialogoLineasSinArticulo::elija_articulo);
    connect(seguir, &QPushButton::clicked, this, &DialogoLineasSinArticulo::continue_);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(buscar);
    botones->addWidget(seguir);
    botones->addWidget(cancelar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(explicacion);
    v->addWidget(tabla_, 1);
    v->addLayout(botones);
}

void DialogoLineasSinArticulo::muestre_fila(int fila)
{
    const LineaPendiente& p = pendientes_[size_t(fila)];
    const Linea& linea = documento_.lineas[size_t(p.linea)];
    const Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;
    tabla_->setItem(fila, c_linea, celda(linea.id, derecha));
    tabla_->setItem(fila, c_codigo, celda(linea.codigo_proveedor.isEmpty() ? linea.codigo_estandar : linea.codigo_proveedor));
    tabla_->setItem(fila, c_descripcion, celda(linea.descripcion));
    tabla_->setItem(fila, c_cantidad, celda(linea.cantidad.toString(), derecha));
    tabla_->setItem(fila, c_unidad_archivo, celda(linea.unidad));
    tabla_->setItem(fila, c_articulo, celda(p.emparejamiento.articulo));
    tabla_->setItem(fila, c_motivo, celda(p.emparejamiento.completo() ? QString() : p.emparejamiento.motivo));

    auto* unidad = new QComboBox;
    unidad->setObjectName(QStringLiteral("Unidad%1").arg(fila));
    unidad->setFocusPolicy(Qt::ClickFocus);
    if (!p.emparejamiento.articulo.isEmpty())
        unidad->addItems(emparejamiento_.unidades(p.emparejamiento.articulo));
    unidad->setCurrentIndex(unidad->findText(p.emparejamiento.unidad));
    connect(unidad, &QComboBox::currentTextChanged, this, [this, fila](const QString& texto) {
        LineaPendiente& cambiada = pendientes_[size_t(fila)];
        cambiada.emparejamiento.unidad = texto;
        tabla_->item(fila, c_motivo)->setText(cambiada.emparejamiento.completo() ? QString() : cambiada.emparejamiento.motivo);
    });
    tabla_->setCellWidget(fila, c_unidad, unidad);
}

void DialogoLineasSinArticulo::elija_articulo()
{
    const int fila = tabla_->currentRow();
    if (fila < 0)
        return;
    LineaPendiente& p = pendientes_[size_t(fila)];
    const Linea& linea = documento_.lineas[size_t(p.linea)];
    const std::optional<QString> elegido = elija_(linea);
    if (!elegido)
        return;
    p.emparejamiento = emparejamiento_.con_articulo(linea, *elegido);
    muestre_fila(fila);
    tabla_->setCurrentCell(fila, c_articulo);
    tabla_->setFocus(Qt::OtherFocusReason);
}

void DialogoLineasSinArticulo::continue_()
{
    for (int fila = 0; fila < int(pendientes_.size()); ++fila)
        if (!pendientes_[size_t(fila)].emparejamiento.completo()) {
            tabla_->setCurrentCell(fila, c_articulo);
            mensajes_.information(windowTitle(),
                                  QStringLiteral("Falta el artículo o la unidad de la línea %1.")
                                      .arg(documento_.lineas[size_t(pendientes_[size_t(fila)].linea)].id));
            return;
        }
    accept();
}

}

namespace factura_electronica {

// The list does not use F2 or F9 itself: they reach the dialog from it.
void DialogoLineasSinArticulo::keyPressEvent(QKeyEvent* evento)
{
    if (evento->modifiers() == Qt::NoModifier && evento->key() == Qt::Key_F9)
        return elija_articulo();
    if (evento->modifiers() == Qt::NoModifier && evento->key() == Qt::Key_F2)
        return continue_();
    QDialog::keyPressEvent(evento);
}

}
