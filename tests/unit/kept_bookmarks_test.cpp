// Bookmarks kept while their file is closed: a file opened again gets its bookmarks and notes
// back, on the lines that still hold their text, also after a restart of the editor; the
// editor's own session marks are not doubled; with the setting off nothing is kept.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "plugin_scene.h"

using namespace host;
using testing::ElementsAre;

namespace {

const std::wstring kPath = L"C:\\work\\notes.txt";

// The bookmarked lines (0-based) of a document, one entry per marker 20.
std::vector<int> markedLines(const sim::Document& doc) {
  std::vector<int> lines;
  for (int line = 0; line < doc.lineCount(); ++line) {
    for (std::size_t k = 0; k < PluginScene::bookmarkHandles(doc, line).size(); ++k)
      lines.push_back(line);
  }
  return lines;
}

void setNote(int line, const std::wstring& caption) {
  for (auto& b : findTab(current.bufferid)->bookmarks) {
    if (b.line == line) b.setNote(caption);
  }
  panel->saveNotes();
}

class KeptBookmarks : public testing::Test {
 protected:
  // The first session: the file open with bookmarks on lines 2 and 5 (0-based 1 and 4), a note
  // on line 5, and a second document, which stays open.
  void startFirst(PluginScene& scene) {
    scene.start({{L"C:\\work\\other.txt", "o1\no2\n", {}, 0}, {kPath, kText, {1, 4}, 0}});
    settings.Tabs = 1;
    settings.ReactTxtChanges = 0;
    panel->UpdatePanel(true, 0);
    setNote(5, L"look here");
  }
  // Kept bookmarks turned on or off as the options dialog's Ok does: applied, then saved.
  static void turnKeeping(bool on) {
    settings.KeepBookmarks = on;
    panel->ApplySettings();
    panel->saveSettings();
  }
  // The file's bookmarked lines after a restart of the editor over the session that
  // `firstSession` left (it starts its scene; the host's shutdown ends it).
  std::vector<int> linesAfterRestart(const std::function<void(PluginScene&)>& firstSession) {
    std::vector<sim::HostSim::StartupDocument> session;
    {
      PluginScene first(dir.path());
      firstSession(first);
      first.host.shutDown();
      session = first.session();
    }
    PluginScene second(dir.path());
    second.start(session);
    second.visitAllTabs();
    return markedLines(file(second));
  }
  // The file again, from the current tab's view.
  sim::BufferId reopen(PluginScene& scene, const std::string& text) {
    const sim::BufferId id = scene.host.open(0, kPath, text);
    scene.host.runPosted();
    return id;
  }
  sim::Document& file(PluginScene& scene) {
    auto pos = scene.host.position(findId(scene));
    return scene.host.document(pos->first, pos->second);
  }
  static sim::BufferId findId(PluginScene& scene) {
    for (int v = 0; v < 2; ++v) {
      for (int i = 0; i < scene.host.tabCount(v); ++i) {
        if (scene.host.document(v, i).path == kPath) return scene.host.document(v, i).bufferId;
      }
    }
    return 0;
  }

