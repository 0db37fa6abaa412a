// Conversions between the program's texts and Windows' wide strings. Paths are converted
// strictly: a path that code page 936 cannot express (or bytes that are not GBK) gives nothing
// rather than a neighbouring file's name.
#pragma once

#include "text/text.h"

#include <optional>
#include <string>
#include <string_view>

namespace vantrel::windows {

std::optional<std::wstring> widegbk(std::string_view gbk);
std::optional<Text> narrowgbk(std::wstring_view wide);
std::wstring wideutf8(std::string_view utf8);
std::string narrowutf8(std::wstring_view wide);

} // namespace vantrel::windows
