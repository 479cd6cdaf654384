// The host simulator behaves like the host and editor the plug-in is written against.
#include "sim/host_sim.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

using namespace host;
using sim::BufferId;
using sim::HostSim;
using testing::ElementsAre;

namespace {

// A plug-in that records what it is told, and may act while being told.
struct Recorder {
  // The fields are copied by value, so a test can still read them after the notification's handler
  // has returned.
  struct Seen {
    std::uint32_t code;
    std::uintptr_t idFrom;
    Window from;
    int modificationType;
    std::intptr_t position;
    std::intptr_t linesAdded;
    std::intptr_t line;
  };
  std::vector<Seen> seen;
  std::function<void(const HostNotification&)> react;

  // The callback captures this recorder by address, so the recorder has to stay where it is for as
  // long as the host may notify it.
  sim::PluginLink link() {
    sim::PluginLink l;
    l.beNotified = [this](HostNotification* n) {
      // The record is stored before the reaction runs. Whatever the reaction sets off is therefore
      // appended behind the notification that caused it, and the order in the list is the order of
      // arrival.
      seen.push_back({n->code, n->idFrom, n->hwndFrom, n->modificationType, n->position,
                      n->linesAdded, n->line});
      if (react) react(*n);
    };
    return l;
  }
  std::vector<std::uint32_t> codes() const {
    std::vector<std::uint32_t> c;
    for (auto& s : seen)
      c.push_back(s.code);
    return c;
  }
};

class HostSimTest : public testing::Test {
 protected:
  // The members are built in the order of their declaration, host, recorder, seam, so the seam
  // gets a finished host, and it is removed before the host is destroyed.
  HostSimTest() : seam(&host) { host.loadPlugin(plugin.link()); }

  Window hostWindow() const { return host.handles().host; }
  Window editor(int view) const { return host.handles().views[view]; }
  LResult sci(int view, unsigned msg, WParam w = 0, LParam l = 0) {
    return send(editor(view), msg, w, l);
  }
  // Asks the document now active in the first view, so the same handle can give another line after
  // a tab change. A handle that document does not have gives -1.
  int lineOf(int handle) { return static_cast<int>(sci(0, SCI_MARKERLINEFROMHANDLE, handle)); }
  // The buffer is made exactly as long as the reported line, which is enough because the editor
  // adds no NUL. A line of length 0 gives an empty string.
  std::string line(int view, int n) {
    std::string bytes(static_cast<std::size_t>(sci(view, SCI_LINELENGTH, n)), '\0');
    sci(view, SCI_GETLINE, n, reinterpret_cast<LParam>(bytes.data()));
    return bytes;
  }

