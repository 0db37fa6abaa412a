/*
 * Builds the program's addresses by converting each UTF-8 string configured in addresses.h to
 * Text.
 */
#include "program/webaddresses.h"

#include "addresses.h"

namespace vantrel {

Addresses builtaddresses() {
    return {fromutf8(addresses::home), fromutf8(addresses::support), fromutf8(addresses::banner1),
            fromutf8(addresses::banner2), fromutf8(addresses::version)};
}

} // namespace vantrel
