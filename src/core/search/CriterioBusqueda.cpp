#include "core/search/CriterioBusqueda.h"

#include "platform/db/Identifier.h"

namespace core::busqueda {

QStringList palabras(const QString& texto, int maximo)
{
    QStringList todas = texto.split(u' ', Qt::SkipEmptyParts);
    QStringList resultado;
    for (int i = 0; i < maximo; ++i)
        resultado << (i < todas.size() ? u'%' + todas.at(i) + u'%' : QString());
    return resultado;
}

QString columnaSegura(const QString& columna)
{
    const qsizetype punto = columna.indexOf(u'.');
    if (punto < 0)
        return db::checkedIdentifier(columna);
    return db::checkedIdentifier(columna.left(punto)) + u'.' + db::checkedIdentifier(columna.mid(punto + 1));
}

Consulta condicion(const QString& columna, const QString& texto, bool cualquierPosicion, const QString& parametro)
{
    if (texto.isEmpty())
        return {};
    const QString nombre = db::checkedIdentifier(parametro);
    const QString expresion = QStringLiteral(" and upper(%1) ").arg(columnaSegura(columna));
    // Upper-cased here: the server cannot type a parameter inside upper().
    const QString mayusculas = texto.toUpper();
    if (cualquierPosicion)
        return {expresion + QStringLiteral("like :%1 ").arg(nombre), {{nombre, u'%' + mayusculas + u'%'}}};
    return {expresion + QStringLiteral(">= :%1 ").arg(nombre), {{nombre, mayusculas}}};
}

} // namespace core::busqueda