  HostSim host;
  Recorder plugin;
  ScopedSeam seam;
};

// --- Markers follow their lines ----------------------------------------------------------------

struct EditCase {
  const char* name;
  int markedLine;
  bool insert;
  std::size_t pos;  // byte position in "l0\nl1\nl2\nl3\n"
  std::string bytes;
  // Read only for deletions, as the bytes are only for insertions; the field that does not apply
  // is left empty or 0 in the table.
  std::size_t length;
  int expectedLine;
};

class MarkerFollowsEdit : public HostSimTest, public testing::WithParamInterface<EditCase> {};

// The marker is checked from both sides: its handle has to lead to the expected line, and a search
// from the top by marker number has to stop on that same line.
TEST_P(MarkerFollowsEdit, HandleStaysWithItsLine) {
  const EditCase& c = GetParam();
  host.open(0, L"C:\\doc.txt", "l0\nl1\nl2\nl3\n");
  int handle = host.addMarker(0, c.markedLine);
  ASSERT_GT(handle, 0);
  if (c.insert) {
    host.insertText(0, c.pos, c.bytes);
  } else {
    host.deleteText(0, c.pos, c.length);
  }
  EXPECT_EQ(lineOf(handle), c.expectedLine);
  if (c.expectedLine >= 0) {
    EXPECT_EQ(sci(0, SCI_MARKERNEXT, 0, 1 << kBookmarkMarker), c.expectedLine);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, MarkerFollowsEdit,
    testing::Values(EditCase{"InsertLinesAbove", 2, true, 0, "a\nb\n", 0, 4},
                    EditCase{"InsertLineBreakInsideMarkedLine", 2, true, 7, "\n", 0, 2},
                    EditCase{"InsertAtStartOfMarkedLineMovesIt", 2, true, 6, "x\n", 0, 3},
                    EditCase{"InsertBelowLeavesIt", 1, true, 9, "x\ny\n", 0, 1},
                    EditCase{"InsertWithoutLineBreak", 2, true, 6, "xyz", 0, 2},
                    EditCase{"DeleteLineAbove", 2, false, 0, "", 3, 1},
                    EditCase{"DeleteLinesAbove", 3, false, 0, "", 6, 1},
                    EditCase{"DeleteInsideLine", 2, false, 6, "", 1, 2},
                    // Removing a line end joins the next line onto this one; the editor keeps the
                    // markers of the removed line on the line that now holds the text.
                    EditCase{"DeleteMarkedLineJoinsItsMarkerToTheNext", 2, false, 6, "", 3, 2},
                    EditCase{"DeleteLineEndAboveJoinsMarkerUpwards", 2, false, 5, "", 1, 1},
                    EditCase{"DeleteEverything", 3, false, 0, "", 12, 0}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// Line ends as the editor counts them: LF, CR LF and a CR alone. An edit inside a CR LF pair
// changes the line count only when it leaves two line ends or joins two into one, and the
// modification reports the lines the document gained or lost.
struct LineEndCase {
  const char* name;
  std::string text;
  int markedLine;
  bool insert;
  std::size_t pos;
  std::string bytes;   // inserted
  std::size_t length;  // deleted
  int lines;           // afterwards
  int linesAdded;
  int expectedLine;  // of the marker
};

class LineEnds : public HostSimTest, public testing::WithParamInterface<LineEndCase> {};

TEST_P(LineEnds, AreCountedAsTheEditorCountsThem) {
  const LineEndCase& c = GetParam();
  host.open(0, L"C:\\doc.txt", c.text);
  send(hostWindow(), NPPM_ADDSCNMODIFIEDFLAGS, 0, 515);
  const int handle = host.addMarker(0, c.markedLine);
  plugin.seen.clear();
  if (c.insert) {
    host.insertText(0, c.pos, c.bytes);
  } else {
    host.deleteText(0, c.pos, c.length);
  }
  EXPECT_EQ(host.document(0, 0).lineCount(), c.lines);
  ASSERT_EQ(plugin.seen.size(), 1u);
  EXPECT_EQ(plugin.seen[0].linesAdded, c.linesAdded);
  EXPECT_EQ(lineOf(handle), c.expectedLine);
  EXPECT_EQ(sci(0, SCI_LINEFROMPOSITION, host.document(0, 0).text.size()), c.lines - 1);
}

INSTANTIATE_TEST_SUITE_P(
    CrAndLf, LineEnds,
    testing::Values(
        LineEndCase{"LoneCrEndsALine", "a\rb\rc", 2, true, 0, "x", 0, 3, 0, 2},
        // Deleting the LF of a CR LF leaves the CR ending the line: nothing moves.
        LineEndCase{"DeletingTheLfOfCrLfKeepsTheLine", "a\r\nb\r\nc", 1, false, 2, "", 1, 3, 0, 1},
        LineEndCase{"DeletingTheCrOfCrLfKeepsTheLine", "a\r\nb", 1, false, 1, "", 1, 2, 0, 1},
        // Text typed between CR and LF splits them into two line ends.
        LineEndCase{"TypingInsideCrLfAddsALine", "a\r\nb", 1, true, 2, "x", 0, 3, 1, 2},
        LineEndCase{"LfAfterALoneCrJoinsIt", "a\rb\nc", 2, true, 2, "\n", 0, 3, 0, 2},
        // Removing what stood between a CR and an LF leaves one line end: the line between
        // joins the line above, markers and all.
        LineEndCase{"RemovingBetweenCrAndLfJoinsTheLine", "a\rx\nb", 1, false, 2, "", 1, 2, -1, 0},
        // Removing the LF and what follows on its line: the CR ends the line alone, and the
        // line after it is the one the LF began, with its markers.
        LineEndCase{"RemovingFromTheLfOfCrLfKeepsTheLineAfterIt", "a\r\nb", 1, false, 2, "", 2, 2,
                    0, 1},
        LineEndCase{"LineBelowMovesUpWhenCrAndLfMeet", "a\rx\nb", 2, false, 2, "", 1, 2, -1, 1}),
    [](const testing::TestParamInfo<LineEndCase>& info) { return std::string(info.param.name); });

TEST_F(HostSimTest, SeveralMarkersOnOneLineAreReadBySlot) {
  host.open(0, L"C:\\doc.txt", "a\nb\n");
  // Markers 20, 3 and 20 are added in this order, and the slots are then read back as second,
  // other, first. Two markers of the same number on one line are separate, each with its own
  // handle.
  int first = host.addMarker(0, 1, kBookmarkMarker);
  int other = host.addMarker(0, 1, 3);
  int second = host.addMarker(0, 1, kBookmarkMarker);
  // The newest marker of a line takes its first slot.
  EXPECT_EQ(sci(0, SCI_MARKERNUMBERFROMLINE, 1, 0), kBookmarkMarker);
  EXPECT_EQ(sci(0, SCI_MARKERHANDLEFROMLINE, 1, 0), second);
  EXPECT_EQ(sci(0, SCI_MARKERNUMBERFROMLINE, 1, 1), 3);
  EXPECT_EQ(sci(0, SCI_MARKERHANDLEFROMLINE, 1, 1), other);
  EXPECT_EQ(sci(0, SCI_MARKERHANDLEFROMLINE, 1, 2), first);
  // Three markers fill slots 0 to 2, so slot 3 is the first free one. Both questions answer -1 for
  // it, as does a line beyond the document.
  EXPECT_EQ(sci(0, SCI_MARKERNUMBERFROMLINE, 1, 3), -1);
  EXPECT_EQ(sci(0, SCI_MARKERHANDLEFROMLINE, 1, 3), -1);
  EXPECT_EQ(sci(0, SCI_MARKERHANDLEFROMLINE, 9, 0), -1);

  // Deleting marker 20 from the line removes one of the two.
  sci(0, SCI_MARKERDELETE, 1, kBookmarkMarker);
  // One delete call takes one marker of that number, the newer one from the first slot. The older
  // one and the marker with another number stay on the line.
  EXPECT_EQ(lineOf(second), -1);
  EXPECT_EQ(lineOf(first), 1);
  EXPECT_EQ(lineOf(other), 1);
}

TEST_F(HostSimTest, MarkerHandlesArePerDocumentAndDieWithDeletion) {
  host.open(0, L"C:\\a.txt", "a\nb\nc\n");
  int handle = host.addMarker(0, 2);
  host.open(0, L"C:\\b.txt", "x\n");
  // Each document numbers its own markers, so a handle means something only with its buffer.
  EXPECT_EQ(host.addMarker(0, 0), handle);
  EXPECT_EQ(lineOf(handle), 0);
  host.activate(0, 0);
  EXPECT_EQ(lineOf(handle), 2);
  // Removes one marker number from the active document; afterwards neither the handle nor a search
  // by mask finds it.
  sci(0, SCI_MARKERDELETEALL, kBookmarkMarker);
  EXPECT_EQ(lineOf(handle), -1);
  EXPECT_EQ(sci(0, SCI_MARKERNEXT, 0, 1 << kBookmarkMarker), -1);
}

TEST_F(HostSimTest, MarkerNextHonoursTheMask) {
  host.open(0, L"C:\\doc.txt", "0\n1\n2\n3\n4\n5\n");
  host.addMarker(0, 1, 3);
  host.addMarker(0, 3, kBookmarkMarker);
  host.addMarker(0, 5, kBookmarkMarker);
  // The mask has one bit for each marker number, so several kinds can be looked for in one call.
  const LParam bookmarks = 1 << kBookmarkMarker;
  EXPECT_EQ(sci(0, SCI_MARKERNEXT, 0, bookmarks), 3);
  // The search includes the line it starts from. To step to the following marker the caller has to
  // begin one line further, as the next check does with 4.
  EXPECT_EQ(sci(0, SCI_MARKERNEXT, 3, bookmarks), 3);
  EXPECT_EQ(sci(0, SCI_MARKERNEXT, 4, bookmarks), 5);
  EXPECT_EQ(sci(0, SCI_MARKERNEXT, 6, bookmarks), -1);
  EXPECT_EQ(sci(0, SCI_MARKERNEXT, 0, 1 << 3), 1);
  // With both bits set the nearest line with either marker wins: 1 holds marker 3 and comes before
  // the bookmark on 3.
  EXPECT_EQ(sci(0, SCI_MARKERNEXT, 0, (1 << 3) | bookmarks), 1);
  EXPECT_EQ(sci(0, SCI_MARKERNEXT, 0, 1 << 4), -1);
}

// --- Lines, folds and scrolling --------------------------------------------------------------

TEST_F(HostSimTest, GetLineGivesTheBytesWithTheLineEndAndNoNul) {
  host.open(0, L"C:\\doc.txt", "first\r\n  \t\r\nZa\xC5\xBCó\xC5\x82\xC4\x87\nlast");
  EXPECT_EQ(line(0, 0), "first\r\n");
  EXPECT_EQ(line(0, 1), "  \t\r\n");
  // The length counts bytes, not characters, so the letters encoded in two bytes must come back
  // whole, together with the line end.
  EXPECT_EQ(line(0, 2), "Za\xC5\xBCó\xC5\x82\xC4\x87\n");
  EXPECT_EQ(line(0, 3), "last");
  EXPECT_EQ(sci(0, SCI_LINELENGTH, 3), 4);
  EXPECT_EQ(sci(0, SCI_LINELENGTH, 4), 0);
  char guard[4] = {'x', 'x', 'x', 'x'};
  // The array has room for exactly the four bytes of the last line. The call reports four, and a
  // terminating NUL would not fit.
  EXPECT_EQ(sci(0, SCI_GETLINE, 3, reinterpret_cast<LParam>(guard)), 4);
  EXPECT_EQ(std::string(guard, 4), "last");
}

TEST_F(HostSimTest, AViewsDirectFunctionAnswersAsItsMessagesAndIsLoggedAsDirect) {
  host.open(0, L"C:\\a.txt", "one\ntwo\nthree\n");
  host.open(1, L"C:\\b.txt", "left\nright\n");
  auto function =
      reinterpret_cast<DirectFunction>(host.send(editor(0), SCI_GETDIRECTFUNCTION, 0, 0));
  ASSERT_NE(function, nullptr);
  EXPECT_EQ(reinterpret_cast<DirectFunction>(host.send(editor(1), SCI_GETDIRECTFUNCTION, 0, 0)),
            function);
  const LParam pointers[2] = {host.send(editor(0), SCI_GETDIRECTPOINTER, 0, 0),
                              host.send(editor(1), SCI_GETDIRECTPOINTER, 0, 0)};
  ASSERT_NE(pointers[0], 0);
  ASSERT_NE(pointers[0], pointers[1]);
  // The host window gives none: it is no editor.
  EXPECT_EQ(host.send(hostWindow(), SCI_GETDIRECTFUNCTION, 0, 0), 0);
  host.clearLog();
  plugin.seen.clear();

  // Each pointer stands for its own view's document.
  EXPECT_EQ(function(pointers[0], SCI_LINELENGTH, 1, 0), 4);
  EXPECT_EQ(function(pointers[1], SCI_LINELENGTH, 1, 0), 6);
  // A marker deleted through it notifies as a sent message would, before the call returns.
  host.send(hostWindow(), NPPM_ADDSCNMODIFIEDFLAGS, 0, 515);
  host.addMarker(1, 0);
  plugin.seen.clear();
  host.clearLog();
  function(pointers[1], SCI_MARKERDELETE, 0, kBookmarkMarker);
  EXPECT_EQ(function(pointers[1], SCI_MARKERNEXT, 0, 1 << kBookmarkMarker), -1);
  ASSERT_EQ(plugin.seen.size(), 1u);
  EXPECT_EQ(plugin.seen[0].code, SCN_MODIFIED);
  EXPECT_EQ(plugin.seen[0].from, editor(1));
  ASSERT_EQ(host.log().size(), 2u);
  for (const sim::LoggedMessage& m : host.log()) {
    EXPECT_EQ(m.window, editor(1));
    EXPECT_TRUE(m.direct);
    EXPECT_FALSE(m.posted);
  }
  EXPECT_EQ(host.messages(SCI_MARKERDELETE).size(), 1u);
  EXPECT_EQ(host.directCalls(), 2);
  // A sent message is not direct.
  host.send(editor(0), SCI_LINELENGTH, 0, 0);
  EXPECT_FALSE(host.log().back().direct);
  EXPECT_EQ(host.directCalls(), 2);
}

TEST_F(HostSimTest, FoldsHideLinesUntilEnsureVisibleOpensThem) {
  std::string text;
  for (int i = 0; i < 20; ++i)
    text += "line\n";
  host.open(0, L"C:\\doc.txt", text);
  host.fold(0, 2, 9);    // hides 3..9
  host.fold(0, 12, 14);  // hides 13..14
  // A reference and not a copy, so the checks after the fold is opened see the changed state of
  // the same document.
  const auto& doc = host.currentDocument(0);
  EXPECT_FALSE(host.lineVisible(doc, 5));
  EXPECT_EQ(sci(0, SCI_VISIBLEFROMDOCLINE, 2), 2);
  EXPECT_EQ(sci(0, SCI_VISIBLEFROMDOCLINE, 10), 3);
  EXPECT_EQ(sci(0, SCI_VISIBLEFROMDOCLINE, 15), 6);
  sci(0, SCI_ENSUREVISIBLE, 5);
  EXPECT_TRUE(host.lineVisible(doc, 5));
  EXPECT_EQ(sci(0, SCI_VISIBLEFROMDOCLINE, 15), 13);
  EXPECT_FALSE(host.lineVisible(doc, 13));
}

TEST_F(HostSimTest, FirstVisibleLineIsClampedToTheDocument) {
  std::string text;
  for (int i = 0; i < 100; ++i)
    text += "line\n";  // 101 lines with the empty last one
  host.open(0, L"C:\\doc.txt", text);
  // With 101 lines and 20 on the screen, the last page starts at 101 - 20 = 81. That is the
  // highest first line the cases below can reach.
  host.setLinesOnScreen(0, 20);
  EXPECT_EQ(sci(0, SCI_LINESONSCREEN), 20);
  struct {
    int requested;
    int expected;
  } cases[] = {{0, 0}, {50, 50}, {81, 81}, {82, 81}, {1000, 81}, {-5, 0}};
  for (auto c : cases) {
    // The cast turns -5 into a huge unsigned number. The host has to read it back as negative and
    // stop at 0, not treat it as a line far below the end.
    sci(0, SCI_SETFIRSTVISIBLELINE, static_cast<WParam>(c.requested));
    EXPECT_EQ(host.currentDocument(0).firstVisibleLine, c.expected) << c.requested;
  }
  // Going to a line below the page scrolls just far enough to show it.
  sci(0, SCI_SETFIRSTVISIBLELINE, 0);
  sci(0, SCI_GOTOLINE, 40);
  EXPECT_EQ(host.currentDocument(0).caretLine, 40);
  EXPECT_EQ(host.currentDocument(0).firstVisibleLine, 21);
  sci(0, SCI_GOTOLINE, 5);
  EXPECT_EQ(host.currentDocument(0).firstVisibleLine, 5);
}

TEST_F(HostSimTest, ViewSettingsArePerView) {
  sci(0, SCI_MARKERDEFINE, kBookmarkMarker, 3);
  sci(1, SCI_MARKERSETBACK, kBookmarkMarker, 0x0000FF);
  sci(1, SCI_MARKERSETALPHA, kBookmarkMarker, 70);
  sci(0, SCI_SETMARGINWIDTHN, 1, 0);
  sci(1, SCI_SETTECHNOLOGY, 1);
  sci(0, SCI_SETFONTQUALITY, 3);
  EXPECT_EQ(host.markerStyle(0, kBookmarkMarker).symbol, 3);
  // The symbol was defined in the first view only, so the second still has 0, although its colour
  // and alpha were set.
  EXPECT_EQ(host.markerStyle(1, kBookmarkMarker).symbol, 0);
  EXPECT_EQ(host.markerStyle(1, kBookmarkMarker).back, 0x0000FF);
  EXPECT_EQ(host.markerStyle(1, kBookmarkMarker).alpha, 70);
  EXPECT_EQ(sci(0, SCI_GETMARGINWIDTHN, 1), 0);
  // The width was set to 0 in the first view alone; the second still has the 16 it started with.
  EXPECT_EQ(sci(1, SCI_GETMARGINWIDTHN, 1), 16);
  EXPECT_EQ(sci(1, SCI_GETTECHNOLOGY), 1);
  EXPECT_EQ(sci(0, SCI_GETTECHNOLOGY), 0);
  EXPECT_EQ(sci(0, SCI_GETFONTQUALITY), 3);
  // A marker number out of range defines nothing.
  sci(0, SCI_MARKERDEFINE, 40, 1);
}

// --- Host messages ---------------------------------------------------------------------------

TEST_F(HostSimTest, PositionOfABufferPacksViewAndIndex) {
  BufferId a = host.open(0, L"C:\\a.txt");
  BufferId b = host.open(0, L"C:\\b.txt");
  BufferId c = host.open(1, L"C:\\c.txt");
  BufferId d = host.open(1, L"C:\\d.txt");
  BufferId e = host.open(1, L"C:\\e.txt");
  EXPECT_EQ(send(hostWindow(), NPPM_GETPOSFROMBUFFERID, a), 0);
  EXPECT_EQ(send(hostWindow(), NPPM_GETPOSFROMBUFFERID, b), 1);
  // The view is kept in bit 30 and the tab index in the bits below. The first tab of the second
  // view is therefore the bare bit, and the third is that bit with 2 added.
  EXPECT_EQ(send(hostWindow(), NPPM_GETPOSFROMBUFFERID, c), LResult{1} << 30);
  EXPECT_EQ(send(hostWindow(), NPPM_GETPOSFROMBUFFERID, d), (LResult{1} << 30) | 1);
  EXPECT_EQ(send(hostWindow(), NPPM_GETPOSFROMBUFFERID, e), (LResult{1} << 30) | 2);
  // A buffer the host does not know gives -1. It cannot be taken for a position, because the first
  // tab of the first view already uses 0.
  EXPECT_EQ(send(hostWindow(), NPPM_GETPOSFROMBUFFERID, 0x7FFF), -1);
  // The number of files is asked for each view by its own constant, two in the first and three in
  // the second.
  EXPECT_EQ(send(hostWindow(), NPPM_GETNBOPENFILES, 0, kPrimaryViewFiles), 2);
  EXPECT_EQ(send(hostWindow(), NPPM_GETNBOPENFILES, 0, kSecondViewFiles), 3);
}

TEST_F(HostSimTest, HiddenViewIsCountedButActivatingItActivatesThatIndexInTheCurrentView) {
  BufferId a = host.open(0, L"C:\\a.txt");
  BufferId b = host.open(0, L"C:\\b.txt");
  ASSERT_FALSE(host.viewVisible(1));
  // The hidden view still holds its placeholder document, so a count of 1 does not mean that the
  // user sees a tab there.
  EXPECT_EQ(send(hostWindow(), NPPM_GETNBOPENFILES, 0, kSecondViewFiles), 1);
  // Opening the two files has already sent notifications. Clearing them leaves only what the
  // activation causes.
  plugin.seen.clear();
  // The view asked for is the hidden second one, but index 0 is applied to the current view. That
  // makes a.txt active, and the answer is 1 all the same.
  EXPECT_EQ(send(hostWindow(), NPPM_ACTIVATEDOC, 1, 0), 1);
  EXPECT_FALSE(host.viewVisible(1));
  EXPECT_EQ(host.currentView(), 0);
  EXPECT_EQ(host.document(0, host.activeIndex(0)).bufferId, a);
  EXPECT_THAT(plugin.codes(), ElementsAre(NPPN_BUFFERACTIVATED));
  EXPECT_EQ(plugin.seen[0].idFrom, a);
  // An index the current view does not have activates nothing.
  EXPECT_EQ(send(hostWindow(), NPPM_ACTIVATEDOC, 1, 2), 0);
  // The refused index, 2 in a view of two tabs, changed neither the list of notifications nor the
  // active tab.
  EXPECT_EQ(plugin.seen.size(), 1u);
  EXPECT_EQ(host.document(0, host.activeIndex(0)).bufferId, a);
  (void)b;
  // A file opened into the hidden view takes the place of its placeholder and shows it.
  host.open(1, L"C:\\c.txt", "c\n");
  // The count stays at 1 and does not grow to 2, because the opened file replaced the placeholder.
  EXPECT_EQ(host.tabCount(1), 1);
  EXPECT_TRUE(host.viewVisible(1));
  EXPECT_EQ(host.document(1, 0).path, L"C:\\c.txt");
}

TEST_F(HostSimTest, PathsAreCopiedIntoTheCallersBuffer) {
  host.open(0, L"C:\\dir\\file.cpp");
  wchar_t buffer[kMaxPath + 1];
  send(hostWindow(), NPPM_GETFULLCURRENTPATH, kMaxPath, reinterpret_cast<LParam>(buffer));
  EXPECT_EQ(std::wstring(buffer), L"C:\\dir\\file.cpp");
  send(hostWindow(), NPPM_GETFILENAME, kMaxPath, reinterpret_cast<LParam>(buffer));
  EXPECT_EQ(std::wstring(buffer), L"file.cpp");
  // wParam is the buffer's size, NUL included: a text that does not fit is refused and the
  // buffer left alone; without a buffer the length is answered.
  host.setPluginsConfigDir(std::wstring(kMaxPath, L'x'));
  // The directory has exactly as many characters as the buffer is said to hold, so there is no
  // place for the NUL. The answer is 0, and the file name from the call before is still in the
  // buffer.
  EXPECT_EQ(
      send(hostWindow(), NPPM_GETPLUGINSCONFIGDIR, kMaxPath, reinterpret_cast<LParam>(buffer)), 0);
  EXPECT_EQ(std::wstring(buffer), L"file.cpp");
  // The length is answered without the NUL, so a caller has to allocate one unit more than this.
  EXPECT_EQ(send(hostWindow(), NPPM_GETPLUGINSCONFIGDIR, 0, 0), static_cast<LResult>(kMaxPath));
  // One character fewer is the longest text that fits: kMaxPath - 1 characters and the NUL fill
  // the stated size.
  host.setPluginsConfigDir(std::wstring(kMaxPath - 1, L'x'));
  EXPECT_EQ(
      send(hostWindow(), NPPM_GETPLUGINSCONFIGDIR, kMaxPath, reinterpret_cast<LParam>(buffer)), 1);
  EXPECT_EQ(std::wstring(buffer).size(), kMaxPath - 1);
}

TEST_F(HostSimTest, PostedMessagesWaitForTheMessageLoopAndAllAreLogged) {
  host.open(0, L"C:\\a.txt", "a\nb\n");
  // Opening the file causes traffic of its own. Without this the entries checked by index below
  // would not start at 0.
  host.clearLog();
  post(hostWindow(), NPPM_SETMENUITEMCHECK, HostSim::kFirstCmdId, 1);
  post(editor(1), SCI_MARKERDEFINE, kBookmarkMarker, 4);
  send(hostWindow(), NPPM_GETNBOPENFILES, 0, kPrimaryViewFiles);
  EXPECT_TRUE(host.menuChecks().empty());
  EXPECT_EQ(host.markerStyle(1, kBookmarkMarker).symbol, 0);
  // The result is the number of messages handled, here the menu check and the marker definition.
  // Both effects, absent above, are there from now on.
  EXPECT_EQ(host.runPosted(), 2);
  EXPECT_TRUE(host.menuChecks().at(HostSim::kFirstCmdId));
  EXPECT_EQ(host.markerStyle(1, kBookmarkMarker).symbol, 4);

  const auto& log = host.log();
  // A posted message is logged when it is posted and not again when it is handled. That is why the
  // two posted ones stand before the sent one, although they were carried out after it.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].msg, NPPM_SETMENUITEMCHECK);
  EXPECT_TRUE(log[0].posted);
  EXPECT_EQ(log[1].window, editor(1));
  EXPECT_EQ(log[1].lParam, 4);
  EXPECT_FALSE(log[2].posted);
  EXPECT_EQ(log[2].lParam, kPrimaryViewFiles);
  EXPECT_EQ(host.messages(SCI_MARKERDEFINE).size(), 1u);
}

// --- Notifications ---------------------------------------------------------------------------

TEST_F(HostSimTest, StartUpNotifiesInTheHostsOrderWithReadyLast) {
  host.startUp({{L"C:\\a.txt", "a\nb\n", {1}}, {L"C:\\b.txt", "b\n", {}}});
  std::vector<std::uint32_t> codes = plugin.codes();
  // The toolbar notification arrives before any buffer is activated, and each of the two files is
  // activated before the host says it is ready.
  EXPECT_THAT(codes, ElementsAre(NPPN_TBMODIFICATION, NPPN_BUFFERACTIVATED, NPPN_BUFFERACTIVATED,
                                 NPPN_READY));
  // The first file took the place of the empty "new 1".
  EXPECT_EQ(host.tabCount(0), 2);
  EXPECT_EQ(host.document(0, 0).path, L"C:\\a.txt");
  EXPECT_EQ(plugin.seen[1].idFrom, host.document(0, 0).bufferId);
  // A marker mask has one bit for each marker on the line. Equality shows that the bookmark is
  // there and that no other marker is.
  EXPECT_EQ(host.markerMask(host.document(0, 0), 1), 1u << kBookmarkMarker);
}

TEST_F(HostSimTest, ActivationNotifiesBeforeItReturns) {
  host.open(0, L"C:\\a.txt");
  BufferId b = host.open(1, L"C:\\b.txt");
  bool returned = false;
  // Neither a position nor the -1 for an unknown buffer, so the last check fails if the
  // notification never came.
  LResult posDuringNotification = -2;
  // The reaction sends a message while the host is still inside the activation. The host must have
  // the buffer's place up to date before it notifies.
  plugin.react = [&](const HostNotification& n) {
    if (n.code != NPPN_BUFFERACTIVATED) return;
    EXPECT_FALSE(returned);
    // The plug-in asks where the buffer is while it is being told about it.
    posDuringNotification = send(hostWindow(), NPPM_GETPOSFROMBUFFERID, n.idFrom);
  };
  send(hostWindow(), NPPM_ACTIVATEDOC, 1, 0);
  // Set only after the send is back. A notification that came later than that would fail the check
  // in the reaction.
  returned = true;
  EXPECT_EQ(plugin.seen.back().idFrom, b);
  EXPECT_EQ(posDuringNotification, LResult{1} << 30);
}

TEST_F(HostSimTest, MarkerChangesAreForwardedOnlyOnceAskedFor) {
  host.open(0, L"C:\\a.txt", "a\nb\nc\n");
  plugin.seen.clear();
  host.addMarker(0, 1);
  host.insertText(0, 0, "x");
  // Two changes were made and one was reported: the inserted text. The marker set before it passed
  // in silence.
  ASSERT_EQ(plugin.seen.size(), 1u);
  EXPECT_EQ(plugin.seen[0].code, SCN_MODIFIED);
  EXPECT_EQ(plugin.seen[0].from, editor(0));
  EXPECT_EQ(plugin.seen[0].modificationType, 0x2011);

  post(hostWindow(), NPPM_ADDSCNMODIFIEDFLAGS, 0, 515);
  host.addMarker(0, 2);  // not yet: the request is still in the queue
  EXPECT_EQ(plugin.seen.size(), 1u);
  host.runPosted();
  host.addMarker(0, 0);
  ASSERT_EQ(plugin.seen.size(), 2u);
  EXPECT_EQ(plugin.seen[1].modificationType, SC_MOD_CHANGEMARKER);
  // Text changes go on being reported once marker changes have been asked for; the request adds to
  // what is forwarded and replaces nothing.
  host.deleteLines(0, 0, 1);
  EXPECT_EQ(plugin.seen.back().modificationType, 0x2012);
}

TEST_F(HostSimTest, ModificationsTellWhereTheyHappened) {
  host.open(0, L"C:\\a.txt", "l0\nl1\nl2\n");
  send(hostWindow(), NPPM_ADDSCNMODIFIEDFLAGS, 0, 515);
  plugin.seen.clear();
  // The three edits leave "y\nzl1\nl2\n", whose lines start at 0, 2 and 6. The marker calls after
  // them do not change the text, so the line starts worked out for the table below are still
  // right.
  host.insertText(0, 3, "x\ny\nz");  // two line ends at position 3
  host.deleteText(0, 1, 4);          // "0\nx\n": two line ends removed
  host.deleteText(0, 0, 1);          // within a line
  host.addMarker(0, 2);              // line 2 starts at position 4: "\ny\nz..."
  sci(0, SCI_MARKERDELETE, 1, kBookmarkMarker);
  sci(0, SCI_MARKERDELETEALL, kBookmarkMarker);
  struct {
    int type;
    std::intptr_t position, linesAdded, line;
  } expected[] = {
      {0x2011, 3, 2, 0},
      {0x2012, 1, -2, 0},
      {0x2012, 0, 0, 0},
      {SC_MOD_CHANGEMARKER, static_cast<std::intptr_t>(host.lineStart(0, 2)), 0, 2},
      {SC_MOD_CHANGEMARKER, static_cast<std::intptr_t>(host.lineStart(0, 1)), 0, 1},
      {SC_MOD_CHANGEMARKER, 0, 0, -1},  // every line
  };
  ASSERT_EQ(plugin.seen.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(plugin.seen[i].modificationType, expected[i].type) << i;
    EXPECT_EQ(plugin.seen[i].position, expected[i].position) << i;
    EXPECT_EQ(plugin.seen[i].linesAdded, expected[i].linesAdded) << i;
    EXPECT_EQ(plugin.seen[i].line, expected[i].line) << i;
  }
  EXPECT_EQ(sci(0, SCI_LINEFROMPOSITION, host.lineStart(0, 2) + 1), 2);
  // A position past the end of the text gives the last line instead of an error.
  EXPECT_EQ(sci(0, SCI_LINEFROMPOSITION, 1000), host.document(0, 0).lineCount() - 1);
}

TEST_F(HostSimTest, ReplaceAllReportsNothingUntilItIsDoneAndThenTheBuffer) {
  BufferId id = host.open(0, L"C:\\a.txt", "x\na\na\nb\n");
  send(hostWindow(), NPPM_ADDSCNMODIFIEDFLAGS, 0, 515);
  const int onX = host.addMarker(0, 0);
  const int onA = host.addMarker(0, 1);
  plugin.seen.clear();
  // Each replacement joins the line below onto "x" or "b", markers and all.
  EXPECT_EQ(host.replaceAll(0, "\na", ""), 2);
  EXPECT_EQ(host.document(0, 0).text, "x\nb\n");
  ASSERT_EQ(plugin.seen.size(), 1u);
  EXPECT_EQ(plugin.seen[0].code, NPPN_GLOBALMODIFIED);
  // For this notification the buffer id travels in the sender field, cast to a window, so it must
  // not be taken for an editor's handle.
  EXPECT_EQ(plugin.seen[0].from, reinterpret_cast<Window>(id));
  EXPECT_EQ(lineOf(onX), 0);
  EXPECT_EQ(lineOf(onA), 0);
  // Without a match the count is 0 and no notification is sent, so the list keeps its single
  // entry.
  EXPECT_EQ(host.replaceAll(0, "nowhere", "x"), 0);
  EXPECT_EQ(plugin.seen.size(), 1u);
  host.insertText(0, 0, "typed");  // reported again afterwards
  EXPECT_EQ(plugin.seen.size(), 2u);
}

TEST_F(HostSimTest, FullPathOfABufferHasAnyLengthAndIsAskedByLengthFirst) {
  const std::wstring longPath = L"C:\\" + std::wstring(300, L'p') + L"\\doc.txt";
  BufferId id = host.open(0, longPath, "a\n");
  EXPECT_EQ(send(hostWindow(), NPPM_GETFULLPATHFROMBUFFERID, id, 0),
            static_cast<LResult>(longPath.size()));
  // The path has 3 + 300 + 8 = 311 characters and the answer leaves out the NUL, so one more is
  // allocated. The filler shows that the host writes the NUL itself: without it the string read
  // back would not end at the path.
  std::vector<wchar_t> buffer(longPath.size() + 1, L'#');
  EXPECT_EQ(
      send(hostWindow(), NPPM_GETFULLPATHFROMBUFFERID, id, reinterpret_cast<LParam>(buffer.data())),
      static_cast<LResult>(longPath.size()));
  EXPECT_EQ(std::wstring(buffer.data()), longPath);
  // An unknown buffer gives -1, which a caller must check for before using the answer as a size.
  EXPECT_EQ(send(hostWindow(), NPPM_GETFULLPATHFROMBUFFERID, 0xDEAD, 0), -1);
  // The current-path message cannot say how long the path is: it refuses.
  wchar_t fixed[kMaxPath + 1] = {};
  EXPECT_EQ(send(hostWindow(), NPPM_GETFULLCURRENTPATH, kMaxPath, reinterpret_cast<LParam>(fixed)),
            0);
}

TEST_F(HostSimTest, DeletingAMarkerNotifiesInsideTheCall) {
  host.open(0, L"C:\\a.txt", "a\nb\n");
  send(hostWindow(), NPPM_ADDSCNMODIFIEDFLAGS, 0, 515);
  host.addMarker(0, 1);
  plugin.seen.clear();
  // It is 1 only while the delete calls below are running. A notification that came outside them
  // would find 0 and fail in the reaction.
  int depth = 0;
  plugin.react = [&](const HostNotification& n) {
    if (n.code == SCN_MODIFIED) {
      EXPECT_EQ(depth, 1);
    }
  };
  ++depth;
  sci(0, SCI_MARKERDELETE, 1, kBookmarkMarker);
  ASSERT_EQ(plugin.seen.size(), 1u);
  // The editor reports a marker change for a deletion on a line even if the marker was not
  // there; deleting all of a marker that is nowhere reports nothing.
  sci(0, SCI_MARKERDELETE, 1, kBookmarkMarker);
  // The marker was gone already, yet the second delete adds an entry. A plug-in cannot conclude
  // from such a notification that a marker was really removed.
  EXPECT_EQ(plugin.seen.size(), 2u);
  --depth;
  sci(0, SCI_MARKERDELETEALL, kBookmarkMarker);
  // The counter is back at 0 here, and nothing is reported because no marker of that number is
  // left to delete.
  EXPECT_EQ(plugin.seen.size(), 2u);
}

TEST_F(HostSimTest, TabOperationsNotifyWithTheBufferConcerned) {
  BufferId a = host.open(0, L"C:\\a.txt");
  BufferId b = host.open(0, L"C:\\b.txt");
  BufferId c = host.open(0, L"C:\\c.txt");
  plugin.seen.clear();

  host.save(b);
  host.rename(b, L"C:\\renamed.txt");
  host.moveTab(0, 0, 2);
  EXPECT_THAT(plugin.codes(), ElementsAre(NPPN_FILESAVED, NPPN_FILERENAMED, NPPN_DOCORDERCHANGED));
  EXPECT_EQ(plugin.seen[0].idFrom, b);
  EXPECT_EQ(plugin.seen[1].idFrom, b);
  EXPECT_EQ(host.find(b)->fileName(), L"renamed.txt");
  EXPECT_EQ(plugin.seen[2].idFrom, a);
  EXPECT_EQ(send(hostWindow(), NPPM_GETPOSFROMBUFFERID, a), 2);
  EXPECT_EQ(host.document(0, host.activeIndex(0)).bufferId, c);  // still the active tab

  plugin.seen.clear();
  host.close(c);  // the active tab: a neighbour becomes current
  ASSERT_THAT(plugin.codes(),
              ElementsAre(NPPN_FILEBEFORECLOSE, NPPN_BUFFERACTIVATED, NPPN_FILECLOSED));
  EXPECT_EQ(plugin.seen[0].idFrom, c);
  EXPECT_EQ(plugin.seen[2].idFrom, c);
  EXPECT_EQ(send(hostWindow(), NPPM_GETPOSFROMBUFFERID, c), -1);
  EXPECT_EQ(host.tabCount(0), 2);
}

TEST_F(HostSimTest, ClosingABackgroundTabActivatesNothing) {
  BufferId a = host.open(0, L"C:\\a.txt");
  BufferId b = host.open(0, L"C:\\b.txt");
  plugin.seen.clear();
  host.close(a);
  EXPECT_THAT(plugin.codes(), ElementsAre(NPPN_FILEBEFORECLOSE, NPPN_FILECLOSED));
  EXPECT_EQ(host.document(0, host.activeIndex(0)).bufferId, b);
}

TEST_F(HostSimTest, SetInfoGetsACopyOfTheHandlesAndSeparatorsGetNoCommandId) {
  // The address is kept only to be compared with the host's own record. The contents are copied
  // while the callback runs, and the later checks read that copy.
  THostHandles* given = nullptr;
  THostHandles seen{};
  // The zeroed middle entry gets no function, which makes it a separator. Its id stays 0 and uses
  // up no number: the entry after it has the id right behind the first one's.
  TFuncItem items[3]{};
  items[0].Func = [] {};
  items[2].Func = [] {};
  sim::PluginLink link;
  link.setInfo = [&](THostHandles* h) {
    given = h;
    seen = *h;
  };
  link.getFuncsArray = [&](int* count) {
    *count = 3;
    return items;
  };
  host.loadPlugin(link);
  EXPECT_EQ(seen.host, hostWindow());
  EXPECT_EQ(seen.views[1], editor(1));
  EXPECT_NE(given, &host.handles());
  EXPECT_EQ(items[1].CmdID, 0);
  EXPECT_EQ(items[2].CmdID, items[0].CmdID + 1);
}

TEST_F(HostSimTest, NewUntitledDocumentsTakeANameNoOpenDocumentHas) {
  BufferId a = host.open(0, L"C:\\a.txt");  // takes the place of "new 1"
  BufferId b = host.open(1, L"C:\\b.txt");  // takes the place of the second view's document
  // A document of the second view now has the name "new 1", although it is an opened file. The
  // next untitled document therefore has to skip that name and becomes "new 2".
  host.rename(b, L"new 1");
  host.close(a);
  EXPECT_EQ(host.document(0, 0).path, L"new 2");
  host.close(b);  // the second view is hidden again, with a document of its own
  // The renamed buffer is closed, so "new 1" is free and is given out again. The lowest free
  // number is taken, not a counter that only goes up.
  EXPECT_EQ(host.document(1, 0).path, L"new 1");
}

TEST_F(HostSimTest, ClosingTheLastDocumentOfAViewWhileTheOtherIsShownHidesIt) {
  // Either view: the other takes over, the closed view keeps a placeholder that is counted.
  for (int view : {0, 1}) {
    SCOPED_TRACE(view);
    HostSim h;
    Recorder r;
    ScopedSeam s(&h);
    h.loadPlugin(r.link());
    BufferId a = h.open(0, L"C:\\a.txt");
    BufferId b = h.open(1, L"C:\\b.txt");
    h.activate(view, 0);
    r.seen.clear();
    h.close(view == 0 ? a : b);
    const int other = 1 - view;
    EXPECT_FALSE(h.viewVisible(view));
    EXPECT_TRUE(h.viewVisible(other));
    EXPECT_EQ(h.currentView(), other);
    EXPECT_TRUE(h.document(view, 0).placeholder);
    EXPECT_EQ(send(h.handles().host, NPPM_GETNBOPENFILES, 0,
                   view == 0 ? kPrimaryViewFiles : kSecondViewFiles),
              1);
    ASSERT_THAT(r.codes(),
                ElementsAre(NPPN_FILEBEFORECLOSE, NPPN_BUFFERACTIVATED, NPPN_FILECLOSED));
    EXPECT_EQ(r.seen[1].idFrom, view == 0 ? b : a);
    // With the other view hidden, closing its last document leaves a new one in its place.
    h.close(view == 0 ? b : a);
    EXPECT_TRUE(h.viewVisible(other));
    EXPECT_FALSE(h.document(other, 0).placeholder);
    EXPECT_EQ(h.tabCount(other), 1);
  }
}

// A docking scene: windows registered with the host, and what the host told and did to them.
class DockingSimTest : public HostSimTest {
 protected:
  // The host's hooks are replaced by recorders, so no real window is needed. They capture the
  // fixture and use its members, which every docking test reads or sets.
  DockingSimTest() {
    host.sendToWindow = [this](Window w, unsigned msg, WParam, LParam l) -> LResult {
      EXPECT_EQ(msg, WM_NOTIFY_MSG);
      auto* header = reinterpret_cast<NotifyHeader*>(l);
      EXPECT_EQ(header->hwndFrom, hostWindow());
      // What the plug-in finds when it looks at its window while being told.
      told.push_back({w, header->code & 0xFFFF, header->code >> 16,
                      host.dockedWindow(w) ? host.dockedWindow(w)->container : -1});
      // The refusal is put in the result slot while the function itself still returns 0, as a
      // dialog does. The host has to fetch the answer through the hook below and not use the
      // return value.
      if (w == answering) answerSlot = 1;
      return 0;
    };
    host.readMessageResult = [this](Window w) -> LResult {
      return w == answering ? answerSlot : 0;
    };
    host.showWindow = [this](Window w, bool shown) { shows.emplace_back(w, shown); };
  }
  // Makes up a handle from the number and registers it. The registration record lives only for
  // this call, but its texts must live longer, because the host keeps pointers to them. That is
  // why the default name and module are members of the fixture.
  Window registerWindow(std::uintptr_t id, std::uint32_t mask = kDockBottom,
                        const wchar_t* addInfo = nullptr, const wchar_t* caption = nullptr) {
    Window w = reinterpret_cast<Window>(id);
    TDockingData data{};
    data.hClient = w;
    data.pszName = caption ? caption : name;
    data.dlgID = 7;
    data.uMask = mask;
    data.pszAddInfo = addInfo;
    data.pszModuleName = module;
    send(hostWindow(), NPPM_DMMREGASDCKDLG, 0, reinterpret_cast<LParam>(&data));
    return w;
  }
  void show(Window w) { send(hostWindow(), NPPM_DMMSHOW, 0, reinterpret_cast<LParam>(w)); }
  void hide(Window w) { send(hostWindow(), NPPM_DMMHIDE, 0, reinterpret_cast<LParam>(w)); }
  LResult updateInfo(Window w) {
    return send(hostWindow(), NPPM_DMMUPDATEDISPINFO, 0, reinterpret_cast<LParam>(w));
  }

  struct Told {
    Window window;
    std::uint32_t code;
    std::uint32_t container;
    // Looked up while the window is being told; -1 means that the host did not know the window at
    // that moment.
    int containerWhenTold;
  };
  std::vector<Told> told;
  std::vector<std::pair<Window, bool>> shows;
  Window answering = nullptr;  // this window answers 1 in its dialog result slot
  LResult answerSlot = 0;
  wchar_t name[16] = L"Panel";
  wchar_t module[16] = L"Plugin.dll";
};

TEST_F(DockingSimTest, DockedWindowIsToldWhereItWasPlacedOnItsFirstShow) {
  Window panel = registerWindow(0x4242);
  ASSERT_EQ(host.dockedWindows().size(), 1u);
  EXPECT_EQ(host.dockedWindows()[0].name(), L"Panel");
  EXPECT_EQ(host.dockedWindows()[0].moduleName(), L"Plugin.dll");
  // The host keeps the plug-in's pointers and reads through them.
  name[0] = L'B';
  EXPECT_EQ(host.dockedWindows()[0].name(), L"Banel");

  show(panel);
  // Hiding and showing again sends no second dock notification, since the window goes back to the
  // container it already has.
  send(hostWindow(), NPPM_DMMHIDE, 0, reinterpret_cast<LParam>(panel));
  show(panel);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].window, panel);
  EXPECT_EQ(told[0].code, DMN_DOCK);
  // The bottom docking position is container 3; the other docking tests rely on this number too.
  EXPECT_EQ(told[0].container, 3u);
  EXPECT_TRUE(host.dockedWindow(panel)->visible);
}

TEST_F(DockingSimTest, CloseButtonHidesTheWindowUnlessItAnswersInItsResultSlot) {
  Window a = registerWindow(0x4242);
  Window b = registerWindow(0x4343);
  show(a);
  show(b);
  // Removes the two dock notifications from the first shows. The list of shown and hidden windows
  // needs no clearing: the docking messages do not go through that hook, and it is still empty at
  // the check below.
  told.clear();
  answering = b;
  // b answers 1: the host leaves it alone and it stays in its tab.
  EXPECT_FALSE(host.closeDockedWindow(b));
  EXPECT_TRUE(host.dockedWindow(b)->visible);
  EXPECT_TRUE(shows.empty());
  // a answers nothing: the host hides it; the container still has b's tab.
  EXPECT_TRUE(host.closeDockedWindow(a));
  EXPECT_FALSE(host.dockedWindow(a)->visible);
  EXPECT_TRUE(host.containerVisible(3));
  EXPECT_THAT(shows, ElementsAre(std::make_pair(a, false)));
  // Both windows were told of the closing, also the one that refused. The entries are therefore b
  // first and a second.
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[1].code, DMN_CLOSE);
  EXPECT_EQ(told[1].window, a);
  // The last tab of the container goes, and the container with it.
  answering = nullptr;
  EXPECT_TRUE(host.closeDockedWindow(b));
  EXPECT_FALSE(host.containerVisible(3));
  EXPECT_FALSE(host.closeDockedWindow(b));  // a hidden window has no close button
  // The third entry is the close of b that went through. The attempt on the hidden window told it
  // nothing.
  EXPECT_EQ(told.size(), 3u);
}

TEST_F(DockingSimTest, FloatingAndDockingAgainAreToldWithTheContainerInTheHighWord) {
  Window a = registerWindow(0x4242);
  Window b = registerWindow(0x4343);
  // A window that is not shown cannot be floated, and trying changes nothing.
  EXPECT_FALSE(host.floatDockedWindow(a));  // not shown
  show(a);
  show(b);
  told.clear();
  EXPECT_TRUE(host.floatDockedWindow(a));
  EXPECT_TRUE(host.floatDockedWindow(b));
  EXPECT_TRUE(host.dockDockedWindow(a));
  EXPECT_TRUE(host.floatDockedWindow(a));  // into the floating container it had
  ASSERT_EQ(told.size(), 4u);
  // Container 3 is the bottom one. Floating containers are numbered from 4 on as they are needed,
  // so a gets 4 and b gets 5. When a is floated the second time it returns to 4 and gets no new
  // number.
  const std::uint32_t expected[][2] = {
      {DMN_FLOAT, 4}, {DMN_FLOAT, 5}, {DMN_DOCK, 3}, {DMN_FLOAT, 4}};
  for (std::size_t i = 0; i < told.size(); ++i) {
    EXPECT_EQ(told[i].code, expected[i][0]) << i;
    EXPECT_EQ(told[i].container, expected[i][1]) << i;
    // The window had moved before it was told.
    EXPECT_EQ(told[i].containerWhenTold, static_cast<int>(expected[i][1])) << i;
  }
  EXPECT_TRUE(host.containerVisible(4));
  // Both windows float at this point, so the bottom container has no visible tab and is hidden
  // itself.
  EXPECT_FALSE(host.containerVisible(3));
  // The close notification is the bare code, floating or not.
  EXPECT_TRUE(host.closeDockedWindow(a));
  EXPECT_EQ(told.back().code, DMN_CLOSE);
  // The high word is 0 although the window was in container 4, so the container cannot be read
  // from a close notification.
  EXPECT_EQ(told.back().container, 0u);
  EXPECT_FALSE(host.containerVisible(4));
}

TEST_F(DockingSimTest, DarkModeSubclassesOnlyWindowsThatDoNotPaintThemselves) {
  struct Case {
    bool darkMode;
    std::uint32_t mask;
    bool themed;
  } cases[] = {
      {false, kDockBottom, false},
      {true, kDockBottom, true},
      {true, kDockBottom | DWS_USEOWNDARKMODE, false},
      {false, kDockBottom | DWS_USEOWNDARKMODE, false},
  };
  std::uintptr_t id = 0x5000;
  for (const Case& c : cases) {
    // The mode is set before the window is registered, because what is checked here is the
    // decision made at registration.
    host.setDarkMode(c.darkMode);
    Window w = registerWindow(++id, c.mask);
    EXPECT_EQ(host.dockedWindow(w)->themedByHost, c.themed) << c.darkMode << " " << c.mask;
    // The extra bit for a window's own dark mode must not disturb the docking position kept in the
    // same mask.
    EXPECT_EQ(host.dockedWindow(w)->container, 3);
  }
}

TEST_F(DockingSimTest, SwitchingDarkModeReThemesWindowsThatDoNotPaintThemselves) {
  Window plain = registerWindow(0x6001);
  Window own = registerWindow(0x6002, kDockBottom | DWS_USEOWNDARKMODE);
  // The windows are registered once, and the mode is then switched on, off and on again, so the
  // theming must also be taken back. The window that paints itself is left alone each time.
  for (bool dark : {true, false, true}) {
    host.setDarkMode(dark);
    EXPECT_EQ(host.dockedWindow(plain)->themedByHost, dark);
    EXPECT_FALSE(host.dockedWindow(own)->themedByHost);
  }
}

struct CaptionCase {
  std::uint32_t mask;
  const wchar_t* info;  // the plug-in's text at registration
  const wchar_t* shown;
  const wchar_t* shownAfterUpdate;  // after the text became "9 rows" and 2056 was sent
};

TEST_F(DockingSimTest, TheCaptionCarriesTheInformationOnlyWithAddInfoAndOnlyWhenNotEmpty) {
  const CaptionCase cases[] = {
      {kDockBottom, L"3 rows", L"Panel", L"Panel"},
      {kDockBottom | DWS_ADDINFO, L"3 rows", L"Panel - 3 rows", L"Panel - 9 rows"},
      {kDockBottom | DWS_ADDINFO, L"", L"Panel", L"Panel - 9 rows"},
      {kDockBottom | DWS_USEOWNDARKMODE | DWS_ADDINFO, L"3 rows", L"Panel - 3 rows",
       L"Panel - 9 rows"},
  };
  std::uintptr_t id = 0x7000;
  for (const CaptionCase& c : cases) {
    // The host keeps a pointer to this array, so changing the text in place is enough for the next
    // update request to find it.
    wchar_t info[16] = {};
    std::wcscpy(info, c.info);
    Window w = registerWindow(++id, c.mask, info);
    show(w);
    const sim::DockedWindow& docked = *host.dockedWindow(w);
    EXPECT_EQ(docked.captionText(), c.shown) << c.mask << " " << c.shown;
    EXPECT_EQ(host.containerCaption(3), c.shown) << c.mask << " " << c.shown;
    // The host draws what it read: a changed text shows only once the host is asked to read.
    std::wcscpy(info, L"9 rows");
    EXPECT_EQ(docked.captionText(), c.shown) << c.mask << " " << c.shown;
    EXPECT_EQ(updateInfo(w), 1);
    EXPECT_EQ(docked.captionText(), c.shownAfterUpdate) << c.mask << " " << c.shown;
    // One draw comes from showing the window and one from the update request. The second is
    // counted even for the first case, whose caption stays the same.
    EXPECT_EQ(docked.captionDraws, 2) << c.mask << " " << c.shown;
    // All cases use container 3, so the window is hidden before the next one is shown there.
    hide(w);
  }
}

TEST_F(DockingSimTest, WithoutAddInfoTheInformationPointerIsNeverRead) {
  // An address no process can read: a host that honours the mask never touches it, whatever it
  // draws or saves; one that reads it crashes here.
  const auto* unreadable = reinterpret_cast<const wchar_t*>(std::uintptr_t{0x10});
  Window w = registerWindow(0x7100, kDockBottom | DWS_USEOWNDARKMODE, unreadable);
  show(w);
  EXPECT_EQ(updateInfo(w), 1);
  // Closing, showing again and shutting down are further occasions on which the host handles this
  // window. None of them may follow the pointer.
  EXPECT_TRUE(host.closeDockedWindow(w));
  show(w);
  host.shutDown();
  EXPECT_EQ(host.dockedWindow(w)->captionText(), L"Panel");
  EXPECT_EQ(host.dockedWindow(w)->addInfo(), L"");
}

TEST_F(DockingSimTest, AHiddenWindowIsNotRedrawnAndShowsItsNewTextWhenShownAgain) {
  wchar_t info[16] = L"1 row";
  Window w = registerWindow(0x7200, kDockBottom | DWS_ADDINFO, info);
  int redrawn = 0;
  // This hook runs only for a redraw caused by an update request. Showing a window also draws its
  // caption and raises captionDraws, but does not call it: the count is still 0 after the first
  // show.
  host.onDockCaption = [&](const sim::DockedWindow& d) {
    EXPECT_EQ(d.window, w);
    ++redrawn;
  };
  // Registered but never shown: nothing to redraw.
  EXPECT_EQ(updateInfo(w), 0);
  EXPECT_EQ(host.dockedWindow(w)->captionDraws, 0);
  show(w);
  EXPECT_EQ(host.dockedWindow(w)->captionText(), L"Panel - 1 row");
  hide(w);
  std::wcscpy(info, L"2 rows");
  // The hidden window answers 0 and keeps the old caption. The new text is not lost: the host
  // reads it when the window is shown again, without another request.
  EXPECT_EQ(updateInfo(w), 0);
  EXPECT_EQ(host.dockedWindow(w)->captionDraws, 1);
  EXPECT_EQ(host.dockedWindow(w)->captionText(), L"Panel - 1 row");
  EXPECT_EQ(redrawn, 0);
  show(w);
  EXPECT_EQ(host.dockedWindow(w)->captionText(), L"Panel - 2 rows");
  std::wcscpy(info, L"3 rows");
  EXPECT_EQ(updateInfo(w), 1);
  EXPECT_EQ(host.dockedWindow(w)->captionText(), L"Panel - 3 rows");
  EXPECT_EQ(redrawn, 1);
  // A window the host does not know is not redrawn either.
  EXPECT_EQ(updateInfo(reinterpret_cast<Window>(0x7201)), 0);
}

TEST_F(DockingSimTest, AContainerShowsTheCaptionOfItsActiveTab) {
  wchar_t infoA[8] = L"a info";
  wchar_t infoB[8] = L"b info";
  Window a = registerWindow(0x7300, kDockBottom | DWS_ADDINFO, infoA, L"A");
  Window b = registerWindow(0x7301, kDockBottom | DWS_ADDINFO, infoB, L"B");
  // Both windows are registered, but a container without a shown tab has an empty caption.
  EXPECT_EQ(host.containerCaption(3), L"");  // nothing shown
  show(a);
  EXPECT_EQ(host.containerCaption(3), L"A - a info");
  show(b);  // shown last, b is the active tab
  EXPECT_EQ(host.containerCaption(3), L"B - b info");
  ASSERT_TRUE(host.floatDockedWindow(a));
  EXPECT_EQ(host.containerCaption(4), L"A - a info");
  // Floating a inactive tab leaves the caption of the container it came from as it was: b is still
  // the active one there.
  EXPECT_EQ(host.containerCaption(3), L"B - b info");
  ASSERT_TRUE(host.dockDockedWindow(a));  // docked again, a is the active tab
  EXPECT_EQ(host.containerCaption(3), L"A - a info");
  EXPECT_EQ(host.containerCaption(4), L"");
  EXPECT_TRUE(host.closeDockedWindow(a));
  // When the active tab is closed the remaining one takes over, and its caption with it.
  EXPECT_EQ(host.containerCaption(3), L"B - b info");
}

// --- The host's dark mode and toolbar ----------------------------------------------------------

TEST_F(HostSimTest, DarkModeColoursAreHandedOutOnlyForTheExactSizeOfTheirRecord) {
  constexpr std::int32_t kUntouched = 0x5A5A5A5A;
  // A record of twelve 32-bit colours has 48 bytes. The other sizes miss it by one byte, by one
  // colour or by the whole record, and each must be refused; a host that accepted any size large
  // enough would fail at 49.
  for (WParam size : {WParam{0}, WParam{4}, WParam{44}, WParam{47}, WParam{49}, WParam{52},
                      WParam{96}, WParam{sizeof(TDarkModeColors)}}) {
    // Twice as long as the record, so even the size of 96 stays inside the array, and a write past
    // the first twelve colours can be seen.
    std::int32_t record[24];
    std::fill(std::begin(record), std::end(record), kUntouched);
    const LResult answer =
        send(hostWindow(), NPPM_GETDARKMODECOLORS, size, reinterpret_cast<LParam>(record));
    if (size == 48) {
      EXPECT_EQ(answer, 1);
      EXPECT_EQ(std::memcmp(record, &host.darkModeColors(), 48), 0);
      EXPECT_EQ(record[12], kUntouched);  // nothing written past the record
    } else {
      EXPECT_EQ(answer, 0) << size;
      EXPECT_TRUE(std::all_of(std::begin(record), std::end(record), [](std::int32_t v) {
        return v == kUntouched;
      })) << size;
    }
  }
  // The right size without a buffer is refused as well, and nothing is written.
  EXPECT_EQ(send(hostWindow(), NPPM_GETDARKMODECOLORS, 48, 0), 0);
}

TEST_F(HostSimTest, DefaultDarkColoursAreNearBlackGreysWithLightText) {
  // Divides the sum of the three channels by three, so the order of red and blue does not matter.
  // For 0x202020 it gives 32.
  auto level = [](std::int32_t c) {  // the mean of the three channels
    return ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)) / 3;
  };
  const TDarkModeColors c = HostSim::defaultDarkModeColors();
  for (std::int32_t back : {c.background, c.softerBackground, c.hotBackground, c.pureBackground})
    EXPECT_LT(level(back), 0x50) << std::hex << back;
  // The greys have to differ in a fixed order, pure below normal below softer; equal levels would
  // fail.
  EXPECT_LT(level(c.pureBackground), level(c.background));
  EXPECT_LT(level(c.background), level(c.softerBackground));
  for (std::int32_t text : {c.text, c.darkerText})
    EXPECT_GT(level(text), 0xB0) << std::hex << text;
  EXPECT_GT(level(c.text), level(c.darkerText));
  EXPECT_GT(level(c.darkerText), level(c.disabledText));
}

