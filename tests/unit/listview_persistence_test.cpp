// Column and settings persistence: what a profile holds (only what differs from the design),
// what a new list makes of it, the matching of saved columns to the list's, the repair of
// damaged orders, the unreadable profile that must not be overwritten, and the one batch a
// profile is loaded in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "profiled_list.h"

namespace {

using Lines = std::vector<std::string>;

class Persistence : public ::testing::Test {
 protected:
  // The default name is the profile the tests' ProfiledList works with, so a bare file() is the
  // file its saves reach and its constructor loads.
  std::wstring file(const std::wstring& name = L"lv") const {
    return ProfileDir(tmp.path()) + name + L".zarn";
  }

  // Each test gets its own fixture and so an empty folder. Two lists built one after the other in
  // one test share it, which is how the tests play a second session.
  TempDir tmp;
  FakeProfilePlatform platform;
};

// Appends one column per caption in the order given, so the index of a caption is also the design
// position of its column.
void ThreeColumns(TListViewZarn& lv, std::vector<const wchar_t*> captions) {
  for (const wchar_t* c : captions)
    lv.Columns.Add()->SetCaption(c);
}

// The invariants of the order table: each shown position names a default whose record
// remembers that position, and each other default is hidden.
void ExpectOrderTableConsistent(const TListViewZarn& lv) {
  // A failed ASSERT leaves only this helper, not the calling test; here it also keeps the loop
  // below from indexing with a broken table.
  ASSERT_EQ(lv.ColumnsOrder.count(), lv.Columns.Count());
  std::vector<int> seen(lv.defaults.columns.size(), 0);
  for (int p = 0; p < lv.ColumnsOrder.count(); ++p) {
    const int d = lv.ColumnsOrder.order[static_cast<std::size_t>(p)];
    ASSERT_GE(d, 0);
    ASSERT_LT(d, static_cast<int>(lv.defaults.columns.size()));
    EXPECT_EQ(lv.defaults.columns[static_cast<std::size_t>(d)].order, p);
    ++seen[static_cast<std::size_t>(d)];
  }
  // A default listed at two positions would show one column twice. One listed nowhere must say -1
  // itself, or its record would claim a position that another column holds.
  for (std::size_t d = 0; d < seen.size(); ++d) {
    EXPECT_LE(seen[d], 1);
    if (seen[d] == 0) {
      EXPECT_EQ(lv.defaults.columns[d].order, -1);
    }
  }
}

}  // namespace

TEST_F(Persistence, AFreshProfileSavesNoSettingsAndOnlyNameAndOrderOfEachColumn) {
  ProfiledList a(platform, tmp.path());
  // The write counter runs on across tests, so only differences between two readings mean
  // anything.
  const auto writes = fileio::writeCount();
  a.lv.saveSettings();
  // A shown column in its design place needs no order key. Fullfilename is hidden, and its
  // order=-1 is written even in a fresh profile.
  EXPECT_EQ(FileLines(file()), (Lines{"[Column0]", "name=Text", "", "[Column1]", "name=Note", "",
                                      "[Column2]", "name=Line", "", "[Column3]", "name=Filename",
                                      "", "[Column4]", "name=Fullfilename", "order=-1", ""}));
  EXPECT_EQ(FileLines(ProfileDir(tmp.path()) + L"ActiveProfile"), (Lines{"lv"}));
  // Nothing changed since: the profile is not written again.
  const auto afterFirst = fileio::writeCount();
  EXPECT_EQ(afterFirst - writes, 2u);  // the profile and ActiveProfile
  a.lv.saveColumns();
  a.lv.saveColumns();
  EXPECT_EQ(fileio::writeCount(), afterFirst);
}

