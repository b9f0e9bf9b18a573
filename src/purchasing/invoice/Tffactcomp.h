#pragma once
// The purchase invoice window: the clerk types a supplier's invoice from
// the keyboard, header, lines and foot, on the records and rules of the
// invoice. The searches and windows it hands work to are opened from here
// once they exist; until then their keys say so in the status bar.

#include "purchasing/document/VentanaDocumento.h"

#include <QString>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class EgresoCompra;
class GuardadoFactura;
class RegistrosFactura;
class ReglasFactura;
namespace documento { class TraidaDocumentos; }
namespace factura_electronica { class ImportacionFactura; }
namespace editors { class FieldCheckBox; class FieldDateEdit; class FieldLabel; class FieldLineEdit; class FieldLookupCombo; }

class Tffactcomp : public documento::VentanaDocumento {
    Q_OBJECT
public:
    explicit Tffactcomp(Contexto& contexto);
    ~Tffactcomp() override;

    RegistrosFactura& registros() const { return *r_; }
    EgresoCompra& egreso() const { return *egreso_; }
    ReglasFactura& reglas() const { return *reglas_; }

    // header
    editors::FieldLookupCombo* Prefijo = nullptr;
    editors::FieldLineEdit* Numero = nullptr;
    editors::FieldCheckBox* Imptos = nullptr;
    editors::FieldCheckBox* Simplificado = nullptr;
    editors::FieldLineEdit* NumProv = nullptr;
    editors::FieldDateEdit* Fecha = nullptr;
    editors::FieldLineEdit* Nit = nullptr;
    QLineEdit* NombreProveedor = nullptr;
    QLineEdit* Dias = nullptr;
    editors::FieldDateEdit* Vence = nullptr;
    editors::FieldLookupCombo* Bodega = nullptr;
    editors::FieldLineEdit* Cotizacion = nullptr;
    editors::FieldLineEdit* Orden = nullptr;
    editors::FieldLineEdit* Remision = nullptr;
    // line panel
    editors::FieldLookupCombo* BodegaLinea = nullptr;
    editors::FieldLineEdit* Lote = nullptr;
    editors::FieldDateEdit* VenceLote = nullptr;
    // foot
    editors::FieldLineEdit* Descripcion = nullptr;
    editors::FieldLabel* SumaMercancia = nullptr;
    editors::FieldLabel* NetoPagar = nullptr;
    editors::FieldLabel* Total = nullptr;
    QWidget* ControlesMoneda = nullptr;
    QLabel* Replicando = nullptr;

    // Ctrl+I: a supplier's electronic invoice fills the window; what was
    // read waits there for the save to store.
    factura_electronica::ImportacionFactura& importacion() const { return *importacion_; }
    QLabel* FirmaElectronica = nullptr;

    // F2 outside the line panel.
    void grabe_factura();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void grabe() override;
    bool cancele() override;
    void cierre() override;
    void salga_de_lineas() override;
    void onActivated() override;

private:
    void cree_cabecera();
    void cree_lineas();
    void cree_panel();
    void cree_pie();
    void conecte_reglas();
    void aplique_configuracion();
    void enfoque(const QString& campo);
    void pantallas();
    void formatee_montos();
    void nombre_de_exportacion();
    QString articulo_de_linea() const;
    void busque_proveedor();
    void busque_articulo();
    void existencias();
    bool doble_clic_en_lineas(const QPoint& donde);
    void conecte_traida();
    void conecte_importacion();

    std::unique_ptr<RegistrosFactura> r_;
    std::unique_ptr<ReglasFactura> reglas_;
    std::unique_ptr<documento::TraidaDocumentos> traida_;

    // F2 and F4: the save and the cash voucher it stores (TffactcompGrabacion.cpp).
    void instale_grabacion();
    void prepare_egreso();
    std::unique_ptr<EgresoCompra> egreso_;
    std::unique_ptr<GuardadoFactura> guardado_;
    std::unique_ptr<factura_electronica::ImportacionFactura> importacion_;
};
