// A window subclass through SetWindowSubclass: the handler sees every message of the window
// before its previous procedure, passes on what it does not answer with next(), and is removed
// at WM_NCDESTROY (or when the object goes first). Nothing thrown by the handler leaves the
// subclass procedure.
#pragma once

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <functional>

namespace ui {

class Subclass {
 public:
  using Handler = std::function<LRESULT(UINT msg, WPARAM wParam, LPARAM lParam)>;

  Subclass() = default;
  ~Subclass() { detach(); }
  // The procedure finds the object by its address: it must not move.
  Subclass(const Subclass&) = delete;
  Subclass& operator=(const Subclass&) = delete;

  // Replaces an earlier attachment. Subclasses attached later see the messages first.
  bool attach(HWND window, Handler handler);
  void detach();
  HWND hwnd() const { return window_; }
  explicit operator bool() const { return window_ != nullptr; }

  // The window's previous procedure; only valid while a message of this subclass is handled.
  LRESULT next(UINT msg, WPARAM wParam, LPARAM lParam) const {
    return DefSubclassProc(window_, msg, wParam, lParam);
  }
  // Called after the subclass was removed at WM_NCDESTROY; the window is going away.
  std::function<void()> onDetached;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                               DWORD_PTR data) noexcept;

  HWND window_ = nullptr;
  Handler handler_;
};

}  // namespace ui
