#pragma once
// Plain text for line printers and text files: every page becomes a grid of
// 10 characters per inch and 6 lines per inch. A text lands on the line whose
// top is nearest its y and on the column nearest its edge; a right-aligned
// text ends just before that column. Rich text is wrapped at word breaks
// between its two edges, one line below the other; horizontal lines become
// dashes where nothing is written. Other drawings and pictures have no
// characters and are left out. Lines end in CR LF; pages end in a form feed.

#include "platform/report/Document.h"

#include <QString>

namespace report {

inline constexpr double textColumnsPerInch = 10.0;
inline constexpr double textLinesPerInch = 6.0;

QString plainText(const Document& document);
void writePlainText(const Document& document, const QString& path);

} // namespace report
