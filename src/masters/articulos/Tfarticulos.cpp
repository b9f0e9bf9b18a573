#include "masters/articulos/Tfarticulos.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/access/OpcionesAcceso.h"
#include "core/errors/ServicioErrores.h"
#include "core/session/Sesion.h"
#include "core/windows/AbridorVentanas.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/editors/FieldLineEdit.h"
#include "platform/widgets/editors/FieldLink.h"
#include "platform/widgets/grid/DataGrid.h"
#include "platform/widgets/messages/MessageService.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

namespace op = core::acceso::compras;

const QString lista = QStringLiteral(R"sql(
    SELECT ARTI_COD, ARTI_DES, ARTI_UNIDAD FROM ARTICULO WHERE 1 = 1)sql");

const QString ficha = QStringLiteral(R"sql(
    SELECT ARTI_COD, ARTI_DES, ARTI_UNIDAD, ARTI_DESVAR, ARTI_TIPO, ARTI_EXIST, TAIV_COD, ARTI_USUARIO
      FROM ARTICULO WHERE ARTI_COD = :CODIGO)sql");

} // namespace

Tfarticulos::Tfarticulos(Contexto& contexto)
    : VentanaBusqueda(contexto, QStringLiteral("Artículos del inventario"), QSize(560, 420))
{
    arme(QStringLiteral("Buscar en:"),
         {{QStringLiteral("&Código"), QStringLiteral("ARTI_COD")}, {QStringLiteral("&Descripción"), QStringLiteral("ARTI_DES")}},
         QStringLiteral("Buscar e&n cualquier orden"), 1);
    using grid::GridColumn;
    agregueColumna(GridColumn(QStringLiteral("ARTI_COD"), QStringLiteral("Código"), 100));
    const int descripcion = agregueColumna(GridColumn(QStringLiteral("ARTI_DES"), QStringLiteral("Descripción"), 300));
    agregueColumna(GridColumn(QStringLiteral("ARTI_UNIDAD"), QStringLiteral("Unidad"), 70));
    grilla()->setStretchColumn(descripcion);
    agregueBoton(QStringLiteral("F3: Borrar"), QKeyCombination(Qt::Key_F3), [this] { elimine(); });
    agregueBoton(QStringLiteral("F4: Modificar"), QKeyCombination(Qt::Key_F4), [this] { abra_ficha(false); });
    agregueBoton(QStringLiteral("F5: Nuevo"), QKeyCombination(Qt::Key_F5), [this] { abra_ficha(true); });
    termine(QStringLiteral("ARTI_COD"));
}

core::busqueda::Consulta Tfarticulos::consulta(const Criterio& criterio) const
{
    const QString columna = criterio.opcion == 0 ? QStringLiteral("ARTI_COD") : QStringLiteral("ARTI_DES");
    core::busqueda::Consulta donde = core::busqueda::condicion(columna, criterio.texto, criterio.cualquierPosicion);
    return {lista + donde.sql, donde.valores};
}

void Tfarticulos::entregue()
{
    contexto().dm.articulo_lista.put(CBusqueda->field(u"ARTI_COD").asText());
}

void Tfarticulos::onActivated()
{
    refresque();
}

void Tfarticulos::elimine()
{
    Tfdm& dm = contexto().dm;
    if (CBusqueda->isEmpty())
        return;
    if (!dm.valide_acceso(dm.modulo, op::borrar_articulo)) {
        messages().information(windowTitle(), core::acceso::mensajeA());
        return;
    }
    const QString codigo = CBusqueda->field(u"ARTI_COD").asText();
    if (!messages().askYesNo(windowTitle(), pregunta_borrar(codigo)))
        return;
    {
        db::Transaction tr(*dm.compania());
        db::execute(tr, QStringLiteral("DELETE FROM ARTICULO WHERE ARTI_COD = :CODIGO"), {{QStringLiteral("CODIGO"), codigo}});
        tr.commit();
    }
    refresque();
}

void Tfarticulos::abra_ficha(bool nueva)
{
    Tfdm& dm = contexto().dm;
    if (!dm.valide_acceso(dm.modulo, op::nuevo_articulo)) {
        messages().information(windowTitle(), core::acceso::mensajeA());
        return;
    }
    if (!nueva && CBusqueda->isEmpty())
        return;
    auto* ventana = new FichaArticuloLista(contexto(), nueva ? QString() : CBusqueda->field(u"ARTI_COD").asText());
    if (isModalDialog() || !mdiSubWindow()) {
        ventana->execModal(this);
        refresque();
        return;
    }
    ventana->showInMdi(*mdiSubWindow()->mdiArea());
}

