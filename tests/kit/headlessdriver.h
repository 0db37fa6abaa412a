// The kit contract's driver on the headless kit: a person's input is the kit's own operator
// actions, run from inside the kit's loops; a virtual clock ticks the timers.
#pragma once

#include "kit/headless/headlesskit.h"
#include "tests/kit/driver.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantrel::testing {

class HeadlessDriver {
  public:
    static constexpr const char* name = "headless";
    static constexpr bool drawn = false;

    HeadlessDriver() : kit_(log_) {
        kit_.setdriver([this] {
            if (steps_.empty()) {
                return false;
            }
            Step step = std::move(steps_.front());
            steps_.pop_front();
            if (!step.ready()) {
                throw std::logic_error("a step ran before it was ready");
            }
            step.act();
            return true;
        });
    }

    HeadlessKit& kit() { return kit_; }
    // What the kit has printed so far.
    std::string log() const { return log_.str(); }
    Window& open(const ui::Window& definition, Handlers handlers) {
        kit_.open(definition, std::move(handlers));
        return *kit_.find(definition.id);
    }
    // Runs act from inside the kit's innermost loop, once the steps before it have run.
    HeadlessDriver& when(std::function<bool()> ready, std::function<void()> act) {
        steps_.push_back({std::move(ready), std::move(act)});
        return *this;
    }

    // The left button goes down and comes up again over the control.
    void press(Window& window, std::string_view control) {
        HeadlessWindow& shown = of(window);
        shown.press(control);
        if (ui::findcontrol(window.definition(), control)->kind == ui::Kind::button) {
            shown.click(control);
        }
    }
    void type(Window& window, std::string_view control, std::string_view utf8) {
        of(window).type(control, fromutf8(utf8));
    }
    void choose(Window& window, std::string_view control, std::string_view utf8) {
        of(window).choose(control, fromutf8(utf8));
    }
    void select(Window& window, std::string_view control, int row) {
        of(window).select(control, row);
    }
    // The kit has no focus: Space clicks the control, as on a focused button; held: the key's
    // auto-repeat.
    void key(Window& window, std::string_view control, std::string_view key, bool held = false) {
        if (key == "Space") {
            of(window).click(control);
        } else {
            of(window).key(key, held);
        }
    }
    void choosemenu(Window& window, std::string_view utf8) {
        of(window).choosemenu(fromutf8(utf8));
    }
    // Nothing is shown here: the definition's tip stands for it.
    std::string tooltip(Window& window, std::string_view control) {
        return std::string(ui::findcontrol(window.definition(), control)->tooltip);
    }
    // A box nobody answers is answered as Enter would; the kit has no focus to move.
    void enterinnextbox() {}
    void focus(Window&, std::string_view) {}
    void typefocused(std::string_view) { throw std::logic_error("no keyboard here"); }
    // A disabled window refuses the close box.
    void closebox(Window& window) {
        try {
            of(window).close();
        } catch (const ActionError&) {
        }
    }
    // Each millisecond passes in turn; every running timer ticks once its period is over.
    void pump(int milliseconds, const std::function<bool()>& done = {}) {
        for (int now = 1; now <= milliseconds && !(done && done()); ++now) {
            std::vector<HeadlessWindow*> live;
            kit_.newest([&](CoreWindow& window) {
                live.push_back(&static_cast<HeadlessWindow&>(window));
                return false;
            });
            for (HeadlessWindow* window : live) {
                for (const ui::Control& control : window->definition().controls) {
                    const int period = control.kind == ui::Kind::timer && window->alive()
                                           ? window->period(control.name)
                                           : 0;
                    if (period > 0 && now % period == 0) {
                        window->tick(control.name, 1);
                    }
                }
            }
        }
    }

    bool enabled(Window& window) { return of(window).enabled(); }
    Window* owner(Window& window) { return of(window).opener(); }
    ui::Rgb colour(Window& window, std::string_view control) { return of(window).colour(control); }

    // Nothing is drawn here; the contract's drawing cases are left out.
    Box outer(Window&) { return {}; }
    Box client(Window&) { return {}; }
    Box screen(Window&) { return {}; }
    std::optional<Box> place(Window&, std::string_view) { return std::nullopt; }
    bool shown(Window&, std::string_view) { return false; }
    bool hand(Window&, std::string_view) { return false; }
    bool above(Window&, std::string_view, std::string_view) { return false; }
    std::string focused(Window&) { return ""; }
    std::optional<Picture> picture(const std::filesystem::path&) { return std::nullopt; }

  private:
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    static HeadlessWindow& of(Window& window) { return static_cast<HeadlessWindow&>(window); }

    std::ostringstream log_;
    HeadlessKit kit_;
    std::deque<Step> steps_;
};

using KitDriver = HeadlessDriver;

} // namespace vantrel::testing
