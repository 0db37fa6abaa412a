// SkinH_AttachRes: reads one skin block and from then on paints every window of the calling
// thread in it: the windows that exist now and, through a creation hook, every later one.
// Another call switches every window to the new skin; a block that is no skin changes nothing.
#include "skin/skinformat.h"
#include "skinengine/win32/edges.h"
#include "skinengine/win32/skinned.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vantrel::skinengine {

namespace {

// What the engine keeps between calls. Calls come from any thread, paints from each thread
// that attached, so both go through the lock.
struct State {
    SRWLOCK lock = SRWLOCK_INIT;
    std::shared_ptr<const Look> look;
    std::vector<std::pair<DWORD, HHOOK>> hooks; // one creation hook per thread that attached
};

State& state() {
    static State kept;
    return kept;
}

HINSTANCE module = nullptr;

void attach(const Skin& skin) {
    auto look = std::make_shared<const Look>(skin);
    State& kept = state();
    const DWORD thread = GetCurrentThreadId();
    AcquireSRWLockExclusive(&kept.lock);
    kept.look = std::move(look);
    const bool hooked = std::any_of(kept.hooks.begin(), kept.hooks.end(),
                                    [thread](const auto& hook) { return hook.first == thread; });
    if (!hooked) {
        if (HHOOK hook = SetWindowsHookExW(WH_CBT, creationhook, module, thread)) {
            kept.hooks.emplace_back(thread, hook);
        }
    }
    hookedges(GetModuleHandleW(nullptr));
    ReleaseSRWLockExclusive(&kept.lock);
    // The old look goes with its last painter; the windows repaint in the new one.
    skinthread();
}

void detach() {
    State& kept = state();
    AcquireSRWLockExclusive(&kept.lock);
    for (const auto& [thread, hook] : kept.hooks) {
        UnhookWindowsHookEx(hook);
    }
    kept.hooks.clear();
    unhookedges();
    ReleaseSRWLockExclusive(&kept.lock);
    // Windows of other threads cannot be released from here; the program has only one.
    unskinthread();
    AcquireSRWLockExclusive(&kept.lock);
    kept.look.reset();
    ReleaseSRWLockExclusive(&kept.lock);
}

} // namespace

std::shared_ptr<const Look> currentlook() {
    State& kept = state();
    AcquireSRWLockShared(&kept.lock);
    std::shared_ptr<const Look> look = kept.look;
    ReleaseSRWLockShared(&kept.lock);
    return look;
}

} // namespace vantrel::skinengine

// The caller releases the block when the call returns: everything is copied out during it.
extern "C" int __stdcall SkinH_AttachRes(const void* block, int size, const char* /*key*/, int, int,
                                         int) {
    try {
        const auto skin = vantrel::readskin(block, size);
        if (!skin) {
            return 0;
        }
        vantrel::skinengine::attach(*skin);
        return 1;
    } catch (...) {
        return 0; // out of memory: the windows keep the look they have
    }
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        vantrel::skinengine::module = instance;
        DisableThreadLibraryCalls(instance);
    } else if (reason == DLL_PROCESS_DETACH && !reserved) {
        // Unloaded while the process goes on: no hook or window may point into the DLL.
        vantrel::skinengine::detach();
    }
    return TRUE;
}
