// Dragging inside the list with the mouse: a drag starts when the mouse moves far enough with
// the left button held, or when the control reports one (LVN_BEGINDRAG), whichever comes first;
// the list then holds the capture, shows the drag image, scrolls near its edges during a row
// drag and ends the drag exactly once: by a release (a drop, on the list or elsewhere), by
// Escape, or by losing the capture.
//
// Windows' control runs its own drag-detect loop inside WM_LBUTTONDOWN and reports a drag from
// there; Wine's returns from the press at once and sees the moves. The list detects the drag
// itself as well and keeps the moves of a drag from the control, so both end up here once.
#include <algorithm>

#include "listview/data/listview.h"
#include "listview/window/listview_window_win.h"
#include "support/auto_scroll_timer_win.h"
#include "ui/gdi_win.h"

namespace {

// Drag images are placed relative to the window's top-left corner, not its client area.
POINT ClientToWindowPoint(HWND window, POINT client) {
  RECT frame{};
  GetWindowRect(window, &frame);
  POINT screen = client;
  ClientToScreen(window, &screen);
  return POINT{screen.x - frame.left, screen.y - frame.top};
}

POINT CursorInClient(HWND window) {
  POINT p{};
  GetCursorPos(&p);
  ScreenToClient(window, &p);
  return p;
}

POINT PointOf(LPARAM lParam) {
  const TPoint p = PointFromLParam(lParam);
  return POINT{p.x, p.y};
}

}  // namespace

bool TListViewWindow::dragMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  const bool dragging = lv_.Dragging();
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // A press during a drag (another button's release got lost) ends it first.
      if (dragging) endDrag(false, PointOf(lParam));
      leftPressed_ = true;
      pressPoint_ = PointOf(lParam);
      return false;
    case WM_MOUSEMOVE: {
      const POINT p = PointOf(lParam);
      if (dragging) {
        dragMoved(p);
        result = 0;
        return true;
      }
      if (!leftPressed_) return false;
      if (!(wParam & MK_LBUTTON)) {
        leftPressed_ = false;
        return false;
      }
      const int cx = GetSystemMetrics(SM_CXDRAG), cy = GetSystemMetrics(SM_CYDRAG);
      if (std::abs(p.x - pressPoint_.x) <= cx && std::abs(p.y - pressPoint_.y) <= cy) return false;
      leftPressed_ = false;
      if (!startDrag(p)) return false;
      dragMoved(p);
      result = 0;
      return true;
    }
    case WM_LBUTTONUP:
      leftPressed_ = false;
      // The release goes on to the list's own release handling afterwards.
      if (dragging) endDrag(true, PointOf(lParam));
      return false;
    case WM_KEYDOWN:
      if (!dragging || wParam != VK_ESCAPE) return false;
      endDrag(false, CursorInClient(window_.get()));
      result = 0;
      return true;
    case WM_CAPTURECHANGED:
      if (dragging && !dragEnding_ && reinterpret_cast<HWND>(lParam) != window_.get())
        endDrag(false, CursorInClient(window_.get()));
      return false;
    case WM_CANCELMODE:
      if (dragging && !dragEnding_) endDrag(false, CursorInClient(window_.get()));
      return false;
    case WM_VSCROLL:
    case WM_HSCROLL:
      // The image is drawn over the window: it goes while the rows scroll under it.
      if (!dragImageShown_) return false;
      ImageList_DragShowNolock(FALSE);
      result = listSubclass_.next(msg, wParam, lParam);
      ImageList_DragShowNolock(TRUE);
      return true;
    default:
      return false;
  }
}

void TListViewWindow::controlBeganDrag() {
  if (!leftPressed_ || lv_.Dragging()) return;
  leftPressed_ = false;
  const POINT p = CursorInClient(window_.get());
  if (startDrag(p)) dragMoved(p);
}

