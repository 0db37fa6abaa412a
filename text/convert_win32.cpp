// GBK conversions through code page 936 itself, so the Windows build works on any system locale.
#include "text/text.h"
#include "text/wide.h"

namespace vantrel {

Text fromutf8(std::string_view utf8) {
    return *fromwide(*towide(utf8, Narrow::utf8, Unconvertible::replace), Narrow::gbk,
                     Unconvertible::replace);
}

std::string toutf8(std::string_view gbk) {
    return *fromwide(*towide(gbk, Narrow::gbk, Unconvertible::replace), Narrow::utf8,
                     Unconvertible::replace);
}

bool validutf8(std::string_view bytes) {
    return towide(bytes, Narrow::utf8, Unconvertible::fail).has_value();
}

std::string utf16toutf8(std::string_view bytes, bool bigendian) {
    // wchar_t holds UTF-16 units in the machine's order; an odd last byte is no unit.
    std::wstring units;
    units.reserve(bytes.size() / 2 + 1);
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        units.push_back(
            static_cast<wchar_t>(bigendian ? first << 8 | second : second << 8 | first));
    }
    if (bytes.size() % 2 != 0) {
        units.push_back(L'\xFFFD');
    }
    return *fromwide(units, Narrow::utf8, Unconvertible::replace);
}

} // namespace vantrel
