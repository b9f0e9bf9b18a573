#pragma once
// The statements the article windows share.

#include <QString>

namespace consultas_articulo {

// The article record the new and edit windows hold (:CODIGO).
inline const QString articulo = QStringLiteral(R"sql(
    SELECT * FROM ARTICULO WHERE ARTI_COD = :CODIGO)sql");

inline const QString descripcion = QStringLiteral(R"sql(
    SELECT ARTI_DES FROM ARTICULO WHERE ARTI_COD = :CODIGO)sql");

} // namespace consultas_articulo
