// Words travel between the program (GBK) and the library file (UTF-8): any bytes the program
// holds must come back exactly, through UTF-8 any SQLite tool can read.
#include "store/storetext.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string utf8 = vantrel::storeutf8(bytes);
    if (!vantrel::validutf8(utf8) || vantrel::storegbk(utf8) != bytes) {
        std::abort();
    }
    // The same bytes as a foreign file's UTF-8: whatever they give is a text the store keeps.
    const vantrel::Text foreign = vantrel::storegbk(bytes);
    if (vantrel::storegbk(vantrel::storeutf8(foreign)) != foreign) {
        std::abort();
    }
    return 0;
}
