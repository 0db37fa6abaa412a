// Word files read line by line in each encoding, generated on the fly so that no file of this
// size is ever held: 16 MB and 256 MB (utf 0 is GBK), each with one line of two million
// characters among short words. The counter heap_peak_kb (the most heap in use while reading,
// above what was in use before) must be the same for both sizes: the reader's memory is its
// buffers, not the file.
#include "library/wordfile.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <istream>
#include <streambuf>
#include <string>

namespace vantrel {
namespace {

// The file: its byte-order mark, then the same block of lines again and again, with one long
// line after the first block.
class Generated final : public std::streambuf {
  public:
    Generated(std::string mark, std::string block, std::string longline, std::size_t total)
        : mark_(std::move(mark)), block_(std::move(block)), long_(std::move(longline)),
          total_(total) {}

  protected:
    int_type underflow() override {
        if (at_ >= total_) {
            return traits_type::eof();
        }
        // An empty mark (GBK and UTF-8 files have none) is no part of the file.
        const std::string& part = at_ == 0 && !mark_.empty()            ? mark_
                                  : at_ == mark_.size() + block_.size() ? long_
                                                                        : block_;
        current_ = part.substr(0, std::min(part.size(), total_ - at_));
        at_ += current_.size();
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        return current_.empty() ? traits_type::eof() : traits_type::to_int_type(current_[0]);
    }
    // The reader asks where it is and goes back to the start for its second pass.
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override {
        if (off == 0 && dir == std::ios_base::cur) {
            return pos_type(static_cast<off_type>(at_) - (egptr() - gptr()));
        }
        return pos_type(off_type(-1));
    }
    pos_type seekpos(pos_type pos, std::ios_base::openmode) override {
        if (pos != pos_type(0)) {
            return pos_type(off_type(-1));
        }
        at_ = 0;
        setg(nullptr, nullptr, nullptr);
        return pos;
    }

  private:
    std::string mark_, block_, long_;
    std::size_t total_;
    std::size_t at_ = 0;
    std::string current_;
};

std::string utf16le(const std::u16string& text) {
    std::string bytes;
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

std::size_t heapinuse() {
    return mallinfo2().uordblks;
}

void ReadWordFile(benchmark::State& state) {
    const bool sixteen = state.range(0) == 16;
    const bool gbk = state.range(0) == 0;
    const std::size_t total = static_cast<std::size_t>(state.range(1)) << 20;
    std::u16string words;
    for (int i = 0; i < 1000; ++i) {
        words += u"苹果香蕉\r\n长颈鹿\r\nok\r\n";
    }
    const std::u16string longline = std::u16string(2 << 20, u'梨') + u"\r\n";
    // The same text as the file holds it: UTF-16 as it stands, UTF-8 or GBK.
    const auto encoded = [&](const std::u16string& text) {
        const std::string utf8 = utf16toutf8(utf16le(text), false);
        return sixteen ? utf16le(text) : gbk ? fromutf8(utf8) : utf8;
    };
    const std::string block = encoded(words);
    const std::string longbytes = encoded(longline);
    std::size_t peak = 0;
    std::size_t lines = 0;
    for (auto _ : state) {
        Generated source(sixteen ? "\xFF\xFE" : "", block, longbytes, total);
        std::istream in(&source);
        const std::size_t before = heapinuse();
        WordLines reader(in);
        ImportLine line;
        lines = 0;
        while (reader.next(line)) {
            if (++lines % 4096 == 0) {
                peak = std::max(peak, heapinuse() - std::min(before, heapinuse()));
            }
        }
        peak = std::max(peak, heapinuse() - std::min(before, heapinuse()));
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * total));
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["heap_peak_kb"] = static_cast<double>(peak) / 1024;
}
BENCHMARK(ReadWordFile)
    ->ArgNames({"utf", "MB"})
    ->Args({0, 16})
    ->Args({0, 256})
    ->Args({8, 16})
    ->Args({8, 256})
    ->Args({16, 16})
    ->Args({16, 256})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vantrel

BENCHMARK_MAIN();
