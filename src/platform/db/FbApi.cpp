#include "platform/db/FbApi.h"

namespace db::fb {

Firebird::IMaster* master()
{
    static Firebird::IMaster* const instance = Firebird::fb_get_master_interface();
    return instance;
}

} // namespace db::fb
