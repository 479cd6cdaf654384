// A toggled bookmark costs the editor messages of its own line and the list one row inserted
// or deleted, however many bookmarks are listed: the other rows stay the rows they were.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "listview/data/listview.h"
#include "plugin_scene.h"

using namespace host;
using testing::ElementsAre;

namespace {

// A document of `bookmarks` bookmarks, one every other line, listed in a shown panel.
struct ToggleScene {
  explicit ToggleScene(int bookmarks) {
    scene.withList = true;
    std::vector<int> marks;
    for (int i = 0; i < bookmarks; ++i)
      marks.push_back(2 * i);
    scene.start({{L"C:\\a.txt", numberedLines(2 * bookmarks + 2), marks}});
    settings.ReactTxtChanges = 0;
    panel().visible = true;
    panel().UpdatePanel(true, 0);
  }
  ListPanel& panel() { return scene.listPanel(); }
  std::vector<const tRow*> shownRows() {
    std::vector<const tRow*> rows;
    for (int i = 0; i < panel().lv->count(); ++i)
      rows.push_back(panel().lv->Rows->getRow(i));
    return rows;
  }
  PluginScene scene;
};

TEST(MarkerToggle, ReadsItsLineAloneAndChangesItsRowAloneAtEverySize) {
  std::vector<int> messagesOn, messagesOff;
  for (const int size : {10, 100, 1000}) {
    SCOPED_TRACE(size);
    ToggleScene t(size);
    const int line = size + 1;  // between two bookmarks, in the middle
    const std::vector<const tRow*> before = t.shownRows();
    t.scene.host.clearLog();
    t.scene.host.toggleBookmark(0, line);
    messagesOn.push_back(static_cast<int>(t.scene.host.log().size()));
    const std::vector<const tRow*> after = t.shownRows();
    ASSERT_EQ(after.size(), before.size() + 1);
    const int at = size / 2 + 1;
    EXPECT_EQ(t.panel().rows()[static_cast<std::size_t>(at)],
              L"line " + std::to_wstring(line + 1) + L"||" + std::to_wstring(line + 1) + L"|a.txt");
    // Every other row is the row it was, in its place: nothing was filled again.
    for (int i = 0; i < static_cast<int>(before.size()); ++i)
      EXPECT_EQ(after[static_cast<std::size_t>(i < at ? i : i + 1)],
                before[static_cast<std::size_t>(i)]);
    EXPECT_EQ(tpanel::rowBookmark(after[static_cast<std::size_t>(at)])->line, line + 1);

    t.scene.host.clearLog();
    t.scene.host.toggleBookmark(0, line);
    messagesOff.push_back(static_cast<int>(t.scene.host.log().size()));
    EXPECT_EQ(t.shownRows(), before);
    // Each row still leads to its own bookmark.
    for (int i = 0; i < t.panel().lv->count(); ++i)
      EXPECT_EQ(tpanel::rowBookmark(before[static_cast<std::size_t>(i)])->line, 2 * i + 1);
  }
  // The same few messages at every size: the line's markers, its text when it is new.
  EXPECT_THAT(messagesOn, ElementsAre(messagesOn[0], messagesOn[0], messagesOn[0]));
  EXPECT_THAT(messagesOff, ElementsAre(messagesOff[0], messagesOff[0], messagesOff[0]));
  EXPECT_LE(messagesOn[0], 8);
  EXPECT_LE(messagesOff[0], 4);
}

TEST(MarkerToggle, RowsStayRightSortedFilteredSelectedAndNoted) {
  // With a note in the document its rows are looked at whole; without one only the toggled.
  for (const bool noted : {true, false}) {
    SCOPED_TRACE(noted ? "noted" : "no note");
    // Bookmarks on lines 1, 3, ... 39; the note on line 11.
    ToggleScene t(20);
    ListPanel& panel = t.panel();
    if (noted) {
      findTab(current.bufferid)->bookmarks[5].setNote(L"kept");
      panel.saveNotes();
      panel.UpdatePanel(true, 0);
    }
    // Sorted on the line, last first, and filtered to the rows with a 1: lines 31, 21, 19, 17,
    // 15, 13, 11 and 1.
    panel.lv->sort(false, pcLine, sDesc);
    panel.setFilter(L"1");
    ASSERT_EQ(panel.lv->count(), 8);
    panel.lv->Rows->getRow(1)->setSelected(true);  // line 21
    struct Step {
      int line;  // 0-based, toggled
      int shown;
      int all;
    } steps[] = {{9, 9, 21}, {13, 10, 22}, {9, 9, 21}, {12, 8, 20}, {2, 8, 19}};
    for (const Step& s : steps) {
      SCOPED_TRACE(s.line);
      t.scene.host.toggleBookmark(0, s.line);
      ASSERT_EQ(panel.lv->count(), s.shown);
      EXPECT_EQ(panel.filterStatus(), std::to_wstring(s.shown) + L" of " + std::to_wstring(s.all));
      int previous = 1 << 30;
      for (int i = 0; i < panel.lv->count(); ++i) {
        const tRow* row = panel.lv->Rows->getRow(i);
        const std::wstring lineText = row->getColumn(pcLine).txt();
        const int line = std::stoi(lineText);
        EXPECT_LT(line, previous);
        previous = line;
        EXPECT_NE(lineText.find(L'1'), std::wstring::npos);
        EXPECT_EQ(row->getColumn(pcText).txt(), L"line " + lineText);
        EXPECT_EQ(row->getColumn(pcNote).txt(), noted && line == 11 ? L"kept" : L"") << line;
        ASSERT_NE(tpanel::rowBookmark(row), nullptr);
        EXPECT_EQ(tpanel::rowBookmark(row)->line, line);
      }
      // The selected row stays selected on its bookmark.
      ASSERT_EQ(panel.lv->SelCount(), 1);
      EXPECT_EQ(tpanel::rowBookmark(panel.lv->Selected())->line, 21);
    }
  }
}

TEST(MarkerToggle, AnyMixOfTogglesEditsAndNotesListsWhatAFillFromTheRecordsWould) {
  for (const unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    PluginScene scene;
    scene.withList = true;
    scene.start({{L"C:\\a.txt", numberedLines(40), {1, 5, 9}},
                 {L"C:\\b.txt", numberedLines(30), {2, 3}},
                 {L"C:\\c.txt", numberedLines(20), {4}, 1}});
    settings.ReactTxtChanges = 0;
    settings.Tabs = 1;
    ListPanel& panel = scene.listPanel();
    panel.visible = true;
    scene.visitAllTabs();
    for (int step = 0; step < 1000; ++step) {
      const int view = scene.host.currentView();
      const int lines = scene.host.currentDocument(view).lineCount();
      switch (pick(10)) {
        case 0:
        case 1:
        case 2:
        case 3:
          scene.host.toggleBookmark(view, pick(lines));
          break;
        case 4:
          scene.host.insertLines(view, pick(lines), "new line\n");
          break;
        case 5:
          if (lines > 5) scene.host.deleteLines(view, pick(lines - 1), 1);
          break;
        case 6:
          scene.host.insertText(view, scene.host.lineStart(view, pick(lines)), "x");
          break;
        case 7:
          if (panel.lv->count() > 0) {
            if (tbookmark* b =
                    tpanel::rowBookmark(panel.lv->Rows->getRow(pick(panel.lv->count())))) {
              b->setNote(pick(2) ? L"note " + std::to_wstring(step) : L"");
              panel.saveNotes();
              panel.Bookmarks2Panel(false);
            }
          }
          break;
        case 8: {
          const int v = pick(2);
          if (scene.host.viewVisible(v)) scene.host.activate(v, pick(scene.host.tabCount(v)));
          break;
        }
        default:
          scene.host.runCommand(cmdIdOf(9));  // Update panel
          break;
      }
      // The rows are those a fill from the records would make, in fill order, each leading to
      // its own bookmark.
      std::vector<std::wstring> expected;
      std::vector<const tbookmark*> bookmarks;
      for (const auto& cache : viewTabs) {
        for (const auto& tab : cache) {
          if (!tab) continue;
          for (const tbookmark& b : tab->bookmarks) {
            expected.push_back(b.text + L"|" + (b.note ? b.note->caption : L"") + L"|" +
                               std::to_wstring(b.line) + L"|" + tab->filename);
            bookmarks.push_back(&b);
          }
        }
      }
      ASSERT_EQ(panel.rows(), expected) << "step " << step;
      for (int i = 0; i < panel.lv->count(); ++i)
        ASSERT_EQ(tpanel::rowBookmark(panel.lv->Rows->getRow(i)),
                  bookmarks[static_cast<std::size_t>(i)])
            << "step " << step;
    }
  }
}

}  // namespace
