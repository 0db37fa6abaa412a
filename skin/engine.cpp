#include "services/skinentry.h"
#include "skin/skin.h"
#include "skin/skintable.h"
#include "text/paths.h"

#include <algorithm>
#include <vector>

namespace vantrel {

namespace {

const Text& enginename() {
    return "SkinH_EL.dll"_t;
}

#ifdef _WIN32
// A Windows host may keep an engine of their own there, so long as it loads.
constexpr bool replacesforeign = false;
#else
// The engine is the program's own: any other file there (an older version's, the Windows
// engine copied over with the library) would fail to load, or load something that is not ours.
constexpr bool replacesforeign = true;
#endif

// The program's own engine written over whatever is there, hidden; false when it cannot be.
bool writeengine(Program& program, const Text& path) {
    Files& files = program.services().files;
    const Bytes bytes(program.enginebytes().begin(), program.enginebytes().end());
    if (!files.write(path, bytes)) {
        return false;
    }
    files.sethidden(path);
    return true;
}

// The engine's entry point, or null. A library without it is let go again, so that its file
// can be replaced (Windows keeps a loaded library's file in use).
void* engineentry(Program& program, const Text& path) {
    Modules& modules = program.services().modules;
    void* module = modules.load(path, enginename());
    void* entry = module ? modules.symbol(module, skinentryname) : nullptr;
    if (module && !entry) {
        modules.unload(module);
    }
    return entry;
}

} // namespace

void extractengine(Program& program) {
    Files& files = program.services().files;
    const Text path = program.programfile(enginename());
    if (!files.exists(path)) {
        writeengine(program, path);
        return;
    }
    if (replacesforeign) {
        const std::optional<Bytes> found = files.read(path);
        const auto own = program.enginebytes();
        if (!found || !std::equal(found->begin(), found->end(), own.begin(), own.end(),
                                  [](char a, unsigned char b) {
                                      return static_cast<unsigned char>(a) == b;
                                  })) {
            writeengine(program, path);
        }
    }
}

void attachskin(Program& program, int n) {
    void*& entry = program.skinentry();
    if (!entry) {
        const Text path = program.programfile(enginename());
        entry = engineentry(program, path);
        if (!entry) {
            // Whatever is there (an empty file, the other architecture's engine unzipped over
            // this one) is replaced by the program's own, once, before the host is bothered.
            if (writeengine(program, path)) {
                entry = engineentry(program, path);
            } else if (!program.services().files.exists(path)) {
                // Nothing could be written at all: the folder is the trouble, not the engine.
                program.kit().fatal("程序所在的文件夹无法写入：\n"_t + program.programdirectory() +
                                    "\n请把整个文件夹复制到可以写入的地方（例如“文档”或桌面）"
                                    "后再启动。"_t);
            }
        }
        if (!entry) {
            // Named as the system names it, for the host to find.
            program.kit().fatal("无法加载 "_t + shownpath(path) + " 或找不到其入口 "_t +
                                skinentryname + "，程序将退出。"_t);
        }
    }
    // The engine reads the block during the call only, so a fresh copy is released at once.
    const std::span<const unsigned char> skin = skinblock(n);
    std::vector<unsigned char> block(skin.begin(), skin.end());
    reinterpret_cast<SkinEntry>(entry)(block.empty() ? nullptr : block.data(),
                                       static_cast<int>(block.size()), "", 0, 0, 0);
}

} // namespace vantrel
