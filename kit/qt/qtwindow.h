// A live window of the Qt kit: the frame and its widgets made from a definition, completing the
// kit core with what Qt does.
#pragma once

#include "kit/corewindow.h"

#include <QPoint>
#include <QPointer>
#include <QString>

#include <map>
#include <optional>
#include <vector>

class QTimer;
class QWidget;

namespace vantrel::qt {

class Frame;
class QtKit;

class QtWindow final : public CoreWindow {
  public:
    // A window with an opener is modal and kept above it.
    QtWindow(QtKit& kit, const ui::Window& definition, Handlers handlers, const QtWindow* opener);
    ~QtWindow() override;

    // Its frame centred on the screen, then shown with the first tab stop focused.
    void show();
    QWidget* frame() const;

  private:
    // Modal, and transient for the opener, so that the window manager keeps it above the
    // opener and brings it to the front when the opener is clicked.
    void ownby(const QtWindow& opener);
    QString shown(std::size_t index) const;
    // Every control at its place and font scaled by scale, those of the window itself moved by
    // origin: 1 and none give the definition's own.
    void arrange(double scale, QPoint origin);

    void makecontrol(std::size_t index) override;
    void lower(std::size_t index) override;
    void chaintabs(const std::vector<std::size_t>& order) override;
    Text showntext(std::size_t index) const override;
    void showtext(std::size_t index, const Text& text) override;
    void showcolour(std::size_t index, ui::Rgb colour) override;
    void showpointer(std::size_t index, ui::Pointer pointer) override;
    void showtitle(const Text& title) override;
    void fill(std::size_t index, Rows rows) override;
    void insert(std::size_t index, int position, Rows rows) override;
    const Rows& rows(std::size_t index) const override;
    void showitems(std::size_t index, const std::vector<Text>& items) override;
    void showtick(std::size_t index, int row, bool on) override;
    int selected(std::size_t index) const override;
    void showselected(std::size_t index, int row) override;
    void showcolumns(std::size_t index, const std::vector<Heading>& headings) override;
    void enablecontrol(std::size_t index, bool on) override;
    void runtimer(std::size_t index, int milliseconds) override;
    std::optional<Text> askfile(std::size_t index, const ui::FileDialog& settings) override;
    void paint() override;
    void showmenuitem(std::size_t item, const Text& caption) override;
    void showfullscreen(bool on) override;
    bool writepicture(const Text& path) override;
    void enable(bool on) override;
    void dismantle() override;

    QPointer<Frame> frame_;
    std::vector<QWidget*> widgets_;
    std::vector<QTimer*> timers_;
    QtKit& kit_;
    // Where the frame was before full screen, to go back to.
    QPoint windowed_;
    // The scale of the places and fonts shown now, and the one the window was opened at: the
    // definition's own, or that of the full-screen window it was opened over.
    double scale_ = 1.0;
    double madescale_ = 1.0;
};

} // namespace vantrel::qt
