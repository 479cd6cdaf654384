// The panel's look against the simulator: the editor's colours on the list (ColorsNPP) with the
// popup and profile hooks that keep them in force without writing them into the profile, and
// the host's dark look.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "fake_profile_platform.h"
#include "listview/settings/list_menu.h"
#include "listview/settings/list_settings.h"
#include "plugin/dark_mode.h"
#include "plugin_scene.h"
#include "profiled_list.h"
#include "support/zarn.h"

using testing::Contains;
using testing::Not;

namespace {

constexpr int kEditorText = 0x00C8D8E8;
constexpr int kEditorBackground = 0x00302418;

// The list's own menu, built into the panel's popup items.
class MenuHost final : public TListPopupHost {
 public:
  explicit MenuHost(TMenuItem& root) : root_(root) {}
  TMenuItem& Items() override { return root_; }
  tselectBy SelectBy() const override { return sLMouse; }
  tPopupSelected& Selected() override { return selected_; }
  void PopupAtCursor() override {}
  void Reopen(std::shared_ptr<TMenuItem>, int) override {}
  void Restore(int) override {}
  void Close() override {}
  int ContextMenu(const std::vector<std::wstring>&) override { return -1; }

 private:
  TMenuItem& root_;
  tPopupSelected selected_;
};

class NoDialogs final : public TListDialogs {
 public:
  bool AskYesNo(const std::wstring&, bool) override { return false; }
  void Warning(const std::wstring&) override {}
  bool InputQuery(const std::wstring&, std::wstring&,
                  const std::function<std::wstring(const std::wstring&)>&) override {
    return false;
  }
};

// "Color=1193046" for a key and a colour as the profile writes it.
std::string line(const char* key, int value) {
  return std::string(key) + "=" + std::to_string(value);
}

class PanelLook : public testing::Test {
 protected:
  PanelLook() {
    scene.withList = true;
    scene.host.setEditorColors(kEditorText, kEditorBackground);
  }
  void start() {
    scene.start({{L"C:\\work\\a.txt", "alpha\nbeta\n", {0}}});
    list().SetStyleManager(manager);
    list().ModulePath = styles.path() + fileio::kSeparator;
    list().fillStyleDefaults();
  }
  ListPanel& panel() { return scene.listPanel(); }
  TListViewZarn& list() { return *panel().lv; }
  void setColorsNPP(bool on) {
    settings.ColorsNPP = on;
    panel().ApplySettings();
  }
  // The list's popup menu as it opens: built from the list, then adjusted by the panel.
  TMenuItem& openPopup() {
    list().hooks.MakeStylesMenu = [this](TMenuItem& item) { list().MakeStylesMenu(item); };
    MenuHost host(*panel().popup);
    NoDialogs dialogs;
    TListMenu(list(), host, dialogs).MakePopup();
    panel().lvPopup();
    return *panel().popup;
  }
  bool stylesEnabled() {
    TMenuItem& items = openPopup();
    for (int i = 0; i < items.Count(); ++i)
      if (items.Items(i).Caption() == L"Styles") return items.Items(i).Enabled();
    ADD_FAILURE() << "no Styles item";
    return false;
  }
  std::wstring profileFile(const std::wstring& name) const {
    return ProfileDir(profiles.path()) + name + L".zarn";
  }
  // The form's list loads with its profiles in a folder of the test (the panel's form does not
  // give its list profiles yet).
  void loadProfiles() {
    list().defaults.filled = false;
    list().UseProfiles(profilePlatform, L"lv", {L"panel"}, profiles.path());
    list().Loaded();
  }
  void expectEditorColours() {
    EXPECT_EQ(list().Color(), kEditorBackground);
    EXPECT_EQ(list().HeaderColor(), shadeRGB(kEditorBackground, 20));
    EXPECT_EQ(list().Font().color, kEditorText);
    EXPECT_EQ(list().currentStyleName(), L"Windows");
    EXPECT_EQ(list().stylePalette(), nullptr);
  }