TEST_F(HostSimTest, SwitchingDarkModeNotifiesThePluginsOncePerChange) {
  std::vector<LResult> seenEnabled;  // what a plug-in reads back while told
  plugin.react = [&](const HostNotification& n) {
    if (n.code == NPPN_DARKMODECHANGED) {
      // The mode is asked for from inside the notification. The answers 1 and then 0 show that the
      // host has already switched when it tells the plug-in.
      seenEnabled.push_back(send(hostWindow(), NPPM_ISDARKMODEENABLED, 0, 0));
    }
  };
  EXPECT_EQ(send(hostWindow(), NPPM_ISDARKMODEENABLED, 0, 0), 0);
  host.setDarkMode(true);
  host.setDarkMode(true);  // no change, nothing told
  host.setDarkMode(false);
  EXPECT_THAT(plugin.codes(), ElementsAre(NPPN_DARKMODECHANGED, NPPN_DARKMODECHANGED));
  EXPECT_THAT(seenEnabled, ElementsAre(1, 0));
  EXPECT_EQ(send(hostWindow(), NPPM_ISDARKMODEENABLED, 0, 0), 0);
}

TEST_F(HostSimTest, ThemeRequestsForADialogAreRecordedWithTheModeTheyCameIn) {
  Window dialog = reinterpret_cast<Window>(0x7070);
  // A request without a window is answered with 0 and leaves no record, so the list below holds
  // only the two later requests.
  EXPECT_EQ(send(hostWindow(), NPPM_DARKMODESUBCLASSANDTHEME, kDarkModeInit, 0), 0);
  EXPECT_EQ(send(hostWindow(), NPPM_DARKMODESUBCLASSANDTHEME, kDarkModeInit,
                 reinterpret_cast<LParam>(dialog)),
            1);
  host.setDarkMode(true);
  send(hostWindow(), NPPM_DARKMODESUBCLASSANDTHEME, kDarkModeHandleChange,
       reinterpret_cast<LParam>(dialog));
  ASSERT_EQ(host.themeRequests().size(), 2u);
  EXPECT_EQ(host.themeRequests()[0].window, dialog);
  EXPECT_EQ(host.themeRequests()[0].flags, kDarkModeInit);
  // The mode is stored with each request. The first one still says light, although the host was
  // dark by the time of this check.
  EXPECT_FALSE(host.themeRequests()[0].darkMode);
  EXPECT_EQ(host.themeRequests()[1].flags, kDarkModeHandleChange);
  EXPECT_TRUE(host.themeRequests()[1].darkMode);
}

