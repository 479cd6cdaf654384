// The list's popup menu without a menu loop: the items built from the list's state, the
// toggles and columns written to the profile at once, and the profile actions with their
// files and ActiveProfile. The host records what the menu asks of the popup; the dialogs
// answer from a script.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "listview/settings/list_menu.h"
#include "profiled_list.h"

namespace {

using Names = std::vector<std::wstring>;

class FakePopupHost : public TListPopupHost {
 public:
  TMenuItem& Items() override { return *root; }
  tselectBy SelectBy() const override { return selectBy; }
  tPopupSelected& Selected() override { return selected; }
  void PopupAtCursor() override { calls.push_back(L"popup"); }
  void Reopen(std::shared_ptr<TMenuItem> item, int delay) override {
    calls.push_back(L"reopen " + (item ? item->Caption() : L"-") + L" " + std::to_wstring(delay));
  }
  // As the real menu restores: it walks to the item chosen last, when that is still there.
  void Restore(int delay) override {
    auto item = selected.item.lock();
    const bool reachable = item && root->Contains(item.get());
    calls.push_back(L"restore " + (reachable ? item->Caption() : L"nothing") + L" " +
                    std::to_wstring(delay));
  }
  void Close() override { calls.push_back(L"close"); }
  int ContextMenu(const std::vector<std::wstring>& captions) override {
    contextCaptions = captions;
    return contextChoice;
  }

  std::shared_ptr<TMenuItem> root = TMenuItem::Create();
  tselectBy selectBy = sLMouse;
  tPopupSelected selected;
  std::vector<std::wstring> calls;
  std::vector<std::wstring> contextCaptions;
  int contextChoice = -1;
};

class ScriptedDialogs : public TListDialogs {
 public:
  bool AskYesNo(const std::wstring& text, bool question) override {
    asked.push_back(text + (question ? L" (question)" : L""));
    const bool yes = !answers.empty() && answers.front();
    if (!answers.empty()) answers.pop_front();
    return yes;
  }
  void Warning(const std::wstring& text) override { warnings.push_back(text); }
  // Types the scripted values one after the other until one is accepted; out of values, the
  // user cancels.
  bool InputQuery(const std::wstring& prompt, std::wstring& value,
                  const std::function<std::wstring(const std::wstring&)>& check) override {
    prompts.push_back(prompt + L" [" + value + L"]");
    while (!typed.empty()) {
      const std::wstring v = typed.front();
      typed.pop_front();
      const std::wstring why = check(v);
      if (why.empty()) {
        value = v;
        return true;
      }
      warnings.push_back(why);
    }
    return false;
  }

  std::deque<bool> answers;
  std::deque<std::wstring> typed;
  std::vector<std::wstring> asked, warnings, prompts;
};

Names captionsOf(const TMenuItem& item) {
  Names out;
  for (int i = 0; i < item.Count(); ++i)
    out.push_back(item.Items(i).Caption());
  return out;
}

class ListMenu : public ::testing::Test {
 protected:
  ListMenu() { menu.MakePopup(); }

  // The item at this path of captions in the menu as last built.
  TMenuItem& item(std::initializer_list<std::wstring> path) {
    TMenuItem* at = host.root.get();
    for (const auto& caption : path) {
      TMenuItem* next = nullptr;
      for (int i = 0; i < at->Count() && !next; ++i)
        if (at->Items(i).Caption() == caption) next = &at->Items(i);
      EXPECT_NE(next, nullptr) << text::toUtf8(caption);
      if (!next) return *host.root;
      at = next;
    }
    return *at;
  }
  // Chooses an item as the menu loop does: a left click or a key runs its automatic check
  // and handler; a right or middle click runs the handler alone.
  void choose(std::initializer_list<std::wstring> path, tselectBy by = sLMouse) {
    TMenuItem& chosen = item(path);
    host.selectBy = by;
    host.selected.item = chosen.weak_from_this();
    host.selected.position = visibleIndex(chosen);
    if (by == sLMouse || by == sKeyboard) {
      chosen.Click();
    } else {
      auto self = chosen.shared_from_this();
      chosen.OnClick(chosen);
    }
  }
  std::wstring file(const std::wstring& name) const {
    return ProfileDir(tmp.path()) + name + L".zarn";
  }
  std::string active() const {
    const auto bytes = fileio::readFile(ProfileDir(tmp.path()) + L"ActiveProfile");
    return bytes ? bytes->substr(3) : "<missing>";
  }
  bool exists(const std::wstring& name) const { return fileio::fileExists(file(name)); }