  // Before the scene, whose list is registered with the manager until it goes.
  TStyleManager manager;
  TempDir styles;
  TempDir profiles;
  FakeProfilePlatform profilePlatform;
  PluginScene scene;
};

TEST_F(PanelLook, ColorsNppGivesTheListTheEditorsColoursAndDisablesStylesOffBringsItsOwnBack) {
  start();
  list().SetColor(0x00F0E0D0);
  list().setStyle(L"Silver", L"");
  ASSERT_TRUE(stylesEnabled());

  setColorsNPP(true);
  expectEditorColours();
  EXPECT_FALSE(stylesEnabled());

  // The editor's theme changes while the setting is on: the list follows.
  scene.host.changeStyles(0x00101010, 0x00FAFAFA);
  EXPECT_EQ(list().Color(), 0x00FAFAFA);
  EXPECT_EQ(list().Font().color, 0x00101010);

  setColorsNPP(false);
  EXPECT_EQ(list().Color(), 0x00F0E0D0);
  EXPECT_EQ(list().HeaderColor(), clDefault);
  EXPECT_EQ(list().Font().color, clWindowText);
  EXPECT_EQ(list().currentStyleName(), L"Silver");
  EXPECT_TRUE(stylesEnabled());
}

TEST_F(PanelLook, TheHeadersOwnFontTakesAShadeOfTheEditorsText) {
  start();
  list().SetHeaderFontEnable(true);
  const int own = list().HeaderFontEnabled.color;
  setColorsNPP(true);
  EXPECT_EQ(list().HeaderFont().color, shadeRGB(kEditorText, 20));
  setColorsNPP(false);
  EXPECT_EQ(list().HeaderFont().color, own);
}

TEST_F(PanelLook, AProfileLoadedWhileColorsNppIsOnEndsWithTheEditorsColours) {
  WriteFile(profileFile(L"lv"),
            "[Settings]\r\n" + line("Color", 0x0000FF) + "\r\nStyle=Silver\r\n");
  WriteFile(profileFile(L"other"), "[Settings]\r\n" + line("Color", 0x00FF00) + "\r\n" +
                                       line("HeaderColor", 0x0000AA) +
                                       "\r\nStyle=Aqua Graphite\r\n");
  start();
  loadProfiles();
  ASSERT_EQ(list().Color(), 0x0000FF);
  ASSERT_EQ(list().currentStyleName(), L"Silver");

  setColorsNPP(true);
  expectEditorColours();
  ASSERT_TRUE(list().profile->SetName(L"other"));
  expectEditorColours();
  // Off, the list shows what the profile it has now owns.
  setColorsNPP(false);
  EXPECT_EQ(list().Color(), 0x00FF00);
  EXPECT_EQ(list().HeaderColor(), 0x0000AA);
  EXPECT_EQ(list().currentStyleName(), L"Aqua Graphite");
}

// Fault: with the editor's colours in force, saving wrote them (and the style "Windows") into
// the user's profile as its own.
TEST_F(PanelLook, SavingWhileColorsNppIsOnKeepsTheProfilesColoursStyleAndFontColour) {
  const std::string font = "Font=Verdana\xE2\x96\x88-12\xE2\x96\x88" + std::to_string(0x00336699) +
                           "\xE2\x96\x88"
                           "0\xE2\x96\x88"
                           "1\xE2\x96\x88"
                           "0";
  WriteFile(profileFile(L"lv"), "[Settings]\r\n" + line("Color", 0x0000FF) + "\r\n" +
                                    line("HeaderColor", 0x000088) + "\r\nStyle=Silver\r\n" + font +
                                    "\r\n");
  start();
  loadProfiles();
  ASSERT_EQ(list().Font().color, 0x00336699);
  setColorsNPP(true);
  expectEditorColours();

  // A change of the user's own goes in with the profile's colours around it.
  list().SetZebra(true);
  list().saveSettings();
  const std::vector<std::string> saved = FileLines(profileFile(L"lv"));
  EXPECT_THAT(saved, Contains(line("Color", 0x0000FF)));
  EXPECT_THAT(saved, Contains(line("HeaderColor", 0x000088)));
  EXPECT_THAT(saved, Contains("Style=Silver\xE2\x96\x88"));
  EXPECT_THAT(saved, Contains(font));
  EXPECT_THAT(saved, Contains("Zebra=True"));
  EXPECT_THAT(saved, Not(Contains(line("Color", kEditorBackground))));

  // Off again, the next save still has the profile's own look.
  setColorsNPP(false);
  list().saveSettings();
  EXPECT_THAT(FileLines(profileFile(L"lv")), Contains(line("Color", 0x0000FF)));
  EXPECT_EQ(list().currentStyleName(), L"Silver");
}

// The same fault through the list's settings dialog: its Ok saved what it showed.
TEST_F(PanelLook, TheSettingsDialogDisablesTheColoursAndItsOkKeepsTheProfilesOwn) {
  WriteFile(profileFile(L"lv"),
            "[Settings]\r\n" + line("Color", 0x0000FF) + "\r\nStyle=Silver\r\n");
  start();
  loadProfiles();
  const int ownFontColor = list().Font().color;
  NoDialogs dialogs;
  auto open = [&] {
    auto form = std::make_unique<TListviewZarnSettings>(
        list(), dialogs, [](const std::wstring&) { return std::wstring(); });
    form->FormCreate();
    return form;
  };
  {
    auto form = open();
    EXPECT_TRUE(form->controls.ColorEnabled);
    EXPECT_TRUE(form->controls.StyleEnabled);
  }
  setColorsNPP(true);
  auto form = open();
  const tListSettingsControls& c = form->controls;
  EXPECT_FALSE(c.ColorEnabled);
  EXPECT_FALSE(c.HeaderColorEnabled);
  EXPECT_FALSE(c.StyleEnabled);
  EXPECT_EQ(c.Color, kEditorBackground);

  // A new font keeps the editor's text colour in the list, and the profile's in the file.
  TFontData courier;
  courier.assignFrom(c.Font);
  courier.name = L"Courier New";
  courier.color = 0x000080;
  form->FontChosen(false, courier);
  EXPECT_EQ(list().Font().name, L"Courier New");
  EXPECT_EQ(list().Font().color, kEditorText);
  form->OkBitBtnClick();
  const std::vector<std::string> saved = FileLines(profileFile(L"lv"));
  EXPECT_THAT(saved, Contains(line("Color", 0x0000FF)));
  EXPECT_THAT(saved, Contains("Style=Silver\xE2\x96\x88"));
  EXPECT_THAT(saved, Contains(testing::StartsWith("Font=Courier New\xE2\x96\x88")));
  EXPECT_THAT(saved, Contains(testing::HasSubstr("\xE2\x96\x88" + std::to_string(ownFontColor) +
                                                 "\xE2\x96\x88")));
  EXPECT_THAT(saved, Not(Contains(testing::HasSubstr(std::to_string(kEditorText)))));
  expectEditorColours();
}

TEST_F(PanelLook, TheHostsDarkModeDarkensTheListAtOnceAndSwitchingBackMakesItLight) {
  start();
  ASSERT_EQ(list().stylePalette(), nullptr);
  const tDarkListLook dark = darkListLook(scene.host.darkModeColors());

  scene.host.setDarkMode(true);
  const TStylePalette* shown = list().stylePalette();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->listBackground, dark.palette.listBackground);
  EXPECT_EQ(shown->listText, dark.palette.listText);
  EXPECT_EQ(shown->headerItem[0], dark.palette.headerItem[0]);
  EXPECT_EQ(shown->gridLines, dark.gridLines);