  const std::string kText = "one\ntwo\nthree\nfour\nfive\nsix\n";
  TempDir dir;
};

TEST_F(KeptBookmarks, AFileClosedAndOpenedAgainGetsItsBookmarksAndNotesBack) {
  PluginScene scene(dir.path());
  startFirst(scene);
  ASSERT_TRUE(scene.host.close(findId(scene)));
  const sim::BufferId id = reopen(scene, kText);
  EXPECT_THAT(markedLines(file(scene)), ElementsAre(1, 4));
  EXPECT_EQ(scene.shownNotes(id), (std::map<int, std::wstring>{{2, L""}, {5, L"look here"}}));
}

// The last tab closed leaves the host's empty "new 1", which the file opened again replaces
// without any close notification.
TEST_F(KeptBookmarks, AFileOpenedInPlaceOfTheEmptyNewDocumentGetsThemBack) {
  PluginScene scene(dir.path());
  startFirst(scene);
  const sim::BufferId other = scene.host.document(0, 0).bufferId;
  ASSERT_TRUE(scene.host.close(findId(scene)));
  ASSERT_TRUE(scene.host.close(other));
  ASSERT_EQ(scene.host.tabCount(0), 1);
  const sim::BufferId id = reopen(scene, kText);
  ASSERT_EQ(scene.host.tabCount(0), 1);
  EXPECT_THAT(markedLines(file(scene)), ElementsAre(1, 4));
  EXPECT_EQ(scene.shownNotes(id), (std::map<int, std::wstring>{{2, L""}, {5, L"look here"}}));
  EXPECT_EQ(findTab(id)->fullFilename, kPath);
}

// Saved as (or renamed to) the closed file's path, a document without bookmarks is that file
// now: its bookmarks, none, are what the editor starts with after a restart.
TEST_F(KeptBookmarks, ADocumentSavedUnderAClosedFilesPathReplacesWhatWasKeptForIt) {
  std::vector<sim::HostSim::StartupDocument> session;
  {
    PluginScene first(dir.path());
    startFirst(first);
    ASSERT_TRUE(first.host.close(findId(first)));
    ASSERT_TRUE(first.host.saveAs(first.host.document(0, 0).bufferId, kPath));
    first.host.shutDown();
    session = first.session();
  }
  PluginScene second(dir.path());
  second.start(session);
  second.visitAllTabs();
  EXPECT_THAT(markedLines(file(second)), ElementsAre());
  EXPECT_EQ(file(second).text, "o1\no2\n");
}

// Turned off before the store was written, the bookmarks kept while they were on are still
// written, and are there when they are turned on again after a restart.
TEST_F(KeptBookmarks, TurnedOffWhatWasKeptBeforeIsWrittenAllTheSame) {
  {
    PluginScene first(dir.path());
    startFirst(first);
    ASSERT_TRUE(first.host.close(findId(first)));
    turnKeeping(false);
    first.host.shutDown();
  }
  PluginScene second(dir.path());
  second.start({{L"C:\\work\\other.txt", "o1\no2\n", {}, 0}});
  ASSERT_FALSE(settings.KeepBookmarks);
  turnKeeping(true);
  reopen(second, kText);
  EXPECT_THAT(markedLines(file(second)), ElementsAre(1, 4));
}

// A bookmark removed, and before the store is written the document's record waits for a whole
// reading (a Replace All reports nothing but that the document changed): the reading finds
// nothing more to change, yet the removal is what is kept, and it does not come back after a
// restart.
TEST_F(KeptBookmarks, AChangeWaitingForAWholeReadingAtTheWriteIsKeptAfterIt) {
  const std::vector<int> lines = linesAfterRestart([&](PluginScene& scene) {
    startFirst(scene);
    ASSERT_EQ(current.bufferid, findId(scene));
    FakeTimer& writeTimer = *scene.platform.timers.at(1);
    writeTimer.fire();  // lines 2 and 5 are kept
    scene.host.toggleBookmark(0, 4);
    settings.ReactTxtChanges = -1;  // nothing collected on the editor's reports
    ASSERT_EQ(scene.host.replaceAll(0, "one", "one"), 1);
    writeTimer.fire();  // the store's write comes first
    panel->UpdatePanel(true, 0);
  });
  EXPECT_THAT(lines, ElementsAre(1));
}

// Text typed into a bookmarked line (no line added or removed) is kept as its text: after a
// restart the bookmark is not looked for by its old text, which another line still has.
TEST_F(KeptBookmarks, TextTypedIntoABookmarkedLineIsWhatItIsFoundByAfterARestart) {
  const std::vector<int> lines = linesAfterRestart([&](PluginScene& scene) {
    scene.start({{kPath, "x\nsame\nx\nsame\n", {1}, 0}});
    settings.ReactTxtChanges = 0;
    panel->UpdatePanel(true, 0);
    scene.platform.timers.at(1)->fire();  // "same" on line 2 is kept
    scene.host.insertText(0, scene.host.lineStart(0, 1) + 4, " now");
    panel->UpdatePanel(true, 0);
  });
  EXPECT_THAT(lines, ElementsAre(1));
}

// Kept bookmarks off while the file was open again and its bookmarks went: turned on again, the
// document's bookmarks (none) are kept, and the old ones do not come back after a restart.
TEST_F(KeptBookmarks, TurnedOnAgainTheOpenDocumentsReplaceWhatWasKeptBefore) {
  const std::vector<int> lines = linesAfterRestart([&](PluginScene& scene) {
    startFirst(scene);
    ASSERT_TRUE(scene.host.close(findId(scene)));
    turnKeeping(false);
    reopen(scene, kText);
    ASSERT_THAT(markedLines(file(scene)), ElementsAre());
    turnKeeping(true);
  });
  EXPECT_THAT(lines, ElementsAre());
}

// The same for a document the editor restored while they were off and has not shown yet.
TEST_F(KeptBookmarks, TurnedOnAgainADocumentNotShownYetKeepsItsOwnBookmarks) {
  std::vector<sim::HostSim::StartupDocument> session;
  {
    PluginScene first(dir.path());
    startFirst(first);
    ASSERT_TRUE(first.host.close(findId(first)));
    first.platform.timers.at(1)->fire();  // the store is written a few seconds later
    ASSERT_TRUE(fileio::fileExists(fileio::joinPath(dir.path(), tKeptBookmarks::kFileName)));
    turnKeeping(false);
    reopen(first, kText);
    first.host.toggleBookmark(0, 2);
    first.host.shutDown();
    session = first.session();
  }
  // The file is restored first, and other.txt, restored last, is the one shown.
  ASSERT_EQ(session.size(), 2u);
  std::swap(session[0], session[1]);
  PluginScene second(dir.path());
  second.start(session);
  ASSERT_FALSE(settings.KeepBookmarks);
  ASSERT_EQ(findTab(findId(second)), nullptr);
  turnKeeping(true);
  second.visitAllTabs();
  EXPECT_THAT(markedLines(file(second)), ElementsAre(2));
}

// The editor's session restore marks the lines it saved, also when the file changed on disk
// while the editor was closed: each bookmark is on the line that holds its text, once.
TEST_F(KeptBookmarks, AFileChangedBetweenSessionsHasItsSessionMarksMovedToTheirText) {
  std::vector<sim::HostSim::StartupDocument> session;
  {
    PluginScene first(dir.path());
    startFirst(first);
    first.host.shutDown();
    session = first.session();
  }
  ASSERT_EQ(session.at(1).path, kPath);
  ASSERT_EQ(session.at(1).bookmarks, (std::vector<int>{1, 4}));
  // Three lines were added at the top outside the editor; its session still says 2 and 5.
  session.at(1).text = "new a\nnew b\nnew c\n" + kText;
  PluginScene second(dir.path());
  second.start(session);
  second.visitAllTabs();
  EXPECT_THAT(markedLines(file(second)), ElementsAre(4, 7));
  EXPECT_EQ(second.shownNotes(findId(second)),
            (std::map<int, std::wstring>{{5, L""}, {8, L"look here"}}));
}

TEST_F(KeptBookmarks, AFileChangedWhileClosedGetsThemOnTheLinesThatHoldTheirText) {
  PluginScene scene(dir.path());
  startFirst(scene);
  ASSERT_TRUE(scene.host.close(findId(scene)));
  // Two lines were added at the top, and line "two" was changed, outside the editor.
  const sim::BufferId id = reopen(scene, "new a\nnew b\none\nTWO\nthree\nfour\nfive\nsix\n");
  EXPECT_THAT(markedLines(file(scene)), ElementsAre(1, 6));  // "two" is gone: its kept line
  EXPECT_EQ(scene.shownNotes(id), (std::map<int, std::wstring>{{2, L""}, {7, L"look here"}}));
  // The note is stored with its new line, so that it binds there after a restart too.
  EXPECT_NE(scene.readIni().find("look here\xE2\x96\x88"
                                 "7\xE2\x96\x88"),
            std::string::npos);
}

TEST_F(KeptBookmarks, ARestartKeepsThemForAFileOpenedOnlyLater) {
  {
    PluginScene first(dir.path());
    startFirst(first);
    ASSERT_TRUE(first.host.close(findId(first)));
    first.host.shutDown();  // the kept bookmarks are written before the host goes
  }
  PluginScene second(dir.path());
  second.start({{L"C:\\work\\other.txt", "o1\no2\n", {}, 0}});
  const sim::BufferId id = reopen(second, kText);
  EXPECT_THAT(markedLines(file(second)), ElementsAre(1, 4));
  EXPECT_EQ(second.shownNotes(id)[5], L"look here");
}

TEST_F(KeptBookmarks, TheEditorsSessionMarksAreNotDoubled) {
  std::vector<sim::HostSim::StartupDocument> session;
  {
    PluginScene first(dir.path());
    startFirst(first);
    first.host.shutDown();
    session = first.session();
  }
  PluginScene second(dir.path());
  second.start(session);
  second.visitAllTabs();
  EXPECT_THAT(markedLines(file(second)), ElementsAre(1, 4));
}

TEST_F(KeptBookmarks, BookmarksDeletedBeforeTheCloseStayDeleted) {
  // Also with the current tab's scope and the panel hidden, where nothing collects the
  // deletions when they happen.
  for (std::uint8_t scope : {1, 0}) {
    TempDir own;
    PluginScene scene(own.path());
    startFirst(scene);
    settings.Tabs = scope;
    scene.host.toggleBookmark(0, 1);
    scene.host.toggleBookmark(0, 4);
    ASSERT_TRUE(scene.host.close(findId(scene)));
    reopen(scene, kText);
    EXPECT_THAT(markedLines(file(scene)), ElementsAre()) << int(scope);
  }
}

TEST_F(KeptBookmarks, WithTheSettingOffNothingIsKeptOrPutBack) {
  PluginScene scene(dir.path());
  scene.writeIni("[Settings]\nKeepBookmarks=0\n");
  startFirst(scene);
  ASSERT_FALSE(settings.KeepBookmarks);
  ASSERT_TRUE(scene.host.close(findId(scene)));
  scene.host.shutDown();
  reopen(scene, kText);
  EXPECT_THAT(markedLines(file(scene)), ElementsAre());
  EXPECT_FALSE(fileio::fileExists(fileio::joinPath(dir.path(), tKeptBookmarks::kFileName)));
}

TEST_F(KeptBookmarks, AStoreThatCannotBeReadIsToldAndNeverWrittenOver) {
  const std::wstring storePath = fileio::joinPath(dir.path(), tKeptBookmarks::kFileName);
  const std::string foreign = "written by someone else\n";
  fileio::writeFileAtomic(storePath, foreign);
  PluginScene scene(dir.path());
  startFirst(scene);
  ASSERT_EQ(scene.platform.messages.size(), 1u);
  EXPECT_NE(scene.platform.messages[0].find(L"kept bookmarks could not be read"),
            std::wstring::npos);
  ASSERT_TRUE(scene.host.close(findId(scene)));
  scene.host.shutDown();
  EXPECT_EQ(fileio::readFile(storePath), foreign);
}

// Another editor instance over the same store (played here by a second writer of it): each
// write takes in what the other wrote meanwhile, and only the files this editor changed since
// replace theirs. A store the other left unreadable is not written over, and the user is told.
TEST_F(KeptBookmarks, TwoInstancesOverOneStoreKeepEachOthersFiles) {
  const std::wstring storePath = fileio::joinPath(dir.path(), tKeptBookmarks::kFileName);
  const std::wstring theirFile = L"C:\\work\\theirs.txt";
  const std::wstring mineToo = L"C:\\work\\mine.txt";
  PluginScene scene(dir.path());
  startFirst(scene);
  FakeTimer& writeTimer = *scene.platform.timers.at(1);
  ASSERT_TRUE(scene.host.close(findId(scene)));
  writeTimer.fire();
  // The other instance keeps a file of its own and changes this one's kept file.
  auto otherWrites = [&](const std::function<void(tKeptStore&)>& change) {
    tKeptStore other;
    ASSERT_TRUE(other.load(storePath));
    change(other);
    ASSERT_TRUE(other.save(storePath));
  };
  otherWrites([&](tKeptStore& a) {
    a.put(theirFile, {{3, L"c", L"their note"}});
    a.put(kPath, {{2, L"two", L""}});
  });
  // This one keeps another file: theirs and their change of the first file stay.
  scene.host.open(0, mineToo, "m1\nm2\n");
  scene.host.toggleBookmark(0, 1);
  ASSERT_TRUE(scene.host.close(scene.host.document(0, scene.host.activeIndex(0)).bufferId));
  writeTimer.fire();
  tKeptStore written;
  ASSERT_TRUE(written.load(storePath));
  ASSERT_NE(written.find(theirFile), nullptr);
  EXPECT_EQ(written.find(theirFile)->bookmarks.at(0).note, L"their note");
  ASSERT_NE(written.find(kPath), nullptr);
  EXPECT_EQ(written.find(kPath)->bookmarks, (std::vector<tKeptBookmark>{{2, L"two", L""}}));
  ASSERT_NE(written.find(mineToo), nullptr);
  // Opened again here, the file gets the bookmarks the other instance kept for it.
  const sim::BufferId id = reopen(scene, kText);
  EXPECT_THAT(markedLines(file(scene)), ElementsAre(1));
  ASSERT_TRUE(scene.host.close(id));

  const std::string foreign = "changed by someone else\n";
  fileio::writeFileAtomic(storePath, foreign);
  const std::size_t told = scene.platform.messages.size();
  scene.host.open(0, mineToo, "m1\nm2\n");
  scene.host.toggleBookmark(0, 0);
  ASSERT_TRUE(scene.host.close(scene.host.document(0, scene.host.activeIndex(0)).bufferId));
  writeTimer.fire();
  EXPECT_EQ(fileio::readFile(storePath), foreign);
  ASSERT_EQ(scene.platform.messages.size(), told + 1);
  EXPECT_NE(scene.platform.messages.back().find(L"cannot be read"), std::wstring::npos);
}

}  // namespace

