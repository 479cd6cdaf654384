// Which cells the painting cuts, measured the way the rows are painted, and what the hint over
// a resting mouse says.
#include <gtest/gtest.h>

#include "fake_list_control.h"
#include "listview/data/listview.h"

namespace {

// Columns as wide as the scene says, side by side from x = 0 in 16-pixel rows; texts measure
// 6 pixels a character in the list's font (7 in the header's) unless listed in textWidths.
class SizedColumnsControl : public FakeListControl {
 public:
  using FakeListControl::FakeListControl;
  bool HeaderItemRect(int index, TRect& rect) const override {
    int left = 0;
    for (int i = 0; i < index; ++i)
      left += widths[static_cast<std::size_t>(i)];
    rect = TRect{left, 0, left + widths[static_cast<std::size_t>(index)], 20};
    return true;
  }
  std::vector<int> widths;
};

struct HintScene {
  explicit HintScene(std::vector<int> widths) : control(lv) {
    control.widths = widths;
    for (std::size_t i = 0; i < widths.size(); ++i)
      lv.Columns.Add()->SetCaption(L"C" + std::to_wstring(i));
    lv.fillDefaultColumns();
    lv.ClientWidth = 1000;
  }
  tRow* row(std::vector<std::wstring> texts, std::vector<int> images = {}) {
    return lv.add(std::vector<TValue>(texts.begin(), texts.end()), images);
  }
  TListViewZarn lv;
  SizedColumnsControl control;
};

}  // namespace

// A cell's room is its width less 1 + 2 pixels on each side; a 16-pixel image takes 18 more,
// and so does the first column's state box (3 in from the border, 16 wide).
TEST(CellHint, CutOffWhereThePaintingHasNoRoomForTheWholeText) {
  struct Case {
    const char* name;
    int width;      // of the column, 100 pixels from x = 0
    int textWidth;  // of the text in the list's font; -1: 15 characters
    bool image;     // the cell has image 0 of four 16 by 16 images
    bool stateBox;  // the row has a check box in the first column
    bool cut;
  } cases[] = {
      {"short text, wide column", 100, 18, false, false, false},
      {"long text, narrow column", 100, 120, false, false, true},
      {"text exactly as wide as its room", 100, 94, false, false, false},
      {"one pixel more than the room", 100, 95, false, false, true},
      {"measured in the list's font, not the header's", 100, -1, false, false, false},
      {"fits beside no image", 100, 80, false, false, false},
      {"the image takes its room", 100, 80, true, false, true},
      {"fits beside the image", 100, 76, true, false, false},
      {"the check box takes its room", 100, 80, false, true, true},
      {"fits beside the check box", 100, 75, false, true, false},
      {"image and check box", 100, 58, true, true, true},
      {"an image that takes the whole cell", 20, 6, true, false, true},
      {"a wide column", 400, 300, true, true, false},
  };
  for (const Case& c : cases) {
    HintScene s({c.width});
    s.lv.SetCheckboxes(c.stateBox);
    const std::wstring text = c.textWidth < 0 ? std::wstring(15, L'x') : L"the text";
    if (c.textWidth >= 0) s.control.textWidths[text] = c.textWidth;
    if (c.image) s.control.smallImages = TImageListInfo{true, 16, 16, 4};
    if (c.stateBox) s.control.stateImages = TImageListInfo{true, 16, 16, 2};
    tRow* row = s.row({text}, {c.image ? 0 : -1});
    row->stateIndex = c.stateBox ? 0 : -1;
    EXPECT_EQ(s.lv.cellCutOff(0, 0), c.cut) << c.name;
    EXPECT_EQ(s.lv.cellHint(0, 0), c.cut ? text : L"") << c.name;
  }
}

