// A picture of the whole host with documents, bookmarks and the docked panel, saved beside the
// test program as e2e-host.bmp for a person to look at, and checked for what must be visible.
#include <windows.h>

#include <gtest/gtest.h>

#include "e2e_fixture_win.h"
#include "screen_capture_win.h"

namespace e2e {
namespace {

constexpr COLORREF kBookmarkFill = RGB(0x4A, 0x86, 0xE8);  // the host's bookmark marker
constexpr COLORREF kPanelBack = RGB(0xFF, 0xF6, 0xD8);     // the test plug-in's panel

class ScreenshotTest : public HostTest {};

TEST_F(ScreenshotTest, HostWindowShowsTextMarkersAndTheDockedPanel) {
  StartHost({{L"C:\\work\\todo.txt",
              "Release checklist\n"
              "\n"
              "- update the change log\n"
              "- run the tests under Wine\n"
              "- build the package\n"
              "- tag the release\n",
              {2, 4}},
             {L"C:\\work\\main.cpp",
              "#include <cstdio>\n"
              "\n"
              "int main() {\n"
              "  std::puts(\"hello\");\n"
              "  return 0;\n"
              "}\n",
              {2}}});
  host_->model().open(1, L"C:\\work\\readme.md", "# Readme\n\nTwo views side by side.\n");
  host_->model().addMarker(1, 2);
  SendMessageW(host_->mainWindow(), WM_COMMAND, MAKEWPARAM(CommandId(testplugin::kTogglePanel), 0),
               0);
  Pump();
  RedrawWindow(host_->mainWindow(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();

  const Capture picture = CaptureWindow(host_->mainWindow());
  ASSERT_GT(picture.width, 0);
  EXPECT_TRUE(SaveBmp(picture, ProgramDirectory() + L"e2e-host.bmp"));

  const RECT all{0, 0, picture.width, picture.height};
  EXPECT_GT(picture.distinctColours(), 12);
  // Two bookmarks of the current document in view 0 and one in view 1, each a filled circle.
  EXPECT_GT(picture.count(kBookmarkFill, all), 3 * 20);
  RECT panel{};
  GetClientRect(static_cast<HWND>(plugin_->panel), &panel);
  EXPECT_GT(picture.count(kPanelBack, all), (panel.right * panel.bottom) / 2);
}

}  // namespace
}  // namespace e2e
