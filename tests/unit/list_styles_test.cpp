// The list's styles without a window: the style list of a styles folder, the styles menu and
// what choosing in it does, style files named by profiles, and the application-wide switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "listview/data/listview.h"
#include "listview/styles/styles.h"
#include "profiled_list.h"
#include "support/file_io.h"
#include "support/menu_item.h"
#include "support/popup_menu.h"
#include "temp_dir.h"

namespace {

std::string styleText(const std::string& name, const std::string& background) {
  return "[BookmarksZarn Style]\nName=" + name + "\nBackground=" + background +
         "\nText=#F0F0F0\nSelection=#2060A0\nHotRow=#203040\nHeader=#304050\nHeaderHot=#405060"
         "\nHeaderPressed=#506070\nHeaderText=#E0E0E0\nGridLines=#112233\nBorder=#445566\n";
}

const std::vector<std::wstring> kRegistered{L"Aqua Graphite", L"Golden Graphite", L"Silver",
                                            L"Tablet Dark", L"Windows"};

// A parent window of the plug-in that follows styles.
struct FakeClient : TStyleClient {
  std::wstring name;
  std::vector<std::pair<std::wstring, bool>> set;  // name, direct
  int changes = 0;
  std::wstring ClientStyleName() const override { return name; }
  void SetClientStyleName(const std::wstring& n, bool direct) override {
    name = n;
    set.emplace_back(n, direct);
  }
  void ApplicationStyleChanged() override { ++changes; }
};

// A popup menu that only reports how its item was chosen.
struct ChoiceMenu : TPopupMenuCore {
  unsigned menuItemId(MenuHandle, int) override { return ~0u; }
  int menuItemCount(MenuHandle) override { return 0; }
  void postCommand(unsigned) override {}
  void postRunHandler() override {}
  void postSelectItem(MenuWindow, int) override {}
  void postOpenHierarchy(MenuWindow) override {}
  void postCloseLevel(MenuWindow) override {}
  std::unique_ptr<tMenuWindowHook> hookMenuWindow(MenuWindow, TPopup&) override { return {}; }
};

class ListStyles : public ::testing::Test {
 protected:
  ListStyles() {
    lv.SetStyleManager(manager);
    lv.ModulePath = dir.path() + fileio::kSeparator;
    stylesDir = fileio::joinPath(dir.path(), L"Styles");
    std::filesystem::create_directories(fileio::toFsPath(stylesDir));
    lv.styleHooks.apply = [this] { ++applied; };
    lv.styleHooks.saveStyle = [this] { saved.push_back(lv.styleProfileValue()); };
    manager.ShowError = [this](const std::wstring& text) { errors.push_back(text); };
    lv.fillStyleDefaults();
  }

  void writeStyle(const std::wstring& file, const std::string& text) {
    std::ofstream(fileio::toFsPath(fileio::joinPath(stylesDir, file)), std::ios::binary) << text;
  }
  std::vector<std::wstring> names() const {
    std::vector<std::wstring> out;
    for (const tstyle& s : lv.StyleList())
      out.push_back(s.styleName);
    return out;
  }
  // Builds the styles menu and chooses the item with this caption and file.
  void choose(const std::wstring& name, const std::wstring& file = L"",
              const TPopupMenuCore* menu = nullptr) {
    lv.MakeStylesMenu(*root, menu);
    for (int i = 0; i < root->Count(); ++i)
      if (lv.styles[static_cast<std::size_t>(i)] == tstyle{name, file})
        return root->Items(i).Click();
    ADD_FAILURE() << "no item for the style";
  }
  int checkedItem() const {
    for (int i = 0; i < root->Count(); ++i)
      if (root->Items(i).Checked()) return i;
    return -1;
  }

  TStyleManager manager;
  TempDir dir;
  std::wstring stylesDir;
  TListViewZarn lv;
  std::shared_ptr<TMenuItem> root = TMenuItem::Create(L"Styles");
  int applied = 0;
  std::vector<std::wstring> saved;
  std::vector<std::wstring> errors;
};

}  // namespace

