// The messages of the list's window and of its header, and the control's notifications as its
// parent reflects them: item data from the rows, item and range changes into the selection
// mirror, custom drawing to the paint hooks; the mouse, the header's notifications and the
// typed characters go on to their own handlers.
#include <algorithm>
#include <vector>

#include "listview/data/listview.h"
#include "listview/window/listview_window_win.h"
#include "listview/window/styles_win.h"
#include "support/zarn_win.h"
#include "ui/messages.h"
// after windows.h
#include <windowsx.h>

LRESULT TListViewWindow::listMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  cellHintMessage(msg, wParam, lParam);
  if (LRESULT result = 0; dragMessage(msg, wParam, lParam, result)) return result;
  switch (msg) {
    case ui::CN_NOTIFY:
      return notification(wParam, lParam);
    case WM_NOTIFY: {
      const auto* from = reinterpret_cast<const NMHDR*>(lParam);
      if (from != nullptr && from->hwndFrom == header_ && header_ != nullptr && !going_) {
        bool handled = false;
        const LRESULT result = headerNotification(wParam, lParam, handled);
        if (handled) return result;
      }
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return mouseMessage(msg, wParam, lParam);
    case WM_CHAR:
      lv_.KeyPress(static_cast<wchar_t>(wParam));
      break;
    case WM_GETDLGCODE: {
      // In a dialog's message loop (the host runs the panel as one) the list keeps the arrows,
      // the characters and Enter.
      LRESULT code = listSubclass_.next(msg, wParam, lParam) | DLGC_WANTARROWS | DLGC_WANTCHARS;
      const auto* m = reinterpret_cast<const MSG*>(lParam);
      if (m != nullptr && (m->message == WM_KEYDOWN || m->message == WM_CHAR) &&
          m->wParam == VK_RETURN)
        code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_KEYDOWN:
      // The header tracks a divider with the mouse captured while the keys come here.
      if (wParam == VK_ESCAPE && header_ != nullptr && GetCapture() == header_) {
        cancelHeaderDrag();
        if (GetCapture() == header_) ReleaseCapture();
        closeOpenTrack();
        return 0;
      }
      lv_.KeyDown(static_cast<unsigned>(wParam), keyShiftState());
      break;
    case WM_MOUSEMOVE:
      if (lv_.OnMouseMove) {
        TShiftState shift = keyShiftState() & ~(ssLeft | ssRight | ssMiddle);
        if (wParam & MK_LBUTTON) shift |= ssLeft;
        if (wParam & MK_RBUTTON) shift |= ssRight;
        if (wParam & MK_MBUTTON) shift |= ssMiddle;
        lv_.OnMouseMove(lv_, shift, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      }
      break;
    case WM_SETFOCUS:
      lv_.active = true;
      break;
    case WM_KILLFOCUS:
      lv_.active = false;
      break;
    case WM_WINDOWPOSCHANGED: {
      const LRESULT result = listSubclass_.next(msg, wParam, lParam);
      if (OnWindowPosChanged && lParam != 0)
        OnWindowPosChanged(lv_, *reinterpret_cast<WINDOWPOS*>(lParam));
      return result;
    }
    case ui::CM_COLORCHANGED:
      AppearanceChanged(acBackground);
      break;
    case ui::CM_FONTCHANGED: {
      const LRESULT result = listSubclass_.next(msg, wParam, lParam);
      if (lv_.loading) return result;
      AppearanceChanged(acFont);
      // The texts measure differently now: fitted columns follow.
      lv_.FontsChanged();
      if (lv_.AutoWidthColumns() && lv_.contentFitColumns > 0) lv_.AutoWidthColumnsDo(false, 0);
      return result;
    }
    case WM_SIZE:
      clientSizeChanged(LOWORD(lParam), HIWORD(lParam), false);
      break;
    case WM_NCCALCSIZE: {
      const LRESULT result = listSubclass_.next(msg, wParam, lParam);
      // With or without wParam, the first rectangle is now the new client area.
      const RECT& client = *reinterpret_cast<const RECT*>(lParam);
      clientSizeChanged(client.right - client.left, client.bottom - client.top, true);
      return result;
    }
    case WM_ZARN_AUTOWIDTH:
      mergedAutoWidth();
      break;
    case WM_ZARN_COLUMNLIMITS:
      keepColumnLimits(static_cast<int>(wParam));
      return 0;
    case WM_CTLCOLOREDIT:
      // The cell editor's text box, a child of the list, in the colours of the list's look.
      if (HBRUSH brush = editorColours(reinterpret_cast<HDC>(wParam)))
        return reinterpret_cast<LRESULT>(brush);
      break;
    case WM_NCPAINT: {
      const LRESULT result = listSubclass_.next(msg, wParam, lParam);
      PaintStyleBorder(window_.get(), lv_);
      return result;
    }
    case ui::CM_STYLECHANGED:
      lv_.StyleChangedMessage();
      return 0;
    case ui::CM_RECREATEWND:
      // The owner destroys this window and makes a new one: nothing of it is touched after.
      if (OnRecreate) {
        const auto recreate = OnRecreate;
        recreate();
        return 0;
      }
      break;
    case WM_DESTROY:
      windowGoing();
      break;
    default:
      break;
  }
  return listSubclass_.next(msg, wParam, lParam);
}

LRESULT TListViewWindow::headerMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  headerMouse(msg, wParam, lParam);
  headerDragBefore(msg, lParam);
  LRESULT result = 0;
  if (paint_ != nullptr && paint_->headerMessage(header_, msg, wParam, lParam, result))
    return result;
  result = headerSubclass_.next(msg, wParam, lParam);
  // A divider track ends with a release, a lost capture or a cancelled mode; when the header
  // sent no end of its own, the list closes it.
  if (msg == WM_LBUTTONUP || msg == WM_CAPTURECHANGED || msg == WM_CANCELMODE) closeOpenTrack();
  headerDragAfter(msg);
  return result;
}

void TListViewWindow::clientSizeChanged(int width, int height, bool mergeWidthPass) {
  lv_.ClientWidth = width;
  lv_.ClientHeight = height;
  // A drag of the window's edge changes the width many times in a row: the pass runs once,
  // when the first of the posted requests arrives.
  if (mergeWidthPass && lv_.AutoWidthColumns() && lv_.lastClientAutoWidth != lv_.ClientWidth)
    PostMessageW(window_.get(), WM_ZARN_AUTOWIDTH, 0, 0);
}

void TListViewWindow::mergedAutoWidth() {
  MSG pending;
  while (PeekMessageW(&pending, window_.get(), WM_ZARN_AUTOWIDTH, WM_ZARN_AUTOWIDTH, PM_REMOVE)) {
  }
  if (lv_.ClientWidth != lv_.lastClientAutoWidth) lv_.AutoWidthColumnsDo(false, lv_.ClientWidth);
}

TClickMessage TListViewWindow::ClickMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == ui::CN_NOTIFY) {
    const auto& click = *reinterpret_cast<const NMITEMACTIVATE*>(lParam);
    return TClickMessage::ItemClick(click.hdr.code == static_cast<UINT>(NM_RCLICK),
                                    TPoint{click.ptAction.x, click.ptAction.y}, click.uKeyFlags);
  }
  return TClickMessage::Mouse(msg, static_cast<unsigned>(wParam), lParam, GetKeyState(VK_MENU) < 0);
}

