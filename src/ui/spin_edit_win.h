// An integer edit with an up-down control beside it, in a window of its own so the up-down's
// scroll messages never reach the parent (a list would scroll). The text stays free: what it
// holds is the caller's to check. The arrows, and the Up and Down keys, step the number by one
// (text that is no number steps from 0), 64 bits wide.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "ui/bound_window_win.h"
#include "ui/subclass_win.h"

namespace ui {

class SpinEdit final : public BoundWindow {
 public:
  SpinEdit() = default;
  ~SpinEdit() override;

  // Hidden until shown.
  bool create(HWND parent);
  void destroy();
  HWND edit() const { return edit_; }  // the focusable part
  std::wstring text() const;
  void setText(const std::wstring& text);
  void step(int delta);
  void setFont(HFONT font);
  // The text changed (typed, stepped or set).
  std::function<void()> OnChange;

 protected:
  LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void onDetached() override;

 private:
  void layout();

  HWND edit_ = nullptr;    // a child: destroyed with the window
  HWND updown_ = nullptr;  // a child: destroyed with the window
  Subclass editKeys_;
};

}  // namespace ui
