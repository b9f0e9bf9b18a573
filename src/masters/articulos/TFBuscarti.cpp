#include "masters/articulos/TFBuscarti.h"
#include "masters/articulos/subventanas_articulo.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/access/OpcionesAcceso.h"
#include "core/windows/AbridorVentanas.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/messages/MessageService.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QCheckBox>
#include <QDate>

namespace {

const QString consultaArticulos = QStringLiteral(
    "select * from consulta_articulos_vtas(:HOY, :MODO, :MODULO, :P1, :CUALQUIERA, :INDICE, :P2, :P3, :P4, :P5)");

} // namespace

TFBuscarti::TFBuscarti(Contexto& contexto)
    : VentanaBusqueda(contexto, QStringLiteral("Busqueda de artículos"), QSize(900, 500))
{
    const std::optional<QString> recordado = contexto.dm.articulo_seleccionado.take();
    arme(QStringLiteral("Buscar por : "),
         {{QStringLiteral("Códig&o"), QStringLiteral("CODIGO")},
          {QStringLiteral("Descri&pción"), QStringLiteral("DES")},
          {QStringLiteral("&Adicional"), QStringLiteral("DES")},
          {QStringLiteral("Cod. &Barras"), QStringLiteral("REF")}},
         QStringLiteral("Buscar e&n cualquier posición"), 1);
    inactivos_ = new QCheckBox(QStringLiteral("Mostrar inactivos"), this);
    inactivos_->setObjectName(QStringLiteral("inactivos"));
    inactivos_->setVisible(modoConsulta());
    agregueOpcion(inactivos_);
    connect(inactivos_, &QCheckBox::toggled, this, [this] { ejecute_protegido([this] { busque(); }); });

    using grid::GridColumn;
    agregueColumna(GridColumn(QStringLiteral("CODIGO"), QStringLiteral("Artículo"), 100));
    const int descripcion = agregueColumna(GridColumn(QStringLiteral("DES"), QStringLiteral("Descripción"), 260));
    agregueColumna(GridColumn(QStringLiteral("REF"), QStringLiteral("Cód.Barras"), 125));
    agregueColumna(GridColumn(QStringLiteral("GRUPO"), QStringLiteral("Grupo"), 110));
    agregueColumna(GridColumn(QStringLiteral("MARCA"), QStringLiteral("Marca"), 115));
    agregueColumna(GridColumn(QStringLiteral("UNIDAD"), QStringLiteral("Unidad"), 60));
    agregueColumna(GridColumn(QStringLiteral("ESTADO"), QStringLiteral("Estado"), 50));
    GridColumn iva(QStringLiteral("IVA"), QStringLiteral("IVA"), 50);
    iva.displayFormat = QStringLiteral("#,##0.##");
    agregueColumna(iva);
    GridColumn existencia(QStringLiteral("EXISTEN"), QStringLiteral("Existencia"), 90);
    existencia.displayFormat = QStringLiteral("#,###.00");
    const int existen = agregueColumna(existencia);
    GridColumn precio(QStringLiteral("PRECIO"), QStringLiteral("Precio"), 90);
    precio.displayFormat = QStringLiteral("#,###.00");
    agregueColumna(precio);
    agregueColumna(GridColumn(QStringLiteral("CLASE"), QStringLiteral("Clase"), 45));
    grilla()->setStretchColumn(descripcion);
    grilla()->setColumnVisible(existen, contexto.dm.configuracion(QStringLiteral("FACTURACION"), QStringLiteral("ARTICULOS"),
                                                                  QStringLiteral("VER EXISTENCIA EN CONSULTA ARTICULOS"))
                                             == QStringLiteral("SI"));
    grilla()->setRowStyle([](const dataset::RowRef& fila) {
        grid::RowStyle estilo;
        const QString estado = fila.value(u"ESTADO").toText();
        if (estado == QStringLiteral("I"))
            estilo.foreground = QColor(192, 0, 0);
        else if (estado == QStringLiteral("N"))
            estilo.foreground = QColor(0, 128, 0);
        return estilo;
    });

    agregueBoton(QStringLiteral("F2: Refrescar"), QKeyCombination(Qt::Key_F2), [this] { refresque(); });
    agregueBoton(QStringLiteral("F3: Eliminar"), QKeyCombination(Qt::Key_F3), [this] { elimine(); });
    agregueBoton(QStringLiteral("F4: Modificar"), QKeyCombination(Qt::Key_F4), [this] { modifique(); });
    agregueBoton(QStringLiteral("F5: Nuevo"), QKeyCombination(Qt::Key_F5),
                 [this] { abra_encima(QStringLiteral("nuevo_articulo")); });
    agreguePendiente(QStringLiteral("F7: Movimiento"), QKeyCombination(Qt::Key_F7));
    agreguePendiente(QStringLiteral("F8: Existencias"), QKeyCombination(Qt::Key_F8));
    agregueBoton(QStringLiteral("F9: Precios"), QKeyCombination(Qt::Key_F9),
                 [this] { abra_con_articulo(QStringLiteral("consulta_precios")); });
    agregueBoton(QStringLiteral("F11: Etiquetas"), QKeyCombination(Qt::Key_F11), [this] { imprima_rotulos(); });
    agregueBoton(QStringLiteral("Shift+F6: Adicionales"), QKeyCombination(Qt::ShiftModifier, Qt::Key_F6),
                 [this] { abra_con_articulo(QStringLiteral("datos_adicionales_articulo")); });
    termine(QStringLiteral("CODIGO"));
    if (recordado && !recordado->isEmpty())
        CBusqueda->locate(QStringLiteral("CODIGO"), *recordado);
}

