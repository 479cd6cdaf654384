// A balloon tip pointing at a control, with a message, hidden again after a while: a tracking
// tooltip in the balloon style, made when first shown.
#pragma once

#include <windows.h>

#include <string>

#include "ui/timer_win.h"
#include "ui/user_handles_win.h"

namespace ui {

class BalloonHint {
 public:
  explicit BalloonHint(UINT hideAfterMs = 3000) : hideAfter_(hideAfterMs) {}
  ~BalloonHint() = default;
  BalloonHint(const BalloonHint&) = delete;
  BalloonHint& operator=(const BalloonHint&) = delete;

  // Shows `text` with its stem at the middle of the bottom edge of `anchor`.
  void show(const std::wstring& text, HWND anchor);
  void hide();
  bool visible() const;
  // The text shown last.
  const std::wstring& text() const { return text_; }
  HWND hwnd() const { return tip_.get(); }

 private:
  bool make(HWND owner);

  UniqueWindow tip_;
  std::wstring text_;
  UINT hideAfter_;
  Timer hideTimer_;
};

}  // namespace ui
