// The toolkit-neutral half of a window, written once: controls by name, the program's written
// texts, label colours and pointers, handlers and their raising, destroying, the timers that
// run from the start, the tab order and the modal bookkeeping. Each kit completes it with its
// primitives, which take a control by its index in the definition.
#pragma once

#include "kit/kit.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace vantrel {

class CoreKit;

class CoreWindow : public Window {
  public:
    ~CoreWindow() override;
    CoreWindow(const CoreWindow&) = delete;
    CoreWindow& operator=(const CoreWindow&) = delete;

    const ui::Window& definition() const final { return definition_; }
    bool alive() const final { return alive_; }
    Text title() const final;
    void settitle(const Text& title) final;
    Text text(std::string_view control) const final;
    void settext(std::string_view control, const Text& text) final;
    void setcolour(std::string_view control, ui::Rgb colour) final;
    void setpointer(std::string_view control, ui::Pointer pointer) final;
    void setrows(std::string_view control, Rows rows) final;
    void insertrows(std::string_view control, int position, Rows rows) final;
    int rowcount(std::string_view control) const final;
    Text cell(std::string_view control, int row, int column) const final;
    int selectedrow(std::string_view control) const final;
    void setselectedrow(std::string_view control, int row) final;
    void setitems(std::string_view control, std::vector<Text> items) final;
    bool ticked(std::string_view control, int row) const final;
    void settick(std::string_view control, int row, bool on) final;
    void setcolumns(std::string_view control, std::vector<Heading> headings) final;
    void setenabled(std::string_view control, bool on) final;
    void setperiod(std::string_view control, int milliseconds) final;
    std::optional<Text> choosefile(std::string_view control) final;
    void addmenuitem(const Text& caption, Handler handler) final;
    void repaint() final;
    void setfullscreen(bool on) final;
    bool fullscreen() const final { return alive_ && fullscreen_; }
    bool savepicture(const Text& path) final { return alive_ && writepicture(path); }
    void destroy() final;

    // Runs the handler of that control and event, if any, while the window lives and the
    // program is not quitting.
    void raise(std::string_view control, Event event);
    // Runs the handler of the window's menu item at that position (in the order added), as
    // raise does.
    void choosemenuitem(std::size_t item);
    // The captions of the window's menu items, in the order added.
    std::vector<Text> menuitems() const;
    // A key the operator pressed in the window (repeat: its auto-repeat). Whether the window
    // took it: Esc in full screen, or a key it has a handler for; a key not taken goes on to
    // the kit, which closes the window on Esc and lets the control in focus have the rest.
    bool keypressed(std::string_view name, bool repeat);
    // Gone without the destroying event (the program is quitting).
    void vanish();
    // The window is on the screen: full screen asked for before, while it was being created,
    // is shown now, once the kit has placed it.
    void presented();
    // Whether a handler of this window is running.
    bool busy() const { return depth_ > 0; }
    // Whether the window takes input: not while a modal window it was under is open.
    bool enabled() const { return disabled_ == 0; }
    // The window whose handler opened this one modally, while it lives.
    CoreWindow* opener() const { return opener_.lock().get(); }

    // A combo box's list as the program last set it (its definition's items until then).
    const std::vector<Text>& items(std::string_view control) const {
        return slots_[index(control)].items;
    }

    // What a person sees of a control besides its text.
    ui::Rgb colour(std::string_view control) const { return slots_[index(control)].colour; }
    ui::Pointer pointer(std::string_view control) const { return slots_[index(control)].pointer; }
    bool enabled(std::string_view control) const { return slots_[index(control)].enabled; }
    // A report list's columns: the program's, or the definition's while it has set none.
    std::vector<Heading> headings(std::string_view control) const;

    // The index of the control of that name in the definition; throws UnknownControl.
    std::size_t index(std::string_view control) const;

  protected:
    CoreWindow(CoreKit& kit, const ui::Window& definition, Handlers handlers);

    // Makes the controls, stacks them with the first listed on top, orders the tab stops and
    // starts the timers, all through the primitives. The kit's constructor calls it once its
    // frame exists.
    void build();
    const ui::Control& control(std::size_t index) const { return *slots_[index].control; }
    ui::Pointer pointer(std::size_t index) const { return slots_[index].pointer; }
    // The definition's tab stops in Tab order.
    const std::vector<std::size_t>& taborder() const { return taborder_; }
    const std::vector<Text>& items(std::size_t index) const { return slots_[index].items; }
    bool ticked(std::size_t index, std::size_t row) const {
        return row < slots_[index].ticks.size() && slots_[index].ticks[row];
    }
    // The operator ticked or cleared the row's box: kept, then the list's toggled is raised.
    void operatorticked(std::size_t index, std::size_t row, bool on);
    // The tab stop after the one that has the focus (or before it, backwards), around again;
    // the first one when none has it.
    std::optional<std::size_t> nexttabstop(std::optional<std::size_t> focused,
                                           bool backwards) const;