TEST_F(HostSimTest, ToolbarIconsForBothModesAreTakenOnlyWhileTheToolbarIsBuilt) {
  void* const bitmap = reinterpret_cast<void*>(0xB1);
  void* const light = reinterpret_cast<void*>(0x11);
  void* const dark = reinterpret_cast<void*>(0xD1);
  TToolbarIcons icons{bitmap, light, dark};
  // The answers are collected because they do not tell the two requests apart: the late one also
  // gets 1. Only the number of buttons and the count of late requests show that it was dropped.
  std::vector<LResult> answers;
  auto ask = [&] {
    answers.push_back(send(hostWindow(), NPPM_ADDTOOLBARICON_FORDARKMODE, 30001,
                           reinterpret_cast<LParam>(&icons)));
  };
  // The toolbar notification during start-up is the time at which a button can still be added, so
  // the first request is made from inside it.
  plugin.react = [&](const HostNotification& n) {
    if (n.code == NPPN_TBMODIFICATION) ask();
  };
  host.startUp();
  ask();  // too late: answered as taken, and dropped
  EXPECT_THAT(answers, ElementsAre(1, 1));
  ASSERT_EQ(host.toolbarButtons().size(), 1u);
  const sim::ToolbarButton& button = host.toolbarButtons()[0];
  EXPECT_EQ(button.cmdId, 30001);
  EXPECT_EQ(button.bitmap, bitmap);
  EXPECT_EQ(button.icon, light);
  EXPECT_EQ(button.darkIcon, dark);
  EXPECT_TRUE(button.forDarkMode);
  EXPECT_EQ(host.lateToolbarRequests(), 1);
}

