// The bookmark panel of BookmarksZarn.dll in the demo host: docked with the sample bookmarks
// listed, hidden for good by its close button, shown again by its shortcut, jumping to the
// bookmark of the row clicked or reached with the keys, which reach it through the host's loop,
// and copying or deleting the selected rows.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "demo_host_win.h"
#include "e2e_fixture_win.h"
#include "floating_container_win.h"
#include "listview/window/list_settings_dialog_win.h"
#include "panel_host_win.h"
#include "screen_capture_win.h"

namespace e2e {
namespace {

std::string Lines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i)
    text += "line " + std::to_string(i) + " of the sample\n";
  return text;
}

class PanelTest : public PanelHostTest {
 protected:
  void Start() {
    // The last one opened is the current document.
    StartPanelHost(RECT{20, 20, 1020, 720}, {{L"C:\\work\\other.txt", Lines(5), {1}},
                                             {L"C:\\work\\notes.txt", Lines(60), {2, 9, 40}}});
  }
  int CmdId(int position) const {
    for (const auto& c : host_->model().commands()) {
      if (c.pluginName == L"Bookmarks@Zarn" && c.position == position) return c.cmdId;
    }
    return 0;
  }
  bool PanelChecked() const {
    HMENU sub = Submenu(host_->pluginsMenu(), L"Bookmarks@Zarn");
    return (GetMenuState(sub, 0, MF_BYPOSITION) & MF_CHECKED) != 0;
  }
  int CaretLine() { return host_->model().currentDocument(0).caretLine; }
  HWND FilterBox() const { return FindWindowExW(panel_, nullptr, L"Edit", nullptr); }
  int ItemCount() const { return static_cast<int>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0)); }
  std::wstring FilterStatus() const {
    wchar_t text[64] = {};
    GetWindowTextW(FindWindowExW(panel_, nullptr, L"Static", nullptr), text, 64);
    return text;
  }
  void Type(const std::wstring& text) {
    for (wchar_t c : text) {
      const SHORT key = VkKeyScanW(c);
      PressKey(LOBYTE(key), {});
    }
  }
  // A key posted to the focused window, as the keyboard delivers it, through the host's loop.
  void PressKey(int key, std::initializer_list<int> modifiers) {
    HeldKeys held(modifiers);
    bool alt = false;
    for (int m : modifiers)
      alt = alt || m == VK_MENU;
    const UINT down = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    const UINT up = alt ? WM_SYSKEYUP : WM_KEYUP;
    const UINT scan = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    const LPARAM context = alt ? (1 << 29) : 0;
    HWND target = GetFocus();
    PostMessageW(target, down, static_cast<WPARAM>(key), 1 | (scan << 16) | context);
    PostMessageW(target, up, static_cast<WPARAM>(key),
                 1 | (scan << 16) | context | (1u << 30) | (1u << 31));
    Pump();
  }
  // Selects exactly these rows, as the program would.
  void SelectRows(std::initializer_list<int> rows) {
    ListView_SetItemState(list_, -1, 0, LVIS_SELECTED);
    for (int row : rows)
      ListView_SetItemState(list_, row, LVIS_SELECTED, LVIS_SELECTED);
    Pump();
  }
  std::string Ini() const {
    std::ifstream in(std::filesystem::path(configDir_ + L"\\BookmarksZarn.ini"), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
};

TEST_F(PanelTest, DocksUnderTheDocumentsWithOneRowPerBookmark) {
  Start();
  EXPECT_TRUE(IsWindowVisible(panel_));
  EXPECT_TRUE(IsChild(host_->mainWindow(), panel_));
  EXPECT_TRUE(PanelChecked());
  EXPECT_TRUE(host_->model().isModelessDialog(panel_));
  const sim::DockedWindow* docked = host_->model().dockedWindow(panel_);
  ASSERT_NE(docked, nullptr);
  EXPECT_EQ(docked->mask, host::kDockBottom | host::DWS_USEOWNDARKMODE | host::DWS_ADDINFO);
  EXPECT_EQ(docked->moduleName(), L"BookmarksZarn.dll");
  // The current document's bookmarks (the scope is the current tab).
  ASSERT_EQ(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(CellText(0, 0), L"line 3 of the sample");
  EXPECT_EQ(CellText(1, 2), L"10");
  EXPECT_EQ(CellText(2, 3), L"notes.txt");
  // The filter box above the list, and the list filling the rest of the form inside its margin.
  RECT form{}, list{}, box{};
  GetClientRect(panel_, &form);
  GetWindowRect(list_, &list);
  MapWindowPoints(HWND_DESKTOP, panel_, reinterpret_cast<POINT*>(&list), 2);
  ASSERT_NE(FilterBox(), nullptr);
  EXPECT_TRUE(IsWindowVisible(FilterBox()));
  GetWindowRect(FilterBox(), &box);
  MapWindowPoints(HWND_DESKTOP, panel_, reinterpret_cast<POINT*>(&box), 2);
  EXPECT_GT(box.top, 2);
  EXPECT_GT(list.top, box.bottom + 2);
  EXPECT_EQ(list.left, 2);
  EXPECT_EQ(form.right - list.right, 2);
  EXPECT_EQ(form.bottom - list.bottom, 2);

  RedrawWindow(host_->mainWindow(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  const Capture picture = CaptureWindow(host_->mainWindow());
  ASSERT_GT(picture.width, 0);
  EXPECT_TRUE(SaveBmp(picture, ProgramDirectory() + L"e2e-panel.bmp"));
}

std::wstring WindowText(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

// The dock area's window text is the caption it draws for the panel: the name, then the count
// of listed bookmarks, docked and floating.
TEST_F(PanelTest, TheDockCaptionFollowsTheCountAsBookmarksAreAddedAndDeleted) {
  Start();
  HWND area = host_->dockArea().hwnd();
  EXPECT_EQ(WindowText(area), L"BookmarksZarn - 3 bookmarks");
  sim::HostSim& model = host_->model();
  struct Step {
    int line;  // toggled with the editor's bookmark key
    LRESULT rows;
    const wchar_t* caption;
  };
  const Step steps[] = {{20, 4, L"BookmarksZarn - 4 bookmarks"},
                        {2, 3, L"BookmarksZarn - 3 bookmarks"},
                        {9, 2, L"BookmarksZarn - 2 bookmarks"},
                        {40, 1, L"BookmarksZarn - 1 bookmark"},
                        {20, 0, L"BookmarksZarn"}};
  for (const Step& step : steps) {
    model.toggleBookmark(0, step.line);
    Pump();
    ASSERT_EQ(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0), step.rows) << step.line;
    EXPECT_EQ(WindowText(area), step.caption) << step.line;
  }
  model.toggleBookmark(0, 30);
  Pump();
  RedrawWindow(host_->mainWindow(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  EXPECT_TRUE(SaveBmp(CaptureWindow(host_->mainWindow()), ProgramDirectory() + L"e2e-caption.bmp"));

  // Floating, the floating container's strip shows it and follows it.
  const RECT caption = host_->dockArea().captionRect(panel_);
  SendMessageW(area, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(caption.left + 20, caption.top + 4));
  Pump();
  zarnhost::FloatingContainer* floating = host_->floatingContainer(host::kFirstFloatingContainer);
  ASSERT_NE(floating, nullptr);
  EXPECT_EQ(WindowText(floating->area().hwnd()), L"BookmarksZarn - 1 bookmark");
  EXPECT_EQ(WindowText(area), L"");
  model.toggleBookmark(0, 31);
  Pump();
  EXPECT_EQ(WindowText(floating->area().hwnd()), L"BookmarksZarn - 2 bookmarks");
  EXPECT_EQ(WindowText(floating->hwnd()), L"BookmarksZarn - 2 bookmarks");
}

// Clear all and the activation of another tab leave their collection for the host's message
// loop: the editor is free again before the rows change, and the loop's next turn shows them.
TEST_F(PanelTest, ClearAllAndAnotherTabShowInTheLoopsNextTurnAfterTheirNotification) {
  Start();
  ASSERT_EQ(ItemCount(), 3);
  SendMessageW(host_->editorWindow(0), host::SCI_MARKERDELETEALL, host::kBookmarkMarker, 0);
  EXPECT_EQ(ItemCount(), 3);  // nothing was dispatched since the notification
  Pump();
  EXPECT_EQ(ItemCount(), 0);
  host_->model().activate(0, 0);  // other.txt
  EXPECT_EQ(ItemCount(), 0);
  Pump();
  ASSERT_EQ(ItemCount(), 1);
  EXPECT_EQ(CellText(0, 3), L"other.txt");
}

TEST_F(PanelTest, TheCloseButtonHidesThePanelForGoodAndItsShortcutShowsItAgain) {
  Start();
  zarnhost::DockArea& area = host_->dockArea();
  const RECT button = area.closeButtonRect(panel_);
  ASSERT_LT(button.left, button.right);
  const int x = (button.left + button.right) / 2;
  const int y = (button.top + button.bottom) / 2;
  SendMessageW(area.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(area.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  Pump();
  EXPECT_FALSE(IsWindowVisible(panel_));
  EXPECT_FALSE(host_->model().dockedWindow(panel_)->visible);
  EXPECT_FALSE(PanelChecked());
  EXPECT_NE(Ini().find("EnablePanel=0"), std::string::npos);
  // Nothing left in the queue brings it back.
  Sleep(50);
  Pump();
  EXPECT_FALSE(IsWindowVisible(panel_));

  SetFocus(host_->editorWindow(0));
  PressKey(VK_F7, {VK_CONTROL, VK_MENU});
  EXPECT_TRUE(IsWindowVisible(panel_));
  EXPECT_TRUE(PanelChecked());
  EXPECT_NE(Ini().find("EnablePanel=1"), std::string::npos);
}

TEST_F(PanelTest, AClickOnARowJumpsToItsBookmark) {
  Start();
  RECT row{};
  row.left = LVIR_BOUNDS;
  ASSERT_TRUE(SendMessageW(list_, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row)));
  const int x = row.left + 20;
  const int y = (row.top + row.bottom) / 2;
  SendMessageW(list_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(list_, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  Pump();
  EXPECT_EQ(CaretLine(), 40);
  EXPECT_EQ(GetFocus(), list_);
  // The second click of a double click hands the focus to the editor.
  SendMessageW(list_, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(list_, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  Pump();
  EXPECT_EQ(GetFocus(), host_->editorWindow(0));
}

TEST_F(PanelTest, TwoQuickRightClicksWithinTheDoubleClickTimeDeleteBothRows) {
  Start();
  RECT row{};
  row.left = LVIR_BOUNDS;
  ASSERT_TRUE(SendMessageW(list_, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)));
  const LPARAM at = MAKELPARAM(row.left + 20, (row.top + row.bottom) / 2);
  // What the system delivers for two right clicks at one spot within the double-click time:
  // the second press comes as a double click.
  for (UINT press : {WM_RBUTTONDOWN, WM_RBUTTONDBLCLK}) {
    PostMessageW(list_, press, MK_RBUTTON, at);
    PostMessageW(list_, WM_RBUTTONUP, 0, at);
    Pump();
  }
  ASSERT_EQ(ItemCount(), 1);
  EXPECT_EQ(CellText(0, 2), L"41");
  const sim::Document& notes = host_->model().currentDocument(0);
  EXPECT_TRUE(notes.markers.at(2).empty());
  EXPECT_TRUE(notes.markers.at(9).empty());
  EXPECT_FALSE(notes.markers.at(40).empty());
  // The DLL deleted them through the view's direct function, which the demo host's views hand
  // out as the editor's do.
  const auto deletions = host_->model().messages(host::SCI_MARKERDELETE);
  ASSERT_EQ(deletions.size(), 2u);
  for (const sim::LoggedMessage& m : deletions) {
    EXPECT_TRUE(m.direct);
    EXPECT_EQ(m.window, host_->editorWindow(0));
  }
}

TEST_F(PanelTest, FloatingTakesTheFloatingFramesCaptionAndTheListsColumnDrag) {
  Start();
  const auto dragColumns = [this] {
    return (SendMessageW(list_, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_HEADERDRAGDROP) != 0;
  };
  EXPECT_TRUE(dragColumns());
  const RECT caption = host_->dockArea().captionRect(panel_);
  SendMessageW(host_->dockArea().hwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON,
               MAKELPARAM(caption.left + 20, caption.top + 4));
  Pump();
  zarnhost::FloatingContainer* floating = host_->floatingContainer(host::kFirstFloatingContainer);
  ASSERT_NE(floating, nullptr);
  EXPECT_FALSE(GetWindowLongPtrW(floating->hwnd(), GWL_STYLE) & WS_CAPTION);
  EXPECT_TRUE(GetWindowLongPtrW(floating->hwnd(), GWL_STYLE) & WS_POPUP);
  EXPECT_FALSE(dragColumns());
  // The host's own window kept its caption.
  EXPECT_TRUE(GetWindowLongPtrW(host_->mainWindow(), GWL_STYLE) & WS_CAPTION);

  const RECT floatingCaption = floating->area().captionRect(panel_);
  SendMessageW(floating->area().hwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON,
               MAKELPARAM(floatingCaption.left + 20, floatingCaption.top + 4));
  Pump();
  EXPECT_TRUE(dragColumns());
  EXPECT_TRUE(IsChild(host_->mainWindow(), panel_));
}

TEST_F(PanelTest, KeysInTheListReachItThroughTheHostsLoop) {
  Start();
  SetFocus(list_);
  Pump();
  ASSERT_EQ(GetFocus(), list_);
  // The arrows move the selection, and each newly selected bookmark is jumped to.
  PressKey(VK_DOWN, {});
  PressKey(VK_DOWN, {});
  EXPECT_EQ(CaretLine(), 9);
  PressKey(VK_DOWN, {});
  EXPECT_EQ(CaretLine(), 40);
  // Enter hands the focus to the editor.
  PressKey(VK_RETURN, {});
  EXPECT_EQ(GetFocus(), host_->editorWindow(0));
  // The host runs no shortcut of its own for the panel's keys; the panel runs the plug-in's.
  SetFocus(list_);
  Pump();
  PressKey(VK_F7, {VK_CONTROL, VK_MENU});
  EXPECT_FALSE(IsWindowVisible(panel_));
  EXPECT_FALSE(PanelChecked());
}

TEST_F(PanelTest, TypingInTheFilterBoxFiltersTheListAndItsKeysWorkInsideTheHost) {
  Start();
  SetFocus(FilterBox());
  Pump();
  ASSERT_EQ(GetFocus(), FilterBox());
  Type(L"line 4");
  EXPECT_EQ(ItemCount(), 1);
  EXPECT_EQ(CellText(0, 0), L"line 41 of the sample");
  EXPECT_EQ(FilterStatus(), L"1 of 3");
  // The box takes the list's colours, light and in the host's dark mode.
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    if (dark) {
      SwitchDarkMode();
    }
    RedrawWindow(panel_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    const Capture box = CaptureClient(FilterBox());
    const Capture list = CaptureClient(list_);
    ASSERT_GT(box.width, 0);
    EXPECT_EQ(box.at(box.width - 3, box.height / 2), list.at(list.width - 8, list.height - 8));
    SaveBmp(CaptureWindow(panel_),
            ProgramDirectory() + (dark ? L"e2e-filter-dark.bmp" : L"e2e-filter-light.bmp"));
  }
  SendMessageW(host_->mainWindow(), WM_COMMAND, MAKEWPARAM(zarnhost::DemoHost::kDarkModeCommand, 0),
               0);
  Pump();
  SetFocus(FilterBox());
  Pump();
  // Escape clears the box and every row comes back.
  PressKey(VK_ESCAPE, {});
  EXPECT_EQ(GetWindowTextLengthW(FilterBox()), 0);
  EXPECT_EQ(ItemCount(), 3);
  EXPECT_EQ(FilterStatus(), L"");
  // Enter jumps to the first row shown and hands the focus to the editor.
  Type(L"1");
  EXPECT_EQ(ItemCount(), 2);
  PressKey(VK_RETURN, {});
  EXPECT_EQ(CaretLine(), 9);
  EXPECT_EQ(GetFocus(), host_->editorWindow(0));
  // Down goes into the list; the filter stays.
  SetFocus(FilterBox());
  Pump();
  PressKey(VK_DOWN, {});
  EXPECT_EQ(GetFocus(), list_);
  EXPECT_EQ(ItemCount(), 2);
  PressKey(VK_DOWN, {});
  EXPECT_EQ(CaretLine(), 40);
  // Ctrl+F in the list goes back to the box.
  PressKey('F', {VK_CONTROL});
  EXPECT_EQ(GetFocus(), FilterBox());
}

TEST_F(PanelTest, CtrlAAndTypingInTheNoteEditorChangeTheNoteNotTheDocument) {
  Start();
  const std::string before = host_->model().currentDocument(0).text;
  // A click on a Note cell, then the wait: the cell editor opens on it.
  RECT cell{};
  cell.top = 1;  // the Note column
  cell.left = LVIR_BOUNDS;
  ASSERT_TRUE(SendMessageW(list_, LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&cell)));
  const int x = (cell.left + cell.right) / 2;
  const int y = (cell.top + cell.bottom) / 2;
  SendMessageW(list_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(list_, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  HWND editor = nullptr;
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 3000) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    host_->pump();
    HWND focus = GetFocus();
    if (focus != nullptr && focus != list_ && IsChild(list_, focus)) {
      editor = focus;
      break;
    }
  }
  ASSERT_NE(editor, nullptr) << "the note editor did not open";
  SetWindowTextW(editor, L"old note");
  PressKey('A', {VK_CONTROL});
  for (wchar_t c : std::wstring(L"kept")) {
    PostMessageW(GetFocus(), WM_CHAR, c, 1);
    Pump();
  }
  wchar_t text[64] = {};
  GetWindowTextW(editor, text, 64);
  EXPECT_STREQ(text, L"kept");
  EXPECT_EQ(host_->model().currentDocument(0).text, before);
  PressKey(VK_RETURN, {});
  EXPECT_EQ(CellText(1, 1), L"kept");
  EXPECT_EQ(host_->model().currentDocument(0).text, before);
}

TEST_F(PanelTest, NextBookmarkAndTheSwitchRunFromTheListWithTheirShortcuts) {
  Start();
  SetFocus(list_);
  Pump();
  // Ctrl+plus: the next bookmark, from the first row when none is selected.
  PressKey(VK_OEM_PLUS, {VK_CONTROL});
  EXPECT_EQ(CaretLine(), 2);
  PressKey(VK_OEM_PLUS, {VK_CONTROL});
  EXPECT_EQ(CaretLine(), 9);
  EXPECT_EQ(GetFocus(), list_);
  // Alt+Enter, the panel/editor switch.
  PressKey(VK_RETURN, {VK_MENU});
  EXPECT_EQ(GetFocus(), host_->editorWindow(0));
}

// The clipboard's text, empty when it holds none.
std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return L"<the clipboard could not be opened>";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// Something else on the clipboard, as another program would have left it.
void PutOnClipboard(const std::wstring& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(GlobalLock(memory), text.c_str(), bytes);
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

const wchar_t kRow3[] = L"C:\\work\\notes.txt:3: line 3 of the sample";
const wchar_t kRow10[] = L"C:\\work\\notes.txt:10: line 10 of the sample";
const wchar_t kRow41[] = L"C:\\work\\notes.txt:41: line 41 of the sample";

TEST_F(PanelTest, CtrlCCopiesTheSelectedRowsAndCtrlASelectsThemAllThroughTheHostsLoop) {
  Start();
  PutOnClipboard(L"before");
  SetFocus(list_);
  Pump();
  SelectRows({0, 2});
  PressKey('C', {VK_CONTROL});
  EXPECT_EQ(ClipboardText(), std::wstring(kRow3) + L"\r\n" + kRow41);
  EXPECT_EQ(GetFocus(), list_);
  const int caret = CaretLine();
  PressKey('A', {VK_CONTROL});
  EXPECT_EQ(SendMessageW(list_, LVM_GETSELECTEDCOUNT, 0, 0), 3);
  EXPECT_EQ(CaretLine(), caret);  // selecting them all jumps nowhere
  PressKey('C', {VK_CONTROL});
  EXPECT_EQ(ClipboardText(), std::wstring(kRow3) + L"\r\n" + kRow10 + L"\r\n" + kRow41);
}

TEST_F(PanelTest, DeleteInTheListDeletesTheSelectedRowsBookmark) {
  Start();
  SetFocus(list_);
  Pump();
  SelectRows({1});
  PressKey(VK_DELETE, {});
  EXPECT_EQ(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(CellText(0, 2), L"3");
  EXPECT_EQ(CellText(1, 2), L"41");
  const sim::Document& notes = host_->model().currentDocument(0);
  EXPECT_TRUE(notes.markers.at(9).empty());
  EXPECT_FALSE(notes.markers.at(2).empty());
  EXPECT_EQ(GetFocus(), list_);
}

TEST_F(PanelTest, CtrlZAfterAQuickRightClickBringsTheBookmarkBackAndCtrlYDeletesItAgain) {
  Start();
  RECT row{LVIR_BOUNDS, 0, 0, 0};
  ASSERT_TRUE(SendMessageW(list_, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row)));
  const POINT at{row.left + 20, (row.top + row.bottom) / 2};
  // A quick right click: the release is waiting when the press arrives.
  PostMessageW(list_, WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  SendMessageW(list_, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
  Pump();
  ASSERT_EQ(ItemCount(), 2);
  const sim::Document& notes = host_->model().currentDocument(0);
  ASSERT_TRUE(notes.markers.at(9).empty());
  SetFocus(list_);
  Pump();
  PressKey('Z', {VK_CONTROL});
  EXPECT_EQ(ItemCount(), 3);
  EXPECT_EQ(CellText(1, 2), L"10");
  EXPECT_FALSE(notes.markers.at(9).empty());
  PressKey('Y', {VK_CONTROL});
  EXPECT_EQ(ItemCount(), 2);
  EXPECT_TRUE(notes.markers.at(9).empty());
}

TEST_F(PanelTest, AClosedFilesRowsAreGreyedAndAClickOpensTheFileAtTheBookmark) {
  {
    std::ofstream(std::filesystem::path(configDir_ + L"\\BookmarksZarn.ini"), std::ios::binary)
        << "[Settings]\r\nTabs=2\r\nClosedFiles=1\r\nKeepBookmarks=1\r\n";
  }
  // A file on the disk, so that the host can open it again and the plug-in sees it there.
  const std::wstring notesPath = configDir_ + L"\\notes.txt";
  { std::ofstream(std::filesystem::path(notesPath), std::ios::binary) << Lines(60); }
  StartPanelHost(RECT{20, 20, 1020, 720},
                 {{L"C:\\work\\other.txt", Lines(5), {1}}, {notesPath, Lines(60), {2, 9, 40}}});
  sim::HostSim& model = host_->model();
  ASSERT_EQ(ItemCount(), 4);  // other.txt's bookmark and the three of notes.txt
  ASSERT_TRUE(model.close(model.currentDocument(0).bufferId));
  Pump();
  // notes.txt is closed: its kept bookmarks stay listed after other.txt's row.
  ASSERT_EQ(ItemCount(), 4);
  EXPECT_EQ(CellText(2, 2), L"10");
  EXPECT_EQ(CellText(2, 3), L"notes.txt");
  // The darkest text of a closed file's row is lighter than that of an open document's.
  RedrawWindow(list_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Pump();
  const Capture shot = CaptureClient(list_);
  SaveBmp(shot, ProgramDirectory() + L"e2e-closed-files.bmp");
  auto darkest = [&](int item) {
    RECT r{LVIR_BOUNDS, 0, 0, 0};
    SendMessageW(list_, LVM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&r));
    int least = 3 * 255;
    for (int y = r.top; y < r.bottom && y < shot.height; ++y) {
      for (int x = std::max(0L, r.left); x < r.right && x < shot.width; ++x) {
        const COLORREF c = shot.at(x, y);
        least = std::min(least, GetRValue(c) + GetGValue(c) + GetBValue(c));
      }
    }
    return least;
  };
  EXPECT_GT(darkest(2), darkest(0) + 150);
  // A click on it opens the file and jumps to the bookmark.
  RECT row{LVIR_BOUNDS, 0, 0, 0};
  ASSERT_TRUE(SendMessageW(list_, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row)));
  const LPARAM at = MAKELPARAM(row.left + 20, (row.top + row.bottom) / 2);
  SendMessageW(list_, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(list_, WM_LBUTTONUP, 0, at);
  Pump();
  const sim::Document& opened = model.currentDocument(0);
  EXPECT_EQ(opened.path, notesPath);
  EXPECT_EQ(opened.caretLine, 9);
  EXPECT_FALSE(opened.markers.at(9).empty());
}

TEST_F(PanelTest, ACommandGivenCtrlCOrDeleteRunsInsteadOfTheListsOwnKey) {
  Start();
  // The user gave the panel command Ctrl+C, and "Update panel" Delete.
  host_->model().setShortcut(CmdId(0), host::TShortcutKey{1, 0, 0, 'C'});
  host_->model().setShortcut(CmdId(9), host::TShortcutKey{0, 0, 0, VK_DELETE});
  PutOnClipboard(L"before");
  SetFocus(list_);
  Pump();
  SelectRows({1});
  PressKey(VK_DELETE, {});
  EXPECT_EQ(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0), 3);
  PressKey('C', {VK_CONTROL});
  EXPECT_EQ(ClipboardText(), L"before");
  EXPECT_FALSE(IsWindowVisible(panel_));
}

TEST_F(PanelTest, TheDllUnloadsWithTheHostAfterTheListSearchedAsTheUserTyped) {
  Start();
  SetFocus(list_);
  Pump();
  PressKey('L', {});  // the list's search shows its text in the hint window, on a timer
  ASSERT_NE(GetModuleHandleW(L"BookmarksZarn.dll"), nullptr);
  host_.reset();
  // A DLL kept loaded would give the next host the old plug-in's panel and settings.
  EXPECT_EQ(GetModuleHandleW(L"BookmarksZarn.dll"), nullptr);
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// The panel paints its dark look itself from the host's colours (it is registered with its own
// dark mode): at once at the switch, and light again at the switch back, without a restart.
TEST_F(PanelTest, TheHostsDarkModeDarkensThePanelAtOnceAndSwitchingBackMakesItLight) {
  Start();
  const host::TDarkModeColors dark = host_->model().darkModeColors();
  const COLORREF darkBackground = static_cast<COLORREF>(dark.background & 0xFFFFFF);
  const COLORREF darkText = static_cast<COLORREF>(dark.text & 0xFFFFFF);
  auto capture = [this](HWND window) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    return CaptureClient(window);
  };
  // Below the three rows, where only the list's background is painted, and the form's margin.
  auto emptyArea = [](const Capture& list) { return list.at(list.width - 8, list.height - 8); };
  RECT rows{};
  ListView_GetItemRect(list_, 0, &rows, LVIR_BOUNDS);
  RECT lastRow{};
  ListView_GetItemRect(list_, 2, &lastRow, LVIR_BOUNDS);
  rows.bottom = lastRow.bottom;

  const Capture light = capture(list_);
  ASSERT_GT(light.width, 0);
  const COLORREF lightBackground = emptyArea(light);
  ASSERT_NE(lightBackground, darkBackground);

  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "dark" : "light again");
    SwitchDarkMode();
    const Capture list = capture(list_);
    const Capture form = capture(panel_);
    EXPECT_TRUE(
        SaveBmp(CaptureWindow(host_->mainWindow()),
                ProgramDirectory() + (on ? L"e2e-panel-dark.bmp" : L"e2e-panel-light.bmp")));
    const COLORREF background = on ? darkBackground : lightBackground;
    EXPECT_EQ(emptyArea(list), background);
    EXPECT_EQ(form.at(0, 0), background);
    // The rows' text is drawn in the host's text colour while dark, and never after.
    const int textPixels = list.count(darkText, rows);
    if (on)
      EXPECT_GT(textPixels, 20);
    else
      EXPECT_EQ(textPixels, 0);
    // The header is one of the host's raised greys while dark.
    RECT header{};
    GetWindowRect(ListView_GetHeader(list_), &header);
    const int headerHeight = header.bottom - header.top;
    ASSERT_GT(headerHeight, 4);
    const COLORREF headerPixel = list.at(list.width / 2, headerHeight / 2);
    if (on)
      EXPECT_EQ(headerPixel, static_cast<COLORREF>(dark.softerBackground & 0xFFFFFF));
    else
      EXPECT_NE(headerPixel, static_cast<COLORREF>(dark.softerBackground & 0xFFFFFF));
  }
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// With the editor's colours chosen, the list paints the editor's background, over the host's
// dark look too, and follows the editor's theme when the host switches.
TEST_F(PanelTest, WithTheEditorsColoursTheListPaintsTheEditorsBackgroundLightOrDark) {
  {
    std::ofstream ini(std::filesystem::path(configDir_ + L"\\BookmarksZarn.ini"), std::ios::binary);
    ini << "[Settings]\r\nColorsNPP=1\r\n";
  }
  Start();
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    if (dark) {
      SwitchDarkMode();
    }
    RedrawWindow(list_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    const Capture list = CaptureClient(list_);
    ASSERT_GT(list.width, 0);
    const COLORREF editor = static_cast<COLORREF>(host_->model().editorBackground() & 0xFFFFFF);
    EXPECT_EQ(list.at(list.width - 8, list.height - 8), editor);
    if (dark) {
      EXPECT_NE(editor, RGB(0xFF, 0xFF, 0xFF));
      EXPECT_TRUE(SaveBmp(CaptureWindow(host_->mainWindow()),
                          ProgramDirectory() + L"e2e-panel-editor-colours-dark.bmp"));
    }
  }
}

// While it lives, inside the list's popup menu: chooses the item `caption` of the submenu
// `submenu` (a top-level item when `submenu` is empty) by the command the menu loop would send
// its owner, notes whether the top-level item `watched` is there and greyed, and closes the menu.
class MenuChooser {
 public:
  MenuChooser(std::wstring submenu, std::wstring caption, std::wstring watched = {})
      : submenu_(std::move(submenu)), caption_(std::move(caption)), watched_(std::move(watched)) {
    self_ = this;
    timer_ = SetTimer(nullptr, 0, 50, &MenuChooser::Tick);
  }
  ~MenuChooser() {
    KillTimer(nullptr, timer_);
    self_ = nullptr;
  }
  bool chosen = false;
  bool watchedSeen = false;
  bool watchedGreyed = false;

 private:
  static std::wstring ItemText(HMENU menu, int position) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), text, 128, MF_BYPOSITION);
    return text;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (self_ != nullptr) self_->step();
  }
  void choose(HWND owner, HMENU menu, int position) {
    PostMessageW(owner, WM_COMMAND, MAKEWPARAM(GetMenuItemID(menu, position), 0), 0);
    chosen = true;
  }
  void step() {
    if (chosen || ++ticks_ > 100) {
      EndMenu();
      return;
    }
    HWND menuWindow = FindWindowW(L"#32768", nullptr);
    HWND owner = FindWindowW(L"BookmarksZarnPopupList", nullptr);
    if (menuWindow == nullptr || owner == nullptr) return;
    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, 0x01E1 /* MN_GETHMENU */, 0, 0));
    for (int i = 0; menu != nullptr && i < GetMenuItemCount(menu); ++i) {
      const std::wstring text = ItemText(menu, i);
      if (!watched_.empty() && text == watched_) {
        watchedSeen = true;
        watchedGreyed = (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) &
                         (MF_GRAYED | MF_DISABLED)) != 0;
      }
      if (submenu_.empty()) {
        if (text == caption_) choose(owner, menu, i);
        continue;
      }
      HMENU sub = GetSubMenu(menu, i);
      if (sub == nullptr || text != submenu_) continue;
      for (int k = 0; k < GetMenuItemCount(sub); ++k) {
        if (ItemText(sub, k) == caption_) choose(owner, sub, k);
      }
    }
  }
  static inline MenuChooser* self_ = nullptr;
  std::wstring submenu_, caption_, watched_;
  UINT_PTR timer_ = 0;
  int ticks_ = 0;
};

TEST_F(PanelTest, TheMenusFilterBoxHidesTheBoxWithItsFilterUntilChosenAgainAfterARestart) {
  Start();
  SetFocus(FilterBox());
  Pump();
  Type(L"41");
  ASSERT_EQ(ItemCount(), 1);
  HWND header = reinterpret_cast<HWND>(SendMessageW(list_, LVM_GETHEADER, 0, 0));
  const auto choose = [&] {
    MenuChooser chooser(L"", L"Filter box");
    SendMessageW(header, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 5));
    SendMessageW(header, WM_RBUTTONUP, 0, MAKELPARAM(10, 5));
    Pump();
    return chooser.chosen;
  };
  ASSERT_TRUE(choose());
  EXPECT_FALSE(IsWindowVisible(FilterBox()));
  EXPECT_EQ(ItemCount(), 3);
  RECT list{};
  GetWindowRect(list_, &list);
  MapWindowPoints(HWND_DESKTOP, panel_, reinterpret_cast<POINT*>(&list), 2);
  EXPECT_EQ(list.top, 2);

  host_.reset();
  Start();
  EXPECT_FALSE(IsWindowVisible(FilterBox()));
  header = reinterpret_cast<HWND>(SendMessageW(list_, LVM_GETHEADER, 0, 0));
  ASSERT_TRUE(choose());
  EXPECT_TRUE(IsWindowVisible(FilterBox()));
  EXPECT_EQ(GetWindowTextLengthW(FilterBox()), 0);
}

TEST_F(PanelTest, AHiddenColumnAndTheSortComeBackAfterARestart) {
  Start();
  HWND header = reinterpret_cast<HWND>(SendMessageW(list_, LVM_GETHEADER, 0, 0));
  ASSERT_NE(header, nullptr);
  ASSERT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 4);
  {
    // A right click on the header opens the list's menu at once.
    MenuChooser chooser(L"Columns", L"Filename");
    SendMessageW(header, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 5));
    SendMessageW(header, WM_RBUTTONUP, 0, MAKELPARAM(10, 5));  // returns when the menu closed
    Pump();
    ASSERT_TRUE(chooser.chosen);
  }
  ASSERT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 3);
  // Two clicks on "Line": descending.
  RECT line{};
  ASSERT_TRUE(SendMessageW(header, HDM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&line)));
  const LPARAM at = MAKELPARAM((line.left + line.right) / 2, (line.top + line.bottom) / 2);
  for (int i = 0; i < 2; ++i) {
    SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(header, WM_LBUTTONUP, 0, at);
    Pump();
  }
  ASSERT_EQ(CellText(0, 2), L"41");
  ASSERT_EQ(CellText(2, 2), L"3");

  host_.reset();
  Start();
  header = reinterpret_cast<HWND>(SendMessageW(list_, LVM_GETHEADER, 0, 0));
  EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(CellText(0, 2), L"41");
  EXPECT_EQ(CellText(1, 2), L"10");
  EXPECT_EQ(CellText(2, 2), L"3");
}

