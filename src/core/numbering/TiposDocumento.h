#pragma once
// The document types that have a table of their own: where each keeps its
// identifier, prefix and number (the data modules name the slot that
// receives a found identifier, see RanuraDocumento.h). Every statement of the
// numbering look-ups is built from this table and nothing else, so a table
// or column name never comes from outside the program.

#include <QString>

#include <span>

namespace core::numeracion {

struct TipoDocumento {
    int tipo;
    const char* tabla;
    const char* identificador;
    const char* prefijo;
    const char* numero;
    // The table holds several types, told apart by its TIDO_COD.
    bool varios_tipos;
    // num_documento answers for the type (the others give an empty text).
    bool con_num_documento;
};

std::span<const TipoDocumento> tipos_documento();
// nullptr for a type without a table of its own (print formats) or unknown.
const TipoDocumento* tipo_documento(int tipo);

} // namespace core::numeracion
