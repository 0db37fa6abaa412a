#include "kit/win32/labelbox.h"

#include "kit/win32/wide.h"
#include "kit/win32/windowclass.h"
#include "ui/wordfit.h"

#include <algorithm>
#include <vector>

namespace vantrel::win32 {

namespace {

constexpr wchar_t classname[] = L"VantrelLabel";

int textwidth(HDC dc, HFONT font, const std::wstring& text) {
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    return size.cx;
}

// The lines the text breaks into within width: each as many characters as fit, ended after its
// last space when it has one (a Latin word stays whole), anywhere between Chinese characters.
std::vector<std::wstring> wrappedlines(HDC dc, const std::wstring& text, int width) {
    std::vector<std::wstring> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find(L'\n', at);
        const std::wstring paragraph = text.substr(at, end == std::wstring::npos ? end : end - at);
        at = end == std::wstring::npos ? text.size() : end + 1;
        std::size_t from = 0;
        do {
            int fit = 0;
            SIZE size{};
            GetTextExtentExPointW(dc, paragraph.c_str() + from,
                                  static_cast<int>(paragraph.size() - from), width, &fit, nullptr,
                                  &size);
            std::size_t count = std::max<std::size_t>(1, static_cast<std::size_t>(fit));
            if (from + count < paragraph.size()) {
                const std::size_t space = paragraph.rfind(L' ', from + count);
                if (space != std::wstring::npos && space > from) {
                    count = space - from + 1;
                }
            }
            lines.push_back(paragraph.substr(from, count));
            from += count;
        } while (from < paragraph.size());
    }
    return lines;
}

// Wrapped text from the top. Lines that need more height than the box has are drawn closer
// together, each in a band as high as the box allows, centred in it: the glyphs of a Chinese
// face are much smaller than the line height it asks for, and a second line cut in half says
// nothing.
void drawwrapped(HDC dc, const std::wstring& text, RECT inside) {
    RECT needed = inside;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
              DT_NOPREFIX | DT_WORDBREAK | DT_CALCRECT);
    if (needed.bottom - needed.top <= inside.bottom - inside.top) {
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &inside,
                  DT_NOPREFIX | DT_WORDBREAK | DT_TOP | DT_LEFT);
        return;
    }
    const std::vector<std::wstring> lines = wrappedlines(dc, text, inside.right - inside.left);
    const int high = inside.bottom - inside.top;
    const int count = static_cast<int>(lines.size());
    for (int line = 0; line < count; ++line) {
        RECT band{inside.left, inside.top + MulDiv(high, line, count), inside.right,
                  inside.top + MulDiv(high, line + 1, count)};
        DrawTextW(dc, lines[static_cast<std::size_t>(line)].c_str(),
                  static_cast<int>(lines[static_cast<std::size_t>(line)].size()), &band,
                  DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOCLIP);
    }
}

} // namespace

HFONT fittedfont(HDC dc, HFONT font, const std::wstring& text, int width) {
    LOGFONTW shape{};
    GetObjectW(font, sizeof shape, &shape);
    const int sign = shape.lfHeight < 0 ? -1 : 1;
    const int height = sign * shape.lfHeight;
    const int size = ui::fittingsize(height, width, [&](int at) {
        if (at == height) {
            return textwidth(dc, font, text);
        }
        shape.lfHeight = sign * at;
        HFONT smaller = CreateFontIndirectW(&shape);
        const int wide = textwidth(dc, smaller, text);
        DeleteObject(smaller);
        return wide;
    });
    if (size == height) {
        return nullptr;
    }
    shape.lfHeight = sign * size;
    return CreateFontIndirectW(&shape);
}

COLORREF colour(ui::Rgb rgb) {
    return RGB(rgb.red, rgb.green, rgb.blue);
}

