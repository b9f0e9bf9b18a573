#pragma once
// The third parties data module: what the documents ask about a supplier
// (its name, its withholdings and regime, its minimum withholding base, its
// cost of an article), the NIT check digit, and the slots through which the
// third-party windows hand a NIT to each other.
//
// Look-ups report absence as empty text, false or 0 and show nothing: the
// caller chooses the words. Database errors are not caught here; they reach
// the shared error handler. Each call reads anew (through statements prepared
// once per connection) and returns its own values; a NIT longer than the
// column is simply not found.

#include "platform/amount/Amount.h"
#include "platform/handover/Slot.h"

#include <QDate>
#include <QObject>
#include <QString>

class Tfdm;
namespace dataset { class Field; }

class Tfdmter : public QObject {
    Q_OBJECT
public:
    // Reads the company through dm's connection and its configuration.
    explicit Tfdmter(Tfdm& dm, QObject* parent = nullptr) : QObject(parent), dm_(dm) {}

    // Any third party with this NIT, active or not.
    bool existe_nit(const QString& nit);
    // The NIT check digit (modulo 11 with the tax authority's weights).
    // Characters other than digits are skipped; 0 for an empty NIT.
    static int dv(const QString& nit);
    // TERC_NOM of the supplier (supplier flag and a PROVEEDORES row), active or not.
    QString nombre_proveedor(const QString& nit);
    // TERC_PROV of the active third party; callers compare it with "S".
    QString valide_proveedor(const QString& nit);
    // TERC_NOM of the active third party.
    QString nom_tercero(const QString& nit);
    // TERC_CLIE of the third party, active or not.
    QString valide_solocliente(const QString& nit);
    // Brings the active supplier's defaults into a document header: each
    // withholding percentage left empty or zero takes the supplier's; the
    // simplified-regime flag takes the supplier's, and when it is "S" the VAT
    // withholding is the configured simplified-regime percentage. Returns
    // the name, or empty text, touching no field, when the NIT is not an
    // active supplier.
    QString valide_proveedor_ret(const QString& nit, dataset::Field& rtfte, dataset::Field& simplificado,
                                 dataset::Field& rtica, dataset::Field& rtiva);
    // PROV_RTFTEBASE of the supplier, active or not; 0 when none.
    Amount base_rtfte(const QString& nit);
    // The supplier's cost of the article per base unit at the date; 0 when
    // the NIT or the article is empty (nothing is asked then) or none is known.
    Amount precio_proveedor(const QString& nit, const QString& articulo, const QDate& fecha);

    handover::Slot<QString> nit_seleccionado;
    handover::Slot<QString> nombre_seleccionado;
    handover::Slot<QString> direccion_seleccionada;
    handover::Slot<QString> nit_a_modificar;

private:
    Tfdm& dm_;
};
