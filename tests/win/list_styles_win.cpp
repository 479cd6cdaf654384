// Styles on screen: a style file of ours chosen in the styles menu colours a real list, the
// system look comes back, and a global style reaches every window of the plug-in that follows
// styles, and no other window.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "listview/window/styles_win.h"
#include "support/file_io.h"
#include "support/menu_item.h"
#include "tests/unit/temp_dir.h"
#include "tests/win/list_window_win.h"

namespace {

const char kHarbour[] =
    "[BookmarksZarn Style]\r\nName=Harbour\r\nBackground=#10A030\r\nText=#F0F0F0\r\n"
    "Selection=#A02060\r\nSelectionUnfocused=#A02060\r\nHotRow=#203040\r\nHeader=#"
    "3050C0\r\nHeaderHot=#405060\r\n"
    "HeaderPressed=#506070\r\nHeaderText=#FFFF00\r\nGridLines=#112233\r\nBorder=#445566\r\n";

class StyledList : public ::testing::Test {
 protected:
  StyledList() {
    manager.ShowError = [this](const std::wstring&) { ++errors; };
    w.lv.SetStyleManager(manager);
    w.lv.ModulePath = dir.path() + L"\\";
    const std::wstring styles = dir.path() + L"\\Styles";
    CreateDirectoryW(styles.c_str(), nullptr);
    std::ofstream(fileio::toFsPath(styles + L"\\harbour.vsf"), std::ios::binary) << kHarbour;
    std::ofstream(fileio::toFsPath(styles + L"\\foreign.vsf"), std::ios::binary)
        << std::string("\x54\x50\x46\x30\x00\x07VCLSTYLE", 14);
    w.columns({{L"One", 100}, {L"Two", 100}});
    w.rows({{L"alpha", L"b"}, {L"gamma", L"d"}, {L"e", L"f"}});
  }
  // Chooses the menu's item of this caption, as a left click does.
  void choose(const std::wstring& caption) {
    w.lv.MakeStylesMenu(*menu);
    for (int i = 0; i < menu->Count(); ++i)
      if (menu->Items(i).Caption() == caption) return menu->Items(i).Click();
    ADD_FAILURE() << "no menu item";
  }
  bool hasItem(const std::wstring& caption) {
    w.lv.MakeStylesMenu(*menu);
    for (int i = 0; i < menu->Count(); ++i)
      if (menu->Items(i).Caption() == caption) return true;
    return false;
  }

  TStyleManager manager;
  TempDir dir;
  ListWindow w;
  std::shared_ptr<TMenuItem> menu = TMenuItem::Create(L"Styles");
  int errors = 0;
};

}  // namespace

TEST_F(StyledList, AStyleFileOfOursColoursTheListAndTheSystemLookComesBack) {
  EXPECT_FALSE(hasItem(L"foreign")) << "a binary style of another engine is left out";
  EXPECT_EQ(menu->Count(), 6);
  w.lv.Rows->getRow(1)->setSelected(true);
  const RECT row0 = w.rowRect(0), row1 = w.rowRect(1), row2 = w.rowRect(2);
  const RECT blank{60, row0.top, 95, row0.bottom};  // past the short texts
  const e2e::Capture before = w.capture();
  const COLORREF plain = before.at(80, row0.top + 2);

  choose(L"Harbour");
  ASSERT_TRUE(w.painter.state().styled);
  const e2e::Capture picture = w.capture();
  EXPECT_GT(Share(picture, RGB(0x10, 0xA0, 0x30), blank), 0.95) << "the background";
  EXPECT_GT(Share(picture, RGB(0x10, 0xA0, 0x30), RECT{60, row2.top, 95, row2.bottom}), 0.95);
  EXPECT_GT(Share(picture, RGB(0xA0, 0x20, 0x60), RECT{60, row1.top, 95, row1.bottom}), 0.95)
      << "the selection";
  EXPECT_GT(picture.count(RGB(0xF0, 0xF0, 0xF0), w.cellRect(0, 0)), 0) << "the text";
  // Below the rows the control's own background takes the style's colour too.
  EXPECT_EQ(picture.at(300, picture.height - 5), RGB(0x10, 0xA0, 0x30));
  const e2e::Capture header = w.headerCapture();
  EXPECT_GT(Share(header, RGB(0x30, 0x50, 0xC0), w.headerItemRect(0)), 0.5) << "the header";
  EXPECT_GT(header.count(RGB(0xFF, 0xFF, 0x00), w.headerItemRect(0)), 0) << "its captions";

  choose(L"Windows");
  EXPECT_FALSE(w.painter.state().styled);
  const e2e::Capture after = w.capture();
  EXPECT_EQ(after.at(80, row0.top + 2), plain);
  EXPECT_EQ(after.count(RGB(0x10, 0xA0, 0x30), blank), 0);
  EXPECT_EQ(errors, 0);
}

