// The Windows services on real files: GBK paths through code page 936, whole-file writes that
// leave nothing half done, the hidden attribute, and a library search that never looks in
// the current folder.
#include "services/platform.h"
#include "services/windows/files.h"
#include "services/windows/system.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

class WindowsServices : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("vantrel-windows-" + std::to_string(std::random_device()()));
        // A Chinese folder: every path below goes through code page 936.
        folder /= L"猜词 游戏";
        fs::create_directories(folder);
        gbkfolder = programpath(folder);
        ASSERT_FALSE(gbkfolder.empty());
    }
    void TearDown() override {
        std::error_code ignored;
        fs::current_path(fs::temp_directory_path(), ignored);
        for (const auto& entry : fs::recursive_directory_iterator(folder.parent_path(), ignored)) {
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        fs::remove_all(folder.parent_path(), ignored);
    }
    Text gbk(const std::string& utf8name) const { return gbkfolder + "\\" + fromutf8(utf8name); }
    fs::path wide(const std::string& utf8name) const { return folder / utf8topath(utf8name); }
    std::size_t entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path folder;
    Text gbkfolder;
    WindowsFiles files;
};

std::string readwide(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST_F(WindowsServices, GbkPathsNameTheFilesWindowsShows) {
    const Text record = gbk("猜词记录.txt");
    EXPECT_FALSE(files.exists(record));
    EXPECT_TRUE(files.append(record, "a\r\n"));
    EXPECT_TRUE(files.append(record, "b"));
    EXPECT_EQ(readwide(wide("猜词记录.txt")), "a\r\nb");
    EXPECT_TRUE(files.exists(record));
    EXPECT_EQ(files.read(record), "a\r\nb");
    auto input = files.openinput(record);
    ASSERT_TRUE(input);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*input), {}), "a\r\nb");
    // A folder is not a file, and a missing file has no content.
    EXPECT_FALSE(files.exists(gbkfolder));
    EXPECT_FALSE(files.read(gbkfolder));
    EXPECT_FALSE(files.read(gbk("missing.txt")));
    EXPECT_FALSE(files.openinput(gbk("missing.txt")));
}

TEST_F(WindowsServices, BytesThatAreNotGbkNameNoFile) {
    // 0x81 0x20 is no GBK character: it must not become some neighbouring name.
    const Text bad = gbkfolder + "\\a\x81\x20.txt";
    EXPECT_FALSE(files.write(bad, "x"));
    EXPECT_FALSE(files.append(bad, "x"));
    EXPECT_FALSE(files.exists(bad));
    EXPECT_EQ(entries(), 0u);
}

