// The HTTP reads of the Linux build, on libcurl: the version page's request exactly as the game
// makes it, within the limits of kit/httplimits.h.
#pragma once

#include "kit/httplimits.h"
#include "kit/services.h"

#include <chrono>

namespace vantrel {

class CurlHttp : public Http {
  public:
    // budget: the time that all reads of this object may take together.
    explicit CurlHttp(std::chrono::milliseconds budget = httplimits::startupbudget);

    Bytes get(const Text& address) override;

  private:
    std::chrono::milliseconds left_;
};

} // namespace vantrel
