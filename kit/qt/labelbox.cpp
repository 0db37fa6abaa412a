#include "kit/qt/labelbox.h"

#include "kit/qt/convert.h"
#include "ui/wordfit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <qdrawutil.h>

#include <vector>

namespace vantrel::qt {

QFont fittedfont(const QFont& font, const QString& text, int width) {
    if (font.pixelSize() <= 1) {
        return font;
    }
    QFont fitted = font;
    fitted.setPixelSize(ui::fittingsize(font.pixelSize(), width, [&](int size) {
        fitted.setPixelSize(size);
        return QFontMetrics(fitted).horizontalAdvance(text);
    }));
    return fitted;
}

namespace {

// Wrapped text from the top, each line in its own band of the box. Lines that need more height
// than the box has are drawn closer together, each band as high as the box allows, with the
// strokes of each line in the middle of its band: the glyphs of a Chinese face are much
// smaller than the line height the face asks for, and a second line cut in half says nothing.
void drawwrapped(QPainter& painter, const QRect& inside, const QString& text) {
    QTextLayout layout(text, painter.font(), painter.device());
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    std::vector<QTextLine> lines;
    // Each line below the last, as the box shows them when they fit.
    qreal below = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(inside.width());
        line.setPosition(QPointF(0, below));
        below += line.height();
        lines.push_back(line);
    }
    layout.endLayout();
    if (lines.empty()) {
        return;
    }
    const qreal natural = lines.front().height();
    if (natural * static_cast<qreal>(lines.size()) <= inside.height()) {
        layout.draw(&painter, inside.topLeft());
        return;
    }
    const qreal band = static_cast<qreal>(inside.height()) / static_cast<qreal>(lines.size());
    const QFontMetricsF metrics(painter.font(), painter.device());
    qreal top = inside.top();
    for (QTextLine& line : lines) {
        const QRectF ink =
            metrics.tightBoundingRect(text.mid(line.textStart(), line.textLength()).trimmed());
        // The ink's middle, below the line's top, in the band's middle.
        const qreal middle = line.ascent() + ink.center().y();
        line.setPosition(QPointF(0, top + band / 2 - middle));
        line.draw(&painter, QPointF(inside.left(), 0));
        top += band;
    }
}

} // namespace

LabelBox::LabelBox(const ui::Control& control, QWidget* parent)
    : QWidget(parent), caption_(fromdefinition(control.text)), border_(control.border),
      align_(control.align), wordwrap_(control.wordwrap), shrinktofit_(control.shrinktofit) {
    if (control.foreground) {
        foreground_ = colour(*control.foreground);
    }
    if (control.background) {
        background_ = colour(*control.background);
    }
    setFont(definitionfont(control.font));
}

void LabelBox::setcaption(const QString& caption) {
    caption_ = caption;
    update();
}

void LabelBox::setforeground(QColor colour) {
    foreground_ = colour;
    update();
}

void LabelBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The active colours always: a window disabled under a modal one keeps its look, as the
    // system's own labels do.
    const QPalette& colours = palette();
    // Without a colour of its own a label shows the dialog face, even on a white window.
    const QColor face = QApplication::palette(this).color(QPalette::Active, QPalette::Window);
    painter.fillRect(rect(), background_.value_or(face));

    QRect inside = rect();
    switch (border_) {
    case ui::Border::none:
        break;
    case ui::Border::raised:
        qDrawWinPanel(&painter, inside, colours, false);
        inside.adjust(2, 2, -2, -2);
        break;
    case ui::Border::sunken:
        qDrawWinPanel(&painter, inside, colours, true);
        inside.adjust(2, 2, -2, -2);
        break;
    case ui::Border::single:
        painter.setPen(colours.color(QPalette::Active, QPalette::Shadow));
        painter.drawRect(inside.adjusted(0, 0, -1, -1));
        inside.adjust(1, 1, -1, -1);
        break;
    }

    painter.setClipRect(inside);
    painter.setPen(foreground_.value_or(colours.color(QPalette::Active, QPalette::WindowText)));
    if (wordwrap_) {
        painter.setFont(font());
        drawwrapped(painter, inside, caption_);
        return;
    }
    int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    flags |= align_ == ui::Align::centre  ? Qt::AlignHCenter
             : align_ == ui::Align::right ? Qt::AlignRight
                                          : Qt::AlignLeft;
    painter.setFont(shrinktofit_ ? fittedfont(font(), caption_, inside.width()) : font());
    // Unless the label shrinks it to fit, a caption wider than the label overflows on the side
    // away from its alignment and is cut there: a right-aligned path keeps its file name in view.
    painter.drawText(inside, flags, caption_);
}

void LabelBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onpress) {
        onpress();
    }
}

} // namespace vantrel::qt
