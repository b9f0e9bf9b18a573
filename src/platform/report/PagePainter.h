#pragma once
// Paints a recorded page on any QPainter: a printer, a PDF writer, an image
// or the preview. The painter's origin must be the paper's top-left corner.

#include "platform/report/Document.h"

#include <QFont>

#include <memory>

class QPainter;
class QTextDocument;

namespace report {

// Everything is laid out in this many units per inch whatever the device,
// so that text widths and wraps do not depend on where the page goes.
inline constexpr double layoutUnitsPerInch = 720.0;

// The font of a text item in layout units (hinting off: widths are the same
// at every resolution).
QFont layoutFont(const Font& font);

// The laid-out document of a rich-text block, in layout units, its width the
// block's. Never loads anything outside the text itself.
std::unique_ptr<QTextDocument> layoutRichText(const RichTextItem& item);

// Where a text's left edge falls, in inches, its edge rule applied.
double textLeft(const TextItem& item);

// dotsPerInch: device pixels per inch of the painter's current coordinates
// (the printer's resolution, or the preview's zoom).
void paint(const Page& page, QPainter& painter, double dotsPerInch);

} // namespace report
