/*
 * Implements the toolkit-neutral window. The constructor copies each control of the definition
 * into a slot, in the definition's order, so a slot's index is the index the kit's primitives
 * take. build then drives those primitives once, in a fixed order. Public setters go through live,
 * which refuses a gone window or a control of the wrong kind, then update the slot and call the
 * primitive. Handlers run through run, whose depth count lets a window destroyed by its own
 * handler keep that handler's set in retired_ until the outermost handler returns. disable and
 * reenable count nested modal windows.
 */
#include "kit/corewindow.h"

#include "kit/corekit.h"

#include <algorithm>

namespace vantrel {

namespace {

// Only these kinds carry a text: text and settext ignore the others, and build records a shown
// text for these alone.
bool textkind(ui::Kind kind) {
    return kind == ui::Kind::label || kind == ui::Kind::button || kind == ui::Kind::group ||
           kind == ui::Kind::edit || kind == ui::Kind::combo;
}

} // namespace

CoreWindow::CoreWindow(CoreKit& kit, const ui::Window& definition, Handlers handlers)
    : kit_(kit), definition_(definition), handlers_(std::move(handlers)),
      title_(fromutf8(definition.title)) {
    slots_.reserve(definition.controls.size());
    for (const ui::Control& control : definition.controls) {
        Slot slot;
        slot.control = &control;
        slot.written = fromutf8(control.text);
        slot.colour = control.foreground.value_or(ui::black);
        slot.pointer = control.pointer;
        for (const std::string_view item : control.items) {
            slot.items.push_back(fromutf8(item));
        }
        slots_.push_back(std::move(slot));
    }
    for (const ui::Control* control : ui::taborder(definition)) {
        // The tab stops are taken as pointers into definition.controls, so subtracting the array's
        // start gives each one's index; for example, the third control gives 2.
        taborder_.push_back(static_cast<std::size_t>(control - definition.controls.data()));
    }
}

CoreWindow::~CoreWindow() = default;

void CoreWindow::build() {
    // Group boxes first: the controls they hold are listed before them.
    for (const bool groups : {true, false}) {
        for (std::size_t at = 0; at < slots_.size(); ++at) {
            if ((control(at).kind == ui::Kind::group) == groups) {
                makecontrol(at);
            }
        }
    }
    // The first listed lies on top: each put under the others in listed order leaves it so.
    for (std::size_t at = 0; at < slots_.size(); ++at) {
        // Lowering A, then B, then C leaves the stack, from the top, as A, B, C.
        lower(at);
    }
    chaintabs(taborder_);
    for (std::size_t at = 0; at < slots_.size(); ++at) {
        if (textkind(control(at).kind)) {
            // Recorded after every control exists; text compares against it to tell whether the
            // operator has changed the control since.
            slots_[at].shown = showntext(at);
        }
    }
    // Timers run from the moment the controls exist, before the window's created event.
    for (std::size_t at = 0; at < slots_.size(); ++at) {
        if (control(at).kind == ui::Kind::timer && control(at).period > 0) {
            runtimer(at, control(at).period);
        }
    }
}

std::size_t CoreWindow::index(std::string_view control) const {
    for (std::size_t at = 0; at < slots_.size(); ++at) {
        // A linear search; the first control of that name wins.
        if (slots_[at].control->name == control) {
            return at;
        }
    }
    throw UnknownControl("no control " + std::string(definition_.id) + "." + std::string(control));
}

const CoreWindow::Slot* CoreWindow::live(std::string_view control,
                                         std::initializer_list<ui::Kind> kinds) const {
    // index runs before alive_ is checked, so an unknown name throws even on a gone window; an
    // empty kinds list accepts every kind.
    const Slot& slot = slots_[index(control)];
    if (!alive_ || (kinds.size() > 0 &&
                    std::find(kinds.begin(), kinds.end(), slot.control->kind) == kinds.end())) {
        return nullptr;
    }
    return &slot;
}

CoreWindow::Slot* CoreWindow::live(std::string_view control,
                                   std::initializer_list<ui::Kind> kinds) {
    return const_cast<Slot*>(std::as_const(*this).live(control, kinds));
}

std::optional<std::size_t> CoreWindow::nexttabstop(std::optional<std::size_t> focused,
                                                   bool backwards) const {
    if (taborder_.empty()) {
        return std::nullopt;
    }
    // No focus maps to slots_.size(), which no index equals, so it starts at the first stop, as a
    // focus outside the tab stops does.
    const auto at = std::find(taborder_.begin(), taborder_.end(), focused.value_or(slots_.size()));
    if (at == taborder_.end()) {
        return taborder_.front();
    }
    const std::size_t count = taborder_.size();
    const auto position = static_cast<std::size_t>(at - taborder_.begin());
    // Adding count before subtracting keeps the unsigned position from wrapping: with 3 stops at
    // position 0, backwards gives (0+3-1)%3 = 2, the last stop; forwards from 2 gives 0.
    return taborder_[backwards ? (position + count - 1) % count : (position + 1) % count];
}

void CoreWindow::raise(std::string_view control, Event event) {
    if (!alive_ || kit_.quitting()) {
        return;
    }
    // A disabled control raises nothing, whatever message reaches it.
    if (event != Event::keypressed && !control.empty()) {
        // find_if rather than index, so the window's own events (empty name) and names that are no
        // control do not throw; key events are exempt because their name is a key, not a control.
        const auto slot = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& each) {
            return each.control->name == control;
        });
        if (slot != slots_.end() && !slot->enabled) {
            return;
        }
    }
    if (const Handler* handler = handlers_.find(control, event)) {
        run(*handler);
    }
}

