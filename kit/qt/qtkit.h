// The UI kit on Qt 6 Widgets. Needs a QApplication made before it; sets the program's default
// font and icon on it.
#pragma once

#include "kit/corekit.h"
#include "kit/qt/keyfilter.h"
#include "kit/qt/qtwindow.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

class QEventLoop;

namespace vantrel::qt {

class QtKit final : public KitOf<QtWindow> {
  public:
    QtKit();
    ~QtKit() override;

    Answer message(const Text& text, const Text& caption, Buttons buttons, Icon icon,
                   Answer preferred = Answer::ok) override;
    [[noreturn]] void fatal(const Text& text) override;

    // The file dialogs' last choices, kept for the run, one for opening and one for saving:
    // the next dialog of the kind, in any window, starts where the last one ended.
    std::optional<QString>& lastfile(bool save) { return save ? lastsave_ : lastfile_; }

  private:
    std::unique_ptr<CoreWindow> make(const ui::Window& definition, Handlers handlers,
                                     CoreWindow* opener) override;
    void present(CoreWindow& window) override;
    void activate(CoreWindow& window) override;
    void loop(const CoreWindow* until) override;
    void wake() override;

    KeyFilter keys_;
    // The running loops, innermost last, each with the window it runs until.
    std::vector<std::pair<QEventLoop*, const CoreWindow*>> loops_;
    std::optional<QString> lastfile_;
    std::optional<QString> lastsave_;
};

} // namespace vantrel::qt
