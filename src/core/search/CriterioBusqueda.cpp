#include "core/search/CriterioBusqueda.h"

#include "platform/db/Identifier.h"

namespace core::busqueda {

QString literal(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        if (c == u'\\' || c == u'%' || c == u'_')
            r += u'\\';
        r += c;
    }
    return r;
}

QStringList palabras(const QString& texto, int maximo)
{
    QStringList todas = texto.split(u' ', Qt::SkipEmptyParts);
    QStringList resultado;
    for (int i = 0; i < maximo; ++i)
        resultado << (i < todas.size() ? u'%' + literal(todas.at(i)) + u'%' : QString());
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
        return {expresion + QStringLiteral("like :%1 escape '\\' ").arg(nombre),
                {{nombre, u'%' + literal(mayusculas) + u'%'}}};
    return {expresion + QStringLiteral(">= :%1 ").arg(nombre), {{nombre, mayusculas}}};
}

} // namespace core::busqueda
