// The word import: 打开 chooses a file, 导入 adds its short lines that the store does
// not hold yet (importwords.h stores them).
#include "library/importlines.h"
#include "library/importwords.h"
#include "library/library.h"
#include "library/wordfile.h"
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
        WordLines lines(*file);
        ImportLine line;
        ImportWords words(library, window);
        while (lines.next(line)) {
            const double half = static_cast<double>(line.length) / 2;
            // Lines of 10 bytes or more are too long for a word, and a character GBK has no
            // code for cannot be in one: skipped.
            if (half - 5 >= -0.0000001 || !line.gbk) {
                continue;
            }
            if (!words.importword(line.text, realtext(half))) {
                break;
            }
        }
        words.finish();
    }
    window.settext("标签2", "");
    s.importpath.clear();
}

} // namespace vantrel
