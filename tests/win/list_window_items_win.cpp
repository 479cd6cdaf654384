// What the control shows is what the rows hold: the item count after a batch, and every cell
// read through the control by position, as another program would read it.
#include "tests/win/list_window_fixture_win.h"

namespace listwin {
namespace {

class ListWindowItems : public ListWindowTest {};

TEST_F(ListWindowItems, ThousandRowsInOneBatchAreReadByPositionAfterColumnsMovedAndHidden) {
  MakeList({L"A", L"B", L"C", L"D", L"E"});
  AddRows(1000, 5);
  EXPECT_EQ(SendMessageW(list(), LVM_GETITEMCOUNT, 0, 0), 1000);

  MoveColumn(lv, 3, 0);  // D A B C E
  lv.Columns.Delete(2);  // D A C E: B is hidden
  Pump();
  const std::vector<int> expected{3, 0, 2, 4};
  ASSERT_EQ(lv.ColumnsOrder.order, expected);
  HWND header = lv.HeaderHandle();
  ASSERT_EQ(Header_GetItemCount(header), 4);
  for (int p = 0; p < 4; ++p) {
    const int cell = expected[static_cast<std::size_t>(p)];
    EXPECT_EQ(HeaderText(header, p), std::wstring(1, static_cast<wchar_t>(L'A' + cell)));
    for (int row : {0, 1, 517, 999}) {
      EXPECT_EQ(ItemText(list(), row, p),
                L"r" + std::to_wstring(row) + L"c" + std::to_wstring(cell))
          << "row " << row << ", position " << p;
    }
  }
}

TEST_F(ListWindowItems, ACellARowDoesNotHaveReadsEmpty) {
  MakeList({L"A", L"B"});
  AddRows(3, 2);
  lv.Columns.Add()->SetCaption(L"C");
  AddRows(1, 3);  // row 3 has the new cell
  Pump();
  ASSERT_EQ(SendMessageW(list(), LVM_GETITEMCOUNT, 0, 0), 4);
  EXPECT_EQ(ItemText(list(), 0, 1), L"r0c1");
  EXPECT_EQ(ItemText(list(), 0, 2), L"");
  EXPECT_EQ(ItemText(list(), 3, 2), L"r0c2");
  EXPECT_EQ(lv.getCell(0, 2), L"");

  // Inside a batch the control keeps its old count while the rows are gone.
  lv.beginDataUpdate();
  lv.clear();
  EXPECT_EQ(SendMessageW(list(), LVM_GETITEMCOUNT, 0, 0), 4);
  EXPECT_EQ(ItemText(list(), 2, 0), L"");
  lv.endDataUpdate(-1, -1, false);
  EXPECT_EQ(SendMessageW(list(), LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(ListWindowItems, TextLongerThanTheReadersBufferIsCutAndTerminated) {
  MakeList({L"A"});
  lv.add({std::wstring(300, L'x')});
  lv.DataUpdate(-1, -1, false);
  wchar_t buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), L'?');
  LVITEMW request{};
  request.pszText = buffer;
  request.cchTextMax = 8;
  SendMessageW(list(), LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&request));
  EXPECT_EQ(std::wstring(buffer), L"xxxxxxx");
}

}  // namespace
}  // namespace listwin