TEST_F(PanelTest, WithTheEditorsColoursStylesIsGreyedAndTheSettingsDialogDisablesTheColours) {
  {
    std::ofstream ini(std::filesystem::path(configDir_ + L"\\BookmarksZarn.ini"), std::ios::binary);
    ini << "[Settings]\r\nColorsNPP=1\r\n";
  }
  Start();
  HWND header = reinterpret_cast<HWND>(SendMessageW(list_, LVM_GETHEADER, 0, 0));
  ASSERT_NE(header, nullptr);
  {
    // A right click on the header opens the list's menu at once.
    MenuChooser chooser(L"", L"Settings", L"Styles");
    SendMessageW(header, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 5));
    SendMessageW(header, WM_RBUTTONUP, 0, MAKELPARAM(10, 5));  // returns when the menu closed
    Pump();
    ASSERT_TRUE(chooser.watchedSeen);
    EXPECT_TRUE(chooser.watchedGreyed);
    ASSERT_TRUE(chooser.chosen);
  }
  Pump();
  HWND dialog = FindWindowW(L"#32770", L"Zarn");
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kLsColor)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kLsHeaderColor)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kLsStyle)));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kLsFont)));
  SendMessageW(dialog, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(PanelTest, TheMenusCopyPutsTheSelectedRowsOnTheClipboardAndIsGreyedWithoutOne) {
  Start();
  PutOnClipboard(L"before");
  HWND header = reinterpret_cast<HWND>(SendMessageW(list_, LVM_GETHEADER, 0, 0));
  ASSERT_NE(header, nullptr);
  for (bool selected : {false, true}) {
    SCOPED_TRACE(selected ? "a row selected" : "none selected");
    SelectRows(selected ? std::initializer_list<int>{1} : std::initializer_list<int>{});
    MenuChooser chooser(L"", L"Copy", L"Copy");
    SendMessageW(header, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 5));
    SendMessageW(header, WM_RBUTTONUP, 0, MAKELPARAM(10, 5));  // returns when the menu closed
    Pump();
    ASSERT_TRUE(chooser.chosen);
    EXPECT_EQ(chooser.watchedGreyed, !selected);
    EXPECT_EQ(ClipboardText(), selected ? kRow10 : L"before");
  }
}

