/*
 * Carries out the kit core's requests on a window's Qt widgets. Each control index picks a widget
 * in widgets_ and a timer in timers_, and the control's kind in the definition decides which Qt
 * class the widget is cast to. The widget at every index used must therefore be of the class its
 * kind implies. Texts pass through fromtext and totext, and list rows through each ReportList's
 * row model. File dialogs keep their last choice in the kit, full screen rescales and recentres
 * every control, and dismantle hides the frame and defers its deletion.
 */
#include "kit/qt/qtwindow.h"

#include "kit/qt/convert.h"
#include "kit/qt/frame.h"
#include "kit/qt/labelbox.h"
#include "kit/qt/language.h"
#include "kit/qt/qtkit.h"
#include "kit/qt/reportlist.h"
#include "kit/qt/rowmodel.h"
#include "kit/qt/timecombo.h"
#include "ui/filefilter.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace vantrel::qt {

namespace {

// Qt shows each filter as "display text (pattern)".
QStringList qtfilters(std::string_view filter) {
    QStringList filters;
    for (const ui::FileFilter& each : ui::filefilters(filter)) {
        // A filter shown as "Word files" with the pattern "*.txt" becomes "Word files (*.txt)".
        filters << fromdefinition(each.shown) + QStringLiteral(" (") +
                       fromdefinition(each.pattern) + QLatin1Char(')');
    }
    return filters;
}

} // namespace

QtWindow::~QtWindow() {
    // frame_ is a QPointer, so once Qt has deleted the frame after dismantle it reads null and is
    // not deleted twice.
    if (frame_) {
        delete frame_;
    }
}

QWidget* QtWindow::frame() const {
    return frame_;
}

void QtWindow::showtitle(const Text& title) {
    frame_->setWindowTitle(fromtext(title));
}

QString QtWindow::shown(std::size_t index) const {
    // Controls of other kinds, such as lists and pictures, read as an empty string.
    const QWidget* widget = widgets_[index];
    switch (control(index).kind) {
    case ui::Kind::label:
        return static_cast<const LabelBox*>(widget)->caption();
    case ui::Kind::edit:
        return static_cast<const QLineEdit*>(widget)->text();
    case ui::Kind::combo:
        return static_cast<const QComboBox*>(widget)->currentText();
    case ui::Kind::button:
        return static_cast<const QPushButton*>(widget)->text();
    case ui::Kind::group:
        return static_cast<const QGroupBox*>(widget)->title();
    default:
        return {};
    }
}

Text QtWindow::showntext(std::size_t index) const {
    return totext(shown(index));
}

void QtWindow::showtext(std::size_t index, const Text& text) {
    QWidget* widget = widgets_[index];
    const QString display = fromtext(text);
    switch (control(index).kind) {
    case ui::Kind::label:
        static_cast<LabelBox*>(widget)->setcaption(display);
        break;
    case ui::Kind::edit:
        static_cast<QLineEdit*>(widget)->setText(display);
        break;
    case ui::Kind::combo: {
        auto* combo = static_cast<QComboBox*>(widget);
        if (combo->isEditable()) {
            // An editable combo takes any text; a fixed one selects only an exact match, and with
            // none findText gives -1, which leaves no item selected.
            combo->setEditText(display);
        } else {
            combo->setCurrentIndex(combo->findText(display, Qt::MatchExactly));
        }
        break;
    }
    case ui::Kind::button:
        static_cast<QPushButton*>(widget)->setText(display);
        break;
    case ui::Kind::group:
        static_cast<QGroupBox*>(widget)->setTitle(display);
        break;
    default:
        break;
    }
}

void QtWindow::showcolour(std::size_t index, ui::Rgb rgb) {
    // Only a label's colour is set here: the widget must be a LabelBox.
    static_cast<LabelBox*>(widgets_[index])->setforeground(qt::colour(rgb));
}

void QtWindow::showpointer(std::size_t index, ui::Pointer pointer) {
    QWidget* widget = widgets_[index];
    // An index may have no widget here, and then the call does nothing.
    if (!widget) {
        return;
    }
    if (pointer == ui::Pointer::hand) {
        widget->setCursor(Qt::PointingHandCursor);
    } else {
        widget->unsetCursor();
    }
}

void QtWindow::fill(std::size_t index, Rows rows) {
    // Replaces every row; insert below adds rows at a position and keeps the others.
    static_cast<ReportList*>(widgets_[index])->rows().setrows(std::move(rows));
}

void QtWindow::insert(std::size_t index, int position, Rows rows) {
    static_cast<ReportList*>(widgets_[index])->rows().insertrows(position, std::move(rows));
}

const Rows& QtWindow::rows(std::size_t index) const {
    return static_cast<const ReportList*>(widgets_[index])->rows().rows();
}

void QtWindow::showitems(std::size_t index, const std::vector<Text>& items) {
    QStringList shown;
    for (const Text& item : items) {
        shown << fromtext(item);
    }
    static_cast<TimeCombo*>(widgets_[index])->setitems(shown);
}

