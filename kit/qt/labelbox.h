// A label of the definitions: its own background, one of three borders, aligned or wrapped
// text, and the left-button press that clickable labels act on.
#pragma once

#include "ui/definition.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace vantrel::qt {

// The font that draws text within width: the font itself when the text fits, else the same face
// at the largest pixel size that fits.
QFont fittedfont(const QFont& font, const QString& text, int width);

class LabelBox : public QWidget {
  public:
    LabelBox(const ui::Control& control, QWidget* parent);

    const QString& caption() const { return caption_; }
    void setcaption(const QString& caption);
    void setforeground(QColor colour);
    // The text colour of its own, if it has one.
    std::optional<QColor> foreground() const { return foreground_; }

    std::function<void()> onpress;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QString caption_;
    ui::Border border_;
    ui::Align align_;
    bool wordwrap_;
    bool shrinktofit_;
    std::optional<QColor> foreground_;
    std::optional<QColor> background_;
};

} // namespace vantrel::qt
