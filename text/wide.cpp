#include "text/wide.h"

#include <windows.h>

#include <algorithm>

namespace vantrel {

namespace {

UINT codepage(Narrow encoding) {
    return encoding == Narrow::gbk ? 936 : CP_UTF8;
}

bool ascii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// One call of the system's converter; nothing when it refuses the input.
std::optional<std::wstring> widen(UINT codepage, DWORD flags, std::string_view input) {
    const int size = static_cast<int>(input.size());
    const int length = MultiByteToWideChar(codepage, flags, input.data(), size, nullptr, 0);
    if (length <= 0) {
        return std::nullopt;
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

// GBK with every byte that is not GBK as U+FFFD, one character at a time, so a bad byte never
// loses the text after it. Code page 936 itself would take 0xFF for a private character and a
// broken pair for a question mark.
std::wstring replacinggbk(std::string_view gbk) {
    if (gbkshaped(gbk)) {
        if (auto whole = widen(936, MB_ERR_INVALID_CHARS, gbk)) {
            return *whole;
        }
    }
    std::wstring wide;
    for (std::size_t at = 0; at < gbk.size();) {
        std::string_view one = gbk.substr(at, 1);
        if (leadbyte(static_cast<unsigned char>(gbk[at])) && at + 1 < gbk.size()) {
            one = gbk.substr(at, 2);
        }
        std::optional<std::wstring> converted;
        if (gbkshaped(one)) {
            converted = widen(936, MB_ERR_INVALID_CHARS, one);
        }
        wide += converted.value_or(L"\xFFFD");
        at += converted ? one.size() : 1;
    }
    return wide;
}

} // namespace

std::optional<std::wstring> towide(std::string_view text, Narrow from, Unconvertible policy) {
    // Numbers and IDs are most of a long list's cells; they skip the converter.
    if (ascii(text)) {
        return std::wstring(text.begin(), text.end());
    }
    if (policy == Unconvertible::fail) {
        return widen(codepage(from), MB_ERR_INVALID_CHARS, text);
    }
    // UTF-8 that is not UTF-8 becomes U+FFFD in the system's own conversion.
    return from == Narrow::gbk ? replacinggbk(text) : widen(CP_UTF8, 0, text);
}

std::optional<std::string> fromwide(std::wstring_view wide, Narrow to, Unconvertible policy) {
    if (wide.empty()) {
        return std::string();
    }
    const UINT page = codepage(to);
    const bool strict = policy == Unconvertible::fail;
    // Strict GBK takes no look-alike for a character it lacks; strict UTF-8 no lone surrogate.
    const DWORD flags = !strict             ? 0
                        : to == Narrow::gbk ? WC_NO_BEST_FIT_CHARS
                                            : WC_ERR_INVALID_CHARS;
    BOOL lossy = FALSE;
    BOOL* reportloss = strict && to == Narrow::gbk ? &lossy : nullptr;
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(page, flags, wide.data(), size, nullptr, 0, nullptr, reportloss);
    if (length <= 0 || lossy) {
        if (strict) {
            return std::nullopt;
        }
        return std::string();
    }
    std::string output(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(page, flags, wide.data(), size, output.data(), length, nullptr, nullptr);
    return output;
}

} // namespace vantrel
