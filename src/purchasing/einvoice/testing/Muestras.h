#pragma once
// The received sample files kept beside the tests, and small archives built
// from them the way suppliers mail them.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <zlib.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace factura_electronica::prueba {

inline QString ruta_muestra(const QString& nombre)
{
    return QStringLiteral(FACTURA_ELECTRONICA_MUESTRAS "/") + nombre;
}

inline QByteArray muestra(const QString& nombre)
{
    QFile f(ruta_muestra(nombre));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("falta la muestra " + nombre.toStdString());
    return f.readAll();
}

// The sample with one piece of text replaced; the piece must be there.
inline QByteArray muestra_cambiada(const QString& nombre, const QByteArray& antes, const QByteArray& despues)
{
    QByteArray texto = muestra(nombre);
    const qsizetype en = texto.indexOf(antes);
    if (en < 0)
        throw std::runtime_error("la muestra no trae " + antes.toStdString());
    return texto.replace(en, antes.size(), despues);
}

// A .zip with its entries deflated (or stored when `comprimido` is false).
inline QByteArray zip_con(const std::vector<std::pair<QString, QByteArray>>& entradas, bool comprimido = true)
{
    auto u16 = [](QByteArray& b, unsigned v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    auto u32 = [&](QByteArray& b, unsigned long v) { u16(b, unsigned(v & 0xFFFF)); u16(b, unsigned((v >> 16) & 0xFFFF)); };
    QByteArray zip, central;
    for (const auto& [nombre, contenido] : entradas) {
        const QByteArray n = nombre.toUtf8();
        const unsigned long crc = crc32(0L, reinterpret_cast<const Bytef*>(contenido.constData()), uInt(contenido.size()));
        QByteArray datos = contenido;
        if (comprimido) {
            datos.resize(qsizetype(compressBound(uLong(contenido.size()))) + 64);
            z_stream z{};
            deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(contenido.constData()));
            z.avail_in = uInt(contenido.size());
            z.next_out = reinterpret_cast<Bytef*>(datos.data());
            z.avail_out = uInt(datos.size());
            deflate(&z, Z_FINISH);
            datos.resize(qsizetype(z.total_out));
            deflateEnd(&z);
        }
        const unsigned long local = static_cast<unsigned long>(zip.size());
        u32(zip, 0x04034b50); u16(zip, 20); u16(zip, 0); u16(zip, comprimido ? 8 : 0); u16(zip, 0); u16(zip, 0);
        u32(zip, crc); u32(zip, static_cast<unsigned long>(datos.size())); u32(zip, static_cast<unsigned long>(contenido.size()));
        u16(zip, unsigned(n.size())); u16(zip, 0);
        zip += n;
        zip += datos;
        u32(central, 0x02014b50); u16(central, 20); u16(central, 20); u16(central, 0); u16(central, comprimido ? 8 : 0);
        u16(central, 0); u16(central, 0); u32(central, crc); u32(central, static_cast<unsigned long>(datos.size()));
        u32(central, static_cast<unsigned long>(contenido.size())); u16(central, unsigned(n.size())); u16(central, 0);
        u16(central, 0); u16(central, 0); u16(central, 0); u32(central, 0); u32(central, local);
        central += n;
    }
    const unsigned long inicio = static_cast<unsigned long>(zip.size());
    zip += central;
    u32(zip, 0x06054b50); u16(zip, 0); u16(zip, 0); u16(zip, unsigned(entradas.size())); u16(zip, unsigned(entradas.size()));
    u32(zip, static_cast<unsigned long>(central.size())); u32(zip, inicio); u16(zip, 0);
    return zip;
}

}
