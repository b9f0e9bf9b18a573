#pragma once
// Numbers of documents: their padding, the look-ups by prefix and number or
// by identifier, the default prefix of a type, and the check a document
// window runs when its number changes. Numbers are never reserved: two
// clerks may be offered the same number, and the check is what moves the
// second one past a number stored meanwhile.

#include "core/numbering/RanuraDocumento.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>

namespace db { class Database; }
namespace dataset { class Field; }
namespace widgets { class MessageService; }

namespace core::numeracion {

// A text of six characters or more is returned as it stands; a shorter one
// is left-filled with zeros to six ("" gives "000000", "123" gives "000123").
QString complete_numero(const QString& numero);
// The same to three characters, for the group-based article codes.
QString complete_numero3(const QString& numero);

// Digits only: what a number may hold.
bool es_numero(const QString& numero);

// A type that has no table of documents: nothing can be looked up for it.
class TipoDesconocido : public std::invalid_argument {
public:
    explicit TipoDesconocido(int tipo);
    int tipo() const { return tipo_; }

private:
    int tipo_;
};

// How the check of a number ended.
enum class Revision {
    Libre,      // empty, free, or moved on to the next free number
    Consultar,  // stored already and the clerk asked to see it: its identifier is in its slot
    Rechazada,  // stored already and the clerk declined, or not a number
};

class Numeracion {
public:
    Numeracion(std::function<db::Database*()> compania, widgets::MessageService& mensajes);

    // The found-document slots live on the data modules of their areas; a
    // type whose slot is not registered is found without leaving the
    // identifier. A type registered again takes the later slot.
    void registre_ranuras(std::span<const RanuraDocumento> ranuras);

    // The default prefix "0000" of the type exists and is active afterwards.
    void registre_prefijo(int tipo);
    // Whether a document of the type carries the prefix and (padded) number;
    // its identifier goes to the type's slot, which is emptied when there is
    // none. TipoDesconocido for a type without documents; db::Error when the
    // database cannot answer.
    bool existe_numero(int tipo, const QString& prefijo, const QString& numero);
    // The check of a number field; see revise_numero. `titulo`: the caption
    // of the window that asks.
    bool valide_numero(int tipo, const QString& prefijo, const QString& actual, dataset::Field& numero,
                       const QString& titulo = {});
    Revision revise_numero(int tipo, const QString& prefijo, const QString& actual, dataset::Field& numero,
                           const QString& titulo = {});
    // Prefix followed by number of the document, or empty when there is no
    // such document or the type is not looked up this way.
    QString num_documento(int tipo, std::int64_t identificador);
    // The short name of the type, or empty.
    QString nombre_tipo(int tipo);

    // Empties the found-document slots of every area.
    void vacie_ranuras();

    // Texts shown.
    static QString pregunta_registrado(const QString& numero);
    static QString numero_no_valido() { return QStringLiteral("El número del documento solo puede tener dígitos."); }

private:
    db::Database& compania() const;
    void deje_en_ranura(int tipo, const std::optional<std::int64_t>& identificador);

    std::function<db::Database*()> compania_;
    widgets::MessageService& mensajes_;
    std::map<int, handover::Slot<int>*> ranuras_;
};

} // namespace core::numeracion