void CoreWindow::choosemenuitem(std::size_t item) {
    if (alive_ && !kit_.quitting() && item < menu_.size()) {
        // A copy: the handler may add items, or destroy the window, while it runs.
        const Handler handler = menu_[item].second;
        run(handler);
    }
}

std::vector<Text> CoreWindow::menuitems() const {
    std::vector<Text> captions;
    for (const auto& [caption, handler] : menu_) {
        captions.push_back(caption);
    }
    return captions;
}

void CoreWindow::addmenuitem(const Text& caption, Handler handler) {
    if (alive_) {
        // The item's position in menu_ is the number choosemenuitem later takes.
        menu_.emplace_back(caption, std::move(handler));
        showmenuitem(menu_.size() - 1, caption);
    }
}

void CoreWindow::run(const Handler& handler) {
    // Handlers let go while one of them runs go once it returns, however it returns.
    struct Running {
        CoreWindow& window;
        // depth_ counts this window's running handlers, nested ones included (a handler may raise
        // another); only the outermost return, at depth 0, drops retired_, because any running
        // handler may be one of them.
        explicit Running(CoreWindow& running) : window(running) { ++window.depth_; }
        ~Running() {
            if (--window.depth_ == 0) {
                window.retired_ = Handlers();
            }
        }
    } running(*this);
    handler(*this);
}

Text CoreWindow::title() const {
    // A gone window reports an empty title.
    return alive_ ? title_ : Text();
}

void CoreWindow::settitle(const Text& title) {
    if (alive_) {
        title_ = title;
        showtitle(title);
    }
}

Text CoreWindow::text(std::string_view control) const {
    const Slot* slot = live(control, {});
    if (!slot || !textkind(slot->control->kind)) {
        return {};
    }
    Text now = showntext(static_cast<std::size_t>(slot - slots_.data()));
    // A text the toolkit showed differently from the bytes written still reads back as those bytes
    // while the control shows what it showed right after the write; once the operator edits it,
    // the toolkit's text is returned.
    return now == slot->shown ? slot->written : now;
}

void CoreWindow::settext(std::string_view control, const Text& text) {
    Slot* slot = live(control, {});
    if (!slot || !textkind(slot->control->kind)) {
        return;
    }
    const auto at = static_cast<std::size_t>(slot - slots_.data());
    showtext(at, text);
    slot->written = text;
    // Shown is read after showtext, so it is what the toolkit made of the text, which is what text
    // compares against.
    slot->shown = showntext(at);
    if (slot->control->kind == ui::Kind::edit) {
        // Every write counts as a change, the same text included, and is handled before the
        // writing handler goes on.
        raise(control, Event::changed);
    }
}

void CoreWindow::setcolour(std::string_view control, ui::Rgb colour) {
    if (Slot* slot = live(control, {ui::Kind::label})) {
        slot->colour = colour;
        showcolour(static_cast<std::size_t>(slot - slots_.data()), colour);
    }
}

void CoreWindow::setpointer(std::string_view control, ui::Pointer pointer) {
    if (Slot* slot = live(control, {})) {
        slot->pointer = pointer;
        showpointer(static_cast<std::size_t>(slot - slots_.data()), pointer);
    }
}

