// The client size the window keeps and the one automatic width pass that a burst of resizes
// leads to. A pass that changes widths suspends the list's drawing once, so the passes are
// counted as the WM_SETREDRAW(FALSE) messages the list receives.
#include "tests/win/list_window_fixture_win.h"
// after windows.h
#include <commctrl.h>

namespace listwin {
namespace {

class ListWindowSize : public ListWindowTest {
 protected:
  void SetUp() override {
    MakeList({L"A", L"B"}, 100, true);
    // A takes the free width, so every pass for a new client width changes it.
    lv.Columns[0]->SetAutoWidth(aScale);
    Pump();
    SetWindowSubclass(list(), &CountRedrawOff, 1, reinterpret_cast<DWORD_PTR>(this));
    passes.clear();
  }
  void TearDown() override { RemoveWindowSubclass(list(), &CountRedrawOff, 1); }
  static LRESULT CALLBACK CountRedrawOff(HWND w, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR self) {
    if (msg == WM_SETREDRAW && !wParam) {
      auto* test = reinterpret_cast<ListWindowSize*>(self);
      test->passes.push_back(test->lv.lastClientAutoWidth);
    }
    return DefSubclassProc(w, msg, wParam, lParam);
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
