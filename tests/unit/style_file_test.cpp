// Style files: what reads as a style of ours and what does not, what a file may leave out, and
// the built-in styles' readability.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "listview/styles/style_file.h"
#include "listview/styles/styles.h"

namespace {

// The tests keep one valid style text and derive their accepted and refused inputs from it, mostly
// by swapping a single piece, so a changed result points at that piece. Each input goes through
// ParseStyleFile, which yields a style definition or nothing. Definitions are then compared whole,
// also after a round trip through StyleFileText. The built-in palettes are measured by contrast
// ratio instead. Colours are packed with red in the lowest byte, so #102030 becomes 0x302010, and
// the luminance calculation unpacks them in the same order.
constexpr TColor rgb(int r, int g, int b) {
  return static_cast<TColor>(r | (g << 8) | (b << 16));
}

// Every key a file must give; each invalid case below breaks this one file in one way.
const std::string kValid =
    "; a style of our own\r\n"
    "[BookmarksZarn Style]\r\n"
    "Name=Harbour\r\n"
    "Background=#102030\r\n"
    "Text=#f0e0d0\r\n"
    "Selection=#2060A0\r\n"
    "HotRow=#203040\r\n"
    "Header=#304050\r\n"
    "HeaderHot=#405060\r\n"
    "HeaderPressed=#506070\r\n"
    "HeaderText=#E0E0E0\r\n"
    "GridLines=#112233\r\n"
    "Border=#445566\r\n";

// Changes the first occurrence only. A piece that isn't found fails the test but still returns the
// text unchanged, so a case that no longer fits kValid is reported instead of silently testing the
// valid file.
std::string replaced(const std::string& from, const std::string& what, const std::string& with) {
  std::string s = from;
  const std::size_t at = s.find(what);
  if (at == std::string::npos)
    ADD_FAILURE() << "no " << what;
  else
    s.replace(at, what.size(), with);
  return s;
}

// The search resumes behind the inserted text, so a replacement that contains the searched piece
// is not replaced again. The searched piece must not be empty, or the loop would never end.
std::string replacedAll(std::string s, const std::string& what, const std::string& with) {
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
    s.replace(at, what.size(), with);
  return s;
}

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. Each channel is made
// linear before weighting: values up to 10 (10/255 = 0.0392) take the straight part of the curve,
// 11 and above the power.
double luminance(TColor c) {
  auto lin = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c & 0xFF) + 0.7152 * lin((c >> 8) & 0xFF) + 0.0722 * lin((c >> 16) & 0xFF);
}

double contrast(TColor a, TColor b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

TEST(StyleFile, AValidFileGivesItsNameAndColours) {
  const auto style = ParseStyleFile(kValid);
  ASSERT_TRUE(style);
  EXPECT_EQ(style->name, L"Harbour");
  const TStylePalette& p = style->palette;
  EXPECT_EQ(p.listBackground, rgb(0x10, 0x20, 0x30));
  EXPECT_EQ(p.listText, rgb(0xF0, 0xE0, 0xD0));  // hex digits in either case
  EXPECT_EQ(p.selectedRow, rgb(0x20, 0x60, 0xA0));
  EXPECT_EQ(p.hotRow, rgb(0x20, 0x30, 0x40));
  // Index 0 is the header at rest, 1 hot and 2 pressed; headerText uses the same order.
  EXPECT_EQ(p.headerItem[0], rgb(0x30, 0x40, 0x50));
  EXPECT_EQ(p.headerItem[1], rgb(0x40, 0x50, 0x60));
  EXPECT_EQ(p.headerItem[2], rgb(0x50, 0x60, 0x70));
  EXPECT_EQ(p.gridLines, rgb(0x11, 0x22, 0x33));
  EXPECT_EQ(p.border, rgb(0x44, 0x55, 0x66));
  // What the file leaves out is derived: the header's hot and pressed captions are its text,
  // and nothing stays open for the painting to guess.
  EXPECT_EQ(p.headerText[1], rgb(0xE0, 0xE0, 0xE0));
  EXPECT_EQ(p.headerText[2], rgb(0xE0, 0xE0, 0xE0));
  for (TColor c :
       {p.selectedRowUnfocused, p.hotSelectedRow, p.checkBoxFace, p.checkBoxFrame, p.checkBoxMark})
    EXPECT_NE(c, clDefault);
}

// Each variant must give the same definition as kValid, not merely parse. The empty Name in
// [Other] would be refused in our own section, so that case shows that a later section's keys
// don't count.
TEST(StyleFile, ToleratesWhatEditorsDoToIniFiles) {
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"byte-order mark", "\xEF\xBB\xBF" + kValid},
      {"LF line ends", replacedAll(kValid, "\r\n", "\n")},
      {"keys in another case", replaced(kValid, "HotRow=", "hotrow=")},
      {"spaces around = and the section name",
       replaced(kValid, "[BookmarksZarn Style]", "  [ BookmarksZarn Style ]  ")},
      {"a key of a later version", kValid + "Shadow=#000000\r\n"},
      {"another section after ours", kValid + "[Other]\r\nName=\r\n"},
      {"no line end at the end", kValid.substr(0, kValid.size() - 2)},
  };
  // The assertion stops the test at the first refused variant, because the next line dereferences
  // the result.
  for (const Case& c : cases) {
    const auto style = ParseStyleFile(c.text);
    ASSERT_TRUE(style) << c.what;
    EXPECT_EQ(*style, *ParseStyleFile(kValid)) << c.what;
  }
}

