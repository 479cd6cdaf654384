// The list settings dialog without its window: the controls filled from the list, every change
// shown in the list at once and written only by Ok or Save, Cancel going back to the profile,
// Default showing the design, and the two events the list's owner binds.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "listview/settings/list_menu.h"
#include "listview/settings/list_settings.h"
#include "profiled_list.h"

namespace {

using Names = std::vector<std::wstring>;

// Drives TListviewZarnSettings as a user would, but through its controls structure and click
// handlers instead of a window. The fixture puts a ProfiledList on a temporary profile directory,
// and open() builds the dialog over that list with scripted answers. A test edits form->controls,
// applies the edit with control2settings or a handler, then compares three places: the live list,
// the controls, and the .zarn file or the write count. Applying and storing are separate steps, so
// many checks look at the list and the file in turn.
class AnsweringDialogs : public TListDialogs {
 public:
  bool AskYesNo(const std::wstring& text, bool) override {
    asked.push_back(text);
    return yes;
  }
  void Warning(const std::wstring& text) override { warnings.push_back(text); }
  bool InputQuery(const std::wstring&, std::wstring&,
                  const std::function<std::wstring(const std::wstring&)>&) override {
    // Behaves like a cancelled box. Profile names reach the dialog through the function given in
    // open() instead.
    return false;
  }
  bool yes = true;
  std::vector<std::wstring> asked, warnings;
};

class ListSettings : public ::testing::Test {
 protected:
  std::wstring file(const std::wstring& name = L"lv") const {
    return ProfileDir(tmp.path()) + name + L".zarn";
  }
  // Opens a dialog on the list, as the "Settings" item does.
  TListviewZarnSettings& open() {
    // The names in typed are used up in order, and an empty string is returned once they run out.
    // Opening again destroys the previous form, so a reference from an earlier open() must not be
    // used after that.
    form = std::make_unique<TListviewZarnSettings>(lv, dialogs, [this](const std::wstring&) {
      if (typed.empty()) return std::wstring();
      std::wstring name = typed.front();
      typed.pop_front();
      return name;
    });
    // Fills the controls from the list, so whatever a test wants to see in them must be set on the
    // list before open().
    form->FormCreate();
    return *form;
  }
  // Searches by name, not caption, so a row is still found after its caption was edited. For an
  // unknown name the test is marked failed and the first row is returned, only to have something
  // to refer to; that needs at least one row.
  tSettingsColumnRow& row(const std::wstring& name) {
    for (auto& r : form->controls.columns)
      if (r.name == name) return r;
    ADD_FAILURE() << text::toUtf8(name);
    return form->controls.columns.front();
  }
  Names rowNames() const {
    Names out;
    for (const auto& r : form->controls.columns)
      out.push_back(r.name + (r.checked ? L"" : L" (hidden)"));
    return out;
  }

