// The subclass procedure shared by every ui::Subclass.
#include "ui/subclass_win.h"

#include <commctrl.h>

namespace ui {

bool Subclass::attach(HWND window, Handler handler) {
  detach();
  if (window == nullptr) return false;
  handler_ = std::move(handler);
  // The object's address is both the subclass id and its data, so several objects may
  // subclass one window.
  const auto self = reinterpret_cast<UINT_PTR>(this);
  if (!SetWindowSubclass(window, &Subclass::Proc, self, self)) return false;
  window_ = window;
  return true;
}

void Subclass::detach() {
  if (window_ == nullptr) return;
  RemoveWindowSubclass(window_, &Subclass::Proc, reinterpret_cast<UINT_PTR>(this));
  window_ = nullptr;
}

LRESULT CALLBACK Subclass::Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                DWORD_PTR data) noexcept {
  auto* self = reinterpret_cast<Subclass*>(data);
  if (msg == WM_NCDESTROY) {
    RemoveWindowSubclass(window, &Subclass::Proc, id);
    self->window_ = nullptr;
    try {
      if (self->onDetached) self->onDetached();
    } catch (...) {
    }
    return DefSubclassProc(window, msg, wParam, lParam);
  }
  if (!self->handler_) return DefSubclassProc(window, msg, wParam, lParam);
  try {
    // The handler may destroy the window or attach this object elsewhere, which replaces the
    // handler: it runs from a copy, and nothing of the object is touched after it returns.
    const Handler handler = self->handler_;
    return handler(msg, wParam, lParam);
  } catch (...) {
    // Nothing may leave a window procedure; the message gets its default answer.
  }
  return DefSubclassProc(window, msg, wParam, lParam);
}

}  // namespace ui