TEST_F(HostSimTest, MenuCommandRunsTheCommandWhenThePostedMessageIsHandled) {
  // The command is a function without captures, so it can only count in a static variable. That
  // variable outlives the test body and is set to 0 each time.
  static int runs = 0;
  runs = 0;
  TFuncItem items[2]{};
  items[0].Func = [] { ++runs; };
  items[1].ItemName[0] = u'-';
  sim::PluginLink link;
  link.getFuncsArray = [&](int* count) {
    *count = 2;
    return items;
  };
  link.getName = [] { return L"P"; };
  host.loadPlugin(link);
  // The separator is part of the host's command list, so the list's indexes match those of the
  // plug-in's table.
  ASSERT_EQ(host.commands().size(), 2u);
  EXPECT_EQ(items[0].CmdID, host.commands()[0].cmdId);
  post(hostWindow(), NPPM_MENUCOMMAND, 0, items[0].CmdID);
  // Posting only queues the command; it runs when the queue is worked off, and then exactly once.
  EXPECT_EQ(runs, 0);
  host.runPosted();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(host.runCommand(items[1].CmdID));  // a separator runs nothing
}

TEST_F(HostSimTest, ModelessDialogsAreRecordedOnePerAddAndOneRemovedPerRemove) {
  Window a = reinterpret_cast<Window>(0x6001);
  Window b = reinterpret_cast<Window>(0x6002);
  auto modeless = [&](WParam action, Window w) {
    return send(hostWindow(), NPPM_MODELESSDIALOG, action, reinterpret_cast<LParam>(w));
  };
  EXPECT_EQ(modeless(kModelessAdd, a), reinterpret_cast<LParam>(a));
  modeless(kModelessAdd, b);
  modeless(kModelessAdd, a);
  // A window added twice is listed twice, in the order of the calls. It therefore takes two
  // removals before the host stops treating it as a dialog.
  EXPECT_THAT(host.modelessDialogs(), ElementsAre(a, b, a));
  EXPECT_EQ(modeless(kModelessRemove, a), reinterpret_cast<LParam>(a));
  EXPECT_TRUE(host.isModelessDialog(a));
  modeless(kModelessRemove, a);
  EXPECT_FALSE(host.isModelessDialog(a));
  // Nothing is left to remove, so the answer is 0 instead of the window, and b's entry is not
  // touched.
  EXPECT_EQ(modeless(kModelessRemove, a), 0);
  EXPECT_THAT(host.modelessDialogs(), ElementsAre(b));
}