TEST_F(WindowsServices, WholeWritesReplaceKeepHiddenAndLeaveNoDebris) {
    const Text record = gbk("猜词记录.txt");
    ASSERT_TRUE(files.write(record, "first"));
    ASSERT_TRUE(files.sethidden(record));
    // Hidden alone (Wine shows every file as to be archived as well).
    EXPECT_EQ(GetFileAttributesW(wide("猜词记录.txt").c_str()) & ~FILE_ATTRIBUTE_ARCHIVE,
              DWORD{FILE_ATTRIBUTE_HIDDEN});
    EXPECT_TRUE(files.write(record, "second, longer"));
    EXPECT_EQ(readwide(wide("猜词记录.txt")), "second, longer");
    EXPECT_TRUE(GetFileAttributesW(wide("猜词记录.txt").c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(files.write(record, ""));
    EXPECT_EQ(readwide(wide("猜词记录.txt")), "");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(WindowsServices, RefusedWritesLeaveEverythingAsItWas) {
    const Text locked = gbk("只读.txt");
    ASSERT_TRUE(files.write(locked, "keep"));
    SetFileAttributesW(wide("只读.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(files.write(locked, "lost"));
    fs::create_directory(wide("folder.txt"));
    EXPECT_FALSE(files.write(gbk("folder.txt"), "lost"));
    EXPECT_FALSE(files.sethidden(gbk("missing.txt")));
    EXPECT_EQ(readwide(wide("只读.txt")), "keep");
    EXPECT_EQ(entries(), 2u);
    // A folder that does not exist takes no file.
    EXPECT_FALSE(files.write(gbk("nowhere\\a.txt"), "lost"));
}

// A folder that takes no new file, made before the test (VANTREL_SEALED_FOLDER, holding a
// record file of an earlier run): under Wine, as root, no folder refuses a new file unless it
// is immutable, which only Linux can make it.
TEST(WindowsSealedFolder, TheFileInItIsWrittenWhereItStands) {
    const char* sealed = std::getenv("VANTREL_SEALED_FOLDER");
    if (!sealed) {
        GTEST_SKIP() << "VANTREL_SEALED_FOLDER names no folder";
    }
    const fs::path folder = hostpath(sealed);
    WindowsFiles files;
    if (files.write(programpath(folder / "new.txt"), "x")) {
        fs::remove(folder / "new.txt");
        GTEST_SKIP() << "the folder takes new files";
    }
    const Text record = programpath(folder / L"猜词记录.txt");
    EXPECT_TRUE(files.write(record, ""));
    EXPECT_EQ(readwide(folder / L"猜词记录.txt"), "");
    EXPECT_TRUE(files.append(record, "entry"));
    EXPECT_TRUE(files.write(record, "whole"));
    EXPECT_EQ(readwide(folder / L"猜词记录.txt"), "whole");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(WindowsServices, CurrentDirectoryIsGbkOrNothing) {
    ASSERT_TRUE(files.setcurrentdirectory(gbkfolder));
    EXPECT_EQ(files.currentdirectory(), gbkfolder);
    // A folder whose name GBK cannot write has no text the program could use.
    const fs::path korean = folder / L"\xD55C\xAE00";
    fs::create_directory(korean);
    ASSERT_TRUE(SetCurrentDirectoryW(korean.c_str()));
    EXPECT_EQ(files.currentdirectory(), "");
    EXPECT_FALSE(files.setcurrentdirectory(gbk("missing")));
}

TEST_F(WindowsServices, APlantedLibraryInTheCurrentFolderIsNeverLoaded) {
    const fs::path planted = wide("SkinH_EL.dll");
    fs::copy_file(hostpath(PLANTED_DLL), planted);
    ASSERT_TRUE(files.setcurrentdirectory(gbkfolder));
    WindowsModules modules;
    // Beside the program it is missing; the bare name must not find the current folder's.
    EXPECT_EQ(modules.load(gbk("elsewhere\\SkinH_EL.dll"), "SkinH_EL.dll"), nullptr);
    // By its full path it loads.
    void* module = modules.load(gbk("SkinH_EL.dll"), "SkinH_EL.dll");
    ASSERT_NE(module, nullptr);
    EXPECT_NE(modules.symbol(module, "planted"), nullptr);
    EXPECT_EQ(modules.symbol(module, "missing"), nullptr);
    FreeLibrary(static_cast<HMODULE>(module));
}

TEST(WindowsClock, ReadsTheLocalTime) {
    WindowsClock clock;
    SYSTEMTIME before{};
    GetLocalTime(&before);
    const DateTime now = clock.now();
    EXPECT_EQ(now.year, before.wYear);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    // The count moves on; how far a sleep carries it depends on the timer's granularity.
    const std::uint32_t first = clock.tickcount();
    Sleep(100);
    EXPECT_GT(clock.tickcount() - first, 0u);
}

TEST(HostPath, UnixPathsUnderWineBecomeDrivePaths) {
    EXPECT_EQ(hostpath("C:\\Games\\猜词").wstring(), L"C:\\Games\\猜词");
    if (GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")) {
        EXPECT_EQ(hostpath("/tmp/猜词").wstring(), L"Z:\\tmp\\猜词");
    }
}

} // namespace
} // namespace vantrel
