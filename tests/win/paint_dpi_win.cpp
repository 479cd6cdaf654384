// The list painted for a window at 144 DPI against the same at 96: check boxes and fonts
// follow the DPI handed to the painter, in the themed and the plain looks.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/win/list_window_win.h"

namespace {

int fontHeight(HFONT font) {
  LOGFONTW f{};
  GetObjectW(font, sizeof(f), &f);
  return f.lfHeight;
}

struct Drawn {
  int width = 0;
  int height = 0;
};

// The extent of what is not background in an area.
Drawn drawnIn(const e2e::Capture& picture, const RECT& area, COLORREF background) {
  RECT box{area.right, area.bottom, area.left, area.top};
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (picture.at(x, y) == background) continue;
      box.left = std::min(box.left, static_cast<LONG>(x));
      box.right = std::max(box.right, static_cast<LONG>(x + 1));
      box.top = std::min(box.top, static_cast<LONG>(y));
      box.bottom = std::max(box.bottom, static_cast<LONG>(y + 1));
    }
  }
  return box.right > box.left ? Drawn{box.right - box.left, box.bottom - box.top} : Drawn{};
}

class PaintAtDpi : public ::testing::TestWithParam<bool> {};

}  // namespace

TEST_P(PaintAtDpi, CheckBoxesAndFontsScaleWithTheDpi) {
  struct Seen {
    TSize checkbox;
    Drawn drawn;
  } seen[2];
  const int dpis[] = {96, 144};
  for (int k = 0; k < 2; ++k) {
    const int dpi = dpis[k];
    ListWindow w({.dpi = dpi, .themed = GetParam()});
    w.lv.SetColor(0xFFFFFF);
    w.lv.HeaderFontEnabled.height = -14;
    w.lv.SetHeaderFontEnable(true);
    w.lv.SetCheckboxes(true);
    w.columns({{L"Text", 150}});
    w.rows({{L"checked"}, {L"not"}});
    w.lv.Rows->getRow(0)->setChecked(true);
    w.lv.Rows->getRow(1)->setChecked(false);
    const e2e::Capture picture = w.capture();

    EXPECT_EQ(fontHeight(w.painter.listFont()), MulDiv(-11, dpi, 96)) << dpi;
    EXPECT_EQ(fontHeight(w.painter.headerFont()), MulDiv(-14, dpi, 96)) << dpi;
    seen[k].checkbox = w.lv.checkboxSize;
    EXPECT_EQ(w.painter.state().checkboxSize, w.lv.checkboxSize);
    // The state box of the first cell, up to where the text starts.
    const RECT cell = w.cellRect(0, 0);
    const RECT box{cell.left, cell.top, cell.left + 3 + w.lv.checkboxSize.cx + 2, cell.bottom};
    seen[k].drawn = drawnIn(picture, box, RGB(255, 255, 255));
    EXPECT_GT(seen[k].drawn.width, 0) << dpi;
    EXPECT_LE(seen[k].drawn.width, w.lv.checkboxSize.cx) << dpi;
    EXPECT_EQ(seen[k].drawn.height, seen[k].drawn.width) << dpi << ": not cut by the row";
  }
  if (!GetParam()) {
    EXPECT_EQ(seen[0].checkbox, (TSize{16, 16}));
    EXPECT_EQ(seen[1].checkbox, (TSize{24, 24}));
  } else {
    // The theme's own size for each DPI.
    EXPECT_NEAR(seen[1].checkbox.cx, seen[0].checkbox.cx * 1.5, 1.0);
    EXPECT_NEAR(seen[1].checkbox.cy, seen[0].checkbox.cy * 1.5, 1.0);
  }
  EXPECT_NEAR(seen[1].drawn.width, seen[0].drawn.width * 1.5, 1.5);
}

INSTANTIATE_TEST_SUITE_P(Looks, PaintAtDpi, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Themed" : "Plain"; });
