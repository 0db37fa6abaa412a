// GBK conversions with iconv, for the Linux builds.
#include "text/text.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace vantrel {

namespace {

// Converts as much as iconv can; on a unit it cannot take (step bytes), writes the replacement
// and skips that unit, so a bad byte never loses the text after it.
std::string convert(const char* to, const char* from, std::string_view input,
                    std::string_view replacement, std::size_t step = 1) {
    iconv_t state = iconv_open(to, from);
    if (state == reinterpret_cast<iconv_t>(-1)) {
        return std::string(input);
    }
    std::string output;
    char buffer[4096];
    char* in = const_cast<char*>(input.data());
    std::size_t inleft = input.size();
    while (inleft > 0) {
        char* out = buffer;
        std::size_t outleft = sizeof buffer;
        const std::size_t result = iconv(state, &in, &inleft, &out, &outleft);
        output.append(buffer, static_cast<std::size_t>(out - buffer));
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            output.append(replacement);
            const std::size_t skipped = std::min(step, inleft);
            in += skipped;
            inleft -= skipped;
            iconv(state, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(state);
    return output;
}

} // namespace

Text fromutf8(std::string_view utf8) {
    return convert("CP936", "UTF-8", utf8, "?");
}

std::string toutf8(std::string_view gbk) {
    return convert("UTF-8", "CP936", gbk, "\xEF\xBF\xBD");
}

bool validutf8(std::string_view bytes) {
    iconv_t state = iconv_open("UTF-16LE", "UTF-8");
    if (state == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    char buffer[4096];
    char* in = const_cast<char*>(bytes.data());
    std::size_t inleft = bytes.size();
    bool valid = true;
    while (valid && inleft > 0) {
        char* out = buffer;
        std::size_t outleft = sizeof buffer;
        valid = iconv(state, &in, &inleft, &out, &outleft) != static_cast<std::size_t>(-1) ||
                errno == E2BIG;
    }
    iconv_close(state);
    return valid;
}

std::string utf16toutf8(std::string_view bytes, bool bigendian) {
    return convert("UTF-8", bigendian ? "UTF-16BE" : "UTF-16LE", bytes, "\xEF\xBF\xBD", 2);
}

} // namespace vantrel
