// The program's paths (GBK texts, folders separated by backslashes) and the platform's own.
#pragma once

#include "text/text.h"

#include <filesystem>
#include <string>

namespace vantrel {

// The path as the system takes it: UTF-8 with slashes outside Windows, UTF-16 on Windows. An
// empty path, which names no file, when the text cannot name one exactly.
std::filesystem::path nativepath(const Text& path);

// A path for the program's texts: GBK, with the platform's own separators; empty when GBK
// cannot name it.
Text programpath(const std::filesystem::path& path);

// The program's path as the host's system writes it, for a message: programpath(nativepath()).
Text shownpath(const Text& path);

// The file's name without its folder: what follows the last slash or backslash (never the
// second byte of a double-byte character).
Text filename(const Text& path);

// UTF-8 to a path and a path to UTF-8, on every platform (a narrow path is in the system's code
// page on Windows).
inline std::filesystem::path utf8topath(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
inline std::string pathtoutf8(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return {utf8.begin(), utf8.end()};
}

} // namespace vantrel