TEST_F(Persistence, TheLayoutAndTheLookComeBackInTheNextSessionAndDefaultsClearThem) {
  // A style file of the list's styles folder, which the style engine reads when it is named.
  const std::wstring styles = fileio::joinPath(tmp.path(), L"Styles");
  std::filesystem::create_directories(fileio::toFsPath(styles));
  // The stream is a temporary: it is flushed and closed at the end of this statement, so the style
  // file is complete before a list looks for it.
  std::ofstream(fileio::toFsPath(fileio::joinPath(styles, L"aqua.vsf")), std::ios::binary)
      << "[BookmarksZarn Style]\nName=Aqua\nBackground=#102030\nText=#F0F0F0\n"
         "Selection=#2060A0\nHotRow=#203040\nHeader=#304050\nHeaderHot=#405060\n"
         "HeaderPressed=#506070\nHeaderText=#E0E0E0\nGridLines=#112233\nBorder=#445566\n";
  // Both sessions run this same setup, so they measure the profile against the same design. Any
  // difference seen in the second list must then come from the file.
  const auto design = [this](TListViewZarn& lv) {
    PanelColumns(lv);
    lv.ModulePath = tmp.path() + fileio::kSeparator;
  };
  {
    // The inner block ends the first session before the file is examined and before the second
    // list opens it.
    ProfiledList a(platform, tmp.path(), design);
    TListViewZarn& lv = a.lv;
    lv.Columns[0]->SetWidth(700);
    lv.Columns[1]->SetCaption(L"Comment");
    lv.Columns[2]->SetAlignment(taRightJustify);
    // Deleting a shown column only hides it: its default stays at index 3 with order -1, which is
    // what lets restoreDefaults bring it back further down.
    lv.Columns.Delete(3);  // Filename
    lv.SetZebra(true);
    lv.SetGridLines(true);
    lv.SetShowColumnHeaders(false);
    lv.SetColor(0x123456);
    lv.SetZebraDeltaColor(20);
    lv.PopupInterval = 1500;
    lv.SetStyleElements(seClient | seBorder);
    TFontData verdana;
    verdana.name = L"Verdana";
    verdana.height = -12;
    verdana.style = 1;
    lv.SetFont(verdana);
    lv.SetHeaderFontEnable(true);
    TFontData header = verdana;
    header.height = -14;
    lv.SetHeaderFont(header);
    lv.setStyle(L"Aqua", L"aqua.vsf");
    // Line is still at position 2, because the column deleted above stood after it.
    lv.sort(false, 2, sDesc);  // Line
    lv.saveSettings();
  }
  // A separate reader of the file on disk, so these checks see what was really written and not
  // what the list holds in memory.
  const TMemIniFileZarn stored(file());
  EXPECT_EQ(stored.ReadString(L"Settings", L"Zebra", L""), L"True");
  EXPECT_EQ(stored.ReadString(L"Settings", L"Style", L""), L"Aqua\u2588aqua.vsf");
  EXPECT_EQ(stored.ReadString(L"Settings", L"Font", L""),
            L"Verdana\u2588-12\u25880\u25881\u25881\u25880");
  // PopupInterval was changed and FindInterval was not, so the latter must leave no key.
  EXPECT_FALSE(stored.ValueExists(L"Settings", L"FindInterval"));
  EXPECT_EQ(stored.ReadString(L"Column3", L"order", L""), L"-1");
  // A hidden column keeps just enough to be matched again and to stay hidden; no width or other
  // setting is stored for it.
  EXPECT_EQ(stored.ReadSection(L"Column3"), (std::vector<std::wstring>{L"name", L"order"}));

  ProfiledList b(platform, tmp.path(), design);
  TListViewZarn& lv = b.lv;
  EXPECT_EQ(b.captions(), (std::vector<std::wstring>{L"Text", L"Comment", L"Line"}));
  EXPECT_EQ(lv.Columns[0]->Width(), 700);
  EXPECT_EQ(lv.Columns[2]->Alignment(), taRightJustify);
  // defaults is indexed by design position and Columns by shown position: index 3 is still
  // Filename here although only three columns are shown.
  EXPECT_EQ(lv.defaults.columns[3].order, -1);
  ASSERT_EQ(lv.sortColumns.size(), 1u);
  // Sort keys are pointers to the list's own columns, so the loaded key has to be the new list's
  // column, found again through the saved section.
  EXPECT_EQ(lv.sortColumns[0], lv.Columns[2]);
  EXPECT_EQ(lv.Columns[2]->Sorted(), sDesc);
  EXPECT_TRUE(lv.Zebra());
  EXPECT_TRUE(lv.GridLines());
  EXPECT_FALSE(lv.ShowColumnHeaders());
  EXPECT_EQ(lv.Color(), 0x123456);
  EXPECT_EQ(lv.ZebraDeltaColor(), 20);
  EXPECT_EQ(lv.PopupInterval, 1500);
  EXPECT_EQ(lv.StyleElements(), seClient | seBorder);
  EXPECT_EQ(lv.Font().name, L"Verdana");
  EXPECT_EQ(lv.Font().style, 1);
  EXPECT_TRUE(lv.HeaderFontEnable());
  EXPECT_EQ(lv.HeaderFont().height, -14);
  EXPECT_EQ(lv.StyleName(), L"Aqua");
  EXPECT_EQ(lv.styleFile(), L"aqua.vsf");
  // The design stays the measure, whatever the profile brought.
  EXPECT_FALSE(lv.defaults.Zebra);
  // Saving writes what differs from the defaults. If loading changed them too, the next save would
  // find no difference and drop the user's settings.
  EXPECT_EQ(lv.defaults.Font.name, L"Tahoma");

  // With true the cleared profile is written at once. The file then exists but is empty, which
  // FileLines reports differently from a missing one.
  lv.restoreDefaults(true);
  EXPECT_EQ(b.captions(), (std::vector<std::wstring>{L"Text", L"Note", L"Line", L"Filename"}));
  EXPECT_TRUE(lv.sortColumns.empty());
  EXPECT_FALSE(lv.Zebra());
  EXPECT_TRUE(lv.ShowColumnHeaders());
  EXPECT_EQ(lv.Font().name, L"Tahoma");
  EXPECT_FALSE(lv.HeaderFontEnable());
  EXPECT_EQ(lv.StyleName(), L"");
  EXPECT_EQ(FileLines(file()), (Lines{}));
  // A save straight after the restore must find nothing that differs, or the cleared settings
  // would creep back into the file.
  lv.saveSettings();
  EXPECT_FALSE(TMemIniFileZarn(file()).SectionExists(L"Settings"));
}

