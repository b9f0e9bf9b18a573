#pragma once
// The cash payment voucher of a purchase paid at once: its records (header,
// the one invoice it pays, its forms of payment), the lists it is chosen
// from, and its rules from the first proposal to its storing right after
// the invoice, which gives it the invoice's identifier and stored number.
// No widgets: the voucher window shows these records.

#include "platform/amount/Amount.h"
#include "platform/dataset/RecordSet.h"

#include <QDate>
#include <QObject>
#include <QString>

struct Contexto;

// What the invoice hands the voucher.
struct FacturaAPagar {
    QString prefijo;
    QString numero;
    QString nit;
    QString nombre_proveedor;
    QString usuario;
    QDate fecha;
    Amount total;
    Amount neto; // "Neto a pagar"
    Amount rtfte;
    Amount rtiva;
    Amount rtica;
};

class EgresoCompra : public QObject {
    Q_OBJECT
public:
    static constexpr int tipo_documento = 62;

    explicit EgresoCompra(Contexto& contexto, QObject* parent = nullptr);

    dataset::RecordSet CEgreso;
    dataset::RecordSet CEgredeta;
    dataset::RecordSet CEgrecaja;
    dataset::RecordSet CEgrecontab;
    dataset::RecordSet CEgrebanco;
    dataset::RecordSet CEgrecruce;
    dataset::RecordSet CFormapago;
    dataset::RecordSet CCaja;
    dataset::RecordSet CPrefegre;

    QList<dataset::RecordSet*> conjuntos();

    // The voucher set for identifier 0 (a leftover of an interrupted save
    // has been deleted by then).
    void abra();

    bool preparado() const { return preparado_; }
    bool grabado() const { return grabado_; }
    const FacturaAPagar& factura() const { return factura_; }

    // F4, before the window shows: the lists opened on the configured (or
    // the invoice's) voucher prefix, and a new voucher with one payment
    // line for the whole net payable, or the voucher already proposed put
    // in edit. False, after telling the clerk, without a voucher prefix.
    bool prepare(const FacturaAPagar& factura);
    // The voucher prefix chosen: its number.
    void cambie_prefijo(const QString& prefijo);
    // The window accepted: false, after the message, when the voucher cannot
    // be kept (no cash interface, no payment, payments that do not add up);
    // the voucher is dropped then.
    bool acepte();
    // The window was cancelled: the voucher is dropped.
    void cancele();
    // The lists are closed whatever the window ended with.
    void cierre_listas();

    // Stored with the invoice just stored: its number where the voucher
    // number follows the invoice, its concept, its identifier, the paid
    // document. False when the server refused it (told by the shared
    // handler): it stays prepared.
    bool grabe(int factura_id, const QString& prefijo, const QString& numero_guardado);
    // A new invoice: a voucher not stored with the previous one is dropped,
    // and the clerk is told so. True when there was one.
    bool descarte_para_nueva_factura();
    void descarte();

    bool numero_igual_factura() const;
    static QString titulo() { return QStringLiteral("Comprobante de Egreso"); }

private:
    void instale_eventos();
    void nuevo_egreso();
    void nuevo_pago();
    void pagos_cambiados(bool con_documento);
    void abone_documento();
    bool tiene_interfaz() const;

    Contexto& contexto_;
    FacturaAPagar factura_;
    bool preparado_ = false;
    bool grabado_ = false;
    int contador_pagos_ = 0;
    bool eventos_instalados_ = false;
};
