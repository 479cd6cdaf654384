// A header item dropped on a new position moves its column: the captions and cells shift, the
// move is reported once, and the sort stays on the moved column's data.
#include <string>
#include <vector>

#include "tests/win/list_window_fixture_win.h"

namespace listwin {
namespace {

class ListWindowColumnMove : public ListWindowTest {
 protected:
  // What the header sends its parent when item `item` is dropped at position `order`.
  LRESULT dropHeaderItem(int item, int order) {
    HWND header = lv.HeaderHandle();
    HDITEMW dropped{};
    dropped.mask = HDI_ORDER;
    dropped.iOrder = order;
    NMHEADERW n{};
    n.hdr.hwndFrom = header;
    n.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(header));
    n.hdr.code = HDN_ENDDRAG;
    n.iItem = item;
    n.iButton = 0;
    n.pitem = &dropped;
    const LRESULT result =
        SendMessageW(list(), WM_NOTIFY, n.hdr.idFrom, reinterpret_cast<LPARAM>(&n));
    Pump();
    return result;
  }
  std::vector<std::wstring> column(int position, const std::vector<int>& rows) const {
    std::vector<std::wstring> out;
    for (int row : rows)
      out.push_back(ItemText(list(), row, position));
    return out;
  }
};

TEST_F(ListWindowColumnMove, DroppingTheFirstHeaderItemOnTheThirdMovesItsColumnAndItsSort) {
  MakeList({L"A", L"B", L"C"});
  AddRows(300, 3);
  // Descending on A: unsorted, or sorted ascending on another column, row r0 would come first.
  lv.sort(false, 0, sDesc);
  Pump();
  const std::vector<int> rows{0, 1, 2, 150, 299};
  const std::vector<std::wstring> a = column(0, rows), b = column(1, rows), c = column(2, rows);
  ASSERT_NE(a[0], L"r0c0") << "sorted";
  std::vector<std::pair<int, int>> moves;
  lv.OnColumnAfterDrag = [&](TListViewZarn&, int oldPos, int newPos) {
    moves.push_back({oldPos, newPos});
  };

  EXPECT_EQ(dropHeaderItem(0, 2), 1) << "the header must not reorder its items itself";

  HWND header = lv.HeaderHandle();
  EXPECT_EQ(HeaderText(header, 0), L"B");
  EXPECT_EQ(HeaderText(header, 1), L"C");
  EXPECT_EQ(HeaderText(header, 2), L"A");
  EXPECT_EQ(column(0, rows), b);
  EXPECT_EQ(column(1, rows), c);
  EXPECT_EQ(column(2, rows), a);
  EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{0, 2}}));

  // The arrow is painted from the column's sort state.
  EXPECT_EQ(lv.Columns[0]->Sorted(), sNone);
  EXPECT_EQ(lv.Columns[1]->Sorted(), sNone);
  EXPECT_EQ(lv.Columns[2]->Sorted(), sDesc);
  ASSERT_EQ(lv.sortColumns.size(), 1u);
  EXPECT_EQ(lv.sortColumns[0], lv.Columns[2]);

  lv.sort(true);
  Pump();
  EXPECT_EQ(column(2, rows), a) << "sorted again";
}

}  // namespace
}  // namespace listwin
