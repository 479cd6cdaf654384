// The all-tabs scope of BookmarksZarn.dll in the demo host over documents shown before: every
// tab's rows come through the plug-in's private editor, a hidden window under a window of the
// plug-in's own, and no tab is switched.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "demo_host_win.h"
#include "e2e_fixture_win.h"
#include "panel_host_win.h"

namespace e2e {
namespace {

std::string Lines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i)
    text += "line " + std::to_string(i) + "\n";
  return text;
}

class UnshownScanTest : public PanelHostTest {
 protected:
  int CommandId(const std::u16string& name) const {
    for (const auto& c : host_->model().commands()) {
      if (c.pluginName == L"Bookmarks@Zarn" && c.item != nullptr && c.item->ItemName == name)
        return c.cmdId;
    }
    return 0;
  }
  int ItemCount() const { return static_cast<int>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0)); }
};

TEST_F(UnshownScanTest, AllTabsListsEveryDocumentSeenWithoutSwitchingTabs) {
  StartPanelHost(RECT{20, 20, 1020, 720}, {{L"C:\\work\\a.txt", Lines(5), {1}},
                                           {L"C:\\work\\b.txt", Lines(8), {2, 6}},
                                           {L"C:\\work\\c.txt", Lines(3), {0}}});
  sim::HostSim& model = host_->model();
  for (int i = 0; i < model.tabCount(0); ++i)
    model.activate(0, i);
  model.activate(0, 1);
  Pump();
  model.clearLog();

  ASSERT_TRUE(model.runCommand(CommandId(u"All tabs")));
  Pump();
  EXPECT_TRUE(model.messages(host::NPPM_ACTIVATEDOC).empty());
  EXPECT_EQ(model.activeIndex(0), 1);
  EXPECT_EQ(ItemCount(), 4);
  EXPECT_FALSE(model.messages(host::SCI_SETDOCPOINTER).empty());

  ASSERT_EQ(model.privateEditors().size(), 1u);
  const HWND editor = static_cast<HWND>(model.privateEditors()[0].window);
  EXPECT_TRUE(IsWindow(editor));
  EXPECT_FALSE(IsWindowVisible(editor));
  // Its parent is the plug-in's, not one of the host's windows, so its notifications reach no
  // one else.
  const HWND parent = GetParent(editor);
  ASSERT_NE(parent, nullptr);
  EXPECT_NE(parent, host_->mainWindow());
  EXPECT_NE(GetAncestor(parent, GA_ROOT), host_->mainWindow());
  EXPECT_FALSE(IsWindowVisible(parent));
}

}  // namespace
}  // namespace e2e
