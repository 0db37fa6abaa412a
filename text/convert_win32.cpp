// GBK conversions through code page 936 itself, so the Windows build works on any system locale.
#include "text/text.h"

#include <windows.h>

namespace vantrel {

namespace {

std::wstring widen(UINT codepage, std::string_view input) {
    if (input.empty()) {
        return {};
    }
    const int size = static_cast<int>(input.size());
    const int length = MultiByteToWideChar(codepage, 0, input.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codepage, 0, input.data(), size, wide.data(), length);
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
    return narrow(CP_UTF8, widen(936, gbk));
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
