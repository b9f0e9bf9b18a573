#pragma once
// Reading the numbers and dates that configuration values and similar texts
// hold. A text that does not convert raises ErrorConversion, whose Spanish
// text the application-wide handler shows as it stands.

#include "platform/amount/Amount.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace core {

class ErrorConversion : public std::runtime_error {
public:
    explicit ErrorConversion(const QString& texto);
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

// A decimal integer; surrounding blanks are allowed, nothing else.
std::int64_t texto_a_entero(const QString& texto);
// A decimal number with a point or a comma as the decimal mark ("1.5", "1,5").
Amount texto_a_decimal(const QString& texto);
// Eight digits yyyymmdd. Empty text is no date; anything else must be a real
// calendar date.
std::optional<QDate> texto_a_fecha(const QString& texto);

} // namespace core
