// The bytes of the picture a definition names, as every kit that shows pictures reads them.
#pragma once

#include "ui/definition.h"

#include <span>

namespace vantrel {

// Nothing for a control without a picture.
std::span<const unsigned char> picturebytes(ui::Picture picture);

} // namespace vantrel