TEST_F(ListStyles, AnEmptyOrMissingFolderListsExactlyTheRegisteredStylesSorted) {
  EXPECT_EQ(names(), kRegistered);
  for (const tstyle& s : lv.StyleList())
    EXPECT_EQ(s.styleFile, L"");
  lv.StylesSubDir = L"NoSuchFolder";
  EXPECT_EQ(names(), kRegistered);
}

TEST_F(ListStyles, OnlyValidStyleFilesOfTheFolderItselfAreListed) {
  writeStyle(L"harbour.vsf", styleText("Harbour", "#102030"));
  writeStyle(L"LOUD.VSF", styleText("Beach", "#C0B080"));
  writeStyle(L"broken.vsf", styleText("Broken", "#10203"));
  writeStyle(L"binary.vsf", std::string("\x00\x01VCLSTYLE", 10));
  writeStyle(L"empty.vsf", "");
  writeStyle(L"other.txt", styleText("Text File", "#102030"));
  writeStyle(L"silver.vsf", styleText("Silver", "#FFFFFF"));  // same name as a built-in
  std::filesystem::create_directories(fileio::toFsPath(fileio::joinPath(stylesDir, L"sub")));
  std::filesystem::create_directories(fileio::toFsPath(fileio::joinPath(stylesDir, L"dir.vsf")));
  writeStyle(L"sub/deep.vsf", styleText("Deep", "#102030"));

  const std::vector<tstyle> expected{{L"Aqua Graphite", L""},   {L"Beach", L"LOUD.VSF"},
                                     {L"Golden Graphite", L""}, {L"Harbour", L"harbour.vsf"},
                                     {L"Silver", L""},          {L"Silver", L"silver.vsf"},
                                     {L"Tablet Dark", L""},     {L"Windows", L""}};
  EXPECT_EQ(lv.StyleList(), expected);
  // Listing reads the files but registers nothing.
  EXPECT_FALSE(manager.IsRegistered(L"Harbour"));
}

TEST_F(ListStyles, TheMenuHasOneRadioItemPerStyleWithTheCurrentOneChecked) {
  writeStyle(L"harbour.vsf", styleText("Harbour", "#102030"));
  lv.MakeStylesMenu(*root);
  ASSERT_EQ(root->Count(), 6);
  for (int i = 0; i < root->Count(); ++i) {
    EXPECT_EQ(root->Items(i).Caption(), lv.styles[static_cast<std::size_t>(i)].styleName);
    EXPECT_TRUE(root->Items(i).RadioItem());
    EXPECT_EQ(root->Items(i).GroupIndex(), 1);
  }
  EXPECT_EQ(checkedItem(), 5);  // the list follows the application, which shows "Windows"
  lv.setStyle(L"Harbour", L"harbour.vsf");
  lv.MakeStylesMenu(*root);
  EXPECT_EQ(checkedItem(), 2);
  // Built again, the menu holds the items once.
  EXPECT_EQ(root->Count(), 6);
}

TEST_F(ListStyles, ChoosingAStyleFileAppliesItsColoursAndSavesIt) {
  writeStyle(L"harbour.vsf", styleText("Harbour", "#102030"));
  choose(L"Harbour", L"harbour.vsf");
  EXPECT_EQ(lv.StyleName(), L"Harbour");
  EXPECT_EQ(lv.styleFile(), L"harbour.vsf");
  ASSERT_TRUE(lv.styled());
  EXPECT_EQ(lv.stylePalette()->listBackground, 0x302010);
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(saved, std::vector<std::wstring>{L"Harbour\u2588harbour.vsf"});
  EXPECT_FALSE(lv.styleIsDefault());
  EXPECT_EQ(checkedItem(), 2);
  // Only the list has it: the application still shows the system look.
  EXPECT_EQ(manager.ActiveStyleName(), L"Windows");
}

