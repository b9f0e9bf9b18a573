#include "core/errors/BitacoraErrores.h"

#include <QFile>
#include <QLocale>

namespace core {

QString formato_hora_larga()
{
    const QString formato = QLocale::system().timeFormat(QLocale::LongFormat);
    QString out;
    bool citado = false;
    for (qsizetype i = 0; i < formato.size(); ++i) {
        const QChar c = formato[i];
        if (c == u'\'')
            citado = !citado;
        if (!citado && c == u't') {
            while (!out.isEmpty() && out.back().isSpace())
                out.chop(1);
            continue;
        }
        out += c;
    }
    return out.trimmed();
}

QString en_una_linea(QString texto)
{
    texto.replace(QLatin1String("\r\n"), QLatin1String(" "));
    texto.replace(u'\n', u' ');
    texto.replace(u'\r', u' ');
    return texto;
}

QString linea_bitacora(const QDateTime& momento, const QString& usuario, const QString& mensaje)
{
    return momento.date().toString(QStringLiteral("yyyy/MM/dd")) + u','
           + QLocale::system().toString(momento.time(), formato_hora_larga()) + u',' + usuario + u',' + en_una_linea(mensaje);
}

bool agregue_a_bitacora(const QString& archivo, const QString& linea)
{
    QFile file(archivo);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    const QByteArray bytes = (linea + u'\n').toUtf8();
    const bool escrito = file.write(bytes) == bytes.size();
    file.close();
    return escrito && file.error() == QFileDevice::NoError;
}

} // namespace core
