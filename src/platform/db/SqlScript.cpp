#include "platform/db/SqlScript.h"

#include <QRegularExpression>

namespace db {

namespace {

// Text without comments and surrounding blanks, to recognise commands.
QString meaningful(const QString& statement)
{
    QString out;
    const qsizetype n = statement.size();
    for (qsizetype i = 0; i < n;) {
        if (statement[i] == u'-' && i + 1 < n && statement[i + 1] == u'-') {
            const qsizetype e = statement.indexOf(u'\n', i);
            i = e < 0 ? n : e;
            continue;
        }
        if (statement[i] == u'/' && i + 1 < n && statement[i + 1] == u'*') {
            const qsizetype e = statement.indexOf(QStringLiteral("*/"), i + 2);
            i = e < 0 ? n : e + 2;
            out += u' ';
            continue;
        }
        out += statement[i++];
    }
    return out.trimmed();
}

} // namespace

std::vector<ScriptStatement> splitScript(const QString& text)
{
    static const QRegularExpression setTerm(QStringLiteral(R"(^SET\s+TERM\s+(\S+)\s*$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression forbidden(
        QStringLiteral(R"(^(COMMIT|ROLLBACK|CONNECT|CREATE\s+DATABASE|SET\s+(SQL\s+DIALECT|NAMES|AUTODDL|BAIL|ECHO|LIST|STATS|PLAN|COUNT|HEADING|WIDTH|TIME|TRANSACTION))\b)"),
        QRegularExpression::CaseInsensitiveOption);

    std::vector<ScriptStatement> statements;
    QString terminator = QStringLiteral(";");
    QString current;
    int line = 1;
    int startLine = 1;
    bool blank = true;
    const qsizetype n = text.size();

    auto finish = [&]() {
        const QString command = meaningful(current);
        if (!command.isEmpty()) {
            const auto term = setTerm.match(command);
            if (term.hasMatch())
                terminator = term.captured(1);
            else if (forbidden.match(command).hasMatch())
                throw ScriptSyntaxError(QStringLiteral("Orden no permitida en un script: %1").arg(command.left(40)),
                                        startLine);
            else
                statements.push_back({current.trimmed(), startLine});
        }
        current.clear();
        blank = true;
    };

    for (qsizetype i = 0; i < n;) {
        const QChar c = text[i];
        const bool comment = (c == u'-' && i + 1 < n && text[i + 1] == u'-')
            || (c == u'/' && i + 1 < n && text[i + 1] == u'*');
        // A statement starts at its first character that is not a comment.
        if (blank && !c.isSpace() && !comment) {
            startLine = line;
            blank = false;
        }
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n) {
                if (text[j] == c) {
                    if (j + 1 < n && text[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            if (j >= n)
                throw ScriptSyntaxError(QStringLiteral("Comillas sin cerrar"), line);
            const QString quoted = text.mid(i, j + 1 - i);
            line += static_cast<int>(quoted.count(u'\n'));
            current += quoted;
            i = j + 1;
            continue;
        }
        if (comment) {
            const bool lineComment = c == u'-';
            qsizetype e = lineComment ? text.indexOf(u'\n', i) : text.indexOf(QStringLiteral("*/"), i + 2);
            if (!lineComment && e < 0)
                throw ScriptSyntaxError(QStringLiteral("Comentario sin cerrar"), line);
            e = e < 0 ? n : (lineComment ? e : e + 2);
            const QString comment = text.mid(i, e - i);
            line += static_cast<int>(comment.count(u'\n'));
            current += comment;
            i = e;
            continue;
        }
        if (QStringView(text).mid(i).startsWith(terminator)) {
            finish();
            i += terminator.size();
            continue;
        }
        if (c == u'\n')
            ++line;
        current += c;
        ++i;
    }
    finish();
    return statements;
}

} // namespace db
