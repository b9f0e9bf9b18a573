#pragma once
// The company's settings: every row of CONFIGURACION, loaded at sign-in and
// on demand (Ctrl+F1), answered from memory by the exact key module,
// category and property. Values are text; each caller interprets its own
// keys, so the helpers below only spare them the common conversions. A value
// changed in the table by another program is seen after the next load only.

#include "core/config/Conversiones.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>

namespace db { class Database; }
namespace widgets { class MessageService; }

namespace core {

class Configuracion {
public:
    explicit Configuracion(widgets::MessageService& mensajes);

    // Reads the whole table. When the read fails (db::Error) the values
    // loaded before stay in place.
    void cargue_configuracion(db::Database& compania);

    // The value of the row whose three key columns equal the arguments
    // exactly (case and every character count). A missing row is reported
    // to the user each time it is asked for, and reads as empty text.
    QString configuracion(const QString& modulo, const QString& categoria, const QString& propiedad) const;

    // Yes/no settings: each key is tested against one of the two words.
    // Against "SI": on only for exactly "SI" (empty or misspelt is off).
    bool es_si(const QString& modulo, const QString& categoria, const QString& propiedad) const;
    // Against "NO": off only for exactly "NO" (empty, "no" or misspelt is on).
    bool no_es_no(const QString& modulo, const QString& categoria, const QString& propiedad) const;

    // Numeric and date settings; ErrorConversion when the value (empty
    // included, as a missing key reads) does not convert.
    std::int64_t entero(const QString& modulo, const QString& categoria, const QString& propiedad) const;
    Amount decimal(const QString& modulo, const QString& categoria, const QString& propiedad) const;
    // yyyymmdd; nullopt for an empty value.
    std::optional<QDate> fecha(const QString& modulo, const QString& categoria, const QString& propiedad) const;

    int cantidad() const { return static_cast<int>(valores_.size()); }

private:
    struct Clave {
        QString modulo;
        QString categoria;
        QString propiedad;
        friend bool operator==(const Clave&, const Clave&) = default;
        friend size_t qHash(const Clave& c, size_t seed = 0) { return qHashMulti(seed, c.modulo, c.categoria, c.propiedad); }
    };

    widgets::MessageService& mensajes_;
    QHash<Clave, QString> valores_;
};

} // namespace core
