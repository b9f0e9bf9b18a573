#pragma once
// The routes of an article's sub-windows, opened from the new and edit
// windows with the article in articulo_actual.

#include "core/Contexto.h"
#include "core/windows/AbridorVentanas.h"
#include "platform/widgets/window/ChildWindow.h"

#include <QString>
#include <QStringList>

namespace subventanas_articulo {

inline const QString adicionales = QStringLiteral("datos_adicionales_articulo");
inline const QString unidades = QStringLiteral("unidades_articulo");
inline const QString barras = QStringLiteral("barras_articulo");
inline const QString precios = QStringLiteral("precios_articulo");
inline const QString contabilizacion = QStringLiteral("contabilizacion_articulo");
inline const QString composicion = QStringLiteral("composicion_articulo");

// The sub-windows the program has; the keys of the others say in the status
// bar that they are not there yet.
inline bool existe(const QString& ruta)
{
    static const QStringList hechas = {adicionales, unidades, barras, precios, contabilizacion, composicion};
    return hechas.contains(ruta);
}

// Opens the route's window from `desde`: in the main area, or modally when
// `desde` is itself a modal dialog (a window in the main area behind it
// could not be reached).
inline void abra_desde(Contexto& contexto, widgets::ChildWindow& desde, const QString& ruta)
{
    if (desde.isModalDialog())
        contexto.ventanas().abra_modal(ruta, &desde);
    else
        contexto.ventanas().abra(ruta, &desde);
}

} // namespace subventanas_articulo
