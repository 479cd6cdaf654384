// What the painted header looks like on screen: its own colour with the hot and pressed
// shades, the default look when the colour is taken back, the sort arrows, and a header that
// paints the same after its window was created again.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/win/list_window_win.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kHotRed = RGB(235, 20, 20);
constexpr COLORREF kPressedRed = RGB(225, 30, 30);

LPARAM centreOf(const RECT& r) {
  return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// The pixels that differ between two pictures of the same size: their bounding box, and how
// far they reach across on each line of it.
struct Difference {
  RECT box{0, 0, 0, 0};
  std::vector<int> extent;
};

Difference difference(const e2e::Capture& a, const e2e::Capture& b, const RECT& area) {
  Difference d;
  d.box = RECT{area.right, area.bottom, area.left, area.top};
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (a.at(x, y) == b.at(x, y)) continue;
      d.box.left = std::min(d.box.left, static_cast<LONG>(x));
      d.box.right = std::max(d.box.right, static_cast<LONG>(x + 1));
      d.box.top = std::min(d.box.top, static_cast<LONG>(y));
      d.box.bottom = std::max(d.box.bottom, static_cast<LONG>(y + 1));
    }
  }
  for (int y = d.box.top; y < d.box.bottom; ++y) {
    int first = -1, last = -1;
    for (int x = d.box.left; x < d.box.right; ++x) {
      if (a.at(x, y) == b.at(x, y)) continue;
      if (first < 0) first = x;
      last = x;
    }
    d.extent.push_back(first < 0 ? 0 : last - first + 1);
  }
  return d;
}

class HeaderPaint : public ::testing::TestWithParam<bool> {
 protected:
  ListWindowOptions options() const { return ListWindowOptions{.themed = GetParam()}; }
};

}  // namespace

TEST_P(HeaderPaint, AHeaderColourWithItsHotAndPressedShadesAndBackToTheDefaultLook) {
  ListWindow w(options());
  w.columns({{L"One", 100}, {L"Two", 100}, {L"Three", 100}});
  w.rows({{L"a", L"b", L"c"}});
  // The press below is a click on the item: it must not sort, or an arrow would show.
  w.lv.AllowUserSort = false;
  const e2e::Capture plain = w.headerCapture();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(plain.count(kRed, w.headerItemRect(i)), 0);
  }

  w.lv.SetHeaderColor(0x0000FF);  // red, as 0x00BBGGRR
  e2e::Capture red = w.headerCapture();
  for (int i = 0; i < 3; ++i)
    EXPECT_GT(Share(red, kRed, w.headerItemRect(i)), 0.6) << "item " << i;

  SendMessageW(w.header, WM_MOUSEMOVE, 0, centreOf(w.headerItemRect(1)));
  const e2e::Capture hot = w.headerCapture();
  EXPECT_GT(Share(hot, kHotRed, w.headerItemRect(1)), 0.6);
  EXPECT_GT(Share(hot, kRed, w.headerItemRect(0)), 0.6);
  EXPECT_GT(Share(hot, kRed, w.headerItemRect(2)), 0.6);

  SendMessageW(w.header, WM_LBUTTONDOWN, MK_LBUTTON, centreOf(w.headerItemRect(2)));
  const e2e::Capture pressed = w.headerCapture();
  EXPECT_GT(Share(pressed, kPressedRed, w.headerItemRect(2)), 0.6);
  SendMessageW(w.header, WM_LBUTTONUP, 0, centreOf(w.headerItemRect(2)));
  SendMessageW(w.header, WM_MOUSELEAVE, 0, 0);
  red = w.headerCapture();
  EXPECT_EQ(red.count(kHotRed, RECT{0, 0, red.width, red.height}), 0) << "nothing lit";
  EXPECT_EQ(red.count(kPressedRed, RECT{0, 0, red.width, red.height}), 0) << "nothing held";

  // Back to the default: no trace of the colour, and the header as it was before.
  w.lv.SetHeaderColor(clDefault);
  SendMessageW(w.header, WM_MOUSEMOVE, 0, centreOf(w.headerItemRect(1)));
  SendMessageW(w.header, WM_MOUSELEAVE, 0, 0);
  const e2e::Capture again = w.headerCapture();
  const RECT all{0, 0, again.width, again.height};
  for (COLORREF c : {kRed, kHotRed, kPressedRed})
    EXPECT_EQ(again.count(c, all), 0);
  EXPECT_EQ(again.pixels, plain.pixels);
}