  TempDir tmp;
  FakeProfilePlatform platform;
  ProfiledList list{platform, tmp.path()};
  TListViewZarn& lv = list.lv;
  FakePopupHost host;
  ScriptedDialogs dialogs;
  TListMenu menu{lv, host, dialogs};
};

}  // namespace

TEST_F(ListMenu, IsBuiltFromTheListsStateEachTime) {
  EXPECT_EQ(captionsOf(*host.root), (Names{L"Header", L"GridLines", L"AutoWidth", L"Zebra",
                                           L"GlobalStyle", L"Profiles", L"Columns", L"Defaults"}));
  EXPECT_EQ(captionsOf(item({L"Columns"})),
            (Names{L"Text", L"Note", L"Line", L"Filename", L"Fullfilename"}));
  EXPECT_TRUE(item({L"Columns", L"Filename"}).Checked());
  EXPECT_FALSE(item({L"Columns", L"Fullfilename"}).Checked());
  EXPECT_EQ(captionsOf(item({L"Profiles"})), (Names{L"lv", L"-", L"New"}));
  EXPECT_TRUE(item({L"Profiles", L"lv"}).Checked());
  EXPECT_TRUE(item({L"Header"}).Checked());
  EXPECT_FALSE(item({L"Zebra"}).Checked());
  for (const wchar_t* toggle : {L"Header", L"GridLines", L"AutoWidth", L"Zebra"})
    EXPECT_EQ(item({toggle}).Tag(), 0) << text::toUtf8(toggle);

  // The style engine's submenu and the settings dialog appear once they exist.
  lv.SetGlobalStyleAllow(false);
  lv.SetZebra(true);
  lv.Columns.Delete(0);
  int filled = 0;
  lv.hooks.MakeStylesMenu = [&](TMenuItem& styles) {
    ++filled;
    styles.Add(L"Windows");
  };
  lv.hooks.showSettings = [] {};
  menu.showPopup();
  EXPECT_EQ(host.calls.back(), L"popup");
  EXPECT_EQ(captionsOf(*host.root),
            (Names{L"Header", L"GridLines", L"AutoWidth", L"Zebra", L"Styles", L"Profiles",
                   L"Columns", L"Defaults", L"Settings"}));
  EXPECT_EQ(filled, 1);
  EXPECT_EQ(item({L"Settings"}).Tag(), 1);
  EXPECT_TRUE(item({L"Zebra"}).Checked());
  EXPECT_FALSE(item({L"Columns", L"Text"}).Checked());
}

TEST_F(ListMenu, ZebraTwiceLeavesNoKeyAndWritesTheFileTwice) {
  const auto writes = fileio::writeCount();
  choose({L"Zebra"});
  EXPECT_TRUE(lv.Zebra());
  EXPECT_EQ(TMemIniFileZarn(file(L"lv")).ReadString(L"Settings", L"Zebra", L""), L"True");
  choose({L"Zebra"});
  EXPECT_FALSE(lv.Zebra());
  EXPECT_EQ(fileio::writeCount() - writes, 2u);
  EXPECT_FALSE(TMemIniFileZarn(file(L"lv")).SectionExists(L"Settings"));
  // Right and middle clicks leave it alone, and write nothing.
  choose({L"Zebra"}, sRMouse);
  choose({L"Zebra"}, sMMouse);
  EXPECT_FALSE(lv.Zebra());
  EXPECT_EQ(fileio::writeCount() - writes, 2u);
}