// The list's settings dialog asks the host to theme it when it opens, and again at each switch.
TEST_F(PanelTest, TheSettingsDialogIsThemedByTheHostWhenItOpensAndAtEachSwitch) {
  Start();
  HWND header = reinterpret_cast<HWND>(SendMessageW(list_, LVM_GETHEADER, 0, 0));
  ASSERT_NE(header, nullptr);
  {
    MenuChooser chooser(L"", L"Settings");
    SendMessageW(header, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 5));
    SendMessageW(header, WM_RBUTTONUP, 0, MAKELPARAM(10, 5));
    Pump();
    ASSERT_TRUE(chooser.chosen);
  }
  Pump();
  HWND dialog = FindWindowW(L"#32770", L"Zarn");
  ASSERT_NE(dialog, nullptr);
  auto requestsFor = [this, dialog](host::WParam flags) {
    int n = 0;
    for (const sim::ThemeRequest& r : host_->model().themeRequests())
      if (r.window == dialog && r.flags == flags) ++n;
    return n;
  };
  EXPECT_EQ(requestsFor(host::kDarkModeInit), 1);
  for (int switches = 1; switches <= 2; ++switches) {
    SwitchDarkMode();
    EXPECT_EQ(requestsFor(host::kDarkModeHandleChange), switches);
  }
  SendMessageW(dialog, WM_CLOSE, 0, 0);
  Pump();
}

}  // namespace
}  // namespace e2e
