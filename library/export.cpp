#include "library/export.h"

#include "text/numbers.h"

#include <algorithm>
#include <map>
#include <vector>

namespace vantrel {

namespace {

constexpr std::string_view bom = "\xEF\xBB\xBF";

// Whether the import reads the word back as the word: a line that begins with "#" is a theme
// line, a line break inside a word would make two lines, and bytes that are no GBK character
// (a word stored from a file in another encoding) have no UTF-8 to be written as.
bool writable(const Text& word) {
    return !word.starts_with('#') && word.find('\n') == Text::npos &&
           word.find('\r') == Text::npos && fromutf8(toutf8(word)) == word;
}

void addline(std::string& file, const Text& gbk) {
    file += toutf8(gbk);
    file += "\r\n";
}

} // namespace

std::string exporttext(std::span<const ExportWord> words, ExportCounts& counts) {
    counts = ExportCounts{};
    // The words of each theme, in their order; the words without one first, with no header.
    std::map<Text, std::vector<const Text*>> blocks;
    for (const ExportWord& entry : words) {
        if (!writable(entry.word)) {
            ++counts.leftout;
            continue;
        }
        blocks[entry.theme].push_back(&entry.word);
    }
    std::string file(bom);
    for (const auto& [theme, block] : blocks) {
        if (!theme.empty()) {
            addline(file, "# " + theme);
        }
        for (const Text* word : block) {
            addline(file, *word);
            ++counts.written;
            // The import takes lines of fewer than 10 bytes of GBK.
            counts.toolong += word->size() >= 10;
        }
    }
    return file;
}

bool exportwords(Program& program, const Text& path, std::span<const ExportWord> words) {
    ExportCounts counts;
    const std::string file = exporttext(words, counts);
    Kit& kit = program.kit();
    // The file is written beside itself and then put in place, so a failure leaves no half file.
    if (!program.services().files.write(path, file)) {
        kit.message("无法写入文件："_t + path, "警告"_t, Buttons::ok, Icon::stop);
        return false;
    }
    Text told = "已导出"_t + inttext(counts.written) + "个词语到"_t + path;
    if (counts.toolong > 0) {
        told += "\n其中"_t + inttext(counts.toolong) + "个超过4个字，导入时会被跳过"_t;
    }
    if (counts.leftout > 0) {
        told += "\n"_t + inttext(counts.leftout) +
                "个词语（以#开头、含换行或无法识别的字符）无法写入，没有导出"_t;
    }
    kit.message(told, "提示"_t, Buttons::ok, Icon::information);
    return true;
}

} // namespace vantrel
