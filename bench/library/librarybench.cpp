// Word library benchmarks on the headless kit, each beside its floor in the same run: the
// import (1,000 to 100,000 new words into an empty and into a 100,000-word library, and 1,000
// into 10,000), the library window on 1,000 to 1,000,000 words (and on 100,000 with themes),
// the game's opening, its opening with a theme range, and the memory that ten searches hold.
#include "bench/common/floor.h"
#include "game/gamewindow.h"
#include "kit/headless/headlesskit.h"
#include "library/librarywindow.h"
#include "services/scripted/scripted.h"
#include "store/themes.h"
#include "text/numbers.h"

#include <memory>
#include <sstream>

namespace vantrel::bench {
namespace {

// The program on the headless kit with its folder as the current directory.
struct Headless {
    std::ostringstream log;
    HeadlessKit kit{log};
    ScriptedServices services{log};
    Program program;

    explicit Headless(const fs::path& dir)
        : program(kit, services.services(), fromutf8(dir.string())) {
        services.files.setcurrentdirectory(program.programdirectory());
    }

    // Opens the library window, runs `then` inside it once, and closes it.
    void withlibrary(const std::function<void(HeadlessWindow&)>& then) {
        bool done = false;
        kit.setdriver([&] {
            if (done) {
                return false;
            }
            done = true;
            then(*kit.find("library"));
            return true;
        });
        openlibrary(program);
    }
};

// The 导入 click alone is timed: the window is open, the file chosen.
void Import_Program(benchmark::State& state) {
    const std::size_t added = count(state, 0);
    const std::size_t base = count(state, 1);
    const Text file = fromutf8(importfile(added, base).string());
    for (auto _ : state) {
        state.PauseTiming();
        auto headless = std::make_unique<Headless>(freshcopy(base, "import"));
        headless->withlibrary([&](HeadlessWindow& window) {
            headless->kit.queuefile(file);
            window.click("打开");
            state.ResumeTiming();
            window.click("daoru");
            state.PauseTiming();
        });
        const auto listed = static_cast<std::size_t>(headless->program.state().wordcount);
        headless.reset();
        state.ResumeTiming();
        if (listed != base + added) {
            state.SkipWithError("the import did not store every word");
            break;
        }
    }
}

// The library window's creation on the library in dir: file test, open, query, list fill;
// then it closes. The window and game benchmarks run once untimed first, on both sides: the
// first run pays for the heap's first touches, which the side that runs second would
// otherwise be spared.
void timewindow(benchmark::State& state, const fs::path& dir) {
    {
        Headless warm(dir);
        openlibrary(warm.program);
    }
    for (auto _ : state) {
        // A fresh kit each time: the headless kit keeps its closed windows, lists included.
        state.PauseTiming();
        auto headless = std::make_unique<Headless>(dir);
        state.ResumeTiming();
        openlibrary(headless->program);
        state.PauseTiming();
        const auto listed = static_cast<std::size_t>(headless->program.state().wordcount);
        headless.reset();
        state.ResumeTiming();
        if (listed != count(state, 0)) {
            state.SkipWithError("the list did not hold every word");
            break;
        }
    }
}

// The library window on n words.
void Window_Program(benchmark::State& state) {
    timewindow(state, freshcopy(count(state, 0), "window"));
}

// The same on n words of which every word has one of 17 themes: the theme column and the
// themes' boxes filled too.
void WindowThemed_Program(benchmark::State& state) {
    const fs::path dir = freshcopy(count(state, 0), "themed");
    {
        WordStore store;
        store.openstore(fromutf8((dir / "caici.mdb").string()));
        ThemeStore(store).settheme(1, "t");
        store.runstatement("insert or replace into zhuti(ID, 主题) select ID, '主题' || (ID % 17) "
                           "from ciyu"_t);
    }
    timewindow(state, dir);
}

// The game window's opening on n words: the IDs loaded and the first word drawn.
void Game_Program(benchmark::State& state) {
    const fs::path dir = freshcopy(count(state, 0), "game");
    {
        Headless warm(dir);
        warm.kit.setdriver([] { return false; });
        opengame(warm.program);
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto headless = std::make_unique<Headless>(dir);
        headless->kit.setdriver([] { return false; });
        state.ResumeTiming();
        opengame(headless->program);
        state.PauseTiming();
        headless.reset();
        state.ResumeTiming();
    }
}

// The game's opening with a theme range on a 1,000,000-word library in ten themes, beside
// today's opening (the game window on the same words without themes) as the floor of the pair:
//   /1  a range of one theme (100,000 words): the store opened, the range's IDs read in one
//       indexed query, 1000 of them kept as the game keeps them, the first word drawn;
//   /0  全部: the game window opening on the themed library, all IDs read as today;
//   /2  全部 taken the /1 way, reading all IDs: the same steps without a range, so that /1 and
//       /2 differ only in the IDs' query.
std::size_t rangeopening(Program& program, bool range) {
    WordStore store(program.storewait());
    store.openstore(program.storepath());
    std::vector<std::int32_t> ids;
    if (range) {
        const std::vector<Text> themes{"主题3"_t};
        ids = ThemeStore(store).rangeids(themes).value_or(std::vector<std::int32_t>());
    } else {
        const std::int32_t result = store.runquery("select ID from ciyu order by ID");
        while (!store.pastlast(result)) {
            ids.push_back(valueinteger(store.readcolumn(result, "ID")).value_or(0));
            store.nextrow(result);
        }
    }
    Random& random = program.services().random;
    std::vector<std::int32_t> kept;
    for (std::size_t at = 0; at < ids.size() && kept.size() < 1000; ++at) {
        if (static_cast<std::size_t>(random.between(1, static_cast<int>(ids.size() - at))) <=
            1000 - kept.size()) {
            kept.push_back(ids[at]);
        }
    }
    store.openstore(program.storepath());
    const std::int32_t word = store.runquery("select * from ciyu where ID=" +
                                             inttext(kept.empty() ? 0 : kept[kept.size() / 2]));
    benchmark::DoNotOptimize(store.readtext(word, "词语"_t));
    return ids.size();
}

void ThemeOpening_Program(benchmark::State& state) {
    const std::size_t n = count(state, 0);
    const fs::path dir = folder() / "themeopening";
    fs::create_directories(dir);
    fs::copy_file(themedlibrary(n), dir / "caici.mdb", fs::copy_options::overwrite_existing);
    const auto open = [&] {
        auto headless = std::make_unique<Headless>(dir);
        headless->kit.setdriver([] { return false; });
        if (state.range(1) == 0) {
            opengame(headless->program);
        } else if (rangeopening(headless->program, state.range(1) == 1) !=
                   (state.range(1) == 1 ? n / 10 : n)) {
            state.SkipWithError("the range did not give its words");
        }
    };
    open();
    for (auto _ : state) {
        open();
    }
}

void ThemeOpening_Floor(benchmark::State& state) {
    const fs::path dir = freshcopy(count(state, 0), "themeopeningfloor");
    const auto open = [&] {
        Headless headless(dir);
        headless.kit.setdriver([] { return false; });
        opengame(headless.program);
    };
    open();
    for (auto _ : state) {
        open();
    }
}

// Ten searches listing all of a 100,000-word library: the heap after the first and after the
// tenth (only the latest result and the list are kept).
void TenSearches(benchmark::State& state) {
    const fs::path dir = freshcopy(100000, "searches");
    double first = 0;
    double tenth = 0;
    for (auto _ : state) {
        Headless headless(dir);
        headless.withlibrary([&](HeadlessWindow& window) {
            for (int n = 1; n <= 10; ++n) {
                window.click("selectbtn");
                if (n == 1) {
                    first = heapmb();
                }
            }
            tenth = heapmb();
        });
    }
    state.counters["first_MB"] = first;
    state.counters["tenth_MB"] = tenth;
    state.counters["growth_pct"] = first > 0 ? (tenth - first) / first * 100 : 0;
}

BENCHMARK(Import_Program)->Apply(imports)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Import_Floor)->Apply(imports)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Window_Program)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Window_Floor)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(WindowThemed_Program)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Game_Program)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Game_Floor)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ThemeOpening_Program)
    ->ArgsProduct({{1000000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(ThemeOpening_Floor)
    ->ArgsProduct({{1000000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(TenSearches)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace vantrel::bench

int main(int argc, char** argv) {
    return vantrel::bench::runall(argc, argv,
                                  {{"Import/1000/10000", 3.0},
                                   {"Window/100000", 1.5},
                                   {"ThemeOpening/1000000/0", 1.5},
                                   {"ThemeOpening/1000000/1", 1.5}});
}
