// Typing and clicking in the list: the incremental search, the check box press and its events,
// and the popup menu a held right button opens.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/popup_menu_win.h"
#include "tests/win/list_window_fixture_win.h"

namespace listwin {
namespace {

// Ends the open menu loop a moment after it started.
void CALLBACK EndMenuSoon(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  EndMenu();
}

class ListWindowMouseKeys : public ListWindowTest {
 protected:
  void Make(int rows = 300) {
    MakeList({L"A", L"B"});
    AddRows(rows, 2);
    lv.tickCount = [this] { return now; };
  }
  void type(wchar_t c) {
    SendMessageW(list(), WM_CHAR, c, 1);
    Pump();
  }
  bool controlSelected(int item) const {
    return SendMessageW(list(), LVM_GETITEMSTATE, static_cast<WPARAM>(item), LVIS_SELECTED) != 0;
  }
  std::wstring hintText() {
    wchar_t text[128] = {};
    GetWindowTextW(lv.window().HintWindow().hwnd(), text, 128);
    return text;
  }
  // The list's popup: one item; each opening is counted and the menu closes itself soon.
  void UseSelfClosingPopup(TPopupMenuZarn& menu, int& popups) {
    menu.Items().Add(L"Settings");
    menu.OnPopup = [&popups](TPopupMenuZarn&) {
      ++popups;
      SetTimer(nullptr, 0, 30, EndMenuSoon);
    };
    lv.window().PopupMenu = &menu;
  }
  // The middle of the row's cell in shown column `column`.
  POINT cellPoint(int row, int column) const {
    const TRect r = lv.cellRect(row, column);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  std::uint32_t now = 100000;
  std::vector<std::string> events;
};

TEST_F(ListWindowMouseKeys, TypedLettersWithinTheIntervalSelectTheFirstRowContainingThem) {
  Make();
  lv.setCell(50, 1, L"a");
  lv.setCell(150, 1, L"xAby");
  lv.setCell(200, 0, L"ab");
  lv.setCell(220, 0, L"b");
  lv.FindInterval = 2000;
  struct Step {
    wchar_t key;
    std::uint32_t after;  // ms since the key before
    const wchar_t* search;
    int row;
  } steps[] = {{L'a', 0, L"a", 50},
               {L'B', 1999, L"aB", 150},
               {L'b', 2000, L"b", 150},
               {L'y', 10, L"by", 150},
               {L'Q', 5000, L"Q", 150}};
  for (const Step& s : steps) {
    now += s.after;
    type(s.key);
    EXPECT_EQ(lv.searchStr, s.search);
    EXPECT_EQ(hintText(), s.search);
    ASSERT_EQ(lv.SelCount(), 1) << s.search;
    EXPECT_EQ(lv.Selected()->rowIndex(false), s.row) << s.search;
    EXPECT_TRUE(controlSelected(s.row)) << s.search;
    EXPECT_EQ(lv.ItemFocused(), s.row) << s.search;
  }
  // The found row was scrolled fully into view.
  const int top = static_cast<int>(SendMessageW(list(), LVM_GETTOPINDEX, 0, 0));
  EXPECT_LE(top, 150);
  EXPECT_GT(top + static_cast<int>(SendMessageW(list(), LVM_GETCOUNTPERPAGE, 0, 0)), 150);
}

TEST_F(ListWindowMouseKeys, WithoutAFindIntervalTypingSelectsNothing) {
  Make();
  lv.FindInterval = 0;
  type(L'r');
  type(L'1');
  EXPECT_EQ(lv.SelCount(), 0);
  EXPECT_TRUE(lv.searchStr.empty());
}

TEST_F(ListWindowMouseKeys, ACheckBoxPressInvertsTheRowBeforeTheMouseDown) {
  lv.SetCheckboxes(true);
  Make();
  lv.OnItemChecked = [this](TListViewZarn&, tRow* row) {
    events.push_back("checked " + std::to_string(row->rowIndex(false)));
  };
  lv.OnChange = [this](TListViewZarn&, tRow* row, TItemChange change) {
    if (change == ctState) events.push_back("state " + std::to_string(row->rowIndex(false)));
  };
  lv.OnMouseDown = [this](TListViewZarn&, TListViewZarn::TMouseButton button, TShiftState, int,
                          int) { events.push_back("down " + std::to_string(button)); };
  tRow* row = lv.Rows->getRow(3);
  row->setChecked(false);
  // Selected already: the presses change the check box only.
  row->setSelected(true);
  Pump();
  // The check box: the leftmost point of the row the control calls its state icon.
  const POINT cell = cellPoint(3, 0);
  POINT box{-1, cell.y};
  for (int x = 0; x < 40 && box.x < 0; ++x) {
    const TLVHitTestInfo hit = lv.point2Cell(x, cell.y);
    if (hit.flags & LVHT_ONITEMSTATEICON) box.x = x;
  }
  ASSERT_GE(box.x, 0);
  struct Case {
    POINT at;
    bool checked;
    std::vector<std::string> events;
  } cases[] = {
      {box, true, {"checked 3", "state 3", "down 0"}},
      {box, false, {"checked 3", "state 3", "down 0"}},
      {cellPoint(3, 1), false, {"down 0"}},
  };
  for (const Case& c : cases) {
    events.clear();
    SendMessageW(list(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.at.x, c.at.y));
    SendMessageW(list(), WM_LBUTTONUP, 0, MAKELPARAM(c.at.x, c.at.y));
    Pump();
    EXPECT_EQ(row->checked(), c.checked) << c.at.x;
    EXPECT_EQ(events, c.events) << c.at.x;
  }
}

TEST_F(ListWindowMouseKeys, SpaceGivesTheSelectedRowsTheCheckOfTheLastSelected) {
  lv.MultiSelect = true;
  lv.SetCheckboxes(true);
  Make();
  lv.FindInterval = 0;
  lv.Rows->getRow(2)->setChecked(false);
  lv.Rows->getRow(4)->setChecked(true);
  lv.Rows->getRow(2)->setSelected(true);
  lv.Rows->getRow(4)->setSelected(true);
  type(L' ');
  EXPECT_TRUE(lv.Rows->getRow(2)->checked());
  EXPECT_TRUE(lv.Rows->getRow(4)->checked());
}

// Runs an action after a delay, from whichever message loop runs then (the control's own
// tracking loop among them).
std::vector<std::pair<UINT_PTR, std::function<void()>>> laterActions;
void CALLBACK RunLater(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  for (auto it = laterActions.begin(); it != laterActions.end(); ++it) {
    if (it->first != id) continue;
    const std::function<void()> action = std::move(it->second);
    laterActions.erase(it);
    action();
    return;
  }
}
void After(UINT ms, std::function<void()> action) {
  laterActions.emplace_back(SetTimer(nullptr, 0, ms, RunLater), std::move(action));
}

// The right mouse button as this thread sees it.
void SetRightButton(bool down) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_RBUTTON] = down ? 0x80 : 0;
  SetKeyboardState(keys);
}

TEST_F(ListWindowMouseKeys, AHeldRightButtonOpensThePopupAndAQuickClickDoesNot) {
  Make(10);  // with space below the rows
  TPopupMenuZarn menu;
  int popups = 0;
  UseSelfClosingPopup(menu, popups);
  lv.PopupInterval = 60;
  int ups = 0;
  lv.OnMouseUp = [&](TListViewZarn&, TListViewZarn::TMouseButton button, TShiftState, int, int) {
    if (button == TListViewZarn::mbRight) ++ups;
  };
  enum Meanwhile { kNothing, kRightDrag, kCaptureLost };
  struct Case {
    const char* name;
    POINT at;
    UINT holdMs;          // 0: the release is queued before the press
    bool down;            // the button is down while the press lasts
    Meanwhile meanwhile;  // what happens 20 ms after the press
    int popups;
    int ups;
  } cases[] = {
      {"quick click on a row", cellPoint(3, 0), 0, false, kNothing, 0, 1},
      {"held on a row", cellPoint(3, 0), 400, true, kNothing, 1, 1},
      {"quick click below the rows", POINT{20, 340}, 0, false, kNothing, 0, 1},
      {"held below the rows", POINT{20, 340}, 400, true, kNothing, 1, 1},
      // Let go where the list does not see it: up at the tick, the list hears of it later.
      {"let go elsewhere on a row", cellPoint(3, 0), 400, false, kNothing, 0, 1},
      {"let go elsewhere below the rows", POINT{20, 340}, 400, false, kNothing, 0, 1},
      // Still down, but the press became a right drag or lost the mouse to another window.
      {"right drag from a row", cellPoint(3, 0), 400, true, kRightDrag, 0, 1},
      {"capture lost on a row", cellPoint(3, 0), 400, true, kCaptureLost, 0, 1},
  };
  for (const Case& c : cases) {
    popups = 0;
    ups = 0;
    const POINT at = c.at;
    const HWND window = list();
    SetRightButton(c.down);
    if (c.holdMs == 0) {
      PostMessageW(window, WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    } else {
      After(c.holdMs, [window, at] {
        SetRightButton(false);
        PostMessageW(window, WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
      });
    }
    if (c.meanwhile == kRightDrag) {
      After(20, [this, at] {
        NMLISTVIEW began{};
        began.hdr.hwndFrom = list();
        began.hdr.idFrom = 100;
        began.hdr.code = LVN_BEGINRDRAG;
        began.iItem = 3;
        began.ptAction = at;
        SendMessageW(parent.hwnd(), WM_NOTIFY, 100, reinterpret_cast<LPARAM>(&began));
      });
    } else if (c.meanwhile == kCaptureLost) {
      After(20, [this] {
        SetCapture(list());
        SetCapture(parent.hwnd());
        ReleaseCapture();
      });
    }
    SendMessageW(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    // Whatever the control did with the release inside the press, it is over now.
    const DWORD until = GetTickCount() + c.holdMs + 300;
    while (GetTickCount() < until) {
      Pump();
      Sleep(10);
    }
    SetRightButton(false);
    EXPECT_EQ(popups, c.popups) << c.name;
    EXPECT_EQ(ups, c.ups) << c.name;
    EXPECT_FALSE(lv.window().popupTimer.Enabled()) << c.name;
  }
}

TEST_F(ListWindowMouseKeys, ASecondQuickClickWithinTheDoubleClickTimeIsAClickOfItsOwn) {
  // Within the double-click time the system makes the second press of a button a double
  // click; the list takes it for a press like the first.
  Make(10);
  TPopupMenuZarn menu;
  int popups = 0;
  UseSelfClosingPopup(menu, popups);
  lv.PopupInterval = 60;
  std::vector<std::string> seen;
  lv.OnMouseDown = [&](TListViewZarn&, TListViewZarn::TMouseButton b, TShiftState, int, int) {
    seen.push_back("down " + std::to_string(b) + " row " + std::to_string(lv.clickInfo.row));
  };
  lv.OnMouseUp = [&](TListViewZarn&, TListViewZarn::TMouseButton b, TShiftState, int, int) {
    seen.push_back("up " + std::to_string(b) + " row " + std::to_string(lv.clickInfo.row));
  };
  struct Case {
    const char* name;
    UINT down, doubleClick, up;
    WPARAM held;
    std::vector<std::string> seen;
  } cases[] = {
      {"right",
       WM_RBUTTONDOWN,
       WM_RBUTTONDBLCLK,
       WM_RBUTTONUP,
       MK_RBUTTON,
       {"down 1 row 3", "up 1 row 3", "down 1 row 3", "up 1 row 3"}},
      {"middle",
       WM_MBUTTONDOWN,
       WM_MBUTTONDBLCLK,
       WM_MBUTTONUP,
       MK_MBUTTON,
       {"down 2 row 3", "up 2 row 3", "down 2 row 3", "up 2 row 3"}},
  };
  const POINT at = cellPoint(3, 0);
  const LPARAM point = MAKELPARAM(at.x, at.y);
  for (const Case& c : cases) {
    seen.clear();
    popups = 0;
    for (UINT press : {c.down, c.doubleClick}) {
      // Queued before the press, for a control that tracks the button inside it.
      PostMessageW(list(), c.up, 0, point);
      SendMessageW(list(), press, c.held, point);
      Pump();
    }
    // Long enough for a held button's popup, had a press been left open.
    const DWORD until = GetTickCount() + 200;
    while (GetTickCount() < until) {
      Pump();
      Sleep(10);
    }
    EXPECT_EQ(seen, c.seen) << c.name;
    EXPECT_EQ(popups, 0) << c.name;
    EXPECT_FALSE(lv.window().popupTimer.Enabled()) << c.name;
  }
}

TEST_F(ListWindowMouseKeys, ARightClickOnTheHeaderOpensThePopupAtOnce) {
  Make();
  TPopupMenuZarn menu;
  int popups = 0;
  UseSelfClosingPopup(menu, popups);
  std::vector<int> rightClicked;
  lv.OnColumnRightClick = [&](TListViewZarn&, TListColumnZarn* column, TPoint) {
    rightClicked.push_back(lv.Columns.IndexOf(column));
  };
  for (bool change : {true, false}) {
    lv.ChangeSettings = change;
    popups = 0;
    rightClicked.clear();
    SendMessageW(lv.HeaderHandle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(30, 5));
    SendMessageW(lv.HeaderHandle(), WM_RBUTTONUP, 0, MAKELPARAM(30, 5));
    Pump();
    EXPECT_EQ(popups, change ? 1 : 0);
    EXPECT_EQ(lv.clickInfo.row, 0);
    EXPECT_EQ(rightClicked, std::vector<int>{0});
  }
}

TEST_F(ListWindowMouseKeys, TheFocusTheMiddleButtonAndMovesAreReported) {
  Make(10);
  std::vector<std::string> seen;
  lv.OnMouseDown = [&](TListViewZarn&, TListViewZarn::TMouseButton b, TShiftState, int x, int) {
    seen.push_back("down " + std::to_string(b) + " " + std::to_string(x));
  };
  lv.OnMouseUp = [&](TListViewZarn&, TListViewZarn::TMouseButton b, TShiftState, int x, int) {
    seen.push_back("up " + std::to_string(b) + " " + std::to_string(x));
  };
  lv.window().OnWindowPosChanged = [&](TListViewZarn&, WINDOWPOS& pos) {
    seen.push_back("moved " + std::to_string(pos.cx));
  };
  SetFocus(list());
  EXPECT_TRUE(lv.active);
  SetFocus(parent.hwnd());
  EXPECT_FALSE(lv.active);
  SendMessageW(list(), WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(33, 20));
  SendMessageW(list(), WM_MBUTTONUP, 0, MAKELPARAM(34, 20));
  SetWindowPos(list(), nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOMOVE);
  // The control may move itself again as it lays out its scroll bars: each move is reported.
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 3),
            (std::vector<std::string>{"down 2 33", "up 2 34", "moved 300"}));
  EXPECT_EQ(seen.back(), "moved 300");
}

}  // namespace
}  // namespace listwin
