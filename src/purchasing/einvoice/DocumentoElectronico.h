#pragma once
// What a supplier's electronic invoice or credit note says, as read from the
// file: every amount exactly as written (no more than four decimals), texts
// trimmed, nothing computed. The checks live in ReglasDocumentoElectronico.

#include "platform/amount/Amount.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace factura_electronica {

enum class TipoDocumento { factura, nota_credito };

// Tax schemes as the DIAN numbers them.
inline constexpr auto esquema_iva = u"01";
inline constexpr auto esquema_ica = u"03";
inline constexpr auto esquema_inc = u"04";
inline constexpr auto esquema_reteiva = u"05";
inline constexpr auto esquema_retefuente = u"06";
inline constexpr auto esquema_reteica = u"07";

struct Parte {
    QString nit;
    QString digito_verificacion;  // schemeID of the CompanyID
    QString tipo_identificacion;  // schemeName: 31 NIT, 13 cédula...
    QString razon_social;         // RegistrationName
    QString nombre_comercial;     // PartyName
    QStringList responsabilidades; // TaxLevelCode, split at ';'
    QString direccion;
    QString ciudad;
    QString codigo_ciudad;
    QString departamento;
    QString pais;
    QString correo;
};

struct Impuesto {
    QString esquema;              // 01, 04, 03, 06...
    QString nombre;
    std::optional<Amount> porcentaje; // a 0 % subtotal may lack it; per-unit taxes have none
    std::optional<Amount> base;
    Amount valor;
    std::optional<Amount> valor_unidad; // per-unit taxes (bags)
};

struct TotalImpuesto {
    Amount valor;
    std::vector<Impuesto> detalle;
};

struct DescuentoCargo {
    bool es_cargo = false;
    QString codigo;               // AllowanceChargeReasonCode
    QString razon;
    std::optional<Amount> porcentaje;
    Amount valor;
    std::optional<Amount> base;
};

struct Linea {
    QString id;
    Amount cantidad;
    QString unidad;               // UN/ECE unitCode: 94, EA, KGM...
    Amount valor;                 // LineExtensionAmount: after line discounts and charges
    bool sin_costo = false;       // FreeOfChargeIndicator (gifts)
    Amount precio;
    std::optional<Amount> cantidad_base;
    std::optional<Amount> precio_referencia; // what a gift line would have cost
    std::vector<DescuentoCargo> descuentos_cargos;
    std::vector<Impuesto> impuestos;
    QString codigo_proveedor;     // SellersItemIdentification
    QString codigo_estandar;      // StandardItemIdentification
    QString esquema_codigo_estandar; // schemeID: 010 GTIN, 999 own
    QString descripcion;
};

struct Totales {
    Amount valor_lineas;          // LineExtensionAmount
    Amount base_gravable;         // TaxExclusiveAmount
    Amount total_con_impuestos;   // TaxInclusiveAmount
    std::optional<Amount> descuentos;
    std::optional<Amount> cargos;
    std::optional<Amount> anticipos;
    std::optional<Amount> redondeo;
    Amount a_pagar;
};

// The DIAN's answer carried with the invoice.
struct ValidacionDian {
    QString codigo;               // "02", "002", "00" accepted; empty: none came
    QString descripcion;
    QDate fecha;
    QString cufe;                 // of the document the answer is about

    bool presente() const { return !codigo.isEmpty(); }
    bool aceptada() const;
};

struct DocumentoElectronico {
    TipoDocumento tipo = TipoDocumento::factura;
    QString tipo_codigo;          // InvoiceTypeCode / CreditNoteTypeCode
    QString personalizacion;      // CustomizationID (09 AIU, 10 standard...)
    QString ambiente;             // ProfileExecutionID: 1 production, 2 test
    QString cufe;
    QString esquema_cufe;         // CUFE-SHA384 or CUDE-SHA384
    QString numero;               // with its DIAN prefix
    QDate fecha;
    QString hora;
    std::optional<QDate> vence;
    QString forma_pago;           // PaymentMeans/ID: 1 cash, 2 credit
    QString medio_pago;           // PaymentMeansCode
    QString moneda;
    std::optional<Amount> tasa_cambio;
    QString orden_compra;
    QString factura_referida;     // a credit note's BillingReference
    Parte proveedor;
    Parte comprador;
    std::vector<Linea> lineas;
    std::vector<DescuentoCargo> descuentos_cargos;
    std::vector<TotalImpuesto> impuestos;
    std::vector<TotalImpuesto> retenciones;
    Totales totales;

    // Where it came from: the bare document or the container around it.
    bool en_contenedor = false;
    ValidacionDian validacion;
    QByteArray xml_documento;     // the signed invoice or note, byte for byte
    QByteArray xml_respuesta;     // the DIAN's ApplicationResponse, when it came

    bool documento_es_nota() const { return tipo == TipoDocumento::nota_credito; }
    bool a_credito() const { return forma_pago == u"2"; }
    bool de_pruebas() const { return ambiente == u"2"; }
    // The sum of the tax totals of one scheme (IVA "01", ReteFuente "06"...).
    Amount total_impuesto(QStringView esquema) const;
    Amount total_retencion(QStringView esquema) const;
};

}
