#pragma once
// A web page per print job: each printed page is a block of the paper's
// size with every item placed where it prints (lines and boxes in an SVG
// layer, pictures embedded). Only the rich text's formatting survives, as
// Qt rewrites it; nothing of the source markup (scripts, links to files) is
// carried over.

#include "platform/report/Document.h"

#include <QString>

namespace report {

QString html(const Document& document);
void writeHtml(const Document& document, const QString& path);

} // namespace report
