#pragma once
// What sets the five purchase documents apart when their lines and totals
// are computed: the names of their fields, the configuration keys they read
// and the variant of each shared rule they follow. The arithmetic itself is
// the same for all of them (calculo_compra.h).

#include <QString>

namespace calculo {

// The documents write some products in a different order; in extended
// precision that can move the last digit before the one rounding, so each
// document keeps its own.
//  Factura: net (1 - D/100) x (P x Q); IVA out of a cost with taxes
//           R x (B / (R + 100)); consumption V x Q x P / 100 or V x Q x F;
//           cost conversion P x (1 + R/100) and P / (1 + R/100).
//  Orden:   net P x Q x (100 - D) / 100; IVA R x B / (100 + R);
//           consumption P x Q x V / 100 or F x Q x V;
//           cost conversion P x (100 + R) / 100 and P x 100 / (100 + R).
enum class Evaluacion { Factura, Orden };

// What a supplier of the simplified regime does to a line's IVA.
enum class RegimenSimplificado {
    Ninguno,          // the document knows no regime
    IvaCero,          // the IVA is 0
    FactorSobreBase,  // x the retention factor once the merchandise sum shown exceeds the supplier's base, else 0
    FactorSiHabiaIva, // x the retention factor when the returned invoice line had IVA, else 0
};

// When the levy sum (consumption in levy mode) is written into the extra value.
enum class FomentoEnExtra { Nunca, ConSumaConsumo, ConConsumoNoCero };

enum class Retenciones {
    Ninguna,
    Factura, // minimum base, typed amounts kept while nothing clears them, per-article mode
    Siempre, // always computed from the percentages
};

enum class ConversionCostos { Nunca, SegunConfiguracion, Siempre };

struct ReglasLinea {
    Evaluacion evaluacion = Evaluacion::Factura;
    RegimenSimplificado regimen = RegimenSimplificado::FactorSobreBase;
    // The quotation takes the consumption out of the IVA base and adds it
    // to the total whatever the levy mode says.
    bool consumo_fuera_de_base_iva = false;
    bool consumo_siempre_en_total = false;
};

struct ReglasTotales {
    bool limpia_retenciones_si_cambia_suma = true;
    FomentoEnExtra fomento = FomentoEnExtra::ConSumaConsumo;
    // The foot discount percentage applies to the merchandise without consumption.
    bool descuento_sin_consumo = true;
    // The IVA is shared out over the merchandise without consumption (and
    // only while that is positive); otherwise over the whole merchandise.
    bool iva_reparte_sin_consumo = true;
    Retenciones retenciones = Retenciones::Factura;
};

// Header fields the calculation reads and writes; empty when the document
// has no such field.
struct CamposCabecera {
    QString nit = QStringLiteral("TERC_NIT");
    QString imptos, simplificado;
    QString dtoporc, dtomonto, adicional, ivamonto, extra, total;
    QString rtfteporc, rtftemonto, rtivapor, rtivamonto, rticapor, rticamonto;
    QString dtofpor, dtofmonto;
};

struct CamposLinea {
    QString articulo = QStringLiteral("ARTI_COD");
    QString cant, prunit, dtoporc, dtomonto, factor, ivaporc, ivamonto, consumo, total;
    // Cache-only share of the per-article withholding; empty without it.
    QString rtfte;
};

struct Clave {
    QString categoria;
    QString propiedad;
    bool existe() const { return !propiedad.isEmpty(); }
};

// Keys of module "COMPRAS" the document reads.
struct ClavesDocumento {
    Clave descuento_items;
    Clave fomento{QStringLiteral("FACTURAS"), QStringLiteral("USAR IMPOCONSUMO COMO PORCENTAJE DE FOMENTO")};
    Clave por_articulo;
    Clave porcentaje_simplificado;
    Clave redondeo{QStringLiteral("DOCUMENTOS"), QStringLiteral("REDONDEO AL MULTIPLO DE DIEZ EN TOTALES")};
    Clave recalcular_costos;
};

struct ReglasDocumento {
    QString titulo; // caption of the document window, title of its messages
    CamposCabecera cabecera;
    CamposLinea linea;
    ClavesDocumento claves;
    ReglasLinea reglas_linea;
    ReglasTotales reglas_totales;
    ConversionCostos conversion = ConversionCostos::SegunConfiguracion;
    // Header handlers of the prompt-payment discount and of the withholding
    // percentages (which clear their amount).
    bool descuento_pronto_pago = true;
    bool porcentajes_limpian_retencion = true;
};

ReglasDocumento reglas_factura();
ReglasDocumento reglas_devolucion();
ReglasDocumento reglas_remision();
ReglasDocumento reglas_orden();
ReglasDocumento reglas_cotizacion();

} // namespace calculo
