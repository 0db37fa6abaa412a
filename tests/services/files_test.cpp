// What the program asks of the platform's files, the same on Linux and on Windows: GBK names,
// whole writes that replace and leave nothing beside them, appends that create, refused writes
// that change nothing, and reads that give nothing for what is not a file.
#include "services/platform.h"
#include "text/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

class FilesContract : public ::testing::Test {
  protected:
    void SetUp() override {
        root =
            fs::temp_directory_path() / ("vantrel-files-" + std::to_string(std::random_device()()));
        // A Chinese folder: every name below goes through the GBK conversion.
        folder = root / utf8topath("猜词 游戏");
        fs::create_directories(folder);
        gbkfolder = programpath(folder);
        ASSERT_FALSE(gbkfolder.empty());
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    Text gbk(const std::string& utf8name) const {
        return programpath(folder / utf8topath(utf8name));
    }
    std::string onDisk(const std::string& utf8name) const {
        std::ifstream file(folder / utf8topath(utf8name), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    std::size_t entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path root;
    fs::path folder;
    Text gbkfolder;
    PlatformFiles files;
};

TEST_F(FilesContract, AppendsCreateAndReadsGiveTheWholeFile) {
    const Text record = gbk("猜词记录.txt");
    EXPECT_FALSE(files.exists(record));
    EXPECT_TRUE(files.append(record, "a\r\n"));
    EXPECT_TRUE(files.append(record, "b"));
    EXPECT_TRUE(files.exists(record));
    EXPECT_EQ(onDisk("猜词记录.txt"), "a\r\nb");
    EXPECT_EQ(files.read(record), "a\r\nb");
    auto input = files.openinput(record);
    ASSERT_TRUE(input);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*input), {}), "a\r\nb");
}

TEST_F(FilesContract, WhatIsNotAFileGivesNothing) {
    for (const Text& path : {gbkfolder, gbk("missing.txt")}) {
        EXPECT_FALSE(files.exists(path));
        EXPECT_FALSE(files.read(path));
        EXPECT_FALSE(files.openinput(path));
        EXPECT_FALSE(files.sethidden(path));
    }
}

TEST_F(FilesContract, WholeWritesReplaceAndLeaveNothingBeside) {
    const Text record = gbk("猜词记录.txt");
    ASSERT_TRUE(files.write(record, "first, the longer one"));
    EXPECT_TRUE(files.sethidden(record));
    EXPECT_TRUE(files.write(record, "second"));
    EXPECT_EQ(onDisk("猜词记录.txt"), "second");
    EXPECT_TRUE(files.write(record, ""));
    EXPECT_EQ(files.read(record), "");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(FilesContract, RefusedWritesChangeNothing) {
    ASSERT_TRUE(files.write(gbk("keep.txt"), "keep"));
    // A folder where the file would be, and a folder that does not exist.
    fs::create_directory(folder / "folder.txt");
    EXPECT_FALSE(files.write(gbk("folder.txt"), "lost"));
    EXPECT_FALSE(files.append(gbk("folder.txt"), "lost"));
    EXPECT_FALSE(files.write(programpath(folder / "nowhere" / "a.txt"), "lost"));
    EXPECT_FALSE(files.append(programpath(folder / "nowhere" / "a.txt"), "lost"));
    EXPECT_TRUE(fs::is_directory(folder / "folder.txt"));
    EXPECT_EQ(onDisk("keep.txt"), "keep");
    EXPECT_EQ(entries(), 2u);
}

TEST_F(FilesContract, TheCurrentFolderIsTheOneSet) {
    const fs::path before = fs::current_path();
    ASSERT_TRUE(files.setcurrentdirectory(gbkfolder));
    EXPECT_EQ(files.currentdirectory(), gbkfolder);
    EXPECT_FALSE(files.setcurrentdirectory(gbk("missing")));
    EXPECT_EQ(files.currentdirectory(), gbkfolder);
    fs::current_path(before);
}

} // namespace
} // namespace vantrel
