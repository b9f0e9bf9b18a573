#pragma once
// The code a new article is offered, by "CODIFICAR CON NUMERACION
// CONSECUTIVA": "SI" steps on from the largest numeric code of the company,
// "GRUPO" from the last code of the article's group. Either way the offer
// is a code no article holds yet.

#include <QString>

#include <optional>

namespace db { class Database; }

namespace codificacion_articulo {

enum class Modo { Manual, Consecutivo, PorGrupo };

Modo modo(const QString& valorConfiguracion);

// What a proposal found: a code, or the reason it could not offer one.
struct Propuesta {
    std::optional<QString> codigo;
    bool alfanumerico = false; // the codes to step on from are not numbers
};

// The next consecutive code: the largest numeric code read as a whole number
// plus one, at least six digits (zeros on the left), then on to the first
// one free. "000001" for a company without articles; with articles but no
// numeric code, nothing (alfanumerico).
Propuesta consecutivo(db::Database& base);

// The group code and three digits: one more than the last three characters
// of the group's highest code, then on to the first one free; group + "001"
// for a group without articles.
Propuesta por_grupo(db::Database& base, const QString& grupo);

// The code formed as the consecutive rule writes it.
QString con_ceros(unsigned long long numero, int digitos);

} // namespace codificacion_articulo
