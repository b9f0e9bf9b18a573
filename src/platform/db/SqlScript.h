#pragma once
// Splitting of SQL script files into statements, in the dialect isql reads:
// statements end with the terminator, which SET TERM changes so that the
// bodies of procedures and triggers may hold ';'. Quotes and comments are
// respected. Transaction control and isql-only commands are refused, since
// the tool runs each script in a transaction of its own.

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace db {

struct ScriptStatement {
    QString text;
    int line = 0; // first line of the statement in the file, 1-based
};

class ScriptSyntaxError : public std::runtime_error {
public:
    ScriptSyntaxError(const QString& message, int line)
        : std::runtime_error(message.toStdString()), message_(message), line_(line) {}
    const QString& message() const { return message_; }
    int line() const { return line_; }

private:
    QString message_;
    int line_;
};

std::vector<ScriptStatement> splitScript(const QString& text);

} // namespace db
