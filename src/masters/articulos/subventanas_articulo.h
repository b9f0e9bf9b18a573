#pragma once
// The routes of an article's sub-windows, opened from the new and edit
// windows with the article in articulo_actual.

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

} // namespace subventanas_articulo
