// Visible docked windows share the area side by side, in registration order.
#include "dock_area_win.h"

#include <windowsx.h>

#include <algorithm>
#include <string>

#include "ui/gdi_win.h"

namespace zarnhost {

namespace {

constexpr wchar_t kClassName[] = L"ZarnHostDockArea";
constexpr int kGap = 4;

}  // namespace

// The theme is stored before the window is made because captionHeight and paint dereference it.
// The style has no WS_VISIBLE, so the area starts hidden. The model comes later through attach,
// and until then the methods that need it do nothing.
bool DockArea::create(const CreateArgs& args) {
  theme_ = args.theme;
  container_ = args.container;
  ui::WindowCreateArgs window;
  window.className = kClassName;
  window.parent = args.parent;
  window.style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  return createWindow(window);
}

void DockArea::adopt(const sim::DockedWindow& docked) {
  HWND window = static_cast<HWND>(docked.window);
  // A window already parented here is left alone, so adopting it twice neither hides it nor resets
  // its styles.
  if (!IsWindow(window) || GetParent(window) == hwnd()) return;
  // The child style goes on before the new parent, or the window keeps acting as a popup.
  ShowWindow(window, SW_HIDE);
  LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  style &= ~static_cast<LONG_PTR>(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU |
                                  WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VISIBLE);
  style |= WS_CHILD | WS_CLIPSIBLINGS;
  SetWindowLongPtrW(window, GWL_STYLE, style);
  LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
  exStyle &= ~static_cast<LONG_PTR>(WS_EX_APPWINDOW | WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME |
                                    WS_EX_WINDOWEDGE);
  SetWindowLongPtrW(window, GWL_EXSTYLE, exStyle);
  SetParent(window, hwnd());
  // Windows caches frame data, so the style changes above take full effect only with
  // SWP_FRAMECHANGED. Position and size are left for layout to set.
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// An area with a negative container number takes each window that is not floating; any other takes
// only windows with its own number. The parent check leaves out windows the model assigns here but
// adopt has not yet moved.
bool DockArea::holds(const sim::DockedWindow& docked) const {
  HWND window = static_cast<HWND>(docked.window);
  const bool here = container_ < 0 ? !docked.floating() : docked.container == container_;
  return here && IsWindow(window) && GetParent(window) == hwnd();
}

// The pointers refer to the model's own entries, so use them at once and don't keep them across a
// change to its docked windows.
std::vector<const sim::DockedWindow*> DockArea::shown() const {
  std::vector<const sim::DockedWindow*> result;
  if (!model_) return result;
  for (const sim::DockedWindow& docked : model_->dockedWindows()) {
    if (docked.visible && holds(docked)) result.push_back(&docked);
  }
  return result;
}

bool DockArea::hasVisible() const {
  return !shown().empty();
}

RECT DockArea::captionRect(HWND docked) const {
  const auto windows = shown();
  RECT client{};
  GetClientRect(hwnd(), &client);
  const int count = static_cast<int>(windows.size());
  for (int i = 0; i < count; ++i) {
    if (windows[i]->window != docked) continue;
    // The gaps come off before the division. With a client width of 1000 and three windows, each
    // gets (1000 - 8) / 3 = 330, starting at 0, 334 and 668; the last ends at 998 and the
    // remainder stays background. The count can't be zero inside this loop.
    const int width = (client.right - kGap * (count - 1)) / count;
    const int left = i * (width + kGap);
    return RECT{left, 0, left + width, captionHeight()};
  }
  return RECT{};
}

RECT DockArea::closeButtonRect(HWND docked) const {
  const RECT caption = captionRect(docked);
  if (IsRectEmpty(&caption)) return caption;
  // With a caption height of 26 the button is 20 square, 3 below the top and 4 in from the right
  // edge.
  const int size = captionHeight() - 6;
  return RECT{caption.right - size - 4, caption.top + 3, caption.right - 4, caption.top + 3 + size};
}

void DockArea::layout() {
  RECT client{};
  GetClientRect(hwnd(), &client);
  // WM_SIZE can arrive before a model is attached.
  if (!model_) return;
  // This walks the model's whole list, not shown(), because windows that stopped being visible
  // must be hidden too.
  for (const sim::DockedWindow& docked : model_->dockedWindows()) {
    if (!holds(docked)) continue;
    HWND window = static_cast<HWND>(docked.window);
    if (docked.visible) {
      const RECT caption = captionRect(window);
      // The window fills the space below its caption; the height is held at zero when the area is
      // shorter than the caption.
      SetWindowPos(window, nullptr, caption.left, caption.bottom, caption.right - caption.left,
                   std::max(0, static_cast<int>(client.bottom - caption.bottom)),
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    } else if (IsWindowVisible(window)) {
      ShowWindow(window, SW_HIDE);
    }
  }
  updateCaptions();
}

void DockArea::updateCaptions() {
  std::wstring text;
  for (const sim::DockedWindow* docked : shown()) {
    if (!text.empty()) text += L'\n';
    text += docked->captionText();
  }
  const int length = GetWindowTextLengthW(hwnd());
  std::wstring now(static_cast<std::size_t>(length) + 1, L'\0');
  // The buffer has room for the terminator, and the resize cuts it to the characters really copied
  // so that the comparison is exact.
  now.resize(static_cast<std::size_t>(GetWindowTextW(hwnd(), now.data(), length + 1)));
  if (now != text) SetWindowTextW(hwnd(), text.c_str());
  // Repainting happens even when the text is unchanged, since the strips may have moved or
  // resized.
  InvalidateRect(hwnd(), nullptr, FALSE);
}

HWND DockArea::captionAt(POINT point) const {
  for (const sim::DockedWindow* docked : shown()) {
    const RECT caption = captionRect(static_cast<HWND>(docked->window));
    if (PtInRect(&caption, point)) return static_cast<HWND>(docked->window);
  }
  return nullptr;
}

HWND DockArea::closeButtonAt(POINT point) const {
  for (const sim::DockedWindow* docked : shown()) {
    const RECT button = closeButtonRect(static_cast<HWND>(docked->window));
    if (PtInRect(&button, point)) return static_cast<HWND>(docked->window);
  }
  return nullptr;
}

LRESULT DockArea::handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT painted = 0;
  if (ui::HandlePaintMessage(
          hwnd(), msg, wParam, false, [this](HDC dc, const RECT& client) { paint(dc, client); },
          painted)) {
    return painted;
  }
  switch (msg) {
    case WM_SIZE:
      layout();
      return 0;
    case WM_LBUTTONDOWN:
      pressed_ = closeButtonAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if (pressed_) {
        SetCapture(hwnd());
        InvalidateRect(hwnd(), nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONUP: {
      // The pressed window is copied and cleared first, because ReleaseCapture sends
      // WM_CAPTURECHANGED before it returns and that handler also clears pressed_.
      HWND pressed = pressed_;
      pressed_ = nullptr;
      if (GetCapture() == hwnd()) ReleaseCapture();
      InvalidateRect(hwnd(), nullptr, FALSE);
      // The close goes ahead only if the button is released over the same close button; releasing
      // elsewhere cancels it.
      if (pressed && model_ &&
          closeButtonAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) == pressed) {
        model_->closeDockedWindow(pressed);
      }
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      HWND window = captionAt(point);
      if (window && !closeButtonAt(point) && onCaptionDoubleClick) onCaptionDoubleClick(window);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Losing the capture to another window cancels the press. After a normal release pressed_ is
      // already null, so nothing happens here.
      if (pressed_) {
        pressed_ = nullptr;
        InvalidateRect(hwnd(), nullptr, FALSE);
      }
      return 0;
    default:
      return defaultProc(msg, wParam, lParam);
  }
}

void DockArea::paint(HDC dc, const RECT& client) {
  // Only the captions and gaps: the docked windows paint themselves.
  ui::FillSolid(dc, client, theme_->colors.window);
  SetBkMode(dc, TRANSPARENT);
  for (const sim::DockedWindow* docked : shown()) {
    HWND window = static_cast<HWND>(docked->window);
    const RECT caption = captionRect(window);
    ui::FillSolid(dc, caption, theme_->colors.caption);
    ui::FillSolid(dc, RECT{caption.left, caption.bottom - 1, caption.right, caption.bottom},
                  theme_->colors.edge);
    ui::SelectScope font(dc, theme_->uiBold.get());
    SetTextColor(dc, theme_->colors.captionText);
    // The text stops one caption height short of the right edge, which keeps it clear of the close
    // button.
    RECT text{caption.left + 8, caption.top, caption.right - captionHeight(), caption.bottom};
    const std::wstring& title = docked->captionText();
    DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);

    const RECT button = closeButtonRect(window);
    if (pressed_ == window) ui::FillSolid(dc, button, theme_->colors.buttonHot);
    // The pen is declared before the scope that selects it, so it is destroyed after that scope
    // ends.
    ui::UniquePen pen(CreatePen(PS_SOLID, 2, theme_->colors.captionText));
    ui::SelectScope selectPen(dc, pen.get());
    const int inset = 4;
    MoveToEx(dc, button.left + inset, button.top + inset, nullptr);
    LineTo(dc, button.right - inset, button.bottom - inset);
    MoveToEx(dc, button.right - inset, button.top + inset, nullptr);
    LineTo(dc, button.left + inset, button.bottom - inset);
  }
}

}  // namespace zarnhost
