// What the word library benchmarks share beyond their libraries (bench/common/libraries.h): the
// floor (the best direct SQLite code for the same result: one transaction, compiled
// statements, the list read once) and the table of ratios printed after a run.
//
// Each benchmark comes in a pair, NAME_Program/ARGS beside NAME_Floor/ARGS, run in the same
// process; the table gives program ÷ floor for wall time and for CPU time.
#pragma once

#include "bench/common/libraries.h"
#include "store/storetext.h"
#include "text/text.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

namespace vantrel::bench {

namespace fs = std::filesystem;

// The import done as well as SQLite allows: one transaction, the stored words in a hash set,
// a compiled insert, then the list read once. The rows listed.
inline std::size_t floorimport(const fs::path& db_path, const fs::path& file) {
    sqlite3* db = opendb(db_path);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    std::unordered_set<std::string> held;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "select 词语 from ciyu", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        held.emplace(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                     static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    }
    sqlite3_finalize(statement);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "insert into ciyu(词语,字数) values(?,?)", -1, &insert, nullptr);
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.size() >= 10) {
            continue;
        }
        std::string utf8 = storeutf8(line);
        if (!held.insert(utf8).second) {
            continue;
        }
        char count[16];
        std::snprintf(count, sizeof count, "%g", static_cast<double>(line.size()) / 2);
        sqlite3_bind_text(insert, 1, utf8.data(), static_cast<int>(utf8.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, count, -1, SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const std::size_t listed = readlist(db).size();
    sqlite3_close(db);
    return listed;
}

// The game's IDs read as well as SQLite allows, then one word drawn by its ID.
inline std::size_t floorids(const fs::path& db_path) {
    sqlite3* db = opendb(db_path);
    std::vector<std::int32_t> ids;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "select ID from ciyu order by ID", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ids.push_back(sqlite3_column_int(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_prepare_v2(db, "select * from ciyu where ID=?", -1, &statement, nullptr);
    sqlite3_bind_int(statement, 1, ids.empty() ? 0 : ids[ids.size() / 2]);
    std::string word;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        word = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    benchmark::DoNotOptimize(word);
    return ids.size();
}

// The benchmarks' sizes, and the floor's half of each pair, the same in every benchmark program.
inline std::size_t count(benchmark::State& state, int index) {
    return static_cast<std::size_t>(state.range(index));
}

inline void imports(benchmark::internal::Benchmark* b) {
    b->Args({1000, 10000});
    for (const std::int64_t base : {0, 100000}) {
        for (const std::int64_t added : {1000, 10000, 100000}) {
            b->Args({added, base});
        }
    }
}

inline void sizes(benchmark::internal::Benchmark* b) {
    for (const std::int64_t n : {1000, 10000, 100000, 1000000}) {
        b->Arg(n);
    }
}

inline void Import_Floor(benchmark::State& state) {
    const std::size_t added = count(state, 0);
    const std::size_t base = count(state, 1);
    const fs::path file = importfile(added, base);
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path dir = freshcopy(base, "importfloor");
        state.ResumeTiming();
        if (floorimport(dir / "caici.mdb", file) != base + added) {
            state.SkipWithError("the floor did not store every word");
            break;
        }
    }
}

inline void Window_Floor(benchmark::State& state) {
    const fs::path file = library(count(state, 0));
    floorwindow(file);
    for (auto _ : state) {
        floorwindow(file);
    }
}

inline void Game_Floor(benchmark::State& state) {
    const fs::path file = library(count(state, 0));
    benchmark::DoNotOptimize(floorids(file));
    for (auto _ : state) {
        benchmark::DoNotOptimize(floorids(file));
    }
}

// Bytes the heap hands out now.
inline double heapmb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Keeps each run's wall and CPU time per iteration and prints the ratios after the run.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                times_[run.benchmark_name()] = {run.GetAdjustedRealTime(),
                                                run.GetAdjustedCPUTime()};
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Program ÷ floor for every pair, with the goal where there is one.
    void table(const std::map<std::string, double>& goals) const {
        std::printf("\n%-34s %12s %12s %8s %12s %12s %8s %6s\n", "benchmark", "wall ms", "floor ms",
                    "ratio", "cpu ms", "floor cpu", "ratio", "goal");
        for (const auto& [name, time] : times_) {
            const std::size_t at = name.find("_Program");
            if (at == std::string::npos) {
                continue;
            }
            const std::string floor = name.substr(0, at) + "_Floor" + name.substr(at + 8);
            const auto found = times_.find(floor);
            if (found == times_.end() || found->second.first <= 0 || found->second.second <= 0) {
                continue;
            }
            std::string shown = name.substr(0, at) + name.substr(at + 8);
            shown = shown.substr(0, shown.find("/iterations:"));
            const auto goal = goals.find(shown);
            std::printf("%-34s %12.2f %12.2f %8.2f %12.2f %12.2f %8.2f %6s\n", shown.c_str(),
                        time.first, found->second.first, time.first / found->second.first,
                        time.second, found->second.second, time.second / found->second.second,
                        goal == goals.end() ? ""
                                            : std::to_string(goal->second).substr(0, 3).c_str());
        }
    }

  private:
    std::map<std::string, std::pair<double, double>> times_;
};

// Runs the benchmarks and prints the ratio table; the folder of libraries goes at the end.
inline int runall(int argc, char** argv, const std::map<std::string, double>& goals) {
    // On virtual machines a page's first touch can cost microseconds, so whether glibc hands a
    // freed block back to the kernel decides the timings more than the work does. Keeping freed
    // memory in the heap makes both sides of each ratio pay the same.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.table(goals);
    std::error_code ignored;
    fs::remove_all(folder(), ignored);
    benchmark::Shutdown();
    return 0;
}

} // namespace vantrel::bench