  // Other dark colours from the host reach the list at the next switch.
  host::TDarkModeColors bluish = scene.host.darkModeColors();
  bluish.background = 0x00402010;
  scene.host.setDarkModeColors(bluish);
  scene.host.setDarkMode(false);
  EXPECT_EQ(list().stylePalette(), nullptr);
  scene.host.setDarkMode(true);
  ASSERT_NE(list().stylePalette(), nullptr);
  EXPECT_EQ(list().stylePalette()->listBackground, 0x00402010);
  scene.host.setDarkMode(false);
  EXPECT_EQ(list().stylePalette(), nullptr);
}

TEST_F(PanelLook, AHostThatStartsDarkGivesTheListItsDarkLookFromTheStart) {
  scene.host.setDarkMode(true);
  start();
  ASSERT_NE(list().stylePalette(), nullptr);
  EXPECT_EQ(list().stylePalette()->listBackground,
            darkListLook(scene.host.darkModeColors()).palette.listBackground);
}

TEST_F(PanelLook, AChosenStyleAndTheEditorsColoursWinOverTheHostsDarkLook) {
  start();
  scene.host.setDarkMode(true);
  list().setStyle(L"Silver", L"");
  EXPECT_EQ(list().stylePalette(), manager.Palette(L"Silver"));
  list().setStyle(L"Windows", L"");
  ASSERT_NE(list().stylePalette(), nullptr);

  setColorsNPP(true);
  expectEditorColours();
  // Still on while the host switches: nothing of the dark look comes over the editor's colours.
  scene.host.setDarkMode(false);
  scene.host.setDarkMode(true);
  expectEditorColours();
  setColorsNPP(false);
  ASSERT_NE(list().stylePalette(), nullptr);
  EXPECT_EQ(list().stylePalette()->listBackground,
            darkListLook(scene.host.darkModeColors()).palette.listBackground);
}

