// The one window procedure of the windows that are bound to a C++ object.
#include "ui/bound_window_win.h"

namespace ui {

HINSTANCE ModuleInstance() {
  // The module this code is linked into: the plug-in DLL registers its classes with its own
  // instance, so they never collide with the host's or another plug-in's.
  HMODULE module = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&ModuleInstance), &module);
  return module;
}

BoundWindow::~BoundWindow() {
  if (hwnd_) {
    HWND window = hwnd_;
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    hwnd_ = nullptr;
    DestroyWindow(window);
  }
}

bool BoundWindow::createWindow(const WindowCreateArgs& args) {
  HINSTANCE instance = ModuleInstance();
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  if (!GetClassInfoExW(instance, args.className, &existing)) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = args.classStyle;
    wc.lpfnWndProc = &BoundWindow::Proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, args.cursor);
    wc.hbrBackground = args.background;
    wc.lpszClassName = args.className;
    if (!RegisterClassExW(&wc)) return false;
  }
  const RECT& b = args.bounds;
  CreateWindowExW(args.exStyle, args.className, args.title, args.style, b.left, b.top,
                  b.right - b.left, b.bottom - b.top, args.parent, args.menu, instance, this);
  return hwnd_ != nullptr;
}

LRESULT CALLBACK BoundWindow::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  BoundWindow* self = nullptr;
  if (msg == WM_NCCREATE) {
    self = static_cast<BoundWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    if (self) self->hwnd_ = hwnd;
  } else {
    self = reinterpret_cast<BoundWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    try {
      self->onDetached();
    } catch (...) {
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  try {
    return self->handleMessage(msg, wParam, lParam);
  } catch (...) {
    // Nothing may leave a window procedure; the message gets its default answer.
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace ui
