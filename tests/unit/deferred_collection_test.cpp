// What an editor notification costs while the editor waits for it: the same few messages at any
// number of bookmarks. A collection that reads more than the lines the editor named runs once
// the notification has returned, in one go for a whole burst, and its rows are then right.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "plugin_scene.h"

using namespace host;

namespace {

// a.txt with `bookmarks` bookmarks, one every other line, in the main view; b.txt with three in
// the second view. The visited tabs are listed; timers of no wait run only when the test says.
struct DeferScene {
  explicit DeferScene(int bookmarks) {
    scene.withList = true;
    std::vector<int> marks;
    for (int i = 0; i < bookmarks; ++i)
      marks.push_back(2 * i);
    scene.start({{L"C:\\a.txt", numberedLines(2 * bookmarks + 2), marks},
                 {L"C:\\b.txt", numberedLines(20), {1, 5, 9}, 1}});
    settings.ReactTxtChanges = 0;
    settings.Tabs = 1;
    panel().visible = true;
    scene.visitAllTabs();
    scene.host.activate(0, 0);
    panel().UpdatePanel(true, 0);
    scene.loopRunsTimers = false;
  }
  ListPanel& panel() { return scene.listPanel(); }
  // The messages the plug-in sent while `notify` (the editor's or the host's own action, which
  // notifies) ran.
  int messagesInside(const std::function<void()>& notify) {
    scene.host.clearLog();
    notify();
    return static_cast<int>(scene.host.log().size());
  }
  // The rows the documents' bookmarks make, as a fill from the editor would show them: every
  // document of the scene has been visited.
  std::vector<std::wstring> rowsFromEditor() {
    std::vector<std::wstring> rows;
    for (int view = 0; view < 2; ++view) {
      for (int i = 0; i < scene.host.tabCount(view); ++i) {
        const sim::Document& doc = scene.host.document(view, i);
        for (int line = 0; line < doc.lineCount(); ++line) {
          if (PluginScene::bookmarkHandles(doc, line).empty()) continue;
          std::string bytes = doc.line(line);
          while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r'))
            bytes.pop_back();
          rows.push_back(std::wstring(bytes.begin(), bytes.end()) + L"||" +
                         std::to_wstring(line + 1) + L"|" + doc.fileName());
        }
      }
    }
    return rows;
  }
  PluginScene scene;
};

struct Action {
  const char* name;
  std::function<void(DeferScene&)> notify;
};

// Each of them made the editor wait for a read of the whole document while it was notified.
const Action kActions[] = {
    {"Clear all (a marker report for line -1)",
     [](DeferScene& s) {
       s.scene.host.send(current.editor, SCI_MARKERDELETEALL, kBookmarkMarker, 0);
     }},
    {"a document with many bookmarks opened and activated",
     [](DeferScene& s) {
       std::string text = numberedLines(2 * s.panel().lv->count());
       s.scene.host.open(0, L"C:\\big.txt", text);
       for (int line = 0; line < s.panel().lv->count(); line += 2)
         s.scene.host.addMarker(0, line);
       s.scene.host.activate(0, 0);
       s.scene.platform.runDueTimers();
       s.scene.host.clearLog();
       s.scene.host.activate(0, 1);
     }},
    {"a change in the other view, then a toggle in this one",
     [](DeferScene& s) {
       // A bookmark set and taken away again: b.txt's rows stand, every record reads again.
       s.scene.host.toggleBookmark(1, 3);
       s.scene.host.toggleBookmark(1, 3);
       s.scene.host.toggleBookmark(0, 1);
     }},
};

TEST(DeferredCollection, NotificationsSendTheSameMessagesAtAnySizeAndTheRowsFollowAfter) {
  for (const Action& action : kActions) {
    SCOPED_TRACE(action.name);
    std::vector<int> inside;
    for (const int size : {100, 10000}) {
      SCOPED_TRACE(size);
      DeferScene s(size);
      inside.push_back(s.messagesInside([&] { action.notify(s); }));
      // The rows wait for the collection the notification left for the message loop.
      EXPECT_NE(s.panel().rows(), s.rowsFromEditor());
      s.scene.platform.runDueTimers();
      EXPECT_EQ(s.panel().rows(), s.rowsFromEditor());
    }
    EXPECT_EQ(inside[0], inside[1]);
    EXPECT_LE(inside[0], 40);
  }
}

TEST(DeferredCollection, AToggleShowsAtOnceUnlessItsFillLooksAtEveryRow) {
  struct Case {
    const char* name;
    std::function<void(ListPanel&)> set;
    bool atOnce;
  } cases[] = {
      {"a plain list", [](ListPanel&) {}, true},
      // The fill puts every row in order again, or passes every row through the filter.
      {"sorted", [](ListPanel& p) { p.lv->sort(false, pcLine, sDesc); }, false},
      {"filtered", [](ListPanel& p) { p.setFilter(L"line"); }, false},
      // A note may pass to another bookmark of its document: its rows are looked at whole.
      {"a note in the document",
       [](ListPanel& p) {
         findTab(current.bufferid)->bookmarks.at(3).setNote(L"kept");
         p.UpdatePanel(true, 0);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeferScene s(100);
    c.set(s.panel());
    s.scene.host.toggleBookmark(0, 1);
    EXPECT_EQ(!s.panel().Timer2->Enabled(), c.atOnce);
    s.scene.platform.runDueTimers();
    EXPECT_EQ(s.panel().lv->count(), 104);
    EXPECT_THAT(s.panel().rows(), testing::Contains(L"line 2||2|a.txt"));
  }
}

TEST(DeferredCollection, ClearAllThenAMacroOfTogglesIsReadInOneWalk) {
  DeferScene s(1000);
  s.scene.host.clearLog();
  s.scene.host.beginTurn();
  s.scene.host.send(current.editor, SCI_MARKERDELETEALL, kBookmarkMarker, 0);
  for (int line = 1; line < 200; line += 2)
    s.scene.host.toggleBookmark(0, line);
  // Nothing was read while the editor reported: the reports wait for one collection.
  EXPECT_TRUE(s.scene.host.messages(SCI_GETLINE).empty());
  s.scene.host.endTurn();
  s.scene.platform.runDueTimers();
  s.scene.timer().fire();  // the burst's refresh, if any, finds nothing more to read
  // One walk over the 100 bookmarks left, each line's text read once.
  EXPECT_EQ(static_cast<int>(s.scene.host.messages(SCI_GETLINE).size()), 100);
  EXPECT_LE(static_cast<int>(s.scene.host.messages(SCI_MARKERNEXT).size()), 102);
  EXPECT_EQ(s.panel().rows(), s.rowsFromEditor());
}

TEST(DeferredCollection, DueInsideAModalLoopItWaitsUntilTheLoopEnds) {
  DeferScene s(100);
  const std::vector<std::wstring> before = s.panel().rows();
  s.scene.host.send(current.editor, SCI_MARKERDELETEALL, kBookmarkMarker, 0);
  ASSERT_TRUE(s.panel().Timer2->Enabled());
  // A message box is open when the collection comes due: the rows stay as they are.
  s.scene.platform.runModalLoop();
  s.scene.platform.runDueTimers();
  EXPECT_EQ(s.panel().rows(), before);
  // Once no loop runs, the held refresh collects and fills.
  s.scene.timer().fire();
  EXPECT_EQ(s.panel().rows(), s.rowsFromEditor());
  EXPECT_EQ(s.panel().lv->count(), 3);  // b.txt's alone
}

TEST(DeferredCollection, DocumentsLeftOneAfterAnotherBeforeTheLoopRunsAreAllCollected) {
  DeferScene s(10);
  // Lines added above bookmarks of a.txt, then a quick switch to b.txt, an edit there and a
  // switch back: both documents' rows follow their bookmarks.
  s.scene.host.insertLines(0, 0, "new\nnew\n");
  s.scene.host.activate(1, 0);
  s.scene.host.insertLines(1, 0, "new\n");
  s.scene.host.activate(0, 0);
  s.scene.platform.runDueTimers();
  EXPECT_EQ(s.panel().rows(), s.rowsFromEditor());
}

}  // namespace

namespace {

// The line (from 1) that holds the marker in the editor, 0 when none does.
int lineOfMarker(const sim::Document& doc, int handle) {
  for (int line = 0; line < doc.lineCount(); ++line) {
    for (const sim::Marker& m : doc.markers.at(static_cast<std::size_t>(line)))
      if (m.handle == handle) return line + 1;
  }
  return 0;
}

TEST(DeferredCollection, LinesAddedAboveNotesAreReadAfterTheNotificationEvenWhenTheDocumentIsLeft) {
  std::vector<int> inside;
  for (const int size : {100, 10000}) {
    SCOPED_TRACE(size);
    DeferScene s(size);
    tbookmark& last = findTab(current.bufferid)->bookmarks.back();
    last.setNote(L"the last one");
    ASSERT_EQ(notes.size(), 1u);
    const tNote& note = *notes[0];
    const int handle = static_cast<int>(note.handle);
    const sim::Document& doc = s.scene.host.document(0, 0);
    inside.push_back(s.messagesInside([&] { s.scene.host.insertLines(0, 0, "new\nnew\n"); }));
    // Left before the message loop ran: the lines are read through the private editor.
    s.scene.host.activate(1, 0);
    s.scene.platform.runDueTimers();
    EXPECT_EQ(note.line, lineOfMarker(doc, handle));
    EXPECT_EQ(note.line, 2 * size + 1);
  }
  EXPECT_EQ(inside[0], inside[1]);
}

}  // namespace
