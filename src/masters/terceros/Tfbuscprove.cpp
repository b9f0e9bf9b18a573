#include "masters/terceros/Tfbuscprove.h"

#include "masters/terceros/BorradoTercero.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/access/OpcionesAcceso.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/messages/MessageService.h"
#include "masters/Tfdmter.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/grid/DataGrid.h"

namespace {

const QString columnas = QStringLiteral(
    "select T.TERC_NIT, TERC_NOM, TERC_CIU, TERC_TEL, PROV_COD, PROV_SIMPLIFICADO, TERC_CONTACTO ");
const QString deProveedores = QStringLiteral(
    "from terceros T, PROVEEDORES P where t.terc_nit = P.terc_nit and terc_PROV = 'S' ");
const QString deTerceros = QStringLiteral(
    "from terceros T left outer join PROVEEDORES P on (t.terc_nit = P.terc_nit) where terc_PROV = 'S' ");

} // namespace

Tfbuscprove::Tfbuscprove(Contexto& contexto)
    : VentanaBusqueda(contexto, QStringLiteral("Búsqueda de Acreedores"), QSize(760, 460))
{
    contexto.dmter.nombre_seleccionado.clear();
    arme(QStringLiteral("Buscar en:"),
         {{QStringLiteral("NI&T"), QStringLiteral("t.terc_nit")},
          {QStringLiteral("Nomb&re"), QStringLiteral("terc_nom")},
          {QStringLiteral("Códi&go"), QStringLiteral("prov_cod")},
          {QStringLiteral("Contact&o"), QStringLiteral("terc_contacto")}},
         QStringLiteral("Buscar e&n cualquier posición"), 1);

    agregueColumna(grid::GridColumn(QStringLiteral("TERC_NIT"), QStringLiteral("NIT"), 110), QStringLiteral("T.TERC_NIT"));
    const int nombre = agregueColumna(grid::GridColumn(QStringLiteral("TERC_NOM"), QStringLiteral("Nombre"), 240));
    agregueColumna(grid::GridColumn(QStringLiteral("TERC_CIU"), QStringLiteral("Ciudad"), 110));
    agregueColumna(grid::GridColumn(QStringLiteral("TERC_TEL"), QStringLiteral("Teléfono"), 125));
    agregueColumna(grid::GridColumn(QStringLiteral("PROV_COD"), QStringLiteral("Código"), 100));
    grid::GridColumn simplificado(QStringLiteral("PROV_SIMPLIFICADO"), QStringLiteral("Simplificado"), 80);
    simplificado.checkBox = true;
    agregueColumna(simplificado);
    agregueColumna(grid::GridColumn(QStringLiteral("TERC_CONTACTO"), QStringLiteral("Contacto"), 160));
    grilla()->setStretchColumn(nombre);

    agregueBoton(QStringLiteral("F3:&Eliminar"), QKeyCombination(Qt::Key_F3), [this] { elimine(); });
    agregueBoton(QStringLiteral("F4:&Modificar"), QKeyCombination(Qt::Key_F4), [this] { modifique(); });
    agregueBoton(QStringLiteral("F5:&Nuevo"), QKeyCombination(Qt::Key_F5), [this] { nuevo(); });
    agreguePendiente(QStringLiteral("F8:Cartera"), QKeyCombination(Qt::Key_F8));
    agreguePendiente(QStringLiteral("F9:Movimiento"), QKeyCombination(Qt::Key_F9));
    termine(QStringLiteral("TERC_NIT"));
}

core::busqueda::Consulta Tfbuscprove::consulta(const Criterio& criterio) const
{
    if (criterio.porTitulo) {
        unionExterna_ = true;
        return {columnas + deTerceros, {}};
    }
    const QString base = columnas + (unionExterna_ ? deTerceros : deProveedores);
    const QString columna = VentanaBusqueda::ordenInicial(criterio);
    core::busqueda::Consulta c = core::busqueda::condicion(columna, criterio.texto, criterio.cualquierPosicion);
    c.sql.prepend(base);
    return c;
}

QString Tfbuscprove::ordenInicial(const Criterio& criterio) const
{
    // The first list comes in name order, whatever column is chosen.
    if (primera_) {
        primera_ = false;
        return QStringLiteral("terc_nom");
    }
    return VentanaBusqueda::ordenInicial(criterio);
}

void Tfbuscprove::entregue()
{
    contexto().dmter.nit_seleccionado.put(CBusqueda->field(u"TERC_NIT").asText());
}

void Tfbuscprove::elimine()
{
    if (borre_tercero_actual(*this))
        refresque();
}

void Tfbuscprove::modifique()
{
    if (!CBusqueda->isActive() || CBusqueda->isEmpty())
        return;
    contexto().dmter.nit_a_modificar.put(CBusqueda->field(u"TERC_NIT").asText());
    abra_ventana(QStringLiteral("modificar_proveedor"));
    // A window that did not open leaves nothing for the next one.
    contexto().dmter.nit_a_modificar.clear();
}

void Tfbuscprove::nuevo()
{
    namespace acceso = core::acceso;
    if (!contexto().dm.valide_acceso(acceso::moduloCompras, acceso::compras::nuevo_proveedor)) {
        contexto().mensajes.information(windowTitle(), acceso::mensajeA());
        return;
    }
    // The new supplier typed here starts empty, whatever another window left.
    contexto().dmter.nit_seleccionado.clear();
    contexto().dmter.nombre_seleccionado.clear();
    contexto().dmter.direccion_seleccionada.clear();
    abra_ventana(QStringLiteral("nuevo_proveedor"));
}

void Tfbuscprove::onActivated()
{
    if (CBusqueda->isActive())
        ejecute_protegido([this] { refresque(); });
}
