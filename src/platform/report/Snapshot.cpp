#include "platform/report/Snapshot.h"

#include "platform/report/Bitmap.h"
#include "platform/report/ReportError.h"
#include "platform/report/SaveWhole.h"

#include <QFile>
#include <QHash>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace report {
namespace {

constexpr char magic[] = "NVPAGES\n";
constexpr qsizetype magicSize = 8;

// Limits of what a real job produces, with room to spare.
constexpr quint32 maxPages = 20000;
constexpr quint32 maxItemsPerPage = 100000;
constexpr quint32 maxPictures = 4096;
constexpr quint32 maxTitleBytes = 4096;
constexpr quint32 maxTextBytes = 1024 * 1024;
constexpr quint32 maxPictureBytes = 64 * 1024 * 1024;
constexpr qint64 maxPicturePixels = 96LL * 1000 * 1000;
constexpr double maxCoordinate = 1000.0;  // inches, either way
constexpr double maxPaper = 200.0;
constexpr double maxPoints = 2000.0;
constexpr double maxScale = 1000.0;
// The smallest an item can be in the file: a text with no font name and no
// characters (kind, position, edge, empty name, size, empty text).
constexpr qsizetype minItemBytes = 1 + 2 * 8 + 1 + 4 + 8 + 4;

enum Kind : quint8 { TextKind = 1, LineKind, BoxKind, BitmapKind, RichTextKind };

[[noreturn]] void damaged(const QString& reason)
{
    throw Error(QStringLiteral("El archivo de vista previa está dañado: %1.").arg(reason));
}

struct Range {
    double low;
    double high;
    const char* what;
};

constexpr Range coordinate{-maxCoordinate, maxCoordinate, "posición fuera de la página"};
constexpr Range paperSide{0.1, maxPaper, "tamaño de papel fuera de rango"};
constexpr Range fontPoints{0.0, maxPoints, "tamaño de letra fuera de rango"};
constexpr Range penPoints{0.0, 100.0, "grosor de línea fuera de rango"};
constexpr Range scale{-maxScale, maxScale, "escala de imagen fuera de rango"};

bool inRange(double value, const Range& range)
{
    return std::isfinite(value) && value >= range.low && value <= range.high;
}

[[noreturn]] void unsavable(const QString& reason)
{
    throw Error(QStringLiteral("No se puede guardar la vista previa: %1.").arg(reason));
}

// Writing runs the same checks as reading: a file we write always opens.
class Writer {
public:
    QByteArray bytes;

    void u8(quint8 value) { bytes.append(char(value)); }
    void u16(quint16 value) { append(qToLittleEndian(value)); }
    void u32(quint32 value) { append(qToLittleEndian(value)); }
    void f64(double value, const Range& range)
    {
        if (!inRange(value, range))
            unsavable(QString::fromUtf8(range.what));
        quint64 raw;
        std::memcpy(&raw, &value, sizeof raw);
        append(qToLittleEndian(raw));
    }
    void point(QPointF at)
    {
        f64(at.x(), coordinate);
        f64(at.y(), coordinate);
    }
    void block(const QByteArray& data, quint32 limit)
    {
        if (data.size() > qsizetype(limit))
            unsavable(QStringLiteral("bloque de %1 bytes, más del máximo").arg(data.size()));
        u32(quint32(data.size()));
        bytes.append(data);
    }
    void text(const QString& value, quint32 limit) { block(value.toUtf8(), limit); }
    void font(const Font& font)
    {
        text(font.family, maxTitleBytes);
        f64(font.points, fontPoints);
    }

private:
    template <typename T> void append(T value) { bytes.append(reinterpret_cast<const char*>(&value), sizeof value); }
};

class Reader {
public:
    explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}

