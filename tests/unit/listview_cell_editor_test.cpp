// The cell editor's rules without a window: which control a data type gets, where it lies,
// what a commit stores and announces, and that the edited row is found again however the list
// changed while the editor was open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_cell_editor_view.h"
#include "fake_list_control.h"
#include "listview/data/cell_editor.h"
#include "listview/data/listview.h"

namespace {

// Three columns (Text, Note, Num) of 100 pixels over ten rows "t<i>", "n<i>", "<i>".
struct EditorScene : ListScene {
  // The rows go in before the event handlers are set, so events starts empty and holds only what a
  // test causes afterwards.
  EditorScene() : ListScene({L"Text", L"Note", L"Num"}) {
    std::vector<std::vector<std::wstring>> texts;
    for (int i = 0; i < 10; ++i)
      texts.push_back({L"t" + std::to_wstring(i), L"n" + std::to_wstring(i), std::to_wstring(i)});
    rows(texts);
    // A 400 by 300 client area against 100-pixel columns leaves room to the right of column 1, so
    // a control there can grow until it meets the edge at 400.
    lv.ClientWidth = 400;
    lv.ClientHeight = 300;
    // Column 1 is the cell the tests edit; column 0 keeps its default and serves as the cell that
    // a press does not open.
    lv.Columns[1]->SetEdit(true);
    lv.Editor.SetView(&view);
    lv.OnAfterEdit = [this](TListViewZarn&, int row, int column) {
      events.push_back(L"after " + std::to_wstring(row) + L"," + std::to_wstring(column));
    };
    // OnAfterEdit reports an index, while this entry records the row's own column 0 text. Together
    // they show both where the row is now and which row it was, which matters once a sort has
    // moved it. Other kinds of change are left out.
    lv.OnChange = [this](TListViewZarn&, tRow* row, TItemChange change) {
      if (change == ctText) events.push_back(L"change " + row->getColumn(0).txt());
    };
  }
  // The view is a member of this scene and the list belongs to the base, so the view is destroyed
  // first. Detaching it here keeps the editor from holding a pointer to a dead view while the list
  // is torn down.
  ~EditorScene() { lv.Editor.SetView(nullptr); }
  tRow* row(int i) const { return lv.Rows->getRow(i); }

