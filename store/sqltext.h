// Values spliced into the text of a statement, as every statement the program sends builds them.
#pragma once

#include "text/text.h"

#include <optional>

namespace vantrel {

// A text value spliced between the single quotes of a statement: each quote written twice.
Text quoted_sql(const Text& value);
// A key value spliced bare, without quotes: only a whole decimal number, so that the statement
// can name no row but its own; nothing for any other text (the statement is then not run).
std::optional<Text> bare_sql(const Text& value);

} // namespace vantrel
