#include "platform/db/Database.h"

#include "platform/db/FbApi.h"
#include "platform/db/Transaction.h"

#include <ibase.h>

namespace db {

struct Database::Impl {
    ConnectionParams params;
    Firebird::IAttachment* attachment = nullptr;
    fb::Status status;
};

namespace {

Firebird::IProvider* provider()
{
    static Firebird::IProvider* const dispatcher = fb::master()->getDispatcher();
    return dispatcher;
}

// Builds the database parameter block; the builder is disposed by the caller.
Firebird::IXpbBuilder* buildDpb(Firebird::ThrowStatusWrapper* st, const ConnectionParams& params,
                                int pageSize)
{
    Firebird::IXpbBuilder* dpb =
        fb::master()->getUtilInterface()->getXpbBuilder(st, Firebird::IXpbBuilder::DPB, nullptr, 0);
    if (!params.user.isEmpty())
        dpb->insertString(st, isc_dpb_user_name, params.user.toUtf8().constData());
    if (!params.password.isEmpty())
        dpb->insertString(st, isc_dpb_password, params.password.toUtf8().constData());
    if (!params.role.isEmpty())
        dpb->insertString(st, isc_dpb_sql_role_name, params.role.toUtf8().constData());
    dpb->insertString(st, isc_dpb_lc_ctype, "UTF8");
    dpb->insertInt(st, isc_dpb_sql_dialect, 3);
    if (pageSize > 0) {
        dpb->insertInt(st, isc_dpb_page_size, pageSize);
        dpb->insertString(st, isc_dpb_set_db_charset, "UTF8");
    }
    return dpb;
}

} // namespace

Database::Database(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        try {
            detach();
        } catch (const Error&) {
        }
        d = std::move(other.d);
    }
    return *this;
}

Database::~Database()
{
    try {
        detach();
    } catch (const Error&) {
        // A lost connection cannot be detached cleanly; dropping it is all we can do.
    }
}


Database Database::attach(const ConnectionParams& params)
{
    return Database(connect(params, 0));
}

Database Database::create(const ConnectionParams& params, int pageSize)
{
    return Database(connect(params, pageSize));
}

// A page size means creating the file; none means attaching to it.
std::unique_ptr<Database::Impl> Database::connect(const ConnectionParams& params, int pageSize)
{
    auto impl = std::make_unique<Impl>();
    impl->params = params;
    impl->attachment = fb::guarded(impl->status, [&](auto* st) {
        Firebird::IXpbBuilder* dpb = buildDpb(st, params, pageSize);
        try {
            const QByteArray path = params.path.toUtf8();
            auto* att = pageSize > 0
                ? provider()->createDatabase(st, path.constData(), dpb->getBufferLength(st), dpb->getBuffer(st))
                : provider()->attachDatabase(st, path.constData(), dpb->getBufferLength(st), dpb->getBuffer(st));
            dpb->dispose();
            return att;
        } catch (...) {
            dpb->dispose();
            throw;
        }
    });
    return impl;
}

bool Database::isAttached() const { return d && d->attachment; }
const ConnectionParams& Database::params() const { return d->params; }
Firebird::IAttachment* Database::handle() const { return d ? d->attachment : nullptr; }

void Database::detach()
{
    if (!isAttached())
        return;
    try {
        fb::guarded(d->status, [&](auto* st) { d->attachment->detach(st); });
    } catch (const Error&) {
        d->attachment->release();
        d->attachment = nullptr;
        throw;
    }
    d->attachment = nullptr; // detach() releases the interface
}

void Database::drop()
{
    if (!isAttached())
        throw Error::client(QStringLiteral("La base de datos no está conectada"));
    fb::guarded(d->status, [&](auto* st) { d->attachment->dropDatabase(st); });
    d->attachment = nullptr;
}

void Database::executeImmediate(Transaction& transaction, const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    fb::guarded(d->status, [&](auto* st) {
        d->attachment->execute(st, transaction.handle(), static_cast<unsigned>(text.size()), text.constData(),
                               SQL_DIALECT_V6, nullptr, nullptr, nullptr, nullptr);
    });
}

} // namespace db
