#include "app/signin/Ubicacion.h"

#include <QFile>

namespace signin {

std::optional<QString> leaConexionCfg(const QString& carpetaInstalacion)
{
    QFile f(carpetaInstalacion + separador + QStringLiteral("conexion.cfg"));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString texto = QString::fromLocal8Bit(f.readAll());
    // Only the closing line end and blanks go: a file without a final line
    // end keeps its last characters.
    while (!texto.isEmpty() && (texto.back() == u'\n' || texto.back() == u'\r' || texto.back() == u' ' || texto.back() == u'\t'))
        texto.chop(1);
    return texto;
}

QString rutaCompania(const QString& ubicacion, const QString& compania)
{
    return ubicacion + separador + QStringLiteral("datos") + separador + compania + separador + QStringLiteral("norvale.fdb");
}

QString rutaCompartida(const QString& ubicacion)
{
    return ubicacion + separador + QStringLiteral("datos") + separador + QStringLiteral("general.fdb");
}

QString rutaConsultaExistencias(const QString& ubicacion, const QString& valor)
{
    if (valor.contains(u':'))
        return valor;
    return rutaCompania(ubicacion, valor);
}

} // namespace signin