TEST_F(Persistence, RestoringDefaultsWithoutSavingLeavesTheFileUntilTheNextSave) {
  {
    ProfiledList a(platform, tmp.path());
    a.lv.SetZebra(true);
    a.lv.Columns.Delete(0);
    a.lv.saveSettings();
  }
  ProfiledList b(platform, tmp.path());
  const Lines before = FileLines(file());
  // Counted after the second list is built, so a write during loading could not hide one made by
  // the restore.
  const auto writes = fileio::writeCount();
  b.lv.restoreDefaults(false);
  EXPECT_FALSE(b.lv.Zebra());
  // The design shows four of its five columns, so the deleted one is back and Fullfilename stays
  // hidden.
  EXPECT_EQ(b.lv.Columns.Count(), 4);
  // Saving the profile directly shows that the restore left no pending change in it: the list is
  // back at the design while the file still describes the old look.
  b.lv.profile->save();
  EXPECT_EQ(fileio::writeCount(), writes);
  EXPECT_EQ(FileLines(file()), before);
  // Now the list itself is compared with the design, so the Settings section goes, and so does the
  // order=-1 that had hidden Column0.
  b.lv.saveSettings();
  const TMemIniFileZarn stored(file());
  EXPECT_FALSE(stored.SectionExists(L"Settings"));
  EXPECT_FALSE(stored.ValueExists(L"Column0", L"order"));
}

