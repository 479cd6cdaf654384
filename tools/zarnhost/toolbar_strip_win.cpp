// Buttons are drawn flat with a highlight under the mouse; a picture of another size is scaled
// to the button's icon size, as the host scales plug-in icons into its toolbars.
#include "toolbar_strip_win.h"

#include <windowsx.h>

#include <cstdlib>

#include "theme_win.h"
#include "ui/dpi_win.h"
#include "ui/gdi_win.h"

namespace zarnhost {

namespace {

constexpr wchar_t kClassName[] = L"ZarnHostToolbar";

}  // namespace

bool ToolbarStrip::create(HWND parent, const Theme* theme) {
  // Stored before the window is created because paint() uses the pointer without a check. The
  // theme must outlive the strip.
  theme_ = theme;
  const int dpi = ui::ScreenDpi();
  iconSize_ = ui::ScaleForDpi(16, dpi);
  buttonSize_ = ui::ScaleForDpi(24, dpi);
  margin_ = ui::ScaleForDpi(3, dpi);
  ui::WindowCreateArgs window;
  window.className = kClassName;
  window.parent = parent;
  return createWindow(window);
}

void ToolbarStrip::addButton(const sim::ToolbarButton& button) {
  // The position in the list is also the position on the strip, and the index that buttonRect()
  // and shownPicture() take. Before the window exists there is nothing to repaint.
  buttons_.push_back(button);
  if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

HANDLE ToolbarStrip::shownPicture(int index) const {
  // at() throws for an index out of range; a negative one turns into a huge unsigned value and
  // throws too.
  const sim::ToolbarButton& button = buttons_.at(static_cast<std::size_t>(index));
  // Without a theme the light icon is chosen. The kind of handle returned depends on
  // `forDarkMode`, so a caller must test that flag before casting, as paint() does.
  if (button.forDarkMode) return theme_ && theme_->dark ? button.darkIcon : button.icon;
  return button.bitmap;
}

RECT ToolbarStrip::buttonRect(int index) const {
  // With a margin of 3 and buttons of 24, button 0 spans 3 to 27 and button 1 starts at 30.
  const int left = margin_ + index * (buttonSize_ + margin_);
  return RECT{left, margin_, left + buttonSize_, margin_ + buttonSize_};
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
        // The rectangles never overlap, so at most one button matches and `hot` stays -1 in the
        // gaps.
        if (PtInRect(&rect, point)) hot = i;
      }
      if (hot != hot_) {
        hot_ = hot;
        // A leave request is used up once WM_MOUSELEAVE arrives. That message resets `hot_` to -1,
        // so the next move onto a button counts as a change and asks again.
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
        // Until attach() has supplied a model, clicks do nothing.
        if (PtInRect(&rect, point) && model_) {
          model_->runCommand(buttons_[i].cmdId);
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
  ui::FillSolid(dc, client, theme_->colors.window);
  // The bottom pixel row is the edge line, the extra 1 in height(): 24 + 2 * 3 + 1 = 31.
  ui::FillSolid(dc, RECT{client.left, client.bottom - 1, client.right, client.bottom},
                theme_->colors.edge);
  ui::MemoryDc source(dc);
  for (int i = 0; i < buttonCount(); ++i) {
    const RECT rect = buttonRect(i);
    if (i == hot_) ui::FillSolid(dc, rect, theme_->colors.buttonHot);
    // Centres the icon: a 16 pixel icon in a 24 pixel button is inset by 4.
    const int left = rect.left + (buttonSize_ - iconSize_) / 2;
    const int top = rect.top + (buttonSize_ - iconSize_) / 2;
    if (buttons_[i].forDarkMode) {
      HICON icon = static_cast<HICON>(shownPicture(i));
      // A null icon leaves the button blank, yet it keeps its place and its highlight.
      if (icon) DrawIconEx(dc, left, top, icon, iconSize_, iconSize_, 0, nullptr, DI_NORMAL);
      continue;
    }
    BITMAP info{};
    HBITMAP bitmap = static_cast<HBITMAP>(shownPicture(i));
    // GetObjectW returns zero for a handle that is no bitmap; otherwise it supplies the source
    // size needed for scaling.
    if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info)) continue;
    // The scope lasts for one pass of the loop, so each bitmap is selected only while it is
    // copied.
    ui::SelectScope select(source.dc(), bitmap);
    // HALFTONE averages source pixels when shrinking, where the default mode would drop or combine
    // whole rows and columns.
    SetStretchBltMode(dc, HALFTONE);
    // The source height is made positive because heights of opposite sign would make StretchBlt
    // flip the picture.
    StretchBlt(dc, left, top, iconSize_, iconSize_, source.dc(), 0, 0, info.bmWidth,
               std::abs(info.bmHeight), SRCCOPY);
  }
}

}  // namespace zarnhost
