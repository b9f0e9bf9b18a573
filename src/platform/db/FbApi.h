#pragma once
// Internal: access to the Firebird OO API and the conversion of its
// exceptions into db::Error. Not for use outside platform/db.

#include "platform/db/Error.h"

#include <firebird/Interface.h>

#include <utility>

namespace db::fb {

Firebird::IMaster* master();

// One reusable status object; the OO API clears it before each call.
class Status {
public:
    Status() : wrapper_(master()->getStatus()) {}
    ~Status() { wrapper_.dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    Firebird::ThrowStatusWrapper* get() { return &wrapper_; }

private:
    Firebird::ThrowStatusWrapper wrapper_;
};

// Runs f(status) and turns a Firebird failure into db::Error.
template <typename F>
decltype(auto) guarded(Status& status, F&& f)
{
    try {
        return std::forward<F>(f)(status.get());
    } catch (const Firebird::FbException& e) {
        throw Error::fromStatus(e.getStatus());
    }
}

} // namespace db::fb
