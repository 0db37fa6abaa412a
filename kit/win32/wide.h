// The kit's edge: the program's GBK texts and the definitions' UTF-8 texts become the system's
// UTF-16 here, and what the operator types comes back as GBK.
#pragma once

#include "text/text.h"

#include <string>
#include <string_view>

namespace vantrel::win32 {

std::wstring fromtext(std::string_view gbk);
Text totext(std::wstring_view shown);
// Definition texts are UTF-8.
std::wstring fromdefinition(std::string_view utf8);

} // namespace vantrel::win32