  FakeEditorView view;
  std::vector<std::wstring> events;
};

TEST(CellEditor, EachDataTypeGetsItsControlAndBooleansToggle) {
  const struct {
    tDataType type;
    TEditorKind kind;
  } kinds[] = {{cDefault, ekText}, {cString, ekText}, {cFloat, ekText},     {cInteger, ekSpin},
               {cDate, ekDate},    {cBool, ekNone},   {cEnumerate, ekCombo}};
  for (const auto& k : kinds)
    EXPECT_EQ(EditorKindOf(k.type), k.kind) << int(k.type);
  // The comparison is exact: only "True" turns into "False". Any other spelling, "true", "TRUE"
  // and "1" included, counts as not set and turns into "True", as an empty cell does.
  const struct {
    const wchar_t* text;
    const wchar_t* toggled;
  } bools[] = {{L"True", L"False"}, {L"true", L"True"},  {L"1", L"True"},
               {L"", L"True"},      {L"False", L"True"}, {L"TRUE", L"True"}};
  for (const auto& b : bools)
    EXPECT_EQ(ToggledBool(b.text), b.toggled) << b.text;
}

TEST(CellEditor, TheControlLiesOverTheVisibleCellAtLeastItsMinimumWideAndInsideTheArea) {
  // The area starts at y = 20, below the header, so a cell scrolled half under it, such as 10..26,
  // keeps only 20..26.
  const TRect area{0, 20, 400, 300};
  const struct {
    const char* name;
    TRect cell;
    int minWidth;
    TRect bounds;
  } cases[] = {
      {"inside", {120, 36, 200, 52}, 45, {120, 36, 200, 52}},
      {"narrower than the minimum", {120, 36, 150, 52}, 45, {120, 36, 165, 52}},
      {"near the right edge", {370, 36, 400, 52}, 45, {355, 36, 400, 52}},
      {"partly past the right edge", {350, 36, 480, 52}, 45, {350, 36, 400, 52}},
      {"partly left of the area", {-30, 36, 60, 52}, 45, {0, 36, 60, 52}},
      {"under the header", {120, 10, 200, 26}, 45, {120, 20, 200, 26}},
      {"drop-down wider than the area", {10, 36, 60, 52}, 500, {0, 36, 400, 52}},
      {"not visible", {120, 400, 200, 416}, 45, {0, 0, 45, 0}},
  };
  // The cell is cut to the area, widened to the minimum and, if it then passes the right edge,
  // moved left. From 370 a width of 45 would end at 415, so the control lies at 355..400. The cell
  // at 350..480 still has 50 visible pixels and is only cut. A cell below the area gives a
  // rectangle without height.
  for (const auto& c : cases)
    EXPECT_EQ(EditorBounds(c.cell, area, c.minWidth), c.bounds) << c.name;
}

TEST(CellEditor, OpeningGivesTheControlTheCellTextAndItsPlace) {
  EditorScene s;
  s.lv.editCell(3, 1);
  EXPECT_TRUE(s.lv.Editor.visible());
  EXPECT_TRUE(s.view.shown);
  EXPECT_EQ(s.view.kind, ekText);
  EXPECT_EQ(s.view.typed, L"n3");
  // The fake control puts column 1 of row 3 at 120..200, rows 16 high.
  EXPECT_EQ(s.view.bounds, (TRect{120, 48, 200, 64}));
  // The text the cell had on opening is kept apart from the view's typed text, which changes as
  // the user types.
  EXPECT_EQ(s.lv.Editor.valueOld, L"n3");
}

TEST(CellEditor, AGrowingNumberWidensTheControlWithinTheArea) {
  EditorScene s;
  s.lv.Columns[1]->SetDataType(cInteger);
  s.lv.editCell(3, 1);
  EXPECT_EQ(s.view.kind, ekSpin);
  EXPECT_EQ(s.view.bounds, (TRect{120, 48, 200, 64}));
  s.lv.Editor.contentWidth(60);  // narrower than the cell: nothing moves
  EXPECT_EQ(s.view.bounds, (TRect{120, 48, 200, 64}));
  // From 120 a width of 300 would end at 420, 20 past the client width of 400, so the left side
  // moves from 120 to 100 and the full width is kept.
  s.lv.Editor.contentWidth(300);  // past the right edge: shifted left
  EXPECT_EQ(s.view.bounds, (TRect{100, 48, 400, 64}));
}

TEST(CellEditor, ADropDownIsAsWideAsItsWidestItemAndTheScrollBar) {
  EditorScene s;
  s.lv.Columns[1]->SetDataType(cEnumerate);
  s.lv.Columns[1]->SetEnumerated({L"low", L"middle", L"high"});
  s.lv.cxVSCROLL = 17;
  s.view.widest = 95;
  s.lv.editCell(2, 1);
  EXPECT_EQ(s.view.kind, ekCombo);
  EXPECT_EQ(s.view.items, (std::vector<std::wstring>{L"low", L"middle", L"high"}));
  // The widest item's 95 plus 17 for the scroll bar make 112, which exceeds the cell's 80 pixels
  // and therefore decides the width of the control.
  EXPECT_EQ(s.lv.Editor.minWidth, 112);
  EXPECT_EQ(s.view.bounds.right - s.view.bounds.left, 112);
}

TEST(CellEditor, ABooleanCellTogglesWithoutAControl) {
  EditorScene s;
  s.lv.Columns[1]->SetDataType(cBool);
  // Setting the cell from code adds nothing to events; the four entries expected below come from
  // the two toggles alone.
  s.lv.setCell(4, 1, L"True");
  s.lv.editCell(4, 1);
  EXPECT_EQ(s.view.opened, 0);
  EXPECT_FALSE(s.lv.Editor.visible());
  EXPECT_EQ(s.lv.getCell(4, 1), L"False");
  s.lv.editCell(4, 1);
  EXPECT_EQ(s.lv.getCell(4, 1), L"True");
  // A toggle announces itself like a typed value: first the after-edit event with the index, then
  // the text change of the row.
  EXPECT_EQ(s.events,
            (std::vector<std::wstring>{L"after 4,1", L"change t4", L"after 4,1", L"change t4"}));
}

TEST(CellEditor, BeforeEditCanRefuseAndTheLastClickNamesTheCellOfRowMinusOne) {
  EditorScene s;
  bool allow = false;
  std::vector<int> asked;
  // Row and column are packed into one number, so 51 means row 5, column 1.
  s.lv.OnBeforeEdit = [&](TListViewZarn&, int row, int column, bool& allowEdit) {
    asked.push_back(row * 10 + column);
    allowEdit = allow;
  };
  s.lv.editCell(5, 1);
  EXPECT_FALSE(s.lv.Editor.visible());
  allow = true;
  s.lv.clickInfo.row = 6;
  s.lv.clickInfo.column = 1;
  // With row -1 the column argument is ignored as well: 0 is passed, yet column 1 of the last
  // click opens.
  s.lv.editCell(-1, 0);
  EXPECT_TRUE(s.lv.Editor.visible());
  EXPECT_EQ(s.view.typed, L"n6");
  s.lv.Editor.close();
  // When the last click hit no row either, there is no cell to edit, and the owner is not even
  // asked: asked ends with 51 and 61.
  s.lv.clickInfo.row = -1;
  s.lv.editCell(-1, 1);
  EXPECT_FALSE(s.lv.Editor.visible());
  EXPECT_EQ(asked, (std::vector<int>{51, 61}));
}

TEST(CellEditor, EnterStoresTheTypedTextOnceAndEscapeStoresNothing) {
  EditorScene s;
  s.lv.editCell(2, 1);
  s.view.typed = L"typed";
  s.lv.Editor.Escape();
  EXPECT_FALSE(s.lv.Editor.visible());
  EXPECT_EQ(s.lv.getCell(2, 1), L"n2");
  EXPECT_TRUE(s.events.empty());

  s.lv.editCell(2, 1);
  s.view.typed = L"typed";
  s.lv.Editor.Enter();
  EXPECT_FALSE(s.lv.Editor.visible());
  EXPECT_FALSE(s.view.shown);
  EXPECT_EQ(s.lv.getCell(2, 1), L"typed");
  EXPECT_EQ(s.events, (std::vector<std::wstring>{L"after 2,1", L"change t2"}));

  // The same text again: stored, closed, nothing announced.
  s.events.clear();
  // Opening fills the view with the stored "typed", so Enter commits the same text without the
  // test typing anything.
  s.lv.editCell(2, 1);
  s.lv.Editor.Enter();
  EXPECT_FALSE(s.lv.Editor.visible());
  EXPECT_TRUE(s.events.empty());
}

TEST(CellEditor, RefusedValuesShowTheirMessageAndKeepTheEditorOpen) {
  const struct {
    const char* name;
    tDataType type;
    const wchar_t* typed;
    bool handlerRefuses;
    const wchar_t* message;  // nullptr: stored
  } cases[] = {
      {"not a real number", cFloat, L"1,5x", false, L"Incorrect value (must be real)"},
      {"an empty real", cFloat, L"", false, L"Incorrect value (must be real)"},
      {"a real", cFloat, L"1.5", false, nullptr},
      {"not an integer", cInteger, L"12a", false, L"Incorrect value (must be integer)"},
      {"an integer", cInteger, L"-12", false, nullptr},
      {"refused by the owner", cString, L"x", true, L"Not here"},
  };
  // Each case gets a new scene, because a refused value leaves its editor open and its message in
  // the view.
  for (const auto& c : cases) {
    EditorScene s;
    s.lv.Columns[1]->SetDataType(c.type);
    // The handler is set in every case but returns without touching editEnd unless the case asks
    // for a refusal, so the number messages come from the list's own check.
    s.lv.OnEdit = [&](TListViewZarn&, int, int, std::wstring&, bool& editEnd,
                      std::wstring& message) {
      if (!c.handlerRefuses) return;
      editEnd = false;
      message = L"Not here";
    };
    s.lv.editCell(1, 1);
    s.view.typed = c.typed;
    s.lv.Editor.Enter();
    if (c.message == nullptr) {
      EXPECT_EQ(s.lv.getCell(1, 1), c.typed) << c.name;
      EXPECT_FALSE(s.lv.Editor.visible()) << c.name;
      EXPECT_TRUE(s.view.messages.empty()) << c.name;
    } else {
      // A refusal must leave no trace in the data: the old text stays, one message is shown and no
      // event is sent.
      EXPECT_EQ(s.lv.getCell(1, 1), L"n1") << c.name;
      EXPECT_TRUE(s.lv.Editor.visible()) << c.name;
      EXPECT_EQ(s.view.messages, std::vector<std::wstring>{c.message}) << c.name;
      EXPECT_TRUE(s.events.empty()) << c.name;
    }
  }
}

TEST(CellEditor, TheOwnerMayReplaceTheValue) {
  EditorScene s;
  // The value arrives by reference, and what the handler leaves in it is stored. For row 7, column
  // 1 the suffix is 7 * 10 + 1, giving "[v]71".
  s.lv.OnEdit = [](TListViewZarn&, int row, int column, std::wstring& value, bool&, std::wstring&) {
    value = L"[" + value + L"]" + std::to_wstring(row * 10 + column);
  };
  s.lv.editCell(7, 1);
  s.view.typed = L"v";
  s.lv.Editor.Enter();
  EXPECT_EQ(s.lv.getCell(7, 1), L"[v]71");
}

// A value typed into a sorted list lands in the row the editor was opened on, wherever the
// list moved it, and the events name that row.
TEST(CellEditor, TheEditedRowIsFoundAgainAfterAReSort) {
  EditorScene s;
  s.lv.sort(false, 0, sDesc);  // t9 .. t0
  ASSERT_EQ(s.lv.getCell(0, 0), L"t9");
  s.lv.editCell(2, 1);        // t7's note
  s.lv.sort(false, 0, sAsc);  // t0 .. t9: t7 is at 7 now, t2 at 2
  s.view.typed = L"for t7";
  s.lv.Editor.Enter();
  EXPECT_EQ(s.lv.getCell(7, 1), L"for t7");
  // Index 2 is where the editor was opened. Had the commit gone by that index, the text would have
  // landed in t2's note.
  EXPECT_EQ(s.lv.getCell(2, 1), L"n2");
  EXPECT_EQ(s.events, (std::vector<std::wstring>{L"after 7,1", L"change t7"}));
}

TEST(CellEditor, StoringInTheSortedColumnReportsTheRowThatWasEdited) {
  EditorScene s;
  s.lv.sort(false, 1, sAsc);  // by note: n0 .. n9
  s.lv.editCell(0, 1);        // n0's row, t0
  s.view.typed = L"zz";       // sorts last
  s.lv.Editor.Enter();
  // Storing "zz" re-sorts the list at once, so the row moves from index 0 to 9 before the events
  // go out, and the after-edit event carries the new index.
  EXPECT_EQ(s.lv.getCell(9, 1), L"zz");
  EXPECT_EQ(s.lv.getCell(9, 0), L"t0");
  // The row now shown at index 0 is t1: it must not be the one reported.
  EXPECT_EQ(s.events, (std::vector<std::wstring>{L"after 9,1", L"change t0"}));
}

TEST(CellEditor, ARowThatLeavesTheListClosesTheEditorAndNothingIsStored) {
  const struct {
    const char* name;
    void (*change)(TListViewZarn&);
  } cases[] = {
      {"its row deleted", [](TListViewZarn& lv) { lv.Rows->Delete(3); }},
      {"cleared", [](TListViewZarn& lv) { lv.clear(); }},
      {"refilled",
       [](TListViewZarn& lv) {
         // The refill puts a row with the same texts, t3 and n3, back at index 3. It is still a
         // different row, so neither index nor content may be taken as proof that the edited row
         // is there.
         lv.beginDataUpdate();
         lv.clear();
         for (int i = 0; i < 10; ++i)
           lv.add({TValue(L"t" + std::to_wstring(i)), TValue(L"n" + std::to_wstring(i))});
         lv.endDataUpdate(-1, -1, true);
       }},
  };
  for (const auto& c : cases) {
    EditorScene s;
    s.lv.editCell(3, 1);
    c.change(s.lv);
    EXPECT_FALSE(s.lv.Editor.visible()) << c.name;
    EXPECT_FALSE(s.view.shown) << c.name;
    s.view.typed = L"typed";
    // Enter after the editor has closed itself must do nothing, even though the view still holds
    // typed text.
    s.lv.Editor.Enter();
    EXPECT_FALSE(s.lv.Editor.commitOpen()) << c.name;
    for (int i = 0; i < s.lv.count(); ++i)
      EXPECT_NE(s.lv.getCell(i, 1), L"typed") << c.name << " row " << i;
    EXPECT_TRUE(s.events.empty()) << c.name;
  }
}

TEST(CellEditor, AnOwnerThatRemovesTheRowWhileItDecidesGetsNothingStored) {
  EditorScene s;
  s.lv.OnEdit = [](TListViewZarn& lv, int row, int, std::wstring&, bool&, std::wstring&) {
    // The row goes away between the commit's start and its store. Row t5 then sits at index 4, so
    // storing by the old index would overwrite its note.
    lv.Rows->Delete(row);
  };
  s.lv.editCell(4, 1);
  s.view.typed = L"typed";
  EXPECT_FALSE(s.lv.commitEdit(4, 1, L"typed", true));
  for (int i = 0; i < s.lv.count(); ++i)
    EXPECT_NE(s.lv.getCell(i, 1), L"typed") << i;
  EXPECT_TRUE(s.events.empty());
}

TEST(CellEditor, TheClickTimerEditsItsOwnCellIfItIsStillThereAndEditable) {
  const struct {
    const char* name;
    void (*change)(TListViewZarn&);
    const wchar_t* opened;  // the edited cell's text, nullptr: no editor
  } cases[] = {
      {"unchanged", [](TListViewZarn&) {}, L"n5"},
      {"re-sorted", [](TListViewZarn& lv) { lv.sort(false, 0, sDesc); }, L"n5"},
      {"its row deleted", [](TListViewZarn& lv) { lv.Rows->Delete(5); }, nullptr},
      {"cleared", [](TListViewZarn& lv) { lv.clear(); }, nullptr},
      {"no longer editable", [](TListViewZarn& lv) { lv.Columns[1]->SetEdit(false); }, nullptr},
  };
  for (const auto& c : cases) {
    EditorScene s;
    s.lv.Editor.startTimer(5, 1, 700);
    EXPECT_EQ(s.view.timerMs, 700) << c.name;
    c.change(s.lv);
    // The test fires the timer by hand after the change. After the descending sort t5 sits at
    // index 4 and t4 at 5; after the deletion t6 sits at 5. The waiting edit must therefore follow
    // its row, not its index.
    s.lv.Editor.onTimer();
    EXPECT_FALSE(s.lv.Editor.timerRunning()) << c.name;
    if (c.opened == nullptr) {
      EXPECT_FALSE(s.lv.Editor.visible()) << c.name;
      EXPECT_EQ(s.view.opened, 0) << c.name;
    } else {
      ASSERT_TRUE(s.lv.Editor.visible()) << c.name;
      EXPECT_EQ(s.view.typed, c.opened) << c.name;
      // The editor's row is the index after the change, so reading column 0 through it must give
      // t5 again.
      EXPECT_EQ(s.lv.getCell(s.lv.Editor.row, 0), L"t5") << c.name;
    }
  }
}

TEST(CellEditor, APressOnAnEditableCellCommitsTheOpenEditorAndStartsTheNext) {
  EditorScene s;
  s.lv.EditInterval = 700;
  s.lv.editCell(1, 1);
  s.view.typed = L"first";
  // A press on row 4's note: before and after the control's own handling.
  s.lv.clickInfo.row = 4;
  s.lv.clickInfo.column = 1;
  // The press handling comes in two halves around the control's own: by the end of both, the open
  // editor is committed and the wait for the newly clicked cell has begun.
  s.lv.editorPress();
  s.lv.editorAfterPress();
  EXPECT_EQ(s.lv.getCell(1, 1), L"first");
  EXPECT_FALSE(s.lv.Editor.visible());
  EXPECT_EQ(s.view.timerMs, 700);
  // A single click's release leaves the timer; a double click's stops it.
  s.lv.editorAfterRelease(false);
  EXPECT_TRUE(s.lv.Editor.timerRunning());
  s.lv.editorAfterRelease(true);
  EXPECT_FALSE(s.lv.Editor.timerRunning());
  // The second press of a double click stops a waiting edit even when its release is never seen.
  s.lv.editorAfterPress();
  ASSERT_TRUE(s.lv.Editor.timerRunning());
  s.lv.clickInfo.button = wm::kLButtonDblClk;
  s.lv.editorPress();
  s.lv.editorAfterPress();
  EXPECT_FALSE(s.lv.Editor.timerRunning());
  // The button goes back to a single press; otherwise the steps below would count as double clicks
  // and start nothing for that reason.
  s.lv.clickInfo.button = wm::kLButtonDown;
  // A press on a cell that is not editable starts nothing.
  s.lv.clickInfo.column = 0;
  s.lv.editorPress();
  s.lv.editorAfterPress();
  EXPECT_FALSE(s.lv.Editor.timerRunning());
  // With no delay the editor opens at once; a negative one turns clicks off.
  s.lv.EditInterval = 0;
  s.lv.clickInfo.column = 1;
  s.lv.editorPress();
  s.lv.editorAfterPress();
  EXPECT_TRUE(s.lv.Editor.visible());
  EXPECT_EQ(s.view.typed, L"n4");
  // The editor is closed first, so that finding it hidden below shows that the negative interval
  // opened nothing.
  s.lv.Editor.close();
  s.lv.EditInterval = -1;
  s.lv.editorPress();
  s.lv.editorAfterPress();
  EXPECT_FALSE(s.lv.Editor.visible());
  EXPECT_FALSE(s.lv.Editor.timerRunning());
}

}  // namespace