bool TListViewWindow::startDrag(POINT pos) {
  HWND window = window_.get();
  if (window == nullptr || !lv_.DoStartDrag(TPoint{pos.x, pos.y})) return false;
  dragEnding_ = false;
  SetCapture(window);
  switch (lv_.DragType) {
    case TListViewZarn::drRow: {
      // A timer left from an earlier drag (it goes at its next tick) must not scroll for this one.
      const unsigned drag = ++dragSerial_;
      autoScroll_ = TAutoScrollTimer::Create(
          window, 250, [this, drag] { return lv_.Dragging() && dragSerial_ == drag; });
      break;
    }
    case TListViewZarn::drColumnDivider:
      SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
      break;
    case TListViewZarn::drColumn:
      break;
  }
  if (GetDragImages() != nullptr) {
    // The drag of the image began, with its hot spot, when the image was made.
    const POINT at = ClientToWindowPoint(window, pos);
    if (ImageList_DragEnter(window, at.x, at.y)) {
      dragImageShown_ = true;
    } else {
      ImageList_EndDrag();
    }
  }
  return true;
}

bool TListViewWindow::overList(POINT pos) const {
  HWND window = window_.get();
  RECT frame{};
  GetWindowRect(window, &frame);
  POINT screen = pos;
  ClientToScreen(window, &screen);
  return PtInRect(&frame, screen) != FALSE;
}

void TListViewWindow::dragMoved(POINT pos) {
  HWND window = window_.get();
  if (lv_.DragType == TListViewZarn::drColumnDivider && lv_.dragColumn >= 0) {
    SendMessageW(window, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(lv_.dragColumn),
                 lv_.dividerWidth(pos.x));
    SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
  }
  if (dragImageShown_) {
    const POINT at = ClientToWindowPoint(window, pos);
    ImageList_DragMove(at.x, at.y);
  }
  const bool over = overList(pos);
  const bool accepted = over && lv_.DragOver(pos.x, pos.y);
  if (lv_.DragType != TListViewZarn::drColumnDivider)
    SetCursor(LoadCursorW(nullptr, accepted ? IDC_ARROW : IDC_NO));
}

void TListViewWindow::endDrag(bool dropped, POINT pos) {
  HWND window = window_.get();
  if (!lv_.Dragging() || dragEnding_) return;
  dragEnding_ = true;
  if (dragImageShown_) {
    ImageList_DragLeave(window);
    ImageList_EndDrag();
    dragImageShown_ = false;
  }
  if (GetCapture() == window) ReleaseCapture();
  autoScroll_ = nullptr;  // it sees the drag is over at its next tick and goes
  // Where the mouse is now decides, not where it last moved.
  const bool onTarget = dropped && overList(pos) && lv_.DragOver(pos.x, pos.y);
  if (onTarget) lv_.DragDrop(pos.x, pos.y);
  const bool divider = lv_.DragType == TListViewZarn::drColumnDivider;
  const int column = lv_.dragColumn;
  const int shown = divider && column >= 0 ? ColumnWidth(column) : 0;
  const int kept = lv_.DoEndDrag(onTarget, pos.x, pos.y, shown);
  if (divider) settleColumnWidth(column, kept);
  if (divider) SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  dragImages_.reset();
  dragEnding_ = false;
}

