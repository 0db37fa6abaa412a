// The limits every platform's HTTP client keeps to when it reads a page for the program.
#pragma once

#include "text/text.h"

#include <chrono>
#include <cstddef>

namespace vantrel::httplimits {

// One time budget for all the reads of a start-up, so a silent or endless server cannot keep
// the main window from appearing.
inline constexpr std::chrono::milliseconds startupbudget{5000};
// The body is cut here: what came before the cut is the page.
inline constexpr std::size_t bodylimit = 1024 * 1024;
inline constexpr int redirectlimit = 5;
// The one user agent the game sends.
inline constexpr const char* useragent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";

// Whether a redirect from one address to another may be followed: never from https to
// anything but https, and only to http or https.
bool followable(const Text& from, const Text& to);

} // namespace vantrel::httplimits