TEST_F(ListMenu, EachToggleWritesItsKeyAtOnce) {
  struct Case {
    const wchar_t* item;
    const wchar_t* key;
    std::function<bool()> value;
  } cases[] = {
      {L"Header", L"ShowColumnHeaders", [&] { return lv.ShowColumnHeaders(); }},
      {L"GridLines", L"GridLines", [&] { return lv.GridLines(); }},
      {L"AutoWidth", L"AutoWidthColumns", [&] { return lv.AutoWidthColumns(); }},
      {L"GlobalStyle", L"GlobalStyle", [&] { return lv.GlobalStyle(); }},
  };
  for (const Case& c : cases) {
    const bool before = c.value();
    const auto writes = fileio::writeCount();
    choose({c.item}, sKeyboard);
    EXPECT_NE(c.value(), before) << text::toUtf8(c.item);
    EXPECT_EQ(fileio::writeCount() - writes, 1u) << text::toUtf8(c.item);
    EXPECT_EQ(TMemIniFileZarn(file(L"lv")).ReadString(L"Settings", c.key, L""),
              before ? L"False" : L"True");
  }
  EXPECT_EQ(list.control.countOf("ShowHeader(0)"), 1);
  // The mark shows the global style in effect.
  menu.MakePopup();
  choose({L"GlobalStyle"});
  EXPECT_EQ(item({L"GlobalStyle"}).Checked(), lv.GlobalStyle());
}

TEST_F(ListMenu, AHiddenColumnStartsHiddenNextTimeAndComesBackWithItsWidth) {
  lv.Columns[3]->SetWidth(150);  // Filename
  lv.saveColumns();
  choose({L"Columns", L"Filename"});
  EXPECT_EQ(list.captions(), (Names{L"Text", L"Note", L"Line"}));
  const TMemIniFileZarn stored(file(L"lv"));
  EXPECT_EQ(stored.ReadString(L"Column3", L"order", L""), L"-1");
  EXPECT_EQ(stored.ReadString(L"Column3", L"width", L""), L"150");

  ProfiledList next(platform, tmp.path());
  EXPECT_EQ(next.captions(), (Names{L"Text", L"Note", L"Line"}));
  EXPECT_EQ(next.lv.defaults.columns[3].order, -1);
  FakePopupHost host2;
  TListMenu menu2(next.lv, host2, dialogs);
  menu2.MakePopup();
  TMenuItem& filename = menu2.columnsItem()->Items(3);
  EXPECT_FALSE(filename.Checked());
  host2.selected.item = filename.weak_from_this();
  // Shown again: at the right end, whatever its design position, with its width.
  next.lv.Columns.Delete(0);
  filename.Click();
  EXPECT_EQ(next.captions(), (Names{L"Note", L"Line", L"Filename"}));
  EXPECT_EQ(next.lv.Columns[2]->Width(), 150);
  EXPECT_TRUE(filename.Checked());
  EXPECT_EQ(TMemIniFileZarn(file(L"lv")).ReadString(L"Column3", L"order", L""), L"2");
}

TEST_F(ListMenu, HidingTheSortColumnIsOneChangeWrittenOnce) {
  lv.sort(false, 2, sAsc);  // Line
  menu.MakePopup();
  const auto writes = fileio::writeCount();
  choose({L"Columns", L"Line"});
  EXPECT_EQ(fileio::writeCount() - writes, 1u);
  EXPECT_TRUE(lv.sortColumns.empty());
  const TMemIniFileZarn stored(file(L"lv"));
  EXPECT_EQ(stored.ReadString(L"Column2", L"order", L""), L"-1");
  EXPECT_FALSE(stored.ValueExists(L"Column2", L"sorted"));
}

