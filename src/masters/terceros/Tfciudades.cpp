#include "masters/terceros/Tfciudades.h"

#include "platform/widgets/grid/GridColumn.h"

namespace {

std::vector<grid::GridColumn> columnas()
{
    grid::GridColumn activa(QStringLiteral("CIUD_ACTIVA"), QStringLiteral("Activa"), 50);
    activa.checkBox = true;
    return {grid::GridColumn(QStringLiteral("CIUD_COD"), QStringLiteral("Código"), 60),
            grid::GridColumn(QStringLiteral("CIUD_NOM"), QStringLiteral("Nombre"), 220), activa};
}

} // namespace

Tfciudades::Tfciudades(Contexto& contexto)
    : VentanaTabla(contexto, QStringLiteral("Ciudades"), QSize(400, 360), QStringLiteral("CIUDADES"),
                   QStringLiteral("CIUD_COD"), columnas())
{
    setObjectName(QStringLiteral("Tfciudades"));
}