HIMAGELIST TListViewWindow::GetDragImages() {
  if (dragImages_) return dragImages_.get();
  HWND window = window_.get();
  TRect source;
  POINT hot{};
  const TLVHitTestInfoEx& press = lv_.clickInfo;
  switch (lv_.DragType) {
    case TListViewZarn::drRow: {
      // The row the user last selected; a Ctrl+click may have left none.
      const tRow* row = lv_.Selected();
      const int index = row != nullptr ? row->rowIndex(false) : -1;
      if (index < 0 || !ItemRect(index, irBounds, source)) return nullptr;
      hot = POINT{press.pt.x - source.left, 0};
      break;
    }
    case TListViewZarn::drColumn: {
      if (lv_.dragColumn < 0) return nullptr;
      source = lv_.headColumnRectInList(lv_.dragColumn);
      source.top = 0;
      source.bottom = lv_.ClientHeight;
      hot = POINT{press.pt.x - source.left, press.pt.y};
      break;
    }
    case TListViewZarn::drColumnDivider:
      return nullptr;
  }
  const int width = source.width(), height = source.height();
  if (width <= 0 || height <= 0) return nullptr;
  ui::WindowDc screen(window);
  if (screen.dc() == nullptr) return nullptr;
  ui::MemoryDc memory(screen.dc());
  ui::UniqueBitmap bitmap(CreateCompatibleBitmap(screen.dc(), width, height));
  if (!memory.dc() || !bitmap) return nullptr;
  {
    ui::SelectScope select(memory.dc(), bitmap.get());
    BitBlt(memory.dc(), 0, 0, width, height, screen.dc(), source.left, source.top, SRCCOPY);
  }
  ui::UniqueImageList list(ImageList_Create(width, height, ILC_COLOR32, 1, 0));
  if (!list || ImageList_Add(list.get(), bitmap.get(), nullptr) < 0) return nullptr;
  if (!ImageList_BeginDrag(list.get(), 0, hot.x, hot.y)) return nullptr;
  dragImages_ = std::move(list);
  return dragImages_.get();
}

void TListViewWindow::abandonDrag() {
  leftPressed_ = false;
  headerDragging_ = false;
  headerDragCancelled_ = false;
  if (!lv_.Dragging()) return;
  POINT nowhere{-32000, -32000};
  endDrag(false, nowhere);
}

// ---- A header item's drag. The header runs it itself and reports the drop; the list moves
// the column then (or not, when the drag was cancelled or the item was dropped off the list).

void TListViewWindow::headerDragBegan(int item) {
  headerDragging_ = true;
  headerDragCancelled_ = false;
  lv_.beforeColumnDrag(item);
}

void TListViewWindow::headerItemDropped(int item, int order) {
  const bool outside = headerReleasing_ && headerReleaseOutside_;
  const bool move = !headerDragCancelled_ && !outside && order >= 0;
  headerDragging_ = false;
  headerDragCancelled_ = false;
  if (move) {
    columnDropped(item, order);
  } else {
    lv_.dragColumn = -1;
  }
}

void TListViewWindow::headerDragBefore(UINT msg, LPARAM lParam) {
  if (msg != WM_LBUTTONUP || header_ == nullptr) return;
  headerReleasing_ = true;
  POINT p = PointOf(lParam);
  ClientToScreen(header_, &p);
  RECT frame{};
  GetWindowRect(window_.get(), &frame);
  headerReleaseOutside_ = !PtInRect(&frame, p);
}

void TListViewWindow::headerDragAfter(UINT msg) {
  switch (msg) {
    case WM_LBUTTONUP:
      headerReleasing_ = false;
      headerReleaseOutside_ = false;
      // The release ended the header's drag, reported or not.
      if (headerDragging_) {
        headerDragging_ = false;
        lv_.dragColumn = -1;
      }
      break;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
      // Not the header's own letting go at a release: someone took the capture.
      if (headerDragging_ && !headerReleasing_) cancelHeaderDrag();
      break;
    default:
      break;
  }
}

void TListViewWindow::cancelHeaderDrag() {
  if (!headerDragging_) return;
  headerDragCancelled_ = true;
  // Wine's header goes on dragging after it lost the capture, and would end its next track as
  // a drop; a release far outside ends its drag, and the drop it reports now moves nothing.
  // A header that stopped by itself takes the release as a stray one. It is not sent while
  // another window holds the capture: the header's own letting go would take it away.
  HWND holder = GetCapture();
  if (header_ != nullptr && (holder == nullptr || holder == header_))
    SendMessageW(header_, WM_LBUTTONUP, 0, MAKELPARAM(-30000, -30000));
  headerDragging_ = false;
  headerDragCancelled_ = false;
  lv_.dragColumn = -1;
}
