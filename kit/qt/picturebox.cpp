/*
 * Shows a control's picture in a widget. The picture's bytes are wrapped without a copy: an
 * animated control plays them through a QMovie reading from an in-memory buffer, and any other
 * control decodes them once into a still pixmap. Each paint fills the window colour, then fits and
 * centres the current frame. A still keeps one copy rescaled to the screen's pixel size, so
 * repeated paints reuse it. A left click calls onpress when it is set.
 */
#include "kit/qt/picturebox.h"
#include "kit/picturebytes.h"

#include "ui/picturefit.h"

#include <QMouseEvent>
#include <QMovie>
#include <QPainter>

namespace vantrel::qt {

PictureBox::PictureBox(const ui::Control& control, QWidget* parent) : QWidget(parent) {
    const auto bytes = picturebytes(control.picture);
    // With no picture, movie_ and still_ stay empty, so frame() is null and paintEvent only fills
    // the background.
    if (bytes.empty()) {
        return;
    }
    // The bytes live as long as the program: no copy.
    bytes_ = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                     static_cast<qsizetype>(bytes.size()));
    if (control.animate) {
        // The buffer must hold the bytes and be open before the movie reads from it; movie_ is
        // declared after buffer_, so the movie is destroyed before the buffer it reads.
        buffer_.setData(bytes_);
        buffer_.open(QIODevice::ReadOnly);
        movie_ = std::make_unique<QMovie>(&buffer_);
        // Keeps every decoded frame, so later loops do not decode the bytes again.
        movie_->setCacheMode(QMovie::CacheAll);
        connect(movie_.get(), &QMovie::frameChanged, this, [this] { update(); });
        movie_->start();
    } else {
        still_.loadFromData(bytes_);
    }
}

PictureBox::~PictureBox() = default;

QPixmap PictureBox::frame() const {
    return movie_ ? movie_->currentPixmap() : still_;
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Active, QPalette::Window));
    const QPixmap picture = frame();
    if (picture.isNull()) {
        return;
    }
    const ui::PictureSize box{width(), height()};
    const ui::PictureSize shown = ui::fitpicture(box, {picture.width(), picture.height()});
    const ui::PictureSize place = ui::centreoffset(box, shown);
    const QRect target(place.width, place.height, shown.width, shown.height);
    // On a scaled screen (HiDPI) the picture is drawn larger than it is: smoothly, never by
    // repeating pixels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The target in device pixels: a 200 by 100 target at a ratio of 1.5 needs 300 by 150 pixels.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(target.size()) * ratio).toSize();
    // Movie frames change on every tick and are drawn as they come; a still already at the pixel
    // size needs no scaled copy.
    if (movie_ || pixels == picture.size()) {
        painter.drawPixmap(target, picture);
        return;
    }
    // A still is scaled once for its place, in the screen's own pixels.
    if (scaled_.size() != pixels) {
        scaled_ = picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // With the ratio set, the copy's pixels map one to one onto the target given in logical
        // units.
        scaled_.setDevicePixelRatio(ratio);
    }
    painter.drawPixmap(target, scaled_);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onpress) {
        onpress();
    }
}

} // namespace vantrel::qt
