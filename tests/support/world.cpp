/*
 * Builds a whole program for one test in a folder of its own, with a headless kit and scripted
 * services that both write to one log, and records every block the scripted services attach. The
 * kit asks its driver for input; each call runs the next action queued with then, and returns
 * false once none is left. run starts the program on its main window and returns its exit code.
 * The destructor steps out of the folder and then removes it.
 */
#include "tests/support/world.h"

#include "mainwindow/mainwindow.h"
#include "tests/support/exampleaddresses.h"

#include <atomic>
#include <random>

namespace vantrel::testing {

namespace {

// The random number is drawn once per process and the counter counts worlds within it, so
// side-by-side programs and successive worlds get different names; remove_all clears a leftover
// folder of the same name before it is made again.
std::filesystem::path freshfolder() {
    // Test programs may run side by side: each takes its own name.
    static const auto run = std::random_device()();
    static std::atomic<int> counter{0};
    const auto path = std::filesystem::temp_directory_path() /
                      ("vantrel-test-" + std::to_string(run) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

// Passed as sizeof minus one, so the program gets the 11 letters without the closing zero byte.
constexpr unsigned char testengine[] = "test engine";

} // namespace

// Members are built in the header's declaration order, so the folder, log, kit and scripted
// services all exist before program is handed them; a given web client is joined to the scripted
// services through with.
World::World(Http* web)
    : dir_(freshfolder()), kit(log),
      scripted(log, [this](const void* block, int size) { attached.emplace_back(block, size); }),
      program(kit, web ? scripted.services().with(*web) : scripted.services(), programpath(dir_),
              {testengine, sizeof testengine - 1}) {
    program.addresses() = exampleaddresses();
    kit.setdriver([this] {
        if (actions_.empty()) {
            return false;
        }
        // The action is popped before it runs, so actions it queues with then come after the rest
        // of the queue.
        Action action = std::move(actions_.front());
        actions_.pop_front();
        action(*this);
        return true;
    });
}

World::~World() {
    std::error_code ignored;
    // The program made the folder current; Windows removes no process's current folder.
    std::filesystem::current_path(dir_.parent_path(), ignored);
    std::filesystem::remove_all(dir_, ignored);
}

int World::run() {
    try {
        // A program that ends by throwing ProgramEnded still yields a code, taken from the
        // exception.
        return program.run(openmainwindow);
    } catch (const ProgramEnded& ended) {
        return ended.code;
    }
}

Text World::gbkfile(const std::string& name) const {
    // The path the named file has in this world's folder, turned back into the program's own text
    // by programpath.
    return programpath(file(name));
}

std::string World::take() {
    // Clearing the stream after reading it means the next take returns only what was printed
    // since.
    std::string text = log.str();
    log.str({});
    return text;
}

} // namespace vantrel::testing
