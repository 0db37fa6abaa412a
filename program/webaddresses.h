// The publisher's web addresses that the program reads and opens. A build that sets none (the
// packages' default, until the publisher has real pages) reads no page and opens nothing.
#pragma once

#include "text/text.h"

namespace vantrel {

struct Addresses {
    Text home;
    Text support;
    Text banner1;
    Text banner2;
    Text version;
};

// The addresses this build was configured with.
Addresses builtaddresses();

} // namespace vantrel
