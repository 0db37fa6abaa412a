// Making a window's frame and controls from its definition: places and sizes, stacking order,
// tab order, and each control's events wired to the window's handlers.
#include "kit/qt/convert.h"
#include "kit/qt/frame.h"
#include "kit/qt/labelbox.h"
#include "kit/qt/picturebox.h"
#include "kit/qt/pressbutton.h"
#include "kit/qt/qtkit.h"
#include "kit/qt/qtwindow.h"
#include "kit/qt/reportlist.h"
#include "kit/qt/rowmodel.h"
#include "kit/qt/timecombo.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace vantrel::qt {

namespace {

// Builds the style sheet for an edit box. Colours the definition leaves out fall back to a white
// background and black text. A single border adds a one-pixel grey line and one pixel of side
// padding; any other border adds nothing to the sheet.
QString editstyle(const ui::Control& control) {
    const ui::Rgb back = control.background.value_or(ui::white);
    const ui::Rgb fore = control.foreground.value_or(ui::black);
    QString style = QStringLiteral("QLineEdit { background-color: rgb(%1, %2, %3); color: rgb(%4, "
                                   "%5, %6);")
                        .arg(back.red)
                        .arg(back.green)
                        .arg(back.blue)
                        .arg(fore.red)
                        .arg(fore.green)
                        .arg(fore.blue);
    if (control.border == ui::Border::single) {
        style += QStringLiteral(" border: 1px solid rgb(100, 100, 100); padding: 0 1px;");
    }
    return style + QStringLiteral(" }");
}

} // namespace

// The frame is fixed at the client size, which is the definition's size less ui::framewidth and
// ui::frameheight. The controls are built first, and only then are input methods turned off, so
// the loop reaches every child that build() made. The close box and Esc both end in destroy(),
// since Frame ignores the close event itself.
QtWindow::QtWindow(QtKit& kit, const ui::Window& definition, Handlers handlers,
                   const QtWindow* opener)
    : CoreWindow(kit, definition, std::move(handlers)), widgets_(definition.controls.size()),
      timers_(definition.controls.size()), kit_(kit) {
    frame_ = new Frame(definition.minimizebox);
    frame_->setObjectName(fromdefinition(definition.id));
    frame_->setWindowTitle(fromdefinition(definition.title));
    frame_->setFixedSize(definition.width - ui::framewidth, definition.height - ui::frameheight);
    if (definition.background) {
        QPalette colours = frame_->palette();
        colours.setColor(QPalette::Window, qt::colour(*definition.background));
        frame_->setPalette(colours);
    }
    frame_->onclose = [this] { destroy(); };
    build();
    if (!definition.inputmethod) {
        // Keys reach the window as pressed: an input method in Chinese mode asks the widget in
        // focus whether it takes composed text, and none of this window's says yes.
        frame_->setAttribute(Qt::WA_InputMethodEnabled, false);
        for (QWidget* widget : frame_->findChildren<QWidget*>()) {
            widget->setAttribute(Qt::WA_InputMethodEnabled, false);
        }
    }
    // An opener with a frame makes this window an application-modal dialog kept above it.
    if (opener) {
        ownby(*opener);
        // Over a full-screen window it is read from as far away: as large as the window under.
        if (opener->fullscreen()) {
            madescale_ = opener->scale_;
            scale_ = madescale_;
            frame_->setFixedSize(
                static_cast<int>(std::lround((definition.width - ui::framewidth) * scale_)),
                static_cast<int>(std::lround((definition.height - ui::frameheight) * scale_)));
            arrange(scale_, {});
        }
    }
}

// Makes the widget for one control at the definition's coordinates, under its parent control's
// widget. Where that parent's widget is null in widgets_, the control goes on the frame instead.
// Each handler keeps a string_view of the control's name, not a copy of the text.
void QtWindow::makecontrol(std::size_t index) {
    const ui::Control& control = this->control(index);
    QWidget* parent = frame_;
    if (!control.parent.empty()) {
        if (QWidget* holder = widgets_[this->index(control.parent)]) {
            parent = holder;
        }
    }
    const std::string_view name = control.name;
    QWidget* widget = nullptr;
    switch (control.kind) {
    case ui::Kind::label: {
        auto* label = new LabelBox(control, parent);
        label->onpress = [this, name] { raise(name, Event::pressed); };
        widget = label;
        break;
    }
    case ui::Kind::picture: {
        auto* picture = new PictureBox(control, parent);
        picture->onpress = [this, name] { raise(name, Event::pressed); };
        widget = picture;
        break;
    }
    case ui::Kind::group: {
        auto* group = new QGroupBox(fromdefinition(control.text), parent);
        group->setFont(definitionfont(control.font));
        widget = group;
        break;
    }
    case ui::Kind::button: {
        auto* button = new PressButton(fromdefinition(control.text), parent);
        button->setFont(definitionfont(control.font));
        button->setToolTip(fromdefinition(control.tooltip));
        button->onpress = [this, name] { raise(name, Event::pressed); };
        // A button raises two events: pressed from PressButton's own hook on the press, and
        // clicked from Qt's clicked signal, which Qt sends on release over the button.
        QObject::connect(button, &QPushButton::clicked, button,
                         [this, name] { raise(name, Event::clicked); });
        widget = button;
        break;
    }
    case ui::Kind::edit: {
        auto* edit = new QLineEdit(fromdefinition(control.text), parent);
        edit->setFont(definitionfont(control.font));
        edit->setStyleSheet(editstyle(control));
        edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // textEdited fires only for the operator's typing, so setting the text from code raises no
        // changed event.
        QObject::connect(edit, &QLineEdit::textEdited, edit,
                         [this, name] { raise(name, Event::changed); });
        widget = edit;
        break;
    }
    case ui::Kind::combo: {
        auto* combo = new TimeCombo(control, parent);
        combo->onitemchosen = [this, name] { raise(name, Event::itemchosen); };
        widget = combo;
        break;
    }
    case ui::Kind::list: {
        auto* list = new ReportList(control, parent);
        list->oncurrentchanged = [this, name] { raise(name, Event::currentchanged); };
        // A list with ticks keeps no tick state of its own. Each row asks the window for its tick,
        // and each tick the operator makes is handed back to the window.
        if (control.ticks) {
            list->rows().ticked = [this, index](int row) {
                return CoreWindow::ticked(index, static_cast<std::size_t>(row));
            };
            list->rows().ontick = [this, index](int row, bool on) {
                operatorticked(index, static_cast<std::size_t>(row), on);
            };
        }
        widget = list;
        break;
    }
    // A timer has no widget. It is parented to the frame, so Qt deletes it with the frame, and its
    // null entry in widgets_ makes arrange, lower and chaintabs pass it by.
    case ui::Kind::timer:
        timers_[index] = new QTimer(frame_);
        QObject::connect(timers_[index], &QTimer::timeout, frame_,
                         [this, name] { raise(name, Event::tick); });
        return;
    case ui::Kind::filedialog:
    case ui::Kind::store:
        return;
    }
    // Every widget starts without focus; chaintabs later gives focus to the controls in the tab
    // order and to edit boxes only.
    widget->setObjectName(fromdefinition(name));
    widget->setGeometry(control.x, control.y, control.width, control.height);
    widget->setFocusPolicy(Qt::NoFocus);
    if (control.pointer == ui::Pointer::hand) {
        widget->setCursor(Qt::PointingHandCursor);
    }
    widgets_[index] = widget;
}

