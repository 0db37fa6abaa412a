// The starter library shipped beside the program: copied to caici.mdb only when that is missing.
#include "tests/support/world.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

namespace {

using vantrel::testing::World;

// Reads the whole file as bytes and gives nullopt when it cannot be opened, so a missing file and
// an empty one ("") compare differently in the expectations below.
std::optional<std::string> readfile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    return std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(StarterLibrary, BecomesTheLibraryOnlyWhereThereIsNone) {
    // Each case names what files exist before the run (nullopt means that file is not created) and
    // what caici.mdb should hold after it.
    const struct {
        const char* what;
        std::optional<std::string> starter;
        std::optional<std::string> library;
        std::optional<std::string> expected;
    } cases[] = {
        {"no library", "starter words", std::nullopt, "starter words"},
        {"the host's library", "starter words", "the host's words", "the host's words"},
        {"an empty library is the host's too", "starter words", "", ""},
        {"no starter", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh World per case, so no file from one case is seen by the next.
        World world;
        if (c.starter) {
            std::ofstream(world.file("初始词库.mdb"), std::ios::binary) << *c.starter;
        }
        if (c.library) {
            std::ofstream(world.file("caici.mdb"), std::ios::binary) << *c.library;
        }
        world.run();
        EXPECT_EQ(readfile(world.file("caici.mdb")), c.expected);
        // Every case expects the starter file to read back exactly as written, or to stay absent.
        EXPECT_EQ(readfile(world.file("初始词库.mdb")), c.starter);
    }
}

} // namespace
