// The hint of a cut-off cell on the list's window: resting the mouse on a cell whose text the
// painting cuts shows the whole text beside it, a cell that fits shows none, and leaving, a key,
// a press, a scroll or a resize take the hint away.
#include <string>

#include "listview/data/listview.h"
#include "tests/e2e/screen_capture_win.h"
#include "tests/win/list_window_fixture_win.h"

namespace listwin {
namespace {

const std::wstring kLong = L"a text far too long for a column of a hundred pixels";

class ListCellHint : public ListWindowTest {
 protected:
  // The cursor goes back where it was for the tests after these.
  void SetUp() override { GetCursorPos(&cursor_); }
  void TearDown() override { SetCursorPos(cursor_.x, cursor_.y); }
  void Make() {
    MakeList({L"A", L"B"}, 100);
    AddRows(20, 2);
    lv.setCell(1, 0, kLong);
  }
  POINT cellPoint(int row, int column, int dx = 0) const {
    const TRect r = lv.cellRect(row, column);
    return POINT{(r.left + r.right) / 2 + dx, (r.top + r.bottom) / 2};
  }
  // The mouse comes to rest on the point: the cursor is put there (so the list's tracking of the
  // mouse finds it inside), the move and the end of the hover time reach the list.
  void rest(POINT p) {
    moveTo(p);
    SendMessageW(list(), WM_MOUSEHOVER, 0, MAKELPARAM(p.x, p.y));
    Pump();
  }
  void moveTo(POINT p) {
    POINT screen = p;
    ClientToScreen(list(), &screen);
    SetCursorPos(screen.x, screen.y);
    SendMessageW(list(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    Pump();
  }
  bool hintShown() const {
    const THintWindowZarn* hint = lv.window().cellHintWindow();
    return hint != nullptr && hint->visible();
  }
  std::wstring hintText() const {
    const THintWindowZarn* hint = lv.window().cellHintWindow();
    return hint != nullptr && hint->visible() ? hint->text() : L"";
  }
  RECT hintFrame() const {
    RECT r{};
    GetWindowRect(lv.window().cellHintWindow()->hwnd(), &r);
    return r;
  }
  // The cell in screen coordinates.
  RECT cellOnScreen(int row, int column) const {
    const TRect c = lv.cellRect(row, column);
    RECT r{c.left, c.top, c.right, c.bottom};
    MapWindowPoints(list(), nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  // The list and the hint below it as they are on the screen.
  e2e::Capture screenAround(int row) const {
    const RECT cell = cellOnScreen(row, 0);
    const RECT hint = hintFrame();
    RECT area{cell.left, cell.top - 40, std::max(hint.right, cell.right + 150) + 10,
              hint.bottom + 40};
    const e2e::Capture screen = e2e::CaptureWindow(GetDesktopWindow());
    e2e::Capture part;
    part.width = area.right - area.left;
    part.height = area.bottom - area.top;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        part.pixels.push_back(x >= 0 && y >= 0 && x < screen.width && y < screen.height
                                  ? screen.pixels[static_cast<std::size_t>(y * screen.width + x)]
                                  : 0);
    return part;
  }

 private:
  POINT cursor_{};
};

}  // namespace

TEST_F(ListCellHint, RestingOnACutOffCellShowsItsWholeTextBelowTheCell) {
  Make();
  ASSERT_TRUE(lv.cellCutOff(1, 0));
  rest(cellPoint(1, 0));
  ASSERT_TRUE(hintShown());
  EXPECT_EQ(hintText(), kLong);
  const RECT cell = cellOnScreen(1, 0);
  const RECT hint = hintFrame();
  EXPECT_GE(hint.top, cell.bottom) << "the hint leaves the cell in view";
  EXPECT_LT(hint.top, cell.bottom + 8);
  EXPECT_LE(hint.left, cell.left + 8);
  EXPECT_GT(hint.right - hint.left, 100) << "wide enough for the whole text";

  // Moving within the cell keeps it; moving to a cell that fits takes it away, and resting
  // there brings none.
  moveTo(cellPoint(1, 0, 20));
  EXPECT_TRUE(hintShown());
  ASSERT_FALSE(lv.cellCutOff(2, 0));
  rest(cellPoint(2, 0));
  EXPECT_FALSE(hintShown());
  rest(cellPoint(1, 1));
  EXPECT_FALSE(hintShown());

  // Back on the cut-off cell, then out of the list.
  rest(cellPoint(1, 0));
  ASSERT_TRUE(hintShown());
  SendMessageW(list(), WM_MOUSELEAVE, 0, 0);
  Pump();
  EXPECT_FALSE(hintShown());
}

TEST_F(ListCellHint, AKeyAPressAScrollOrAResizeTakesTheHintAway) {
  Make();
  const struct {
    const char* name;
    void (*act)(HWND list, POINT at);
  } cases[] = {
      {"key",
       [](HWND l, POINT) {
         SendMessageW(l, WM_KEYDOWN, VK_DOWN, 1);
         SendMessageW(l, WM_KEYUP, VK_DOWN, 1);
       }},
      {"click",
       [](HWND l, POINT at) {
         SendMessageW(l, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
         SendMessageW(l, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
       }},
      {"wheel", [](HWND l, POINT) { SendMessageW(l, WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 0); }},
      {"scroll bar", [](HWND l, POINT) { SendMessageW(l, WM_VSCROLL, SB_LINEDOWN, 0); }},
      {"resize",
       [](HWND l, POINT) {
         RECT r{};
         GetClientRect(l, &r);
         SetWindowPos(l, nullptr, 0, 0, r.right - 20, r.bottom, SWP_NOMOVE | SWP_NOZORDER);
       }},
  };
  for (const auto& c : cases) {
    SendMessageW(list(), WM_VSCROLL, SB_TOP, 0);
    Pump();
    rest(cellPoint(1, 0));
    ASSERT_TRUE(hintShown()) << c.name;
    c.act(list(), cellPoint(1, 0));
    Pump();
    EXPECT_FALSE(hintShown()) << c.name;
  }
}

TEST_F(ListCellHint, TheCellEditorOpeningTakesTheHintAwayAndNoneShowsWhileItIsOpen) {
  Make();
  rest(cellPoint(1, 0));
  ASSERT_TRUE(hintShown());
  lv.editCell(1, 1);
  Pump();
  ASSERT_TRUE(lv.Editor.visible());
  EXPECT_FALSE(hintShown());
  rest(cellPoint(1, 0));
  EXPECT_FALSE(hintShown());
}

TEST_F(ListCellHint, TheEventDecidesAndCellHintsOffShowsNone) {
  Make();
  lv.OnCellHint = [](TListViewZarn&, int row, int, std::wstring& hint) {
    if (row == 2) hint = L"supplied for a cell that fits";
  };
  rest(cellPoint(2, 0));
  EXPECT_EQ(hintText(), L"supplied for a cell that fits");
  lv.CellHints = false;
  rest(cellPoint(1, 0));
  EXPECT_FALSE(hintShown());
}

// The hint takes the colours of the list's style, and the system's tooltip colours without one.
// Pictures of both are left beside the test program.
TEST_F(ListCellHint, TheHintTakesTheColoursOfTheLookInForce) {
  Make();
  rest(cellPoint(1, 0));
  ASSERT_TRUE(hintShown());
  UpdateWindow(lv.window().cellHintWindow()->hwnd());
  e2e::Capture plain = e2e::CaptureWindow(lv.window().cellHintWindow()->hwnd());
  EXPECT_GT(plain.count(GetSysColor(COLOR_INFOBK), RECT{0, 0, plain.width, plain.height}),
            plain.width * plain.height / 2);
  e2e::SaveBmp(screenAround(1), L"cell-hint-light.bmp");

  lv.setStyle(L"Tablet Dark", L"");
  Pump();
  const TStylePalette* palette = lv.stylePalette();
  ASSERT_NE(palette, nullptr);
  ASSERT_NE(palette->listBackground, clDefault);
  rest(cellPoint(1, 0));
  ASSERT_TRUE(hintShown());
  UpdateWindow(lv.window().cellHintWindow()->hwnd());
  const e2e::Capture dark = e2e::CaptureWindow(lv.window().cellHintWindow()->hwnd());
  const COLORREF background = static_cast<COLORREF>(palette->listBackground);
  EXPECT_GT(dark.count(background, RECT{0, 0, dark.width, dark.height}),
            dark.width * dark.height / 2);
  e2e::SaveBmp(screenAround(1), L"cell-hint-dark.bmp");
}

}  // namespace listwin