    qsizetype left() const { return bytes_.size() - position_; }
    quint8 u8() { return quint8(take(1)[0]); }
    quint16 u16() { return qFromLittleEndian<quint16>(take(2)); }
    quint32 u32() { return qFromLittleEndian<quint32>(take(4)); }
    double f64(const Range& range)
    {
        const quint64 raw = qFromLittleEndian<quint64>(take(8));
        double value;
        std::memcpy(&value, &raw, sizeof value);
        if (!inRange(value, range))
            damaged(QString::fromUtf8(range.what));
        return value;
    }
    QPointF point()
    {
        const double x = f64(coordinate);
        return {x, f64(coordinate)};
    }
    quint32 count(quint32 limit, qsizetype bytesEach, const char* what)
    {
        const quint32 value = u32();
        if (value > limit || qint64(value) * bytesEach > left())
            damaged(QStringLiteral("%1 %2 fuera de rango").arg(QString::fromUtf8(what)).arg(value));
        return value;
    }
    QByteArray block(quint32 limit)
    {
        const quint32 size = count(limit, 1, "longitud");
        return QByteArray(take(size), size);
    }
    QString text(quint32 limit) { return QString::fromUtf8(block(limit)); }
    Font font()
    {
        const QString family = text(maxTitleBytes);
        return Font{family, f64(fontPoints)};
    }
    const char* take(qsizetype size)
    {
        if (size > left())
            damaged(QStringLiteral("el archivo termina antes de tiempo"));
        const char* at = bytes_.constData() + position_;
        position_ += size;
        return at;
    }

private:
    const QByteArray& bytes_;
    qsizetype position_ = 0;
};

// Pictures are kept once however many pages show them (a logo on every page).
class PictureTable {
public:
    quint32 indexOf(const QImage& image)
    {
        const auto found = index_.constFind(image.cacheKey());
        if (found != index_.cend())
            return *found;
        const quint32 index = quint32(pictures_.size());
        index_.insert(image.cacheKey(), index);
        pictures_.push_back(image);
        pixels_ += qint64(image.width()) * image.height();
        return index;
    }
    qint64 pixels() const { return pixels_; }
    const std::vector<QImage>& pictures() const { return pictures_; }

private:
    QHash<qint64, quint32> index_;
    std::vector<QImage> pictures_;
    qint64 pixels_ = 0;
};

struct ItemWriter {
    Writer& out;
    PictureTable& pictures;

    void operator()(const TextItem& item) const
    {
        out.u8(TextKind);
        out.point(item.at);
        out.u8(quint8(item.edge));
        out.font(item.font);
        out.text(item.text, maxTextBytes);
    }
    void operator()(const LineItem& item) const { segment(LineKind, item.from, item.to, item.penPoints); }
    void operator()(const BoxItem& item) const { segment(BoxKind, item.corner, item.opposite, item.penPoints); }
    void operator()(const BitmapItem& item) const
    {
        out.u8(BitmapKind);
        out.point(item.at);
        out.f64(item.scaleX, scale);
        out.f64(item.scaleY, scale);
        out.u32(pictures.indexOf(item.image));
    }
    void operator()(const RichTextItem& item) const
    {
        out.u8(RichTextKind);
        out.point(item.at);
        out.f64(item.right, coordinate);
        out.font(item.font);
        out.text(item.text, maxTextBytes);
    }
    void segment(Kind kind, QPointF from, QPointF to, double pen) const
    {
        out.u8(kind);
        out.point(from);
        out.point(to);
        out.f64(pen, penPoints);
    }
};

struct Segment {
    QPointF from;
    QPointF to;
    double pen;
};

Segment readSegment(Reader& in)
{
    const QPointF from = in.point();
    const QPointF to = in.point();
    return {from, to, in.f64(penPoints)};
}

Item readItem(Reader& in, const std::vector<QImage>& pictures)
{
    switch (in.u8()) {
    case TextKind: {
        const QPointF at = in.point();
        const quint8 edge = in.u8();
        if (edge > quint8(Edge::Right))
            damaged(QStringLiteral("alineación desconocida"));
        Font font = in.font();
        return TextItem{at, Edge(edge), std::move(font), in.text(maxTextBytes)};
    }
    case LineKind: {
        const auto [from, to, pen] = readSegment(in);
        return LineItem{from, to, pen};
    }
    case BoxKind: {
        const auto [from, to, pen] = readSegment(in);
        return BoxItem{from, to, pen};
    }
    case BitmapKind: {
        const QPointF at = in.point();
        const double scaleX = in.f64(scale);
        const double scaleY = in.f64(scale);
        const quint32 index = in.u32();
        if (index >= pictures.size())
            damaged(QStringLiteral("imagen %1 inexistente").arg(index));
        return BitmapItem{at, pictures[index], scaleX, scaleY};
    }
    case RichTextKind: {
        const QPointF at = in.point();
        const double right = in.f64(coordinate);
        Font font = in.font();
        return RichTextItem{at, right, std::move(font), in.text(maxTextBytes)};
    }
    default:
        damaged(QStringLiteral("elemento de página desconocido"));
    }
}

