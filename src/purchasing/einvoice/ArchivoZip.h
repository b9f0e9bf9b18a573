#pragma once
// The XML files inside a .zip as suppliers mail them (the XML beside its
// PDF): stored or deflated entries only, every size checked before anything
// is inflated, so a damaged or hostile archive is refused and never
// exhausts memory.

#include "purchasing/einvoice/ArbolXml.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace factura_electronica {

struct EntradaZip {
    QString nombre;
    QByteArray contenido;
};

bool parece_zip(const QByteArray& contenido);

// The .xml entries, in the archive's order. Throws ErrorLectura when the
// archive is damaged or holds no XML; max_bytes bounds each inflated entry.
std::vector<EntradaZip> xml_del_zip(const QByteArray& zip, qsizetype max_bytes);

}
