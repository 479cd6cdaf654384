// The list settings dialog under Wine: opened from the list's popup menu without blocking, its
// columns editor hiding columns at once, Ok and Cancel closing it, and every way of closing it
// (the frame's close box among them) freeing it and its window while what it applied stays.
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "listview/window/list_settings_dialog_win.h"
#include "listview/window/listview_component_win.h"
#include "listview/window/styles_win.h"
#include "support/file_io.h"
#include "support/mem_ini_file_zarn.h"
#include "tests/e2e/screen_capture_win.h"
#include "tests/unit/temp_dir.h"
#include "tests/win/list_window_fixture_win.h"
#include "tests/win/message_pump_win.h"

namespace listwin {
namespace {

// The dialogs (class #32770) of this thread that are still windows.
int ThreadDialogs() {
  int count = 0;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM counter) -> BOOL {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (std::wstring(name) == L"#32770") ++*reinterpret_cast<int*>(counter);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

class ListSettingsDialog : public ListWindowTest {
 protected:
  void SetUp() override {
    MakeList({L"Text", L"Note", L"Line", L"Filename"});
    lv.OnModelessDialog = [this](HWND dialog, bool add) {
      registrations.push_back(add ? L"add" : L"remove");
      if (add) {
        registered.push_back(dialog);
      } else {
        std::erase(registered, dialog);
      }
    };
  }
  void TearDown() override { EXPECT_EQ(ThreadDialogs(), 0); }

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
    EXPECT_EQ(registered, std::vector<HWND>{dialog});
    if (cycle == 0) click(dialog, kLsZebra);
    // The frame's close box.
    SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    ASSERT_FALSE(IsWindow(dialog)) << cycle;
    ASSERT_TRUE(lv.settingsDialogs().empty()) << cycle;
  }
  EXPECT_EQ(ThreadDialogs(), 0);
  EXPECT_TRUE(registered.empty());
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
  ListView_SetCheckState(editor, 3, FALSE);  // Filename
  Pump();
  EXPECT_EQ(captions(), (std::vector<std::wstring>{L"Text", L"Line"}));
  ListView_SetCheckState(editor, 1, TRUE);
  Pump();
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
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  Pump();
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_TRUE(lv.settingsDialogs().empty());
  EXPECT_TRUE(registered.empty());
}

TEST_F(ListSettingsDialog, TheSettingsItemOpensOneDialogAndThenBringsItToTheFront) {
  lv.listMenu().MakePopup();
  TMenuItem& root = lv.popup.Items();
  TMenuItem* settings = nullptr;
  for (int i = 0; i < root.Count(); ++i)
    if (root.Items(i).Caption() == L"Settings") settings = &root.Items(i);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->Tag(), 1);
  lv.popup.selectBy = sLMouse;
  settings->Click();
  Pump();
  ASSERT_EQ(lv.settingsDialogs().size(), 1u);
  HWND dialog = lv.settingsDialog()->hwnd();
  // Behind the list's window, then chosen again: the same dialog comes to the front.
  SetForegroundWindow(parent.hwnd());
  Pump();
  ASSERT_EQ(GetForegroundWindow(), parent.hwnd());
  settings->Click();
  Pump();
  EXPECT_EQ(lv.settingsDialogs().size(), 1u);
  EXPECT_EQ(ThreadDialogs(), 1);
  EXPECT_EQ(lv.settingsDialog()->hwnd(), dialog);
  EXPECT_EQ(GetForegroundWindow(), dialog);
  EXPECT_TRUE(IsWindowVisible(dialog));
  SendMessageW(dialog, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_EQ(lv.settingsDialog(), nullptr);
  // Once closed, the next choice opens a new one.
  settings->Click();
  Pump();
  ASSERT_NE(lv.settingsDialog(), nullptr);
  EXPECT_TRUE(IsWindow(lv.settingsDialog()->hwnd()));
  SendMessageW(lv.settingsDialog()->hwnd(), WM_CLOSE, 0, 0);
  Pump();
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
  const int x = client.right - 3, y = client.bottom - 3;
  const COLORREF plain = e2e::CaptureClient(dialog).at(x, y);
  const TStylePalette& dark = *TStyleManager::Instance().Palette(L"Tablet Dark");
  ASSERT_NE(static_cast<COLORREF>(dark.listBackground), plain);

  lv.SetGlobalStyle(true);
  lv.setStyle(L"Tablet Dark", L"");
  Pump();
  EXPECT_EQ(e2e::CaptureClient(dialog).at(x, y), static_cast<COLORREF>(dark.listBackground));

  lv.SetGlobalStyle(false);
  lv.setStyle(L"Windows", L"");
  Pump();
  EXPECT_EQ(e2e::CaptureClient(dialog).at(x, y), plain);
  SendMessageW(dialog, WM_CLOSE, 0, 0);
  Pump();
}

// A list with profiles, as the panel holds it: the dialog follows what changes the list under
// it and applies only what is clicked in it, and Ok writes into the profile it shows.
// Ends the open menu loop a moment after it started.
void CALLBACK EndMenuSoon(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  EndMenu();
}

class ListSettingsDialogProfiles : public ::testing::Test {
 protected:
  void SetUp() override {
    lv.SetAutoWidthColumns(false);
    for (const wchar_t* caption : {L"Text", L"Note", L"Line", L"Filename"}) {
      TListColumnZarn* column = lv.Columns.Add();
      column->SetCaption(caption);
      column->SetWidth(100);
    }
    lv.SetGlobalStyleAllow(false);
    lv.UseProfiles(L"lv", {L"panel"}, dir.path());
    // Profile "other": zebra rows and no Note column.
    std::filesystem::create_directories(fileio::toFsPath(profileFile(L"other")).parent_path());
    ASSERT_TRUE(fileio::writeFileAtomic(profileFile(L"other"),
                                        "[Settings]\r\nZebra=True\r\n"
                                        "[Column0]\r\nname=Text\r\n"
                                        "[Column1]\r\nname=Note\r\norder=-1\r\n"
                                        "[Column2]\r\nname=Line\r\norder=1\r\n"
                                        "[Column3]\r\nname=Filename\r\norder=2\r\n"));
    RECT client{};
    GetClientRect(parent.hwnd(), &client);
    TListViewZarnWin::CreateArgs args;
    args.parent = parent.hwnd();
    args.bounds = client;
    args.id = 100;
    ASSERT_TRUE(lv.Loaded(args));
    // The menu reopens after a profile switch: it closes itself at once.
    lv.popup.OnPopup = [](TPopupMenuZarn&) { SetTimer(nullptr, 0, 30, EndMenuSoon); };
    Pump();
  }
  void TearDown() override { EXPECT_EQ(ThreadDialogs(), 0); }

