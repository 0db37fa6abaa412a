#include "kit/win32/labelbox.h"

#include "kit/win32/wide.h"
#include "kit/win32/windowclass.h"
#include "ui/wordfit.h"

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

    UINT format = DT_NOPREFIX;
    if (wordwrap_) {
        format |= DT_WORDBREAK | DT_TOP | DT_LEFT;
    } else {
        format |= DT_SINGLELINE | DT_VCENTER;
        format |= align_ == ui::Align::centre  ? DT_CENTER
                  : align_ == ui::Align::right ? DT_RIGHT
                                               : DT_LEFT;
    }
    HFONT shown = font_ ? font_ : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    HFONT fitted = shrinktofit_ && !wordwrap_
                       ? fittedfont(dc, shown, caption_, inside.right - inside.left)
                       : nullptr;
    HGDIOBJ oldfont = SelectObject(dc, fitted ? fitted : shown);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ink);
    // Unless the label shrinks it to fit, a caption wider than the label overflows on the side
    // away from its alignment and is cut there: a right-aligned path keeps its file name in view.
    DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &inside, format);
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
