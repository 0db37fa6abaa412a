#include "kit/qt/frame.h"
#include "kit/qt/qtwindow.h"
#include "text/paths.h"

#include <QImage>
#include <QPixmap>
#include <QSaveFile>

namespace vantrel::qt {

bool QtWindow::writepicture(const Text& path) {
    const std::filesystem::path native = nativepath(path);
    if (native.empty() || !frame_) {
        return false;
    }
    // In full screen the frame is the whole screen, so its picture is the full-screen one.
    const QImage picture = frame_->grab().toImage();
    if (picture.isNull()) {
        return false;
    }
    // Written aside and put in place at the end: a file cut short is never left under the name.
    QSaveFile file(QString::fromStdString(pathtoutf8(native)));
    return file.open(QIODevice::WriteOnly) && picture.save(&file, "PNG") && file.commit();
}

} // namespace vantrel::qt