  std::wstring profileFile(const std::wstring& name) const {
    return fileio::joinPath(fileio::joinPath(fileio::joinPath(dir.path(), L"panel"), L"lv"),
                            name + L".zarn");
  }
  // Chooses the item of this caption path of the list's popup menu with the left button.
  void choose(const std::vector<std::wstring>& path) {
    lv.listMenu().MakePopup();
    TMenuItem* item = &lv.popup.Items();
    for (const std::wstring& caption : path) {
      TMenuItem* next = nullptr;
      for (int i = 0; i < item->Count(); ++i)
        if (item->Items(i).Caption() == caption) next = &item->Items(i);
      ASSERT_NE(next, nullptr);
      item = next;
    }
    lv.popup.selectBy = sLMouse;
    item->Click();
    // A profile switch reopens the menu a moment later; it closes itself.
    pumpFor(150);
  }
  // The columns editor's row of this column: its check box and its Width cell.
  bool rowChecked(HWND dialog, const std::wstring& name) const {
    HWND editor = GetDlgItem(dialog, kLsColumnsEditor);
    for (int i = 0; i < ListView_GetItemCount(editor); ++i)
      if (ItemText(editor, i, 0) == name) return ListView_GetCheckState(editor, i) != FALSE;
    ADD_FAILURE() << "no row";
    return false;
  }
  std::wstring rowWidth(HWND dialog, const std::wstring& name) const {
    HWND editor = GetDlgItem(dialog, kLsColumnsEditor);
    for (int i = 0; i < ListView_GetItemCount(editor); ++i)
      if (ItemText(editor, i, 0) == name) return ItemText(editor, i, 3);
    return L"no row";
  }
  std::vector<std::wstring> captions() const {
    std::vector<std::wstring> out;
    for (int i = 0; i < lv.Columns.Count(); ++i)
      out.push_back(lv.Columns[i]->Caption());
    return out;
  }

