#include "platform/db/Error.h"

#include "platform/db/FbApi.h"

#include <ibase.h>

#include <algorithm>

namespace db {

Error::Error(QString text, std::vector<Argument> arguments, int sqlCode, QString sqlState)
    : std::runtime_error(text.toStdString())
    , text_(std::move(text))
    , arguments_(std::move(arguments))
    , sqlCode_(sqlCode)
    , sqlState_(std::move(sqlState))
{
    for (const Argument& a : arguments_) {
        if (a.kind == Argument::Kind::Gds)
            gdsCodes_.push_back(a.number);
        else if (a.kind == Argument::Kind::String)
            strings_.push_back(a.text);
    }
}

Error Error::client(const QString& message)
{
    return Error(message, {}, 0, QString());
}

Error Error::fromStatus(const Firebird::IStatus* status)
{
    const intptr_t* v = status->getErrors();
    std::vector<Argument> args;
    QString sqlState;
    for (const intptr_t* p = v; p && *p != isc_arg_end;) {
        const intptr_t tag = *p++;
        switch (tag) {
        case isc_arg_gds:
            args.push_back({Argument::Kind::Gds, *p, {}});
            break;
        case isc_arg_number:
            args.push_back({Argument::Kind::Number, *p, QString::number(*p)});
            break;
        case isc_arg_string:
        case isc_arg_interpreted:
        case isc_arg_sql_state: {
            const QString s = QString::fromUtf8(reinterpret_cast<const char*>(*p));
            if (tag == isc_arg_sql_state)
                sqlState = s;
            args.push_back({tag == isc_arg_string ? Argument::Kind::String
                            : tag == isc_arg_sql_state ? Argument::Kind::SqlState
                                                       : Argument::Kind::Interpreted,
                            0, s});
            break;
        }
        case isc_arg_cstring: {
            const intptr_t len = *p++;
            const char* s = reinterpret_cast<const char*>(*p++);
            args.push_back({Argument::Kind::String, 0, QString::fromUtf8(s, len)});
            continue;
        }
        case isc_arg_unix:
        case isc_arg_win32:
            args.push_back({Argument::Kind::OsError, *p, QString::number(*p)});
            break;
        default:
            // Unknown tags carry one argument.
            break;
        }
        ++p;
    }

    char buffer[2048];
    const unsigned length =
        fb::master()->getUtilInterface()->formatStatus(buffer, sizeof(buffer), const_cast<Firebird::IStatus*>(status));
    QString text = QString::fromUtf8(buffer, static_cast<int>(std::min<unsigned>(length, sizeof(buffer))));
    const int sqlCode = static_cast<int>(isc_sqlcode(v));
    if (sqlState.isEmpty()) {
        char state[FB_SQLSTATE_SIZE] = {};
        fb_sqlstate(state, v);
        sqlState = QString::fromLatin1(state);
    }
    return Error(text, std::move(args), sqlCode, sqlState);
}

bool Error::hasCode(std::intptr_t code) const
{
    return std::find(gdsCodes_.begin(), gdsCodes_.end(), code) != gdsCodes_.end();
}

} // namespace db
