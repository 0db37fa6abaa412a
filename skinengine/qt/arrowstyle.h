// The skin's drop-down button: a combo box's list button in the skin's button colours with an
// arrow, so every combo box (the time box and the file dialog's) tells that it holds a list.
#pragma once

#include "skin/skinformat.h"

#include <QColor>
#include <QProxyStyle>

namespace vantrel::skinengine {

class ArrowStyle : public QProxyStyle {
  public:
    ArrowStyle(QStyle* base, const Skin& skin);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

  private:
    QColor button_;
    QColor buttonend_;
    QColor hover_;
    QColor hoverend_;
    QColor border_;
    QColor arrow_;
};

} // namespace vantrel::skinengine
