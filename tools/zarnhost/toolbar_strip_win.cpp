// Buttons are drawn flat with a highlight under the mouse; a bitmap larger than a button is
// scaled down to the button's icon size.
#include "toolbar_strip_win.h"

#include <windowsx.h>

#include <cstdlib>

#include "theme_win.h"
#include "ui/gdi_win.h"

namespace zarnhost {

namespace {

constexpr wchar_t kClassName[] = L"ZarnHostToolbar";
constexpr int kIconSize = 16;

}  // namespace

bool ToolbarStrip::create(HWND parent) {
  ui::WindowCreateArgs window;
  window.className = kClassName;
  window.parent = parent;
  return createWindow(window);
}

void ToolbarStrip::addButton(int cmdId, HBITMAP bitmap) {
  buttons_.emplace_back(cmdId, bitmap);
  if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

RECT ToolbarStrip::buttonRect(int index) const {
  const int left = kMargin + index * (kButtonSize + kMargin);
  return RECT{left, kMargin, left + kButtonSize, kMargin + kButtonSize};
}

LRESULT ToolbarStrip::handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT painted = 0;
  if (ui::HandlePaintMessage(
          hwnd(), msg, wParam, true, [this](HDC dc, const RECT& client) { paint(dc, client); },
          painted)) {
    return painted;
  }
  switch (msg) {
    case WM_MOUSEMOVE: {
      const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      int hot = -1;
      for (int i = 0; i < buttonCount(); ++i) {
        const RECT rect = buttonRect(i);
        if (PtInRect(&rect, point)) hot = i;
      }
      if (hot != hot_) {
        hot_ = hot;
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd(), 0};
        TrackMouseEvent(&track);
        InvalidateRect(hwnd(), nullptr, FALSE);
      }
      return 0;
    }
    case WM_MOUSELEAVE:
      hot_ = -1;
      InvalidateRect(hwnd(), nullptr, FALSE);
      return 0;
    case WM_LBUTTONUP: {
      const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      for (int i = 0; i < buttonCount(); ++i) {
        const RECT rect = buttonRect(i);
        if (PtInRect(&rect, point) && model_) {
          model_->runCommand(buttons_[i].first);
          break;
        }
      }
      return 0;
    }
    default:
      return defaultProc(msg, wParam, lParam);
  }
}

void ToolbarStrip::paint(HDC dc, const RECT& client) {
  ui::FillSolid(dc, client, Theme::kWindow);
  ui::FillSolid(dc, RECT{client.left, client.bottom - 1, client.right, client.bottom},
                Theme::kEdge);
  ui::MemoryDc source(dc);
  for (int i = 0; i < buttonCount(); ++i) {
    const RECT rect = buttonRect(i);
    if (i == hot_) ui::FillSolid(dc, rect, Theme::kButtonHot);
    BITMAP info{};
    HBITMAP bitmap = buttons_[i].second;
    if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info)) continue;
    const int left = rect.left + (kButtonSize - kIconSize) / 2;
    const int top = rect.top + (kButtonSize - kIconSize) / 2;
    ui::SelectScope select(source.dc(), bitmap);
    SetStretchBltMode(dc, HALFTONE);
    StretchBlt(dc, left, top, kIconSize, kIconSize, source.dc(), 0, 0, info.bmWidth,
               std::abs(info.bmHeight), SRCCOPY);
  }
}

}  // namespace zarnhost
