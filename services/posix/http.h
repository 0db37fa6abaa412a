// The HTTP reads of the Linux build, on libcurl: the version page's request exactly as the game
// makes it, within the limits of services/httplimits.h. Made first thing in main, the client lets
// its reads run until the start-up budget after the program started, which leaves the rest of
// start-up the time to show the main window within 6 s.
#pragma once

#include "services/httplimits.h"
#include "services/services.h"

#include <chrono>

namespace vantrel {

class CurlHttp : public Http {
  public:
    // budget: the time from now within which every read of this object ends; the time
    // between reads counts too.
    explicit CurlHttp(std::chrono::milliseconds budget = httplimits::startupbudget);

    Bytes get(const Text& address) override;

  private:
    std::chrono::steady_clock::time_point deadline_;
};

} // namespace vantrel
