#include "app/signin/LineaComandos.h"

#include <QRegularExpression>

namespace signin {

LineaComandos LineaComandos::desde(const QStringList& a)
{
    LineaComandos l;
    l.marcador = a.value(0);
    l.usuario = a.value(1);
    l.compania = a.value(2);
    l.claveCifrada = a.value(3);
    if (a.size() > 4)
        l.ubicacion = a.value(4);
    return l;
}

bool LineaComandos::companiaValida() const
{
    static const QRegularExpression codigo(QStringLiteral("^[A-Za-z0-9]{3}$"));
    return codigo.match(compania).hasMatch();
}

} // namespace signin