// Lays every widget out again at a scale. Each place from ui::placeof, which differs when full
// screen, is multiplied and rounded. Only top-level controls move by origin, since children sit in
// their parent's coordinates. Example: x 10 at scale 1.5 with origin (100, 0) gives 115. A
// 12-pixel font at scale 0.04 rounds to 0 and is held at 1.
void QtWindow::arrange(double scale, QPoint origin) {
    const auto sized = [scale](int value) { return static_cast<int>(std::lround(value * scale)); };
    for (std::size_t at = 0; at < widgets_.size(); ++at) {
        QWidget* widget = widgets_[at];
        if (!widget) {
            continue;
        }
        const ui::Control& control = this->control(at);
        const ui::Place place = ui::placeof(definition(), control, fullscreen());
        const QPoint moved = control.parent.empty() ? origin : QPoint();
        widget->setGeometry(moved.x() + sized(place.x), moved.y() + sized(place.y),
                            sized(place.width), sized(place.height));
        QFont font = definitionfont(place.font);
        font.setPixelSize(std::max(1, sized(font.pixelSize())));
        widget->setFont(font);
        if (control.kind == ui::Kind::list) {
            // Lists refit their columns to their headings at the new scale.
            static_cast<ReportList*>(widget)->fit(headings(control.name), scale);
        }
    }
    scale_ = scale;
}

// Controls without a widget, such as timers, are passed over.
void QtWindow::lower(std::size_t index) {
    if (widgets_[index]) {
        widgets_[index]->lower();
    }
}

// Works in two passes. First every edit box takes click focus. Then the controls named in order
// take strong focus and are chained with setTabOrder. Entries without a widget are skipped and the
// chain links across them: with order 2, 5, 7 and 5 a timer, 2 is chained to 7.
void QtWindow::chaintabs(const std::vector<std::size_t>& order) {
    for (std::size_t at = 0; at < widgets_.size(); ++at) {
        // An edit box off the tab order still takes the focus from a click.
        if (widgets_[at] && control(at).kind == ui::Kind::edit) {
            widgets_[at]->setFocusPolicy(Qt::ClickFocus);
        }
    }
    QWidget* previous = nullptr;
    for (const std::size_t at : order) {
        QWidget* widget = widgets_[at];
        if (!widget) {
            continue;
        }
        widget->setFocusPolicy(Qt::StrongFocus);
        if (previous) {
            QWidget::setTabOrder(previous, widget);
        }
        previous = widget;
    }
}

void QtWindow::ownby(const QtWindow& opener) {
    // Without the opener's frame, this window stays an ordinary top-level window.
    if (!opener.frame_) {
        return;
    }
    // Window managers stack and focus by the window's type: only a dialog is kept above the
    // window it is transient for.
    frame_->setWindowFlags((frame_->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    frame_->setWindowModality(Qt::ApplicationModal);
    frame_->winId();
    opener.frame_->winId();
    frame_->windowHandle()->setTransientParent(opener.frame_->windowHandle());
}

void QtWindow::show() {
    // A window opened from another goes on that one's screen, as a results window over a game
    // shown full screen on a projector.
    const QWindow* owner =
        frame_->windowHandle() ? frame_->windowHandle()->transientParent() : nullptr;
    // Without a transient parent, the window is centred on the primary screen.
    centreframe(*frame_, owner ? owner->screen() : QGuiApplication::primaryScreen());
    // Focus is set before show(), so the first control in the tab order has it once the window
    // appears. A first entry without a widget leaves the focus unset.
    if (!taborder().empty()) {
        if (QWidget* first = widgets_[taborder().front()]) {
            first->setFocus(Qt::OtherFocusReason);
        }
    }
    frame_->show();
    frame_->activateWindow();
}

} // namespace vantrel::qt