FichaArticuloLista::FichaArticuloLista(Contexto& contexto, const QString& codigo)
    : Ventana(contexto, codigo.isEmpty() ? QStringLiteral("Nuevo artículo") : QStringLiteral("Modificar artículo"),
              QSize(380, 160), widgets::Placement::Centred)
    , codigo_(codigo)
{
    CArticulo = new dataset::RecordSet(contexto.dm.compania(), ficha, this);
    CArticulo->setObjectName(QStringLiteral("CArticulo"));
    CArticulo->setUpdateTable(QStringLiteral("ARTICULO"));
    CArticulo->setKeyFields({QStringLiteral("ARTI_COD")});
    CArticulo->setParam(QStringLiteral("CODIGO"), codigo_);
    contexto.dm.ConfigurarProviders({CArticulo});
    CArticulo->onNewRecord.add([&contexto](dataset::RecordSet& a) {
        a.field(u"ARTI_DESVAR").setText(QStringLiteral("S"));
        a.field(u"ARTI_TIPO").setText(QStringLiteral("A"));
        a.field(u"ARTI_EXIST").setText(QStringLiteral("B"));
        a.field(u"ARTI_UNIDAD").setText(QStringLiteral("UNIDAD"));
        a.field(u"TAIV_COD").setInt(0);
        a.field(u"ARTI_USUARIO").setText(contexto.dm.usuario);
    });
    CArticulo->afterEdit.add([&contexto](dataset::RecordSet& a) { a.field(u"ARTI_USUARIO").setText(contexto.dm.usuario); });
    CArticulo->open();

    auto* campos = new QWidget(this);
    auto* filas = new QFormLayout(campos);
    filas->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    editors::FieldLineEdit* primero = nullptr;
    for (const auto& [campo, rotulo] : {std::pair{"ARTI_COD", "Código:"}, std::pair{"ARTI_DES", "Descripción:"},
                                        std::pair{"ARTI_UNIDAD", "Unidad:"}}) {
        auto* e = new editors::FieldLineEdit(campos);
        e->setObjectName(QString::fromLatin1(campo));
        e->setField(CArticulo, QString::fromLatin1(campo));
        filas->addRow(QString::fromUtf8(rotulo), e);
        if (!primero)
            primero = e;
        if (!codigo_.isEmpty() && primero == e)
            e->setReadOnlyMode(true);
    }
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(addKeyButton(QStringLiteral("F2: Grabar"), QKeyCombination(Qt::Key_F2),
                                    [this] { grabe_y_cierre([this] { return grabe(); }); }));
    botones->addWidget(addKeyButton(QStringLiteral("Esc: Cancelar"), QKeyCombination(Qt::Key_Escape), [this] { deshaga(); }));
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(campos);
    todo->addStretch(1);
    todo->addLayout(botones);
    editors::setErrorReporter(this, [this, &contexto](const dataset::DataError& e) {
        contexto.dm.errores().ManejarClientError(*CArticulo, e);
    });
    moveFocusOnEnter(campos);
    inicie();
}

void FichaArticuloLista::inicie()
{
    if (codigo_.isEmpty() || CArticulo->isEmpty())
        CArticulo->append();
    else
        CArticulo->edit();
    inicial_.clear();
    for (int i = 0; i < CArticulo->fieldCount(); ++i)
        inicial_.push_back(CArticulo->field(i).value());
}

bool FichaArticuloLista::grabe()
{
    Tfdm& dm = contexto().dm;
    if (!dm.valide_acceso(dm.modulo, op::nuevo_articulo)) {
        messages().information(windowTitle(), core::acceso::mensajeC());
        return false;
    }
    if (CArticulo->state() != dataset::State::Browse)
        CArticulo->post();
    if (CArticulo->applyUpdates() == 0)
        return true;
    CArticulo->edit();
    return false;
}

void FichaArticuloLista::deshaga()
{
    if (!editors::commitPendingEdits(this))
        return;
    bool cambiada = false;
    for (int i = 0; i < CArticulo->fieldCount() && !cambiada; ++i)
        cambiada = CArticulo->field(i).value() != inicial_.at(static_cast<size_t>(i));
    if (!cambiada) {
        closeWindow();
        return;
    }
    // The pending edit is dropped and the card starts again.
    CArticulo->cancel();
    CArticulo->cancelUpdates();
    inicie();
}
