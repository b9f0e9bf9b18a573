#pragma once
// Rich text for word processors: every item of a page becomes a frame or a
// drawing object anchored to the page at its printed position (in twips),
// pages separated by page breaks. Rich text keeps its words and paragraphs,
// not its formatting.

#include "platform/report/Document.h"

#include <QByteArray>
#include <QString>

namespace report {

// RTF is 7-bit text; other characters travel as \u escapes.
QByteArray rtf(const Document& document);
void writeRtf(const Document& document, const QString& path);

} // namespace report
