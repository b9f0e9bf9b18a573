#pragma once
// Our own page snapshot (".ndr"): a recorded job saved by the preview and
// opened again later. It is data only, little-endian:
//
//   magic "NVPAGES\n", u16 version,
//   f64 paper width, f64 paper height (inches), str title,
//   u32 picture count, that many bytes blocks (PNG),
//   u32 page count, per page u32 item count and the items,
//   each item a u8 kind and its fields (pictures by their index).
//
// str and bytes blocks are a u32 length and that many bytes (str in UTF-8).
// Reading checks every count and length against its limit and against the
// bytes left, and every number against its range, before anything is
// allocated, so a damaged or hostile file is refused with report::Error.

#include "platform/report/Document.h"

#include <QByteArray>
#include <QString>

namespace report {

inline constexpr quint16 snapshotVersion = 1;
inline constexpr qint64 maxSnapshotBytes = 256LL * 1024 * 1024;

QByteArray encodeSnapshot(const Document& document);
Document decodeSnapshot(const QByteArray& bytes);

void saveSnapshot(const Document& document, const QString& path);
Document openSnapshot(const QString& path);

} // namespace report
