// The plug-in against the host's look: the toolbar request for both modes and its fallback,
// the dark colours read back and mapped onto the list, and the toolbar glyph's pixels.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "plugin/dark_mode.h"
#include "plugin/toolbar_glyph.h"
#include "plugin_scene.h"

using namespace host;

namespace {

// --- The toolbar request -----------------------------------------------------------------------

TEST(ToolbarRequest, GoesForBothModesOrFallsBackToTheBitmapAlone) {
  void* const none = nullptr;
  struct Case {
    const char* what;
    bool hostKnowsDarkModeIcons;
    tToolbarImages images;
    bool sentForDarkMode;  // NPPM_ADDTOOLBARICON_FORDARKMODE was tried
    bool forDarkMode;      // the button the host made came from it
  } cases[] = {
      {"a current host",
       true,
       {FakePlatform::kBitmap, FakePlatform::kIcon, FakePlatform::kDarkIcon},
       true,
       true},
      {"an older host",
       false,
       {FakePlatform::kBitmap, FakePlatform::kIcon, FakePlatform::kDarkIcon},
       true,
       false},
      {"no dark icon", true, {FakePlatform::kBitmap, FakePlatform::kIcon, none}, false, false},
      {"no light icon", true, {FakePlatform::kBitmap, none, FakePlatform::kDarkIcon}, false, false},
      {"no bitmap", true, {none, FakePlatform::kIcon, FakePlatform::kDarkIcon}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PluginScene scene;
    scene.platform.images = c.images;
    if (!c.hostKnowsDarkModeIcons) scene.host.forgetMessage(NPPM_ADDTOOLBARICON_FORDARKMODE);
    scene.start();
    EXPECT_EQ(scene.host.messages(NPPM_ADDTOOLBARICON_FORDARKMODE).size(),
              c.sentForDarkMode ? 1u : 0u);
    EXPECT_EQ(scene.host.messages(NPPM_ADDTOOLBARICON).size(), c.forDarkMode ? 0u : 1u);
    // One button whatever the host, for the panel command.
    ASSERT_EQ(scene.host.toolbarButtons().size(), 1u);
    const sim::ToolbarButton& button = scene.host.toolbarButtons()[0];
    EXPECT_EQ(button.cmdId, cmdIdOf(panelItem));
    EXPECT_EQ(button.bitmap, c.images.bitmap);
    EXPECT_EQ(button.forDarkMode, c.forDarkMode);
    if (c.forDarkMode) {
      EXPECT_EQ(button.icon, FakePlatform::kIcon);
      EXPECT_EQ(button.darkIcon, FakePlatform::kDarkIcon);
    } else {
      EXPECT_EQ(button.icon, nullptr);
      EXPECT_EQ(button.darkIcon, nullptr);
    }
  }
}

// --- The host's dark colours -------------------------------------------------------------------

TDarkModeColors distinctColours() {
  // Each a different grey or hue, so that a colour taken from the wrong place shows.
  return TDarkModeColors{0x101010, 0x202020, 0x303030, 0x080808, 0x0000A0, 0xE0E0E0,
                         0xC0C0C0, 0x707070, 0xFFC040, 0x606060, 0x909090, 0x404040};
}

TEST(HostDarkColours, AreReadBackWithTheRecordsSizeAndOnlyWhenTheHostAnswers) {
  PluginScene scene;
  scene.start();
  TDarkModeColors custom = distinctColours();
  scene.host.setDarkModeColors(custom);
  std::optional<TDarkModeColors> read = readDarkModeColors();
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(std::memcmp(&*read, &custom, sizeof(custom)), 0);
  ASSERT_FALSE(scene.host.messages(NPPM_GETDARKMODECOLORS).empty());
  EXPECT_EQ(scene.host.messages(NPPM_GETDARKMODECOLORS).back().wParam, 48u);

  // Light: no dark look, whatever the colours.
  EXPECT_FALSE(hostDarkModeEnabled());
  EXPECT_FALSE(hostDarkListLook().has_value());
  scene.host.setDarkMode(true);
  EXPECT_TRUE(hostDarkModeEnabled());
  std::optional<tDarkListLook> look = hostDarkListLook();
  ASSERT_TRUE(look.has_value());
  EXPECT_EQ(look->palette.listBackground, custom.background);

  // A host that refuses the colours leaves the light look in place.
  scene.host.forgetMessage(NPPM_GETDARKMODECOLORS);
  EXPECT_FALSE(readDarkModeColors().has_value());
  EXPECT_FALSE(hostDarkListLook().has_value());
}

TEST(HostDarkColours, ADialogIsHandedToTheHostFirstToInitAndThenToFollowTheMode) {
  PluginScene scene;
  scene.start();
  Window dialog = reinterpret_cast<Window>(0xD1A1);
  EXPECT_TRUE(themeDialogByHost(dialog, true));
  scene.host.setDarkMode(true);
  EXPECT_TRUE(themeDialogByHost(dialog, false));
  EXPECT_FALSE(themeDialogByHost(nullptr, false));
  ASSERT_EQ(scene.host.themeRequests().size(), 2u);
  EXPECT_EQ(scene.host.themeRequests()[0].window, dialog);
  EXPECT_EQ(scene.host.themeRequests()[0].flags, kDarkModeInit);
  EXPECT_EQ(scene.host.themeRequests()[1].flags, kDarkModeHandleChange);
  EXPECT_TRUE(scene.host.themeRequests()[1].darkMode);
  scene.host.forgetMessage(NPPM_DARKMODESUBCLASSANDTHEME);
  EXPECT_FALSE(themeDialogByHost(dialog, false));
}

TEST(HostDarkColours, MapOntoEveryPartOfTheList) {
  const TDarkModeColors c = distinctColours();
  const tDarkListLook look = darkListLook(c);
  const TStylePalette& p = look.palette;
  EXPECT_EQ(p.listBackground, c.background);
  EXPECT_EQ(p.listText, c.text);
  EXPECT_EQ(p.selectedRow, c.hotBackground);
  EXPECT_EQ(p.selectedRowUnfocused, c.softerBackground);
  EXPECT_EQ(p.headerItem[0], c.softerBackground);
  EXPECT_EQ(p.headerItem[1], c.hotBackground);
  EXPECT_EQ(p.headerItem[2], c.pureBackground);
  for (TColor caption : p.headerText)
    EXPECT_EQ(caption, c.text);
  EXPECT_EQ(look.gridLines, c.disabledEdge);
  EXPECT_EQ(look.border, c.edge);
  // Derived: hot between the list and the unfocused selection, hot-selected above the selection.
  EXPECT_EQ(p.hotRow, 0x181818);
  EXPECT_EQ(p.hotSelectedRow, 0x505050);
  // Nothing is left to the light theme.
  for (TColor colour :
       {p.hotRow, p.hotSelectedRow, p.checkBoxFace, p.checkBoxFrame, p.checkBoxMark}) {
    EXPECT_NE(colour, clDefault);
  }
}

TEST(HostDarkColours, HighBytesAreDroppedSoNoColourReadsAsASystemColour) {
  TDarkModeColors c = distinctColours();
  c.background = static_cast<std::int32_t>(0xFF101010u);
  c.text = static_cast<std::int32_t>(0x80E0E0E0u);
  const tDarkListLook look = darkListLook(c);
  EXPECT_EQ(look.palette.listBackground, 0x101010);
  EXPECT_EQ(look.palette.listText, 0xE0E0E0);
  EXPECT_GE(look.palette.hotRow, 0);
}

double luminance(std::uint32_t rgb) {  // 0x00RRGGBB or 0x00BBGGRR: the greys do not care
  auto channel = [](std::uint32_t v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) +
         0.0722 * channel(rgb & 0xFF);
}

double contrast(std::uint32_t a, std::uint32_t b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(HostDarkColours, TheDefaultDarkLookKeepsTextReadableAndRowStatesApart) {
  const tDarkListLook look = darkListLook(sim::HostSim::defaultDarkModeColors());
  const TStylePalette& p = look.palette;
  const TColor rows[] = {p.listBackground, p.hotRow, p.selectedRowUnfocused, p.selectedRow,
                         p.hotSelectedRow};
  for (TColor back : rows)
    EXPECT_GE(contrast(p.listText, back), 4.5) << std::hex << back;
  for (int i = 0; i < 3; ++i)
    EXPECT_GE(contrast(p.headerText[i], p.headerItem[i]), 4.5) << i;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    for (std::size_t j = i + 1; j < std::size(rows); ++j)
      EXPECT_NE(rows[i], rows[j]) << i << " " << j;
  }
  EXPECT_NE(look.gridLines, p.listBackground);
}

// --- The toolbar glyph -------------------------------------------------------------------------

TEST(ToolbarGlyph, SizeFollowsTheSystemDpi) {
  const std::pair<int, int> cases[] = {{96, 16}, {120, 20}, {144, 24}, {192, 32}, {0, 16}};
  for (auto [dpi, size] : cases)
    EXPECT_EQ(toolbarIconSize(dpi), size) << dpi;
}

// The lengths of the runs of opaque pixels along a column, top to bottom, and their starts.
std::vector<std::pair<int, int>> opaqueRuns(const std::vector<std::uint32_t>& pixels, int size,
                                            int x) {
  std::vector<std::pair<int, int>> runs;  // start, length
  for (int y = 0; y < size; ++y) {
    const bool opaque = (pixels[static_cast<std::size_t>(y) * size + x] >> 24) != 0;
    if (!opaque) continue;
    if (!runs.empty() && runs.back().first + runs.back().second == y) {
      ++runs.back().second;
    } else {
      runs.push_back({y, 1});
    }
  }
  return runs;
}

TEST(ToolbarGlyph, IsSharpWithEvenRowsAndANotchedRibbonAtEachSize) {
  for (int size : {16, 20, 24, 32}) {
    for (tToolbarLook look : {tToolbarLook::light, tToolbarLook::dark}) {
      SCOPED_TRACE(testing::Message() << size << (look == tToolbarLook::dark ? " dark" : " light"));
      const std::vector<std::uint32_t> pixels = drawToolbarGlyph(size, look);
      ASSERT_EQ(pixels.size(), static_cast<std::size_t>(size * size));
      // Sharp: no pixel half covered, and only the glyph's two colours.
      const tGlyphColours colours = toolbarGlyphColours(look);
      int opaque = 0;
      for (std::uint32_t p : pixels) {
        const std::uint32_t alpha = p >> 24;
        ASSERT_TRUE(alpha == 0 || alpha == 255) << std::hex << p;
        if (alpha == 0) continue;
        ++opaque;
        const std::uint32_t rgb = p & 0xFFFFFF;
        ASSERT_TRUE(rgb == colours.ribbon || rgb == colours.rows) << std::hex << p;
      }
      EXPECT_GT(opaque, size * size / 4);
      EXPECT_LT(opaque, size * size * 3 / 4);
      // Three list rows of one height with equal gaps.
      const auto rows = opaqueRuns(pixels, size, size * 12 / 16);
      ASSERT_EQ(rows.size(), 3u);
      EXPECT_GE(rows[0].second, size / 8);
      EXPECT_EQ(rows[1].second, rows[0].second);
      EXPECT_EQ(rows[2].second, rows[0].second);
      EXPECT_EQ(rows[1].first - rows[0].first, rows[2].first - rows[1].first);
      // The ribbon: one run per column, longest at its edges, cut shortest at its middle, and
      // clear of the icon's border.
      // (Columns through the middle of the ribbon's first grid unit and of its centre one.)
      const auto edgeColumn = opaqueRuns(pixels, size, size * 5 / 32);
      const auto middleColumn = opaqueRuns(pixels, size, size * 9 / 32);
      ASSERT_EQ(edgeColumn.size(), 1u);
      ASSERT_EQ(middleColumn.size(), 1u);
      EXPECT_EQ(middleColumn[0].first, edgeColumn[0].first);
      EXPECT_LT(middleColumn[0].second, edgeColumn[0].second - size / 8);
      EXPECT_GT(edgeColumn[0].first, 0);
      EXPECT_LT(edgeColumn[0].first + edgeColumn[0].second, size);
    }
  }
}

TEST(ToolbarGlyph, EachLookStandsOutOnItsToolbarAndBothHaveOneShape) {
  constexpr std::uint32_t kLightToolbar = 0xF0F0F0;
  constexpr std::uint32_t kDarkToolbar = 0x202020;
  const tGlyphColours light = toolbarGlyphColours(tToolbarLook::light);
  const tGlyphColours dark = toolbarGlyphColours(tToolbarLook::dark);
  for (std::uint32_t c : {light.ribbon, light.rows})
    EXPECT_GE(contrast(c, kLightToolbar), 3.0) << std::hex << c;
  for (std::uint32_t c : {dark.ribbon, dark.rows})
    EXPECT_GE(contrast(c, kDarkToolbar), 3.0) << std::hex << c;
  const auto a = drawToolbarGlyph(24, tToolbarLook::light);
  const auto b = drawToolbarGlyph(24, tToolbarLook::dark);
  for (std::size_t i = 0; i < a.size(); ++i)
    ASSERT_EQ(a[i] >> 24, b[i] >> 24) << i;
}

}  // namespace
