/*
 * Turns a Windows virtual-key code into a short key name. Letters and digits name themselves,
 * keypad digits become plain digits, and function keys become F1 to F24. A fixed table covers the
 * rest, and any other key gives an empty string.
 */
#include "kit/win32/keyname.h"

#include <utility>

namespace vantrel::win32 {

std::string keyname(WPARAM code) {
    // Virtual-key codes for letters and top-row digits equal their upper-case ASCII characters.
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) {
        return std::string(1, static_cast<char>(code));
    }
    if (code >= VK_NUMPAD0 && code <= VK_NUMPAD9) {
        // VK_NUMPAD7 gives "7", the same name as the top-row 7 key.
        return std::string(1, static_cast<char>('0' + (code - VK_NUMPAD0)));
    }
    if (code >= VK_F1 && code <= VK_F24) {
        std::string name = "F";
        // VK_F12 gives 12 here, so "F12".
        name += std::to_string(code - VK_F1 + 1);
        return name;
    }
    // The keypad's decimal key and the main period key share the name "Period".
    static const std::pair<WPARAM, const char*> named[] = {
        {VK_PRIOR, "PageUp"},
        {VK_NEXT, "PageDown"},
        {VK_LEFT, "Left"},
        {VK_RIGHT, "Right"},
        {VK_UP, "Up"},
        {VK_DOWN, "Down"},
        {VK_HOME, "Home"},
        {VK_END, "End"},
        {VK_INSERT, "Insert"},
        {VK_DELETE, "Delete"},
        {VK_BACK, "Backspace"},
        {VK_TAB, "Tab"},
        {VK_RETURN, "Return"},
        {VK_ESCAPE, "Escape"},
        {VK_SPACE, "Space"},
        {VK_DECIMAL, "Period"},
        {VK_OEM_PERIOD, "Period"},
        {VK_OEM_COMMA, "Comma"},
        {VK_OEM_MINUS, "Minus"},
        {VK_OEM_PLUS, "Equal"},
    };
    for (const auto& [each, name] : named) {
        if (each == code) {
            return name;
        }
    }
    // An empty name marks a key with no name.
    return {};
}

} // namespace vantrel::win32
