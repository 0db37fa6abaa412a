// A word file is whatever the operator picks: its encoding is told the same way whether the
// file is read a buffer at a time or whole, every file ends, and every line that may become a
// word is proper GBK of the length it claims.
#include "library/wordfile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace {

vantrel::WordEncoding expected(std::string_view bytes) {
    using vantrel::WordEncoding;
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        return WordEncoding::utf8;
    }
    if (bytes.starts_with("\xFF\xFE")) {
        return WordEncoding::utf16le;
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return WordEncoding::utf16be;
    }
    const bool beyondascii = std::any_of(bytes.begin(), bytes.end(), [](char byte) {
        return static_cast<unsigned char>(byte) >= 0x80;
    });
    return beyondascii && vantrel::validutf8(bytes) ? WordEncoding::utf8 : WordEncoding::gbk;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::istringstream file(bytes);
    constexpr std::size_t keep = 8;
    vantrel::WordLines lines(file, keep);
    if (lines.encoding() != expected(bytes)) {
        std::abort();
    }
    vantrel::ImportLine line;
    std::size_t count = 0;
    while (lines.next(line)) {
        if (line.text.size() > keep || line.text.size() > line.length || ++count > size + 1) {
            std::abort();
        }
        // A whole line fit to be a word in a decoded file is GBK that reads back as itself.
        if (lines.encoding() != vantrel::WordEncoding::gbk && line.gbk &&
            line.length == line.text.size() &&
            vantrel::fromutf8(vantrel::toutf8(line.text)) != line.text) {
            std::abort();
        }
    }
    return 0;
}
