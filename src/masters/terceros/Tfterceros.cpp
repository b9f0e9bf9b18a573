#include "masters/terceros/Tfterceros.h"

#include "masters/terceros/BorradoTercero.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/access/OpcionesAcceso.h"
#include "masters/Tfdmter.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/grid/DataGrid.h"
#include "platform/widgets/messages/MessageService.h"

#include <QColor>

namespace {

const QString base = QStringLiteral(
    "select TERC_NIT, TERC_NOM, TERC_CONTACTO, TERC_TEL, TERC_CIU, TERC_CLIE, TERC_PROV, TERC_EMPL, TERC_ESTADO from terceros ");

} // namespace

Tfterceros::Tfterceros(Contexto& contexto)
    : VentanaBusqueda(contexto, QStringLiteral("Busqueda de Terceros"), QSize(760, 460))
{
    setObjectName(QStringLiteral("Tfterceros"));
    contexto.dm.seleccion_modal.clear();
    arme(QStringLiteral("Buscar en:"),
         {{QStringLiteral("&NIT"), QStringLiteral("terc_nit")},
          {QStringLiteral("No&mbre"), QStringLiteral("terc_nom")},
          {QStringLiteral("Con&tacto"), QStringLiteral("terc_contacto")}},
         QStringLiteral("Buscar e&n cualquier posición"), 1);

    agregueColumna(grid::GridColumn(QStringLiteral("TERC_NIT"), QStringLiteral("NIT"), 110));
    const int nombre = agregueColumna(grid::GridColumn(QStringLiteral("TERC_NOM"), QStringLiteral("Nombre"), 240));
    agregueColumna(grid::GridColumn(QStringLiteral("TERC_CONTACTO"), QStringLiteral("Contacto"), 150));
    agregueColumna(grid::GridColumn(QStringLiteral("TERC_TEL"), QStringLiteral("Teléfono"), 110));
    agregueColumna(grid::GridColumn(QStringLiteral("TERC_CIU"), QStringLiteral("Ciudad"), 110));
    for (const auto& [campo, titulo] : {std::pair{"TERC_CLIE", "Cliente"}, std::pair{"TERC_PROV", "Proveedor"},
                                        std::pair{"TERC_EMPL", "Empleado"}, std::pair{"TERC_ESTADO", "Activo"}}) {
        grid::GridColumn marca(QString::fromLatin1(campo), QString::fromLatin1(titulo), 74);
        marca.checkBox = true;
        agregueColumna(marca);
    }
    grilla()->setStretchColumn(nombre);
    grilla()->setRowStyle([](const dataset::RowRef& fila) {
        grid::RowStyle estilo;
        if (fila.value(u"TERC_ESTADO").toText() == QLatin1String("N"))
            estilo.foreground = QColor(Qt::red);
        return estilo;
    });

    agregueBoton(QStringLiteral("F3:&Eliminar"), QKeyCombination(Qt::Key_F3), [this] { elimine(); });
    agregueBoton(QStringLiteral("F4:&Modificar"), QKeyCombination(Qt::Key_F4), [this] { modifique(); });
    agregueBoton(QStringLiteral("F5:&Nuevo"), QKeyCombination(Qt::Key_F5), [this] { nuevo(); });
    termine(QStringLiteral("TERC_NIT"));

    // Picking offers the active third parties only.
    if (!modoConsulta()) {
        CBusqueda->setFilter([](const dataset::RowRef& fila) { return fila.value(u"TERC_ESTADO").toText() == QLatin1String("S"); });
        CBusqueda->setFiltered(true);
        grilla()->setColumnVisible(grilla()->columnOf(u"TERC_ESTADO"), false);
    }
}

core::busqueda::Consulta Tfterceros::consulta(const Criterio& criterio) const
{
    // Case-sensitive, as the accounting windows have always searched.
    core::busqueda::Consulta c{base, {}};
    if (criterio.texto.isEmpty())
        return c;
    const QString columna = core::busqueda::columnaSegura(VentanaBusqueda::ordenInicial(criterio));
    if (criterio.cualquierPosicion) {
        c.sql += QStringLiteral(" where ") + columna + QStringLiteral(" like :TEXTO escape '\\' ");
        c.valores.push_back({QStringLiteral("TEXTO"), QStringLiteral("%") + core::busqueda::literal(criterio.texto) + QStringLiteral("%")});
    } else {
        c.sql += QStringLiteral(" where ") + columna + QStringLiteral(" >= :TEXTO ");
        c.valores.push_back({QStringLiteral("TEXTO"), criterio.texto});
    }
    return c;
}

void Tfterceros::entregue()
{
    contexto().dmter.nombre_seleccionado.put(CBusqueda->field(u"TERC_NOM").asText());
    contexto().dmter.nit_seleccionado.put(CBusqueda->field(u"TERC_NIT").asText());
}

void Tfterceros::enter_en_grilla()
{
    if (grilla()->isFilterRowVisible())
        return;
    seleccione();
}

void Tfterceros::modifique()
{
    if (!CBusqueda->isActive() || CBusqueda->isEmpty())
        return;
    contexto().dmter.nit_a_modificar.put(CBusqueda->field(u"TERC_NIT").asText());
    abra_ventana(QStringLiteral("modificar_tercero"));
    contexto().dmter.nit_a_modificar.clear();
}

void Tfterceros::nuevo()
{
    namespace acceso = core::acceso;
    if (!contexto().dm.valide_acceso(acceso::moduloCompras, acceso::compras::nuevo_proveedor)) {
        contexto().mensajes.information(windowTitle(), acceso::mensajeB());
        return;
    }
    abra_ventana(QStringLiteral("nuevo_tercero"));
}

void Tfterceros::elimine()
{
    if (borre_tercero_actual(*this))
        busque();
}

void Tfterceros::onActivated()
{
    if (CBusqueda->isActive())
        ejecute_protegido([this] { refresque(); });
}
