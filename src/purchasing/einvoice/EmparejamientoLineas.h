#pragma once
// Which of the company's articles, and in which of its units, an invoice
// line of a supplier stands for: the supplier's own code for the article
// first, then the barcode, then the article code. A choice the clerk makes
// is remembered as the supplier's code so the next invoice matches alone.

#include "purchasing/einvoice/DocumentoElectronico.h"

#include "platform/db/Transaction.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <utility>

namespace db { class Database; }

namespace factura_electronica {

struct Emparejamiento {
    QString articulo;     // empty: no article found
    QString unidad;       // the article's unit for the line's unitCode; empty: none
    QString motivo;       // why the line needs the clerk, for the list

    bool completo() const { return !articulo.isEmpty() && !unidad.isEmpty(); }
};

class EmparejamientoLineas {
public:
    // Reads the supplier's codes and the unit table once.
    EmparejamientoLineas(db::Database& base, const QString& nit);

    Emparejamiento empareje(const Linea& linea);
    // The clerk's article for the line; its unit found again.
    Emparejamiento con_articulo(const Linea& linea, const QString& articulo);
    QStringList unidades(const QString& articulo);
    // The supplier's code of the line becomes the article's, for the next
    // invoice; a line without one leaves nothing to remember.
    void recuerde(const Linea& linea, const QString& articulo);

private:
    QString articulo_por_barras(const QString& codigo, QString& unidad);
    QString articulo_por_codigo(const QString& codigo);
    QString unidad_de(const Linea& linea, const QString& articulo);

    db::Database& base_;
    QString nit_;
    db::Transaction tr_;
    QHash<QString, QString> por_codigo_proveedor_;
    QHash<QString, QString> unidad_ubl_;
    QHash<QString, QStringList> unidades_;
    QHash<QString, QString> por_codigo_;                      // article code -> the article, or empty
    QHash<QString, std::pair<QString, QString>> por_barras_;  // barcode -> article and unit, or empty
};

}
