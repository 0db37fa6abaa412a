// SkinH_AttachRes: takes one skin block and draws every current and future window of the
// process in it, through the application's palette, style and style sheet.
#include "services/skinentry.h"
#include "skin/skinformat.h"
#include "skinengine/qt/arrowstyle.h"
#include "skinengine/qt/skinstyle.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

extern "C" __attribute__((visibility("default"))) int SKINENTRY_CALL
SkinH_AttachRes(const void* block, int size, const char* /*key*/, int, int, int) {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application) {
        return 0;
    }
    // Everything needed is copied out during the call: the caller releases the block after.
    const auto skin = vantrel::readskin(block, size);
    if (!skin) {
        return 0;
    }
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(new vantrel::skinengine::ArrowStyle(fusion, *skin));
    }
    QApplication::setPalette(vantrel::skinengine::skinpalette(*skin));
    application->setStyleSheet(vantrel::skinengine::skinstylesheet(*skin));
    return 1;
}
