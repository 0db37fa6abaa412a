// The toolkit-neutral half of a kit, written once: the window list, creating and opening
// windows, the modal bookkeeping and quitting. Each kit completes it with its windows and its
// loops.
#pragma once

#include "kit/corewindow.h"
#include "kit/kit.h"

#include <memory>
#include <string_view>
#include <vector>

namespace vantrel {

class CoreKit : public Kit {
  public:
    void open(const ui::Window& definition, Handlers handlers) final;
    void openmodal(const ui::Window& definition, Handlers handlers) final;
    int run() final;
    void quit(int code) final;

    bool quitting() const { return quitting_; }
    // The newest live window made from that definition, or of that id (main, library, game,
    // results); null when there is none.
    CoreWindow* find(const ui::Window& definition) const;
    CoreWindow* find(std::string_view id) const;
    // The newest live window.
    CoreWindow* topmost() const {
        return newest([](const CoreWindow&) { return true; });
    }
    // The newest live window that passes the test, or null.
    template <class Test> CoreWindow* newest(Test test) const {
        for (auto window = windows_.rbegin(); window != windows_.rend(); ++window) {
            if ((*window)->alive() && test(**window)) {
                return window->get();
            }
        }
        return nullptr;
    }
    // How many modal windows have been opened so far.
    int modals() const { return modals_; }

  protected:
    ~CoreKit() override;
    // Ends every window before the kit's own parts go.
    void closeall();

    // The primitives. A new window of the kit's own, built; opener is the window a modal one
    // is opened from, null for others.
    virtual std::unique_ptr<CoreWindow> make(const ui::Window& definition, Handlers handlers,
                                             CoreWindow* opener) = 0;
    // Shows a window made and told it was created.
    virtual void present(CoreWindow& window) = 0;
    // Brings a window to the front.
    virtual void activate(CoreWindow& window) = 0;
    // Takes and handles input until the window is gone (null: until no window is left) or the
    // program quits.
    virtual void loop(const CoreWindow* until) = 0;
    // Tells the running loops to look at their ends again: a window went, or the program quits.
    virtual void wake() {}
    // Whether a loop that runs until that window is gone (null: until no window is left) ends.
    bool ended(const CoreWindow* until) const;

  private:
    friend class CoreWindow;
    std::shared_ptr<CoreWindow> create(const ui::Window& definition, Handlers handlers,
                                       const std::shared_ptr<CoreWindow>& opener,
                                       std::vector<std::weak_ptr<CoreWindow>> under);
    bool anyalive() const;

    std::vector<std::shared_ptr<CoreWindow>> windows_;
    bool quitting_ = false;
    int code_ = 0;
    int modals_ = 0;
};

// A kit whose windows are found as the kit's own kind of window.
template <class Shown> class KitOf : public CoreKit {
  public:
    Shown* find(const ui::Window& definition) const {
        return static_cast<Shown*>(CoreKit::find(definition));
    }
    Shown* find(std::string_view id) const { return static_cast<Shown*>(CoreKit::find(id)); }
};

} // namespace vantrel
