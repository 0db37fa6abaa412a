/*
 * Converts narrow text to UTF-16 and back with the Windows code-page converters, using code page
 * 936 (GBK) for the program's text and UTF-8 for definitions.
 */
#include "kit/win32/wide.h"

#include <windows.h>

#include <algorithm>

namespace vantrel::win32 {

namespace {

bool ascii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::wstring widen(UINT codepage, std::string_view input) {
    if (input.empty()) {
        return {};
    }
    // Numbers and IDs are most of a long list's cells; they skip the converter.
    if (ascii(input)) {
        return std::wstring(input.begin(), input.end());
    }
    const int size = static_cast<int>(input.size());
    // The first call measures and the second fills; a failed conversion measures 0 and gives an
    // empty string.
    const int length = MultiByteToWideChar(codepage, 0, input.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codepage, 0, input.data(), size, wide.data(), length);
    return wide;
}

} // namespace

std::wstring fromtext(std::string_view gbk) {
    return widen(936, gbk);
}

std::wstring fromdefinition(std::string_view utf8) {
    return widen(CP_UTF8, utf8);
}

Text totext(std::wstring_view shown) {
    if (shown.empty()) {
        return {};
    }
    const int size = static_cast<int>(shown.size());
    // Measured and then filled, as in widen, here into GBK bytes.
    const int length =
        WideCharToMultiByte(936, 0, shown.data(), size, nullptr, 0, nullptr, nullptr);
    Text output(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(936, 0, shown.data(), size, output.data(), length, nullptr, nullptr);
    return output;
}

} // namespace vantrel::win32