TShiftState TListViewWindow::keyShiftState() {
  TShiftState shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  if (GetKeyState(VK_LBUTTON) < 0) shift |= ssLeft;
  if (GetKeyState(VK_RBUTTON) < 0) shift |= ssRight;
  if (GetKeyState(VK_MBUTTON) < 0) shift |= ssMiddle;
  return shift;
}

// ---- notifications

LRESULT TListViewWindow::notification(WPARAM wParam, LPARAM lParam) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header == nullptr || going_) return 0;
  switch (header->code) {
    case NM_CUSTOMDRAW:
      if (paint_ == nullptr) return CDRF_DODEFAULT;
      return paint_->customDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam), CDRF_DODEFAULT);
    case LVN_GETDISPINFOW:
      itemData(*reinterpret_cast<NMLVDISPINFOW*>(lParam));
      return 0;
    case LVN_GETDISPINFOA:
      itemDataAnsi(*reinterpret_cast<NMLVDISPINFOA*>(lParam));
      return 0;
    case LVN_ITEMCHANGED: {
      const auto& change = *reinterpret_cast<const NMLISTVIEW*>(lParam);
      lv_.ItemChanged(change.iItem, change.uOldState, change.uNewState, change.uChanged);
      return 0;
    }
    case LVN_ODSTATECHANGED: {
      const auto& range = *reinterpret_cast<const NMLVODSTATECHANGE*>(lParam);
      lv_.RangeStateChanged(range.iFrom, range.iTo, range.uOldState, range.uNewState);
      // The control moves the focus along a range without a notification of its own.
      lv_.fItemFocused = ListView_GetNextItem(window_.get(), -1, LVNI_FOCUSED);
      return 0;
    }
    case LVN_ODCACHEHINT:
      // The rows are in memory: there is nothing to prepare.
      return 0;
    case LVN_ODFINDITEMW:
    case LVN_ODFINDITEMA:
      // The control's own type-ahead finds nothing; the list searches its rows itself.
      return -1;
    case LVN_INSERTITEM:
      lv_.ItemInserted(reinterpret_cast<const NMLISTVIEW*>(lParam)->iItem);
      return 0;
    case LVN_DELETEITEM:
      return lv_.ItemDeleted(reinterpret_cast<const NMLISTVIEW*>(lParam)->iItem) ? 1 : 0;
    case LVN_DELETEALLITEMS:
      // Answered as handled, so no notification per item follows.
      return lv_.AllItemsDeleted() ? 1 : 0;
    case NM_CLICK:
      leftMouseUp(ClickMessage(ui::CN_NOTIFY, wParam, lParam));
      if (lv_.OnClick) lv_.OnClick(lv_);
      return 0;
    case NM_RCLICK:
      rightMouseUp(ClickMessage(ui::CN_NOTIFY, wParam, lParam));
      return 0;
    case NM_DBLCLK:
      if (lv_.OnDblClick) lv_.OnDblClick(lv_);
      return 0;
    case LVN_BEGINDRAG:
      controlBeganDrag();
      return 0;
    case LVN_COLUMNCLICK:
      lv_.ColumnClick(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
      return 0;
    default:
      return 0;
  }
}

