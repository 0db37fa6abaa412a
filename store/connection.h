// What a word store connection holds: its open database and its results. The store's own
// parts (the connection, its themes) reach it; nothing above the store does.
#pragma once

#include "store/engine.h"
#include "store/wordstore.h"

#include <memory>
#include <vector>

namespace vantrel {

struct Result {
    store::Snapshot snapshot;
    std::size_t cursor = 0;
};

struct WordStore::Connection {
    std::chrono::milliseconds busy{};
    std::unique_ptr<store::Database> database;
    // Handles go up by one for each query and are never given twice by one connection;
    // results[i] is handle first + i. Released results are gone, so their handles fall below
    // first and read as empty.
    std::int32_t first = 1;
    std::int32_t next = 1;
    std::vector<Result> results;
    StoreFault fault = StoreFault::none;

    // Releases every result; their handles read as empty from now on.
    void release() {
        std::vector<Result>().swap(results);
        first = next;
    }

    Result* find(std::int32_t handle) {
        if (handle < first || handle >= next) {
            return nullptr;
        }
        return &results[static_cast<std::size_t>(handle - first)];
    }
};

} // namespace vantrel
