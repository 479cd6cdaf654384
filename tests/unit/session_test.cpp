// Random editing sessions against the simulator: typing, line edits, bookmarks toggled (also
// several markers 20 on one line), notes set and cleared, tabs switched, opened, closed, moved
// and renamed in both views, documents cloned into the other view, moved there and their clones
// closed, saves, Replace All, reloads from disk, Mark All, Inverse and Clear all bookmarks,
// restarts of the host over the same configuration directory, and in the panel's list: Ctrl+A or
// a few rows deleted (the question answered Yes or No), Ctrl+Z and Ctrl+Y, notes typed while a
// refresh waits; and another editor instance writing the same settings file. After every
// collection the model must match the editor, every note must stay with the marker it was bound
// to, nothing the user did not delete may leave the notes file, and after a restart every
// bookmark must show the note it showed before.
//
// `./run soak [steps] [seed]` runs the long session (ZARN_SOAK_STEPS, ZARN_SOAK_SEED).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include "fake_cell_editor_view.h"
#include "plugin/commands.h"
#include "plugin/kept_bookmarks.h"
#include "plugin/settings.h"
#include "plugin_scene.h"
#include "support/ini_file.h"
#include "support/text.h"

using namespace host;

namespace {

using Shown = std::map<int, std::wstring>;  // line from 1 -> caption ("" for none)
// Every marker 20 of each open document, by buffer: handle -> line.
using Marks = std::map<sim::BufferId, std::map<int, int>>;

constexpr unsigned kDeleteKey = 0x2E;

// The file's bytes in one read (the session looks at the file after every step).
std::string wholeFile(const std::wstring& path) {
  std::ifstream in(fileio::toFsPath(path), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class RandomSession {
 public:
  explicit RandomSession(std::uint64_t seed) : seed_(seed), random_(seed) {
    startHost({{freshPath(), someLines(6), {1, 3}}, {freshPath(), someLines(4), {0}}});
  }

  // Runs the steps; stops at the first failure, which names the seed, the step and what led
  // to it.
  void run(int steps) {
    for (step_ = 1; step_ <= steps; ++step_) {
      typedWhileOtherWaited_ = false;
      act();
      scene_->host.runPosted();
      checkQuietRecords();
      noticeOtherWrite();
      if (chance(0.5)) collectAndCheck();
      checkNotesFile();
      if (testing::Test::HasFailure()) {
        std::ostringstream history;
        for (const auto& line : recent_)
          history << "  " << line << "\n";
        ADD_FAILURE() << "seed " << seed_ << ", step " << step_ << "; the last steps:\n"
                      << history.str();
        return;
      }
    }
  }
  int restarts() const { return restarts_; }

 private:
  // --- Random choices -------------------------------------------------------------------------
  int below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
  template <typename T>
  const T& oneOf(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
  }
  void note(const std::string& what) {
    recent_.push_back(std::to_string(step_) + ": " + what);
    if (recent_.size() > 40) recent_.pop_front();
  }

  // --- The host -------------------------------------------------------------------------------
  sim::HostSim& host() { return scene_->host; }
  int view() { return host().currentView(); }
  sim::Document& doc() { return host().currentDocument(view()); }
  std::vector<int> bookmarkedLines(const sim::Document& d) const {
    std::vector<int> lines;
    for (int l = 0; l < d.lineCount(); ++l) {
      if (!PluginScene::bookmarkHandles(d, l).empty()) lines.push_back(l);
    }
    return lines;
  }
  // A line of the current document, often one that is bookmarked.
  int someLine(double bookmarked = 0.6) {
    auto marked = bookmarkedLines(doc());
    if (!marked.empty() && chance(bookmarked)) return oneOf(marked);
    return below(doc().lineCount());
  }
  std::string someLines(int count) {
    static const std::vector<std::string> texts = {"a", "b", "a b", "", "  a", "b\t"};
    std::string bytes;
    for (int i = 0; i < count; ++i)
      bytes += oneOf(texts) + (chance(0.1) ? "\r\n" : "\n");
    return bytes;
  }
  std::wstring freshPath() { return L"C:\\session\\doc" + std::to_wstring(++paths_) + L".txt"; }
  bool isOpen(const std::wstring& path) {
    for (int v = 0; v < 2; ++v) {
      for (int i = 0; i < host().tabCount(v); ++i) {
        if (host().document(v, i).path == path) return true;
      }
    }
    return false;
  }
  std::vector<std::pair<int, int>> tabs() {
    std::vector<std::pair<int, int>> all;
    for (int v = 0; v < 2; ++v) {
      for (int i = 0; i < host().tabCount(v); ++i) {
        if (!host().document(v, i).placeholder) all.emplace_back(v, i);
      }
    }
    return all;
  }

  // A session that restores nothing (every document was closed) starts with the host's own
  // empty document, as the host does.
  void startHost(const std::vector<sim::HostSim::StartupDocument>& documents) {
    scene_.reset();
    scene_ = std::make_unique<PluginScene>(dir_.path());
    scene_->withList = true;
    scene_->start(documents);
    list().lv->Editor.SetView(&noteEditor_);
    wasBound_.clear();
    chooseSettings();
  }
  void chooseSettings() {
    settings.Tabs = static_cast<std::uint8_t>(below(3));
    settings.ReactTxtChanges = oneOf(std::vector<int>{0, 0, 500, -1});
    settings.Autohide = chance(0.2);
    // Users who turned kept bookmarks off, and back on, meet what they held meanwhile.
    settings.KeepBookmarks = chance(0.8);
    // As the options dialog's Ok does: the next start reads them.
    panel->ApplySettings();
    panel->saveSettings();
    list().visible = chance(0.5);
    note("settings: scope " + std::to_string(settings.Tabs) + ", react " +
         std::to_string(settings.ReactTxtChanges) + (settings.Autohide ? ", autohide" : "") +
         (settings.KeepBookmarks ? ", keep" : "") + (list().visible ? ", visible" : ", hidden"));
  }

  // --- Steps ----------------------------------------------------------------------------------
  // How often each step comes, in the order of the cases below: small documents, few tabs and
  // many notes, so that notes and bookmarks meet on the same lines.
  enum Step {
    kType,
    kInsertLines,
    kDeleteLines,
    kDeleteBytes,
    kToggle,
    kMoreMarkers20,
    kDeleteOneMarker20,
    kOtherMarker,
    kReplaceAllOrDeleteAll,
    kWriteNote,
    kClearNote,
    kActivate,
    kOpen,
    kCloseOrRename,
    kMove,
    kClone,
    kUnreported,
    kOther,
    kRestart,
    kDeleteRows,
    kUndoOrRedo,
    kNoteWhileWaiting,
    kOtherInstance,
    kSteps
  };
  Step nextStep() {
    const std::size_t open = tabs().size();
    const std::vector<double> weights = {
        6, 8, 6, 4, 14, 4, 3, 2, 2, 12, 3, 6, open < 6 ? 3.0 : 0.0, open > 4 ? 3.0 : 1.0,
        2, 3, 3, 4, 2,  4, 2, 4, 2};
    static_assert(kSteps == 23);
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    return static_cast<Step>(pick(random_));
  }

  void act() {
    const int v = view();
    switch (nextStep()) {
      case kType: {
        static const std::vector<std::string> typed = {"a", "b", " ", "\n", "a\n", "\r\n"};
        const std::size_t pos =
            static_cast<std::size_t>(below(static_cast<int>(doc().text.size()) + 1));
        const std::string& bytes = oneOf(typed);
        note("type at " + std::to_string(pos));
        host().insertText(v, pos, bytes);
        break;
      }
      case kInsertLines: {
        const int line = below(doc().lineCount() + 1);
        note("insert lines at " + std::to_string(line));
        host().insertLines(v, line, someLines(1 + below(3)));
        break;
      }
      case kDeleteLines: {
        const int line = someLine();
        const int count = 1 + below(3);
        note("delete " + std::to_string(count) + " lines at " + std::to_string(line));
        host().deleteLines(v, line, count);
        break;
      }
      case kDeleteBytes: {
        const std::size_t pos =
            static_cast<std::size_t>(below(static_cast<int>(doc().text.size())));
        const std::size_t length = static_cast<std::size_t>(1 + below(6));
        note("delete " + std::to_string(length) + " bytes at " + std::to_string(pos));
        host().deleteText(v, pos, length);
        break;
      }
      case kToggle: {
        const int line = someLine(0.25);
        note("toggle bookmark on " + std::to_string(line));
        host().toggleBookmark(v, line);
        break;
      }
      case kMoreMarkers20: {
        const int line = someLine();
        note("another marker 20 on " + std::to_string(line));
        host().addMarker(v, line);
        break;
      }
      case kDeleteOneMarker20: {
        const int line = someLine();
        note("delete one marker 20 on " + std::to_string(line));
        host().send(host().handles().views[v], SCI_MARKERDELETE, static_cast<WParam>(line),
                    kBookmarkMarker);
        break;
      }
      case kOtherMarker: {
        const int line = someLine();
        const int number = 1 + below(4);
        if (chance(0.5)) {
          note("marker " + std::to_string(number) + " on " + std::to_string(line));
          host().addMarker(v, line, number);
        } else {
          note("delete marker " + std::to_string(number) + " on " + std::to_string(line));
          host().deleteMarker(v, line, number);
        }
        break;
      }
      case kReplaceAllOrDeleteAll: {
        if (chance(0.7)) {
          static const std::vector<std::pair<std::string, std::string>> replacements = {
              {"a\n", ""}, {"\na", ""}, {"b", "c"}, {"a", "a\nb"}, {"\n\n", "\n"}, {"c", "b"}};
          const auto& [find, with] = oneOf(replacements);
          note("replace all");
          host().replaceAll(v, find, with);
        } else {
          note("delete all markers 20");
          host().send(host().handles().views[v], SCI_MARKERDELETEALL, kBookmarkMarker, 0);
        }
        break;
      }
      case kWriteNote:
        writeNote();
        break;
      case kClearNote:
        clearNote();
        break;
      case kActivate: {
        auto all = tabs();
        const auto [tv, ti] = oneOf(all);
        note("activate " + std::to_string(tv) + "/" + std::to_string(ti));
        const sim::BufferId left = doc().bufferId;
        host().activate(tv, ti);
        // With the document left listed, what it reported and the refresh had not collected
        // yet is collected at the switch, not lost to the refresh of the new document.
        if (settings.Tabs != 0 && left != doc().bufferId) {
          if (ptab tab = findTab(left)) {
            EXPECT_TRUE(!tab->rereadAll && tab->markerLines.empty() &&
                        tab->editedFrom == ttab::kNotEdited && tab->textFrom == ttab::kNotEdited)
                << "changes of the document left are still waiting";
          }
        }
        break;
      }
      case kOpen: {
        const int tv = below(2);
        // Half the time a closed document again, whose notes then bind by their lines.
        std::wstring path = freshPath();
        if (!closedPaths_.empty() && chance(0.5)) path = oneOf(closedPaths_);
        if (isOpen(path)) break;
        note("open in view " + std::to_string(tv) + " " + text::toUtf8(path));
        auto keptHere = closedKept_.find(path);
        const bool unchanged =
            keptHere != closedKept_.end() && chance(0.7) && settings.KeepBookmarks;
        host().open(tv, path, unchanged ? keptHere->second.text : someLines(1 + below(6)));
        if (unchanged) {
          note("  (as it was closed)");
          EXPECT_EQ(bookmarkedLines(host().currentDocument(tv)), keptHere->second.lines)
              << "the kept bookmarks of a document opened again as it was closed";
        }
        closedKept_.erase(path);
        for (int i = 1 + below(3); i > 0; --i)
          host().addMarker(tv, below(host().currentDocument(tv).lineCount()));
        break;
      }
      case kCloseOrRename: {
        auto all = tabs();
        const auto [tv, ti] = oneOf(all);
        const sim::Document& d = host().document(tv, ti);
        if (chance(0.5)) {
          note("close " + std::to_string(tv) + "/" + std::to_string(ti) + " " +
               text::toUtf8(d.path));
          const sim::BufferId id = d.bufferId;
          const bool last =
              !host().position(id, 1 - tv) || host().position(id, 1 - tv)->first == tv;
          // An untitled document ("new 1") is gone for good once closed.
          if (last && d.path.find(L'\\') != std::wstring::npos) {
            closedPaths_.push_back(d.path);
            // A document collected since it was opened leaves its bookmarks kept: opened again
            // as it was, it shows them on the same lines.
            closedKept_.erase(d.path);
            const ptab record = findTab(id);
            if (record != nullptr && record->keptPlaced && settings.KeepBookmarks)
              closedKept_[d.path] = {d.text, bookmarkedLines(d)};
          }
          host().close(id, tv);
        } else {
          // Now and then to the path of a closed document, whose notes may wait for it.
          std::wstring path = freshPath();
          if (!closedPaths_.empty() && chance(0.4)) path = oneOf(closedPaths_);
          if (isOpen(path)) break;
          note("rename " + std::to_string(tv) + "/" + std::to_string(ti) + " " +
               text::toUtf8(d.path) + " -> " + text::toUtf8(path));
          host().rename(d.bufferId, path);
          closedKept_.erase(path);  // its kept bookmarks are this document's now
        }
        break;
      }
      case kMove: {
        const int tv = below(2);
        const int n = host().tabCount(tv);
        const int from = below(n);
        const int to = below(n);
        note("move in view " + std::to_string(tv) + " " + std::to_string(from) + " to " +
             std::to_string(to));
        host().moveTab(tv, from, to);
        break;
      }
      case kClone: {
        const int what = below(3);
        if (what == 0) {
          note("clone to the other view");
          host().cloneToOtherView();
        } else if (what == 1) {
          note("move to the other view");
          host().moveToOtherView();
        } else {
          // A document shown in both views loses one of its tabs.
          for (const auto& [tv, ti] : tabs()) {
            const sim::BufferId id = host().document(tv, ti).bufferId;
            const auto there = host().position(id, 1 - tv);
            if (there && there->first != tv) {
              note("close the clone in view " + std::to_string(tv));
              host().close(id, tv);
              break;
            }
          }
        }
        break;
      }
      case kUnreported: {
        switch (below(5)) {
          case 0: {
            // From disk, with the text the file now has: the current document or another.
            auto all = tabs();
            const auto [tv, ti] =
                chance(0.5) ? std::make_pair(v, host().activeIndex(v)) : oneOf(all);
            note("reload " + std::to_string(tv) + "/" + std::to_string(ti));
            host().reload(host().document(tv, ti).bufferId,
                          chance(0.5) ? host().document(tv, ti).text : someLines(1 + below(6)));
            break;
          }
          case 1:
          case 2:
            note("mark all");
            host().markAll(v, chance(0.5) ? "a" : "b");
            break;
          case 3:
            note("inverse bookmarks");
            host().inverseBookmarks(v);
            break;
          default:
            note("clear all bookmarks");
            host().send(host().handles().views[v], SCI_MARKERDELETEALL, kBookmarkMarker, 0);
            break;
        }
        break;
      }
      case kOther: {
        switch (below(5)) {
          case 0:
            note("save");
            host().save(doc().bufferId);
            break;
          case 1:
            if (chance(0.5)) {
              note("timer");
              scene_->timer().fire();
            } else {
              // A few seconds pass: the kept bookmarks' write comes due too.
              note("every timer");
              const std::vector<FakeTimer*> running = scene_->platform.timers;
              for (FakeTimer* t : running) {
                if (t->Enabled()) t->fire();
              }
            }
            break;
          case 2:
            chooseSettings();
            break;
          case 3: {
            // Another editor instance keeps a file of its own in the same store.
            const std::wstring theirs = L"C:\\other\\kept" + std::to_wstring(++paths_) + L".txt";
            note("another instance keeps " + text::toUtf8(theirs));
            tKeptStore store;
            ASSERT_TRUE(store.load(keptPath()));
            store.put(theirs, {{1 + below(5), L"a", L""}});
            ASSERT_TRUE(store.save(keptPath()));
            theirKept_.push_back(theirs);
            break;
          }
          default: {
            // The other view's document changes while this one is current.
            const int other = 1 - v;
            if (!host().viewVisible(other) || host().currentDocument(other).placeholder) break;
            note("edit in the other view");
            host().insertLines(other, 0, someLines(1));
            break;
          }
        }
        break;
      }
      case kDeleteRows:
        deleteRows();
        break;
      case kUndoOrRedo:
        undoOrRedo();
        break;
      case kNoteWhileWaiting:
        noteWhileRefreshWaits();
        break;
      case kOtherInstance:
        otherInstanceWrites();
        break;
      case kRestart:
      case kSteps:
        restart();
        break;
    }
  }

  // --- The panel's list -----------------------------------------------------------------------
  ListPanel& list() { return scene_->listPanel(); }
  TListViewZarn& listView() { return *list().lv; }
  void press(unsigned key, TShiftState shift = 0) {
    lastInput = 1;  // the keys went down in the list
    scene_->platform.focus = ListPanel::kListWindow;
    listView().KeyDown(key, shift);
    host().runPosted();
  }
  // The user works in the list only while the panel is shown: a hidden panel is shown first,
  // as the panel's command shows it. False if it stays hidden.
  bool showList() {
    if (list().Visible()) return true;
    note("show the panel");
    panel->Bookmarks2Panel(false);
    panel->showPanel(false);
    host().runPosted();
    return list().Visible();
  }
  // The refresh that waits for the typing pause runs, as the message loop runs it.
  void runWaitingRefresh() {
    for (int i = 0; i < 3 && scene_->timer().Enabled(); ++i)
      scene_->timer().fire();
  }
  Marks allMarks() {
    Marks all;
    for (const auto& [v, i] : tabs()) {
      const sim::Document& d = host().document(v, i);
      auto& handles = all[d.bufferId];
      for (int l = 0; l < d.lineCount(); ++l) {
        for (const sim::Marker& m : d.markers.at(static_cast<std::size_t>(l)))
          if (m.number == kBookmarkMarker) handles[m.handle] = l;
      }
    }
    return all;
  }
  static std::map<sim::BufferId, std::set<int>> linesOf(const Marks& marks) {
    std::map<sim::BufferId, std::set<int>> lines;
    for (const auto& [buffer, handles] : marks) {
      auto& these = lines[buffer];
      for (const auto& [handle, line] : handles)
        these.insert(line);
    }
    return lines;
  }
  // A bookmark as a row shows it: its document, its markers 20 and its note.
  struct Listed {
    sim::BufferId buffer;
    std::vector<int> handles;
    int line;  // from 0
    std::wstring note;
  };
  static Listed listed(const tbookmark& b) {
    Listed l{b.tab->bufferid, {b.handle}, b.line - 1, b.note ? b.note->caption : L""};
    l.handles.insert(l.handles.end(), b.moreHandles.begin(), b.moreHandles.end());
    return l;
  }
  std::vector<Listed> selectedBookmarks() {
    std::vector<Listed> selected;
    TListViewZarn& lv = listView();
    for (int i = 0; i < lv.count(); ++i) {
      const tRow* row = lv.Rows->getRow(i);
      if (!row->selected()) continue;
      const tbookmark* b = tpanel::rowBookmark(row);
      if (b == nullptr || b->tab == nullptr) continue;
      // Rows made before their lines were joined stand for one bookmark now.
      const bool again = std::any_of(selected.begin(), selected.end(), [&](const Listed& l) {
        return l.buffer == b->tab->bufferid && l.handles.front() == b->handle;
      });
      if (!again) selected.push_back(listed(*b));
    }
    return selected;
  }
  // The markers 20 that deleting these bookmarks removes: every one of the lines their first
  // markers are on now.
  std::set<std::pair<sim::BufferId, int>> markersOfLines(const std::vector<Listed>& bookmarks,
                                                         const Marks& marks) {
    std::set<std::pair<sim::BufferId, int>> gone;
    for (const Listed& b : bookmarks) {
      auto doc = marks.find(b.buffer);
      if (doc == marks.end()) continue;
      auto first = doc->second.find(b.handles.front());
      if (first == doc->second.end()) continue;
      for (const auto& [handle, line] : doc->second)
        if (line == first->second) gone.insert({b.buffer, handle});
    }
    return gone;
  }
  static std::set<std::pair<sim::BufferId, int>> handlesIn(const Marks& marks) {
    std::set<std::pair<sim::BufferId, int>> all;
    for (const auto& [buffer, handles] : marks)
      for (const auto& [handle, line] : handles)
        all.insert({buffer, handle});
    return all;
  }
  std::multiset<std::wstring> captionsInMemory() const {
    std::multiset<std::wstring> captions;
    for (const auto& n : notes)
      captions.insert(n->caption);
    return captions;
  }

  void writeNote() {
    collectAndCheck();
    ptab tab = findTab(doc().bufferId);
    if (tab == nullptr || tab->bookmarks.empty()) return;
    tbookmark& b =
        tab->bookmarks[static_cast<std::size_t>(below(static_cast<int>(tab->bookmarks.size())))];
    const std::wstring caption = L"note " + std::to_wstring(++captions_);
    note("note on line " + std::to_string(b.line));
    if (b.note != nullptr) kept_.erase(b.note->caption);
    kept_.insert(caption);
    b.setNote(caption);
    wasBound_[b.note] = {b.note->BufferID, b.note->handle};
    panel->saveNotes();
  }

  void clearNote() {
    collectAndCheck();
    ptab tab = findTab(doc().bufferId);
    if (tab == nullptr) return;
    std::vector<tbookmark*> noted;
    for (auto& b : tab->bookmarks) {
      if (b.note != nullptr) noted.push_back(&b);
    }
    if (noted.empty()) return;
    tbookmark& b = *oneOf(noted);
    note("clear the note on line " + std::to_string(b.line));
    kept_.erase(b.note->caption);
    wasBound_.erase(b.note);
    b.setNote(L"");
    panel->saveNotes();
  }

  // Ctrl+A or a few rows selected, then Delete; several rows ask first, and the question's loop
  // runs the timers that are due. Yes deletes every marker 20 of the rows' lines and nothing
  // else; No changes nothing. The notes stay, as for any bookmark that goes. Now and then the
  // deletion is undone at once (every line bookmarked again, with its note) and redone.
  void deleteRows() {
    if (!showList()) return;
    if (!chance(0.3)) runWaitingRefresh();
    TListViewZarn& lv = listView();
    if (lv.count() == 0) return;
    if (chance(0.5)) {
      note("ctrl+a");
      press('A', ssCtrl);
    } else {
      lv.SetSelected(nullptr);
      for (int k = 1 + below(3); k > 0; --k)
        lv.Rows->getRow(below(lv.count()))->setSelected(true);
    }
    std::vector<Listed> before = selectedBookmarks();
    if (before.size() == 1 && scene_->timer().Enabled()) {
      runWaitingRefresh();
      before = selectedBookmarks();
    }
    const Marks marksBefore = allMarks();
    const bool yes = chance(0.6);
    scene_->platform.answerYes = yes;
    const std::size_t questions = scene_->platform.questions.size();
    // The rows the question is about, as the deletion named them before it asked.
    std::optional<std::vector<Listed>> asked;
    scene_->platform.duringModalLoop = [&] { asked = selectedBookmarks(); };
    note("delete " + std::to_string(before.size()) + " selected rows, " + (yes ? "yes" : "no"));
    press(kDeleteKey);
    scene_->platform.duringModalLoop = nullptr;
    const Marks marksAfter = allMarks();
    const auto had = handlesIn(marksBefore);
    const auto has = handlesIn(marksAfter);
    std::vector<std::pair<sim::BufferId, int>> added, removed;
    std::set_difference(has.begin(), has.end(), had.begin(), had.end(), std::back_inserter(added));
    std::set_difference(had.begin(), had.end(), has.begin(), has.end(),
                        std::back_inserter(removed));
    EXPECT_TRUE(added.empty()) << "a deletion set bookmarks";
    if (scene_->platform.questions.size() > questions) {
      ASSERT_TRUE(asked.has_value());
      EXPECT_EQ(scene_->platform.questions.back(),
                L"Delete " + std::to_wstring(asked->size()) + L" bookmarks?");
      for (const Listed& b : *asked) {
        // The same bookmark: a marker in common (reading its document again may have found
        // another marker first on its line).
        EXPECT_TRUE(std::any_of(before.begin(), before.end(), [&](const Listed& s) {
          return s.buffer == b.buffer &&
                 std::find_first_of(s.handles.begin(), s.handles.end(), b.handles.begin(),
                                    b.handles.end()) != s.handles.end();
        })) << "the question names a bookmark the user did not select";
      }
      const auto expected = markersOfLines(*asked, marksBefore);
      if (yes) {
        const std::set<std::pair<sim::BufferId, int>> went(removed.begin(), removed.end());
        EXPECT_EQ(went, expected) << "the markers the answer Yes deleted";
      } else {
        EXPECT_TRUE(removed.empty()) << "the answer No deleted bookmarks";
      }
    } else {
      // One row, or none left selected by the refresh the key ran first: at most its line goes.
      const auto allowed = markersOfLines(before, marksBefore);
      for (const auto& r : removed)
        EXPECT_TRUE(allowed.count(r)) << "a marker of a row that was not selected went";
    }
    if (removed.empty() || testing::Test::HasFailure() || !chance(0.4)) return;
    note("  undo it");
    pressUndoOrRedo('Z');
    EXPECT_EQ(linesOf(allMarks()), linesOf(marksBefore)) << "the lines bookmarked after the undo";
    // Each note shows again on the line its bookmark was on (the row's line may be older).
    // Without a question, the refresh the key ran first may have shown other notes than the
    // rows did before it: the notes are looked at only as the question named them.
    const std::vector<Listed> deleted = asked ? *asked : std::vector<Listed>{};
    for (const Listed& b : deleted) {
      const auto doc = marksBefore.find(b.buffer);
      if (b.note.empty() || doc == marksBefore.end() || !doc->second.count(b.handles.front()))
        continue;
      const int line = doc->second.at(b.handles.front()) + 1;
      ptab tab = findTab(b.buffer);
      ASSERT_NE(tab, nullptr);
      const auto it = std::find_if(tab->bookmarks.begin(), tab->bookmarks.end(),
                                   [&](const tbookmark& bm) { return bm.line == line; });
      ASSERT_NE(it, tab->bookmarks.end()) << "no bookmark on line " << line;
      ASSERT_NE(it->note, nullptr) << "no note on line " << line << " after the undo";
      EXPECT_EQ(it->note->caption, b.note) << "the note on line " << line;
    }
    if (!chance(0.5)) return;
    note("  redo it");
    pressUndoOrRedo('Y');
    EXPECT_EQ(linesOf(allMarks()), linesOf(marksAfter)) << "the lines bookmarked after the redo";
  }

  // Ctrl+Z or Ctrl+Y. A deletion undone or done again in a document closed meanwhile changes
  // what is kept for its file: opened again, it shows that, not what it held when it closed.
  void pressUndoOrRedo(unsigned key) {
    std::map<std::wstring, std::vector<tKeptBookmark>> keptBefore;
    for (const auto& [path, closed] : closedKept_) {
      if (const tKeptFile* file = panel->kept->store().find(path))
        keptBefore[path] = file->bookmarks;
    }
    press(key, ssCtrl);
    for (auto it = closedKept_.begin(); it != closedKept_.end();) {
      const tKeptFile* file = panel->kept->store().find(it->first);
      const auto was = keptBefore.find(it->first);
      const bool same = file == nullptr ? was == keptBefore.end()
                                        : was != keptBefore.end() && was->second == file->bookmarks;
      it = same ? std::next(it) : closedKept_.erase(it);
    }
  }

  // Ctrl+Z or Ctrl+Y in the list at any time: an undo only sets bookmarks, a redo only deletes.
  void undoOrRedo() {
    const bool undo = chance(0.6);
    if (!showList()) return;
    note(undo ? "ctrl+z" : "ctrl+y");
    const auto had = handlesIn(allMarks());
    pressUndoOrRedo(undo ? 'Z' : 'Y');
    const auto has = handlesIn(allMarks());
    if (undo) {
      EXPECT_TRUE(std::includes(has.begin(), has.end(), had.begin(), had.end()))
          << "an undo deleted bookmarks";
    } else {
      EXPECT_TRUE(std::includes(had.begin(), had.end(), has.begin(), has.end()))
          << "a redo set bookmarks";
    }
  }

  // An edit sets the refresh going; the note editor opens on a row (the Note command, which runs
  // the refresh first, or a slow click on the row's note cell, which does not); something is
  // typed; the refresh's wait may run out meanwhile (its refill stores what was typed); then
  // Enter, the focus leaving, or Escape. What was stored is on the bookmark it was typed for,
  // wherever its line went; it replaced that bookmark's note and no other; Escape while the
  // editor is open changes nothing.
  void noteWhileRefreshWaits() {
    if (!showList()) return;
    const int v = view();
    switch (below(3)) {
      case 0:
        note("insert lines at the top, then a note");
        host().insertLines(v, below(std::min(3, doc().lineCount())), someLines(1 + below(2)));
        break;
      case 1: {
        note("type, then a note");
        const std::size_t pos =
            static_cast<std::size_t>(below(static_cast<int>(doc().text.size()) + 1));
        host().insertText(v, pos, chance(0.5) ? "a" : "\n");
        break;
      }
      default: {
        const int line = someLine();
        if (line + 1 >= doc().lineCount()) return;
        note("join line " + std::to_string(line) + " with the next, then a note");
        host().deleteText(v, host().lineStart(v, line + 1) - 1, 1);
        break;
      }
    }
    host().runPosted();
    TListViewZarn& lv = listView();
    if (lv.count() == 0) return;
    noticeOtherWrite();
    mergedNow_.clear();
    const std::multiset<std::wstring> before = captionsInMemory();
    const int row = below(lv.count());
    std::optional<Listed> typedFor;
    std::set<std::wstring> replaceable;  // the notes that bookmark may show
    auto remember = [&](const tRow* r) {
      const tbookmark* b = tpanel::rowBookmark(r);
      if (b == nullptr || b->tab == nullptr) return;
      typedFor = listed(*b);
      if (b->note) replaceable.insert(b->note->caption);
      // Notes bound to its markers, and those stored with a line of its document, which the
      // refresh may bind to it where its line is then.
      for (const auto& n : notes) {
        const bool boundHere = n->BufferID == b->tab->bufferid &&
                               std::find(typedFor->handles.begin(), typedFor->handles.end(),
                                         n->handle) != typedFor->handles.end();
        const bool byLine =
            n->BufferID == 0 && text::samePathIgnoringCase(n->fullfilename, b->tab->fullFilename);
        if (boundHere || byLine) replaceable.insert(n->caption);
      }
    };
    if (chance(0.5)) {
      note("  the Note command on row " + std::to_string(row));
      lv.SetSelected(lv.Rows->getRow(row));
      noteCmd();
      if (!lv.Editor.visible()) return;
      remember(lv.Rows->getRow(lv.Editor.row));
    } else {
      note("  a slow click on the note of row " + std::to_string(row));
      remember(lv.Rows->getRow(row));
      lv.editCell(row, lv.default2column(pcNote));
      if (!lv.Editor.visible()) return;
    }
    const std::wstring caption =
        chance(0.1) ? std::wstring() : L"typed " + std::to_wstring(++captions_);
    noteEditor_.typed = caption;
    if (chance(0.5)) {
      note("  the wait runs out");
      scene_->timer().fire();
    }
    const bool otherWaited = pending_.has_value();
    bool stored = !lv.Editor.visible();  // the refill stored it
    if (!stored) {
      switch (below(3)) {
        case 0:
          note("  enter");
          lv.Editor.Enter();
          stored = true;
          break;
        case 1:
          note("  the focus leaves");
          lv.Editor.commitOpen();
          stored = true;
          break;
        default:
          note("  escape");
          lv.Editor.Escape();
          break;
      }
    }
    typedWhileOtherWaited_ = stored && otherWaited;
    host().runPosted();
    noticeOtherWrite();
    const std::multiset<std::wstring> after = captionsInMemory();
    std::vector<std::wstring> gained, lost;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                        std::back_inserter(gained));
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(),
                        std::back_inserter(lost));
    // Notes a merge during the step took in or removed are the other instance's doing.
    auto other = [this](const std::wstring& c) { return mergedNow_.count(c) != 0; };
    gained.erase(std::remove_if(gained.begin(), gained.end(), other), gained.end());
    lost.erase(std::remove_if(lost.begin(), lost.end(), other), lost.end());
    if (!stored) {
      EXPECT_TRUE(gained.empty() && lost.empty()) << "Escape changed the notes";
      return;
    }
    // A note typed follows the bookmark's first marker from now on, and a removed one is gone.
    std::map<const tNote*, std::pair<std::uintptr_t, std::int64_t>> bound;
    for (const auto& n : notes) {
      auto was = wasBound_.find(n.get());
      if (n->caption == caption) {
        bound[n.get()] = {n->BufferID, n->handle};
      } else if (was != wasBound_.end()) {
        bound.insert(*was);
      }
    }
    wasBound_ = std::move(bound);
    EXPECT_LE(lost.size(), 1u) << "a note typed replaced more than one note";
    for (const auto& c : lost) {
      EXPECT_TRUE(replaceable.count(c))
          << "a note typed replaced the note \"" << text::toUtf8(c) << "\" of another bookmark";
      kept_.erase(c);
    }
    for (const auto& c : gained) {
      EXPECT_EQ(c, caption) << "a note appeared that was not typed";
      kept_.insert(c);
    }
    if (caption.empty() || !typedFor) return;
    // Where the bookmark it was typed for is now, if it is still there.
    const sim::Document* d = host().find(typedFor->buffer);
    if (d == nullptr) return;
    const Marks marks = allMarks();
    const auto& handles = marks.at(typedFor->buffer);
    // The row stands for the line's first marker when it was made: with that marker gone the
    // row's bookmark is gone, even where another marker keeps the line bookmarked.
    std::set<int> lines;
    if (auto it = handles.find(typedFor->handles.front()); it != handles.end())
      lines.insert(it->second);
    if (lines.empty()) return;
    const auto n = std::find_if(notes.begin(), notes.end(),
                                [&](const auto& x) { return x->caption == caption; });
    ASSERT_NE(n, notes.end()) << "the note typed for a bookmark that is still there was lost";
    EXPECT_EQ((*n)->BufferID, typedFor->buffer) << "the note typed went to another document";
    auto on = handles.find(static_cast<int>((*n)->handle));
    ASSERT_NE(on, handles.end()) << "the note typed is bound to no marker";
    EXPECT_TRUE(lines.count(on->second))
        << "the note typed for line " << typedFor->line + 1 << " is on line " << on->second + 1;
  }

  // Another editor instance over the same configuration directory writes the settings file as
  // it would: its notes (what it read, less one it deleted, with a few of its own), renumbered,
  // and a section of its own. This instance takes that in at its next write.
  void otherInstanceWrites() {
    noticeOtherWrite();
    TMemIniFile other(scene_->iniPath());
    std::vector<std::wstring> values;
    for (int i = 0;; ++i) {
      const std::wstring key = text::fromInt(i);
      if (!other.ValueExists(kNotesSection, key)) break;
      values.push_back(other.ReadString(kNotesSection, key, L""));
    }
    OtherWrite change = pending_.value_or(OtherWrite{});
    if (!values.empty() && chance(0.4)) {
      const std::size_t i = static_cast<std::size_t>(below(static_cast<int>(values.size())));
      std::wstring caption, path;
      int line = 0;
      if (parseNoteValue(values[i], caption, line, path)) {
        if (change.added.erase(caption) == 0) change.removed[caption] = values[i];
        values.erase(values.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    for (int k = below(3); k > 0; --k) {
      const std::wstring caption = L"other " + std::to_wstring(++captions_);
      std::wstring path = freshPath();
      int line = 1 + below(6);
      const auto all = tabs();
      if (chance(0.4) && !all.empty()) {
        // A document open here too, often on one of its bookmarked lines.
        const auto [tv, ti] = oneOf(all);
        const sim::Document& d = host().document(tv, ti);
        const auto marked = bookmarkedLines(d);
        path = d.path;
        line = !marked.empty() && chance(0.7) ? oneOf(marked) + 1 : 1 + below(d.lineCount());
      } else if (!closedPaths_.empty() && chance(0.5)) {
        path = oneOf(closedPaths_);
      }
      values.push_back(noteValue(caption, line, path));
      change.added.insert(caption);
    }
    other.EraseSection(kNotesSection);
    for (std::size_t i = 0; i < values.size(); ++i)
      other.WriteString(kNotesSection, text::fromInt(static_cast<long long>(i)), values[i]);
    change.writes = ++otherWrites_;
    other.WriteString(kOtherSection, L"writes", text::fromInt(change.writes));
    note("another instance writes the file: " + std::to_string(change.added.size()) +
         " notes added, " + std::to_string(change.removed.size()) + " removed");
    ASSERT_TRUE(other.UpdateFile());
    change.bytes = wholeFile(scene_->iniPath());
    if (change.added.empty() && change.removed.empty()) return;  // nothing to take in
    pending_ = change;
    // Often this instance writes soon after: the user changes a setting.
    if (chance(0.5)) {
      note("  this instance saves its settings");
      panel->saveSettings();
      noticeOtherWrite();
    }
  }

  // After this instance wrote over what the other one wrote: the other's new notes are here too,
  // its deleted ones are gone unless this instance changed them since, and its section is kept.
  void noticeOtherWrite() {
    if (!pending_) return;
    // The merged file can come out as the other left it, byte for byte: the notes tell too.
    const auto here = captionsInMemory();
    const bool merged = wholeFile(scene_->iniPath()) != pending_->bytes ||
                        std::any_of(pending_->added.begin(), pending_->added.end(),
                                    [&](const std::wstring& c) { return here.count(c) != 0; }) ||
                        std::any_of(pending_->removed.begin(), pending_->removed.end(),
                                    [&](const auto& r) { return here.count(r.first) == 0; });
    if (!merged) return;
    const OtherWrite change = *pending_;
    pending_.reset();
    for (const auto& c : change.added)
      mergedNow_.insert(c);
    for (const auto& r : change.removed)
      mergedNow_.insert(r.first);
    // The merge freed notes and made others: an address seen before may be another note now.
    wasBound_.clear();
    // A note typed and stored while the other's write waited: its write took the other's
    // notes in, and what was typed may have replaced one of them on the bookmark typed for.
    int typedOver = typedWhileOtherWaited_ ? 1 : 0;
    for (const auto& c : change.added) {
      if (!here.count(c) && typedOver-- > 0) continue;
      EXPECT_TRUE(here.count(c)) << "the other instance's note \"" << text::toUtf8(c)
                                 << "\" was not taken in";
      kept_.insert(c);
    }
    for (const auto& [c, value] : change.removed) {
      auto n =
          std::find_if(notes.begin(), notes.end(), [&](const auto& x) { return x->caption == c; });
      if (n == notes.end()) {
        kept_.erase(c);
      } else {
        EXPECT_NE(noteValue((*n)->caption, (*n)->line, (*n)->fullfilename), value)
            << "a note the other instance deleted, unchanged here, is still here";
      }
    }
    TMemIniFile file(scene_->iniPath());
    EXPECT_EQ(file.ReadString(kOtherSection, L"writes", L""), text::fromInt(change.writes))
        << "the other instance's section";
  }

  void restart() {
    note("restart");
    ++restarts_;
    if (pending_) {
      panel->saveSettings();
      noticeOtherWrite();
    }
    scene_->visitAllTabs();
    const std::map<std::wstring, Shown> before = everythingShown();
    checkNotesFile();
    // The host says it shuts down before it goes, as the editor does.
    host().shutDown();
    // What another instance kept in the store is still there: no write threw it away.
    tKeptStore store;
    EXPECT_TRUE(store.load(keptPath()));
    for (const std::wstring& theirs : theirKept_)
      EXPECT_NE(store.find(theirs), nullptr)
          << "kept by the other instance: " << text::toUtf8(theirs);
    startHost(scene_->session());
    scene_->visitAllTabs();
    const std::map<std::wstring, Shown> after = everythingShown();
    EXPECT_EQ(after, before) << "what the bookmarks show after the restart";
    checkNotesFile();
  }

  std::map<std::wstring, Shown> everythingShown() {
    std::map<std::wstring, Shown> all;
    for (const auto& [v, i] : tabs()) {
      const sim::Document& d = host().document(v, i);
      if (PluginScene::restored(d)) all[d.path] = scene_->shownNotes(d.bufferId);
    }
    return all;
  }

  // Every record that waits for no report agrees with its document's bookmarked lines: what
  // the editor changed without a report was noticed when it happened.
  void checkQuietRecords() {
    for (const auto& cache : viewTabs) {
      for (const auto& t : cache) {
        if (!t || t->rereadAll || !t->markerLines.empty() || !t->markSigns.empty() ||
            t->editedFrom != ttab::kNotEdited || t->textFrom != ttab::kNotEdited) {
          continue;
        }
        const sim::Document* d = host().find(t->bufferid);
        if (d == nullptr) continue;
        std::vector<int> lines;
        for (const auto& b : t->bookmarks)
          lines.push_back(b.line - 1);
        EXPECT_EQ(lines, bookmarkedLines(*d))
            << "the record of " << text::toUtf8(t->fullFilename) << ", waiting for nothing";
      }
    }
  }

  std::wstring keptPath() const { return fileio::joinPath(dir_.path(), tKeptBookmarks::kFileName); }

  // --- Invariants -----------------------------------------------------------------------------
  // "Update panel", then the current document's record against the editor.
  void collectAndCheck() {
    panel->UpdatePanel(true, 0);
    noticeOtherWrite();
    const sim::Document& d = doc();
    ptab tab = findTab(d.bufferId);
    ASSERT_NE(tab, nullptr) << "the current document has no record";
    EXPECT_EQ(viewTabs[current.view].at(static_cast<std::size_t>(current.index)).get(), tab);

    // The bookmarks are the marker 20 lines, with their text and every marker 20 of the line.
    std::vector<int> lines;
    for (const auto& b : tab->bookmarks)
      lines.push_back(b.line - 1);
    ASSERT_EQ(lines, bookmarkedLines(d)) << "bookmarked lines";
    for (const auto& b : tab->bookmarks) {
      const auto handles = PluginScene::bookmarkHandles(d, b.line - 1);
      EXPECT_EQ(b.handle, handles.at(0)) << "handle on line " << b.line;
      EXPECT_EQ(b.moreHandles, std::vector<int>(handles.begin() + 1, handles.end()))
          << "other markers on line " << b.line;
      EXPECT_EQ(b.text, text::trim(text::fromUtf8(d.line(b.line - 1)))) << "text of " << b.line;
      EXPECT_EQ(b.tab, tab);
    }

    // Notes bound to this document are on a bookmark that carries their marker; each bookmark
    // shows the note of the first of its markers that has one; an unbound note of this path
    // would have been shown on a bookmark without a note on its line.
    std::map<int, const tNote*> firstBound;  // bookmark line -> note of its earliest marker
    std::map<int, std::size_t> firstRank;
    for (const auto& n : notes) {
      if (n->BufferID == tab->bufferid) {
        const tbookmark* on = nullptr;
        for (const auto& b : tab->bookmarks) {
          if (b.carries(static_cast<int>(n->handle))) on = &b;
        }
        if (on == nullptr) {
          ADD_FAILURE() << "note \"" << text::toUtf8(n->caption) << "\" bound to a marker "
                        << n->handle << " that no bookmark carries";
          continue;
        }
        EXPECT_EQ(n->line, on->line) << text::toUtf8(n->caption);
        EXPECT_EQ(n->fullfilename, tab->fullFilename) << text::toUtf8(n->caption);
        std::size_t rank = 0;
        if (on->handle != n->handle) {
          rank = 1 + static_cast<std::size_t>(
                         std::find(on->moreHandles.begin(), on->moreHandles.end(), n->handle) -
                         on->moreHandles.begin());
        }
        if (!firstBound.count(on->line) || rank < firstRank[on->line]) {
          firstBound[on->line] = n.get();
          firstRank[on->line] = rank;
        }
      } else if (n->BufferID == 0 && !tab->fullFilename.empty() &&
                 n->fullfilename == tab->fullFilename) {
        for (const auto& b : tab->bookmarks) {
          EXPECT_FALSE(b.line == n->line && b.note == nullptr)
              << "unbound note \"" << text::toUtf8(n->caption) << "\" not shown on line " << b.line;
        }
      }
    }
    for (const auto& b : tab->bookmarks) {
      auto it = firstBound.find(b.line);
      EXPECT_EQ(b.note, it == firstBound.end() ? nullptr : it->second) << "note on " << b.line;
    }

    // A note bound to a marker that is still there is still bound to it; no note is bound to a
    // document the host closed.
    for (const auto& n : notes) {
      auto was = wasBound_.find(n.get());
      if (was != wasBound_.end() && was->second.first == tab->bufferid &&
          markerAlive(d, static_cast<int>(was->second.second))) {
        EXPECT_EQ(n->BufferID, was->second.first) << text::toUtf8(n->caption);
        EXPECT_EQ(n->handle, was->second.second) << text::toUtf8(n->caption);
      }
      if (n->BufferID != 0) {
        EXPECT_NE(host().find(n->BufferID), nullptr) << "bound to a closed document";
      }
    }
    wasBound_.clear();
    for (const auto& n : notes) {
      if (n->BufferID != 0) wasBound_[n.get()] = {n->BufferID, n->handle};
    }
    std::set<std::uintptr_t> buffers;
    for (const auto& cache : viewTabs) {
      for (const auto& t : cache) {
        if (!t) continue;
        EXPECT_TRUE(buffers.insert(t->bufferid).second) << "two records of one buffer";
      }
    }
  }

  static bool markerAlive(const sim::Document& d, int handle) {
    for (const auto& line : d.markers) {
      for (const auto& m : line) {
        if (m.handle == handle && m.number == kBookmarkMarker) return true;
      }
    }
    return false;
  }

  // The file holds the notes as they are in memory, and no note the user did not clear went.
  // While the other instance's write is not taken in yet, the file is the other's.
  void checkNotesFile() {
    noticeOtherWrite();
    EXPECT_EQ(captionsInMemory(), std::multiset<std::wstring>(kept_.begin(), kept_.end()))
        << "the notes the user kept";
    if (pending_) return;
    // Parsed again only when the file or the notes changed since the last look.
    std::string bytes = wholeFile(scene_->iniPath());
    std::vector<std::wstring> values;
    for (const auto& n : notes)
      values.push_back(noteValue(n->caption, n->line, n->fullfilename));
    if (bytes == checkedBytes_ && values == checkedValues_) return;
    checkedBytes_ = std::move(bytes);
    checkedValues_ = values;
    TMemIniFile file(scene_->iniPath());
    for (std::size_t i = 0; i < notes.size(); ++i) {
      const tNote& n = *notes[i];
      EXPECT_EQ(file.ReadString(kNotesSection, text::fromInt(static_cast<long long>(i)), L""),
                noteValue(n.caption, n.line, n.fullfilename))
          << "note " << i << " in the file";
    }
    EXPECT_FALSE(
        file.ValueExists(kNotesSection, text::fromInt(static_cast<long long>(notes.size()))));
  }

  struct OtherWrite {
    std::string bytes;                             // the file as the other instance left it
    std::set<std::wstring> added;                  // captions
    std::map<std::wstring, std::wstring> removed;  // caption -> the value it had
    long long writes = 0;
  };
  static inline const wchar_t* const kOtherSection = L"OtherInstance";

  std::uint64_t seed_;
  std::mt19937_64 random_;
  TempDir dir_;
  FakeEditorView noteEditor_;  // outlives the list
  std::unique_ptr<PluginScene> scene_;
  int step_ = 0;
  int paths_ = 0;
  int captions_ = 0;
  int restarts_ = 0;
  std::set<std::wstring> kept_;  // captions the user set and did not clear
  std::vector<std::wstring> closedPaths_;
  // What each closed document held when it closed, by path: its text and bookmarked lines.
  struct Kept {
    std::string text;
    std::vector<int> lines;
  };
  std::map<std::wstring, Kept> closedKept_;
  std::vector<std::wstring> theirKept_;  // files another instance kept in the store
  std::map<const tNote*, std::pair<std::uintptr_t, std::int64_t>> wasBound_;
  std::deque<std::string> recent_;
  std::string checkedBytes_;
  std::vector<std::wstring> checkedValues_;
  std::optional<OtherWrite> pending_;   // the other instance wrote; this one has not since
  std::set<std::wstring> mergedNow_;    // the notes the last merge took in or removed
  bool typedWhileOtherWaited_ = false;  // this step stored a typed note over the other's write
  long long otherWrites_ = 0;
};

TEST(RandomSession, FixedSeedKeepsBookmarksAndNotes) {
  RandomSession session(20241221);
  session.run(2500);
  EXPECT_GT(session.restarts(), 10);
}

// The long run of `./run soak`, not part of ./run test: sessions of up to kSessionSteps steps,
// each with a configuration directory of its own and the next seed (the notes of removed
// bookmarks pile up in a session as they do for a user). A failure names its seed and step;
// `./run soak <step> <seed>` replays it.
TEST(RandomSession, DISABLED_Soak) {
  constexpr int kSessionSteps = 5000;
  const char* steps = std::getenv("ZARN_SOAK_STEPS");
  const char* seed = std::getenv("ZARN_SOAK_SEED");
  int left = steps && *steps ? std::atoi(steps) : 100000;
  std::uint64_t s = seed && *seed ? std::strtoull(seed, nullptr, 10) : std::random_device()();
  int done = 0;
  int restarts = 0;
  for (; left > 0 && !testing::Test::HasFailure(); ++s) {
    std::printf("soak: seed %llu\n", static_cast<unsigned long long>(s));
    std::fflush(stdout);
    RandomSession session(s);
    const int n = std::min(left, kSessionSteps);
    session.run(n);
    left -= n;
    done += n;
    restarts += session.restarts();
  }
  std::printf("soak: %d steps, %d restarts\n", done, restarts);
}

}  // namespace