TEST_F(ListStyles, ChoosingAStyleWhoseFileWasDeletedGivesTheSystemLook) {
  writeStyle(L"harbour.vsf", styleText("Harbour", "#102030"));
  lv.setStyle(L"Silver", L"");
  lv.MakeStylesMenu(*root);
  std::filesystem::remove(fileio::toFsPath(fileio::joinPath(stylesDir, L"harbour.vsf")));
  root->Items(2).Click();
  EXPECT_EQ(lv.StyleName(), L"Windows");
  EXPECT_EQ(lv.styleFile(), L"");
  EXPECT_FALSE(lv.styled());
  EXPECT_EQ(saved, std::vector<std::wstring>{L"Windows\u2588"});
  // The menu, still open, checks what the list shows.
  EXPECT_EQ(checkedItem(), 5);
}

TEST_F(ListStyles, ChoosingTheCurrentStyleChangesNothing) {
  lv.setStyle(L"Silver", L"");
  applied = 0;
  choose(L"Silver");
  // Following the application's "Windows", choosing "Windows" is no change either.
  TListViewZarn follower;
  follower.SetStyleManager(manager);
  int followerSaved = 0;
  follower.styleHooks.saveStyle = [&] { ++followerSaved; };
  follower.MakeStylesMenu(*root);
  root->Items(4).Click();
  EXPECT_EQ(applied, 0);
  EXPECT_TRUE(saved.empty());
  EXPECT_EQ(followerSaved, 0);
  EXPECT_EQ(follower.StyleName(), L"");
}

TEST_F(ListStyles, OnlyALeftClickOrTheKeyboardChoosesAStyle) {
  ChoiceMenu menu;
  for (tselectBy how : {sRMouse, sMMouse}) {
    menu.selectBy = how;
    choose(L"Silver", L"", &menu);
    EXPECT_EQ(lv.StyleName(), L"");
    EXPECT_EQ(checkedItem(), 4) << "the check mark stays on the style shown";
  }
  menu.selectBy = sKeyboard;
  choose(L"Silver", L"", &menu);
  EXPECT_EQ(lv.StyleName(), L"Silver");
  menu.selectBy = sLMouse;
  choose(L"Tablet Dark", L"", &menu);
  EXPECT_EQ(lv.StyleName(), L"Tablet Dark");
  EXPECT_EQ(saved.size(), 2u);
}

TEST_F(ListStyles, AStyleFileNamedWithAPathIsRefused) {
  // A valid style outside the styles folder, which a profile must not be able to reach.
  const std::wstring outside = fileio::joinPath(dir.path(), L"outside.vsf");
  std::ofstream(fileio::toFsPath(outside), std::ios::binary) << styleText("Outside", "#123456");
  writeStyle(L"inside.vsf", styleText("Inside", "#123456"));
  for (const std::wstring& file :
       {std::wstring(L"../outside.vsf"), std::wstring(L"..\\outside.vsf"), outside,
        std::wstring(L"./inside.vsf"), std::wstring(L"Styles/../../outside.vsf")}) {
    lv.setStyle(L"Silver", L"");
    lv.setStyle(L"Outside", file);
    EXPECT_EQ(lv.StyleName(), L"Windows") << std::string(file.begin(), file.end());
    EXPECT_EQ(lv.styleFile(), L"");
  }
  EXPECT_FALSE(manager.IsRegistered(L"Outside"));
  // The bare name of a file in the folder is taken, under the name the file gives.
  lv.setStyle(L"Renamed Since", L"inside.vsf");
  EXPECT_EQ(lv.StyleName(), L"Inside");
  EXPECT_EQ(lv.styleFile(), L"inside.vsf");
  EXPECT_TRUE(manager.IsRegistered(L"Inside"));
}

TEST_F(ListStyles, AProfilesStyleValueNamesTheStyleAndItsFile) {
  writeStyle(L"harbour.vsf", styleText("Harbour", "#102030"));
  struct Case {
    const wchar_t* value;
    tstyle expected;
  } cases[] = {
      {L"Silver\u2588", {L"Silver", L""}},
      {L"Tablet Dark", {L"Tablet Dark", L""}},  // a hand-edited value without the separator
      {L"Harbour\u2588harbour.vsf", {L"Harbour", L"harbour.vsf"}},
      {L"Harbour\u2588..\\Styles\\harbour.vsf", {L"Windows", L""}},
      {L"Harbour\u2588harbour.vsf\u2588more", {L"Windows", L""}},
  };
  for (const Case& c : cases) {
    lv.setStyle(L"Aqua Graphite", L"");
    lv.setStyleFromProfile(c.value);
    EXPECT_EQ((tstyle{lv.StyleName(), lv.styleFile()}), c.expected)
        << std::string(c.expected.styleName.begin(), c.expected.styleName.end());
  }
  lv.setStyle(L"Silver", L"");
  lv.setStyleFromProfile(L"");
  EXPECT_EQ(lv.StyleName(), L"Silver");
}

