// Window definitions as data: what every kit draws a window from. Texts are UTF-8 here and
// become GBK when a kit creates the window.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace vantrel::ui {

enum class Kind { label, picture, group, button, edit, combo, list, timer, filedialog, store };
enum class Border { none, raised, single, sunken };
enum class Align { left, centre, right };
enum class Pointer { standard, hand };
enum class Picture { none, banner, titleart, house, photo };

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb red{255, 0, 0};

struct Font {
    std::string_view face; // empty: the system's default GUI font
    int pixels = 0;        // height of the em square
    bool bold = false;
};

struct Column {
    std::string_view title;
    int width = 0;
};

// A file dialog's settings: for opening a file, or for naming one to save.
struct FileDialog {
    std::string_view filter;    // "display text|pattern"
    bool save = false;          // a save dialog: the file need not exist, and one that does is
                                // only replaced once the operator agrees
    std::string_view extension; // added to a name typed without one (save dialogs)
    bool mustexist = true;
    bool pathmustexist = true;
    bool hidereadonly = true;
    bool keepdirectory = true; // choosing a file leaves the current directory alone
};

struct Control {
    std::string_view name;
    Kind kind = Kind::label;
    std::string_view parent; // empty: the window itself
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string_view text;
    Font font;
    std::optional<Rgb> foreground; // default black
    std::optional<Rgb> background; // default the dialog-face colour (white for edits)
    Border border = Border::none;
    Align align = Align::left;
    bool wordwrap = false;
    bool shrinktofit = false; // a single line wider than the label is drawn smaller, same face
    Pointer pointer = Pointer::standard;
    bool tabstop = false;
    std::string_view tooltip; // a button's: shown while the pointer rests on it
    Picture picture = Picture::none;
    bool animate = false;
    std::vector<std::string_view> items; // combo box list
    int dropheight = 0;                  // combo box opened, box and list together
    bool droplist = false;               // a combo box that only picks from its list
    std::vector<Column> columns;         // report list
    bool ticks = false;                  // a report list with a tick box in every row
    int period = 0;                      // timer, milliseconds
    std::optional<FileDialog> dialog;
};

// Where a control goes while its window is full screen, in the definition's pixels before the
// full-screen scale, and the pixel height of its font there (0: its own font).
struct Placement {
    std::string_view name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int pixels = 0;
};

// A control's place within its parent, and its font.
struct Place {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Font font;
};

struct Window {
    std::string_view id; // main, library, game, results, options, match, scoreboard
    std::string_view title;
    int width = 0; // outer size, frame and title bar included
    int height = 0;
    bool minimizebox = false;
    std::optional<Rgb> background; // default the dialog-face colour
    // False where every key is the window's own command: no input method may take it first.
    bool inputmethod = true;
    std::vector<Control> controls; // stacking order: the first lies on top
    // Controls that full screen lays out anew, for a room to read them from afar; the others
    // keep their own places, scaled with the window.
    std::vector<Placement> fullscreen;
};

const Window& mainwindow();
const Window& librarywindow();
const Window& gamewindow();
const Window& resultswindow();
const Window& optionswindow();
const Window& matchwindow();
const Window& scoreboardwindow();

// The control of that name, or null.
const Control* findcontrol(const Window& window, std::string_view name);

// The control's place and font: its own, or in full screen its window's full-screen placement
// where the window gives one.
Place placeof(const Window& window, const Control& control, bool fullscreen);

// Controls that take the focus, in Tab order: the reverse of the listed order.
std::vector<const Control*> taborder(const Window& window);

// Client area where the frame is not the program's own: 3-pixel frame, 23-pixel title bar.
inline constexpr int framewidth = 6;
inline constexpr int frameheight = 29;

} // namespace vantrel::ui
