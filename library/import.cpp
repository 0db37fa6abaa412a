// The word import: 打开 chooses a file, 导入 adds its short lines that the store does
// not hold yet (importwords.h stores them).
#include "library/importlines.h"
#include "library/importwords.h"
#include "library/library.h"
#include "library/wordfile.h"
#include "store/themes.h"
#include "text/numbers.h"

namespace vantrel {

int ImportLines::peek() {
    if (at_ == end_) {
        if (!in_) {
            return -1;
        }
        in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        at_ = 0;
        end_ = static_cast<std::size_t>(in_.gcount());
        if (end_ == 0) {
            return -1;
        }
    }
    return static_cast<unsigned char>(buffer_[at_]);
}

int ImportLines::get() {
    const int byte = peek();
    if (byte >= 0) {
        ++at_;
    }
    return byte;
}

bool ImportLines::next(ImportLine& line) {
    line.text.clear();
    line.length = 0;
    if (ended_) {
        return false;
    }
    // Skipped bytes are not there: a file holding only them, or ending in them after a line
    // feed, has no further line.
    for (int byte; (byte = peek()) != -1 && byte == 0;) {
        get();
    }
    const int first = peek();
    if (first == -1 || first == 26) {
        ended_ = true;
        return false;
    }
    int last = -1;
    const auto keep = [&](int byte) {
        if (line.text.size() < keep_) {
            line.text.push_back(static_cast<char>(byte));
        }
        ++line.length;
        last = byte;
    };
    for (int byte; (byte = get()) != -1;) {
        if (byte == '\n') {
            break;
        }
        if (byte == 0) {
            continue;
        }
        if (byte == 26) {
            ended_ = true;
            break;
        }
        keep(byte);
        if (byte >= 128 && doublebyte_) {
            const int second = get();
            if (second == -1) {
                break;
            }
            keep(second);
        }
    }
    if (last == '\r') {
        --line.length;
        if (line.text.size() > line.length) {
            line.text.resize(static_cast<std::size_t>(line.length));
        }
    }
    return true;
}

bool isthemeline(const ImportLine& line) {
    return !line.text.empty() && line.text.front() == '#';
}

std::optional<Text> themeline(const ImportLine& line) {
    // A line longer than was kept holds more than any theme's name.
    if (!isthemeline(line) || !line.gbk || line.length > line.text.size()) {
        return std::nullopt;
    }
    return themename(line.text.substr(1));
}

Text importsummary(const ImportWords& words, std::int32_t skipped) {
    const std::map<Text, std::int32_t>& stored = words.stored();
    std::int32_t total = 0;
    for (const auto& [theme, words] : stored) {
        total += words;
    }
    Text summary = total == 0 ? "导入完成，没有新增词语。"_t
                              : "导入完成，新增"_t + inttext(total) + "个词语。"_t;
    // The themes by name, the words without one last.
    for (const auto& [theme, words] : stored) {
        if (!theme.empty()) {
            summary += "\n" + theme + "："_t + inttext(words) + "个"_t;
        }
    }
    if (const auto unthemed = stored.find(Text()); unthemed != stored.end() && total > 0) {
        summary += "\n" + unthemedname() + "："_t + inttext(unthemed->second) + "个"_t;
    }
    if (words.themeslost()) {
        summary += "\n词库的主题表无法使用，这些词语没有归入主题"_t;
    }
    if (words.held() > 0) {
        summary += "\n词库已有的词语："_t + inttext(words.held()) + "个，未改动"_t;
    }
    if (skipped > 0) {
        summary += "\n超过4个字或无法识别的行："_t + inttext(skipped) + "行，已跳过"_t;
    }
    return summary;
}

void choosefile(Library& library, Window& window) {
    const std::optional<Text> chosen = window.choosefile("通用对话框1");
    if (!chosen) {
        return;
    }
    window.settext("标签2", *chosen);
    library.state().importpath = *chosen;
}

void importfile(Library& library, Window& window) {
    State& s = library.state();
    // Opened for reading only, so a read-only file imports like any other; nothing is read
    // for a library that cannot be used.
    std::unique_ptr<std::istream> file;
    if (library.reopen(s.dbpath) && !s.importpath.empty()) {
        file = library.program().services().files.openinput(s.importpath);
    }
    if (file) {
        WordLines lines(*file, themelinelength);
        ImportLine line;
        ImportWords words(library, window);
        Text theme;
        std::int32_t skipped = 0;
        while (lines.next(line)) {
            if (isthemeline(line)) {
                if (const std::optional<Text> name = themeline(line)) {
                    theme = *name;
                }
                continue;
            }
            const double half = static_cast<double>(line.length) / 2;
            // Lines of 10 bytes or more are too long for a word, and a character GBK has no
            // code for cannot be in one: skipped.
            if (half - 5 >= -0.0000001 || !line.gbk) {
                ++skipped;
                continue;
            }
            if (!words.importword(line.text, realtext(half), theme)) {
                break;
            }
        }
        if (words.finish()) {
            library.kit().message(importsummary(words, skipped), "提示"_t, Buttons::ok,
                                  Icon::information);
        }
    }
    window.settext("标签2", "");
    s.importpath.clear();
}

} // namespace vantrel
