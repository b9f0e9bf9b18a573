#pragma once
// The look-ups a clerk waits for (an article code typed on a line, a
// supplier's NIT): each SQL text is prepared once on the connection and run
// again with new values, and its rows are read whole before the call
// returns, so a caller may keep one result while asking for the next.
// Whoever replaces the connection calls olvide() first: a statement belongs
// to the connection it was prepared on.
//
// They all run in one read-only, read-committed transaction kept open: each
// statement still reads what is committed when it runs, such a transaction
// holds back no garbage collection in Firebird, and starting one per look-up
// cost a write of the database header each time, most of a look-up's time.
//
// A typed text longer than the parameter it is compared with cannot name a
// row: the look-up finds nothing, without asking the server, which would
// refuse the value as a string truncation.

#include "platform/db/Row.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QString>

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace db { class Database; }

namespace core {

class ConsultasPreparadas {
public:
    // `base`: the connection, asked at each call; db::Error when there is none.
    explicit ConsultasPreparadas(std::function<db::Database*()> base);
    ~ConsultasPreparadas();

    std::optional<db::Row> una(const QString& sql, const db::Bindings& valores);
    std::vector<db::Row> todas(const QString& sql, const db::Bindings& valores);

    // The statements prepared so far are dropped; the next calls prepare anew.
    void olvide();

    // For a connection that is read only once (the shared database at
    // sign-in): the same refusal of overlong texts, nothing kept.
    static std::optional<db::Row> una_vez(db::Database& base, const QString& sql, const db::Bindings& valores);

private:
    db::Transaction& lectura();
    db::Statement& preparada(const QString& sql);
    template <typename Leer>
    auto lea(const QString& sql, const db::Bindings& valores, Leer leer);

    std::function<db::Database*()> base_;
    std::optional<db::Transaction> lectura_;
    std::unordered_map<QString, db::Statement> sentencias_;
};

} // namespace core