    // The primitives. Making a control: group boxes are made before the controls they hold.
    virtual void makecontrol(std::size_t index) = 0;
    // Puts the control under every other control of its parent.
    virtual void lower(std::size_t index) { (void)index; }
    // Links the tab stops in this order.
    virtual void chaintabs(const std::vector<std::size_t>& order) { (void)order; }
    // The text the control shows now, and showing a text the program wrote.
    virtual Text showntext(std::size_t index) const = 0;
    virtual void showtext(std::size_t index, const Text& text) = 0;
    virtual void showcolour(std::size_t index, ui::Rgb colour) = 0;
    virtual void showpointer(std::size_t index, ui::Pointer pointer) { (void)index, (void)pointer; }
    virtual void showtitle(const Text& title) = 0;
    // A report list's rows: replaced (no row current afterwards), or put in before position
    // (within the rows), the current row staying on its word; neither raises an event.
    virtual void fill(std::size_t index, Rows rows) = 0;
    virtual void insert(std::size_t index, int position, Rows rows) = 0;
    // A combo box's list items, replaced; a list row's tick box, shown ticked or not.
    virtual void showitems(std::size_t index, const std::vector<Text>& items) = 0;
    virtual void showtick(std::size_t index, int row, bool on) = 0;
    virtual const Rows& rows(std::size_t index) const = 0;
    virtual int selected(std::size_t index) const = 0;
    // The row made current and selected, -1 for none, within the rows; raises nothing.
    virtual void showselected(std::size_t index, int row) = 0;
    // A report list's columns replaced, its rows emptied.
    virtual void showcolumns(std::size_t index, const std::vector<Heading>& headings) = 0;
    // A control taking input or not, greyed when not.
    virtual void enablecontrol(std::size_t index, bool on) = 0;
    // Runs the timer with that period; 0 stops it.
    virtual void runtimer(std::size_t index, int milliseconds) = 0;
    virtual std::optional<Text> askfile(std::size_t index, const ui::FileDialog& settings) = 0;
    virtual void paint() = 0;
    // Puts an item, at that position of the window's menu, in the toolkit's menus; choosing it
    // calls choosemenuitem.
    virtual void showmenuitem(std::size_t item, const Text& caption) = 0;
    // Fills the monitor it is on with the window, its controls scaled; or back as it was.
    virtual void showfullscreen(bool on) = 0;
    // Writes the client area's picture as a PNG file; true when it was written whole.
    virtual bool writepicture(const Text& path) = 0;
    // Takes input or not (under a modal window).
    virtual void enable(bool on) = 0;
    // The window goes from the screen; its controls may be inside their own event handlers.
    virtual void dismantle() = 0;

  private:
    friend class CoreKit;
    struct Slot {
        const ui::Control* control = nullptr;
        // The last text the program wrote and how the control showed it: reading back a text
        // the operator has not touched gives the program's bytes exactly, even those a
        // toolkit cannot show.
        Text written;
        Text shown;
        ui::Rgb colour;
        ui::Pointer pointer = ui::Pointer::standard;
        std::vector<Text> items; // a combo box's list
        std::vector<bool> ticks; // a list's tick boxes, one a row
        bool enabled = true;
        std::optional<std::vector<Heading>> headings;
    };

    // The control's slot when the window lives and the control is of one of those kinds.
    const Slot* live(std::string_view control, std::initializer_list<ui::Kind> kinds) const;
    Slot* live(std::string_view control, std::initializer_list<ui::Kind> kinds);
    void disable();
    void reenable();
    void release();
    // Runs one of the window's handlers, letting go of the handlers it retires once it returns.
    void run(const Handler& handler);

    CoreKit& kit_;
    const ui::Window& definition_;
    Handlers handlers_;
    // Handlers of a window destroyed by one of its own, let go when that one returns.
    Handlers retired_;
    // The menu items' captions and handlers, let go with the other handlers.
    std::vector<std::pair<Text, Handler>> menu_;
    std::vector<Slot> slots_;
    std::vector<std::size_t> taborder_;
    Text title_;
    bool alive_ = true;
    bool fullscreen_ = false;
    bool onscreen_ = false;
    int depth_ = 0;
    int disabled_ = 0;
    std::weak_ptr<CoreWindow> opener_;
    // The windows this modal one disabled, taking input again as it goes.
    std::vector<std::weak_ptr<CoreWindow>> under_;
};

} // namespace vantrel