void QtWindow::showtick(std::size_t index, int row, bool) {
    static_cast<ReportList*>(widgets_[index])->rows().retick(row);
}

int QtWindow::selected(std::size_t index) const {
    // -1 when no row is selected.
    return static_cast<const ReportList*>(widgets_[index])->selectedrow();
}

void QtWindow::showselected(std::size_t index, int row) {
    // A negative row clears the selection and the current row.
    static_cast<ReportList*>(widgets_[index])->selectrow(row);
}

void QtWindow::showcolumns(std::size_t index, const std::vector<Heading>& headings) {
    // Column widths follow the scale shown now, so headings set in full screen match the enlarged
    // list.
    static_cast<ReportList*>(widgets_[index])->setheadings(headings, scale_);
}

void QtWindow::enablecontrol(std::size_t index, bool on) {
    if (widgets_[index]) {
        widgets_[index]->setEnabled(on);
    }
}

void QtWindow::runtimer(std::size_t index, int milliseconds) {
    // Zero or less stops the timer; starting a timer that is already running starts its interval
    // again.
    if (milliseconds > 0) {
        timers_[index]->start(milliseconds);
    } else {
        timers_[index]->stop();
    }
}

std::optional<Text> QtWindow::askfile(std::size_t index, const ui::FileDialog& settings) {
    QFileDialog dialog(frame_);
    // Qt's own dialog on every desktop, so the options below hold everywhere.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(settings.mustexist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Not read-only: the dialog keeps its own folder and file operations.
    dialog.setOption(QFileDialog::ReadOnly, false);
    // The filter's own display text, without Qt's pattern repeated after it.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(qtfilters(settings.filter));
    chinesecolumns(dialog);
    if (settings.save) {
        // Qt asks before it replaces a file that is there.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A save dialog takes any name, whatever mustexist says.
        dialog.setFileMode(QFileDialog::AnyFile);
        // Added to a typed name that has no suffix of its own.
        dialog.setDefaultSuffix(fromdefinition(settings.extension));
    }
    // The first time in the player's home: the program's own folder may be a hidden data
    // folder that holds no word file.
    if (const std::optional<QString>& last = kit_.lastfile(settings.save)) {
        // A full path opens its folder with the file's name filled in.
        dialog.selectFile(*last);
    } else {
        dialog.setDirectory(QDir::homePath());
    }
    // A cancelled dialog keeps the remembered choice as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString chosen = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    kit_.lastfile(settings.save) = chosen;
    return totext(chosen);
}

void QtWindow::paint() {
    // Paints at once rather than at the next turn of the event loop.
    frame_->repaint();
}

// The frame shows its actions as its right-click menu, also over its controls: those without a
// menu of their own pass the right button on to it.
void QtWindow::showmenuitem(std::size_t item, const Text& caption) {
    // The frame owns the action; each call adds one more item, so the same item shown twice
    // appears twice.
    auto* action = new QAction(fromtext(caption), frame_);
    // The frame is the connection's context, so the connection ends when the frame is deleted.
    QObject::connect(action, &QAction::triggered, frame_, [this, item] { choosemenuitem(item); });
    frame_->addAction(action);
    frame_->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void QtWindow::showfullscreen(bool on) {
    const ui::Window& definition = this->definition();
    // The definition's size includes the window border, so the client area is smaller by the
    // border's width and height.
    const QSize client(definition.width - ui::framewidth, definition.height - ui::frameheight);
    if (!on) {
        // Back to the scale the window was opened at, not to 1.
        scale_ = madescale_;
        frame_->setWindowState(frame_->windowState() & ~Qt::WindowFullScreen);
        // For example, a 600 by 400 client at a scale of 1.5 is fixed at 900 by 600.
        frame_->setFixedSize(static_cast<int>(std::lround(client.width() * scale_)),
                             static_cast<int>(std::lround(client.height() * scale_)));
        arrange(scale_, {});
        frame_->move(windowed_);
        frame_->raise();
        frame_->activateWindow();
        return;
    }
    windowed_ = frame_->pos();
    const QScreen* screen = frame_->screen();
    // Without a screen the area equals the client, giving a scale of 1 and no offset.
    const QRect area = screen ? screen->geometry() : QRect(QPoint(), client);
    // The whole window as large as the screen takes it, in the middle of it.
    scale_ = std::min(static_cast<double>(area.width()) / client.width(),
                      static_cast<double>(area.height()) / client.height());
    // The fixed size set for the window is lifted, or the frame could not grow to the screen.
    frame_->setMinimumSize(0, 0);
    frame_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    arrange(scale_, QPoint(static_cast<int>((area.width() - client.width() * scale_) / 2),
                           static_cast<int>((area.height() - client.height() * scale_) / 2)));
    frame_->showFullScreen();
}

void QtWindow::enable(bool on) {
    // The frame may already be gone.
    if (frame_) {
        frame_->setEnabled(on);
    }
}

void QtWindow::dismantle() {
    frame_->hide();
    // Its widgets may be inside their own event handlers right now.
    frame_->deleteLater();
}

} // namespace vantrel::qt