namespace {

// A reload clears every marker with no report: the bookmarks come back where their lines are in
// the reloaded text, for the current document and for one that was not current.
TEST_F(KeptBookmarks, AReloadedDocumentGetsItsBookmarksAndNotesBack) {
  for (bool currentOne : {true, false}) {
    SCOPED_TRACE(currentOne ? "current" : "not current");
    TempDir own;
    PluginScene scene(own.path());
    startFirst(scene);
    const sim::BufferId id = findId(scene);
    if (!currentOne) scene.host.activate(0, 0);  // other.txt
    // The file changed on disk: a line added at the top.
    ASSERT_TRUE(scene.host.reload(id, "new top\n" + kText));
    scene.host.runPosted();
    EXPECT_THAT(markedLines(file(scene)), ElementsAre(2, 5));
    EXPECT_EQ(scene.shownNotes(id), (std::map<int, std::wstring>{{3, L""}, {6, L"look here"}}));
  }
}

TEST_F(KeptBookmarks, WithTheSettingOffAReloadedDocumentHasNoBookmarks) {
  PluginScene scene(dir.path());
  scene.writeIni("[Settings]\nKeepBookmarks=0\n");
  startFirst(scene);
  ASSERT_TRUE(scene.host.reload(findId(scene), kText));
  scene.host.runPosted();
  EXPECT_THAT(markedLines(file(scene)), ElementsAre());
  EXPECT_TRUE(findTab(findId(scene))->bookmarks.empty());
}

}  // namespace
