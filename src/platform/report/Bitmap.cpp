#include "platform/report/Bitmap.h"

#include "platform/report/ReportError.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

namespace report {
namespace {

[[noreturn]] void refuseNotBitmap() { throw Error(QStringLiteral("La imagen no es un mapa de bits válido.")); }

void refuseOversized(QSize size)
{
    if (size.width() > maxBitmapSide || size.height() > maxBitmapSide
        || qint64(size.width()) * size.height() > maxBitmapPixels)
        throw Error(QStringLiteral("La imagen es demasiado grande (%1 x %2 puntos).")
                        .arg(size.width())
                        .arg(size.height()));
}

} // namespace

QImage decodeBitmap(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(int(maxBitmapPixels * 4 / (1024 * 1024)) + 1);
    if (!reader.canRead())
        refuseNotBitmap();
    if (const QSize declared = reader.size(); declared.isValid())
        refuseOversized(declared);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        refuseNotBitmap();
    refuseOversized(image.size());
    return image;
}

void checkBitmap(const QImage& image)
{
    if (image.isNull())
        refuseNotBitmap();
    refuseOversized(image.size());
}

QByteArray encodeBitmap(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.write(image);
    return bytes;
}

} // namespace report
