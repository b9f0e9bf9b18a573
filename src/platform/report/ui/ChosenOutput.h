#pragma once
// Carries out what the options dialog chose: the printer's settings from
// the options, and the file in the chosen format.

#include "platform/report/Document.h"
#include "platform/report/ui/PrintOptions.h"

class QPrinter;

namespace report {

// The printer at the chosen position, with the chosen copies, collation and
// duplex.
void setUpPrinter(QPrinter& printer, const PrintOptions& options);

// Writes the pages to options.fileName in options.format; the printer's own
// output goes through the chosen printer into the file. Throws report::Error
// when the file cannot be written.
void writeChosenFile(const Document& document, const PrintOptions& options);

} // namespace report
