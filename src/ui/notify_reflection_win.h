// The reflection of WM_NOTIFY: a control that handles its own notifications (as CN_NOTIFY, with
// the same parameters) is marked, and its parent is subclassed so that each notification from
// a marked child is sent back to that child and the child's answer returned. The parent's own
// procedure never sees those notifications. One subclass serves all marked children of a parent.
#pragma once

#include <windows.h>

namespace ui {

class NotifyReflection {
 public:
  NotifyReflection() = default;
  ~NotifyReflection() { detach(); }
  NotifyReflection(const NotifyReflection&) = delete;
  NotifyReflection& operator=(const NotifyReflection&) = delete;

  // Marks `control` and makes its current parent reflect its notifications.
  bool attach(HWND control);
  void detach();
  HWND control() const { return control_; }

  // True when `window` takes its notifications reflected.
  static bool IsReflected(HWND window);

 private:
  HWND control_ = nullptr;  // not owned
  HWND parent_ = nullptr;   // not owned
};

}  // namespace ui
