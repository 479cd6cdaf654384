// The simulator's editor documents: reference counts that keep a document past its buffer, and
// a private editor that reads and changes a document no view shows, as the editor does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/host_sim.h"

using namespace host;
using sim::BufferId;
using sim::HostSim;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class HostDocuments : public testing::Test {
 protected:
  HostDocuments() : seam(&sim) {
    sim::PluginLink link;
    link.beNotified = [this](HostNotification* n) {
      codes.push_back(n->code);
      from.push_back(n->hwndFrom);
    };
    sim.loadPlugin(link);
    sim.sendToWindow = [this](Window window, unsigned msg, WParam, LParam l) -> LResult {
      if (msg == WM_NOTIFY_MSG) {
        toParent.push_back(window);
        toParentLines.push_back(reinterpret_cast<const HostNotification*>(l)->line);
      }
      return 0;
    };
    a = sim.open(0, L"C:\\a.txt", "a1\na2\na3\n");
    b = sim.open(0, L"C:\\b.txt", "b1\nb2\nb3\n");
    sim.addMarker(0, 1);  // b2
    sim.activate(0, 0);   // a current again
    codes.clear();
    from.clear();
  }
  Window view(int v) const { return sim.handles().views[v]; }
  Window privateEditor(Window parent) {
    return reinterpret_cast<Window>(
        send(sim.handles().host, NPPM_CREATESCINTILLAHANDLE, 0, reinterpret_cast<LParam>(parent)));
  }
  std::uintptr_t docOf(BufferId id) const { return sim.documentOf(id); }
  std::vector<LResult> bookmarkedLines(Window editor) {
    std::vector<LResult> lines;
    for (LResult l = send(editor, SCI_MARKERNEXT, 0, 1 << kBookmarkMarker); l >= 0;
         l = send(editor, SCI_MARKERNEXT, l + 1, 1 << kBookmarkMarker))
      lines.push_back(l);
    return lines;
  }

  static inline Window const kParent = reinterpret_cast<Window>(0x41DE);
  HostSim sim;
  ScopedSeam seam;
  BufferId a = 0;
  BufferId b = 0;
  std::vector<std::uint32_t> codes;
  std::vector<Window> from;
  std::vector<Window> toParent;
  std::vector<std::intptr_t> toParentLines;
};

TEST_F(HostDocuments, AViewNamesTheDocumentOfItsCurrentBufferEachBufferItsOwn) {
  EXPECT_EQ(static_cast<std::uintptr_t>(send(view(0), SCI_GETDOCPOINTER)), docOf(a));
  EXPECT_NE(docOf(a), docOf(b));
  EXPECT_NE(docOf(a), static_cast<std::uintptr_t>(a));  // not the buffer id
  EXPECT_EQ(sim.documentReferences(docOf(a)), 1);       // the host's, for the buffer
  EXPECT_EQ(sim.bufferOfDocument(docOf(b)), b);
}

TEST_F(HostDocuments, APrivateEditorReadsAndChangesAnotherDocumentWithoutMovingTheViews) {
  sim.document(0, 0).caretLine = 2;
  sim.document(0, 0).firstVisibleLine = 1;
  const Window editor = privateEditor(kParent);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(send(editor, SCI_GETMODEVENTMASK), 0);
  EXPECT_EQ(send(editor, SCI_GETLINECOUNT), 1);  // its own empty document first
  send(editor, SCI_SETDOCPOINTER, 0, static_cast<LParam>(docOf(b)));
  EXPECT_EQ(sim.documentReferences(docOf(b)), 2);
  EXPECT_THAT(bookmarkedLines(editor), ElementsAre(1));
  std::string text(3, '\0');
  EXPECT_EQ(send(editor, SCI_GETLINE, 1, reinterpret_cast<LParam>(text.data())), 3);
  EXPECT_EQ(text, "b2\n");
  const LResult handle = send(editor, SCI_MARKERADD, 2, kBookmarkMarker);
  EXPECT_GT(handle, 0);
  EXPECT_EQ(send(editor, SCI_MARKERLINEFROMHANDLE, static_cast<WParam>(handle)), 2);
  send(editor, SCI_MARKERDELETE, 1, kBookmarkMarker);
  EXPECT_THAT(bookmarkedLines(editor), ElementsAre(2));
  EXPECT_EQ(sim.markerMask(*sim.find(b), 2), 1u << kBookmarkMarker);
  // Nobody was told, no tab moved and a's view stayed where it was.
  EXPECT_THAT(codes, IsEmpty());
  EXPECT_THAT(toParent, IsEmpty());
  EXPECT_THAT(sim.messages(NPPM_ACTIVATEDOC), IsEmpty());
  EXPECT_EQ(sim.activeIndex(0), 0);
  EXPECT_EQ(sim.document(0, 0).caretLine, 2);
  EXPECT_EQ(sim.document(0, 0).firstVisibleLine, 1);
  EXPECT_EQ(sim.document(0, 1).caretLine, 0);
}