TEST_F(ListStyles, AFileShowsItsOwnColoursEvenWhenItsNameIsTaken) {
  writeStyle(L"silver.vsf", styleText("Silver", "#0000FF"));
  writeStyle(L"harbour.vsf", styleText("Harbour", "#102030"));
  choose(L"Silver", L"silver.vsf");
  ASSERT_TRUE(lv.styled());
  EXPECT_EQ(lv.stylePalette()->listBackground, 0xFF0000);
  choose(L"Silver");
  EXPECT_EQ(lv.stylePalette(), manager.Palette(L"Silver"));
  // A file edited since its style was first taken shows what it says now.
  choose(L"Harbour", L"harbour.vsf");
  choose(L"Windows");
  writeStyle(L"harbour.vsf", styleText("Harbour", "#405060"));
  choose(L"Harbour", L"harbour.vsf");
  EXPECT_EQ(lv.stylePalette()->listBackground, 0x605040);
}

TEST_F(ListStyles, TheHostsLookShowsOnlyWhileNoStyleIsChosen) {
  TStylePalette dark;
  dark.listBackground = 0x202020;
  lv.SetHostPalette(&dark);
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(lv.stylePalette(), &dark);
  lv.setStyle(L"Silver", L"");
  EXPECT_EQ(lv.stylePalette(), manager.Palette(L"Silver"));
  lv.setStyle(L"Windows", L"");
  EXPECT_EQ(lv.stylePalette(), &dark);
  lv.SetHostPalette(nullptr);
  EXPECT_FALSE(lv.styled());
}

TEST_F(ListStyles, NoStyleNameFollowsTheApplication) {
  // As the list's defaults bring it back, with and without GlobalStyle.
  for (bool global : {false, true}) {
    lv.setStyle(L"Silver", L"");
    lv.SetGlobalStyle(global);
    const std::wstring active = manager.ActiveStyleName();
    lv.setStyle(L"", L"");
    EXPECT_EQ(lv.StyleName(), L"");
    EXPECT_EQ(lv.currentStyleName(), active);
    EXPECT_EQ(manager.ActiveStyleName(), active);
    EXPECT_TRUE(errors.empty());
  }
}

TEST_F(ListStyles, AnUnknownStyleNameGivesTheSystemLook) {
  lv.setStyle(L"Silver", L"");
  lv.setStyle(L"Gone Style", L"");
  EXPECT_EQ(lv.StyleName(), L"Windows");
  EXPECT_FALSE(lv.styled());
}

TEST_F(ListStyles, AGlobalStyleIsTheApplicationsAndReachesEveryClient) {
  FakeClient dialog;  // another window of the plug-in, following the application
  manager.AddClient(&dialog);
  TListViewZarn other;  // and another list
  other.SetStyleManager(manager);
  int otherApplied = 0;
  other.styleHooks.apply = [&] { ++otherApplied; };

  lv.SetGlobalStyle(true);
  choose(L"Tablet Dark");
  EXPECT_EQ(manager.ActiveStyleName(), L"Tablet Dark");
  EXPECT_EQ(dialog.changes, 1);
  EXPECT_EQ(otherApplied, 1);
  ASSERT_TRUE(other.styled());
  EXPECT_EQ(other.stylePalette(), manager.Palette(L"Tablet Dark"));
  // The list's own switch told it too; it dropped that message and showed the style itself,
  // once, and nothing stays blocked.
  EXPECT_EQ(applied, 1);
  EXPECT_FALSE(lv.blockCMStyleChanged);
  manager.RemoveClient(&dialog);
}

