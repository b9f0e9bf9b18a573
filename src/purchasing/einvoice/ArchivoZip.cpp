#include "purchasing/einvoice/ArchivoZip.h"

#include <zlib.h>

#include <cstdint>
#include <limits>

namespace factura_electronica {

namespace {

constexpr std::uint32_t firma_local = 0x04034b50;
constexpr std::uint32_t firma_central = 0x02014b50;
constexpr std::uint32_t firma_fin = 0x06054b50;
constexpr qsizetype largo_fin = 22;

ErrorLectura danado(const QString& detalle)
{
    return ErrorLectura(QStringLiteral("El archivo .zip está dañado o no se puede leer (%1).").arg(detalle));
}

class Bytes {
public:
    explicit Bytes(const QByteArray& datos) : datos_(datos) {}

    std::uint32_t u16(qsizetype en) const { return byte(en) | (byte(en + 1) << 8); }
    std::uint32_t u32(qsizetype en) const { return u16(en) | (u16(en + 2) << 16); }
    bool cabe(qsizetype en, qsizetype largo) const
    {
        return en >= 0 && largo >= 0 && en <= datos_.size() && largo <= datos_.size() - en;
    }

private:
    std::uint32_t byte(qsizetype en) const
    {
        if (en < 0 || en >= datos_.size())
            throw danado(QStringLiteral("se sale del archivo"));
        return static_cast<unsigned char>(datos_[en]);
    }

    const QByteArray& datos_;
};

qsizetype busque_fin(const QByteArray& zip, const Bytes& b)
{
    const qsizetype desde = std::max<qsizetype>(0, zip.size() - largo_fin - 0xFFFF);
    for (qsizetype en = zip.size() - largo_fin; en >= desde; --en)
        if (b.u32(en) == firma_fin)
            return en;
    throw danado(QStringLiteral("no tiene directorio"));
}

QByteArray infle(const char* datos, qsizetype comprimido, qsizetype esperado)
{
    QByteArray salida(esperado, Qt::Uninitialized);
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        throw danado(QStringLiteral("no se pudo descomprimir"));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(datos));
    z.avail_in = static_cast<uInt>(comprimido);
    z.next_out = reinterpret_cast<Bytef*>(salida.data());
    z.avail_out = static_cast<uInt>(esperado);
    const int r = inflate(&z, Z_FINISH);
    const qsizetype escrito = static_cast<qsizetype>(z.total_out);
    inflateEnd(&z);
    if (r != Z_STREAM_END || escrito != esperado)
        throw danado(QStringLiteral("la compresión no corresponde a su tamaño"));
    return salida;
}

}

bool parece_zip(const QByteArray& contenido)
{
    return contenido.startsWith(QByteArrayLiteral("PK\x03\x04")) || contenido.startsWith(QByteArrayLiteral("PK\x05\x06"));
}

std::vector<EntradaZip> xml_del_zip(const QByteArray& zip, qsizetype max_bytes)
{
    const Bytes b(zip);
    if (zip.size() < largo_fin)
        throw danado(QStringLiteral("es demasiado corto"));
    const qsizetype fin = busque_fin(zip, b);
    const qsizetype entradas = b.u16(fin + 10);
    qsizetype en = b.u32(fin + 16);
    std::vector<EntradaZip> xml;
    for (qsizetype i = 0; i < entradas; ++i) {
        if (!b.cabe(en, 46) || b.u32(en) != firma_central)
            throw danado(QStringLiteral("directorio inválido"));
        const std::uint32_t banderas = b.u16(en + 8);
        const std::uint32_t metodo = b.u16(en + 10);
        const std::uint32_t crc = b.u32(en + 16);
        const qsizetype comprimido = b.u32(en + 20);
        const qsizetype tamano = b.u32(en + 24);
        const qsizetype largo_nombre = b.u16(en + 28);
        const qsizetype largo_extra = b.u16(en + 30);
        const qsizetype largo_comentario = b.u16(en + 32);
        const qsizetype local = b.u32(en + 42);
        if (!b.cabe(en + 46, largo_nombre))
            throw danado(QStringLiteral("nombre fuera del archivo"));
        const QString nombre = QString::fromUtf8(zip.constData() + en + 46, largo_nombre);
        en += 46 + largo_nombre + largo_extra + largo_comentario;
        if (!nombre.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
            continue;
        if (banderas & 1u)
            throw danado(QStringLiteral("%1 está cifrado").arg(nombre));
        if (tamano > max_bytes)
            throw ErrorLectura(QStringLiteral("El archivo %1 del .zip pasa de %2 MB: no se lee.")
                                   .arg(nombre)
                                   .arg(max_bytes / (1024 * 1024)));
        if (!b.cabe(local, 30) || b.u32(local) != firma_local)
            throw danado(QStringLiteral("encabezado de %1 inválido").arg(nombre));
        const qsizetype datos = local + 30 + b.u16(local + 26) + b.u16(local + 28);
        if (!b.cabe(datos, comprimido))
            throw danado(QStringLiteral("%1 se sale del archivo").arg(nombre));
        QByteArray contenido;
        if (metodo == 0 && comprimido == tamano)
            contenido = zip.mid(datos, tamano);
        else if (metodo == 8)
            contenido = infle(zip.constData() + datos, comprimido, tamano);
        else
            throw danado(QStringLiteral("%1 usa una compresión que no se lee").arg(nombre));
        const uLong calculado = crc32(0L, reinterpret_cast<const Bytef*>(contenido.constData()),
                                      static_cast<uInt>(contenido.size()));
        if (calculado != crc)
            throw danado(QStringLiteral("%1 no pasa su control CRC").arg(nombre));
        xml.push_back(EntradaZip{nombre, std::move(contenido)});
    }
    if (xml.empty())
        throw ErrorLectura(QStringLiteral("El archivo .zip no trae ningún XML de factura electrónica."));
    return xml;
}

}