TEST(CellHint, TextsThatCannotBeCutAndImagesThatAreNotThere) {
  HintScene s({100, 10, 10, 100});
  s.control.smallImages = TImageListInfo{true, 16, 16, 4};
  s.control.textWidths[L"eighty"] = 80;
  // The image index is past the image list: nothing is drawn for it and the text has the room.
  s.row({L"eighty", L"True", L"", L"eighty"}, {7, -1, -1, 0});
  s.lv.Columns[1]->SetDataType(cBool);  // after the first row, which gives the columns types
  EXPECT_FALSE(s.lv.cellCutOff(0, 0)) << "no image is drawn for an index past the list";
  EXPECT_FALSE(s.lv.cellCutOff(0, 1)) << "a check box shows no text";
  EXPECT_FALSE(s.lv.cellCutOff(0, 2)) << "an empty text loses nothing";
  EXPECT_TRUE(s.lv.cellCutOff(0, 3)) << "the image is drawn";
  EXPECT_FALSE(s.lv.cellCutOff(5, 0)) << "no such row";
  EXPECT_FALSE(s.lv.cellCutOff(0, 9)) << "no such column";
}

// A text that fits its cell is still cut where the cell runs past the list's client area.
TEST(CellHint, ATextRunningPastTheClientAreaIsCutOff) {
  struct Case {
    const char* name;
    TAlignment alignment;
    int clientWidth;
    bool cut;
  } cases[] = {
      // The second column spans 100..300; its 60-pixel text starts at 103, ends at 237 on the
      // right, and is centred at 170..230.
      {"left, inside", taLeftJustify, 300, false},
      {"left, past the right side", taLeftJustify, 150, true},
      {"right, past the right side", taRightJustify, 230, true},
      {"right, inside", taRightJustify, 297, false},
      {"centred, past", taCenter, 220, true},
      {"centred, inside", taCenter, 230, false},
  };
  for (const Case& c : cases) {
    HintScene s({100, 200});
    s.lv.Columns[1]->SetAlignment(c.alignment);
    s.lv.ClientWidth = c.clientWidth;
    s.control.textWidths[L"sixty"] = 60;
    s.row({L"a", L"sixty"});
    EXPECT_EQ(s.lv.cellCutOff(0, 1), c.cut) << c.name;
  }
}

TEST(CellHint, TheEventChangesSuppliesOrRefusesTheHint) {
  HintScene s({100, 100});
  s.control.textWidths[L"cut off"] = 200;
  s.row({L"cut off", L"fits"});
  s.row({L"cut off", L"fits"});
  std::vector<std::wstring> offered;
  s.lv.OnCellHint = [&](TListViewZarn&, int row, int column, std::wstring& hint) {
    offered.push_back(hint);
    if (row == 0 && column == 0) hint += L"\nmore";
    if (row == 0 && column == 1) hint = L"supplied";
    if (row == 1 && column == 0) hint.clear();
  };
  EXPECT_EQ(s.lv.cellHint(0, 0), L"cut off\nmore");
  EXPECT_EQ(s.lv.cellHint(0, 1), L"supplied");
  EXPECT_EQ(s.lv.cellHint(1, 0), L"");
  EXPECT_EQ(s.lv.cellHint(1, 1), L"");
  // The event is offered the list's own choice.
  EXPECT_EQ(offered, (std::vector<std::wstring>{L"cut off", L"", L"cut off", L""}));

  // Without hints the event is not asked.
  offered.clear();
  s.lv.CellHints = false;
  EXPECT_EQ(s.lv.cellHint(0, 0), L"");
  EXPECT_EQ(s.lv.cellHint(0, 1), L"");
  EXPECT_TRUE(offered.empty());
}

// The rows are the display rows: after a sort the hint is of the row shown there.
TEST(CellHint, TheRowIsTheDisplayRow) {
  HintScene s({100});
  s.control.textWidths[L"b long"] = 300;
  s.row({L"b long"});
  s.row({L"a"});
  s.lv.sort(false, 0, sAsc);
  ASSERT_EQ(s.lv.getCell(0, 0), L"a");
  EXPECT_EQ(s.lv.cellHint(0, 0), L"");
  EXPECT_EQ(s.lv.cellHint(1, 0), L"b long");
}