TEST_F(Persistence, SavedColumnsAreMatchedByTheirDesignCaption) {
  // Saved by a form with A, B, C, B moved first and C widened.
  {
    ProfiledList a(platform, tmp.path(), [](TListViewZarn& lv) {
      ThreeColumns(lv, {L"A", L"B", L"C"});
    });
    // The order becomes B, A, C: A is saved with 1 and B with 0, while C stays at 2.
    a.lv.moveColumn(1, 0);
    a.lv.Columns[2]->SetWidth(120);
    a.lv.saveColumns();
  }
  // Loaded into a form with A, C, D: A and C keep their order, D comes last, B's section goes,
  // and the repaired layout is written back once.
  const auto writes = fileio::writeCount();
  ProfiledList b(platform, tmp.path(), [](TListViewZarn& lv) {
    ThreeColumns(lv, {L"A", L"C", L"D"});
  });
  // The single write happens inside the constructor, without any call to save.
  EXPECT_EQ(fileio::writeCount() - writes, 1u);
  EXPECT_EQ(b.captions(), (std::vector<std::wstring>{L"A", L"C", L"D"}));
  EXPECT_EQ(b.lv.Columns[1]->Width(), 120);
  // Without B, the saved places 1 and 2 of A and C close up to 0 and 1, and D, which has no
  // section, takes 2.
  EXPECT_EQ(b.lv.ColumnsOrder.order, (std::vector<int>{0, 1, 2}));
  const TMemIniFileZarn stored(file());
  // Sections are numbered by the design of the current form. C moves from Column2 to Column1 and
  // takes its width along; Column2 now belongs to D and must not inherit that width.
  EXPECT_EQ(stored.ReadString(L"Column1", L"name", L""), L"C");
  EXPECT_EQ(stored.ReadString(L"Column1", L"width", L""), L"120");
  EXPECT_EQ(stored.ReadString(L"Column2", L"name", L""), L"D");
  EXPECT_FALSE(stored.ValueExists(L"Column2", L"width"));
  for (const auto& section : stored.ReadSections())
    EXPECT_FALSE(stored.ValueExists(section, L"order")) << text::toUtf8(section);
  // Now the profile fits the form: the next session writes nothing.
  const auto settled = fileio::writeCount();
  ProfiledList c(platform, tmp.path(), [](TListViewZarn& lv) {
    ThreeColumns(lv, {L"A", L"C", L"D"});
  });
  EXPECT_EQ(fileio::writeCount(), settled);
  EXPECT_EQ(c.captions(), (std::vector<std::wstring>{L"A", L"C", L"D"}));
}

TEST_F(Persistence, DamagedOrdersAreNormalisedWhenEverySectionMatches) {
  // Saved orders count as ranks, not as positions: 5, 4, 3 gives C, B, A. Equal ranks keep design
  // order, so 1, 0, 0 gives B, C, A. A missing or unreadable order falls back to the section's own
  // number: with 0, 7 and no key, C counts as 2 and comes before B. A negative order hides the
  // column.
  struct Case {
    const char* name;
    std::vector<const char*> orders;  // of A, B, C; nullptr: no key
    std::vector<std::wstring> shown;
  } cases[] = {
      {"past the columns", {"5", "4", "3"}, {L"C", L"B", L"A"}},
      {"repeated", {"1", "0", "0"}, {L"B", L"C", L"A"}},
      {"a gap", {"0", "7", nullptr}, {L"A", L"C", L"B"}},
      {"hidden and far", {"-1", "300000", "2"}, {L"C", L"B"}},
      {"not a number", {"x", "0", "1"}, {L"A", L"B", L"C"}},
  };
  for (const Case& c : cases) {
    std::string text;
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
      text += "[Column" + std::to_string(i) + "]\r\nname=" + names[i] + "\r\n";
      // Adding a null char pointer to a string is undefined, so the missing key is tested for
      // first.
      if (c.orders[static_cast<std::size_t>(i)])
        text += std::string("order=") + c.orders[static_cast<std::size_t>(i)] + "\r\n";
    }
    WriteFile(file(), text);
    const auto writes = fileio::writeCount();
    // Each case replaces the file and builds a new list, since the orders are read and repaired
    // during construction.
    ProfiledList b(platform, tmp.path(), [](TListViewZarn& lv) {
      ThreeColumns(lv, {L"A", L"B", L"C"});
    });
    EXPECT_EQ(b.captions(), c.shown) << c.name;
    ExpectOrderTableConsistent(b.lv);
    EXPECT_EQ(fileio::writeCount() - writes, 1u) << c.name << ": the repair is written back";
  }
}