TEST_P(HeaderPaint, HotItemsFollowTheMouseButNotOverADivider) {
  ListWindow w(options());
  w.lv.SetHeaderColor(0x0000FF);
  w.columns({{L"One", 100}, {L"Two", 100}});
  const RECT first = w.headerItemRect(0);
  SendMessageW(w.header, WM_MOUSEMOVE, 0, centreOf(first));
  EXPECT_EQ(w.painter.state().HotColumn, 0);
  SendMessageW(w.header, WM_MOUSEMOVE, 0, MAKELPARAM(first.right - 1, 5));
  EXPECT_EQ(w.painter.state().HotColumn, -1) << "on the divider";
  const e2e::Capture onDivider = w.headerCapture();
  EXPECT_EQ(onDivider.count(kHotRed, RECT{0, 0, onDivider.width, onDivider.height}), 0);
  SendMessageW(w.header, WM_MOUSEMOVE, 0, centreOf(w.headerItemRect(1)));
  EXPECT_EQ(w.painter.state().HotColumn, 1);
  SendMessageW(w.header, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(w.painter.state().HotColumn, -1);
}

// The arrow is what changes when the column becomes sorted: pointing up, it widens downwards.
// (Its size at other DPIs: high_dpi_win.cpp.)
TEST_P(HeaderPaint, SortArrowsPointUpForAscendingAndDownForDescending) {
  ListWindow w(options());
  w.columns({{L"Name", 160}, {L"Other", 80}});
  w.lv.Columns[0]->SetAlignHeader(taLeftJustify);  // the caption keeps clear of the arrow
  const e2e::Capture unsorted = w.headerCapture();
  const RECT item = w.headerItemRect(0);
  const TSize size = w.painter.state().sortArrowSize;
  for (tsorted order : {sAsc, sDesc}) {
    w.lv.Columns[0]->fsorted = order;
    const Difference d = difference(unsorted, w.headerCapture(), item);
    const char* what = order == sAsc ? "ascending" : "descending";
    ASSERT_GE(d.extent.size(), 2u) << what;
    const bool widensDownwards = d.extent.front() < d.extent.back();
    EXPECT_EQ(widensDownwards, order == sAsc) << what;
    // Centred at the top of the item, inside the arrow's box.
    EXPECT_NEAR((d.box.left + d.box.right) / 2, (item.left + item.right) / 2, 2) << what;
    EXPECT_LE(d.box.right - d.box.left, size.cx) << what;
    EXPECT_LE(d.box.bottom, item.top + size.cy + 1) << what;
  }
}

TEST_P(HeaderPaint, ARecreatedWindowPaintsWithThemeDataOfItsOwn) {
  ListWindow w(options());
  w.columns({{L"One", 100}, {L"Two", 100}});
  w.lv.Columns[0]->fsorted = sAsc;
  const e2e::Capture before = w.headerCapture();
  const bool themed = w.painter.state().Themed;
  EXPECT_EQ(themed, GetParam());

  w.painter.releaseStyleData();
  EXPECT_FALSE(w.painter.state().headerTheme);
  EXPECT_FALSE(w.painter.state().buttonTheme);
  EXPECT_FALSE(w.painter.state().listviewTheme);
  w.recreate();
  EXPECT_EQ(w.painter.state().Themed, themed);
  EXPECT_EQ(static_cast<bool>(w.painter.state().headerTheme), themed);
  EXPECT_EQ(w.headerCapture().pixels, before.pixels);
}

INSTANTIATE_TEST_SUITE_P(Looks, HeaderPaint, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Themed" : "Plain"; });
