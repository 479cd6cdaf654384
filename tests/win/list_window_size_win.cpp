// The client size the window keeps and the one automatic width pass that a burst of resizes
// leads to. The pass itself is counted through the list view's hook.
#include "tests/win/list_window_fixture_win.h"

namespace listwin {
namespace {

class ListWindowSize : public ListWindowTest {
 protected:
  void SetUp() override {
    lv.hooks.autoWidthColumnsDo = [this](bool, int freeWidth) {
      // As the pass does: it remembers the width it was run for.
      lv.lastClientAutoWidth = freeWidth == 0 ? lv.ClientWidth : freeWidth;
      passes.push_back(freeWidth);
    };
    MakeList({L"A", L"B"}, 100, true);
    passes.clear();
  }
  void Resize(int width, int height) {
    SetWindowPos(list(), nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RECT Client() const {
    RECT r{};
    GetClientRect(list(), &r);
    return r;
  }

  std::vector<int> passes;
};

TEST_F(ListWindowSize, ManyResizesInARowRunOneWidthPassForTheLastWidth) {
  for (int step = 0; step < 30; ++step)
    Resize(300 + 7 * step, 200);
  EXPECT_TRUE(passes.empty());
  Pump();
  const RECT client = Client();
  EXPECT_EQ(lv.ClientWidth, client.right);
  EXPECT_EQ(lv.ClientHeight, client.bottom);
  EXPECT_EQ(passes, std::vector<int>{client.right});
}

TEST_F(ListWindowSize, AResizeThatKeepsTheWidthOrWithoutAutomaticWidthsRunsNoPass) {
  Resize(400, 250);
  Pump();
  ASSERT_EQ(passes.size(), 1u);
  Resize(400, 120);
  Pump();
  EXPECT_EQ(lv.ClientHeight, Client().bottom);
  lv.SetAutoWidthColumns(false);
  Resize(350, 120);
  Pump();
  EXPECT_EQ(lv.ClientWidth, Client().right);
  EXPECT_EQ(passes.size(), 1u);
}

}  // namespace
}  // namespace listwin
