// The list settings dialog under Wine: opened from the list's popup menu without blocking, its
// columns editor hiding columns at once, Ok and Cancel closing it, and every way of closing it
// (the frame's close box among them) freeing it and its window while what it applied stays.
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "listview/window/list_settings_dialog_win.h"
#include "listview/window/listview_component_win.h"
#include "listview/window/styles_win.h"
#include "tests/e2e/screen_capture_win.h"
#include "tests/win/list_window_fixture_win.h"

namespace listwin {
namespace {

// The dialogs (class #32770) of this thread that are still windows.
int ThreadDialogs() {
  int count = 0;
  // A lambda that captures nothing converts to the callback pointer Windows expects, so the
  // counter travels in the LPARAM instead.
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM counter) -> BOOL {
        // Sixteen characters are enough: a longer class name is cut to fifteen, which can't equal
        // the six of #32770.
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (std::wstring(name) == L"#32770") ++*reinterpret_cast<int*>(counter);
        // TRUE keeps the enumeration going, so it counts past the first match.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

// Fixture with a four-column list that records each OnModelessDialog notice twice: as a running
// log and as the set of handles now registered.
class ListSettingsDialog : public ListWindowTest {
 protected:
  void SetUp() override {
    MakeList({L"Text", L"Note", L"Line", L"Filename"});
    lv.OnModelessDialog = [this](HWND dialog, bool add) {
      registrations.push_back(add ? L"add" : L"remove");
      if (add) {
        registered.push_back(dialog);
      } else {
        // Erasing a handle that isn't there does nothing, so a stray remove shows up only in the
        // log.
        std::erase(registered, dialog);
      }
    };
  }
  // GoogleTest runs this before it destroys the fixture, so a test has to close its own dialogs;
  // the fixture's destruction comes too late to help.
  void TearDown() override { EXPECT_EQ(ThreadDialogs(), 0); }

  // Returns the handle, not the object: closing frees the object, while IsWindow can still be
  // asked about the handle. EXPECT is used because ASSERT can't appear in a function that returns
  // a value.
  HWND open() {
    TListSettingsDialogWin* dialog = lv.ShowSettings();
    EXPECT_NE(dialog, nullptr);
    Pump();
    return dialog ? dialog->hwnd() : nullptr;
  }
  std::vector<std::wstring> captions() const {
    std::vector<std::wstring> out;
    for (int i = 0; i < lv.Columns.Count(); ++i)
      out.push_back(lv.Columns[i]->Caption());
    return out;
  }
  // BM_CLICK is sent, so the button has notified the dialog before Pump handles whatever was
  // posted meanwhile.
  static void click(HWND dialog, WORD id) {
    SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
    Pump();
  }

  std::vector<std::wstring> registrations;
  std::vector<HWND> registered;
};

TEST_F(ListSettingsDialog, FiftyOpenAndFrameCloseCyclesLeaveNoWindowAndKeepTheChanges) {
  for (int cycle = 0; cycle < 50; ++cycle) {
    HWND dialog = open();
    ASSERT_TRUE(IsWindow(dialog)) << cycle;
    EXPECT_TRUE(IsWindowVisible(dialog));
    // Not modal: the list's window stays enabled.
    EXPECT_TRUE(IsWindowEnabled(parent.hwnd()));
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), parent.hwnd());
    // Exactly one handle, so the previous cycle's dialog has been unregistered.
    EXPECT_EQ(registered, std::vector<HWND>{dialog});
    // Clicked in the first cycle only: the other 49 open and close without touching the setting,
    // which must outlive them all.
    if (cycle == 0) click(dialog, kLsZebra);
    // The frame's close box.
    SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    ASSERT_FALSE(IsWindow(dialog)) << cycle;
    ASSERT_TRUE(lv.settingsDialogs().empty()) << cycle;
  }
  EXPECT_EQ(ThreadDialogs(), 0);
  EXPECT_TRUE(registered.empty());
  // One add and one remove per cycle: 50 x 2 = 100.
  EXPECT_EQ(registrations.size(), 100u);
  // What the first dialog applied is still in effect.
  EXPECT_TRUE(lv.Zebra());
}

TEST_F(ListSettingsDialog, UncheckingRowsHidesColumnsAtOnce) {
  HWND dialog = open();
  HWND editor = GetDlgItem(dialog, kLsColumnsEditor);
  ASSERT_EQ(ListView_GetItemCount(editor), 4);
  EXPECT_TRUE(ListView_GetCheckState(editor, 1));
  ListView_SetCheckState(editor, 1, FALSE);  // Note
  Pump();
  EXPECT_EQ(captions(), (std::vector<std::wstring>{L"Text", L"Line", L"Filename"}));
  // Editor rows keep their numbers while the list's columns close up: Filename is still row 3
  // here, though the list has only columns 0 to 2 left.
  ListView_SetCheckState(editor, 3, FALSE);  // Filename
  Pump();
  EXPECT_EQ(captions(), (std::vector<std::wstring>{L"Text", L"Line"}));
  ListView_SetCheckState(editor, 1, TRUE);
  Pump();
  // Note returns between Text and Line, its old place, not at the end.
  EXPECT_EQ(captions(), (std::vector<std::wstring>{L"Text", L"Note", L"Line"}));
  // The caption typed for the selected row reaches its column.
  ListView_SetItemState(editor, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  Pump();
  SetWindowTextW(GetDlgItem(dialog, kLsCaption), L"Line text");
  Pump();
  EXPECT_EQ(lv.Columns[0]->Caption(), L"Line text");
  click(dialog, kLsOk);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_TRUE(lv.settingsDialogs().empty());
}

TEST_F(ListSettingsDialog, EscapeIsCancelAndClosesTheDialog) {
  HWND dialog = open();
  // The command the dialog manager makes from Escape is sent directly; no key is pressed.
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  Pump();
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_TRUE(lv.settingsDialogs().empty());
  EXPECT_TRUE(registered.empty());
}

TEST_F(ListSettingsDialog, TheSettingsItemOfThePopupMenuOpensADialogEachTime) {
  lv.listMenu().MakePopup();
  TMenuItem& root = lv.popup.Items();
  TMenuItem* settings = nullptr;
  for (int i = 0; i < root.Count(); ++i)
    if (root.Items(i).Caption() == L"Settings") settings = &root.Items(i);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->Tag(), 1);
  // Click() is called without a real menu loop, so the test sets the selecting button itself.
  lv.popup.selectBy = sLMouse;
  settings->Click();
  settings->Click();
  Pump();
  ASSERT_EQ(lv.settingsDialogs().size(), 2u);
  EXPECT_EQ(ThreadDialogs(), 2);
  // The handles are copied first, because closing a dialog removes it from settingsDialogs() and
  // would upset a loop over it.
  std::vector<HWND> dialogs;
  for (const auto& d : lv.settingsDialogs())
    dialogs.push_back(d->hwnd());
  for (HWND d : dialogs)
    SendMessageW(d, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_TRUE(lv.settingsDialogs().empty());
}

TEST_F(ListSettingsDialog, AListDestroyedWithItsDialogOpenTakesTheDialogWithIt) {
  auto other = std::make_unique<TListViewZarnWin>();
  other->Columns.Add()->SetCaption(L"A");
  TListViewZarnWin::CreateArgs args;
  args.parent = parent.hwnd();
  args.bounds = {0, 0, 200, 100};
  args.id = 101;
  ASSERT_TRUE(other->Loaded(args));
  TListSettingsDialogWin* dialog = other->ShowSettings();
  ASSERT_NE(dialog, nullptr);
  // Taken before the reset, after which the dialog pointer may no longer be used.
  HWND window = dialog->hwnd();
  EXPECT_TRUE(IsWindow(window));
  other.reset();
  Pump();
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(ListSettingsDialog, AnOpenDialogTakesTheGlobalStyleAndGivesItBackWithTheSystemLook) {
  HWND dialog = open();
  ASSERT_TRUE(IsWindow(dialog));
  RECT client{};
  GetClientRect(dialog, &client);
  // A point three pixels in from the bottom right corner, to sample the dialog's background: a 400
  // x 300 client gives (397, 297).
  const int x = client.right - 3, y = client.bottom - 3;
  const COLORREF plain = e2e::CaptureClient(dialog).at(x, y);
  const TStylePalette& dark = *TStyleManager::Instance().Palette(L"Tablet Dark");
  // Were the two colours equal, the comparisons below would pass without any change of style.
  ASSERT_NE(static_cast<COLORREF>(dark.listBackground), plain);

  lv.SetGlobalStyle(true);
  lv.setStyle(L"Tablet Dark", L"");
  Pump();
  EXPECT_EQ(e2e::CaptureClient(dialog).at(x, y), static_cast<COLORREF>(dark.listBackground));

  lv.SetGlobalStyle(false);
  // Ending the global style leaves the list with its own, so the list is set back separately.
  lv.setStyle(L"Windows", L"");
  Pump();
  EXPECT_EQ(e2e::CaptureClient(dialog).at(x, y), plain);
  SendMessageW(dialog, WM_CLOSE, 0, 0);
  Pump();
}

}  // namespace
}  // namespace listwin
