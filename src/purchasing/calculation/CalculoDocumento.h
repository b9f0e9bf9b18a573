#pragma once
// The line and totals calculation of one purchase document window, over its
// header and line record sets: reads the configuration once, installs the
// change handlers that start the calculations, and writes what the pure
// functions of calculo_compra.h return, in the order the window's events
// expect. The same class serves the five documents; their differences come
// in the rules (reglas_documento.h).
//
// The handlers stay thin: they turn an emptied amount into 0, chain the
// field writes the rules prescribe and call the calculations, which do
// nothing while the totals are being computed (the totals' own writes fire
// those handlers too).

#include "platform/amount/Amount.h"
#include "purchasing/calculation/calculo_compra.h"
#include "purchasing/calculation/reglas_documento.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

struct Contexto;
namespace dataset { class Field; class RecordSet; }

namespace calculo {

class CalculoDocumento : public QObject {
    Q_OBJECT
public:
    // Reads the document's configuration keys: a rounding exponent or a
    // simplified-regime percentage that is not a number raises
    // core::ErrorConversion, and the window is not created.
    CalculoDocumento(ReglasDocumento reglas, dataset::RecordSet& cabecera, dataset::RecordSet& lineas,
                     const Contexto& contexto, QObject* parent = nullptr);

    const ReglasDocumento& reglas() const { return reglas_; }
    bool modo_fomento() const { return modo_.fomento; }
    bool modo_descuento_items() const { return modo_.descuento_items; }
    bool modo_por_articulo() const { return modo_.por_articulo; }
    int exponente() const { return modo_.exponente; }
    float factor_retencion() const { return factor_retencion_; }

    // Change handlers of the header amounts, the taxes-included flag, and
    // the line's unit cost, IVA rate and discount. The document adds those
    // of the line's quantity, unit and article, which check more first.
    void instale_manejadores();

    // A new document: no per-article withholding, the displays at 0, the
    // supplier's base read anew.
    void reinicie();
    // "Suma Mercancía" and "Neto a pagar" back to 0.
    void limpie_pantallas();

    // --- what the window tells -------------------------------------------------
    bool proveedor_exento = false;        // the supplier's IVA is not charged
    bool linea_facturada_con_iva = false; // returns: the returned invoice line had IVA
    // While false the line's cost and discount changes only store the value
    // (a return before its header is posted).
    bool manejadores_linea = true;
    // The taxes-included flag the prefix gave, against which a change is told.
    void recuerde_imptos(const QString& valor) { imptos_recordado_ = valor; }
    const QString& imptos_recordado() const { return imptos_recordado_; }

    // --- the calculations -------------------------------------------------------
    // The current line's IVA rate and consumption amount from its article.
    void derive_impuestos_linea();
    void calcule_item();
    // Part of posting a line: its share of the per-article withholding.
    void participacion_linea();
    // Part of deleting the current line.
    void quite_participacion();
    void calcule_totales();
    bool calculando_totales() const { return calculando_; }
    // The levy on the lines carried into the extra value as a negative amount.
    void lleve_fomento();
    // The taxes-included flag changed: convert the costs where the rules say,
    // recompute every line and then the totals, once.
    void cambie_imptos();
    // While the lines are being converted: a line stored in the cache then
    // is not a line the user posted, and the totals wait for the last one.
    bool convirtiendo_lineas() const { return convirtiendo_; }

    // --- displays -----------------------------------------------------------------
    Amount suma_mercancia() const { return suma_mercancia_; }
    Amount neto_a_pagar() const { return neto_a_pagar_; }
    Amount retencion_articulos() const { return retencion_articulos_; }

signals:
    void pantallasCambiadas();

private:
    dataset::Field* campo_cabecera(const QString& nombre) const;
    dataset::Field* campo_linea(const QString& nombre) const;
    Amount monto_cabecera(const QString& nombre) const;
    void limpie_retenciones();
    Amount base_minima();
    bool convierte_costos() const;
    void aplique(const ResultadoTotales& resultado);
    void instale_cabecera();
    void instale_lineas();

    ReglasDocumento reglas_;
    dataset::RecordSet& cabecera_;
    dataset::RecordSet& lineas_;
    const Contexto& contexto_;
    ModoTotales modo_;
    float factor_retencion_ = 0;

    bool calculando_ = false;
    bool convirtiendo_ = false;
    Amount suma_mercancia_;
    Amount neto_a_pagar_;
    Amount retencion_articulos_;
    QString imptos_recordado_;
    // The supplier's minimum withholding base, read once per supplier and document.
    std::optional<std::pair<QString, Amount>> base_proveedor_;
};

} // namespace calculo
