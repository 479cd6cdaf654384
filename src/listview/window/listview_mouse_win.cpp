// The mouse on the list and on its header: the click record, the mouse events, check boxes,
// and the press-and-hold popup.
//
// On Windows the control runs a drag-detect loop inside WM_LBUTTONDOWN and consumes the release
// of an ordinary click; Wine's control returns at once and reports the click from
// WM_LBUTTONUP, and its right button runs a tracking loop that dispatches timers. Nothing here
// depends on which: each step reads the click record made when its own message arrived.
#include <algorithm>

#include "listview/data/listview.h"
#include "listview/window/listview_window_win.h"
#include "support/popup_menu_win.h"

LRESULT TListViewWindow::mouseMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      leftPress(msg, wParam, lParam);
      // On Windows the control returns from here only after the button was released.
      const LRESULT result = listSubclass_.next(msg, wParam, lParam);
      lv_.editorAfterPress();
      return result;
    }
    case WM_LBUTTONUP: {
      // The press this release ends, as the click record still has it.
      const bool afterDoubleClick = lv_.clickInfo.button == wm::kLButtonDblClk;
      leftMouseUp(ClickMessage(msg, wParam, lParam));
      const LRESULT result = listSubclass_.next(msg, wParam, lParam);
      lv_.editorAfterRelease(afterDoubleClick);
      return result;
    }
    case WM_RBUTTONDOWN:
      rightPressed_ = true;
      lv_.getClickInfo(ClickMessage(msg, wParam, lParam), false);
      if (lv_.ChangeSettings) {
        popupTimer.SetInterval(static_cast<UINT>(std::max(lv_.PopupInterval, 1)));
        popupTimer.start();
      }
      lv_.mouseDown(TListViewZarn::mbRight);
      break;
    case WM_RBUTTONUP:
      rightMouseUp(ClickMessage(msg, wParam, lParam));
      break;
    case WM_MBUTTONDOWN:
      lv_.getClickInfo(ClickMessage(msg, wParam, lParam), false);
      lv_.mouseDown(TListViewZarn::mbMiddle);
      break;
    case WM_MBUTTONUP:
      lv_.getClickInfo(ClickMessage(msg, wParam, lParam), false);
      lv_.mouseUp(TListViewZarn::mbMiddle);
      break;
    default:
      break;
  }
  return listSubclass_.next(msg, wParam, lParam);
}

void TListViewWindow::leftPress(UINT msg, WPARAM wParam, LPARAM lParam) {
  lv_.catchLUp = true;
  lv_.getClickInfo(ClickMessage(msg, wParam, lParam), false);
  lv_.editorPress();
  const int item = lv_.clickInfo.row;
  if (lv_.Checkboxes() && (lv_.clickInfo.flags & LVHT_ONITEMSTATEICON) && item >= 0 &&
      item < lv_.count()) {
    tRow* row = lv_.Rows->getRow(item);
    row->setChecked(!row->checked());
    RedrawItems(item, item);
    if (lv_.OnItemChecked) lv_.OnItemChecked(lv_, row);
    if (lv_.OnChange) lv_.OnChange(lv_, row, ctState);
  }
  lv_.mouseDown(TListViewZarn::mbLeft);
}

void TListViewWindow::leftMouseUp(const TClickMessage& message) {
  // Wine's control reports the click from the release, after the list saw it; Windows' takes
  // the release of a plain click inside the press and reports only the click. Whichever comes
  // first is the press's one release.
  if (!lv_.catchLUp) return;
  lv_.catchLUp = false;
  lv_.getClickInfo(message, false);
  lv_.mouseUp(TListViewZarn::mbLeft);
}

void TListViewWindow::rightMouseUp(const TClickMessage& message) {
  // The release, the control's right-click notification and the release sent after the
  // popup may all report the same press: the first one ends it. (Windows' control consumes
  // the release of a click on a row; Wine's takes it in its tracking loop and reports a
  // right click on empty space too.)
  if (!rightPressed_) return;
  rightPressed_ = false;
  lv_.getClickInfo(message, false);
  popupTimer.stop();
  lv_.mouseUp(TListViewZarn::mbRight);
}

void TListViewWindow::popupTimerFired() {
  popupTimer.stop();
  if (!window_) return;
  showPopup();
  // On empty space of a single-select list the control sends no right click: the press ends
  // as a release there would end it.
  if (window_ && lv_.clickInfo.row == -1 && !lv_.MultiSelect)
    SendMessageW(window_.get(), WM_RBUTTONUP, 0,
                 MAKELPARAM(lv_.clickInfo.pt.x, lv_.clickInfo.pt.y));
}

void TListViewWindow::showPopup() {
  if (PopupMenu == nullptr || lv_.designing) return;
  if (BeforePopup) BeforePopup();
  POINT cursor{};
  GetCursorPos(&cursor);
  PopupMenu->Popup(cursor.x, cursor.y);
}

THintWindowZarn& TListViewWindow::HintWindow() {
  if (!hint_) hint_ = std::make_unique<THintWindowZarn>(window_.get());
  return *hint_;
}

void TListViewWindow::headerMouse(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      lv_.getClickInfo(ClickMessage(msg, wParam, lParam), true);
      if (lv_.Checkboxes() && (lv_.clickInfo.flags & HHT_ONITEMSTATEICON))
        lv_.applyCheckToSelected();
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      lv_.getClickInfo(ClickMessage(msg, wParam, lParam), true);
      break;
    case WM_RBUTTONUP:
      lv_.getClickInfo(ClickMessage(msg, wParam, lParam), true);
      if (lv_.ChangeSettings) showPopup();
      break;
    default:
      break;
  }
}
