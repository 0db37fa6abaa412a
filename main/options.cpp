/*
 * Reads the Linux command line for --version and --help or -h. Qt's own options are passed over,
 * and so are the values that follow them, so that QApplication can read them later. Reading stops
 * at the first argument that is neither ours nor Qt's.
 */
#include "main/options.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace vantrel {

namespace {

// Qt's own options, as QGuiApplication and QApplication read them ("-name" or "--name").
constexpr std::array<std::string_view, 14> qtvalued{
    "platform",    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "style",  "stylesheet",
    "display",     "geometry",           "name",          "title"};
constexpr std::array<std::string_view, 5> qtflags{"reverse", "nograb", "dograb", "sync",
                                                  "widgetcount"};

// The option's name without its dashes, or empty for no Qt-style option.
std::string_view qtname(std::string_view argument) {
    // For example, "--platform=xcb" and "-platform" both give "platform". An argument that is only
    // "-" gives an empty name.
    if (argument.starts_with("--")) {
        argument.remove_prefix(2);
    } else if (argument.starts_with("-")) {
        argument.remove_prefix(1);
    } else {
        return {};
    }
    return argument.substr(0, argument.find('='));
}

// An empty name never matches, so a plain word such as "foo" becomes unknown.
bool among(auto& names, std::string_view name) {
    return !name.empty() && std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

Commandline readcommandline(const std::vector<std::string>& arguments) {
    Commandline line;
    // Index 0 is the program's own name. The loop ends as soon as one unknown argument is kept.
    for (std::size_t i = 1; i < arguments.size() && line.unknown.empty(); ++i) {
        const std::string& argument = arguments[i];
        const std::string_view name = qtname(argument);
        if (argument == "--version") {
            line.version = true;
        } else if (argument == "--help" || argument == "-h") {
            line.help = true;
        } else if (among(qtvalued, name)) {
            // Its value follows, unless given with "=".
            i += argument.find('=') == std::string::npos ? 1 : 0;
        } else if (!among(qtflags, name)) {
            line.unknown = argument;
        }
    }
    return line;
}

} // namespace vantrel