TEST_F(HostSimTest, ShortcutOfACommandIsTheTablesDefaultUntilTheUserChangesIt) {
  TShortcutKey keyed{1, 1, 0, 'K'};
  TFuncItem items[2]{};
  items[0].Func = [] {};
  items[0].ShortcutKey = &keyed;
  items[1].Func = [] {};
  sim::PluginLink link;
  link.getFuncsArray = [&](int* count) {
    *count = 2;
    return items;
  };
  host.loadPlugin(link);
  auto ask = [&](int cmdId, TShortcutKey& out) {
    // The result is filled with nines first, so the zeros found after a failed question were
    // written by the host and are not left over.
    out = TShortcutKey{9, 9, 9, 9};
    return send(hostWindow(), NPPM_GETSHORTCUTBYCMDID, static_cast<WParam>(cmdId),
                reinterpret_cast<LParam>(&out));
  };
  TShortcutKey out{};
  EXPECT_EQ(ask(items[0].CmdID, out), 1);
  EXPECT_EQ(std::vector<int>({out.IsCtrl, out.IsAlt, out.IsShift, out.Key}),
            std::vector<int>({1, 1, 0, 'K'}));
  EXPECT_EQ(ask(items[1].CmdID, out), 0);  // no shortcut
  EXPECT_EQ(out.Key, 0);
  EXPECT_EQ(out.IsCtrl, 0);
  int changes = 0;
  host.onShortcutsChanged = [&] { ++changes; };
  host.setShortcut(items[1].CmdID, TShortcutKey{0, 0, 1, 'Q'});
  host.setShortcut(items[0].CmdID, TShortcutKey{});
  // Setting a key and removing one both count as a change, and each calls the hook once.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(ask(items[1].CmdID, out), 1);
  EXPECT_EQ(out.IsShift, 1);
  EXPECT_EQ(out.Key, 'Q');
  // An empty key set by the user wins over the default in the table; the host does not fall back
  // to Ctrl+Alt+K.
  EXPECT_EQ(ask(items[0].CmdID, out), 0);  // removed by the user
  EXPECT_EQ(ask(12345, out), 0);
}