TEST_F(StyledList, AStyleSurvivesTheWindowsRecreation) {
  choose(L"Harbour");
  w.recreate();
  ASSERT_TRUE(w.painter.state().styled);
  const RECT row0 = w.rowRect(0);
  EXPECT_GT(Share(w.capture(), RGB(0x10, 0xA0, 0x30), RECT{60, row0.top, 95, row0.bottom}), 0.95);
}

TEST_F(StyledList, AGlobalStyleReachesThePluginsWindowsAndNoOther) {
  ListWindow second({.left = 450, .width = 400});
  second.lv.SetStyleManager(manager);
  second.columns({{L"A", 100}});
  second.rows({{L"x"}});
  // A window of the plug-in that follows styles (as a dialog would), and the list's parent.
  const TStylePalette* dialogPalette = nullptr;
  int dialogChanges = 0;
  TWindowStyleClient dialog(
      nullptr,
      [&](const TStylePalette* p) {
        dialogPalette = p;
        ++dialogChanges;
      },
      manager);
  const HWND host = GetParent(w.list);
  RECT hostClient{};
  GetClientRect(host, &hostClient);
  const COLORREF hostBefore = e2e::CaptureClient(host).at(hostClient.right - 3, 3);

  w.lv.SetGlobalStyle(true);
  w.lv.setStyle(L"Tablet Dark", L"");
  EXPECT_EQ(manager.ActiveStyleName(), L"Tablet Dark");
  EXPECT_FALSE(w.lv.blockCMStyleChanged);
  const TStylePalette& dark = *manager.Palette(L"Tablet Dark");
  EXPECT_EQ(dialogChanges, 1);
  EXPECT_EQ(dialogPalette, &dark);
  ASSERT_TRUE(second.painter.state().styled) << "the other list heard CM_STYLECHANGED";
  const RECT row = second.rowRect(0);
  EXPECT_GT(Share(second.capture(), static_cast<COLORREF>(dark.listBackground),
                  RECT{60, row.top, 95, row.bottom}),
            0.95);
  EXPECT_EQ(w.capture().at(300, w.capture().height - 5),
            static_cast<COLORREF>(dark.listBackground));
  // The window the lists sit in is not one of the plug-in's styled windows: it keeps its look.
  EXPECT_EQ(e2e::CaptureClient(host).at(hostClient.right - 3, 3), hostBefore);

  w.lv.SetGlobalStyle(false);
  EXPECT_EQ(manager.ActiveStyleName(), L"Windows");
  EXPECT_FALSE(second.painter.state().styled);
  EXPECT_EQ(dialogPalette, nullptr);
  EXPECT_TRUE(w.painter.state().styled) << "the list keeps its own style";
  EXPECT_EQ(errors, 0);
}

namespace {

// A window of the host that holds a list: it records what reaches it from the user range up.
std::vector<UINT>& hostMessages() {
  static std::vector<UINT> messages;
  return messages;
}

LRESULT CALLBACK RecordingHostProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg >= WM_USER) hostMessages().push_back(msg);
  return DefWindowProcW(window, msg, wParam, lParam);
}

HWND RecordingHost() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = RecordingHostProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"ZarnRecordingStyleHost";
  RegisterClassW(&wc);
  return CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                         nullptr, wc.hInstance, nullptr);
}

void PumpAll() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    DispatchMessageW(&msg);
}

}  // namespace

