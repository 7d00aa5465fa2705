#pragma once

#include <windows.h>

// The window classes of the program's own windows (the main form, the chart, the spin edits'
// buttons), each window answered by a C++ object.

// Registers a class with the arrow cursor; background, icons as given (none by default).
void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure,
                         HBRUSH background = nullptr, HICON icon = nullptr,
                         HICON smallIcon = nullptr);

// The object that answers `window`: the creation parameter (CreateWindowEx's last argument),
// stored with the window on WM_NCCREATE and taken off it on WM_NCDESTROY, the last message it
// answers. Nothing for the messages before and after, which go to DefWindowProc.
template <class T>
T* WindowObject(HWND window, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* object = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
    return object;
  }
  auto* object = reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  return object;
}
