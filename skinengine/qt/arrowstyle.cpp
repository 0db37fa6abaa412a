#include "skinengine/qt/arrowstyle.h"

#include <QComboBox>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>
#include <QStyleOptionComboBox>

namespace vantrel::skinengine {

namespace {

QColor qcolour(ui::Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

} // namespace

ArrowStyle::ArrowStyle(QStyle* base, const Skin& skin)
    : QProxyStyle(base), button_(qcolour(skin.colour("button"))),
      buttonend_(qcolour(skin.colour("buttonend"))), hover_(qcolour(skin.colour("hover"))),
      hoverend_(qcolour(skin.colour("hoverend"))), border_(qcolour(skin.colour("editborder"))),
      arrow_(qcolour(skin.colour("buttontext"))) {}

// The style sheet draws the combo box and asks for its arrow; the whole button under the arrow
// is painted here, as the sheet cannot draw an arrow without a picture file.
void ArrowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    const auto* combo = qobject_cast<const QComboBox*>(widget);
    if (element != PE_IndicatorArrowDown || !combo) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    QStyleOptionComboBox box;
    box.initFrom(combo);
    box.editable = combo->isEditable();
    box.frame = combo->hasFrame();
    box.subControls = SC_All;
    const QRect button = combo->style()->subControlRect(CC_ComboBox, &box, SC_ComboBoxArrow, combo);
    const bool hovered = option->state & State_MouseOver;
    QLinearGradient fill(button.topLeft(), button.bottomLeft());
    fill.setColorAt(0, hovered ? hover_ : button_);
    fill.setColorAt(1, hovered ? hoverend_ : buttonend_);

    painter->save();
    painter->fillRect(button, fill);
    painter->setPen(border_);
    painter->drawLine(button.topLeft(), button.bottomLeft());
    // A solid triangle pointing down, 7 pixels wide, in the middle of the button.
    const QPoint middle = button.center();
    const QPolygon arrow{QPoint(middle.x() - 3, middle.y() - 1),
                         QPoint(middle.x() + 3, middle.y() - 1),
                         QPoint(middle.x(), middle.y() + 2)};
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(arrow_);
    painter->setBrush(arrow_);
    painter->drawPolygon(arrow);
    painter->restore();
}

} // namespace vantrel::skinengine
