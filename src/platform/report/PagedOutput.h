#pragma once
// The paged devices: a printer and a PDF file get the same pages through the
// same painter code.

#include "platform/report/Document.h"

#include <QByteArray>
#include <QString>

class QPrinter;

namespace report {

// The PDF file's bytes.
QByteArray pdfBytes(const Document& document);
void writePdf(const Document& document, const QString& path);

// Points the printer at the installed printer at that position of the
// installed list; -1, or a position not in the list, gives the default one.
void choosePrinter(QPrinter& printer, int printerIndex);
// Prints on the printer as it is set up (copies, collation, duplex, output
// file), on the document's paper with no margins of its own.
void print(const Document& document, QPrinter& printer);

} // namespace report
