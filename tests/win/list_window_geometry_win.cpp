// Cell rectangles, the click record and the hit tests against the control's own answers, for
// the first column and a moved one, with the list scrolled both ways.
#include "tests/win/list_window_fixture_win.h"

#include <algorithm>

#include "listview/control/click_info.h"
#include "ui/subclass_win.h"

namespace listwin {
namespace {

class ListWindowGeometry : public ListWindowTest {
 protected:
  void SetUp() override {
    // Five columns of 150 pixels in 640: the list scrolls sideways.
    MakeList({L"A", L"B", L"C", L"D", L"E"}, 150);
    AddRows(200, 5);
    MoveColumn(lv, 0, 3);  // B C D A E: default column 0 is shown at position 3
    SendMessageW(list(), LVM_SCROLL, 130, 0);
    RECT item{};
    item.left = LVIR_BOUNDS;
    SendMessageW(list(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    SendMessageW(list(), LVM_SCROLL, 0, 7 * (item.bottom - item.top));
    Pump();
  }
  RECT SubItemRect(int row, int column, int code) const {
    RECT r{};
    r.top = column;
    r.left = code;
    SendMessageW(list(), LVM_GETSUBITEMRECT, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&r));
    return r;
  }
  LVHITTESTINFO SubItemHitTest(POINT pt) const {
    LVHITTESTINFO hit{};
    hit.pt = pt;
    SendMessageW(list(), LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    return hit;
  }
};

TEST_F(ListWindowGeometry, CellsAndClicksAgreeWithTheControlForTheFirstAndAMovedColumn) {
  const int top = static_cast<int>(SendMessageW(list(), LVM_GETTOPINDEX, 0, 0));
  ASSERT_EQ(top, 7);
  const int row = top + 2;
  RECT bounds{};
  bounds.left = LVIR_BOUNDS;
  SendMessageW(list(), LVM_GETITEMRECT, static_cast<WPARAM>(row),
               reinterpret_cast<LPARAM>(&bounds));
  // The row starts left of the client area by the horizontal scroll (which the control rounds
  // to its own steps).
  EXPECT_LT(bounds.left, -100);
  EXPECT_EQ(bounds.left, -GetScrollPos(list(), SB_HORZ));
  RECT client{};
  GetClientRect(list(), &client);

  for (int column : {0, 3}) {
    SCOPED_TRACE(column);
    const RECT label = SubItemRect(row, column, LVIR_LABEL);
    const TRect cell = lv.cellRect(row, column);
    // The first cell also takes the state image and icon area at the row's left edge.
    EXPECT_EQ(cell.left, column == 0 ? bounds.left : label.left);
    EXPECT_EQ((TRect{0, cell.top, cell.right, cell.bottom}),
              (TRect{0, label.top, label.right, label.bottom}));

    // The middle of the part in view: the first column is mostly scrolled out.
    const POINT middle{(std::max(label.left, 0L) + std::min(label.right, client.right)) / 2,
                       (label.top + label.bottom) / 2};
    const LVHITTESTINFO expected = SubItemHitTest(middle);
    ASSERT_EQ(expected.iItem, row);
    ASSERT_EQ(expected.iSubItem, column);
    lv.getClickInfo(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(middle.x, middle.y), false);
    EXPECT_EQ(lv.clickInfo.pt, (TPoint{middle.x, middle.y}));
    EXPECT_EQ(lv.clickInfo.row, row);
    EXPECT_EQ(lv.clickInfo.column, column);
    EXPECT_EQ(lv.clickInfo.flags, expected.flags);
    EXPECT_EQ(lv.clickInfo.button, static_cast<std::uint64_t>(WM_LBUTTONDOWN));
    EXPECT_EQ(lv.clickInfo.buttons, ssLeft | ssShift);
    const TLVHitTestInfo cursor = lv.getCursorInfo(MAKELPARAM(middle.x, middle.y), false);
    EXPECT_EQ(cursor.item, row);
    EXPECT_EQ(cursor.subItem, column);
  }
  lv.getClickInfo(WM_LBUTTONUP, 0, MAKELPARAM(5, 400), false);
  EXPECT_EQ(lv.clickInfo.buttons, 0u);
  EXPECT_EQ(lv.clickInfo.row, -1);
}

TEST_F(ListWindowGeometry, HeaderClicksNameTheHeaderItemUnderThePoint) {
  HWND header = lv.HeaderHandle();
  for (int column : {0, 3}) {
    RECT item{};
    Header_GetItemRect(header, column, &item);
    EXPECT_EQ(lv.headColumnRect(column), (TRect{item.left, item.top, item.right, item.bottom}));
    const POINT middle{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    HDHITTESTINFO expected{};
    expected.pt = middle;
    SendMessageW(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&expected));
    lv.getClickInfo(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(middle.x, middle.y), true);
    EXPECT_EQ(lv.clickInfo.row, column);
    EXPECT_EQ(lv.clickInfo.flags, expected.flags);
    EXPECT_EQ(lv.clickInfo.buttons, ssRight);
  }
}

TEST_F(ListWindowGeometry, TheViewPortIsTheClientAreaMovedByTheScrollPositions) {
  RECT client{};
  GetClientRect(list(), &client);
  EXPECT_EQ(lv.ClientRect(), (TRect{0, 0, client.right, client.bottom}));
  RECT row{};
  row.left = LVIR_BOUNDS;
  SendMessageW(list(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  const int x = -row.left;
  ASSERT_GT(x, 100);
  // Sideways in pixels, downwards in rows.
  EXPECT_EQ(lv.ViewPort(), (TRect{x, 7, client.right + x, client.bottom + 7}));
}

// Divider drags of the list's own resize their column through the list's header-notification
// handling, as if the header had reported them.
TEST_F(ListWindowGeometry, AHeaderTrackNotificationReachesTheListAsFromTheHeader) {
  struct Seen {
    UINT code = 0;
    HWND from = nullptr;
    int item = -1;
    UINT mask = 0;
    int width = 0;
  } seen;
  ui::Subclass watch;
  watch.attach(list(), [&](UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
    const auto* header = reinterpret_cast<const NMHEADERW*>(lParam);
    if (msg != WM_NOTIFY || header->hdr.hwndFrom != lv.HeaderHandle())
      return watch.next(msg, wParam, lParam);
    seen = {header->hdr.code, header->hdr.hwndFrom, header->iItem, header->pitem->mask,
            header->pitem->cxy};
    return 77;
  });
  EXPECT_EQ(lv.sendHDNTrack(HDN_ENDTRACKW, 2, 93), 77);
  EXPECT_EQ(seen.code, static_cast<UINT>(HDN_ENDTRACKW));
  EXPECT_EQ(seen.from, lv.HeaderHandle());
  EXPECT_EQ(seen.item, 2);
  EXPECT_EQ(seen.mask, static_cast<UINT>(HDI_WIDTH));
  EXPECT_EQ(seen.width, 93);
}

}  // namespace
}  // namespace listwin
