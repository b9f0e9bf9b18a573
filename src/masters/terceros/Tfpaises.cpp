#include "masters/terceros/Tfpaises.h"

#include "platform/widgets/grid/GridColumn.h"

Tfpaises::Tfpaises(Contexto& contexto)
    : VentanaTabla(contexto, QStringLiteral("Paises"), QSize(340, 320), QStringLiteral("PAISES"), QStringLiteral("PAIS_ID"),
                   {grid::GridColumn(QStringLiteral("PAIS_ID"), QStringLiteral("Código"), 60),
                    grid::GridColumn(QStringLiteral("PAIS_NOM"), QStringLiteral("Nombre"), 220)})
{
    setObjectName(QStringLiteral("Tfpaises"));
}
