// Which engine opens a caici.mdb: its first bytes tell a SQLite database from an Access one.
#include "store/engine.h"
#include "text/paths.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace vantrel::store {

namespace {

// Jet (.mdb) and ACE (.accdb) files start with 00 01 00 00 and the engine's name.
bool accessfile(const Text& path) {
    std::ifstream file(nativepath(path), std::ios::binary);
    char header[19] = {};
    if (!file.read(header, sizeof header)) {
        return false;
    }
    const std::string_view start(header, 4);
    const std::string_view name(header + 4, 15);
    return start == std::string_view("\0\1\0\0", 4) &&
           (name == "Standard Jet DB" || name == "Standard ACE DB");
}

// The driver name that the 64-bit Access driver registers; it does not answer to the older
// name that the connection string gives.
constexpr std::string_view olddriver = ";Driver={Microsoft Access Driver (*.mdb)};FIL=MS Access;";
constexpr std::string_view newdriver =
    ";Driver={Microsoft Access Driver (*.mdb, *.accdb)};FIL=MS Access;";

} // namespace

std::unique_ptr<Database> opendatabase(const Text& path, const Text& connection,
                                       std::chrono::milliseconds busy, OpenFailure* failure) {
    if (failure != nullptr) {
        *failure = OpenFailure::none;
    }
    if (!accessfile(path)) {
        return opensqlite(path, busy, failure);
    }
    OdbcFailure why = OdbcFailure::none;
    auto database = openodbc(connection, busy, &why);
    if (!database && why == OdbcFailure::nodriver && connection.ends_with(olddriver)) {
        const Text renamed =
            connection.substr(0, connection.size() - olddriver.size()) + Text(newdriver);
        database = openodbc(renamed, busy, &why);
    }
    if (!database && failure != nullptr) {
        *failure = why == OdbcFailure::nodriver ? OpenFailure::noaccessdriver : OpenFailure::other;
    }
    return database;
}

} // namespace vantrel::store
