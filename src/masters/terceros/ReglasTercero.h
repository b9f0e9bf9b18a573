#pragma once
// The entry rules every window that creates or edits a third party shares
// (the supplier windows and the general ones): how the name of a natural
// person is composed, what must be filled before a row is stored, the two
// NIT settings, and the statements that make a third party a supplier or a
// client. No widgets here.

#include <QString>

#include <optional>

class Tfdm;
namespace dataset { class RecordSet; }
namespace db { class Transaction; }

namespace terceros {

// A legal person: its name is typed whole; any other type composes it.
inline const QString personaJuridica = QStringLiteral("J");

// The two settings of "CONTABILIDAD"/"TERCEROS" that govern the NIT.
struct ReglasNit {
    // Only digits (up to fifteen), and the check digit is computed.
    bool solo_digitos = true;
    // The clerk may type the check digit.
    bool dv_modificable = false;

    static ReglasNit lea(Tfdm& dm);
    // The input mask of the NIT box; empty when letters are allowed.
    QString mascara() const;
    // A NIT the settings refuse (letters, dots or dashes when only digits
    // are allowed, or more than fifteen of them).
    bool rechaza(const QString& nit) const;
};

QString nit_no_valido();
QString falta_nit();
QString falta_tipo();
QString falta_nombre();

// First surname, second surname, first name, second name, each followed by
// a blank but the last: the blanks stand even for empty parts.
QString nombre_compuesto(const QString& apellido1, const QString& apellido2, const QString& nombre1,
                         const QString& nombre2);
// The parts present only, each but the last followed by a blank.
QString nombre_de_partes(const QString& apellido1, const QString& apellido2, const QString& nombre1,
                         const QString& nombre2);

// On a TERCEROS row: the name composed from its parts for a type other than
// "J" (every blank kept).
void componga_nombre(dataset::RecordSet& tercero);
// The first missing datum's message, in the order NIT, type, name; the NIT
// is asked for only when `con_nit`.
std::optional<QString> falta_dato(const dataset::RecordSet& tercero, bool con_nit = true);

// The defaults of a new TERCEROS row; `proveedor` marks it as supplier.
void valores_iniciales(dataset::RecordSet& tercero, bool proveedor, const QString& ciudad);
// The defaults of a new PROVEEDORES row of the NIT in `grupo`.
void valores_proveedor(dataset::RecordSet& proveedor, const QString& nit, const QString& grupo);

// An existing third party becomes a supplier: its flag and its supplier row
// in `grupo`, in one transaction (both or neither).
void marque_como_proveedor(Tfdm& dm, const QString& nit, const QString& grupo);

} // namespace terceros
