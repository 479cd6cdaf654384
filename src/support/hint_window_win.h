// A hint: a short text in a small window of the system's tooltip colours, shown centred on a
// point or on its owner, hidden again after a given time, and partly transparent if asked.
#pragma once

#include <windows.h>

#include <string>

#include "ui/bound_window_win.h"
#include "ui/gdi_win.h"
#include "ui/timer_win.h"

class THintWindowZarn final : public ui::BoundWindow {
 public:
  // `owner` (not owned, may be null) is the control ShowInCenter centres on; the hint window
  // belongs to the owner's top-level window and goes with it.
  explicit THintWindowZarn(HWND owner = nullptr);
  ~THintWindowZarn() override;

  // Shows AHint centred on `point` (screen coordinates), kept on the point's monitor. After
  // hidetime ms (> 0) the hint goes; with hidetime <= 0 it stays. AlphaBlendValue is the
  // window's opacity, 0 to 255.
  void show(const std::wstring& AHint, POINT point, int hidetime, int AlphaBlendValue);
  // The same, centred on the owner, or on the screen without one.
  void ShowInCenter(const std::wstring& AHint, int hidetime, int AlphaBlendValue);

  int AlphaBlendValue() const { return alphaBlendValue_; }

 private:
  LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  SIZE hintSize(const std::wstring& text, int maxWidth) const;
  bool ensureWindow();
  void applyAlpha();
  void ontimer();

  HWND owner_;  // not owned
  ui::UniqueFont font_;
  std::wstring text_;
  int alphaBlendValue_ = 255;
  ui::Timer timer_;
};
