#pragma once
// A failure the tool reports and exits with; the exit code tells scripts
// what kind of failure it was.

#include <QString>

#include <stdexcept>

namespace dbtool {

enum class ExitCode {
    Ok = 0,
    Usage = 1,          // bad command line
    BadArgument = 2,    // malformed location, company code...
    AlreadyExists = 3,  // the database to create exists
    Unreachable = 4,    // server not reachable, file not found, login refused
    ScriptFailed = 5,   // a script failed; earlier ones stay applied
    DatabaseError = 6,  // any other database failure
    SettingsError = 7,  // installation settings could not be written or read
};

class ToolError : public std::runtime_error {
public:
    ToolError(ExitCode code, const QString& message)
        : std::runtime_error(message.toStdString()), code_(code), message_(message) {}
    ExitCode code() const { return code_; }
    const QString& message() const { return message_; }

private:
    ExitCode code_;
    QString message_;
};

} // namespace dbtool
