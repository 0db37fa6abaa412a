// The Windows builds have no SQLite yet: this stub opens no SQLite file, so such a library
// gives no rows and refuses every statement. Access files go through ODBC all the same.
#include "library/engine.h"

namespace vantrel::store {

std::unique_ptr<Database> opensqlite(const Text& /*path*/, std::chrono::milliseconds /*busy*/) {
    return nullptr;
}

} // namespace vantrel::store
