#pragma once
// Fills the purchase invoice window from a supplier's electronic invoice as
// the clerk would have typed it: each value goes into its field, so the
// window's own rules and the calculation run on it. The file is refused
// when the reader refuses it, when it is for another buyer, when its
// supplier's NIT fails its check digit or when its CUFE is stored already.
// What was read stays here for the save to store with the invoice.

#include "purchasing/einvoice/ArchivoFacturaElectronica.h"
#include "purchasing/einvoice/CotejoFactura.h"
#include "purchasing/einvoice/DialogoLineasSinArticulo.h"

#include <QString>

#include <functional>
#include <optional>

struct Contexto;
class QWidget;
namespace calculo { class CalculoDocumento; }
namespace dataset { class RecordSet; }
namespace db { class Transaction; }

namespace factura_electronica {

class ImportacionFactura {
public:
    // What the import needs of the invoice window.
    struct Ventana {
        dataset::RecordSet* cabecera = nullptr;
        dataset::RecordSet* lineas = nullptr;
        const calculo::CalculoDocumento* calculo = nullptr;
        QWidget* widget = nullptr;
        std::function<void()> borre_lineas;
        // The signature's and the DIAN's verdict, shown while the invoice is open.
        std::function<void(const QString&)> muestre_firma;
    };

    ImportacionFactura(Contexto& contexto, Ventana ventana);

    // Opens the file dialog and imports the file chosen.
    bool importe();
    // Reads `ruta` and fills the window; false (and the window untouched)
    // when the file is refused or the clerk gives up.
    bool importe(const QString& ruta);

    // The file the window holds now; empty once the invoice is saved or a
    // new one is started.
    const std::optional<ArchivoLeido>& archivo() const { return archivo_; }
    // The window's invoice against the file, line by line.
    std::vector<Diferencia> diferencias() const;

    // The invoice was stored with identifier faco_id in `tr`: the CUFE, the
    // file's name and the signature's verdict go with it.
    void registre(db::Transaction& tr, int faco_id);
    void olvide();

    // Hands the unmatched-lines dialog to a test or a screenshot before it
    // runs; it runs modally.
    std::function<void(DialogoLineasSinArticulo&)> al_abrir_dialogo;

private:
    bool admita(const ArchivoLeido& archivo);
    bool proveedor_registrado(const Parte& proveedor);
    std::optional<std::vector<Emparejamiento>> empareje_lineas(const DocumentoElectronico& d);
    void llene_cabecera(const DocumentoElectronico& d);
    QStringList llene_lineas(const DocumentoElectronico& d, const std::vector<Emparejamiento>& articulos);
    void llene_pie(const DocumentoElectronico& d);
    bool acepte_diferencias();
    void deshaga();
    QString titulo() const;

    Contexto& contexto_;
    Ventana v_;
    std::optional<ArchivoLeido> archivo_;
    std::vector<int> lineas_archivo_; // per window line, the file's line
};

}