TEST_F(Persistence, AProfileThatCouldNotBeReadIsNeverOverwrittenAndTheUserIsToldOnce) {
  // Not ini text: read, it gives nothing, as a file held open by another program does.
  const std::string damaged = "my layout, in a text no ini reader understands\r\n";
  WriteFile(file(), damaged);
  ProfiledList a(platform, tmp.path());
  // Without this check the test could pass on a profile that had loaded normally and merely had
  // nothing to save.
  ASSERT_TRUE(a.lv.profile->ini->LoadFailed());
  const auto writes = fileio::writeCount();
  a.lv.SetZebra(true);
  a.lv.saveSettings();
  // The second attempt goes through the column save, which has to respect the failed load just as
  // saveSettings does.
  a.lv.Columns.Delete(0);
  a.lv.saveColumns();
  // An absent file reads as an empty string here, so deleting the profile would fail the test as
  // well as overwriting it.
  EXPECT_EQ(fileio::readFile(file()).value_or(""), damaged);
  // ActiveProfile may be written: it is another file.
  EXPECT_LE(fileio::writeCount() - writes, 1u);
  // Two saves were refused, yet one message is expected, and it has to name the file concerned.
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_NE(platform.messages[0].first.find(file()), std::wstring::npos);
  EXPECT_EQ(platform.messages[0].second, L"Zarn");

  // Another profile that can be read is saved as usual.
  a.lv.profile->New(L"other");
  // The refusal belongs to the unreadable file and not to the list. Zebra is still on from above,
  // so the new profile has a setting to store.
  a.lv.saveSettings();
  EXPECT_TRUE(TMemIniFileZarn(file(L"other")).SectionExists(L"Settings"));
  EXPECT_EQ(platform.messages.size(), 1u);
}

TEST_F(Persistence, ChangeSettingsOffKeepsTheSettingsButNotTheColumnWidths) {
  ProfiledList a(platform, tmp.path());
  a.lv.ChangeSettings = false;
  a.lv.SetZebra(true);
  a.lv.saveSettings();
  // Not even an empty file may appear: <missing> is what FileLines gives when there is none.
  EXPECT_EQ(FileLines(file()), (Lines{"<missing>"}));
  a.lv.Columns[0]->SetWidth(321);
  a.lv.saveColumns();
  // saveColumns is not held back by ChangeSettings, and it must not bring the Zebra setting along
  // when it creates the file.
  EXPECT_EQ(TMemIniFileZarn(file()).ReadString(L"Column0", L"width", L""), L"321");
  EXPECT_FALSE(TMemIniFileZarn(file()).SectionExists(L"Settings"));
}