  TempDir dir;
  ParentWindow parent{640, 360};
  TListViewZarnWin lv;
};

TEST_F(ListSettingsDialogProfiles, ChangesUnderTheDialogStayAndOkWritesTheProfileItShows) {
  using Names = std::vector<std::wstring>;
  struct Case {
    const char* name;
    std::function<void()> change;            // made while the dialog is open
    std::function<void(HWND dialog)> shown;  // in the dialog and the list, also after a click
    std::wstring profile;                    // the one Ok writes
    std::function<void(const TMemIniFileZarn&)> stored;
  };
  const Case cases[] = {
      {"profile switched from the menu",
       [this] {
         choose({L"Profiles", L"other"});
       },
       [this](HWND dialog) {
         EXPECT_EQ(IsDlgButtonChecked(dialog, kLsZebra), BST_CHECKED);
         EXPECT_FALSE(rowChecked(dialog, L"Note"));
         wchar_t profile[64] = {};
         GetDlgItemTextW(dialog, kLsProfiles, profile, 64);
         EXPECT_EQ(std::wstring(profile), L"other");
         EXPECT_TRUE(lv.Zebra());
         EXPECT_EQ(captions(), (Names{L"Text", L"Line", L"Filename"}));
       },
       L"other",
       [](const TMemIniFileZarn& ini) {
         EXPECT_EQ(ini.ReadString(L"Settings", L"Zebra", L""), L"True");
         EXPECT_EQ(ini.ReadString(L"Column1", L"order", L""), L"-1");
       }},
      {"column sized in the header",
       [this] {
         // A divider track as the header reports it, and the width it then takes.
         lv.sendHDNTrack(HDN_BEGINTRACKW, 1, 100);
         lv.sendHDNTrack(HDN_ENDTRACKW, 1, 250);
         SendMessageW(lv.Handle(), LVM_SETCOLUMNWIDTH, 1, 250);
         Pump();
       },
       [this](HWND dialog) {
         EXPECT_EQ(rowWidth(dialog, L"Note"), L"250");
         EXPECT_EQ(lv.Columns[1]->Width(), 250);
       },
       L"lv",
       [](const TMemIniFileZarn& ini) {
         EXPECT_EQ(ini.ReadString(L"Column1", L"width", L""), L"250");
       }},
      {"zebra toggled from the menu", [this] { choose({L"Zebra"}); },
       [this](HWND dialog) {
         EXPECT_EQ(IsDlgButtonChecked(dialog, kLsZebra), BST_CHECKED);
         EXPECT_TRUE(lv.Zebra());
       },
       L"lv",
       [](const TMemIniFileZarn& ini) {
         EXPECT_EQ(ini.ReadString(L"Settings", L"Zebra", L""), L"True");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // From the profile "lv" as designed.
    lv.profile->SetName(L"lv");
    lv.restoreDefaults(true);
    ASSERT_EQ(lv.profile->Name(), L"lv");
    ASSERT_FALSE(lv.Zebra());
    ASSERT_FALSE(lv.GridLines());
    TListSettingsDialogWin* open = lv.ShowSettings();
    ASSERT_NE(open, nullptr);
    HWND dialog = open->hwnd();
    Pump();
    c.change();
    c.shown(dialog);
    // A click in the dialog applies that click alone.
    SendMessageW(GetDlgItem(dialog, kLsGridLines), BM_CLICK, 0, 0);
    Pump();
    EXPECT_TRUE(lv.GridLines());
    c.shown(dialog);
    SendMessageW(GetDlgItem(dialog, kLsOk), BM_CLICK, 0, 0);
    Pump();
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(lv.profile->Name(), c.profile);
    const TMemIniFileZarn stored(profileFile(c.profile));
    EXPECT_EQ(stored.ReadString(L"Settings", L"GridLines", L""), L"True");
    c.stored(stored);
  }
}

}  // namespace
}  // namespace listwin