TEST_F(HostSimTest, UndoAndRedoReplayActionsWithTheirOwnModificationBits) {
  host.open(0, L"C:\\a.txt", "one\ntwo\n");
  host.insertText(0, 3, "!");
  host.deleteLines(0, 0, 1);
  host.replaceAll(0, "o", "0");  // one action
  // The three steps gave "one!\ntwo\n", then "two\n", then "tw0\n". Each is one action, so three
  // undos lead back to the text as it was opened.
  EXPECT_EQ(host.document(0, 0).text, "tw0\n");
  plugin.seen.clear();
  EXPECT_TRUE(host.undo(0));
  EXPECT_EQ(host.document(0, 0).text, "two\n");
  EXPECT_TRUE(host.undo(0));
  EXPECT_EQ(host.document(0, 0).text, "one!\ntwo\n");
  ASSERT_FALSE(plugin.seen.empty());
  // Undoing a deletion puts text back, so it is reported as an insertion with the undo bit.
  // Redoing that deletion is reported as a deletion with the redo bit.
  EXPECT_EQ(plugin.seen.back().modificationType, SC_MOD_INSERTTEXT | SC_PERFORMED_UNDO);
  EXPECT_TRUE(host.redo(0));
  EXPECT_EQ(host.document(0, 0).text, "two\n");
  EXPECT_EQ(plugin.seen.back().modificationType, SC_MOD_DELETETEXT | SC_PERFORMED_REDO);
  EXPECT_TRUE(host.undo(0));
  EXPECT_TRUE(host.undo(0));
  EXPECT_EQ(host.document(0, 0).text, "one\ntwo\n");
  // Both remaining actions have been undone and the opened text is reached. Opening the file is
  // not an action, so there is nothing further to undo.
  EXPECT_FALSE(host.undo(0));
  // A new edit ends what could be redone.
  host.insertText(0, 0, "x");
  EXPECT_FALSE(host.redo(0));
  // Edits in one action are undone together.
  host.beginUndoAction();
  host.deleteText(0, 0, 1);
  host.insertText(0, 0, "ONE");
  host.endUndoAction();
  EXPECT_TRUE(host.undo(0));
  // The text had become "ONEone\ntwo\n" through a deletion and an insertion. One undo takes back
  // both, and the "x" inserted before the group stays.
  EXPECT_EQ(host.document(0, 0).text, "xone\ntwo\n");
}

