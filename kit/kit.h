// The UI kit: windows made from their definitions, driven by handlers keyed by control name
// and event. Every kit (headless, Qt, Win32) gives the same semantics.
#pragma once

#include "text/rows.h"
#include "text/text.h"
#include "ui/definition.h"

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel {

enum class Event {
    created,        // the window: controls exist, not yet shown
    destroying,     // the window: about to be destroyed
    pressed,        // left button went down over the control (never from the keyboard)
    clicked,        // a button's completed click or keyboard activation
    itemchosen,     // a combo box's list item was picked; its text already shows it
    changed,        // an edit box's text changed, typed or written by the program
    currentchanged, // a list's current row changed by the operator (never by a fill)
    tick,           // a timer's period has passed
    toggled,        // a row's tick box in a list with tick boxes, ticked or cleared by the
                    // operator (never by the program)
    keypressed,     // the window: a key went down, its auto-repeat not again; the handler is
                    // keyed by the key's name as Qt names keys without Key_ (PageDown, B,
                    // Period, F5); Esc is the window's own and never comes here
};

class Window;

// A report list's column as the program sets it: its title and its width at 96 DPI.
struct Heading {
    Text title;
    int width = 0;
    friend bool operator==(const Heading&, const Heading&) = default;
};

using Handler = std::function<void(Window&)>;

// Handlers keyed by control name (empty for the window itself) and event.
class Handlers {
  public:
    Handlers& on(std::string_view control, Event event, Handler handler) {
        table_[{std::string(control), event}] = std::move(handler);
        return *this;
    }
    const Handler* find(std::string_view control, Event event) const {
        const auto found = table_.find({std::string(control), event});
        return found == table_.end() ? nullptr : &found->second;
    }

  private:
    std::map<std::pair<std::string, Event>, Handler> table_;
};

// A name that is no control of the window's definition: a fault in the program, not in its
// input, so every kit throws this at once, on a live window or a destroyed one.
class UnknownControl : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// A live window. Controls are named as in the window's definition; a name that is not there
// throws UnknownControl. Calls on a window that has been destroyed do nothing and read empty
// values. A call a control's kind does not take (rows of a label, the text of a list) does
// nothing and reads empty values too.
//
// Destroying a window lets go of its handlers, and of everything they hold (a word store's
// connection), at once; when one of the window's own handlers destroys it, as soon as that
// handler returns.
class Window {
  public:
    virtual ~Window() = default;
    virtual const ui::Window& definition() const = 0;
    virtual bool alive() const = 0;

    virtual Text title() const = 0;
    virtual void settitle(const Text& title) = 0;
    // A label's caption, an edit box's or combo box's text, a button's or group box's caption.
    virtual Text text(std::string_view control) const = 0;
    // Writing an edit box's text raises its changed event once, even with the same text.
    virtual void settext(std::string_view control, const Text& text) = 0;
    // The text colour of a label; other controls keep the colours of their definition.
    virtual void setcolour(std::string_view control, ui::Rgb colour) = 0;
    virtual void setpointer(std::string_view control, ui::Pointer pointer) = 0;

    // Replaces every row of a report list; no row is current afterwards and no event is raised.
    virtual void setrows(std::string_view control, Rows rows) = 0;
    // Puts rows in before the row at position (0: at the top), in their order; the rows already
    // there keep their order, and no event is raised.
    virtual void insertrows(std::string_view control, int position, Rows rows) = 0;
    virtual int rowcount(std::string_view control) const = 0;
    virtual Text cell(std::string_view control, int row, int column) const = 0;
    // The first selected row, or -1.
    virtual int selectedrow(std::string_view control) const = 0;
    // Makes the row the current and only selected one (-1, or a row past the last: none),
    // scrolled into view; no event is raised.
    virtual void setselectedrow(std::string_view control, int row) = 0;
    // Replaces a report list's columns, in place of its definition's, and empties it (rows of
    // the old width would not fit): the rows are set afterwards.
    virtual void setcolumns(std::string_view control, std::vector<Heading> headings) = 0;
    // Whether a control takes input: a disabled one shows greyed and raises no event.
    virtual void setenabled(std::string_view control, bool on) = 0;

    // Replaces the items of a combo box's list; the text in its field stays.
    virtual void setitems(std::string_view control, std::vector<Text> items) = 0;
    // A list with tick boxes: whether the row is ticked, and ticking or clearing it from the
    // program, which raises no event. A fill clears every tick.
    virtual bool ticked(std::string_view control, int row) const = 0;
    virtual void settick(std::string_view control, int row, bool on) = 0;

    // 0 stops the timer; a positive period restarts it.
    virtual void setperiod(std::string_view control, int milliseconds) = 0;
    // Shows the control's file dialog, for opening or for saving as its settings say; the
    // chosen full path, or nothing when cancelled.
    virtual std::optional<Text> choosefile(std::string_view control) = 0;
    // Adds an item to the window's own menu: its right-click menu, and its system menu where
    // the platform has one. Choosing it runs the handler, as the window's other handlers run.
    // The window's definition stays as it is.
    virtual void addmenuitem(const Text& caption, Handler handler) = 0;
    // Does the window's pending painting at once.
    virtual void repaint() = 0;
    // The window alone on the whole of the monitor it is on, its controls scaled together as
    // large as fit, at the definition's full-screen places where it gives them; off again, as
    // defined where it was. Esc leaves full screen before it closes the window. A window opened
    // modally over a full-screen one is scaled as that one is.
    virtual void setfullscreen(bool on) = 0;
    virtual bool fullscreen() const = 0;
    // Saves the window's client area as on screen (in full screen, the whole screen's picture)
    // as a PNG file at path, a full path as the program holds paths. True when the file was
    // written whole; a destroyed window writes nothing.
    virtual bool savepicture(const Text& path) = 0;
    // Raises destroying, then destroys the window.
    virtual void destroy() = 0;
};

enum class Buttons { ok, okcancel };
enum class Icon { none, information, stop };
enum class Answer { ok, cancel };

class Kit {
  public:
    virtual ~Kit() = default;
    // Creates the window, raises created, then shows it; returns at once.
    virtual void open(const ui::Window& definition, Handlers handlers) = 0;
    // The same, then blocks in a nested loop with every other window disabled, until the
    // window has been destroyed.
    virtual void openmodal(const ui::Window& definition, Handlers handlers) = 0;
    // Runs the loop until no window is left; gives the exit code.
    virtual int run() = 0;
    // Ends the program at once: every window goes without its destroying event, every loop
    // returns, and run() gives the code.
    virtual void quit(int code) = 0;
    // A message box without an owner, modal for the whole program. preferred is the button
    // Enter presses: OK, unless the box guards against a hasty Enter.
    virtual Answer message(const Text& text, const Text& caption, Buttons buttons, Icon icon,
                           Answer preferred = Answer::ok) = 0;
    // A fatal error: reported, then the process ends.
    [[noreturn]] virtual void fatal(const Text& text) = 0;
};

} // namespace vantrel
