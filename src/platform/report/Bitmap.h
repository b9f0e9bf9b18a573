#pragma once
// Pictures that come from files or database blobs (a format's graphic, the
// company logo, a snapshot's images): decoded only after their declared size
// has been checked, so that a hostile file cannot make us allocate without
// bound.

#include <QByteArray>
#include <QImage>

namespace report {

inline constexpr int maxBitmapSide = 12000;
inline constexpr qint64 maxBitmapPixels = 48LL * 1000 * 1000;

// Throws report::Error when the bytes are not a picture Qt can read, or when
// it is larger than the limits above.
QImage decodeBitmap(const QByteArray& bytes);

// Throws report::Error for a null picture or one larger than the limits.
void checkBitmap(const QImage& image);

// The lossless bytes a decoded picture is kept as inside a snapshot.
QByteArray encodeBitmap(const QImage& image);

} // namespace report
