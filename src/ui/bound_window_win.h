// A C++ object bound to its window: the object is attached at WM_NCCREATE through the create
// parameter, receives every message in handleMessage, and is detached at WM_NCDESTROY. Nothing
// thrown by a handler leaves the window procedure.
#pragma once

#include <windows.h>

namespace ui {

// The instance of the module (DLL or program) that holds this code.
HINSTANCE ModuleInstance();

struct WindowCreateArgs {
  const wchar_t* className = nullptr;
  HWND parent = nullptr;
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  DWORD exStyle = 0;
  const wchar_t* title = L"";
  RECT bounds{0, 0, 0, 0};
  HMENU menu = nullptr;
  UINT classStyle = CS_DBLCLKS;
  const wchar_t* cursor = IDC_ARROW;  // a system cursor
  HBRUSH background = nullptr;        // null: the window paints all of itself
};

class BoundWindow {
 public:
  BoundWindow() = default;
  // Detaches first, so a destroy message never reaches a half-destroyed object.
  virtual ~BoundWindow();
  BoundWindow(const BoundWindow&) = delete;
  BoundWindow& operator=(const BoundWindow&) = delete;

  HWND hwnd() const { return hwnd_; }

 protected:
  // Registers the class on first use and creates the window bound to this object.
  bool createWindow(const WindowCreateArgs& args);
  virtual LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
  LRESULT defaultProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd_, msg, wParam, lParam);
  }
  // Called at WM_NCDESTROY, after which hwnd() is null.
  virtual void onDetached() {}

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;

  HWND hwnd_ = nullptr;
};

}  // namespace ui
