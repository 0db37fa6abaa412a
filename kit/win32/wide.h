// The kit's edge: the program's GBK texts and the definitions' UTF-8 texts become the system's
// UTF-16 here, and what the operator types comes back as GBK, through the one converter.
#pragma once

#include "text/text.h"
#include "text/wide.h"

#include <string>
#include <string_view>

namespace vantrel::win32 {

inline std::wstring fromtext(std::string_view gbk) {
    return *towide(gbk, Narrow::gbk, Unconvertible::replace);
}
inline Text totext(std::wstring_view shown) {
    return *fromwide(shown, Narrow::gbk, Unconvertible::replace);
}
// Definition texts are UTF-8.
inline std::wstring fromdefinition(std::string_view utf8) {
    return *towide(utf8, Narrow::utf8, Unconvertible::replace);
}

} // namespace vantrel::win32