TEST_F(ListMenu, NewSwitchRenameAndDeleteChangeTheFilesAndTheActiveProfile) {
  choose({L"Zebra"});
  // New: the current settings go into the new profile, which becomes the active one.
  dialogs.typed = {L"work"};
  choose({L"Profiles", L"New"});
  EXPECT_EQ(dialogs.prompts.back(), L"Profile name: []");
  EXPECT_EQ(active(), "work");
  EXPECT_EQ(TMemIniFileZarn(file(L"work")).ReadString(L"Settings", L"Zebra", L""), L"True");
  EXPECT_EQ(host.calls.back(), L"reopen Profiles 10");
  EXPECT_EQ(captionsOf(*menu.profilesItem()), (Names{L"lv", L"work", L"-", L"New"}));
  EXPECT_TRUE(item({L"Profiles", L"work"}).Checked());

  // Switch: the other profile's settings apply at once.
  choose({L"Zebra"});  // off in work
  choose({L"Profiles", L"lv"});
  EXPECT_EQ(active(), "lv");
  EXPECT_TRUE(lv.Zebra());
  EXPECT_EQ((std::vector<std::wstring>(host.calls.end() - 2, host.calls.end())),
            (Names{L"close", L"reopen Profiles 10"}));
  // Choosing the active one again does nothing.
  const auto calls = host.calls.size();
  choose({L"Profiles", L"lv"}, sKeyboard);
  EXPECT_EQ(host.calls.size(), calls);

  // Rename, from the profile's context menu: the file moves and the active name follows.
  dialogs.typed = {L"home"};
  host.contextChoice = 0;
  choose({L"Profiles", L"lv"}, sRMouse);
  EXPECT_EQ(host.contextCaptions, (Names{L"Rename", L"Delete"}));
  EXPECT_EQ(dialogs.prompts.back(), L"Profile name: [lv]");
  EXPECT_FALSE(exists(L"lv"));
  EXPECT_TRUE(exists(L"home"));
  EXPECT_EQ(active(), "home");
  EXPECT_EQ(lv.profile->Name(), L"home");
  EXPECT_TRUE(lv.Zebra());
  EXPECT_EQ(host.calls.back(), L"restore home 10");

  // Delete the active profile: the one above it takes over.
  host.contextChoice = 1;
  dialogs.answers = {true};
  choose({L"Profiles", L"work"}, sRMouse);
  EXPECT_FALSE(exists(L"work"));
  EXPECT_EQ(dialogs.asked.back(), L"Delete profile work? (question)");
  EXPECT_EQ(lv.profile->Name(), L"home");  // work was not active
  dialogs.answers = {true};
  choose({L"Profiles", L"home"}, sRMouse);
  // The only profile gone: the list's own name, whose file does not exist, and the settings
  // stay as they are.
  EXPECT_FALSE(exists(L"home"));
  EXPECT_EQ(active(), "lv");
  EXPECT_TRUE(lv.Zebra());
  EXPECT_EQ(captionsOf(*menu.profilesItem()), (Names{L"lv", L"-", L"New"}));
  EXPECT_EQ(host.calls.back(), L"reopen Profiles 10");
}

TEST_F(ListMenu, DeletingTheActiveProfileHandsOverToItsNeighbour) {
  for (const wchar_t* name : {L"a", L"b", L"c"})
    WriteFile(file(name), "[Settings]\r\nZebra=True\r\n");
  struct Case {
    const wchar_t* active;
    const char* next;
  } cases[] = {{L"a", "b"}, {L"c", "b"}, {L"b", "a"}};
  for (const Case& c : cases) {
    lv.profile->SetName(c.active);
    lv.profile->saveName();
    menu.MakePopup();
    host.contextChoice = 1;
    dialogs.answers = {true};
    choose({L"Profiles", c.active}, sRMouse);
    EXPECT_EQ(active(), c.next) << text::toUtf8(c.active);
    WriteFile(file(c.active), "[Settings]\r\nZebra=True\r\n");
  }
}

TEST_F(ListMenu, DeleteAnsweredNoChangesNothingAndTheMenuComesBackAtTheSameItem) {
  WriteFile(file(L"other"), "[Settings]\r\nZebra=True\r\n");
  menu.MakePopup();
  TMenuItem& profiles = *menu.profilesItem();
  const Names before = captionsOf(profiles);
  const TMenuItem* other = &item({L"Profiles", L"other"});
  host.contextChoice = 1;
  dialogs.answers = {false};
  choose({L"Profiles", L"other"}, sRMouse);
  EXPECT_TRUE(exists(L"other"));
  EXPECT_EQ(captionsOf(profiles), before);
  EXPECT_EQ(&item({L"Profiles", L"other"}), other);  // not rebuilt
  EXPECT_EQ(host.calls.back(), L"restore other 10");

  // Yes rebuilds the submenu: the remembered item is gone, and forgotten.
  dialogs.answers = {true};
  choose({L"Profiles", L"other"}, sRMouse);
  EXPECT_FALSE(exists(L"other"));
  EXPECT_TRUE(host.selected.item.expired());
  EXPECT_EQ(host.calls.back(), L"reopen Profiles 10");
}

