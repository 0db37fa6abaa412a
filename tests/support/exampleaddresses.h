// Addresses for the tests and the scenario runner to see requests and opened pages with; the
// packages are built without any.
#pragma once

#include "program/webaddresses.h"

namespace vantrel::testing {

inline Addresses exampleaddresses() {
    return {"https://vantrel.example.com/", "https://vantrel.example.com/support",
            "https://vantrel.example.com/party", "https://vantrel.example.com/words",
            "https://vantrel.example.com/version"};
}

} // namespace vantrel::testing