  // The order of the members matters: list is built from platform and tmp, and lv refers into
  // list. The form comes last, so it is destroyed first, while the list, dialogs and names it uses
  // still exist.
  TempDir tmp;
  FakeProfilePlatform platform;
  ProfiledList list{platform, tmp.path()};
  TListViewZarn& lv = list.lv;
  AnsweringDialogs dialogs;
  std::deque<std::wstring> typed;
  std::unique_ptr<TListviewZarnSettings> form;
};

TEST_F(ListSettings, RowsAreTheShownColumnsInOrderThenTheHiddenOnesInDesignOrder) {
  // Set while Note is still at index 1. After the move Note is at index 2, so the width check
  // below shows that row data follows the column and not the position.
  lv.Columns[1]->SetWidth(77);
  lv.moveColumn(2, 0);  // Line first
  open();
  EXPECT_EQ(rowNames(), (Names{L"Line", L"Text", L"Note", L"Filename", L"Fullfilename (hidden)"}));
  // Line is the first row but keeps 2, its place in the design.
  EXPECT_EQ(row(L"Line").designIndex, 2);
  EXPECT_EQ(row(L"Note").width, 77);
  EXPECT_EQ(row(L"Fullfilename").designIndex, 4);
}

TEST_F(ListSettings, UncheckingRowsHidesColumnsAndNothingIsWrittenBeforeSave) {
  // Taken before open(), so the later comparison covers opening the dialog as well as applying
  // changes.
  const auto writes = fileio::writeCount();
  TListviewZarnSettings& s = open();
  row(L"Note").checked = false;
  row(L"Filename").checked = false;
  s.control2settings();
  EXPECT_EQ(list.captions(), (Names{L"Text", L"Line"}));
  // What the editor does not show stays: Line is still an integer column.
  EXPECT_EQ(lv.Columns[1]->DataType(), cInteger);
  EXPECT_EQ(fileio::writeCount(), writes);

  // Hiding every column is allowed. The rows outlive their columns, which is how Fullfilename can
  // be shown again from an empty list.
  for (auto& r : s.controls.columns)
    r.checked = false;
  s.control2settings();
  EXPECT_EQ(lv.Columns.Count(), 0);

  row(L"Fullfilename").checked = true;
  s.control2settings();
  EXPECT_EQ(list.captions(), (Names{L"Fullfilename"}));
  s.SaveBitBtnClick();
  const TMemIniFileZarn stored(file());
  // Files number columns by design position: Note is Column1, hidden as -1, and Fullfilename is
  // Column4, now the only shown column and so at order 0.
  EXPECT_EQ(stored.ReadString(L"Column1", L"order", L""), L"-1");
  EXPECT_EQ(stored.ReadString(L"Column4", L"order", L""), L"0");
}

TEST_F(ListSettings, ARowMovedToTheTopIsTheLeftmostColumnWithItsEditedCells) {
  TListviewZarnSettings& s = open();
  row(L"Filename").caption = L"File";
  row(L"Filename").width = 140;
  row(L"Filename").alignment = taRightJustify;
  // Moving a row also applies the controls: the cells edited just above reach the list without a
  // call to control2settings.
  s.MoveColumnRow(3, 0);
  EXPECT_EQ(list.captions(), (Names{L"File", L"Text", L"Note", L"Line"}));
  EXPECT_EQ(lv.Columns[0]->Width(), 140);
  EXPECT_EQ(lv.Columns[0]->Alignment(), taRightJustify);
  // Holds design indexes from left to right: Filename, design index 3, now comes before 0, 1 and
  // 2. The hidden column 4 is not in it.
  EXPECT_EQ(lv.ColumnsOrder.order, (std::vector<int>{3, 0, 1, 2}));
}

TEST_F(ListSettings, AZebraColourChangeThenCancelBringsBackTheProfilesColour) {
  lv.SetZebraColor(0x123456);
  lv.saveSettings();
  TListviewZarnSettings& s = open();
  EXPECT_EQ(s.controls.ZebraColor, 0x123456);
  EXPECT_FALSE(s.controls.ZebraDeltaColorEnabled);
  s.controls.ZebraColor = clDefault;
  s.ZebraColorChange();
  EXPECT_EQ(lv.ZebraColor(), clDefault);
  // The delta can be edited only while the zebra colour is clDefault; with the fixed colour above
  // it was disabled.
  EXPECT_TRUE(s.controls.ZebraDeltaColorEnabled);
  // The file still has the old colour, written in decimal: 0x123456 is 18 * 65536 + 52 * 256 + 86
  // = 1193046.
  EXPECT_EQ(TMemIniFileZarn(file()).ReadString(L"Settings", L"ZebraColor", L""), L"1193046");
  s.CancelButtonClick();
  EXPECT_TRUE(s.Released);
  EXPECT_EQ(lv.ZebraColor(), 0x123456);
}

TEST_F(ListSettings, DefaultThenSaveRemovesEveryOverrideAndDefaultThenCancelKeepsThem) {
  lv.SetZebra(true);
  lv.SetGridLines(true);
  lv.Columns[0]->SetCaption(L"Line text");
  lv.saveSettings();
  const auto saved = FileLines(file());
  // Makes sure there are overrides to lose; without a [Settings] section the checks after Save
  // would pass for nothing.
  ASSERT_NE(std::find(saved.begin(), saved.end(), "[Settings]"), saved.end());

  // Default then Cancel: the list shows the design for a moment, the profile stays.
  {
    TListviewZarnSettings& s = open();
    s.DefaultButtonClick();
    EXPECT_FALSE(lv.Zebra());
    EXPECT_FALSE(s.controls.Zebra);
    EXPECT_EQ(row(L"Text").caption, L"Text");
    EXPECT_EQ(FileLines(file()), saved);
    s.CancelButtonClick();
    EXPECT_TRUE(lv.Zebra());
    EXPECT_EQ(lv.Columns[0]->Caption(), L"Line text");
    EXPECT_EQ(FileLines(file()), saved);
  }

  TListviewZarnSettings& s = open();
  s.DefaultButtonClick();
  s.SaveBitBtnClick();
  EXPECT_FALSE(s.Released);  // Save keeps the dialog open
  const TMemIniFileZarn stored(file());
  EXPECT_FALSE(stored.SectionExists(L"Settings"));
  // Each column keeps only its name and, hidden or moved, its order.
  EXPECT_EQ(stored.ReadString(L"Column0", L"caption", L"<none>"), L"<none>");
  // The design hides Fullfilename, which is why order=-1 may remain. A width, a caption or another
  // order in any line would be an override that survived.
  for (const std::string& line : FileLines(file()))
    EXPECT_TRUE(line.empty() || line[0] == '[' || line.rfind("name=", 0) == 0 || line == "order=-1")
        << line;
}

TEST_F(ListSettings, EachControlReachesItsProperty) {
  TListviewZarnSettings& s = open();
  tListSettingsControls& c = s.controls;
  c.Color = 0x0000FF;
  c.HeaderColor = 0x00FF00;
  c.EditInterval = 300;
  c.FindInterval = 1500;
  c.PopupInterval = 900;
  c.ZebraDeltaColor = 50;
  c.StyleElements = seClient | seBorder;
  c.ShowColumnHeaders = false;
  c.GridLines = true;
  c.AutoWidthColumns = false;
  c.Zebra = true;
  s.control2settings();
  EXPECT_EQ(lv.Color(), 0x0000FF);
  EXPECT_EQ(lv.HeaderColor(), 0x00FF00);
  EXPECT_EQ(lv.EditInterval, 300);
  EXPECT_EQ(lv.FindInterval, 1500);
  EXPECT_EQ(lv.PopupInterval, 900);
  EXPECT_EQ(lv.ZebraDeltaColor(), 50);
  EXPECT_EQ(lv.StyleElements(), seClient | seBorder);
  EXPECT_FALSE(lv.ShowColumnHeaders());
  EXPECT_TRUE(lv.GridLines());
  EXPECT_FALSE(lv.AutoWidthColumns());
  EXPECT_TRUE(lv.Zebra());
  // A spin edit emptied by the user leaves its setting alone.
  c.EditInterval.reset();
  s.control2settings();
  EXPECT_EQ(lv.EditInterval, 300);

  // The header font is the list's font until it is enabled, and only then applied.
  TFontData big;
  big.assignFrom(lv.Font());
  big.name = L"Courier New";
  big.height = -20;
  // Chosen while the header font is disabled, so this font is dropped and not kept for later: the
  // same call is needed again after enabling.
  s.FontChosen(true, big);
  EXPECT_FALSE(lv.HeaderFontEnable());
  EXPECT_NE(lv.HeaderFont().name, L"Courier New");
  c.HeaderFontEnable = true;
  s.HeaderFontEnableClick();
  EXPECT_TRUE(c.HeaderFontButtonEnabled);
  s.FontChosen(true, big);
  EXPECT_EQ(lv.HeaderFont().name, L"Courier New");
  // The caption shows points, not the height: 20 pixels at 96 per inch are 20 * 72 / 96 = 15.
  EXPECT_EQ(c.HeaderFontCaption, L"Courier New 15");
}

TEST_F(ListSettings, TheOwnersEventsSeeTheFilledControlsAndMayChangeThemBeforeTheyApply) {
  std::vector<std::string> calls;
  lv.OnSettingsEditorRead = [&](TListviewZarnSettings& s) {
    calls.push_back("read, rows " + std::to_string(s.controls.columns.size()));
  };
  lv.OnSettingsEditorWrite = [&](TListviewZarnSettings& s) {
    calls.push_back(s.UpdatingCtrl ? "write while updating" : "write");
    // Runs before the controls are applied, so this value replaces the 0x000001 that the test puts
    // in the control.
    s.controls.Color = 0x00ABCDEF;  // the owner keeps its colour
  };
  TListviewZarnSettings& s = open();
  EXPECT_EQ(calls, (std::vector<std::string>{"read, rows 5"}));
  s.controls.Color = 0x000001;
  s.control2settings();
  EXPECT_EQ(lv.Color(), 0x00ABCDEF);
  // While the controls are filled, their changes are not applied and the owner is not asked.
  s.OnControlsChanged = [&] { s.control2settings(); };
  // Default refills the controls, and the handler bound above tries to apply them on each change.
  // The expected calls gain a "read" but no second "write", so those attempts are held off during
  // the fill.
  s.DefaultButtonClick();
  EXPECT_EQ(calls, (std::vector<std::string>{"read, rows 5", "write", "read, rows 5"}));
}

TEST_F(ListSettings, ProfilesSwitchNewAndCancelReturnToTheStoredOne) {
  lv.SetZebra(true);
  lv.saveSettings();
  typed = {L"second"};
  TListviewZarnSettings& s = open();
  EXPECT_EQ(s.controls.ProfileItems, (Names{L"lv"}));
  s.controls.GridLines = true;
  s.control2settings();
  // The new profile takes the list's present settings, including the grid lines that were applied
  // but never saved to "lv".
  s.NewProfileClick();
  EXPECT_EQ(s.controls.ProfileItems, (Names{L"lv", L"second"}));
  EXPECT_EQ(s.controls.Profile, 1);
  EXPECT_EQ(TMemIniFileZarn(file(L"second")).ReadString(L"Settings", L"GridLines", L""), L"True");

  // Back to "lv" in the box: its settings show, but only Ok or Save would store the choice.
  s.controls.Profile = 0;
  s.ProfilesChange();
  EXPECT_EQ(lv.profile->Name(), L"lv");
  // Loaded from the file of "lv", which never received the grid lines.
  EXPECT_FALSE(lv.GridLines());
  s.CancelButtonClick();
  // New had already stored "second" as the active profile, while the choice in the box was not
  // stored, so Cancel returns there.
  EXPECT_EQ(lv.profile->Name(), L"second");
  EXPECT_TRUE(lv.GridLines());
}

TEST_F(ListSettings, DeletingAndRenamingProfilesChangeTheirFiles) {
  lv.saveSettings();
  lv.profile->New(L"other");
  lv.saveSettings();
  TListviewZarnSettings& s = open();
  ASSERT_EQ(s.controls.ProfileItems, (Names{L"lv", L"other"}));
  ASSERT_EQ(s.controls.Profile, 1);

  // Renaming onto an existing profile is refused and moves nothing.
  typed = {L"LV"};
  // "LV" differs from the existing "lv" only in case and still counts as taken.
  s.RenameProfileBitBtnClick();
  EXPECT_EQ(dialogs.warnings.size(), 1u);
  EXPECT_TRUE(fileio::fileExists(file(L"other")));
  EXPECT_EQ(lv.profile->Name(), L"other");

  typed = {L"third"};
  s.RenameProfileBitBtnClick();
  EXPECT_FALSE(fileio::fileExists(file(L"other")));
  EXPECT_TRUE(fileio::fileExists(file(L"third")));
  EXPECT_EQ(s.controls.ProfileItems, (Names{L"lv", L"third"}));
  EXPECT_EQ(lv.profile->Name(), L"third");

  dialogs.yes = false;
  s.DeleteProfileBitBtnClick();
  EXPECT_TRUE(fileio::fileExists(file(L"third")));
  dialogs.yes = true;
  s.DeleteProfileBitBtnClick();
  EXPECT_EQ(dialogs.asked.back(), L"Delete third profile?");
  EXPECT_FALSE(fileio::fileExists(file(L"third")));
  EXPECT_EQ(s.controls.ProfileItems, (Names{L"lv"}));
  // The deleted profile was the active one, so the one left takes over.
  EXPECT_EQ(lv.profile->Name(), L"lv");
}

}  // namespace
