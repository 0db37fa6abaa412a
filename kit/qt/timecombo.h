// The drop-down combo box: a list the operator picks from and, unless it only takes an item of
// its list, an edit field he may type into. Only a pick from the list counts as choosing an item.
#pragma once

#include "ui/definition.h"

#include <QComboBox>

#include <functional>

namespace vantrel::qt {

class TimeCombo : public QComboBox {
  public:
    TimeCombo(const ui::Control& control, QWidget* parent);

    std::function<void()> onitemchosen;
    // The list's items replaced; the text in the field stays.
    void setitems(const QStringList& items);

    void showPopup() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void additem(const QString& item);
    int dropheight_;
};

} // namespace vantrel::qt