void CoreWindow::setrows(std::string_view control, Rows rows) {
    if (Slot* slot = live(control, {ui::Kind::list})) {
        if (slot->control->ticks) {
            // One unticked box per new row, only for lists defined with tick boxes; otherwise
            // ticks stays empty, so ticked gives false and settick ignores every row.
            slot->ticks.assign(rows.size(), false);
        }
        fill(static_cast<std::size_t>(slot - slots_.data()), std::move(rows));
    }
}

void CoreWindow::setitems(std::string_view control, std::vector<Text> items) {
    if (Slot* slot = live(control, {ui::Kind::combo})) {
        slot->items = std::move(items);
        showitems(static_cast<std::size_t>(slot - slots_.data()), slot->items);
    }
}

bool CoreWindow::ticked(std::string_view control, int row) const {
    const Slot* slot = live(control, {ui::Kind::list});
    return slot && row >= 0 &&
           ticked(static_cast<std::size_t>(slot - slots_.data()), static_cast<std::size_t>(row));
}

void CoreWindow::settick(std::string_view control, int row, bool on) {
    Slot* slot = live(control, {ui::Kind::list});
    // Rows past the tick boxes are ignored, which covers every row of a list without boxes.
    if (!slot || row < 0 || static_cast<std::size_t>(row) >= slot->ticks.size()) {
        return;
    }
    slot->ticks[static_cast<std::size_t>(row)] = on;
    showtick(static_cast<std::size_t>(slot - slots_.data()), row, on);
}

void CoreWindow::operatorticked(std::size_t index, std::size_t row, bool on) {
    Slot& slot = slots_[index];
    // A tick on a gone window, or on a row without a box, is dropped and raises nothing.
    if (!alive_ || row >= slot.ticks.size()) {
        return;
    }
    slot.ticks[row] = on;
    raise(slot.control->name, Event::toggled);
}

void CoreWindow::insertrows(std::string_view control, int position, Rows rows) {
    const Slot* slot = live(control, {ui::Kind::list});
    if (!slot || rows.empty()) {
        return;
    }
    const auto at = static_cast<std::size_t>(slot - slots_.data());
    // The position is clamped into the rows: -5 becomes 0, and 10 with 4 rows becomes 4, an
    // append. The ticks are inserted at the same place, so each stays with its row.
    const int place = std::clamp(position, 0, static_cast<int>(this->rows(at).size()));
    if (slot->control->ticks) {
        slots_[at].ticks.insert(slots_[at].ticks.begin() + place, rows.size(), false);
    }
    insert(at, place, std::move(rows));
}

int CoreWindow::rowcount(std::string_view control) const {
    const Slot* slot = live(control, {ui::Kind::list});
    return slot ? static_cast<int>(rows(static_cast<std::size_t>(slot - slots_.data())).size()) : 0;
}

Text CoreWindow::cell(std::string_view control, int row, int column) const {
    const Slot* slot = live(control, {ui::Kind::list});
    // Negative coordinates give an empty text; the upper bounds are left to the rows' cell.
    if (!slot || row < 0 || column < 0) {
        return {};
    }
    return Text(rows(static_cast<std::size_t>(slot - slots_.data()))
                    .cell(static_cast<std::size_t>(row), static_cast<std::size_t>(column)));
}

int CoreWindow::selectedrow(std::string_view control) const {
    const Slot* slot = live(control, {ui::Kind::list});
    // -1 when the window is gone or the control is not a list.
    return slot ? selected(static_cast<std::size_t>(slot - slots_.data())) : -1;
}

void CoreWindow::setselectedrow(std::string_view control, int row) {
    if (const Slot* slot = live(control, {ui::Kind::list})) {
        const auto at = static_cast<std::size_t>(slot - slots_.data());
        // A row outside the list becomes -1, which clears the selection.
        showselected(at, row >= 0 && row < static_cast<int>(rows(at).size()) ? row : -1);
    }
}

void CoreWindow::setcolumns(std::string_view control, std::vector<Heading> headings) {
    if (Slot* slot = live(control, {ui::Kind::list})) {
        const auto at = static_cast<std::size_t>(slot - slots_.data());
        showcolumns(at, headings);
        // Kept after showing them; headings returns these from then on instead of the
        // definition's.
        slot->headings = std::move(headings);
    }
}

