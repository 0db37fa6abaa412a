// Keys pressed anywhere in one of the kit's windows, handed to that window before the control
// in focus sees them: a focused button would otherwise take the arrows to move the focus.
#pragma once

#include <QObject>

#include <functional>
#include <string>
#include <utility>

class QWidget;

namespace vantrel::qt {

// The key's name as Qt names it without Key_ ("PageDown", "B", "Period"); empty for a key
// Qt has no name for.
std::string keyname(int key);

class KeyFilter : public QObject {
  public:
    // take: the window whose frame the key went down in, and whether it took the key.
    using Take = std::function<bool(QWidget* frame, const std::string& name, bool repeat)>;
    explicit KeyFilter(Take take) : take_(std::move(take)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Take take_;
};

} // namespace vantrel::qt
