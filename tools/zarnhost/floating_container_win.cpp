// The floating container's frame: its close box closes its windows as their close buttons do.
#include "floating_container_win.h"

#include <string>
#include <vector>

namespace zarnhost {

namespace {

constexpr wchar_t kClassName[] = L"ZarnHostFloatingContainer";

}  // namespace

bool FloatingContainer::create(const CreateArgs& args) {
  model_ = args.model;
  ui::WindowCreateArgs window;
  window.className = kClassName;
  window.parent = args.owner;
  window.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
  window.exStyle = WS_EX_TOOLWINDOW;
  window.bounds = args.bounds;
  if (!createWindow(window)) return false;
  if (!area_.create({hwnd(), args.theme, args.container})) return false;
  area_.attach(model_);
  RECT client{};
  GetClientRect(hwnd(), &client);
  SetWindowPos(area_.hwnd(), nullptr, 0, 0, client.right, client.bottom,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  return true;
}

void FloatingContainer::update() {
  if (!hwnd()) return;
  area_.layout();
  // The frame's title is the caption its area shows, as the host's floating frame has it.
  const int length = GetWindowTextLengthW(area_.hwnd());
  std::wstring caption(static_cast<std::size_t>(length) + 1, L'\0');
  caption.resize(
      static_cast<std::size_t>(GetWindowTextW(area_.hwnd(), caption.data(), length + 1)));
  if (!caption.empty()) SetWindowTextW(hwnd(), caption.c_str());
  const bool shown = area_.hasVisible();
  if (shown != (IsWindowVisible(hwnd()) != FALSE)) ShowWindow(hwnd(), shown ? SW_SHOWNA : SW_HIDE);
}

LRESULT FloatingContainer::handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZE:
      if (area_.hwnd()) {
        SetWindowPos(area_.hwnd(), nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam),
                     SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    case WM_CLOSE:
      // Never destroyed by the user: each window in it is closed as by its close button.
      if (model_) {
        // A copy: a plug-in may register windows while it is told.
        std::vector<host::Window> inside;
        for (const sim::DockedWindow& docked : model_->dockedWindows()) {
          if (docked.visible && docked.container == area_.containerNumber()) {
            inside.push_back(docked.window);
          }
        }
        for (host::Window window : inside)
          model_->closeDockedWindow(window);
      }
      return 0;
    default:
      return defaultProc(msg, wParam, lParam);
  }
}

}  // namespace zarnhost
