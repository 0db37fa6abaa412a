// A key's name as Qt names keys without Key_, so every kit hands the program the same names.
#pragma once

#include <windows.h>

#include <string>

namespace vantrel::win32 {

// "PageDown", "B", "Period", "F5"; empty for a key with no such name here.
std::string keyname(WPARAM code);

} // namespace vantrel::win32