core::busqueda::Consulta TFBuscarti::consulta(const Criterio& criterio) const
{
    const QStringList p = core::busqueda::palabras(criterio.texto, maximoPalabras);
    const bool conInactivos = modoConsulta() && inactivos_ && inactivos_->isChecked();
    return {consultaArticulos,
            {{QStringLiteral("HOY"), QDate::currentDate()},
             {QStringLiteral("MODO"), conInactivos ? QStringLiteral("S") : QStringLiteral("C")},
             {QStringLiteral("MODULO"), contexto().dm.modulo},
             {QStringLiteral("P1"), p.at(0)},
             {QStringLiteral("CUALQUIERA"), criterio.cualquierPosicion ? QStringLiteral("S") : QStringLiteral("N")},
             {QStringLiteral("INDICE"), criterio.opcion},
             {QStringLiteral("P2"), p.at(1)},
             {QStringLiteral("P3"), p.at(2)},
             {QStringLiteral("P4"), p.at(3)},
             {QStringLiteral("P5"), p.at(4)}}};
}

void TFBuscarti::buscado(const Criterio& criterio)
{
    contexto().dm.orden_articulos.put(criterio.orden);
}

void TFBuscarti::entregue()
{
    contexto().dm.articulo_seleccionado.put(CBusqueda->field(u"CODIGO").asText());
}

void TFBuscarti::modifique()
{
    if (CBusqueda->isEmpty())
        return;
    contexto().dm.articulo_seleccionado.put(CBusqueda->field(u"CODIGO").asText());
    abra_encima(QStringLiteral("editar_articulo"));
}

void TFBuscarti::abra_encima(const QString& ruta)
{
    subventanas_articulo::abra_desde(contexto(), *this, ruta);
    if (isModalDialog())
        refresque();
}

void TFBuscarti::abra_con_articulo(const QString& ruta)
{
    if (CBusqueda->isEmpty())
        return;
    contexto().dm.articulo_actual.put(CBusqueda->field(u"CODIGO").asText());
    abra_encima(ruta);
}

void TFBuscarti::imprima_rotulos()
{
    if (CBusqueda->isEmpty())
        return;
    contexto().dm.articulo_seleccionado.put(CBusqueda->field(u"CODIGO").asText());
    contexto().ventanas().abra_modal(QStringLiteral("imprimir_articulo"), this);
    contexto().dm.articulo_seleccionado.clear();
}

void TFBuscarti::elimine()
{
    Tfdm& dm = contexto().dm;
    if (!dm.valide_acceso(dm.modulo, core::acceso::compras::borrar_articulo)) {
        messages().information(windowTitle(), core::acceso::mensajeA());
        closeWindow();
        return;
    }
    if (CBusqueda->isEmpty())
        return;
    const QString codigo = CBusqueda->field(u"CODIGO").asText();
    if (!messages().askYesNo(windowTitle(), QStringLiteral("Esta seguro de eliminar el artículo ")
                                                + CBusqueda->field(u"DES").asText() + QStringLiteral("?")))
        return;
    {
        db::Transaction tr(*dm.compania());
        db::execute(tr, QStringLiteral("DELETE FROM ARTICULO WHERE ARTI_COD = :CODIGO"), {{QStringLiteral("CODIGO"), codigo}});
        tr.commit();
    }
    refresque();
}

void TFBuscarti::onActivated()
{
    contexto().dm.articulo_seleccionado.clear();
}