// Texts with a NUL are built with an explicit length (8 + 1 + 2 = 11 bytes), as a plain literal
// would end at the NUL. The block character's literal is split before "b", which would otherwise
// be read as part of the hex escape. Lines appended to kValid land in our section, the last one. A
// bad value for the optional HotSelection refuses the file, whereas the unknown key Shadow above
// is ignored.
TEST(StyleFile, WhatIsNotAStyleOfOursIsRefused) {
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"a binary style of another engine", std::string("VCLSTYLE\0\x01\x02", 11) + kValid},
      {"a NUL anywhere", replaced(kValid, "Harbour", std::string("Harb\0our", 8))},
      {"not UTF-8", replaced(kValid, "Harbour", "Harb\xFF\xFEour")},
      {"another header", replaced(kValid, "[BookmarksZarn Style]", "[Style]")},
      {"no header", replaced(kValid, "[BookmarksZarn Style]\r\n", "")},
      {"text before the header", "Name=X\r\n" + kValid},
      {"an unclosed section", replaced(kValid, "[BookmarksZarn Style]", "[BookmarksZarn Style")},
      {"a line that is no key", kValid + "just words\r\n"},
      {"no name", replaced(kValid, "Name=Harbour\r\n", "")},
      {"an empty name", replaced(kValid, "Name=Harbour", "Name=  ")},
      {"the system look's name", replaced(kValid, "Name=Harbour", "Name=windows")},
      {"a name with the profile's separator", replaced(kValid, "Harbour",
                                                       "Har\xE2\x96\x88"
                                                       "b")},
      {"a name with a control character", replaced(kValid, "Harbour", "Har\tbour")},
      {"a name too long", replaced(kValid, "Harbour", std::string(65, 'n'))},
      {"two names", kValid + "Name=Other\r\n"},
      {"a colour given twice", kValid + "Text=#000000\r\n"},
      {"a colour without #", replaced(kValid, "#102030", "102030")},
      {"a short colour", replaced(kValid, "#102030", "#10203")},
      {"a long colour", replaced(kValid, "#102030", "#1020304")},
      {"a colour with a non-hex digit", replaced(kValid, "#102030", "#1020G0")},
      {"a colour by name", replaced(kValid, "#102030", "navy")},
      {"a colour of the optional keys", kValid + "HotSelection=#12\r\n"},
      {"a required colour missing", replaced(kValid, "GridLines=#112233\r\n", "")},
      {"the header colour missing", replaced(kValid, "HeaderPressed=#506070\r\n", "")},
      {"too large", kValid + "; " + std::string(kMaxStyleFileSize, 'x') + "\r\n"},
  };
  for (const Case& c : cases)
    EXPECT_FALSE(ParseStyleFile(c.text)) << c.what;
}

