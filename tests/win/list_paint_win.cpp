// What the painted rows look like on screen: zebra rows and the selection where they belong,
// cells without data, images and check boxes laid out in their cells, and the custom-draw
// answers that keep the control from painting items itself, and the look read again when the
// system's look changes.
#include <windows.h>
// after windows.h
#include <uxtheme.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "tests/win/list_window_win.h"
#include "ui/theme_win.h"

namespace {

// The pictures are compared by exact pixel value, so the tests use pure colours: white as the
// list's background, green for images and magenta for canvas nobody has painted on.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// Finds the dark core of black text. All three channels must be below 128, so white, the zebra
// grey of 220 and pure green don't count, and text can be told from an image beside it.
bool isDark(COLORREF c) {
  return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128;
}

// The first and one past the last x in [left, right) of line y where `test` holds; -1 when
// nowhere.
template <typename Test>
std::pair<int, int> span(const e2e::Capture& picture, int y, int left, int right, Test test) {
  int first = -1, last = -1;
  for (int x = left; x < right; ++x) {
    if (test(picture.at(x, y))) {
      if (first < 0) first = x;
      // One past the hit, so second - first is the width with any gaps counted in: hits at x = 3
      // and x = 7 give {3, 8}, a width of 5.
      last = x + 1;
    }
  }
  return {first, last};
}

// A small image list of solid green images, as the list's images.
HIMAGELIST greenImages(int size) {
  HIMAGELIST images = ImageList_Create(size, size, ILC_COLOR32, 1, 1);
  ui::WindowDc screen(nullptr);
  ui::UniqueBitmap bitmap(CreateCompatibleBitmap(screen.dc(), size, size));
  {
    // This scope closes before ImageList_Add so that the bitmap is no longer selected into the
    // memory DC when the image list reads it.
    ui::MemoryDc memory(screen.dc());
    ui::SelectScope select(memory.dc(), bitmap.get());
    ui::FillSolid(memory.dc(), RECT{0, 0, size, size}, kGreen);
  }
  // The image list takes a copy of the bitmap, so ours may go at the end of the function. The
  // caller owns the returned list and has to destroy it.
  ImageList_Add(images, bitmap.get(), nullptr);
  return images;
}

// A memory DC the size of the list, filled with magenta: whatever a paint routine touches
// shows.
struct Canvas {
  explicit Canvas(HWND list) {
    RECT client{};
    GetClientRect(list, &client);
    width = client.right;
    height = client.bottom;
    BITMAPINFO info = e2e::TopDownBitmapInfo(width, height);
    ui::WindowDc screen(nullptr);
    bitmap.reset(CreateDIBSection(screen.dc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    dc = CreateCompatibleDC(screen.dc());
    previous = SelectObject(dc, bitmap.get());
    ui::FillSolid(dc, RECT{0, 0, width, height}, kMagenta);
  }
  ~Canvas() {
    // The destructor's body runs before the members are destroyed: the bitmap is out of the DC,
    // and the DC gone, before `bitmap` deletes it. GDI doesn't delete a bitmap that is still
    // selected.
    SelectObject(dc, previous);
    DeleteDC(dc);
  }
  COLORREF at(int x, int y) const {
    // GDI may hold drawing calls back in a batch. Reading the DIB's memory directly without a
    // flush could miss the latest of them.
    GdiFlush();
    // A DIB pixel is 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so the channels are taken apart
    // and put together again: 0x00FF8000 becomes RGB(255, 128, 0). There is no bounds check here;
    // count() keeps its coordinates inside the bitmap.
    const std::uint32_t p = static_cast<const std::uint32_t*>(bits)[y * width + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  template <typename Test>
  int count(const RECT& area, Test test) const {
    int n = 0;
    // The area is cut to the canvas, so a rectangle reaching past the client area counts only its
    // visible part.
    for (int y = std::max(0, int(area.top)); y < std::min(height, int(area.bottom)); ++y) {
      for (int x = std::max(0, int(area.left)); x < std::min(width, int(area.right)); ++x)
        n += test(at(x, y));
    }
    return n;
  }
  int touched(const RECT& area) const {
    return count(area, [](COLORREF p) { return p != kMagenta; });
  }
  int touched() const { return touched(RECT{0, 0, width, height}); }

  int width = 0;
  int height = 0;
  void* bits = nullptr;
  ui::UniqueBitmap bitmap;
  HDC dc = nullptr;
  HGDIOBJ previous = nullptr;
};

// The parameter switches the list's theme on or off; each TEST_P below runs once with either look.
class ListPaint : public ::testing::TestWithParam<bool> {
 protected:
  ListWindowOptions options() const { return ListWindowOptions{.themed = GetParam()}; }
};

}  // namespace

TEST_P(ListPaint, ZebraRowsAndTheSelectionWhereTheyBelong) {
  ListWindow w(options());
  w.lv.SetColor(0xFFFFFF);
  w.lv.SetZebra(true);
  w.columns({{L"Text", 120}, {L"Note", 100}});
  w.rows({{L"r0", L"a"}, {L"r1", L"b"}, {L"r2", L"c"}, {L"r3", L"d"}, {L"r4", L"e"}});
  // Row 3 is odd and would be a zebra row, so this also shows that the selection wins over the
  // zebra colour.
  w.lv.Rows->getRow(3)->setSelected(true);
  ASSERT_TRUE(w.lv.Rows->getRow(3)->selected());
  const e2e::Capture picture = w.capture();
  // The zebra colour is the white background shaded by the default delta of 35.
  const COLORREF zebra = RGB(220, 220, 220);
  // A themed selection has no colour known beforehand, so it is sampled from the row itself, two
  // lines below its top edge. The two checks that follow keep the sample from being plain
  // background, which would make the comparison for row 3 meaningless.
  const COLORREF selection = w.painter.state().themedRows ? picture.at(100, w.rowRect(3).top + 2)
                                                          : GetSysColor(COLOR_HIGHLIGHT);
  EXPECT_NE(selection, kWhite);
  EXPECT_NE(selection, zebra);
  for (int row = 0; row < 5; ++row) {
    const RECT r = w.rowRect(row);
    // Where no text is: the right end of the first column.
    const RECT blank{85, r.top, 115, r.bottom};
    // Rows 0, 2 and 4 are white, row 1 is zebra and row 3 has the selection's colour.
    const COLORREF expected = row == 3 ? selection : (row % 2 ? zebra : kWhite);
    EXPECT_GT(Share(picture, expected, blank), 0.95) << "row " << row;
  }
  // Below the rows the list's own background.
  const RECT below{0, w.rowRect(4).bottom + 2, 220, w.rowRect(4).bottom + 30};
  EXPECT_EQ(Share(picture, kWhite, below), 1.0);

  // On the plain selection the text keeps the selection's text colour, focused or not.
  if (w.painter.state().themedRows) return;
  // The null window takes the keyboard focus away from the list, so the second round paints the
  // selection unfocused.
  for (HWND focus : {w.list, static_cast<HWND>(nullptr)}) {
    SetFocus(focus);
    const e2e::Capture now = w.capture();
    const RECT text = w.cellRect(3, 0);
    const COLORREF selectedText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    EXPECT_GT(now.count(selectedText, text), 0) << (focus ? "focused" : "not focused");
    int dark = 0;
    for (int y = text.top; y < text.bottom; ++y) {
      for (int x = text.left; x < text.right; ++x)
        dark += isDark(now.at(x, y));
    }
    // Ordinary text is dark, so a single dark pixel would mean that the selected row was written
    // in the normal text colour.
    EXPECT_EQ(dark, 0) << (focus ? "focused" : "not focused");
  }
}

TEST_P(ListPaint, ARowMadeBeforeItsColumnShowsAnEmptyCell) {
  ListWindow w(options());
  w.lv.SetColor(0xFFFFFF);
  HIMAGELIST images = greenImages(16);
  ListView_SetImageList(w.list, images, LVSIL_SMALL);
  w.columns({{L"A", 80}});
  // Both rows are added while the list has one column, so each gets one cell and one image index.
  // The column added afterwards doesn't lengthen them, as the count of 1 below confirms.
  w.lv.beginDataUpdate();
  w.lv.add({TValue(std::wstring(L"x0"))}, {0});
  w.lv.add({TValue(std::wstring(L"x1"))}, {0});
  w.lv.endDataUpdate(-1, -1, false);
  w.columns({{L"B", 120}});
  ASSERT_EQ(w.lv.Rows->getRow(0)->count(), 1);
  // Only row 1 gets a second cell; row 0 stays short and is the one that must paint as empty.
  w.lv.setCell(1, 1, L"filled");
  const e2e::Capture picture = w.capture();

  const RECT missing = w.cellRect(0, 1);
  EXPECT_EQ(Share(picture, kWhite, missing), 1.0) << "no text, no image";
  const RECT present = w.cellRect(1, 1);
  EXPECT_LT(Share(picture, kWhite, present), 0.98) << "the filled cell shows its text";
  // The buffer starts with a question mark so that a call which wrote nothing couldn't pass for an
  // empty text.
  wchar_t text[32] = L"?";
  ListView_GetItemText(w.list, 0, 1, text, 32);
  EXPECT_STREQ(text, L"");
  // The image list is detached before it is destroyed: the control must not keep a dead handle,
  // and a list view without LVS_SHAREIMAGELISTS would destroy the list itself when it goes.
  ListView_SetImageList(w.list, nullptr, LVSIL_SMALL);
  ImageList_Destroy(images);
}

TEST_P(ListPaint, ImagesAndTextsTakeTheirPlacesInTheCell) {
  ListWindowOptions wide = options();
  // The columns add up to 40 + 4 * 120 + 18 = 538 pixels, so in a window this wide every cell can
  // be captured without scrolling.
  wide.width = 700;
  ListWindow w(wide);
  w.lv.SetColor(0xFFFFFF);
  HIMAGELIST images = greenImages(16);
  ListView_SetImageList(w.list, images, LVSIL_SMALL);
  struct Case {
    const char* name;
    int width;
    tAlignImage alignImage;
    TAlignment alignment;
  } cases[] = {
      {"image left", 120, imgLeft, taLeftJustify},
      {"image right", 120, imgRight, taLeftJustify},
      {"image before a right-aligned text", 120, imgBeforeText, taRightJustify},
      {"image after a centred text", 120, imgAfterText, taCenter},
      {"column too narrow for text", 18, imgLeft, taLeftJustify},
  };
  w.columns({{L"Key", 40}});
  for (const auto& c : cases)
    w.columns({{L"C", c.width}});
  // The key column comes first, so case k lives in column k + 1. The key cell has image index -1,
  // the others image 0.
  for (int k = 0; k < 5; ++k) {
    w.lv.Columns[k + 1]->SetAlignImage(cases[k].alignImage);
    w.lv.Columns[k + 1]->SetAlignment(cases[k].alignment);
  }
  w.lv.beginDataUpdate();
  w.lv.add(
      {TValue(std::wstring(L"k")), TValue(std::wstring(L"abc")), TValue(std::wstring(L"abc")),
       TValue(std::wstring(L"abc")), TValue(std::wstring(L"abc")), TValue(std::wstring(L"abc"))},
      {-1, 0, 0, 0, 0, 0});
  w.lv.endDataUpdate(-1, -1, false);
  const e2e::Capture picture = w.capture();
  const int border = w.lv.CXBORDER;

  for (int k = 0; k < 5; ++k) {
    const Case& c = cases[k];
    const RECT cell = w.cellRect(0, k + 1);
    // The middle line of the row crosses the image, so one line is enough to measure it. Text
    // needs all lines, since no single one touches the outermost pixels of every letter.
    const int y = (cell.top + cell.bottom) / 2;
    // With a border of 1, a 120-pixel cell starting at 40 has its content from 43 up to 157. An
    // image on the left then covers 43 to 59 and the text may start at 61, two pixels after it.
    const int inner = cell.left + border + 2;  // the cell's margins
    const int innerRight = cell.right - border - 2;
    const auto image =
        span(picture, y, cell.left, cell.right, [](COLORREF p) { return p == kGreen; });
    // Text pixels on any line of the row.
    std::pair<int, int> text{-1, -1};
    for (int line = cell.top; line < cell.bottom; ++line) {
      const auto t = span(picture, line, cell.left, cell.right, isDark);
      // A line without text gives -1, which must not enter the minimum below or it would always
      // win.
      if (t.first < 0) continue;
      text.first = text.first < 0 ? t.first : std::min(text.first, t.first);
      text.second = std::max(text.second, t.second);
    }
    switch (k) {
      case 0:
        EXPECT_EQ(image, std::make_pair(inner, inner + 16)) << c.name;
        EXPECT_GE(text.first, inner + 18) << c.name;
        break;
      case 1:
        EXPECT_EQ(image, std::make_pair(innerRight - 16, innerRight)) << c.name;
        EXPECT_LE(text.second, innerRight - 18) << c.name;
        EXPECT_GE(text.first, inner) << c.name;
        break;
      case 2:
        EXPECT_GE(text.first, image.second + 2) << c.name;
        EXPECT_LE(text.second, innerRight) << c.name;
        // An image left at the cell's edge would start at `inner`; being well past it shows that
        // the image was placed next to the right-aligned text.
        EXPECT_GT(image.first, inner + 20) << c.name << ": the image travels with the text";
        break;
      case 3: {
        EXPECT_LE(text.second + 2, image.first) << c.name;
        // Text and image are centred together as one block. The tolerance allows for letters that
        // don't fill the width measured for them.
        const int blockMiddle = (text.first + image.second) / 2;
        EXPECT_NEAR(blockMiddle, (inner + innerRight) / 2, 3) << c.name;
        break;
      }
      case 4:
        // An 18-pixel column leaves at most 14 pixels between its margins, less than the image's
        // 16, so the image fills the whole inner width and no room is left for text.
        EXPECT_EQ(image, std::make_pair(inner, innerRight)) << c.name << ": the image, cut";
        EXPECT_EQ(text.first, -1) << c.name << ": no text";
        break;
    }
  }
  ListView_SetImageList(w.list, nullptr, LVSIL_SMALL);
  ImageList_Destroy(images);
}

TEST_P(ListPaint, ACheckBoxWiderThanItsColumnIsCutAtTheEdge) {
  ListWindow w(options());
  w.lv.SetColor(0xFFFFFF);
  w.columns({{L"Text", 60}, {L"Done", 10}, {L"Wide", 60}});
  for (int c = 1; c < 3; ++c)
    w.dataType(c, cBool);
  w.rows({{L"a", L"True", L"True"}, {L"b", L"true", L"true"}});
  const e2e::Capture picture = w.capture();
  const TSize box = w.lv.checkboxSize;
  // In the wide column the whole box shows, checked or not; the narrow one cuts it at the
  // column's inner edge (border and margin) and nothing of it reaches the next column.
  for (int row = 0; row < 2; ++row) {
    const RECT wide = w.cellRect(row, 2);
    int drawnWidth = 0;
    for (int y = wide.top; y < wide.bottom; ++y) {
      const auto s =
          span(picture, y, wide.left, wide.right, [](COLORREF p) { return p != kWhite; });
      // The widest line counts, as lines through the box's corners or outside it may show less.
      if (s.first >= 0) drawnWidth = std::max(drawnWidth, s.second - s.first);
    }
    EXPECT_NEAR(drawnWidth, box.cx, 3) << "row " << row;

    const RECT narrow = w.cellRect(row, 1);
    const int innerRight = narrow.right - w.lv.CXBORDER - 2;
    EXPECT_GT(picture.count(kWhite, narrow), 0);
    const RECT inside{narrow.left, narrow.top, innerRight, narrow.bottom};
    EXPECT_LT(Share(picture, kWhite, inside), 0.9) << "row " << row << ": the box shows";
    const RECT past{innerRight, narrow.top, narrow.right, narrow.bottom};
    // Even the column's own margin stays white, so the cut is made at the inner edge and not
    // merely at the next column.
    EXPECT_EQ(Share(picture, kWhite, past), 1.0) << "row " << row << ": cut at the edge";
  }
  // Only "True" exactly is checked: the same word in lower case shows an empty box.
  const RECT a = w.cellRect(0, 2), b = w.cellRect(1, 2);
  // Both cells have the same size and white background, so differing pixels can only come from the
  // check mark.
  EXPECT_NE(Crop(picture, a).pixels, Crop(picture, b).pixels);
}

TEST_P(ListPaint, CustomDrawPaintsEveryRowItselfAndNothingPastTheRows) {
  ListWindow w(options());
  w.lv.SetZebra(true);
  w.columns({{L"A", 80}, {L"B", 80}});
  w.rows({{L"a0", L"b0"}, {L"a1", L"b1"}, {L"a2", L"b2"}});
  const RECT row1 = w.rowRect(1);
  // Each case is a hand-made notification passed straight to customDraw. `answer` is the expected
  // return value, and `paints` tells whether any pixel of a fresh canvas changes. With three rows,
  // item 3 is the first one past the end: it still answers CDRF_SKIPDEFAULT, so the control
  // doesn't paint it either.
  struct Case {
    const char* name;
    DWORD stage;
    int item;
    int subItem;
    LRESULT before;  // what the platform's handling answered
    bool allow;      // CustomDrawAllow
    bool fromList;
    LRESULT answer;
    bool paints;
  } cases[] = {
      {"prepaint", CDDS_PREPAINT, 0, 0, CDRF_DODEFAULT, false, true, CDRF_NOTIFYITEMDRAW, false},
      {"item", CDDS_ITEMPREPAINT, 1, 0, CDRF_DODEFAULT, false, true, CDRF_SKIPDEFAULT, true},
      {"item past the rows", CDDS_ITEMPREPAINT, 3, 0, CDRF_DODEFAULT, false, true, CDRF_SKIPDEFAULT,
       false},
      {"sub-item", CDDS_ITEMPREPAINT | CDDS_SUBITEM, 1, 1, CDRF_DODEFAULT, false, true,
       CDRF_DODEFAULT, true},
      {"sub-item past the rows", CDDS_ITEMPREPAINT | CDDS_SUBITEM, 3, 1, CDRF_DODEFAULT, false,
       true, CDRF_DODEFAULT, false},
      {"an owner event painted the item", CDDS_ITEMPREPAINT, 1, 0, CDRF_SKIPDEFAULT, true, true,
       CDRF_SKIPDEFAULT, false},
      {"owner answers count only with CustomDrawAllow", CDDS_ITEMPREPAINT, 1, 0, CDRF_SKIPDEFAULT,
       false, true, CDRF_SKIPDEFAULT, true},
      {"an owner event asked for the sub-items", CDDS_ITEMPREPAINT, 1, 0, CDRF_NOTIFYSUBITEMDRAW,
       true, true, CDRF_NOTIFYSUBITEMDRAW | CDRF_SKIPDEFAULT, true},
      {"another window's notification", CDDS_ITEMPREPAINT, 1, 0, CDRF_DODEFAULT, false, false,
       CDRF_DODEFAULT, false},
  };
  for (const auto& c : cases) {
    Canvas canvas(w.list);
    w.lv.SetCustomDrawAllow(c.allow);
    NMLVCUSTOMDRAW draw{};
    draw.nmcd.hdr.hwndFrom = c.fromList ? w.list : w.header;
    draw.nmcd.hdr.code = NM_CUSTOMDRAW;
    draw.nmcd.dwDrawStage = c.stage;
    draw.nmcd.hdc = canvas.dc;
    // The rectangle is row 1's in every case, also for item 3, so an unpainted canvas there is due
    // to the item's number and not to an area out of view.
    draw.nmcd.rc = RECT{row1.left, row1.top, row1.right, row1.bottom};
    draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(c.item);
    draw.iSubItem = c.subItem;
    draw.clrText = RGB(0, 0, 0);
    EXPECT_EQ(w.painter.customDraw(draw, c.before), c.answer) << c.name;
    EXPECT_EQ(canvas.touched() > 0, c.paints) << c.name;
  }
  // Only the background when the owner paints the cells one by one.
  Canvas canvas(w.list);
  w.lv.SetCustomDrawAllow(true);
  NMLVCUSTOMDRAW draw{};
  draw.nmcd.hdr.hwndFrom = w.list;
  draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
  draw.nmcd.hdc = canvas.dc;
  draw.nmcd.rc = row1;
  draw.nmcd.dwItemSpec = 1;
  w.painter.customDraw(draw, CDRF_NOTIFYSUBITEMDRAW);
  // Every pixel of the row must have changed, so the background is filled without gaps; the dark
  // count after it proves that no text came with it.
  EXPECT_EQ(canvas.touched(row1), (row1.right - row1.left) * (row1.bottom - row1.top));
  EXPECT_EQ(canvas.count(row1, isDark), 0) << "no text";
}

TEST_P(ListPaint, TheControlsClipRegionSurvivesACutCheckBox) {
  ListWindow w(options());
  // The column is narrower than the check box, which forces drawCell to clip the box while the DC
  // already has a clip region of its own.
  w.columns({{L"Done", 8}});
  w.dataType(0, cBool);
  w.rows({{L"True"}});
  const RECT row = w.rowRect(0);
  Canvas canvas(w.list);
  // The control clips the DC to the upper half of the row.
  const RECT clip{0, row.top, 200, (row.top + row.bottom) / 2};
  ui::UniqueGdi<HRGN> region(CreateRectRgnIndirect(&clip));
  // The DC takes a copy of the region, so `region` stays ours and can be compared with the DC's
  // clip afterwards.
  SelectClipRgn(canvas.dc, region.get());
  w.painter.drawCell(0, 0, canvas.dc, RGB(0, 0, 0));

  // GetClipRgn fills a region that must already exist, hence the empty one. It returns 1 when a
  // clip region is set and 0 when there is none.
  ui::UniqueGdi<HRGN> after(CreateRectRgn(0, 0, 0, 0));
  ASSERT_EQ(GetClipRgn(canvas.dc, after.get()), 1) << "a clip region is still set";
  EXPECT_TRUE(EqualRgn(after.get(), region.get())) << "and it is the control's";
  EXPECT_GT(canvas.touched(clip), 0) << "the box was drawn";
  const RECT lowerHalf{0, clip.bottom, 200, row.bottom};
  // The cut has to narrow the control's clip, not replace it: with a replaced one the box would
  // spill into the lower half of the row.
  EXPECT_EQ(canvas.touched(lowerHalf), 0);
  const int innerRight = w.cellRect(0, 0).right - w.lv.CXBORDER - 2;
  EXPECT_EQ(canvas.touched(RECT{innerRight, row.top, 200, row.bottom}), 0) << "cut at the edge";
}

INSTANTIATE_TEST_SUITE_P(Looks, ListPaint, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Themed" : "Plain"; });

// A visual style hands the painting a palette; rows and header take its colours, and a style
// that draws the header shows no hot items of ours.
TEST(StyledPaint, APaletteColoursTheSelectionAndTheHeader) {
  // Declared before the window, which gets only a pointer to it, so the palette outlives the
  // window. Its colours are 0x00BBGGRR: 0x00FFFF is RGB(255, 255, 0).
  TStylePalette palette;
  palette.listBackground = 0x00FFFF;  // yellow
  palette.selectedRow = 0x00FF00;     // green
  // The same green as with focus, so the result doesn't depend on whether the test window has the
  // focus.
  palette.selectedRowUnfocused = 0x00FF00;
  palette.headerItem[0] = 0xFF0000;  // blue
  palette.headerItem[1] = 0x800000;
  palette.listText = 0x0000FF;  // red
  ListWindow w({.palette = &palette});
  w.columns({{L"One", 100}, {L"Two", 100}});
  w.rows({{L"a", L"b"}, {L"c", L"d"}});
  ASSERT_TRUE(w.painter.state().styled);
  w.lv.Rows->getRow(1)->setSelected(true);
  const e2e::Capture picture = w.capture();
  const RECT row0 = w.rowRect(0), row1 = w.rowRect(1);
  // From 60 to 95 the first column, 100 wide, is clear of its one-letter text.
  EXPECT_GT(Share(picture, RGB(255, 255, 0), RECT{60, row0.top, 95, row0.bottom}), 0.95);
  EXPECT_GT(Share(picture, RGB(0, 255, 0), RECT{60, row1.top, 95, row1.bottom}), 0.95);
  EXPECT_GT(picture.count(RGB(255, 0, 0), w.cellRect(0, 0)), 0) << "the style's text colour";
  const e2e::Capture header = w.headerCapture();
  EXPECT_GT(Share(header, RGB(0, 0, 255), w.headerItemRect(0)), 0.6);

  // x = 150 is the middle of the second item, away from any divider, so only the style can be the
  // reason that no item becomes hot.
  SendMessageW(w.header, WM_MOUSEMOVE, 0, MAKELPARAM(150, 5));
  EXPECT_EQ(w.painter.state().HotColumn, -1);
  // Without seHeaderClient the style leaves the header alone: it is lit and plain again.
  w.lv.SetStyleElements(kAllStyleElements & ~seHeaderClient);
  SendMessageW(w.header, WM_MOUSEMOVE, 0, MAKELPARAM(150, 5));
  EXPECT_EQ(w.painter.state().HotColumn, 1);
  EXPECT_EQ(w.headerCapture().count(RGB(0, 0, 255), w.headerItemRect(0)), 0);
}

// The painting takes a cell's rectangle from the row and the header's item, read once per
// paint; it must be the control's own sub-item rectangle, also scrolled sideways.
TEST(CellGeometry, CellsAreWhereTheControlPutsThem) {
  ListWindow w;
  w.columns({{L"A", 150}, {L"B", 200}, {L"C", 180}});
  w.rows({{L"a", L"b", L"c"}, {L"d", L"e", L"f"}});
  for (int scroll : {0, 90}) {
    // ListView_Scroll moves by a distance, not to a position; starting with 0 makes the second
    // round's offset 90 in total.
    ListView_Scroll(w.list, scroll, 0);
    // The painter's rectangles date from its last paint, so it has to paint after the scroll
    // before they are compared.
    w.paint();
    // Makes sure that the list really scrolled. At 90, the second column should run from 150 - 90
    // = 60 to 260.
    ASSERT_EQ(w.lv.cellRect(1, 0).left, -scroll);
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(w.painter.cellRect(1, c), w.lv.cellRect(1, c))
          << "column " << c << ", scrolled " << scroll;
    }
  }
}

// The system's highlight colour, put back when the test ends however it ends.
class SystemHighlight {
 public:
  SystemHighlight() : saved_(GetSysColor(COLOR_HIGHLIGHT)) {}
  ~SystemHighlight() { set(saved_); }
  SystemHighlight(const SystemHighlight&) = delete;
  SystemHighlight& operator=(const SystemHighlight&) = delete;
  static void set(COLORREF colour) {
    const INT element = COLOR_HIGHLIGHT;
    SetSysColors(1, &element, &colour);
  }

 private:
  COLORREF saved_;
};

// Each message that tells of a change of the system's look makes a live list read it again:
// the plain selection takes the new highlight colour at once.
TEST(LookChange, TheSelectionTakesTheNewSystemColourAtEachMessage) {
  SystemHighlight restore;
  ListWindow w(ListWindowOptions{.themed = false});
  w.lv.SetColor(0xFFFFFF);
  w.columns({{L"Text", 120}, {L"Note", 100}});
  w.rows({{L"r0", L"a"}, {L"r1", L"b"}, {L"r2", L"c"}, {L"r3", L"d"}});
  w.lv.Rows->getRow(2)->setSelected(true);
  const RECT r = w.rowRect(2);
  const RECT blank{85, r.top, 115, r.bottom};
  ASSERT_GT(Share(w.capture(), GetSysColor(COLOR_HIGHLIGHT), blank), 0.95);
  struct Case {
    const char* name;
    UINT msg;
    COLORREF highlight;
  } cases[] = {
      {"WM_SYSCOLORCHANGE", WM_SYSCOLORCHANGE, RGB(200, 40, 30)},
      {"WM_SETTINGCHANGE", WM_SETTINGCHANGE, RGB(30, 160, 60)},
      {"WM_THEMECHANGED", WM_THEMECHANGED, RGB(120, 30, 170)},
  };
  for (const Case& c : cases) {
    // The system tells its top-level windows; the list hears it from the window holding it.
    SystemHighlight::set(c.highlight);
    SendMessageW(w.list, c.msg, 0, 0);
    EXPECT_GT(Share(w.capture(), c.highlight, blank), 0.95) << c.name;
  }
}

// A theme switched off or on for the list is read again: whether it paints themed follows.
TEST(LookChange, AThemeSwitchedOffAndOnIsReadAgain) {
  if (!ui::ThemesActive()) GTEST_SKIP() << "no visual styles in this session";
  ListWindow w;
  w.columns({{L"Text", 120}});
  w.rows({{L"r0"}, {L"r1"}});
  ASSERT_TRUE(w.painter.state().Themed);
  SetWindowTheme(w.list, L" ", L" ");
  EXPECT_FALSE(w.painter.state().Themed);
  SetWindowTheme(w.list, nullptr, nullptr);
  EXPECT_TRUE(w.painter.state().Themed);
}