std::vector<Heading> CoreWindow::headings(std::string_view control) const {
    // No alive check here, so a gone window's headings can still be read.
    const Slot& slot = slots_[index(control)];
    if (slot.headings) {
        return *slot.headings;
    }
    std::vector<Heading> defined;
    for (const ui::Column& column : slot.control->columns) {
        defined.push_back({fromutf8(column.title), column.width});
    }
    return defined;
}

void CoreWindow::setenabled(std::string_view control, bool on) {
    if (Slot* slot = live(control, {})) {
        slot->enabled = on;
        enablecontrol(static_cast<std::size_t>(slot - slots_.data()), on);
    }
}

void CoreWindow::setperiod(std::string_view control, int milliseconds) {
    if (const Slot* slot = live(control, {ui::Kind::timer})) {
        // A negative period is taken as 0, which stops the timer.
        runtimer(static_cast<std::size_t>(slot - slots_.data()), std::max(milliseconds, 0));
    }
}

std::optional<Text> CoreWindow::choosefile(std::string_view control) {
    const Slot* slot = live(control, {});
    // Only a control whose definition carries a dialog can ask for a file.
    if (!slot || !slot->control->dialog || kit_.quitting()) {
        return std::nullopt;
    }
    return askfile(static_cast<std::size_t>(slot - slots_.data()), *slot->control->dialog);
}

void CoreWindow::repaint() {
    if (alive_) {
        paint();
    }
}

void CoreWindow::setfullscreen(bool on) {
    if (alive_ && on != fullscreen_) {
        fullscreen_ = on;
        // Full screen asked for before the window is on screen is only recorded; presented shows
        // it once the kit has placed the window.
        if (onscreen_) {
            showfullscreen(on);
        }
    }
}

void CoreWindow::presented() {
    onscreen_ = true;
    if (alive_ && fullscreen_) {
        showfullscreen(true);
    }
}

bool CoreWindow::keypressed(std::string_view name, bool repeat) {
    // A window under a modal one takes no keys, so they go on to the kit.
    if (!alive_ || kit_.quitting() || !enabled()) {
        return false;
    }
    if (name == "Escape") {
        // A held Esc leaves full screen once and does not go on to close the window.
        if (repeat) {
            return true;
        }
        if (fullscreen_) {
            setfullscreen(false);
            return true;
        }
        return false;
    }
    // A key with no handler is not taken, so the control in focus gets it.
    if (!handlers_.find(name, Event::keypressed)) {
        return false;
    }
    // A held key acts once, as a clicker's button is pressed once.
    if (!repeat) {
        raise(name, Event::keypressed);
    }
    return true;
}

void CoreWindow::destroy() {
    if (!alive_) {
        return;
    }
    // The destroying handler runs while alive_ is still true, so it can still read and set
    // controls.
    raise("", Event::destroying);
    vanish();
}

void CoreWindow::vanish() {
    if (!alive_) {
        return;
    }
    // Cleared first, so raise and every setter called during the steps below do nothing, and a
    // second vanish returns at once.
    alive_ = false;
    for (std::size_t at = 0; at < slots_.size(); ++at) {
        if (control(at).kind == ui::Kind::timer) {
            runtimer(at, 0);
        }
    }
    // The windows under a modal one take input again before it goes, so the system hands the
    // activation back to them rather than to another program.
    for (const std::weak_ptr<CoreWindow>& under : under_) {
        if (const auto window = under.lock()) {
            window->reenable();
        }
    }
    under_.clear();
    dismantle();
    release();
    // Loops waiting for this window, or for the last one, look again and can end.
    kit_.wake();
}

void CoreWindow::release() {
    if (depth_ > 0) {
        // While one of this window's handlers runs, the set it belongs to is kept in retired_
        // until it returns; otherwise the handlers are dropped at once.
        retired_ = std::move(handlers_);
    }
    handlers_ = Handlers();
    menu_.clear();
}

void CoreWindow::disable() {
    // Nested: two modal windows over this one need two reenables. Only the first disable and the
    // last reenable reach the toolkit, and a gone window counts without calling it.
    if (disabled_++ == 0 && alive_) {
        enable(false);
    }
}

void CoreWindow::reenable() {
    // The disabled_ > 0 test keeps an extra reenable from driving the count below zero.
    if (disabled_ > 0 && --disabled_ == 0 && alive_) {
        enable(true);
    }
}

} // namespace vantrel