// A host may load its theme between loading the plug-in and being ready.
TEST_F(PanelLook, TheEditorsColoursAndTheHostsModeAreReadAgainWhenTheHostIsReady) {
  for (bool colorsNpp : {true, false}) {
    SCOPED_TRACE(colorsNpp ? "editor's colours" : "host's dark mode");
    PluginScene again;
    again.withList = true;
    again.writeIni(colorsNpp ? "[Settings]\r\nColorsNPP=1\r\n" : "");
    again.load();
    again.host.setEditorColors(kEditorText, kEditorBackground);
    again.host.setDarkMode(true);
    again.host.startUp({{L"C:\\work\\a.txt", "alpha\n", {}}});
    again.host.runPosted();
    TListViewZarn& lv = *again.listPanel().lv;
    if (colorsNpp) {
      EXPECT_EQ(lv.Color(), kEditorBackground);
      EXPECT_EQ(lv.stylePalette(), nullptr);
    } else {
      ASSERT_NE(lv.stylePalette(), nullptr);
      EXPECT_EQ(lv.stylePalette()->listBackground,
                darkListLook(again.host.darkModeColors()).palette.listBackground);
    }
  }
}

// Our styles paint the plug-in's own windows only: nothing about the list's look touches how the
// editor draws (its technology and font quality are the user's).
TEST_F(PanelLook, NoChangeOfTheListsLookChangesTheEditorsTechnologyOrFontQuality) {
  scene.host.setTechnology(0, 1);
  scene.host.setFontQuality(0, 3);
  start();
  list().setStyle(L"Tablet Dark", L"");
  setColorsNPP(true);
  setColorsNPP(false);
  scene.host.setDarkMode(true);
  list().setStyle(L"Windows", L"");
  scene.host.setDarkMode(false);
  scene.host.runPosted();
  EXPECT_EQ(scene.count(host::SCI_SETTECHNOLOGY), 0);
  EXPECT_EQ(scene.count(host::SCI_SETFONTQUALITY), 0);
  EXPECT_EQ(scene.host.technology(0), 1);
  EXPECT_EQ(scene.host.fontQuality(0), 3);
  EXPECT_EQ(scene.host.technology(1), 0);
}

}  // namespace
