/*
 * Converts between the program's GBK path texts and the platform's paths in both directions, and
 * takes the name part of a path.
 */
#include "text/paths.h"

#include "text/search.h"

#ifdef _WIN32
#include "text/wide.h"
#endif

#include <algorithm>

namespace vantrel {

std::filesystem::path nativepath(const Text& path) {
#ifdef _WIN32
    // A text that is not exact GBK gives an empty path.
    return towide(path, Narrow::gbk, Unconvertible::fail).value_or(std::wstring());
#else
    // After the conversion no '\' is the second byte of a double-byte character.
    std::string native = toutf8(path);
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
#endif
}

Text programpath(const std::filesystem::path& path) {
#ifdef _WIN32
    // A path that GBK cannot hold exactly gives an empty text.
    return fromwide(path.native(), Narrow::gbk, Unconvertible::fail).value_or(Text());
#else
    return fromutf8(path.string());
#endif
}

Text shownpath(const Text& path) {
    return programpath(nativepath(path));
}

Text filename(const Text& path) {
    std::size_t slash = findlastbyte(path, '\\');
    const std::size_t forward = path.rfind('/');
    // Whichever separator comes later wins: in "a\b/c" the slash at 3 follows the backslash at 1,
    // giving "c".
    if (slash == notfound || (forward != Text::npos && forward > slash)) {
        slash = forward;
    }
    return slash == notfound ? path : path.substr(slash + 1);
}

} // namespace vantrel
