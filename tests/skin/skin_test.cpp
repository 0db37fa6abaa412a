/*
 * Tests how the program writes out, loads and attaches the skin engine, using the World fixture
 * and its scripted services. The tests check several behaviours. extractengine writes the engine
 * when it is missing. A file that fails to load is rewritten and tried again. Every built-in skin
 * block is well formed. A failing engine or an unwritable folder ends the run with a fatal log
 * line naming the right path. FileModules sits between the program and the scripted engine, so
 * that loading depends on the bytes actually on disk.
 */
#include "mainwindow/mainwindow.h"
#include "services/platform.h"
#include "skin/skin.h"
#include "skin/skinformat.h"
#include "skin/skintable.h"
#include "tests/support/world.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

using testing::World;

// Reads the whole file as raw bytes; a missing file gives an empty string.
std::string readfile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A path as the log quotes it: UTF-8, each backslash doubled.
std::string logged(const Text& path) {
    // For example the path C:\a comes back as C:\\a, matching how the log escapes quoted strings.
    std::string text;
    for (const char c : toutf8(path)) {
        text += c == '\\' ? std::string("\\\\") : std::string(1, c);
    }
    return text;
}

TEST(Skin, EngineIsWrittenWhenMissingAndAForeignOneOnlyOnLinux) {
    World world;
    extractengine(world.program);
    EXPECT_EQ(readfile(world.file("SkinH_EL.dll")), "test engine");

    // Overwrites the engine with foreign bytes, so the second extraction shows whether an existing
    // file is kept or replaced.
    std::ofstream(world.file("SkinH_EL.dll"), std::ios::trunc) << "someone else's";
    extractengine(world.program);
#ifdef _WIN32
    // A host's own engine that loads stays.
    EXPECT_EQ(readfile(world.file("SkinH_EL.dll")), "someone else's");
#else
    // Off Windows the test expects the foreign file to be overwritten regardless.
    EXPECT_EQ(readfile(world.file("SkinH_EL.dll")), "test engine");
#endif
}

// Loads the engine file as the system would: only the program's own bytes make a library with
// the entry point; a file with a PE header loads as some other library without it.
class FileModules : public Modules {
  public:
    FileModules(ScriptedModules& engine, const std::filesystem::path& file)
        : engine_(engine), file_(file) {}
    // Ignores both paths and judges by the file's current bytes. The exact test engine text loads
    // the scripted engine. Anything starting with MZ loads as a distinct module, the address of
    // other_, which exports nothing. Anything else fails with null. Every call counts in loads.
    void* load(const Text&, const Text&) override {
        const std::string bytes = readfile(file_);
        ++loads;
        if (bytes == "test engine") {
            return engine_.load(Text(), "SkinH_EL.dll"_t);
        }
        return bytes.starts_with("MZ") ? &other_ : nullptr;
    }
    void* symbol(void* module, const char* name) override {
        return module == &other_ ? nullptr : engine_.symbol(module, name);
    }
    // Counts only unloads of the foreign module, so unloaded shows whether the program released a
    // library that lacked the entry point.
    void unload(void* module) override { unloaded += module == &other_; }

    int loads = 0;
    int unloaded = 0;

  private:
    ScriptedModules& engine_;
    std::filesystem::path file_;
    int other_ = 0;
};

TEST(Skin, AnEngineFileThatDoesNotLoadIsWrittenAgainAndTheStartGoesOn) {
    // Two foreign files: an empty one, which fails to load outright, and one beginning with MZ,
    // which loads but has no entry point.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"the other architecture's", std::string("MZ\x90\0\x03\0\0\0PE\0\0d\x86", 14)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        std::ofstream(world.file("SkinH_EL.dll"), std::ios::binary) << c.bytes;
        FileModules modules(world.scripted.modules, world.file("SkinH_EL.dll"));
        // Same scripted services as the world's, except that modules is replaced by FileModules,
        // so each load follows what is on disk at that moment.
        Program program(world.kit, world.scripted.services().with(modules), programpath(world.dir_),
                        world.program.enginebytes());
        extractengine(program);
        attachskin(program, 2);
        EXPECT_EQ(world.attached.size(), 1u);
        EXPECT_EQ(readfile(world.file("SkinH_EL.dll")), "test engine");
        // Linux replaces the foreign file before loading; Windows after it failed to.
        EXPECT_LE(modules.loads, 2);
        // Traced: the MZ file loaded, lacked the entry point and was released, then the file was
        // rewritten and loaded again, giving loads 2 and unloaded 1. An empty file returns null,
        // so there is nothing to unload. A single load means the file was replaced before any
        // attempt, so nothing was unloaded.
        EXPECT_EQ(modules.unloaded, modules.loads == 2 && !c.bytes.empty() ? 1 : 0);
        EXPECT_EQ(world.take().find("fatal"), std::string::npos);
    }
}

