#include "kit/win32/dpi.h"

#include "kit/win32/wide.h"

#include <cwchar>

namespace vantrel::win32 {

namespace {

// Present from Windows 10 1607 on; looked up so the program still starts on older systems.
template <typename Function> Function user32(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

} // namespace

int windowdpi(HWND window) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getdpi = user32<GetDpiForWindowFn>("GetDpiForWindow");
    if (getdpi && window) {
        if (const UINT dpi = getdpi(window); dpi > 0) {
            return static_cast<int>(dpi);
        }
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : basedpi;
}

HFONT makefont(const ui::Font& font, int dpi) {
    LOGFONTW chosen{};
    if (font.face.empty()) {
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof chosen, &chosen);
        chosen.lfHeight = -scaled(12, dpi);
        chosen.lfWeight = FW_NORMAL;
    } else {
        const std::wstring face = fromdefinition(font.face);
        wcsncpy(chosen.lfFaceName, face.c_str(), LF_FACESIZE - 1);
        // Negative: the height of the em square, not of the cell.
        chosen.lfHeight = -scaled(font.pixels, dpi);
        chosen.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    }
    chosen.lfWidth = 0;
    chosen.lfItalic = FALSE;
    chosen.lfUnderline = FALSE;
    chosen.lfStrikeOut = FALSE;
    // Asking for Chinese lets the font mapper pick a face that has the characters.
    chosen.lfCharSet = GB2312_CHARSET;
    chosen.lfQuality = CLEARTYPE_QUALITY;
    return CreateFontIndirectW(&chosen);
}

} // namespace vantrel::win32