std::vector<QImage> readPictures(Reader& in)
{
    const quint32 count = in.count(maxPictures, 4, "cantidad de imágenes");
    std::vector<QImage> pictures;
    pictures.reserve(count);
    qint64 pixels = 0;
    for (quint32 index = 0; index < count; ++index) {
        const QByteArray bytes = in.block(maxPictureBytes);
        try {
            pictures.push_back(decodeBitmap(bytes));
        } catch (const Error& refused) {
            QString reason = refused.message();
            if (reason.endsWith(QLatin1Char('.')))
                reason.chop(1);
            damaged(reason.left(1).toLower() + reason.mid(1));
        }
        pixels += qint64(pictures.back().width()) * pictures.back().height();
        if (pixels > maxPicturePixels)
            damaged(QStringLiteral("imágenes demasiado grandes"));
    }
    return pictures;
}

} // namespace

QByteArray encodeSnapshot(const Document& document)
{
    if (document.pages.empty() || document.pages.size() > maxPages)
        unsavable(QStringLiteral("%1 páginas").arg(document.pages.size()));
    PictureTable pictures;
    Writer pages;
    pages.u32(quint32(document.pages.size()));
    for (const Page& page : document.pages) {
        if (page.items.size() > maxItemsPerPage)
            unsavable(QStringLiteral("%1 elementos en una página").arg(page.items.size()));
        pages.u32(quint32(page.items.size()));
        for (const Item& item : page.items)
            std::visit(ItemWriter{pages, pictures}, item);
    }

    Writer out;
    out.bytes.append(magic, magicSize);
    out.u16(snapshotVersion);
    out.f64(document.paperInches.width(), paperSide);
    out.f64(document.paperInches.height(), paperSide);
    out.text(document.title, maxTitleBytes);
    if (pictures.pictures().size() > maxPictures || pictures.pixels() > maxPicturePixels)
        unsavable(QStringLiteral("imágenes demasiado grandes"));
    out.u32(quint32(pictures.pictures().size()));
    for (const QImage& picture : pictures.pictures()) {
        checkBitmap(picture);
        out.block(encodeBitmap(picture), maxPictureBytes);
    }
    out.bytes.append(pages.bytes);
    return out.bytes;
}

Document decodeSnapshot(const QByteArray& bytes)
{
    if (bytes.size() < magicSize || std::memcmp(bytes.constData(), magic, magicSize) != 0)
        throw Error(QStringLiteral("El archivo no es una vista previa de reportes."));
    Reader in(bytes);
    in.take(magicSize);
    if (const quint16 version = in.u16(); version != snapshotVersion)
        throw Error(QStringLiteral("La vista previa fue guardada con la versión %1 del formato y este programa "
                                   "sólo abre la versión %2.")
                        .arg(version)
                        .arg(snapshotVersion));
    Document document;
    const double width = in.f64(paperSide);
    document.paperInches = QSizeF(width, in.f64(paperSide));
    document.title = in.text(maxTitleBytes);
    const std::vector<QImage> pictures = readPictures(in);
    const quint32 pageCount = in.count(maxPages, 4, "cantidad de páginas");
    if (pageCount == 0)
        damaged(QStringLiteral("no tiene páginas"));
    document.pages.resize(pageCount);
    for (Page& page : document.pages) {
        const quint32 itemCount = in.count(maxItemsPerPage, minItemBytes, "cantidad de elementos");
        page.items.reserve(itemCount);
        for (quint32 index = 0; index < itemCount; ++index)
            page.items.push_back(readItem(in, pictures));
    }
    if (in.left() != 0)
        damaged(QStringLiteral("sobran datos al final"));
    return document;
}

void saveSnapshot(const Document& document, const QString& path)
{
    saveWhole(path, encodeSnapshot(document));
}

Document openSnapshot(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("No se pudo abrir el archivo %1: %2").arg(path, file.errorString()));
    if (file.size() > maxSnapshotBytes)
        throw Error(QStringLiteral("El archivo %1 es demasiado grande para ser una vista previa.").arg(path));
    return decodeSnapshot(file.read(maxSnapshotBytes + 1));
}

} // namespace report