// Numbers 1 to skincount must each give a block starting with .SHE that names its own number; 0
// and 34 are expected to give empty blocks.
TEST(Skin, EveryBlockIsASkinCarryingItsNumber) {
    for (int n = 1; n <= skincount; ++n) {
        const auto block = skinblock(n);
        ASSERT_GE(block.size(), 4u);
        EXPECT_EQ(std::string(block.begin(), block.begin() + 4), ".SHE");
        EXPECT_EQ(skinnumber(block), n);
    }
    EXPECT_TRUE(skinblock(0).empty());
    EXPECT_TRUE(skinblock(34).empty());
}

TEST(Skin, AttachHandsSkinTwoToTheEngine) {
    World world;
    std::vector<unsigned char> seen;
    attachskin(world.program, 2);
    ASSERT_EQ(world.attached.size(), 1u);
    // Only the size handed to the engine is checked against skinblock(2); the address is not
    // compared.
    EXPECT_EQ(world.attached[0].second, static_cast<int>(skinblock(2).size()));
    // An out-of-range number still reaches the engine, as a null pointer with size 0.
    attachskin(world.program, 40);
    EXPECT_EQ(world.attached[1], std::make_pair(static_cast<const void*>(nullptr), 0));
    // Loaded once for the whole run.
    EXPECT_EQ(world.take(), "load \"SkinH_EL.dll\"\n");
}

TEST(Skin, AnEngineThatStillFailsEndsTheProgramNamingItsFile) {
    // A library that fails to load and one that loads without the entry point must both end the
    // run the same way.
    for (const bool loadable : {false, true}) {
        World world;
        world.scripted.modules.setloadable(loadable);
        world.scripted.modules.setentrypoint(false);
        world.then([](World&) { ADD_FAILURE() << "the program went on"; });
        // run returns nonzero without reaching the then callback, which would record a failure.
        EXPECT_NE(world.run(), 0);
        const std::string log = world.take();
        // Tried, written again, tried once more.
        EXPECT_EQ(log.find("load \"SkinH_EL.dll\"\nload \"SkinH_EL.dll\"\nfatal \"无法加载 " +
                           logged(world.gbkfile("SkinH_EL.dll")) +
                           " 或找不到其入口 SkinH_AttachRes"),
                  0u)
            << log;
        // The fatal end comes before the main window opens and before any get appears in the log.
        EXPECT_EQ(log.find("window main opened"), std::string::npos);
        EXPECT_EQ(log.find("get "), std::string::npos);
    }
}

// Writes nothing, as a folder the program cannot write (C:\\Program Files) does.
class ReadOnlyFiles : public PlatformFiles {
  public:
    // Every write fails, so the engine file can never be extracted.
    bool write(const Text&, const Bytes&) override { return false; }
};

TEST(Skin, AFolderThatCannotBeWrittenIsNamedInsteadOfTheEngine) {
    World world;
    ReadOnlyFiles files;
    world.scripted.modules.setloadable(false);
    Services services = world.scripted.services();
    // The world's services with files swapped for ReadOnlyFiles, listed in the order Services
    // takes them.
    Program program(world.kit,
                    {services.http, services.shell, files, services.clock, services.random,
                     services.modules, services.sound},
                    programpath(world.dir_), world.program.enginebytes());
    // run ends the program by throwing ProgramEnded, which carries the exit code.
    try {
        program.run(openmainwindow);
        ADD_FAILURE() << "the program went on";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.code, 1);
    }
    const std::string log = world.take();
    EXPECT_NE(log.find("fatal \"程序所在的文件夹无法写入：\\n" + logged(programpath(world.dir_))),
              std::string::npos)
        << log;
    // The folder message replaces the load failure message; it does not precede it.
    EXPECT_EQ(log.find("无法加载"), std::string::npos);
}

} // namespace
} // namespace vantrel
