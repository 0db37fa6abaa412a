/*
 * Keeps a window entirely in memory. shown_ holds one entry per control of the definition: text,
 * rows, current row and timer period, which the CoreWindow base reads and writes through the
 * overrides. The public action methods stand in for an operator. They check that the window is
 * alive and not under a modal window, and that the control's kind takes the action. Where a screen
 * would already show the change, they update shown_, then raise the event for the base to send to
 * its handler. Effects with nothing to show are written to the kit's log instead.
 */
#include "kit/headless/headlesskit.h"
#include "text/paths.h"

#include <algorithm>

namespace vantrel {

namespace {

std::string describe(const ui::Window& window, std::string_view control) {
    return std::string(window.id) + "." + std::string(control);
}

} // namespace

HeadlessWindow::HeadlessWindow(HeadlessKit& kit, const ui::Window& definition, Handlers handlers)
    : CoreWindow(kit, definition, std::move(handlers)), kit_(kit),
      shown_(definition.controls.size()) {
    // shown_ must already be sized, since building each control runs makecontrol, which writes
    // shown_ by index.
    build();
}

void HeadlessWindow::makecontrol(std::size_t index) {
    shown_[index].text = fromutf8(control(index).text);
}

void HeadlessWindow::fill(std::size_t index, Rows rows) {
    shown_[index].rows = std::move(rows);
    // A fill leaves no current row, as setrows promises.
    shown_[index].selected = -1;
}

void HeadlessWindow::insert(std::size_t index, int position, Rows rows) {
    Shown& list = shown_[index];
    list.rows.insert(static_cast<std::size_t>(position), rows);
    // The current row moves with its rows: current 3 with two rows put in at 1 becomes 5; rows put
    // in below it leave it as it is, and -1 stays -1.
    if (list.selected >= position) {
        list.selected += static_cast<int>(rows.size());
    }
}

void HeadlessWindow::runtimer(std::size_t index, int milliseconds) {
    // Only the period is kept, and no time passes here; tick() uses it to tell a stopped timer (0)
    // from a running one.
    shown_[index].period = milliseconds;
}

std::optional<Text> HeadlessWindow::askfile(std::size_t, const ui::FileDialog&) {
    // The dialog's settings are not used; the answer comes from the kit's file queue.
    return kit_.nextfile();
}

void HeadlessWindow::showfullscreen(bool on) {
    kit_.log() << "window " << definition().id << " fullscreen " << (on ? "on" : "off") << '\n';
}

bool HeadlessWindow::writepicture(const Text& path) {
    // No pixels here: the runner shows that a picture was saved, by its name only, since the
    // folder differs from run to run.
    kit_.log() << "image " << quoted(filename(path)) << '\n';
    return true;
}

void HeadlessWindow::dismantle() {
    // A closed window keeps no list: a kit that lives long must not grow with each opening.
    for (Shown& control : shown_) {
        control.rows.clear();
    }
    // The log line still reads the definition's id, which outlives the cleared rows.
    kit_.log() << "window " << definition().id << " closed\n";
}

const Rows& HeadlessWindow::rows(std::string_view control) const {
    return shown_[index(control)].rows;
}

int HeadlessWindow::period(std::string_view control) const {
    return shown_[index(control)].period;
}

void HeadlessWindow::needalive() const {
    if (!alive()) {
        throw ActionError("window " + std::string(definition().id) + " is closed");
    }
}

void HeadlessWindow::needenabled() const {
    needalive();
    // A window is refused while a modal window is open over it.
    if (!enabled()) {
        throw ActionError("window " + std::string(definition().id) +
                          " is disabled while another window is open");
    }
}

std::size_t HeadlessWindow::actionable(std::string_view control,
                                       std::initializer_list<ui::Kind> kinds) {
    // Checks run from the window down to the control, so the first failing reason is the one
    // reported.
    needenabled();
    const std::size_t found = index(control);
    if (std::find(kinds.begin(), kinds.end(), this->control(found).kind) == kinds.end()) {
        throw ActionError(describe(definition(), control) + " does not take that action");
    }
    if (!enabled(control)) {
        throw ActionError(describe(definition(), control) + " is disabled");
    }
    return found;
}

void HeadlessWindow::press(std::string_view control) {
    // A timer or any kind not listed here cannot be pressed.
    actionable(control, {ui::Kind::label, ui::Kind::picture, ui::Kind::button, ui::Kind::group,
                         ui::Kind::edit, ui::Kind::combo, ui::Kind::list});
    raise(control, Event::pressed);
}

void HeadlessWindow::click(std::string_view control) {
    actionable(control, {ui::Kind::button});
    raise(control, Event::clicked);
}

void HeadlessWindow::choose(std::string_view control, const Text& item) {
    const std::size_t combo = actionable(control, {ui::Kind::combo});
    const std::vector<Text>& items = CoreWindow::items(combo);
    const bool listed = std::find(items.begin(), items.end(), item) != items.end();
    if (!listed) {
        throw ActionError(describe(definition(), control) + " has no item " + toutf8(item));
    }
    shown_[combo].text = item; // the field shows the picked item before the event is handled
    raise(control, Event::itemchosen);
}

void HeadlessWindow::type(std::string_view control, const Text& text) {
    const std::size_t field = actionable(control, {ui::Kind::edit, ui::Kind::combo});
    // A drop-list combo refuses typing; only choose() can set its field.
    if (this->control(field).droplist) {
        throw ActionError(describe(definition(), control) + " only takes an item of its list");
    }
    shown_[field].text = text;
    // Typing into a combo changes its field but raises no event, since only edit boxes raise
    // changed.
    if (this->control(field).kind == ui::Kind::edit) {
        raise(control, Event::changed);
    }
}

void HeadlessWindow::select(std::string_view control, int row) {
    const std::size_t list = actionable(control, {ui::Kind::list});
    // -1 is allowed and leaves no row current: with 3 rows, -1 to 2 pass and 3 throws.
    if (row < -1 || row >= static_cast<int>(shown_[list].rows.size())) {
        throw ActionError(describe(definition(), control) + " has no row " + std::to_string(row));
    }
    shown_[list].selected = row;
    // The event is raised even when the row was already current.
    raise(control, Event::currentchanged);
}

void HeadlessWindow::tickrow(std::string_view control, int row, bool on) {
    const std::size_t list = actionable(control, {ui::Kind::list});
    if (!this->control(list).ticks || row < 0 ||
        row >= static_cast<int>(shown_[list].rows.size())) {
        throw ActionError(describe(definition(), control) + " has no tick box in row " +
                          std::to_string(row));
    }
    // A tick that changes nothing raises nothing; only a change goes through operatorticked.
    if (ticked(list, static_cast<std::size_t>(row)) != on) {
        operatorticked(list, static_cast<std::size_t>(row), on);
    }
}

void HeadlessWindow::tick(std::string_view control, int count) {
    needalive();
    const std::size_t timer = index(control);
    if (this->control(timer).kind != ui::Kind::timer) {
        throw ActionError(describe(definition(), control) + " is not a timer");
    }
    // The clock goes on while a modal window is open; a stopped timer simply does not tick.
    for (int i = 0; i < count && alive() && shown_[timer].period > 0; ++i) {
        raise(control, Event::tick);
    }
}

void HeadlessWindow::choosemenu(const Text& caption) {
    needenabled();
    const std::vector<Text> items = menuitems();
    const auto found = std::find(items.begin(), items.end(), caption);
    if (found == items.end()) {
        throw ActionError("window " + std::string(definition().id) + " has no menu item " +
                          toutf8(caption));
    }
    // The item's offset in the list is its menu index; when captions repeat, the first one wins.
    choosemenuitem(static_cast<std::size_t>(found - items.begin()));
}

void HeadlessWindow::close() {
    needenabled();
    destroy();
}

void HeadlessWindow::key(std::string_view name, bool repeat) {
    needalive();
    // Unlike the other actions, a key on a disabled window is dropped without throwing, and a key
    // keypressed reports as taken stops here.
    if (!enabled() || keypressed(name, repeat)) {
        return;
    }
    // An untaken Escape destroys the window; any other untaken key does nothing.
    if (name == "Escape") {
        destroy();
    }
}

} // namespace vantrel
