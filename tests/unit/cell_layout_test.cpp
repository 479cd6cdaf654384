// Where a cell's image and text go, and how state boxes and check boxes that do not fit are
// cut.
#include <gtest/gtest.h>

#include "listview/layout/cell_layout.h"

namespace {

std::string show(const TRect& r) {
  return "[" + std::to_string(r.left) + "," + std::to_string(r.right) + "]";
}

}  // namespace

// A 100-pixel cell from x = 10, rows 20 high, 16-pixel images, texts 30 pixels wide.
TEST(CellLayout, ImageAndTextPlacement) {
  struct Case {
    const char* name;
    int width;
    tAlignImage alignImage;
    TAlignment alignment;
    bool checkbox;
    const char* image;    // horizontal extent of the image box
    const char* content;  // of the text or the check box's room; "" for none
  } cases[] = {
      {"image at the left", 100, imgLeft, taLeftJustify, false, "[10,26]", "[28,110]"},
      {"image at the right", 100, imgRight, taRightJustify, false, "[94,110]", "[10,92]"},
      // Before and after the text: image and text travel together, placed by the alignment.
      {"before a left text", 100, imgBeforeText, taLeftJustify, false, "[10,26]", "[28,58]"},
      {"before a right text", 100, imgBeforeText, taRightJustify, false, "[62,78]", "[80,110]"},
      {"before a centred text", 100, imgBeforeText, taCenter, false, "[36,52]", "[54,84]"},
      {"after a left text", 100, imgAfterText, taLeftJustify, false, "[42,58]", "[10,40]"},
      {"after a centred text", 100, imgAfterText, taCenter, false, "[68,84]", "[36,66]"},
      {"before a check box", 100, imgBeforeText, taLeftJustify, true, "[10,26]", "[28,41]"},
      // Too little room for the block: the image keeps to the edge and the text takes the rest.
      {"before a text that does not fit", 45, imgBeforeText, taRightJustify, false, "[10,26]",
       "[28,55]"},
      // No room beside the image: the image alone, cut to the column.
      {"narrow column", 18, imgLeft, taLeftJustify, false, "[10,28]", ""},
      {"narrower than the image", 9, imgRight, taLeftJustify, false, "[10,19]", ""},
  };
  for (const auto& c : cases) {
    TImageTextInput in;
    in.r = TRect{10, 0, 10 + c.width, 20};
    in.image = true;
    in.imageSize = TSize{16, 16};
    in.alignImage = c.alignImage;
    in.alignment = c.alignment;
    in.checkbox = c.checkbox;
    in.checkboxSize = TSize{13, 13};
    int measured = 0;
    const TImageTextLayout out = layoutImageText(in, [&] {
      ++measured;
      return 30;
    });
    EXPECT_EQ(show(out.imageBox), c.image) << c.name;
    EXPECT_EQ(out.imageBox.top, 2) << c.name;  // centred: (20 - 16) / 2
    EXPECT_EQ(out.hasContent ? show(out.content) : "", c.content) << c.name;
    const bool nextToText =
        !c.checkbox && (c.alignImage == imgBeforeText || c.alignImage == imgAfterText);
    EXPECT_EQ(measured, nextToText ? 1 : 0) << c.name << ": text measured only when needed";
  }
}

TEST(CellLayout, WithoutAnImageTheTextHasTheCell) {
  TImageTextInput in;
  in.r = TRect{5, 0, 60, 20};
  in.image = false;
  in.alignImage = imgBeforeText;
  const TImageTextLayout out = layoutImageText(in, [] { return 10; });
  EXPECT_TRUE(isEmpty(out.imageBox));
  EXPECT_EQ(out.content, in.r);
}

TEST(CellLayout, BoxesThatDoNotFitAreCutAtTheEdge) {
  struct Case {
    const char* name;
    TRect cell;
    const char* box;
    int excess;  // drawn this much past the box's edge, then cut
  } stateCases[] = {
      {"state box that fits", TRect{0, 0, 60, 20}, "[3,19]", 0},
      {"state box cut at the cell's edge", TRect{0, 0, 12, 20}, "[3,12]", 7},
      {"no room at all", TRect{0, 0, 2, 20}, "[3,3]", 16},
  };
  for (const auto& c : stateCases) {
    const TRect box = stateBox(c.cell, TSize{16, 16});
    EXPECT_EQ(show(box), c.box) << c.name;
    EXPECT_EQ(box.top, 2) << c.name;
    EXPECT_EQ(checkBoxExcess(box, 16), c.excess) << c.name;
  }
  Case checkCases[] = {
      {"check box centred", TRect{10, 0, 50, 20}, "[23,36]", 0},
      {"check box from the left when the column is narrow", TRect{10, 0, 18, 20}, "[10,18]", 5},
  };
  for (const auto& c : checkCases) {
    const TRect box = checkBoxIn(c.cell, TSize{13, 13});
    EXPECT_EQ(show(box), c.box) << c.name;
    EXPECT_EQ(box.top, 3) << c.name;
    EXPECT_EQ(checkBoxExcess(box, 13), c.excess) << c.name;
  }
}
