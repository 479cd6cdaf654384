// The hint of a cut-off cell: the mouse resting on a cell for the system's hover time shows the
// list's cellHint for it below the cell, in the colours of the look in force, until the mouse
// leaves the cell or the list, or a press, a key, a scroll, a resize, a drag or the cell editor
// ends it.
#include "listview/data/listview.h"
#include "listview/window/listview_window_win.h"
#include "support/zarn_win.h"
// after windows.h
#include <windowsx.h>

namespace {

constexpr POINT kNoCell{-1, -1};

bool sameCell(POINT a, POINT b) {
  return a.x == b.x && a.y == b.y;
}

COLORREF paletteColour(TColor colour) {
  return colour == clDefault ? CLR_INVALID : static_cast<COLORREF>(resolveSysColor(colour));
}

// The cell (x: shown column, y: display row) under a point of the list's client area.
POINT cellAt(const TListViewZarn& lv, TListControl& control, POINT at) {
  TLVHitTestInfo hit;
  hit.pt = TPoint{at.x, at.y};
  control.SubItemHitTest(hit);
  if (hit.item < 0 || hit.item >= lv.count() || hit.subItem < 0 ||
      hit.subItem >= lv.Columns.Count())
    return kNoCell;
  // Past the last column of a row the control still names a column.
  TRect bounds, span;
  if (!control.ItemRect(hit.item, irBounds, bounds) || !control.HeaderItemRect(hit.subItem, span))
    return kNoCell;
  if (at.x < bounds.left + span.left || at.x >= bounds.left + span.right) return kNoCell;
  return POINT{hit.subItem, hit.item};
}

}  // namespace

void TListViewWindow::hideCellHint() {
  hoverCell_ = kNoCell;
  hintCell_ = kNoCell;
  if (cellHint_) cellHint_->hide();
}

void TListViewWindow::cellHintMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!window_ || going_) return;
  switch (msg) {
    case WM_MOUSEMOVE: {
      if (wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) {
        hideCellHint();
        return;
      }
      const POINT cell = cellAt(lv_, *this, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      // Within the same cell the hint stays, and so does a wait that has not ended.
      if (sameCell(cell, hoverCell_) || (sameCell(cell, hintCell_) && !sameCell(cell, kNoCell)))
        return;
      hideCellHint();
      hoverCell_ = cell;
      if (sameCell(cell, kNoCell)) return;
      TRACKMOUSEEVENT track{};
      track.cbSize = sizeof(track);
      track.dwFlags = TME_HOVER | TME_LEAVE;
      track.hwndTrack = window_.get();
      track.dwHoverTime = HOVER_DEFAULT;
      TrackMouseEvent(&track);
      return;
    }
    case WM_MOUSEHOVER:
      if (!(wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)))
        showCellHint(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return;
    case WM_MOUSELEAVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_SIZE:
    case WM_CAPTURECHANGED:
      hideCellHint();
      return;
    case WM_SHOWWINDOW:
      if (!wParam) hideCellHint();
      return;
    default:
      return;
  }
}

void TListViewWindow::showCellHint(POINT at) {
  const POINT cell = cellAt(lv_, *this, at);
  // The wait was for the cell the mouse moved onto; a drag or a press in between ended it.
  if (sameCell(cell, kNoCell) || !sameCell(cell, hoverCell_) || lv_.Dragging() ||
      GetCapture() != nullptr)
    return;
  const std::wstring text = lv_.cellHint(cell.y, cell.x);
  if (text.empty()) return;
  if (!cellHint_) cellHint_ = std::make_unique<THintWindowZarn>(window_.get());
  COLORREF background = CLR_INVALID, colour = CLR_INVALID;
  if (const TStylePalette* palette = lv_.stylePalette()) {
    background = paletteColour(palette->listBackground);
    colour = paletteColour(palette->listText);
  }
  cellHint_->SetColors(background, colour);
  // Below the cell, the hint's text where the cell's starts (or the cell's own left edge when
  // nothing of its text is drawn).
  TRect bounds, span;
  ItemRect(cell.y, irBounds, bounds);
  HeaderItemRect(cell.x, span);
  const TRect room = lv_.cellTextRect(cell.y, cell.x);
  RECT anchor{room.right > room.left ? room.left : bounds.left + span.left, bounds.top,
              bounds.left + span.right, bounds.bottom};
  MapWindowPoints(window_.get(), nullptr, reinterpret_cast<POINT*>(&anchor), 2);
  cellHint_->showBeside(text, anchor);
  hintCell_ = cell;
}
