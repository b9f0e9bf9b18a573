#include "platform/db/Transaction.h"

#include "platform/db/Database.h"
#include "platform/db/FbApi.h"

#include <ibase.h>

namespace db {

struct Transaction::Impl {
    Database* database = nullptr;
    Firebird::ITransaction* handle = nullptr;
    fb::Status status;
};

namespace {

const unsigned char readWriteTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                      isc_tpb_rec_version, isc_tpb_wait};
const unsigned char readOnlyTpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                     isc_tpb_rec_version, isc_tpb_wait};

} // namespace

Transaction::Transaction(Database& database, Mode mode) : d(std::make_unique<Impl>())
{
    if (!database.isAttached())
        throw Error::client(QStringLiteral("La base de datos no está conectada"));
    d->database = &database;
    const bool readOnly = mode == Mode::ReadOnly;
    d->handle = fb::guarded(d->status, [&](auto* st) {
        return database.handle()->startTransaction(st, readOnly ? sizeof(readOnlyTpb) : sizeof(readWriteTpb),
                                                   readOnly ? readOnlyTpb : readWriteTpb);
    });
}

Transaction::Transaction(Transaction&&) noexcept = default;

Transaction::~Transaction()
{
    if (!d || !d->handle)
        return;
    try {
        rollback();
    } catch (const Error&) {
        // The connection is gone; the server rolls back on its own.
        if (d->handle)
            d->handle->release();
        d->handle = nullptr;
    }
}

void Transaction::commit()
{
    if (!d->handle)
        throw Error::client(QStringLiteral("La transacción no está activa"));
    fb::guarded(d->status, [&](auto* st) { d->handle->commit(st); });
    d->handle = nullptr; // commit() releases the interface
}

void Transaction::rollback()
{
    if (!d->handle)
        return;
    fb::guarded(d->status, [&](auto* st) { d->handle->rollback(st); });
    d->handle = nullptr;
}

bool Transaction::isActive() const { return d && d->handle; }
Database& Transaction::database() const { return *d->database; }
Firebird::ITransaction* Transaction::handle() const { return d->handle; }

} // namespace db
