#include "kit/qt/keyfilter.h"

#include <QKeyEvent>
#include <QMetaEnum>
#include <QWidget>

namespace vantrel::qt {

std::string keyname(int key) {
    const char* name = QMetaEnum::fromType<Qt::Key>().valueToKey(key);
    if (!name) {
        return {};
    }
    const std::string full(name);
    return full.rfind("Key_", 0) == 0 ? full.substr(4) : full;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const std::string name = keyname(key->key());
    // A key not taken goes on to its control and up to the frame, and passes here again on
    // the way: asking again takes nothing then either.
    return !name.empty() &&
           take_(static_cast<QWidget*>(watched)->window(), name, key->isAutoRepeat());
}

} // namespace vantrel::qt
