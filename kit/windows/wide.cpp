/*
 * Converts between byte strings and Windows wide strings in code page 936 (GBK) and UTF-8. Each
 * conversion asks the API for the output length with a null buffer, then fills a buffer of exactly
 * that size. GBK conversions refuse invalid bytes or unmappable characters, while UTF-8 widening
 * turns failure into an empty string.
 */
#include "kit/windows/wide.h"

#include <windows.h>

namespace vantrel::windows {

namespace {

std::optional<std::wstring> widen(UINT codepage, DWORD flags, std::string_view input) {
    // Empty input returns early, since the API's zero length would otherwise read as failure.
    if (input.empty()) {
        return std::wstring();
    }
    const int size = static_cast<int>(input.size());
    const int length = MultiByteToWideChar(codepage, flags, input.data(), size, nullptr, 0);
    if (length <= 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codepage, flags, input.data(), size, wide.data(), length);
    return wide;
}

} // namespace

std::optional<std::wstring> widegbk(std::string_view gbk) {
    return widen(936, MB_ERR_INVALID_CHARS, gbk);
}

std::optional<Text> narrowgbk(std::wstring_view wide) {
    if (wide.empty()) {
        return Text();
    }
    const int size = static_cast<int>(wide.size());
    BOOL lossy = FALSE;
    // WC_NO_BEST_FIT_CHARS stops look-alike substitutions, and lossy reports any default character
    // used, so an unmappable character yields nothing.
    const int length = WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr, 0,
                                           nullptr, &lossy);
    if (length <= 0 || lossy) {
        return std::nullopt;
    }
    Text output(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, wide.data(), size, output.data(), length,
                        nullptr, nullptr);
    return output;
}

std::wstring wideutf8(std::string_view utf8) {
    // Failed conversions become empty strings here, unlike widegbk.
    return widen(CP_UTF8, 0, utf8).value_or(std::wstring());
}

std::string narrowutf8(std::wstring_view wide) {
    if (wide.empty()) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string output(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, output.data(), length, nullptr, nullptr);
    return output;
}

} // namespace vantrel::windows