namespace {

template <typename Item>
TItemDataRequest RequestOf(const Item& item) {
  TItemDataRequest request;
  request.mask = item.mask;
  request.item = item.iItem;
  request.subItem = item.iSubItem;
  request.image = item.iImage;
  request.state = item.state;
  request.stateMask = item.stateMask;
  return request;
}

template <typename Item>
void Answer(const TItemDataRequest& request, Item& item) {
  item.mask = request.mask;
  if (request.mask & LVIF_IMAGE) item.iImage = request.image;
  if (request.mask & LVIF_STATE) {
    item.state = request.state;
    item.stateMask = request.stateMask;
  }
  if (request.mask & LVIF_INDENT) item.iIndent = request.indent;
}

}  // namespace

void TListViewWindow::itemData(NMLVDISPINFOW& info) const {
  TItemDataRequest request = RequestOf(info.item);
  request.text = info.item.pszText;
  request.textMax = info.item.cchTextMax;
  lv_.ItemData(request);
  Answer(request, info.item);
}

void TListViewWindow::itemDataAnsi(NMLVDISPINFOA& info) const {
  TItemDataRequest request = RequestOf(info.item);
  const bool text =
      (info.item.mask & LVIF_TEXT) && info.item.pszText != nullptr && info.item.cchTextMax > 0;
  std::vector<wchar_t> wide(text ? static_cast<std::size_t>(info.item.cchTextMax) : 0);
  if (text) {
    request.text = wide.data();
    request.textMax = info.item.cchTextMax;
  }
  lv_.ItemData(request);
  if (text) {
    const int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), -1, info.item.pszText,
                                      info.item.cchTextMax, nullptr, nullptr);
    // A text longer than the buffer is cut; the buffer still ends in a NUL.
    if (n == 0) info.item.pszText[info.item.cchTextMax - 1] = '\0';
  }
  Answer(request, info.item);
}

HBRUSH TListViewWindow::editorColours(HDC dc) {
  if (!lv_.styled()) return nullptr;  // the system's colours
  const auto background = static_cast<COLORREF>(resolveSysColor(lv_.shownBackground()));
  const TColor text = lv_.shownTextColor();
  if (!editorBrush_ || editorBrushColour_ != background) {
    editorBrush_ = ui::UniqueBrush(CreateSolidBrush(background));
    editorBrushColour_ = background;
  }
  SetTextColor(dc, static_cast<COLORREF>(resolveSysColor(text)));
  SetBkColor(dc, background);
  return editorBrush_.get();
}
