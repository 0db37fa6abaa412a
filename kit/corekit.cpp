#include "kit/corekit.h"

#include <algorithm>

namespace vantrel {

CoreKit::~CoreKit() = default;

void CoreKit::closeall() {
    windows_.clear();
}

bool CoreKit::anyalive() const {
    return topmost() != nullptr;
}

bool CoreKit::ended(const CoreWindow* until) const {
    return quitting_ || (until ? !until->alive() : !anyalive());
}

CoreWindow* CoreKit::find(const ui::Window& definition) const {
    return newest([&](const CoreWindow& window) { return &window.definition() == &definition; });
}

CoreWindow* CoreKit::find(std::string_view id) const {
    return newest([&](const CoreWindow& window) { return window.definition().id == id; });
}

std::shared_ptr<CoreWindow> CoreKit::create(const ui::Window& definition, Handlers handlers,
                                            const std::shared_ptr<CoreWindow>& opener,
                                            std::vector<std::weak_ptr<CoreWindow>> under) {
    if (quitting_) {
        return nullptr;
    }
    // Windows that are gone and whose handlers have all returned are no longer reachable.
    std::erase_if(windows_, [](const auto& window) { return !window->alive() && !window->busy(); });
    std::shared_ptr<CoreWindow> window = make(definition, std::move(handlers), opener.get());
    window->opener_ = opener;
    window->under_ = std::move(under);
    windows_.push_back(window);
    window->raise("", Event::created);
    if (window->alive() && !quitting_) {
        present(*window);
        window->presented();
    }
    return window;
}

void CoreKit::open(const ui::Window& definition, Handlers handlers) {
    create(definition, std::move(handlers), nullptr, {});
}

void CoreKit::openmodal(const ui::Window& definition, Handlers handlers) {
    if (quitting_) {
        return;
    }
    // Every window is disabled until the new one is gone; the newest that took input is the
    // one whose handler opens it, and owns it.
    std::shared_ptr<CoreWindow> opener;
    std::vector<std::weak_ptr<CoreWindow>> under;
    for (const auto& window : windows_) {
        if (window->alive()) {
            if (window->enabled()) {
                opener = window;
            }
            under.push_back(window);
            window->disable();
        }
    }
    ++modals_;
    const std::shared_ptr<CoreWindow> window =
        create(definition, std::move(handlers), opener, under);
    if (!window) {
        for (const auto& each : under) {
            if (const auto other = each.lock()) {
                other->reenable();
            }
        }
        return;
    }
    loop(window.get());
    // The window under the modal one takes its place in front again.
    if (opener && opener->alive() && !quitting_) {
        activate(*opener);
    }
}

int CoreKit::run() {
    if (!quitting_ && anyalive()) {
        loop(nullptr);
    }
    return code_;
}

void CoreKit::quit(int code) {
    if (quitting_) {
        return;
    }
    quitting_ = true;
    code_ = code;
    // Newest first, so a modal window goes before the window it was opened from.
    for (auto window = windows_.rbegin(); window != windows_.rend(); ++window) {
        (*window)->vanish();
    }
    wake();
}

} // namespace vantrel
