#include "program/options.h"

#include "text/trimmed.h"

#include <istream>

namespace vantrel {

namespace {

bool binary(std::string_view bytes) {
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if ((code < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || code == 0x7f) {
            return true;
        }
    }
    return false;
}

enum class Section { options, match };

// One line into the options; false when the line is no part of an options file.
bool readline(std::string_view line, Options& options, Section& section) {
    line = trimmed(line);
    if (line.empty() || line.front() == ';' || line.front() == '#') {
        return true;
    }
    if (line == "[options]" || line == "[match]") {
        section = line == "[match]" ? Section::match : Section::options;
        if (section == Section::match) {
            // The section lists the teams it has: none of the defaults stay.
            options.match.teams.clear();
        }
        return true;
    }
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
        return false;
    }
    const std::string_view key = trimmed(line.substr(0, equals));
    const std::string_view value = trimmed(line.substr(equals + 1));
    if (section == Section::match) {
        return readsetupline(key, value, options.match);
    }
    if (key == "theme") {
        // One line a theme of the range, its GBK bytes as the host named it.
        if (value.empty()) {
            return false;
        }
        options.range.emplace_back(value);
        return true;
    }
    if (value != "0" && value != "1") {
        return false;
    }
    if (key == "cues") {
        options.cues = value == "1";
    } else if (key == "norepeat") {
        options.norepeat = value == "1";
    } else {
        return false;
    }
    return true;
}

} // namespace

Options readoptions(std::string_view bytes) {
    if (bytes.size() > optionsfilelimit || binary(bytes)) {
        return {};
    }
    // A mark that an editor may put at the start of a UTF-8 file.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    Options options;
    Section section = Section::options;
    while (!bytes.empty()) {
        const auto end = bytes.find('\n');
        if (!readline(bytes.substr(0, end), options, section)) {
            return {};
        }
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
    return soundsetup(options.match) ? options : Options{};
}

Bytes writeoptions(const Options& options) {
    const auto flag = [](bool on) { return on ? "1" : "0"; };
    Bytes bytes = Bytes("; Vantrel game options: 1 on, 0 off\r\n[options]\r\ncues=") +
                  flag(options.cues) + "\r\nnorepeat=" + flag(options.norepeat) + "\r\n";
    for (const Text& theme : options.range) {
        bytes += "theme=" + theme + "\r\n";
    }
    // A host who never set up a match finds the file as it always was.
    if (options.match != MatchSetup{}) {
        bytes += "[match]\r\n" + writesetuplines(options.match);
    }
    return bytes;
}

Options loadoptions(Files& files, const Text& path) {
    const std::unique_ptr<std::istream> input = files.openinput(path);
    if (!input) {
        return {};
    }
    Bytes bytes(optionsfilelimit + 1, '\0');
    input->read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (input->bad()) {
        return {};
    }
    bytes.resize(static_cast<std::size_t>(input->gcount()));
    return readoptions(bytes);
}

} // namespace vantrel
