// Tabs are laid out from the document names each time they are needed: the model is the only
// record of which documents a view holds.
#include "tab_strip_win.h"

#include <windowsx.h>

#include <string>

#include "ui/gdi_win.h"

namespace zarnhost {

namespace {

// Draws one tab per document of a view and turns a click into an activation in the model. Painting
// and hit testing both take their rectangles from tabRect, so what is drawn is what can be
// clicked. Without a model the strip paints only its background and bottom edge, and clicks do
// nothing.
constexpr wchar_t kClassName[] = L"ZarnHostTabStrip";
constexpr int kTabPadding = 14;
constexpr int kTabGap = 2;
constexpr int kFirstTabLeft = 4;

}  // namespace

bool TabStrip::create(const CreateArgs& args) {
  // Set before the window exists, because messages can arrive during creation and painting
  // dereferences the theme.
  view_ = args.view;
  theme_ = args.theme;
  ui::WindowCreateArgs window;
  window.className = kClassName;
  window.parent = args.parent;
  return createWindow(window);
}

RECT TabStrip::tabRect(int index) const {
  // The loop below has no end condition of its own; this range check guarantees that it reaches
  // `index`.
  if (!model_ || index < 0 || index >= model_->tabCount(view_) || !hwnd()) return RECT{};
  ui::WindowDc dc(hwnd());
  // Every tab is measured in the bold font, even when drawn in the regular one, so widths do not
  // shift when the active tab changes.
  ui::SelectScope font(dc.dc(), theme_->uiBold.get());
  RECT client{};
  GetClientRect(hwnd(), &client);
  int left = kFirstTabLeft;
  for (int i = 0;; ++i) {
    const std::wstring name = model_->document(view_, i).fileName();
    SIZE size{};
    GetTextExtentPoint32W(dc.dc(), name.c_str(), static_cast<int>(name.size()), &size);
    // A name 50 pixels wide gives a tab of 78: the first spans 4 to 82 and the next starts at 84.
    const int width = size.cx + 2 * kTabPadding;
    if (i == index) return RECT{left, 3, left + width, client.bottom};
    left += width + kTabGap;
  }
}

LRESULT TabStrip::handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT painted = 0;
  if (ui::HandlePaintMessage(
          hwnd(), msg, wParam, true, [this](HDC dc, const RECT& client) { paint(dc, client); },
          painted)) {
    return painted;
  }
  switch (msg) {
    case WM_LBUTTONDOWN: {
      if (!model_) return 0;
      const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      for (int i = 0; i < model_->tabCount(view_); ++i) {
        const RECT rect = tabRect(i);
        if (PtInRect(&rect, point)) {
          model_->activate(view_, i);
          // One click activates at most one tab, and the loop does not go on over a model that
          // activate may have changed.
          break;
        }
      }
      return 0;
    }
    default:
      return defaultProc(msg, wParam, lParam);
  }
}

void TabStrip::paint(HDC dc, const RECT& client) {
  ui::FillSolid(dc, client, theme_->colors.tabStrip);
  ui::FillSolid(dc, RECT{client.left, client.bottom - 1, client.right, client.bottom},
                theme_->colors.edge);
  if (!model_) return;
  SetBkMode(dc, TRANSPARENT);
  const bool currentView = model_->currentView() == view_;
  for (int i = 0; i < model_->tabCount(view_); ++i) {
    const RECT rect = tabRect(i);
    const bool active = i == model_->activeIndex(view_);
    // One pixel wider on each side, so the fill that follows leaves a border. The two-pixel gap
    // holds the borders of both neighbours.
    ui::FillSolid(dc, RECT{rect.left - 1, rect.top, rect.right + 1, rect.bottom},
                  theme_->colors.edge);
    // The active tab covers the strip's bottom edge line and so looks open below; an inactive one
    // stops a pixel short of it.
    ui::FillSolid(dc, RECT{rect.left, rect.top + 1, rect.right, rect.bottom - (active ? 0 : 1)},
                  active ? theme_->colors.tabActive : theme_->colors.tabInactive);
    if (active) {
      ui::FillSolid(dc, RECT{rect.left, rect.top, rect.right, rect.top + 3},
                    currentView ? theme_->colors.tabAccent : theme_->colors.edge);
    }
    ui::SelectScope font(dc, active ? theme_->uiBold.get() : theme_->ui.get());
    SetTextColor(dc, theme_->colors.tabText);
    const std::wstring name = model_->document(view_, i).fileName();
    RECT textRect{rect.left, rect.top + 2, rect.right, rect.bottom};
    // DT_NOPREFIX keeps an ampersand in a file name from becoming an underline.
    DrawTextW(dc, name.c_str(), static_cast<int>(name.size()), &textRect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

}  // namespace zarnhost
