// The HTTP reads of the Windows build, on WinHTTP: the version page's request exactly as the
// game makes it (as the Linux build's client does), within the limits of services/httplimits.h.
#pragma once

#include "services/httplimits.h"
#include "services/services.h"

#include <chrono>

namespace vantrel {

class WinHttp : public Http {
  public:
    // budget: the time from now within which every read of this object ends; the time
    // between reads counts too.
    explicit WinHttp(std::chrono::milliseconds budget = httplimits::startupbudget);

    Bytes get(const Text& address) override;

  private:
    std::chrono::steady_clock::time_point deadline_;
};

// The address a Location header leads to from the address that sent it: absolute, from the
// server's root, or beside the current page.
Text redirecttarget(const Text& from, const Text& location);

} // namespace vantrel
