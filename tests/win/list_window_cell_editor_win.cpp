// Editing cells of a real list of 300 rows, driven by messages: the click that opens the
// editor, Enter and Escape through a dialog's message loop, refused values, the list changing
// under an open editor, the controls of each data type, and the one left OnMouseUp of a click
// in both ways the platform's control reports it.
#include <string>
#include <vector>

#include "listview/window/cell_editor_win.h"
#include "tests/e2e/screen_capture_win.h"
#include "tests/win/list_window_fixture_win.h"
#include "tests/win/message_pump_win.h"
#include "ui/messages.h"

namespace listwin {
namespace {

class ListWindowCellEditor : public ListWindowTest {
 public:
  // The tables' steps reach the scene through the fixture.
  using ListWindowTest::AddRows;
  using ListWindowTest::lv;

  // Columns Text, Note, Num over 300 rows "r<i>c<j>"; the Note column is editable.
  void SetUp() override {
    MakeList({L"Text", L"Note", L"Num"});
    AddRows(300, 3);
    lv.Columns[1]->SetEdit(true);
    lv.EditInterval = 0;
    lv.OnAfterEdit = [this](TListViewZarn&, int row, int column) {
      events.push_back(L"after " + std::to_wstring(row) + L"," + std::to_wstring(column));
    };
    lv.OnChange = [this](TListViewZarn&, tRow* row, TItemChange change) {
      if (change == ctText) events.push_back(L"change " + row->getColumn(0).txt());
    };
  }
  TCellEditorWin& editor() { return *lv.window().cellEditor(); }
  using ListWindowTest::list;
  HWND editorWindow() { return editor().focusWindow(); }
  bool editorShown() {
    return editor().control() != nullptr && IsWindowVisible(editor().control());
  }
  POINT cellPoint(int row, int column) const {
    const TRect r = lv.cellRect(row, column);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void press(int row, int column, UINT msg = WM_LBUTTONDOWN) {
    const POINT p = cellPoint(row, column);
    SendMessageW(list(), msg, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  }
  void release(int row, int column) {
    const POINT p = cellPoint(row, column);
    SendMessageW(list(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  }
  void click(int row, int column) {
    press(row, column);
    release(row, column);
    Pump();
  }
  // A key as the host's loop sees it: through IsDialogMessage first (the panel is a modeless
  // dialog), dispatched only when the dialog manager leaves it.
  void key(HWND to, WPARAM vk) {
    MSG m{to, WM_KEYDOWN, vk, 1, GetTickCount(), {}};
    if (!IsDialogMessageW(parent.hwnd(), &m)) DispatchMessageW(&m);
    Pump();
  }
  void type(const std::wstring& text) { SetWindowTextW(editorWindow(), text.c_str()); }
  // The note of every row, by the row's own number.
  std::vector<std::wstring> notesByRow() const {
    std::vector<std::wstring> notes(static_cast<std::size_t>(lv.count()));
    for (int i = 0; i < lv.count(); ++i) {
      const std::wstring first = lv.getCell(i, 0);
      const int number = std::stoi(first.substr(1));
      if (number >= 0 && number < lv.count())
        notes[static_cast<std::size_t>(number)] = lv.getCell(i, 1);
    }
    return notes;
  }
  static std::vector<std::wstring> originalNotes(int count) {
    std::vector<std::wstring> notes;
    for (int i = 0; i < count; ++i)
      notes.push_back(L"r" + std::to_wstring(i) + L"c1");
    return notes;
  }

  std::vector<std::wstring> events;
};

TEST_F(ListWindowCellEditor, APressOpensAnEditorInsideTheCellWhichKeepsTheFocus) {
  click(5, 1);
  ASSERT_TRUE(editorShown());
  EXPECT_EQ(GetParent(editor().control()), list());
  wchar_t cls[32] = {};
  GetClassNameW(editor().control(), cls, 32);
  EXPECT_STREQ(cls, L"Edit");
  RECT r{};
  GetWindowRect(editor().control(), &r);
  MapWindowPoints(HWND_DESKTOP, list(), reinterpret_cast<POINT*>(&r), 2);
  const TRect cell = lv.cellRect(5, 1);
  EXPECT_EQ(r.left, cell.left);
  EXPECT_EQ(r.right, cell.right);
  EXPECT_EQ(r.top, cell.top);
  EXPECT_EQ(r.bottom, cell.bottom);
  EXPECT_EQ(editor().text(), L"r5c1");
  // The release that followed the press gave the focus back to the editor.
  EXPECT_EQ(GetFocus(), editorWindow());
}

TEST_F(ListWindowCellEditor, EnterStoresTheTextOnceAndEscapeStoresNothingThroughADialogLoop) {
  click(4, 1);
  type(L"typed note");
  key(editorWindow(), VK_ESCAPE);
  EXPECT_FALSE(editorShown());
  EXPECT_EQ(lv.getCell(4, 1), L"r4c1");
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(GetFocus(), list());

  click(4, 1);
  ASSERT_TRUE(editorShown());
  EXPECT_EQ(editor().text(), L"r4c1");
  type(L"typed note");
  key(editorWindow(), VK_RETURN);
  EXPECT_FALSE(editorShown());
  EXPECT_EQ(lv.getCell(4, 1), L"typed note");
  EXPECT_EQ(ItemText(list(), 4, 1), L"typed note");
  EXPECT_EQ(events, (std::vector<std::wstring>{L"after 4,1", L"change r4c0"}));
  // Keys typed next go to the list, not to the hidden editor.
  EXPECT_EQ(GetFocus(), list());
}

TEST_F(ListWindowCellEditor, TheEditorClaimsEveryKeyAndTheListTheArrowsCharactersAndEnter) {
  click(2, 1);
  for (WPARAM vk : {VK_RETURN, VK_ESCAPE, VK_TAB}) {
    MSG m{editorWindow(), WM_KEYDOWN, vk, 1, 0, {}};
    const LRESULT code =
        SendMessageW(editorWindow(), WM_GETDLGCODE, vk, reinterpret_cast<LPARAM>(&m));
    EXPECT_TRUE(code & DLGC_WANTALLKEYS) << vk;
  }
  MSG enter{list(), WM_KEYDOWN, VK_RETURN, 1, 0, {}};
  const LRESULT code =
      SendMessageW(list(), WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter));
  EXPECT_EQ(code & (DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTMESSAGE),
            static_cast<LRESULT>(DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTMESSAGE));
  MSG tab{list(), WM_KEYDOWN, VK_TAB, 1, 0, {}};
  EXPECT_FALSE(SendMessageW(list(), WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)) &
               DLGC_WANTMESSAGE);
}

TEST_F(ListWindowCellEditor, ABadRealShowsItsMessageAndKeepsTheEditorWithTheTypedText) {
  lv.Columns[2]->SetDataType(cFloat);
  lv.Columns[2]->SetEdit(true);
  click(3, 2);
  type(L"twelve");
  key(editorWindow(), VK_RETURN);
  EXPECT_TRUE(editorShown());
  EXPECT_EQ(editor().text(), L"twelve");
  EXPECT_EQ(lv.getCell(3, 2), L"r3c2");
  EXPECT_EQ(editor().balloon().text(), L"Incorrect value (must be real)");
  EXPECT_TRUE(editor().balloon().visible());
  wchar_t shown[80] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = GetWindow(editor().balloon().hwnd(), GW_OWNER);
  tool.uId = 1;
  tool.lpszText = shown;
  SendMessageW(editor().balloon().hwnd(), TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
  EXPECT_STREQ(shown, L"Incorrect value (must be real)");
  EXPECT_TRUE(events.empty());
  // A real number then goes through and the balloon goes away.
  type(L"12.5");
  key(editorWindow(), VK_RETURN);
  EXPECT_FALSE(editorShown());
  EXPECT_EQ(lv.getCell(3, 2), L"12.5");
  EXPECT_FALSE(editor().balloon().visible());
}

// Fault: the editor used to commit to the displayed index it opened on, whatever row stood
// there by then.
TEST_F(ListWindowCellEditor, ARefillAReSortOrARemovedRowWhileOpenThenEnterChangesNoOtherRow) {
  const struct {
    const char* name;
    void (*change)(ListWindowCellEditor&);
    bool kept;  // the edited row is still listed and gets the text
  } cases[] = {
      {"re-sorted", [](ListWindowCellEditor& t) { t.lv.sort(false, 0, sDesc); }, true},
      {"refilled",
       [](ListWindowCellEditor& t) {
         t.lv.beginDataUpdate();
         t.lv.clear();
         t.lv.endDataUpdate(-1, -1, true);
         t.AddRows(300, 3);
       },
       false},
      {"its row removed", [](ListWindowCellEditor& t) { t.lv.Rows->Delete(5); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    lv.unSort(true);
    click(5, 1);
    ASSERT_TRUE(editorShown());
    HWND edit = editorWindow();
    type(L"typed");
    c.change(*this);
    Pump();
    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
    Pump();
    EXPECT_FALSE(editorShown());
    std::vector<std::wstring> expected = originalNotes(lv.count());
    std::vector<std::wstring> notes = notesByRow();
    if (c.kept) {
      expected[5] = L"typed";
      int now = -1;
      for (int i = 0; i < lv.count() && now < 0; ++i)
        if (lv.getCell(i, 0) == L"r5c0") now = i;
      EXPECT_NE(now, 5);
      EXPECT_EQ(events, (std::vector<std::wstring>{L"after " + std::to_wstring(now) + L",1",
                                                   L"change r5c0"}));
    } else {
      if (lv.count() < 300) {
        // Row 5 is gone: the rows keep their numbers, one short.
        expected.clear();
        for (int i = 0; i < 300; ++i)
          if (i != 5) expected.push_back(L"r" + std::to_wstring(i) + L"c1");
        notes.clear();
        for (int i = 0; i < lv.count(); ++i)
          notes.push_back(lv.getCell(i, 1));
      }
      EXPECT_TRUE(events.empty());
    }
    EXPECT_EQ(notes, expected);
    // Start the next case from a list of 300 unsorted rows with the original notes.
    lv.beginDataUpdate();
    lv.clear();
    lv.endDataUpdate(-1, -1, true);
    AddRows(300, 3);
  }
}

TEST_F(ListWindowCellEditor, EachDataTypeGetsItsControlAndEnterStoresItsValue) {
  lv.fillEnumerated(2, {L"low", L"middle", L"high"});
  lv.setCell(6, 2, L"middle");
  struct Case {
    const char* name;
    tDataType type;
    const wchar_t* cell;
    const wchar_t* controlClass;
    void (*act)(ListWindowCellEditor&);
    const wchar_t* stored;
  } cases[] = {
      {"text", cString, L"abc", L"Edit", [](ListWindowCellEditor& t) { t.type(L"xyz"); }, L"xyz"},
      {"integer, stepped up twice", cInteger, L"41", L"ZarnSpinEdit",
       [](ListWindowCellEditor& t) {
         SendMessageW(t.editorWindow(), WM_KEYDOWN, VK_UP, 1);
         SendMessageW(t.editorWindow(), WM_KEYDOWN, VK_UP, 1);
       },
       L"43"},
      {"date and time, unchanged", cDate, L"24.12.2025 18:30:15", L"SysDateTimePick32",
       [](ListWindowCellEditor&) {}, L"24.12.2025 18:30:15"},
      // Before the epoch the time of day still counts forward from midnight.
      {"date and time before 1900, a day on", cDate, L"29.12.1899 06:00:00", L"SysDateTimePick32",
       [](ListWindowCellEditor& t) {
         SYSTEMTIME st{};
         SendMessageW(t.editorWindow(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
         st.wDay = 30;
         SendMessageW(t.editorWindow(), DTM_SETSYSTEMTIME, GDT_VALID,
                      reinterpret_cast<LPARAM>(&st));
       },
       L"30.12.1899 06:00:00"},
      {"enumerated, the next item", cEnumerate, L"middle", L"ComboBox",
       [](ListWindowCellEditor& t) { SendMessageW(t.editor().control(), CB_SETCURSEL, 2, 0); },
       L"high"},
      {"enumerated, chosen with the mouse", cEnumerate, L"middle", L"ComboBox",
       [](ListWindowCellEditor& t) {
         HWND combo = t.editor().control();
         SendMessageW(combo, CB_SETCURSEL, 0, 0);
         SendMessageW(t.list(), WM_COMMAND, MAKEWPARAM(0, CBN_SELENDOK),
                      reinterpret_cast<LPARAM>(combo));
       },
       L"low"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    if (c.type != cEnumerate) {
      lv.Columns[2]->SetDataType(c.type);
      lv.setCell(6, 2, c.cell);
    } else {
      lv.fillEnumerated(2, {L"low", L"middle", L"high"});
      lv.setCell(6, 2, c.cell);
    }
    lv.Columns[2]->SetEdit(true);
    click(6, 2);
    ASSERT_TRUE(editorShown());
    wchar_t cls[40] = {};
    GetClassNameW(editor().control(), cls, 40);
    EXPECT_STREQ(cls, c.controlClass);
    EXPECT_EQ(editor().text(), c.cell);
    RECT bounds{};
    GetWindowRect(editor().control(), &bounds);
    const TRect cell = lv.cellRect(6, 2);
    // A date and a time need more than the column's 100 pixels: the picker shows them whole.
    if (c.type == cDate) {
      EXPECT_GT(bounds.right - bounds.left, cell.right - cell.left);
    } else if (c.type != cEnumerate) {
      EXPECT_EQ(bounds.right - bounds.left, cell.right - cell.left);
    }
    c.act(*this);
    SendMessageW(editorWindow(), WM_KEYDOWN, VK_RETURN, 1);
    Pump();
    EXPECT_FALSE(editorShown());
    EXPECT_EQ(lv.getCell(6, 2), c.stored);
    const bool changed = std::wstring(c.cell) != c.stored;
    EXPECT_EQ(events.size(), changed ? 2u : 0u);
  }
}

TEST_F(ListWindowCellEditor, TheEditorMovesWithItsCellWhenTheListScrollsOrNarrows) {
  click(8, 1);
  ASSERT_TRUE(editorShown());
  auto editorRect = [this] {
    RECT r{};
    GetWindowRect(editor().control(), &r);
    MapWindowPoints(HWND_DESKTOP, list(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  const RECT before = editorRect();
  SendMessageW(list(), WM_VSCROLL, SB_LINEDOWN, 0);
  Pump();
  const TRect cell = lv.cellRect(8, 1);
  const RECT after = editorRect();
  EXPECT_EQ(after.top, cell.top);
  EXPECT_LT(after.top, before.top);
  // A list narrower than the cell's right edge keeps the editor inside it.
  SetWindowPos(list(), nullptr, 0, 0, cell.left + 20, 300, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  RECT client{};
  GetClientRect(list(), &client);
  const RECT narrow = editorRect();
  EXPECT_LE(narrow.right, client.right);
  EXPECT_GE(narrow.right - narrow.left, 45);
}

// The release of a plain click reaches the list on Wine; on Windows the control takes it inside
// the press and reports the click (NM_CLICK) instead. Both make one left OnMouseUp at the
// click's point, and the click-and-wait edit behaves the same.
TEST_F(ListWindowCellEditor, APlainClickMakesOneLeftMouseUpAndAWaitedEditEitherWay) {
  std::vector<std::wstring> ups;
  lv.OnMouseUp = [&](TListViewZarn&, TListViewZarn::TMouseButton b, TShiftState, int x, int y) {
    if (b == TListViewZarn::mbLeft) ups.push_back(std::to_wstring(x) + L"," + std::to_wstring(y));
  };
  lv.EditInterval = 60;
  const POINT p = cellPoint(7, 1);
  const std::wstring at = std::to_wstring(p.x) + L"," + std::to_wstring(p.y);
  auto nmClick = [&] {
    NMITEMACTIVATE n{};
    n.hdr.hwndFrom = list();
    n.hdr.idFrom = 100;
    n.hdr.code = static_cast<UINT>(NM_CLICK);
    n.iItem = 7;
    n.iSubItem = 1;
    n.ptAction = p;
    SendMessageW(list(), ui::CN_NOTIFY, 100, reinterpret_cast<LPARAM>(&n));
  };
  const struct {
    const char* name;
    bool windowsOrder;
    bool doubleClick;
    bool secondRelease;  // the double click's release reaches the list
    int ups;
    bool edits;
  } cases[] = {
      {"single click, the release reaches the list", false, false, false, 1, true},
      {"single click, the control reports it", true, false, false, 1, true},
      {"double click", false, true, true, 2, false},
      {"double click, the control takes both releases", true, true, false, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ups.clear();
    lv.Editor.close();
    SendMessageW(list(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    if (c.windowsOrder) {
      nmClick();
    } else {
      SendMessageW(list(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    }
    if (c.doubleClick) {
      SendMessageW(list(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
      if (c.secondRelease) SendMessageW(list(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    }
    // Well past the edit interval.
    pumpFor(250);
    EXPECT_EQ(ups, std::vector<std::wstring>(static_cast<std::size_t>(c.ups), at));
    EXPECT_EQ(editorShown(), c.edits);
    if (c.edits) {
      EXPECT_EQ(editor().text(), L"r7c1");
    }
  }
}

TEST_F(ListWindowCellEditor, AWaitingEditIsDroppedWhenItsRowGoesAndClearClosesTheEditor) {
  lv.EditInterval = 60;
  click(9, 1);
  lv.Rows->Delete(9);
  pumpFor(250);
  EXPECT_FALSE(editorShown());
  lv.EditInterval = 0;
  click(9, 1);
  ASSERT_TRUE(editorShown());
  lv.clear();
  Pump();
  EXPECT_FALSE(editorShown());
  EXPECT_FALSE(lv.Editor.visible());
}

TEST(BalloonHint, ShowsItsTextBelowItsAnchorAndHidesAfterItsTime) {
  ParentWindow window(300, 200);
  ui::BalloonHint balloon(80);
  balloon.show(L"Not here", window.hwnd());
  ASSERT_TRUE(balloon.visible());
  EXPECT_EQ(balloon.text(), L"Not here");
  RECT anchor{};
  GetWindowRect(window.hwnd(), &anchor);
  RECT tip{};
  GetWindowRect(balloon.hwnd(), &tip);
  // The stem points at the middle of the anchor's bottom edge.
  EXPECT_LE(tip.left, (anchor.left + anchor.right) / 2);
  EXPECT_GE(tip.right, (anchor.left + anchor.right) / 2);
  pumpFor(400);
  EXPECT_FALSE(balloon.visible());
}

TEST_F(ListWindowCellEditor, TheTextEditorTakesTheColoursOfTheListsLook) {
  click(5, 1);
  ASSERT_TRUE(editorShown());
  const auto inside = [this] {
    RedrawWindow(editor().control(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Pump();
    const e2e::Capture shot = e2e::CaptureClient(editor().control());
    return shot.at(shot.width - 3, shot.height / 2);  // right of the text
  };
  EXPECT_EQ(inside(), GetSysColor(COLOR_WINDOW));
  key(editorWindow(), VK_ESCAPE);

  lv.setStyle(L"Tablet Dark", L"");
  Pump();
  const TStylePalette* palette = lv.stylePalette();
  ASSERT_NE(palette, nullptr);
  click(5, 1);
  ASSERT_TRUE(editorShown());
  EXPECT_EQ(inside(), static_cast<COLORREF>(palette->listBackground));
}

}  // namespace
}  // namespace listwin
