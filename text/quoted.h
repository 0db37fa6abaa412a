// Texts as the transcripts of scripted runs print them.
#pragma once

#include "text/text.h"

#include <string>

namespace vantrel {

// UTF-8 in double quotes, '"' and '\' escaped, CR, LF and TAB as \r, \n, \t, bytes that are not
// GBK as \xHH.
std::string quoted(const Text& text);

} // namespace vantrel
