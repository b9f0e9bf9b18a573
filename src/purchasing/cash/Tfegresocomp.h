#pragma once
// "Comprobante de Egreso": the clerk picks the voucher prefix, the cash box
// and the forms of payment of a purchase paid at once. The voucher's
// records belong to the invoice window; this window only shows them and
// closes with Ok when the clerk accepts (F2) or Cancel (Esc).

#include "core/windows/Ventana.h"

class QLineEdit;
class EgresoCompra;
namespace editors { class FieldLineEdit; class FieldLookupCombo; class Navigator; }
namespace grid { class DataGrid; }

class Tfegresocomp : public core::Ventana {
    Q_OBJECT
public:
    Tfegresocomp(Contexto& contexto, EgresoCompra& egreso);

    QLineEdit* Factura = nullptr;
    editors::FieldLookupCombo* Prefijo = nullptr;
    editors::FieldLineEdit* Numero = nullptr;
    editors::FieldLookupCombo* Caja = nullptr;
    QLineEdit* TotalFactura = nullptr;
    QLineEdit* NetoFactura = nullptr;
    editors::FieldLineEdit* Concepto = nullptr;
    grid::DataGrid* Pagos = nullptr;
    editors::Navigator* Navegador = nullptr;

private:
    void acepte();

    EgresoCompra& egreso_;
};
