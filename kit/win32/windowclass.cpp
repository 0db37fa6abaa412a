/*
 * Registers a window class for the executable's module under a name, and does nothing when a class
 * of that name is already registered there.
 */
#include "kit/win32/windowclass.h"

namespace vantrel::win32 {

void registerclass(const wchar_t* name, WNDPROC procedure) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    if (GetClassInfoExW(instance, name, &type)) {
        return;
    }
    // Cleared again, so only the fields set below are registered.
    type = WNDCLASSEXW{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = procedure;
    type.hInstance = instance;
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.lpszClassName = name;
    RegisterClassExW(&type);
}

} // namespace vantrel::win32