TEST_F(Persistence, LoadingAProfileIntoAHundredThousandRowsIsOneBatch) {
  ProfiledList a(platform, tmp.path());
  TListViewZarn& lv = a.lv;
  // The rows are added in one batch as well, so that filling the list does not update the control
  // a hundred thousand times.
  lv.beginDataUpdate();
  for (int i = 0; i < 100000; ++i)
    lv.add({TValue(L"t" + std::to_wstring(i)), TValue(L""), TValue(std::to_wstring(i % 977)),
            TValue(L"f"), TValue(L"F")});
  lv.endDataUpdate(-1, -1, true);
  WriteFile(
      file(L"wide"),
      "[Settings]\r\nZebra=True\r\nGridLines=True\r\n"
      "[Column0]\r\nname=Text\r\norder=1\r\nwidth=400\r\n[Column1]\r\nname=Note\r\norder=-1\r\n"
      "[Column2]\r\nname=Line\r\norder=0\r\nsorted=1\r\nwidth=60\r\n"
      "[Column3]\r\nname=Filename\r\norder=2\r\n[Column4]\r\nname=Fullfilename\r\n"
      "order=3\r\n");
  // Dropping what the filling logged leaves only the requests made by loading the profile.
  a.control.log.clear();
  ASSERT_TRUE(lv.profile->SetName(L"wide"));
  EXPECT_EQ(a.captions(),
            (std::vector<std::wstring>{L"Line", L"Text", L"Filename", L"Fullfilename"}));
  EXPECT_EQ(lv.Columns[1]->Width(), 400);
  EXPECT_EQ(lv.getCell(0, 0), L"0");
  // The Line cells run from 0 to 976. In text order 99 would come last, so this also shows that
  // they are compared as numbers.
  EXPECT_EQ(lv.getCell(lv.count() - 1, 0), L"976");
  // Columns, widths and rows reach the control once each, with drawing held back throughout.
  const auto& log = a.control.log;
  EXPECT_EQ(a.control.countOf("SetRedraw(0)"), 1);
  EXPECT_EQ(a.control.countOf("SetRedraw(1)"), 1);
  EXPECT_EQ(a.control.countOf("InvalidateAndUpdate"), 1);
  EXPECT_EQ(a.control.countPrefix("RedrawItems"), 1);
  EXPECT_EQ(a.control.countPrefix("SetItemCount"), 1);
  EXPECT_LE(a.control.countPrefix("UpdateColumn"), lv.Columns.Count());
  EXPECT_LE(a.control.countPrefix("RebuildColumns"), 1);
  // Both entries were counted as one each above, so the first match is the only one and the two
  // iterators enclose the whole batch.
  const auto off = std::find(log.begin(), log.end(), "SetRedraw(0)");
  const auto on = std::find(log.begin(), log.end(), "SetRedraw(1)");
  for (auto it = log.begin(); it != log.end(); ++it) {
    // rfind with position 0 can match only at the start, which makes it a prefix test; the entries
    // carry arguments after the name.
    if (it->rfind("UpdateColumn", 0) == 0 || it->rfind("RebuildColumns", 0) == 0 ||
        it->rfind("RedrawItems", 0) == 0) {
      EXPECT_TRUE(it > off && it < on) << *it << " outside the batch";
    }
  }
}

TEST_F(Persistence, TwoColumnsOfOneCaptionTakeTheSavedSectionsInTurn) {
  WriteFile(file(),
            "[Column0]\r\nname=X\r\nwidth=70\r\n[Column1]\r\nname=Y\r\n"
            "[Column2]\r\nname=X\r\nwidth=90\r\n");
  ProfiledList b(platform, tmp.path(), [](TListViewZarn& lv) {
    ThreeColumns(lv, {L"X", L"X", L"Y"});
  });
  // Without order keys the section numbers give the places: the first X takes Column0, Y takes
  // Column1, and the second X takes Column2 and so ends up after Y.
  ASSERT_EQ(b.captions(), (std::vector<std::wstring>{L"X", L"Y", L"X"}));
  EXPECT_EQ(b.lv.Columns[0]->Width(), 70);
  // If a section could be used twice, both X columns would be 70 wide.
  EXPECT_EQ(b.lv.Columns[2]->Width(), 90);
  ExpectOrderTableConsistent(b.lv);
}
