#include "library/wordfile.h"

#include <string_view>

namespace vantrel {

namespace {

constexpr std::size_t chunk = 64 * 1024;

// No character takes more than three bytes of UTF-8 for each byte of GBK (the euro sign:
// three bytes, one byte), so a line of more than this many bytes of UTF-8 is more than 21
// bytes of GBK: too long for a word or a theme line ("#" and a name of 10 characters, blanks
// around it aside) whatever it holds. Shorter lines are kept whole.
constexpr std::size_t longutf8 = 64;

constexpr std::string_view utf8mark = "\xEF\xBB\xBF";
constexpr std::string_view littlemark = "\xFF\xFE";
constexpr std::string_view bigmark = "\xFE\xFF";

// Where the last character of UTF-8 bytes begins when it is not a plain ASCII byte: the bytes
// before it are whole characters, the rest may wait for the bytes that follow.
std::size_t lastcharacter(std::string_view utf8) {
    std::size_t at = utf8.size();
    for (int back = 0; at > 0 && back < 4; ++back) {
        const auto byte = static_cast<unsigned char>(utf8[--at]);
        if ((byte & 0xC0) != 0x80) {
            return byte < 0x80 ? utf8.size() : at;
        }
    }
    return utf8.size(); // no character starts near the end: ill-formed whatever follows
}

std::string readchunk(std::istream& in) {
    std::string bytes(chunk, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// A UTF-16 file's text after its byte-order mark, as UTF-8, decoded a buffer at a time.
class Utf16Text final : public std::streambuf {
  public:
    Utf16Text(std::istream& in, bool bigendian) : in_(in), bigendian_(bigendian) {}

  protected:
    int_type underflow() override {
        for (;;) {
            const std::string bytes = readchunk(in_);
            const bool last = bytes.empty();
            raw_ += bytes;
            // Whole units only, and a high surrogate waits for the low one after it.
            std::size_t whole = last ? raw_.size() : raw_.size() & ~std::size_t(1);
            if (!last && whole >= 2) {
                const auto high = static_cast<unsigned char>(raw_[whole - (bigendian_ ? 2 : 1)]);
                if (high >= 0xD8 && high <= 0xDB) {
                    whole -= 2;
                }
            }
            text_ = utf16toutf8(std::string_view(raw_).substr(0, whole), bigendian_);
            raw_.erase(0, whole);
            if (!text_.empty()) {
                setg(text_.data(), text_.data(), text_.data() + text_.size());
                return traits_type::to_int_type(text_[0]);
            }
            if (last) {
                return traits_type::eof();
            }
        }
    }

  private:
    std::istream& in_;
    bool bigendian_;
    std::string raw_;
    std::string text_;
};

} // namespace

WordEncoding wordencoding(std::istream& in) {
    std::string bytes = readchunk(in);
    if (bytes.starts_with(utf8mark)) {
        return WordEncoding::utf8;
    }
    if (bytes.starts_with(littlemark)) {
        return WordEncoding::utf16le;
    }
    if (bytes.starts_with(bigmark)) {
        return WordEncoding::utf16be;
    }
    bool beyondascii = false;
    std::string carried;
    while (!bytes.empty()) {
        carried += bytes;
        for (const char byte : bytes) {
            beyondascii = beyondascii || static_cast<unsigned char>(byte) >= 0x80;
        }
        const std::size_t whole = lastcharacter(carried);
        if (!validutf8(std::string_view(carried).substr(0, whole))) {
            return WordEncoding::gbk;
        }
        carried.erase(0, whole);
        bytes = readchunk(in);
    }
    return beyondascii && validutf8(carried) ? WordEncoding::utf8 : WordEncoding::gbk;
}

WordLines::WordLines(std::istream& in, std::size_t keep) : keep_(keep) {
    const std::istream::pos_type start = in.tellg();
    if (start != std::istream::pos_type(-1)) {
        encoding_ = wordencoding(in);
        in.clear();
        in.seekg(start);
    }
    if (encoding_ == WordEncoding::gbk) {
        lines_.emplace(in, keep);
        return;
    }
    // The byte-order mark is no part of the first line.
    std::string mark(encoding_ == WordEncoding::utf8 ? utf8mark.size() : 2, '\0');
    in.read(mark.data(), static_cast<std::streamsize>(mark.size()));
    mark.resize(static_cast<std::size_t>(in.gcount()));
    std::istream* text = &in;
    if (encoding_ == WordEncoding::utf8 && mark != utf8mark) {
        in.clear();
        in.seekg(start);
    } else if (encoding_ != WordEncoding::utf8) {
        decoded_ = std::make_unique<Utf16Text>(in, encoding_ == WordEncoding::utf16be);
        text_ = std::make_unique<std::istream>(decoded_.get());
        text = text_.get();
    }
    lines_.emplace(*text, longutf8, false);
}

WordLines::~WordLines() = default;

bool WordLines::next(ImportLine& line) {
    line.gbk = true;
    if (!lines_->next(line)) {
        return false;
    }
    if (encoding_ == WordEncoding::gbk) {
        return true;
    }
    const std::string utf8 = std::move(line.text);
    const bool whole = line.length <= longutf8;
    const std::string_view characters =
        whole ? std::string_view(utf8) : std::string_view(utf8).substr(0, lastcharacter(utf8));
    Text gbk = fromutf8(characters);
    // A character GBK lacks came back as '?'; an ill-formed byte (only in a file whose mark
    // said UTF-8) is no character either.
    line.gbk = toutf8(gbk) == characters;
    if (whole) {
        line.length = gbk.size();
    }
    if (gbk.size() > keep_) {
        gbk.resize(keep_);
    }
    line.text = std::move(gbk);
    return true;
}

} // namespace vantrel