// The host's windows, the editor views among them, are left alone by every style change: no
// style message, and no change of the editor's drawing technology or font quality, reaches
// them (a platform style engine needed that; ours paints our own windows only).
TEST(StyleSwitch, SendsNothingToTheHostsWindows) {
  const HWND host = RecordingHost();
  TStyleManager manager;
  {
    TListViewZarnWin lv;
    lv.SetStyleManager(manager);
    TListViewZarnWin::CreateArgs args;
    args.parent = host;
    args.bounds = RECT{0, 0, 280, 180};
    ASSERT_TRUE(lv.Loaded(args));
    PumpAll();
    hostMessages().clear();
    lv.setStyle(L"Silver", L"");
    lv.SetGlobalStyle(true);
    lv.setStyle(L"Aqua Graphite", L"");
    lv.SetGlobalStyle(false);
    lv.setStyle(L"Windows", L"");
    PumpAll();
    EXPECT_TRUE(lv.styled() == false);
  }
  for (UINT msg : hostMessages()) {
    EXPECT_NE(msg, 0xB051u) << "CM_STYLECHANGED";
    EXPECT_NE(msg, 2630u) << "SCI_SETTECHNOLOGY";
    EXPECT_NE(msg, 2611u) << "SCI_SETFONTQUALITY";
  }
  DestroyWindow(host);
}

// Each built-in style on a list with a selected row, left beside the test program as
// style-<name>.bmp for a person to look at; the rows and the header take the style's colours.
TEST(BuiltinStylesOnScreen, EachColoursRowsAndHeader) {
  for (const TStyleDefinition& style : BuiltinStyles()) {
    ListWindow w;
    w.columns({{L"Bookmark", 160}, {L"Note", 120}, {L"Line", 60}});
    w.rows({{L"int main() {", L"start", L"12"},
            {L"  return run(argc, argv);", L"", L"13"},
            {L"}", L"end", L"14"},
            {L"static void usage()", L"", L"20"}});
    w.lv.Rows->getRow(1)->setSelected(true);
    w.lv.setStyle(style.name, L"");
    ASSERT_TRUE(w.painter.state().styled);
    const e2e::Capture picture = w.capture();
    const RECT row0 = w.rowRect(0), row1 = w.rowRect(1);
    const TStylePalette& p = style.palette;
    EXPECT_GT(Share(picture, static_cast<COLORREF>(p.listBackground),
                    RECT{300, row0.top, 330, row0.bottom}),
              0.95);
    EXPECT_GT(Share(picture, static_cast<COLORREF>(p.selectedRowUnfocused),
                    RECT{300, row1.top, 330, row1.bottom}),
              0.95);
    EXPECT_GT(picture.count(static_cast<COLORREF>(p.listText), w.cellRect(0, 0)), 0);
    EXPECT_GT(Share(w.headerCapture(), static_cast<COLORREF>(p.headerItem[0]), w.headerItemRect(2)),
              0.5);
    std::wstring file = L"style-" + style.name + L".bmp";
    std::replace(file.begin(), file.end(), L' ', L'-');
    e2e::SaveBmp(e2e::CaptureWindow(w.list), file);
  }
}

TEST_F(StyledList, TheBorderTakesTheStylesColourWithSeBorder) {
  SetWindowLongPtrW(w.list, GWL_STYLE, GetWindowLongPtrW(w.list, GWL_STYLE) | WS_BORDER);
  SetWindowPos(w.list, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  const COLORREF border = RGB(0x44, 0x55, 0x66);
  EXPECT_NE(e2e::CaptureWindow(w.list).at(0, 0), border);
  choose(L"Harbour");
  w.paint();
  e2e::Capture frame = e2e::CaptureWindow(w.list);
  EXPECT_EQ(frame.at(0, 0), border);
  EXPECT_EQ(frame.at(frame.width - 1, frame.height / 2), border);
  w.lv.SetStyleElements(kAllStyleElements & ~seBorder);
  w.paint();
  frame = e2e::CaptureWindow(w.list);
  EXPECT_NE(frame.at(0, 0), border);
}