LabelBox::LabelBox(const ui::Control& control, HWND parent, int id)
    : caption_(fromdefinition(control.text)), border_(control.border), align_(control.align),
      wordwrap_(control.wordwrap), shrinktofit_(control.shrinktofit) {
    if (control.foreground) {
        foreground_ = colour(*control.foreground);
    }
    if (control.background) {
        background_ = colour(*control.background);
    }
    registerclass(classname, procedure);
    handle_ = CreateWindowExW(
        0, classname, caption_.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), this);
}

LabelBox::~LabelBox() {
    if (handle_) {
        SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    }
}

void LabelBox::setcaption(std::wstring caption) {
    caption_ = std::move(caption);
    // The window text too, so other programs (screen readers, test drivers) can read it.
    DefWindowProcW(handle_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(caption_.c_str()));
    InvalidateRect(handle_, nullptr, FALSE);
}

void LabelBox::setforeground(COLORREF colour) {
    foreground_ = colour;
    InvalidateRect(handle_, nullptr, FALSE);
}

void LabelBox::setfont(HFONT font) {
    font_ = font;
    InvalidateRect(handle_, nullptr, FALSE);
}

void LabelBox::paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle_, &paint);
    RECT inside;
    GetClientRect(handle_, &inside);
    // As the system's own static controls do, the label asks its window for its face and
    // text colour, so whatever draws the window (a skin) draws the label alike. Colours of the
    // label's own come first.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    auto* given = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(handle_), WM_CTLCOLORSTATIC,
                                                        reinterpret_cast<WPARAM>(dc),
                                                        reinterpret_cast<LPARAM>(handle_)));
    const COLORREF ink = foreground_.value_or(GetTextColor(dc));
    if (background_) {
        HBRUSH back = CreateSolidBrush(*background_);
        FillRect(dc, &inside, back);
        DeleteObject(back);
    } else {
        FillRect(dc, &inside, given ? given : GetSysColorBrush(COLOR_BTNFACE));
    }

    switch (border_) {
    case ui::Border::none:
        break;
    case ui::Border::raised:
        DrawEdge(dc, &inside, EDGE_RAISED, BF_RECT | BF_ADJUST);
        break;
    case ui::Border::sunken:
        DrawEdge(dc, &inside, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        break;
    case ui::Border::single:
        // The system's flat one-pixel edge, drawn as the other edges are.
        DrawEdge(dc, &inside, BDR_SUNKENOUTER, BF_RECT | BF_MONO | BF_ADJUST);
        break;
    }

    UINT format = DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;
    format |= align_ == ui::Align::centre  ? DT_CENTER
              : align_ == ui::Align::right ? DT_RIGHT
                                           : DT_LEFT;
    HFONT shown = font_ ? font_ : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    HFONT fitted = shrinktofit_ && !wordwrap_
                       ? fittedfont(dc, shown, caption_, inside.right - inside.left)
                       : nullptr;
    HGDIOBJ oldfont = SelectObject(dc, fitted ? fitted : shown);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ink);
    // The label's own area only: a line drawn closer to the next may reach past its band.
    IntersectClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
    if (wordwrap_) {
        drawwrapped(dc, caption_, inside);
    } else {
        // Unless the label shrinks it to fit, a caption wider than the label overflows on the
        // side away from its alignment and is cut there: a right-aligned path keeps its file
        // name in view.
        DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &inside, format);
    }
    SelectObject(dc, oldfont);
    if (fitted) {
        DeleteObject(fitted);
    }
    EndPaint(handle_, &paint);
}

LRESULT CALLBACK LabelBox::procedure(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* label = windowobject<LabelBox>(handle, message, lparam);
    if (label) {
        switch (message) {
        case WM_PAINT:
            label->paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_LBUTTONDOWN:
            if (label->onpress) {
                label->onpress();
            }
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(label->font_);
        case WM_NCDESTROY:
            label->handle_ = nullptr;
            break;
        default:
            break;
        }
    }
    return DefWindowProcW(handle, message, wparam, lparam);
}

} // namespace vantrel::win32
