#pragma once
// A failure of the database or of this layer. Carries the whole Firebird
// status vector in decoded form, so that callers classify errors by their GDS
// codes and arguments, never by the English text.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Firebird { class IStatus; }

namespace db {

// GDS codes the module reacts to (values of Firebird's iberror.h).
namespace gds {
inline constexpr std::intptr_t io_error = 335544344;
inline constexpr std::intptr_t bad_db_format = 335544323;
inline constexpr std::intptr_t no_dup = 335544349;           // unique index
inline constexpr std::intptr_t foreign_key = 335544466;
inline constexpr std::intptr_t login = 335544472;
inline constexpr std::intptr_t unique_key_violation = 335544665;
inline constexpr std::intptr_t network_error = 335544721;
inline constexpr std::intptr_t net_read_error = 335544726;
inline constexpr std::intptr_t net_write_error = 335544727;
inline constexpr std::intptr_t lost_db_connection = 335544741;
inline constexpr std::intptr_t conn_lost = 335544648;
inline constexpr std::intptr_t att_shutdown = 335544856;
inline constexpr std::intptr_t lock_conflict = 335544345;
inline constexpr std::intptr_t deadlock = 335544336;
inline constexpr std::intptr_t update_conflict = 335544451;
inline constexpr std::intptr_t db_or_file_exists = 335544562;
inline constexpr std::intptr_t unavailable = 335544375;
inline constexpr std::intptr_t not_valid = 335544347;        // NOT NULL / CHECK
inline constexpr std::intptr_t exception = 335544517;        // user exception
} // namespace gds

class Error : public std::runtime_error {
public:
    struct Argument {
        enum class Kind { Gds, String, Number, SqlState, Interpreted, OsError };
        Kind kind;
        std::intptr_t number = 0;
        QString text;
    };

    // From a failed Firebird call.
    static Error fromStatus(const Firebird::IStatus* status);
    // A failure detected by this layer (bad parameter name, bad identifier...).
    static Error client(const QString& message);

    const QString& text() const { return text_; }
    const std::vector<std::intptr_t>& gdsCodes() const { return gdsCodes_; }
    std::intptr_t primaryCode() const { return gdsCodes_.empty() ? 0 : gdsCodes_.front(); }
    bool hasCode(std::intptr_t code) const;
    // String arguments in status-vector order (file name of an I/O error,
    // host of a network error, constraint and table names...).
    const QStringList& stringArguments() const { return strings_; }
    const std::vector<Argument>& arguments() const { return arguments_; }
    int sqlCode() const { return sqlCode_; }
    const QString& sqlState() const { return sqlState_; }
    bool isClientError() const { return gdsCodes_.empty(); }

private:
    Error(QString text, std::vector<Argument> arguments, int sqlCode, QString sqlState);

    QString text_;
    std::vector<Argument> arguments_;
    std::vector<std::intptr_t> gdsCodes_;
    QStringList strings_;
    int sqlCode_ = 0;
    QString sqlState_;
};

} // namespace db
