#pragma once
// A folder of received electronic invoices as the clerk reviews it before
// entering them: per file, supplier, number, date, total and whether the
// company has it already. Nothing is changed.

#include "purchasing/einvoice/RegistroFacturaElectronica.h"
#include "purchasing/einvoice/ReglasDocumentoElectronico.h"

#include "platform/amount/AmountFormat.h"

#include <QString>

#include <optional>
#include <vector>

namespace factura_electronica {

struct FilaListado {
    QString archivo;
    QString error;            // the file could not be read; nothing else is set
    std::optional<ArchivoLeido> leido;
    std::vector<Reparo> reparos;
    std::optional<FacturaRegistrada> registrada;
};

// The .xml and .zip files of the folder, by name. tr may be null: nothing
// is looked up. nit_compania empty: the buyer is not checked.
std::vector<FilaListado> liste_carpeta(const QString& carpeta, db::Transaction* tr, const QString& nit_compania);

QString texto_listado(const std::vector<FilaListado>& filas, const NumberSeparators& separadores, bool con_base);

}