TEST_F(ListMenu, ARenameOntoAnotherProfileFailsAndChangesNothing) {
  WriteFile(file(L"other"), "[Settings]\r\nGridLines=True\r\n");
  choose({L"Zebra"});
  menu.MakePopup();
  // A name that cannot name a file is refused in the box first, with the reason.
  dialogs.typed = {L"a/b", L"other"};
  host.contextChoice = 0;
  choose({L"Profiles", L"lv"}, sRMouse);
  ASSERT_EQ(dialogs.warnings.size(), 2u);
  EXPECT_EQ(dialogs.warnings[0].rfind(L"Incorrect profile name", 0), 0u);
  EXPECT_NE(dialogs.warnings[1].find(L"could not be renamed"), std::wstring::npos);
  EXPECT_TRUE(exists(L"lv"));
  EXPECT_EQ(TMemIniFileZarn(file(L"other")).ReadString(L"Settings", L"GridLines", L""), L"True");
  EXPECT_FALSE(TMemIniFileZarn(file(L"other")).ValueExists(L"Settings", L"Zebra"));
  EXPECT_EQ(lv.profile->Name(), L"lv");
  EXPECT_FALSE(lv.GridLines());
  EXPECT_EQ(item({L"Profiles", L"lv"}).Caption(), L"lv");
  EXPECT_EQ(host.calls.back(), L"restore lv 10");

  // A change of letter case alone is a rename of the same profile.
  dialogs.typed = {L"LV"};
  choose({L"Profiles", L"lv"}, sRMouse);
  EXPECT_EQ(lv.profile->Name(), L"LV");
  EXPECT_EQ(active(), "LV");
  EXPECT_TRUE(lv.Zebra());
}

TEST_F(ListMenu, ProfileNamesAreComparedAsTheFileSystemDoes) {
  WriteFile(file(L"my "), "[Settings]\r\nGridLines=True\r\n");
  // ActiveProfile names the file lv.zarn in other letter case.
  lv.saveSettings();
  lv.profile->SetName(L"LV");
  lv.profile->saveName();
  menu.MakePopup();
  EXPECT_EQ(captionsOf(*menu.profilesItem()), (Names{L"lv", L"my ", L"-", L"New"}));
  EXPECT_TRUE(item({L"Profiles", L"lv"}).Checked());
  const auto calls = host.calls.size();
  choose({L"Profiles", L"lv"});
  EXPECT_EQ(host.calls.size(), calls);
  EXPECT_EQ(lv.profile->Name(), L"LV");
  // A name ending in a blank is a profile of its own, found and chosen.
  choose({L"Profiles", L"my "});
  EXPECT_EQ(active(), "my ");
  EXPECT_TRUE(lv.GridLines());
  ProfiledList next(platform, tmp.path());
  EXPECT_EQ(next.lv.profile->Name(), L"my ");
  EXPECT_TRUE(next.lv.GridLines());
}

TEST_F(ListMenu, DefaultsAskFirst) {
  choose({L"Zebra"});
  choose({L"Columns", L"Text"});
  dialogs.answers = {false};
  choose({L"Defaults"});
  EXPECT_EQ(dialogs.asked.back(), L"Defaults will be loaded. Are you sure?");
  EXPECT_TRUE(lv.Zebra());
  EXPECT_EQ((std::vector<std::wstring>(host.calls.end() - 2, host.calls.end())),
            (Names{L"close", L"restore Defaults 10"}));
  dialogs.answers = {true};
  choose({L"Defaults"});
  EXPECT_FALSE(lv.Zebra());
  EXPECT_EQ(list.captions(), (Names{L"Text", L"Note", L"Line", L"Filename"}));
  EXPECT_EQ(FileLines(file(L"lv")), (std::vector<std::string>{}));
}
