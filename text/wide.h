// Windows' wide strings (UTF-16) and the narrow texts of the program: the one converter of the
// Windows build, for the kit, the services and the word store alike. What does not convert is
// settled by a named policy at each call.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// The narrow side of a conversion: the program's GBK texts, or UTF-8 (the definitions' texts,
// the store's file, the command line).
enum class Narrow { gbk, utf8 };

// What becomes of bytes or characters that do not convert.
enum class Unconvertible {
    // Nothing comes back: a path names exactly its file or none, never a neighbour's.
    fail,
    // The rest converts: each byte that is not of the narrow encoding becomes U+FFFD, a
    // character that GBK lacks becomes the one code page 936 writes for it ('?' when none).
    replace,
};

// Nothing only under Unconvertible::fail.
std::optional<std::wstring> towide(std::string_view text, Narrow from, Unconvertible policy);
std::optional<std::string> fromwide(std::wstring_view wide, Narrow to, Unconvertible policy);

} // namespace vantrel
