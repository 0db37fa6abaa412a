// GBK conversions through code page 936 itself, so the Windows build works on any system locale.
#include "text/text.h"

#include <windows.h>

namespace vantrel {

namespace {

std::wstring widen(UINT codepage, std::string_view input, DWORD flags = 0) {
    if (input.empty()) {
        return {};
    }
    const int size = static_cast<int>(input.size());
    const int length = MultiByteToWideChar(codepage, flags, input.data(), size, nullptr, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codepage, flags, input.data(), size, wide.data(), length);
    return wide;
}

bool leadbyte(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

bool trailbyte(unsigned char byte) {
    return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}

// Whether every character is shaped as GBK's are: a byte below 0x80, the euro sign 0x80, or a
// lead byte and a trail byte.
bool gbkshaped(std::string_view gbk) {
    for (std::size_t at = 0; at < gbk.size(); ++at) {
        const auto byte = static_cast<unsigned char>(gbk[at]);
        if (leadbyte(byte)) {
            if (++at == gbk.size() || !trailbyte(static_cast<unsigned char>(gbk[at]))) {
                return false;
            }
        } else if (byte == 0xFF) {
            return false;
        }
    }
    return true;
}

// GBK to wide characters with every byte that is not GBK as U+FFFD, one byte at a time, so a
// bad byte never loses the text after it. Code page 936 itself would take 0xFF for a private
// character and a broken pair for a question mark.
std::wstring widegbk(std::string_view gbk) {
    if (gbkshaped(gbk)) {
        if (std::wstring whole = widen(936, gbk, MB_ERR_INVALID_CHARS); !whole.empty()) {
            return whole;
        }
    }
    std::wstring wide;
    for (std::size_t at = 0; at < gbk.size();) {
        std::size_t length = 1;
        std::string_view one = gbk.substr(at, 1);
        if (leadbyte(static_cast<unsigned char>(gbk[at])) && at + 1 < gbk.size()) {
            one = gbk.substr(at, 2);
        }
        std::wstring converted;
        if (gbkshaped(one)) {
            converted = widen(936, one, MB_ERR_INVALID_CHARS);
            length = one.size();
        }
        if (converted.empty()) {
            converted = L"\xFFFD";
            length = 1;
        }
        wide += converted;
        at += length;
    }
    return wide;
}

std::string narrow(UINT codepage, const std::wstring& wide) {
    if (wide.empty()) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(codepage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string output(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codepage, 0, wide.data(), size, output.data(), length, nullptr, nullptr);
    return output;
}

} // namespace

Text fromutf8(std::string_view utf8) {
    return narrow(936, widen(CP_UTF8, utf8));
}

std::string toutf8(std::string_view gbk) {
    return narrow(CP_UTF8, widegbk(gbk));
}

bool validutf8(std::string_view bytes) {
    return bytes.empty() || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                                static_cast<int>(bytes.size()), nullptr, 0) != 0;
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
    return narrow(CP_UTF8, units);
}

} // namespace vantrel
