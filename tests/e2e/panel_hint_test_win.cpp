// The hint over the panel's list in the demo host: a bookmark's text cut off in a narrow panel
// shows whole after the mouse rests on it, with the bookmark's note on a second line, and goes
// when the mouse leaves the list.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "demo_host_win.h"
#include "e2e_fixture_win.h"
#include "panel_host_win.h"
#include "screen_capture_win.h"

namespace e2e {
namespace {

class PanelHintTest : public PanelHostTest {
 protected:
  // The host so narrow that the bookmarks' texts are cut off in the panel.
  void Start() {
    StartPanelHost(RECT{20, 20, 300, 620}, {{L"C:\\work\\notes.txt",
                                             "first bookmarked line with a long text\n"
                                             "second bookmarked line with a long text\n",
                                             {0, 1}}});
  }
  // The middle of a cell in client coordinates of the list.
  POINT CellPoint(int item, int column) const {
    RECT row{};
    row.left = LVIR_BOUNDS;
    SendMessageW(list_, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&row));
    RECT span{};
    SendMessageW(reinterpret_cast<HWND>(SendMessageW(list_, LVM_GETHEADER, 0, 0)), HDM_GETITEMRECT,
                 static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&span));
    return POINT{row.left + (span.left + span.right) / 2, (row.top + row.bottom) / 2};
  }
  // Types a note into a row's Note cell: a click, the wait for the editor, the text and Enter.
  void TypeNote(int item, const std::wstring& note) {
    const POINT p = CellPoint(item, 1);
    SendMessageW(list_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    SendMessageW(list_, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    HWND editor = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
      HWND focus = GetFocus();
      if (focus != nullptr && focus != list_ && IsChild(list_, focus)) editor = focus;
      return editor != nullptr;
    })) << "the note editor did not open";
    SetWindowTextW(editor, note.c_str());
    PostMessageW(editor, WM_KEYDOWN, VK_RETURN, 1);
    PostMessageW(editor, WM_KEYUP, VK_RETURN, 1 | (1u << 30) | (1u << 31));
    Pump();
  }
  // The mouse comes to rest on a point of the list.
  void Rest(POINT p) {
    POINT screen = p;
    ClientToScreen(list_, &screen);
    SetCursorPos(screen.x, screen.y);
    SendMessageW(list_, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    SendMessageW(list_, WM_MOUSEHOVER, 0, MAKELPARAM(p.x, p.y));
    Pump();
  }
  // The text of the plug-in's hint on screen; empty when none shows.
  static HWND ShownHintWindow() {
    HWND hint = nullptr;
    while ((hint = FindWindowExW(nullptr, hint, L"BookmarksZarnHint", nullptr)) != nullptr) {
      if (IsWindowVisible(hint)) return hint;
    }
    return nullptr;
  }
  static std::wstring ShownHint() {
    std::wstring text;
    HWND hint = nullptr;
    while ((hint = FindWindowExW(nullptr, hint, L"BookmarksZarnHint", nullptr)) != nullptr) {
      if (!IsWindowVisible(hint)) continue;
      wchar_t buffer[512] = {};
      GetWindowTextW(hint, buffer, 512);
      text = buffer;
    }
    return text;
  }
};

}  // namespace

TEST_F(PanelHintTest, ACutOffTextShowsWholeWithItsNoteOnASecondLine) {
  Start();
  ASSERT_EQ(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0), 2);
  TypeNote(1, L"see the second");
  ASSERT_EQ(CellText(1, 1), L"see the second");

  Rest(CellPoint(0, 0));
  EXPECT_EQ(ShownHint(), L"first bookmarked line with a long text");
  Rest(CellPoint(1, 0));
  EXPECT_EQ(ShownHint(), L"second bookmarked line with a long text\nsee the second");

  SendMessageW(list_, WM_MOUSELEAVE, 0, 0);
  Pump();
  EXPECT_EQ(ShownHint(), L"");
}

// In the host's dark mode the hint is dark like the list; pictures of the panel with its hint,
// light and dark, are left beside the test program.
TEST_F(PanelHintTest, TheHintIsDarkInTheHostsDarkMode) {
  Start();
  const COLORREF darkBackground =
      static_cast<COLORREF>(host_->model().darkModeColors().background & 0xFFFFFF);
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    if (dark) {
      SwitchDarkMode();
    }
    Rest(CellPoint(0, 0));
    HWND hint = ShownHintWindow();
    ASSERT_NE(hint, nullptr);
    UpdateWindow(hint);
    const Capture picture = CaptureWindow(hint);
    const int background = picture.count(dark ? darkBackground : GetSysColor(COLOR_INFOBK),
                                         RECT{0, 0, picture.width, picture.height});
    EXPECT_GT(background, picture.width * picture.height / 2);
    // The panel and the hint below its first row, as the screen shows them.
    RECT frame{};
    GetWindowRect(panel_, &frame);
    RECT hintFrame{};
    GetWindowRect(hint, &hintFrame);
    frame.right = std::max(frame.right, hintFrame.right);
    const Capture screen = CaptureWindow(GetDesktopWindow());
    Capture part;
    part.width = frame.right - frame.left;
    part.height = frame.bottom - frame.top;
    for (int y = frame.top; y < frame.bottom; ++y)
      for (int x = frame.left; x < frame.right; ++x)
        part.pixels.push_back(x >= 0 && y >= 0 && x < screen.width && y < screen.height
                                  ? screen.pixels[static_cast<std::size_t>(y * screen.width + x)]
                                  : 0);
    SaveBmp(part,
            ProgramDirectory() + (dark ? L"e2e-panel-hint-dark.bmp" : L"e2e-panel-hint-light.bmp"));
    SendMessageW(list_, WM_MOUSELEAVE, 0, 0);
    Pump();
  }
}

}  // namespace e2e
