// The kit's own window classes: each registered once, each window tied to the object that
// made it.
#pragma once

#include <windows.h>

namespace vantrel::win32 {

// Registers the class under this name with its window procedure, the first time only.
void registerclass(const wchar_t* name, WNDPROC procedure);

// The object behind a window of the kit's classes: the last argument of CreateWindowExW, kept
// from WM_NCCREATE on. Null before that and once the object has let the window go.
template <class Object> Object* windowobject(HWND handle, UINT message, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(handle, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    return reinterpret_cast<Object*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
}

} // namespace vantrel::win32
