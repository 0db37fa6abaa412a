// Where the Linux program works: beside itself when built in a folder of its own, in the
// player's data folder when installed; the data folder made and given the starter library
// once, never over the player's own; and a clear stop when there is no data folder to be had.
#include "main/datafolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A variable of the environment set (or unset) for one test.
class Variable {
  public:
    Variable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~Variable() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

class Datafolder : public testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("vantrel-datafolder-" + std::to_string(getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // A program installed under root_/usr, with its starter library.
    fs::path install() {
        write(root_ / "usr/games/vantrel", "program");
        write(root_ / "usr/share/vantrel/caici.mdb", "starter");
        return root_ / "usr/games";
    }

    fs::path root_;
};

TEST_F(Datafolder, APortableBuildWorksBesideItself) {
    const fs::path program = root_ / "build-release/main";
    fs::create_directories(program);
    Workfolder folder;
    std::string message;
    ASSERT_TRUE(chooseworkfolder(program, folder, message)) << message;
    EXPECT_EQ(folder.path, program);
    EXPECT_TRUE(folder.starter.empty());
    ASSERT_TRUE(prepareworkfolder(folder, message)) << message;
    EXPECT_FALSE(fs::exists(program / "caici.mdb"));
}

TEST_F(Datafolder, AnInstalledProgramWorksInTheDataFolderTheEnvironmentNames) {
    const fs::path program = install();
    struct Case {
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        fs::path expected;
    };
    const Case cases[] = {
        {(root_ / "xdg").string(), (root_ / "home").string(), root_ / "xdg/vantrel"},
        {std::nullopt, (root_ / "home").string(), root_ / "home/.local/share/vantrel"},
        {"", (root_ / "home").string(), root_ / "home/.local/share/vantrel"},
        // A relative XDG_DATA_HOME is none at all.
        {"relative/data", (root_ / "home").string(), root_ / "home/.local/share/vantrel"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.xdg.value_or("(unset)"));
        const Variable xdg("XDG_DATA_HOME", test.xdg);
        const Variable home("HOME", test.home);
        Workfolder folder;
        std::string message;
        ASSERT_TRUE(chooseworkfolder(program, folder, message)) << message;
        EXPECT_EQ(folder.path, test.expected);
        EXPECT_EQ(folder.starter, root_ / "usr/share/vantrel/caici.mdb");
    }
}

TEST_F(Datafolder, TheDataFolderIsMadeAndSeededOnceNeverOverThePlayersLibrary) {
    const Variable xdg("XDG_DATA_HOME", (root_ / "data").string());
    Workfolder folder;
    std::string message;
    ASSERT_TRUE(chooseworkfolder(install(), folder, message)) << message;
    ASSERT_TRUE(prepareworkfolder(folder, message)) << message;
    EXPECT_EQ(read(root_ / "data/vantrel/caici.mdb"), "starter");
    EXPECT_FALSE(fs::exists(root_ / "data/vantrel/caici.mdb.partial"));

    write(root_ / "data/vantrel/caici.mdb", "the player's words");
    ASSERT_TRUE(prepareworkfolder(folder, message)) << message;
    EXPECT_EQ(read(root_ / "data/vantrel/caici.mdb"), "the player's words");
}

TEST_F(Datafolder, NoDataFolderStopsWithAMessageThatNamesIt) {
    const fs::path program = install();
    {
        // No home at all.
        const Variable xdg("XDG_DATA_HOME", std::nullopt);
        const Variable home("HOME", std::nullopt);
        Workfolder folder;
        std::string message;
        EXPECT_FALSE(chooseworkfolder(program, folder, message));
        EXPECT_NE(message.find("~/.local/share/vantrel"), std::string::npos) << message;
    }
    {
        // A file where the folder would be, left as it is.
        const Variable xdg("XDG_DATA_HOME", (root_ / "data").string());
        write(root_ / "data/vantrel", "a file");
        Workfolder folder;
        std::string message;
        ASSERT_TRUE(chooseworkfolder(program, folder, message)) << message;
        EXPECT_FALSE(prepareworkfolder(folder, message));
        EXPECT_NE(message.find((root_ / "data/vantrel").string()), std::string::npos) << message;
        EXPECT_EQ(read(root_ / "data/vantrel"), "a file");
    }
}

} // namespace
} // namespace vantrel
