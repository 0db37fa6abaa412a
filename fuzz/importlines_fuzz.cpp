// An import file is whatever the operator picks: any bytes must end, no line may claim more
// bytes than the file holds, and a theme line's name is always one a theme can have.
#include "library/importlines.h"
#include "store/themes.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
    vantrel::ImportLines lines(file, 4);
    vantrel::ImportLine line;
    std::uint64_t total = 0;
    std::size_t count = 0;
    while (lines.next(line)) {
        total += line.length;
        if (line.text.size() > 4 || total > size || ++count > size + 1) {
            std::abort();
        }
    }
    // A theme line as the import keeps it: its name, when it has one, is a theme's.
    std::istringstream again(std::string(reinterpret_cast<const char*>(data), size));
    vantrel::ImportLines themelines(again, vantrel::themelinelength);
    while (themelines.next(line)) {
        if (vantrel::isthemeline(line)) {
            const std::optional<vantrel::Text> name = vantrel::themeline(line);
            if (name &&
                (name->size() > 2 * vantrel::maxthemelength || vantrel::themename(*name) != name)) {
                std::abort();
            }
        }
    }
    return 0;
}