TEST_F(ListStyles, AFailedGlobalSwitchBlocksNothingAndKeepsTheStyle) {
  lv.setStyle(L"Silver", L"");
  lv.SetGlobalStyle(true);
  ASSERT_EQ(manager.ActiveStyleName(), L"Silver");
  applied = 0;
  lv.setStyle(L"Not Registered", L"");  // a name a hand-edited profile left
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_FALSE(lv.blockCMStyleChanged);
  EXPECT_EQ(manager.ActiveStyleName(), L"Silver");
  EXPECT_EQ(lv.StyleName(), L"Silver");
  // The next change of the application's style, made by someone else, still reaches the list.
  applied = 0;
  manager.TrySetStyle(L"Tablet Dark", true);
  EXPECT_EQ(applied, 1);
}

TEST_F(ListStyles, GlobalStyleOffBringsBackTheParentsAndTheStyleOfLoadTime) {
  FakeClient panel;
  panel.name = L"";  // follows the application
  manager.AddClient(&panel);
  lv.styleHooks.parents = [&] { return std::vector<TStyleClient*>{&panel}; };
  lv.setStyle(L"Aqua Graphite", L"");
  lv.SetGlobalStyle(true);
  EXPECT_EQ(manager.ActiveStyleName(), L"Aqua Graphite");
  EXPECT_EQ(panel.name, L"Aqua Graphite");
  ASSERT_EQ(panel.set.size(), 1u);
  EXPECT_TRUE(panel.set[0].second) << "set directly: the switch that follows repaints it";

  lv.SetGlobalStyle(false);
  EXPECT_EQ(manager.ActiveStyleName(), L"Windows");
  EXPECT_EQ(panel.name, L"");
  EXPECT_TRUE(lv.ParentsStyle.empty());
  // The list keeps its own style.
  EXPECT_EQ(lv.stylePalette(), manager.Palette(L"Aqua Graphite"));
  EXPECT_FALSE(lv.blockCMStyleChanged);
  manager.RemoveClient(&panel);
}

TEST_F(ListStyles, ClearingGlobalStyleAllowClearsGlobalStyle) {
  lv.setStyle(L"Silver", L"");
  lv.SetGlobalStyle(true);
  lv.SetGlobalStyleAllow(false);
  EXPECT_FALSE(lv.GlobalStyle());
  EXPECT_EQ(manager.ActiveStyleName(), L"Windows");
  lv.SetGlobalStyle(true);
  EXPECT_FALSE(lv.GlobalStyle());
}

TEST_F(ListStyles, StyleElementsShowAtOnceOnlyUnderAStyle) {
  lv.SetStyleElements(seClient);
  EXPECT_EQ(lv.StyleElements(), seClient);
  EXPECT_EQ(applied, 0);  // no window, nothing to show
}

// The style chosen in the menu is kept in the active profile and comes back with it.
TEST(ListStylesProfile, TheChosenStyleComesBackInTheNextSession) {
  TempDir tmp;
  FakeProfilePlatform platform;
  const auto design = [&tmp](TListViewZarn& lv) {
    PanelColumns(lv);
    lv.ModulePath = tmp.path() + fileio::kSeparator;
  };
  const std::wstring stored = ProfileDir(tmp.path()) + L"lv.zarn";
  auto root = TMenuItem::Create(L"Styles");
  auto chooseIn = [&root](TListViewZarn& lv, const std::wstring& caption) {
    lv.MakeStylesMenu(*root);
    for (int i = 0; i < root->Count(); ++i)
      if (root->Items(i).Caption() == caption) return root->Items(i).Click();
  };
  {
    ProfiledList a(platform, tmp.path(), design);
    chooseIn(a.lv, L"Tablet Dark");
  }
  EXPECT_EQ(TMemIniFileZarn(stored).ReadString(L"Settings", L"Style", L""), L"Tablet Dark\u2588");
  {
    ProfiledList b(platform, tmp.path(), design);
    EXPECT_EQ(b.lv.StyleName(), L"Tablet Dark");
    // Following the application again is the design's style.
    b.lv.setStyle(L"", L"");
    EXPECT_TRUE(b.lv.styleIsDefault());
  }
}