TEST(StyleFile, WhatIsWrittenReadsBackTheSame) {
  std::vector<TStyleDefinition> styles = BuiltinStyles();
  styles.push_back(*ParseStyleFile(kValid));
  // The name holds a two-byte and a three-byte UTF-8 character, so the round trip covers more than
  // ASCII.
  styles.push_back(*ParseStyleFile(replaced(kValid, "Harbour", "Hafen \xC3\xBC\xE2\x82\xAC")));
  for (const TStyleDefinition& style : styles) {
    const auto back = ParseStyleFile(StyleFileText(style));
    ASSERT_TRUE(back);
    // Compares the whole definition, so colours that kValid left to be derived must come back
    // equal too.
    EXPECT_EQ(*back, style);
  }
}

TEST(StyleFile, HexColours) {
  EXPECT_EQ(ParseHexColor(L"#0A0b0C"), rgb(0x0A, 0x0B, 0x0C));
  // The 0x01 channel checks that a single digit is padded to two.
  EXPECT_EQ(HexColor(rgb(0xAB, 0x01, 0xFE)), L"#AB01FE");
  // "# 12345" and "#-12345" have the right length, so only a check of every digit refuses them;
  // common number parsers accept a leading blank or sign.
  for (const wchar_t* bad :
       {L"", L"#", L"#12345", L"#1234567", L"0x123456", L"# 12345", L"#-12345"})
    EXPECT_FALSE(ParseHexColor(bad)) << bad;
}

TEST(StyleFile, OnlyABareFileNameNamesAStyleFile) {
  for (const wchar_t* ok : {L"mine.vsf", L"My Style.vsf", L"a.b.vsf", L"\u00fcber.vsf"})
    EXPECT_TRUE(IsBareFileName(ok)) << ok;
  // Besides separators this covers a drive prefix without a backslash, a trailing blank, a
  // wildcard and the Windows device names, which stay reserved in any case and with an extension.
  for (const wchar_t* bad :
       {L"", L".", L"..", L"..\\mine.vsf", L"../mine.vsf", L"sub\\mine.vsf", L"sub/mine.vsf",
        L"C:mine.vsf", L"C:\\Styles\\mine.vsf", L"/etc/mine.vsf", L"\\\\server\\share\\x.vsf",
        L"mine.vsf ", L"CON", L"nul.vsf", L"a*.vsf"})
    EXPECT_FALSE(IsBareFileName(bad)) << bad;
}

TEST(BuiltinStyles, KeepTheirNamesAndStayReadable) {
  std::vector<std::wstring> names;
  for (const TStyleDefinition& s : BuiltinStyles())
    names.push_back(s.name);
  // The order counts as well: the end of this test picks the dark style by its index.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Aqua Graphite", L"Golden Graphite", L"Silver",
                                              L"Tablet Dark"}));
  for (const TStyleDefinition& s : BuiltinStyles()) {
    const TStylePalette& p = s.palette;
    // The text on every row background it can have, and the header captions on their items.
    for (TColor back :
         {p.listBackground, p.selectedRow, p.selectedRowUnfocused, p.hotRow, p.hotSelectedRow})
      EXPECT_GE(contrast(p.listText, back), 4.5) << std::string(s.name.begin(), s.name.end());
    // 4.5 is the WCAG AA minimum for normal text, asked of the header at rest, hot and pressed.
    for (int i = 0; i < 3; ++i)
      EXPECT_GE(contrast(p.headerText[i], p.headerItem[i]), 4.5);
    // A selected row stands out from the plain ones.
    EXPECT_NE(p.selectedRow, p.listBackground);
    EXPECT_NE(p.hotRow, p.listBackground);
  }
  // Starting j behind i compares each pair once and no style with itself; four styles make six
  // pairs.
  for (std::size_t i = 0; i < BuiltinStyles().size(); ++i)
    for (std::size_t j = i + 1; j < BuiltinStyles().size(); ++j)
      EXPECT_NE(BuiltinStyles()[i].palette, BuiltinStyles()[j].palette);
  const TStyleDefinition& dark = BuiltinStyles()[3];
  // Together the two bounds imply a contrast above (0.7 + 0.05) / (0.05 + 0.05) = 7.5, and they
  // fix the direction, light text on a dark ground, which the ratio alone can't tell.
  EXPECT_LT(luminance(dark.palette.listBackground), 0.05);
  EXPECT_GT(luminance(dark.palette.listText), 0.7);
}
