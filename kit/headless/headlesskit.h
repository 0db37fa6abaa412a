// The headless kit: windows held in memory, driven by a test or a script. Its loops take the
// next operator action from the driver, so the program runs here exactly as on a screen.
#pragma once

#include "kit/corekit.h"
#include "text/quoted.h"

#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantrel {

// An operator action that cannot be carried out (unknown window or control, a disabled
// window, the wrong kind of control).
class ActionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Thrown by fatal(): the program ends at once, past every loop and handler.
struct ProgramEnded {
    int code;
};

class HeadlessKit;

class HeadlessWindow final : public CoreWindow {
  public:
    HeadlessWindow(HeadlessKit& kit, const ui::Window& definition, Handlers handlers);

    // What a person sees.
    const Rows& rows(std::string_view control) const;
    int period(std::string_view control) const;
    int repaints() const { return repaints_; }

    // Operator actions; each throws ActionError when a person could not do it.
    void press(std::string_view control);
    void click(std::string_view control);
    void choose(std::string_view control, const Text& item);
    void type(std::string_view control, const Text& text);
    void select(std::string_view control, int row);
    // Ticks or clears the tick box of a list's row.
    void tickrow(std::string_view control, int row, bool on);
    void tick(std::string_view control, int count);
    // Chooses the item of the window's menu with that caption.
    void choosemenu(const Text& caption);
    void close();
    // A key goes down once (repeat: held, its auto-repeat) in the window. Keys go to the window
    // in front: one under a modal window gets none, and a key nothing takes does nothing.
    void key(std::string_view name, bool repeat = false);

  private:
    struct Shown {
        Text text;
        Rows rows;
        int selected = -1;
        int period = 0;
    };

    std::size_t actionable(std::string_view control, std::initializer_list<ui::Kind> kinds);
    void needalive() const;
    // Alive and taking input: not under a modal window.
    void needenabled() const;

    void makecontrol(std::size_t index) override;
    Text showntext(std::size_t index) const override { return shown_[index].text; }
    void showtext(std::size_t index, const Text& text) override { shown_[index].text = text; }
    void showcolour(std::size_t, ui::Rgb) override {}
    void showtitle(const Text&) override {}
    void fill(std::size_t index, Rows rows) override;
    void insert(std::size_t index, int position, Rows rows) override;
    const Rows& rows(std::size_t index) const override { return shown_[index].rows; }
    void showitems(std::size_t, const std::vector<Text>&) override {}
    void showtick(std::size_t, int, bool) override {}
    int selected(std::size_t index) const override { return shown_[index].selected; }
    void showselected(std::size_t index, int row) override { shown_[index].selected = row; }
    void showcolumns(std::size_t index, const std::vector<Heading>& headings) override {
        fill(index, Rows(headings.size()));
    }
    void enablecontrol(std::size_t, bool) override {}
    void runtimer(std::size_t index, int milliseconds) override;
    std::optional<Text> askfile(std::size_t index, const ui::FileDialog& settings) override;
    void paint() override { ++repaints_; }
    void showmenuitem(std::size_t, const Text&) override {}
    void showfullscreen(bool on) override;
    bool writepicture(const Text& path) override;
    void enable(bool) override {}
    void dismantle() override;

    HeadlessKit& kit_;
    std::vector<Shown> shown_;
    int repaints_ = 0;
};

class HeadlessKit final : public KitOf<HeadlessWindow> {
  public:
    // The driver carries out the next operator action and answers false when there is none;
    // then the kit closes the topmost window, as a person ending the program would.
    using Driver = std::function<bool()>;

    explicit HeadlessKit(std::ostream& log);
    ~HeadlessKit() override;
    void setdriver(Driver driver) { driver_ = std::move(driver); }

    Answer message(const Text& text, const Text& caption, Buttons buttons, Icon icon,
                   Answer preferred = Answer::ok) override;
    [[noreturn]] void fatal(const Text& text) override;

    void queueanswer(Answer answer) { answers_.push_back(answer); }
    // The next open-file dialog's answer: a full path, or nothing for Cancel.
    void queuefile(std::optional<Text> path) { files_.push_back(std::move(path)); }
    // Runs while each message box is open, to look at the program behind it.
    void whilemessage(std::function<void()> look) { whilemessage_ = std::move(look); }
    std::ostream& log() { return log_; }

  private:
    friend class HeadlessWindow;
    std::unique_ptr<CoreWindow> make(const ui::Window& definition, Handlers handlers,
                                     CoreWindow* opener) override;
    void present(CoreWindow& window) override;
    void activate(CoreWindow&) override {}
    // Runs the driver until the window is gone or the program ends.
    void loop(const CoreWindow* until) override;
    std::optional<Text> nextfile();

    std::ostream& log_;
    Driver driver_;
    std::deque<Answer> answers_;
    std::deque<std::optional<Text>> files_;
    std::function<void()> whilemessage_;
};

} // namespace vantrel