TEST_F(HostSimTest, DuplicateLinePutsACopyOfTheCaretLineBelowIt) {
  host.open(0, L"C:\\a.txt", "a\nb");
  send(editor(0), SCI_GOTOLINE, 0);
  host.duplicateLine(0);
  EXPECT_EQ(host.document(0, 0).text, "a\na\nb");
  send(editor(0), SCI_GOTOLINE, 2);
  host.duplicateLine(0);
  // The last line has no line end of its own, so a line break is put between it and the copy, and
  // the text still ends without one.
  EXPECT_EQ(host.document(0, 0).text, "a\na\nb\nb");
}

TEST_F(HostSimTest, ForeignNotificationsReachThePluginWithTheirOwnCodes) {
  // The cast wraps the negative code to a large unsigned number, and the plug-in has to receive
  // exactly that value.
  host.notifyForeign(static_cast<std::uint32_t>(-12));
  host.shutDown(true);
  EXPECT_THAT(plugin.codes(), ElementsAre(static_cast<std::uint32_t>(-12), NPPN_BEFORESHUTDOWN,
                                          NPPN_CANCELSHUTDOWN));
  // The sender is not the first editor, so a plug-in that looks at the sender can tell this
  // notification from one of that editor's.
  EXPECT_NE(plugin.seen[0].from, editor(0));
}

}  // namespace

namespace {

// --- Clones, reloads and marker changes the editor does not report -----------------------------

TEST_F(HostSimTest, ACloneIsOneDocumentInBothViewsFoundFirstInTheViewAsked) {
  const BufferId a = host.open(0, L"C:\\a.txt", "a\nb\n");
  send(hostWindow(), NPPM_ADDSCNMODIFIEDFLAGS, 0, 515);
  host.open(0, L"C:\\b.txt", "x\n");
  host.activate(0, 0);
  plugin.seen.clear();
  ASSERT_TRUE(host.cloneToOtherView());
  EXPECT_EQ(host.currentView(), 1);
  EXPECT_EQ(send(hostWindow(), NPPM_GETCURRENTVIEW, 0, 0), 1);
  EXPECT_THAT(plugin.codes(), ElementsAre(NPPN_BUFFERACTIVATED));
  EXPECT_EQ(send(hostWindow(), NPPM_GETPOSFROMBUFFERID, a, 0), 0);
  EXPECT_EQ(send(hostWindow(), NPPM_GETPOSFROMBUFFERID, a, 1), LResult{1} << kPosViewShift);
  // A marker set through one view is the document's, seen from the other; an edit through
  // either is reported by both editors while both show the document.
  const int handle = host.addMarker(1, 1);
  EXPECT_EQ(sci(0, SCI_MARKERLINEFROMHANDLE, handle), 1);
  EXPECT_EQ(sci(0, SCI_GETDOCPOINTER), sci(1, SCI_GETDOCPOINTER));
  plugin.seen.clear();
  host.insertLines(1, 0, "new\n");
  ASSERT_EQ(plugin.seen.size(), 2u);
  EXPECT_EQ(plugin.seen[0].from, editor(1));
  EXPECT_EQ(plugin.seen[1].from, editor(0));
  EXPECT_EQ(sci(0, SCI_MARKERLINEFROMHANDLE, handle), 2);
  // While the main view shows another document, only the second view reports.
  host.activate(0, 1);
  host.activate(1, 0);
  plugin.seen.clear();
  host.insertLines(1, 0, "more\n");
  ASSERT_EQ(plugin.seen.size(), 1u);
  EXPECT_EQ(plugin.seen[0].from, editor(1));
}

TEST_F(HostSimTest, ClosingOrMovingACloneSaysBeforeCloseAndKeepsTheDocument) {
  const BufferId a = host.open(0, L"C:\\a.txt", "a\n");
  host.open(0, L"C:\\b.txt", "b\n");
  host.activate(0, 0);
  host.cloneToOtherView();
  plugin.seen.clear();
  ASSERT_TRUE(host.close(a, 1));
  EXPECT_THAT(plugin.codes(), ElementsAre(NPPN_FILEBEFORECLOSE, NPPN_BUFFERACTIVATED));
  EXPECT_NE(host.find(a), nullptr);
  EXPECT_FALSE(host.viewVisible(1));
  EXPECT_EQ(host.currentView(), 0);
  // Moved: the before-close of the view it leaves, that view's next tab, then the other view.
  host.activate(0, 0);
  plugin.seen.clear();
  ASSERT_TRUE(host.moveToOtherView());
  ASSERT_EQ(plugin.seen.size(), 3u);
  EXPECT_EQ(plugin.seen[0].code, NPPN_FILEBEFORECLOSE);
  EXPECT_EQ(plugin.seen[0].idFrom, a);
  EXPECT_EQ(plugin.seen[1].idFrom, host.document(0, 0).bufferId);
  EXPECT_EQ(plugin.seen[2].idFrom, a);
  EXPECT_EQ(host.currentView(), 1);
  EXPECT_EQ(host.tabCount(0), 1);
  EXPECT_EQ(host.position(a), std::make_pair(1, 0));
  EXPECT_NE(host.find(a), nullptr);
}

TEST_F(HostSimTest, AReloadClearsEveryMarkerAndReportsOnlyTheBufferActivated) {
  const BufferId a = host.open(0, L"C:\\a.txt", "a\nb\n");
  const BufferId b = host.open(0, L"C:\\b.txt", "x\n");
  send(hostWindow(), NPPM_ADDSCNMODIFIEDFLAGS, 0, 515);
  host.addMarker(0, 0);
  const LResult pointer = sci(0, SCI_GETDOCPOINTER);
  plugin.seen.clear();
  ASSERT_TRUE(host.reload(b, "x\ny\n"));  // current already
  EXPECT_THAT(plugin.codes(), ElementsAre(NPPN_BUFFERACTIVATED));
  EXPECT_EQ(plugin.seen[0].idFrom, b);
  EXPECT_EQ(sci(0, SCI_MARKERNEXT, 0, 1 << kBookmarkMarker), -1);
  EXPECT_EQ(sci(0, SCI_GETDOCPOINTER), pointer);
  EXPECT_EQ(host.document(0, 1).lineCount(), 3);
  plugin.seen.clear();
  ASSERT_TRUE(host.reload(a, "a\n"));  // not current: it becomes current
  EXPECT_THAT(plugin.codes(), ElementsAre(NPPN_BUFFERACTIVATED));
  EXPECT_EQ(host.activeIndex(0), 0);
}

TEST_F(HostSimTest, MarkAllBookmarksLinesWithIndicatorChangesAndNoMarkerReport) {
  host.open(0, L"C:\\a.txt", "find\nno\nfind find\n");
  send(hostWindow(), NPPM_ADDSCNMODIFIEDFLAGS, 0, 515);
  plugin.seen.clear();
  EXPECT_EQ(host.markAll(0, "find"), 3);
  ASSERT_EQ(plugin.seen.size(), 3u);
  for (const auto& seen : plugin.seen)
    EXPECT_EQ(seen.modificationType, SC_MOD_CHANGEINDICATOR | SC_PERFORMED_USER);
  EXPECT_EQ(plugin.seen[2].position, 13);
  EXPECT_EQ(sci(0, SCI_MARKERGET, 0), 1 << kBookmarkMarker);
  EXPECT_EQ(sci(0, SCI_MARKERGET, 1), 0);
  EXPECT_EQ(sci(0, SCI_MARKERGET, 2), 1 << kBookmarkMarker);
  EXPECT_EQ(sci(0, SCI_MARKERHANDLEFROMLINE, 2, 1), -1);  // one marker for two matches
  // Inverse: one marker change per line.
  plugin.seen.clear();
  host.inverseBookmarks(0);
  ASSERT_EQ(plugin.seen.size(), 4u);
  for (int line = 0; line < 4; ++line)
    EXPECT_EQ(plugin.seen[static_cast<std::size_t>(line)].line, line);
  EXPECT_EQ(sci(0, SCI_MARKERNEXT, 0, 1 << kBookmarkMarker), 1);
  EXPECT_EQ(sci(0, SCI_MARKERNEXT, 2, 1 << kBookmarkMarker), 3);
}

}  // namespace

namespace {

TEST_F(HostSimTest, AFileOpenedBesideAnUntitledCloneKeepsTheClone) {
  host.cloneToOtherView();  // the host's own "new 1", in both views
  const BufferId untitled = host.document(0, 0).bufferId;
  host.open(0, L"C:\\a.txt", "a\n");
  EXPECT_EQ(host.tabCount(0), 2);
  EXPECT_EQ(host.document(0, 0).bufferId, untitled);
  EXPECT_EQ(host.document(1, 0).bufferId, untitled);
}

}  // namespace

namespace {

TEST_F(HostSimTest, AnUntitledDocumentOfTheSessionKeepsItsNameAndNoTwoShareOne) {
  host.startUp({{L"new 1", "typed\n", {}, 1}});
  EXPECT_EQ(host.document(1, 0).path, L"new 1");
  EXPECT_NE(host.document(0, 0).path, L"new 1");
}

}  // namespace
