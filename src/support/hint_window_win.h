// A hint: a short text in a small window of the system's tooltip colours (or colours it is
// given), shown centred on a point, on its owner or beside a rectangle, hidden again after a
// given time or on request, and partly transparent if asked.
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

  // Shows AHint below `anchor` (screen coordinates), its text lined up with the anchor's left
  // edge; above the anchor when there is no room below on the anchor's monitor. It stays until
  // hidden.
  void showBeside(const std::wstring& AHint, const RECT& anchor);
  // Hides the hint now; the next show brings it back.
  void hide();
  bool visible() const { return hwnd() != nullptr && IsWindowVisible(hwnd()); }
  const std::wstring& text() const { return text_; }
  // The background and text colours of the next paint; CLR_INVALID: the system's tooltip
  // colours.
  void SetColors(COLORREF background, COLORREF text);

  int AlphaBlendValue() const { return alphaBlendValue_; }

 private:
  LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  SIZE hintSize(const std::wstring& text, int maxWidth) const;
  bool ensureWindow();
  void applyAlpha();
  void ontimer();
  void place(const std::wstring& AHint, LONG left, LONG top, SIZE size);

  HWND owner_;  // not owned
  ui::UniqueFont font_;
  std::wstring text_;
  int alphaBlendValue_ = 255;
  COLORREF background_ = CLR_INVALID;
  COLORREF textColor_ = CLR_INVALID;
  ui::Timer timer_;
};