TEST_F(HostDocuments, AMarkerChangeOfAShownDocumentIsReportedByTheViewsShowingIt) {
  sim.send(sim.handles().host, NPPM_ADDSCNMODIFIEDFLAGS, 0, SC_MOD_CHANGEMARKER);
  const Window editor = privateEditor(kParent);
  send(editor, SCI_SETDOCPOINTER, 0, static_cast<LParam>(docOf(a)));
  send(editor, SCI_MARKERADD, 0, kBookmarkMarker);
  // View 0 shows a and reports it as its own change; the private editor, mask 0, says nothing.
  EXPECT_THAT(codes, ElementsAre(SCN_MODIFIED));
  EXPECT_THAT(from, ElementsAre(view(0)));
  EXPECT_THAT(toParent, IsEmpty());

  // With a mask of its own it tells its parent only.
  codes.clear();
  from.clear();
  send(editor, SCI_SETMODEVENTMASK, SC_MOD_CHANGEMARKER);
  send(editor, SCI_MARKERDELETE, 0, kBookmarkMarker);
  EXPECT_THAT(from, ElementsAre(view(0)));
  EXPECT_THAT(toParent, ElementsAre(kParent));
  EXPECT_THAT(toParentLines, ElementsAre(0));

  // A document no view shows: only the parent hears of it.
  codes.clear();
  send(editor, SCI_SETDOCPOINTER, 0, static_cast<LParam>(docOf(b)));
  send(editor, SCI_MARKERDELETEALL, static_cast<WParam>(kBookmarkMarker));
  EXPECT_THAT(codes, IsEmpty());
  EXPECT_THAT(toParentLines, ElementsAre(0, -1));
}

TEST_F(HostDocuments, APrivateEditorParentedByTheHostNotifiesEveryPlugin) {
  const Window editor = privateEditor(nullptr);
  EXPECT_EQ(sim.privateEditors().back().parent, sim.handles().host);
  send(editor, SCI_SETMODEVENTMASK, SC_MOD_CHANGEMARKER);
  send(editor, SCI_SETDOCPOINTER, 0, static_cast<LParam>(docOf(b)));
  send(editor, SCI_MARKERADD, 0, kBookmarkMarker);
  EXPECT_THAT(codes, ElementsAre(SCN_MODIFIED));
  EXPECT_THAT(from, ElementsAre(editor));
}

TEST_F(HostDocuments, AReferencedDocumentOutlivesItsBufferAndItsAddressIsReusedOnlyAfter) {
  const std::uintptr_t kept = docOf(b);
  send(view(0), SCI_ADDREFDOCUMENT, 0, static_cast<LParam>(kept));
  EXPECT_EQ(sim.documentReferences(kept), 2);
  sim.close(b);
  EXPECT_THAT(codes, ElementsAre(NPPN_FILEBEFORECLOSE, NPPN_FILECLOSED));
  EXPECT_EQ(sim.documentReferences(kept), 1);
  EXPECT_EQ(sim.bufferOfDocument(kept), 0u);
  ASSERT_NE(sim.documentAt(kept), nullptr);
  const Window editor = privateEditor(kParent);
  send(editor, SCI_SETDOCPOINTER, 0, static_cast<LParam>(kept));
  EXPECT_THAT(bookmarkedLines(editor), ElementsAre(1));  // still its markers

  // Reopened, the file is a new buffer with a new document and no markers.
  const BufferId again = sim.open(0, L"C:\\b.txt", "b1\nb2\nb3\n");
  EXPECT_NE(again, b);
  EXPECT_NE(docOf(again), kept);
  EXPECT_EQ(sim.markerMask(*sim.find(again), 1), 0u);

  // Once the last reference goes, the address is given to the next new document.
  send(editor, SCI_SETDOCPOINTER, 0, 0);
  send(view(0), SCI_RELEASEDOCUMENT, 0, static_cast<LParam>(kept));
  EXPECT_EQ(sim.documentReferences(kept), 0);
  EXPECT_EQ(sim.documentAt(kept), nullptr);
  const BufferId c = sim.open(0, L"C:\\c.txt", "c\n");
  EXPECT_EQ(docOf(c), kept);
}

TEST_F(HostDocuments, BufferIdsAreReusedWhenTheHostSaysSo) {
  sim.setReuseBufferIds(true);
  const std::uintptr_t old = docOf(b);
  sim.close(b);
  const BufferId c = sim.open(0, L"C:\\c.txt", "c\n");
  EXPECT_EQ(c, b);
  EXPECT_EQ(docOf(c), old);  // nothing held b's document, so its address came back too
  EXPECT_EQ(sim.markerMask(*sim.find(c), 0), 0u);
}

TEST_F(HostDocuments, TheUntitledFirstTabIsReplacedWithoutANotificationAndItsDocumentGoes) {
  HostSim fresh;
  ScopedSeam freshSeam(&fresh);
  std::vector<std::uint32_t> seen;
  sim::PluginLink link;
  link.beNotified = [&](HostNotification* n) { seen.push_back(n->code); };
  fresh.loadPlugin(link);
  const BufferId untitled = fresh.document(0, 0).bufferId;
  const std::uintptr_t document = fresh.documentOf(untitled);
  fresh.open(0, L"C:\\a.txt", "a\n");
  EXPECT_EQ(fresh.tabCount(0), 1);
  EXPECT_THAT(seen, ElementsAre(NPPN_BUFFERACTIVATED));
  EXPECT_EQ(fresh.documentReferences(document), 0);
  EXPECT_EQ(send(fresh.handles().host, NPPM_GETPOSFROMBUFFERID, untitled), -1);
}

TEST_F(HostDocuments, TheHostNamesTheBufferAtAPosition) {
  EXPECT_EQ(static_cast<BufferId>(send(sim.handles().host, NPPM_GETBUFFERIDFROMPOS, 1, 0)), b);
  EXPECT_EQ(send(sim.handles().host, NPPM_GETBUFFERIDFROMPOS, 2, 0), 0);
  EXPECT_EQ(send(sim.handles().host, NPPM_GETBUFFERIDFROMPOS, 0, 5), 0);
}

}  // namespace
