// The kept bookmarks of closed files in the panel's list (all tabs, "Closed files" on): listed
// greyed after the open documents' rows, with their notes, counted, filtered and copied; a
// click opens the file and jumps to the bookmark; a deletion removes the kept bookmark and can
// be undone; a file that is gone says so.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "plugin_scene.h"

using namespace host;
using testing::ElementsAre;

namespace {

constexpr unsigned kDelete = 0x2E;
const std::wstring kClosed = L"C:\\work\\b.txt";

class PanelClosed : public PanelFixture {
 protected:
  // a.txt stays open; b.txt, with a note on its line 3, was open and is closed.
  void startWithAClosedFile(bool onDisk = true) {
    start({{L"C:\\work\\a.txt", numberedLines(6), {1}}, {kClosed, numberedLines(5), {2, 3}}});
    settings.Tabs = 2;
    settings.ClosedFiles = true;
    settings.KeepBookmarks = true;
    panel().UpdatePanel(true, 0);
    for (auto& b : findTab(current.bufferid)->bookmarks) {
      if (b.line == 3) b.setNote(L"see here");
    }
    panel().saveNotes();
    ASSERT_TRUE(scene.host.close(doc(0, 1).bufferId));
    if (onDisk) scene.host.putFile(kClosed, numberedLines(5));
    scene.host.runPosted();
    panel().Bookmarks2Panel(false);
  }
  TListViewZarn& list() { return *panel().lv; }
  void press(unsigned key, TShiftState shift = 0) {
    list().KeyDown(key, shift);
    scene.host.runPosted();
  }
};

TEST_F(PanelClosed, AClosedFilesBookmarksFollowTheOpenRowsGreyedWithTheirNotes) {
  startWithAClosedFile();
  EXPECT_THAT(panel().rows(),
              ElementsAre(L"line 2||2|a.txt", L"line 3|see here|3|b.txt", L"line 4||4|b.txt"));
  TColor open = 0, closed = 0;
  list().OnRowTextColor(list(), *list().Rows->getRow(0), open);
  list().OnRowTextColor(list(), *list().Rows->getRow(1), closed);
  EXPECT_EQ(open, clDefault);
  EXPECT_NE(closed, clDefault);
  // The filter finds them and Ctrl+C copies them.
  panel().setFilter(L"see");
  EXPECT_THAT(panel().rows(), ElementsAre(L"line 3|see here|3|b.txt"));
  list().Rows->getRow(0)->setSelected(true);
  press('C', ssCtrl);
  EXPECT_THAT(scene.platform.clipboard, ElementsAre(kClosed + L":3: line 3 \u2014 see here"));
  // Without the setting, or with another scope, they are not listed.
  panel().setFilter(L"");
  for (auto off : {std::function<void()>([] { settings.ClosedFiles = false; }),
                   std::function<void()>([] { settings.Tabs = 1; }),
                   std::function<void()>([] { settings.KeepBookmarks = false; })}) {
    off();
    panel().Bookmarks2Panel(false);
    EXPECT_THAT(panel().rows(), ElementsAre(L"line 2||2|a.txt"));
    settings = tSettings{};
    settings.Tabs = 2;
    settings.ClosedFiles = true;
    settings.KeepBookmarks = true;
    settings.ReactTxtChanges = 0;
  }
}

TEST_F(PanelClosed, AClickOnAClosedFilesRowOpensItAndJumpsToTheBookmark) {
  startWithAClosedFile();
  panel().gotoRow(2, true);  // "line 4" of b.txt
  ASSERT_EQ(current.bufferid, scene.host.currentDocument(0).bufferId);
  const sim::Document& opened = scene.host.currentDocument(0);
  EXPECT_EQ(opened.path, kClosed);
  EXPECT_EQ(opened.caretLine, 3);
  panel().Bookmarks2Panel(false);
  // Its rows are those of an open document now, its note shown again.
  EXPECT_THAT(panel().rows(),
              ElementsAre(L"line 2||2|a.txt", L"line 3|see here|3|b.txt", L"line 4||4|b.txt"));
  TColor color = 0;
  list().OnRowTextColor(list(), *list().Rows->getRow(1), color);
  EXPECT_EQ(color, clDefault);
}

TEST_F(PanelClosed, DeletingAClosedFilesRowForgetsItsKeptBookmarkAndCtrlZBringsItBack) {
  startWithAClosedFile();
  list().clickInfo.row = 2;
  list().mouseDown(TListViewZarn::mbRight);
  list().mouseUp(TListViewZarn::mbRight);
  EXPECT_THAT(panel().rows(), ElementsAre(L"line 2||2|a.txt", L"line 3|see here|3|b.txt"));
  ASSERT_EQ(panel().kept->store().find(kClosed)->bookmarks.size(), 1u);
  press('Z', ssCtrl);
  EXPECT_THAT(panel().rows(),
              ElementsAre(L"line 2||2|a.txt", L"line 3|see here|3|b.txt", L"line 4||4|b.txt"));
  // Delete on both rows of the file: nothing is kept of it any more.
  scene.platform.answerYes = true;
  list().Rows->getRow(1)->setSelected(true);
  list().Rows->getRow(2)->setSelected(true);
  press(kDelete);
  EXPECT_THAT(panel().rows(), ElementsAre(L"line 2||2|a.txt"));
  EXPECT_EQ(panel().kept->store().find(kClosed), nullptr);
}

TEST_F(PanelClosed, AFileThatIsGoneSaysSoAndCannotBeOpened) {
  startWithAClosedFile(/*onDisk=*/false);
  scene.platform.missingFiles.insert(kClosed);
  panel().Bookmarks2Panel(false);
  EXPECT_THAT(panel().rows(), ElementsAre(L"line 2||2|a.txt", L"line 3|see here|3|b.txt (missing)",
                                          L"line 4||4|b.txt (missing)"));
  const sim::BufferId before = current.bufferid;
  panel().gotoRow(1, true);
  EXPECT_EQ(current.bufferid, before);
  ASSERT_EQ(scene.platform.messages.size(), 1u);
  EXPECT_NE(scene.platform.messages[0].find(kClosed), std::wstring::npos);
}

TEST_F(PanelClosed, TheMenusClosedFilesIsCheckedAndOnlyForAllTabs) {
  startWithAClosedFile();
  TMenuItem& items = *panel().popup;
  items.Add(L"Header");
  int n = 0;
  panel().openPopup(scene.platform, [&](TMenuItem& menu) {
    n = menu.Count();
    ASSERT_EQ(menu.Items(n - 2).Caption(), L"Closed files");
    EXPECT_TRUE(menu.Items(n - 2).Checked());
    EXPECT_TRUE(menu.Items(n - 2).Enabled());
    menu.Items(n - 2).Click();  // a toggle: it runs while the menu stays open
  });
  scene.timer().fire();  // the refresh held while the menu was open
  EXPECT_FALSE(settings.ClosedFiles);
  EXPECT_THAT(panel().rows(), ElementsAre(L"line 2||2|a.txt"));
  EXPECT_NE(scene.readIni().find("ClosedFiles=0"), std::string::npos);
  settings.Tabs = 1;
  panel().openPopup(scene.platform, [&](TMenuItem& menu) {
    EXPECT_EQ(menu.Count(), n);  // added once
    EXPECT_FALSE(menu.Items(n - 2).Enabled());
  });
}

}  // namespace
