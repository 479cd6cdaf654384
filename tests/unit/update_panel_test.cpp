// "Update panel" reads the current document again whole, whatever its record says changed:
// markers and texts the editor never reported are listed after it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "plugin_scene.h"

using namespace host;
using testing::ElementsAre;

namespace {

constexpr int kUpdatePanelCommand = 9;

// A marker 20 the editor sets without telling anyone, as its Mark All does.
void markSilently(sim::Document& d, int line) {
  d.markers.at(static_cast<std::size_t>(line)).push_back({kBookmarkMarker, d.nextHandle++});
}

// Bytes of a line replaced in place, no line end touched, without a notification.
void retypeSilently(sim::Document& d, int line, const std::string& bytes) {
  d.text.replace(d.lineStarts.at(static_cast<std::size_t>(line)), bytes.size(), bytes);
}

TEST(UpdatePanelCommand, ListsMarkersAndTextsTheEditorNeverReported) {
  struct Case {
    const char* name;
    std::function<void(sim::Document&)> change;
    std::vector<std::wstring> rows;
  } cases[] = {
      {"markers added",
       [](sim::Document& d) {
         for (int line : {0, 5, 7})
           markSilently(d, line);
       },
       {L"line 1||1|a.txt", L"line 3||3|a.txt", L"line 6||6|a.txt", L"line 8||8|a.txt"}},
      {"a marker removed and a bookmarked line retyped",
       [](sim::Document& d) {
         d.markers.at(2).clear();
         markSilently(d, 4);
         retypeSilently(d, 4, "LINE");
       },
       {L"LINE 5||5|a.txt"}},
      {"the bookmarked line retyped",
       [](sim::Document& d) { retypeSilently(d, 2, "Fine"); },
       {L"Fine 3||3|a.txt"}},
      {"every marker removed", [](sim::Document& d) { d.markers.at(2).clear(); }, {}},
  };
  for (const Case& c : cases) {
    PluginScene scene;
    scene.withList = true;
    scene.start({{L"C:\\a.txt", numberedLines(10), {2}}});
    ListPanel& panel = scene.listPanel();
    panel.UpdatePanel(true, 0);
    ASSERT_THAT(panel.rows(), ElementsAre(L"line 3||3|a.txt")) << c.name;
    sim::Document& doc = scene.host.document(0, 0);
    c.change(doc);
    // The record says nothing changed: a refresh alone keeps the stale rows.
    panel.UpdatePanel(true, 0);
    EXPECT_THAT(panel.rows(), ElementsAre(L"line 3||3|a.txt")) << c.name;
    ASSERT_TRUE(scene.host.runCommand(cmdIdOf(kUpdatePanelCommand))) << c.name;
    EXPECT_EQ(panel.rows(), c.rows) << c.name;
    // The handles read are the live markers: each row's marker is on its line.
    for (int row = 0; row < panel.lv->count(); ++row) {
      const tbookmark* b = tpanel::rowBookmark(panel.lv->Rows->getRow(row));
      ASSERT_NE(b, nullptr) << c.name;
      EXPECT_EQ(scene.host.send(current.editor, SCI_MARKERLINEFROMHANDLE,
                                static_cast<WParam>(b->handle), 0),
                b->line - 1)
          << c.name;
    }
  }
}

}  // namespace
