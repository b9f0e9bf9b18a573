#pragma once
// The purchase-line rows the benchmarks read and write, in the two shapes
// the compared paths hold them: application types (QString, Amount, QDate)
// for our layer, plain C++ types for the hand-written OO API loops. A digest
// per row, independent of the shape, shows that every path read the same data.

#include "platform/amount/Amount.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bench {

constexpr int columnCount = 19;

// Column names in table order; the SELECT and the INSERTs use this order.
extern const std::array<const char*, columnCount> columnNames;

QString createTableSql(const QString& table);
QString selectSql(const QString& table);
QString insertNamedSql(const QString& table);      // :FACO_ID, ...
QString insertPositionalSql(const QString& table); // ?, ...

// Plain values: UTF-8 text, NUMERIC as the raw integer at the column's scale
// (FCDE_CANT and FCDE_FACTOR four decimals, the others two), DATE as the
// Firebird day number.
struct PlainLine {
    std::int64_t facoId = 0;
    std::int64_t item = 0;
    std::string artiCod;
    std::string bodeCod;
    std::int64_t cant = 0;
    std::string unidad;
    std::optional<std::string> lote;
    std::optional<std::int32_t> vence;
    std::int64_t prunit = 0;
    std::int64_t dtoporc = 0;
    std::int64_t dtomonto = 0;
    std::int64_t factor = 0;
    std::string desc;
    std::int64_t ivaporc = 0;
    std::int64_t ivamonto = 0;
    std::int64_t consumo = 0;
    std::optional<std::string> codbar;
    std::string anulado;
    std::int64_t total = 0;
};

// Application values; a null QString or an invalid QDate stands for NULL.
struct AppLine {
    std::int64_t facoId = 0;
    std::int64_t item = 0;
    QString artiCod;
    QString bodeCod;
    Amount cant;
    QString unidad;
    QString lote;
    QDate vence;
    Amount prunit;
    Amount dtoporc;
    Amount dtomonto;
    Amount factor;
    QString desc;
    Amount ivaporc;
    Amount ivamonto;
    Amount consumo;
    QString codbar;
    QString anulado;
    Amount total;
};

using QtLine = std::array<QVariant, columnCount>;

// Invoices of 1 to 20 lines numbered from firstInvoice; the same seed gives
// the same rows.
std::vector<PlainLine> makeLines(int count, std::int64_t firstInvoice, unsigned seed);
AppLine toApp(const PlainLine& line);

// Sum over rows of a per-row hash of every column (amounts at four decimals,
// text by code point, NULL text as empty); row order does not matter.
std::uint64_t digest(const std::vector<PlainLine>& rows);
std::uint64_t digest(const std::vector<AppLine>& rows);
std::uint64_t digest(const std::vector<QtLine>& rows);

} // namespace bench
