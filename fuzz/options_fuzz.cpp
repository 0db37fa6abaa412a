// vantrel.ini is a file a host may edit by hand: any bytes must give options, and whatever
// options they give must come back the same from the file the program would write for them.
#include "program/options.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const vantrel::Options options = vantrel::readoptions(bytes);
    if (size > vantrel::optionsfilelimit && !(options == vantrel::Options{})) {
        std::abort();
    }
    if (!(vantrel::readoptions(vantrel::writeoptions(options)) == options)) {
        std::abort();
    }
    return 0;
}
