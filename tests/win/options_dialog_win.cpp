// The options dialog in its own modal loop under Wine, over the plug-in loaded in the host
// simulator: its controls and texts, changes reaching both editor views, Escape as Cancel,
// Defaults and Ok, and the margin button. Each test plays the user from inside the loop.
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <gtest/gtest.h>

#include "listview/styles/styles.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "plugin/options_dialog_win.h"
#include "tests/e2e/screen_capture_win.h"
#include "tests/unit/plugin_scene.h"
#include "ui/dpi_win.h"

namespace {

// Windows of the same process answer through WM_GETTEXT, so this reads an edit box's content as
// well as a caption. Text beyond 255 characters is cut.
std::wstring Text(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

// Copies a combo's list in item order, so an index here equals the index CB_GETCURSEL reports.
// CB_GETLBTEXT is given no buffer size, so an entry must stay below 256 characters.
std::vector<std::wstring> Items(HWND combo) {
  std::vector<std::wstring> items;
  const int n = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    wchar_t text[256] = {};
    SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

// Gives CB_ERR (-1) when nothing is selected.
int Selected(HWND combo) {
  return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
}

// Chooses an item as the user would: the list's selection, then its notification to the dialog.
void Choose(HWND dialog, int id, int index) {
  HWND combo = GetDlgItem(dialog, id);
  SendMessageW(combo, CB_SETCURSEL, index, 0);
  // CB_SETCURSEL sends no CBN_SELCHANGE by itself; without this message the dialog would never
  // learn of the choice.
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// Choosing by text keeps a test independent of the entry's position. The -1 starts the search at
// the top of the list, and the whole entry must match, not just its beginning. A missing text
// yields CB_ERR (-1) and fails the assertion, which leaves only this helper: the calling step goes
// on.
void ChooseText(HWND dialog, int id, const wchar_t* text) {
  const auto index =
      static_cast<int>(SendMessageW(GetDlgItem(dialog, id), CB_FINDSTRINGEXACT,
                                    static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)));
  ASSERT_GE(index, 0) << testing::PrintToString(std::wstring(text));
  Choose(dialog, id, index);
}

// BM_CLICK is sent, not posted, so the dialog has handled the button's notification by the time
// this returns.
void Click(HWND dialog, int id) {
  SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// Escape as the keyboard delivers it to the focused control; the dialog's loop takes it.
void PressEscape(HWND dialog) {
  HWND focus = GetFocus();
  // The focus may be null or belong to another window; the key then goes to the dialog itself.
  if (focus != dialog && !IsChild(dialog, focus)) focus = dialog;
  // Posted, because a dialog loop looks for its keys among the messages it takes from the queue; a
  // sent one would go straight to the control. The effect therefore comes only after the calling
  // step has returned.
  PostMessageW(focus, WM_KEYDOWN, VK_ESCAPE, 1);
  // Bits 30 and 31 mark the key as previously down and now released, as in a real WM_KEYUP.
  PostMessageW(focus, WM_KEYUP, VK_ESCAPE, 1 | (1u << 30) | (1u << 31));
}

// The parts of a marker's style that the dialog can change. Colours are COLORREF values with blue
// in the high byte: 0xFF0000 is blue and 0x0000FF is red.
struct Look {
  int symbol, back, fore, alpha;
  bool operator==(const Look&) const = default;
};

// The user's steps, one per tick of a thread timer that the dialog's own loop dispatches, so
// that keys posted by one step are handled before the next. After the last step Escape closes
// a dialog that is still open; one that a fault keeps open is closed after a while, and the
// test fails.
struct Script {
  std::vector<std::function<void(HWND)>> steps;
  std::size_t next = 0;
  // Null until the dialog reports its window, and again after a forced close; ticks do nothing in
  // both states.
  HWND dialog = nullptr;
  // Watched for its ModalResult, which tells that the dialog is already closing.
  const ToptionsForm* form = nullptr;
  bool escaped = false;
  // Counts only the ticks after the final Escape, not those that ran steps.
  int ticks = 0;
};
// A timer callback gets no user pointer, so the running script is reached through this global. Run
// sets it before the timer starts and clears it after the timer is killed.
Script* gScript = nullptr;

void CALLBACK NextStep(HWND, UINT, UINT_PTR, DWORD) {
  Script* s = gScript;
  // Once a modal result is set no further step may run, since it would act on a dialog that is
  // going away. Steps left over are reported by Run.
  if (s == nullptr || s->dialog == nullptr || s->form->ModalResult != mrNone) return;
  if (s->next < s->steps.size()) {
    // The index moves on before the step's body runs, so a tick dispatched inside a step cannot
    // start the same step again.
    s->steps[s->next++](s->dialog);
  } else if (!s->escaped) {
    s->escaped = true;
    PressEscape(s->dialog);
  } else if (++s->ticks > 200) {
    ADD_FAILURE() << "the dialog did not close";
    EndDialog(s->dialog, -1);
    s->dialog = nullptr;
  }
}

class OptionsDialogWin : public testing::Test {
 protected:
  // Shows the dialog modally and returns its result once it has closed. The form is built on
  // panel, so scene.start() has to come first. The script lives on this stack frame, which is
  // enough because the timer and the global pointer are both gone before the return.
  tModalResult Run(std::vector<std::function<void(HWND)>> steps) {
    ToptionsForm form(*panel);
    form.FormCreate();
    Script script;
    script.steps = std::move(steps);
    script.form = &form;
    gScript = &script;
    // With no window the timer belongs to the thread, and whichever loop dispatches WM_TIMER calls
    // NextStep. Windows picks the id, which KillTimer needs later.
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, &NextStep);
    const tModalResult result = ShowOptionsDialog(form, nullptr, [&](HWND dialog) {
      dialog_ = dialog;
      script.dialog = dialog;
    });
    KillTimer(nullptr, timer);
    gScript = nullptr;
    // Catches a dialog that closed too early, whose remaining checks would otherwise be skipped
    // silently.
    EXPECT_EQ(script.next, script.steps.size()) << "steps left when the dialog closed";
    scene.host.runPosted();
    return result;
  }
  // For a test that does everything within one tick. If the step leaves the dialog open, the next
  // tick sends Escape.
  tModalResult Run(std::function<void(HWND)> user) { return Run(std::vector{std::move(user)}); }
  Look look(int view) const {
    const sim::MarkerStyle& s = scene.host.markerStyle(view, host::kBookmarkMarker);
    return {s.symbol, s.back, s.fore, s.alpha};
  }
  // Posted host work is run first, so that a change still waiting there is counted.
  void expectBothViews(const Look& expected) {
    scene.host.runPosted();
    for (int view = 0; view < 2; ++view)
      EXPECT_EQ(look(view), expected) << "view " << view;
  }

  PluginScene scene;
  // Kept after Run so that a test can check that the window is gone.
  HWND dialog_ = nullptr;
};

TEST_F(OptionsDialogWin, HasEveryControlWithItsTextAndTheSettingsShown) {
  scene.start();
  Run([&](HWND d) {
    EXPECT_EQ(Text(d), L"Bookmarks@Zarn");
    // The host is asked once to theme it for its mode.
    const auto theming = scene.host.messages(host::NPPM_DARKMODESUBCLASSANDTHEME);
    ASSERT_EQ(theming.size(), 1u);
    EXPECT_EQ(theming[0].wParam, host::kDarkModeInit);
    EXPECT_EQ(theming[0].lParam, reinterpret_cast<host::LParam>(d));
    const LONG_PTR style = GetWindowLongPtrW(d, GWL_STYLE);
    EXPECT_EQ(style & WS_SYSMENU, 0);  // no border icons: no close box
    RECT client{};
    GetClientRect(d, &client);
    const int dpi = ui::WindowDpi(d);
    EXPECT_EQ(client.right, ui::ScaleForDpi(330, dpi));
    EXPECT_EQ(client.bottom, ui::ScaleForDpi(377, dpi));

    EXPECT_EQ(Text(GetDlgItem(d, kOptionsBookmarksGroup)), L"Bookmarks:");
    EXPECT_EQ(Text(GetDlgItem(d, kOptionsPanelGroup)), L"Bookmarks panel:");
    const wchar_t* labels[] = {L"Bookmark field:",
                               L"Marker:",
                               L"Background:",
                               L"Foreground:",
                               L"Transparency:",
                               L"Notepad's colors:",
                               L"Reaction on text changes (ms): ",
                               L"Positioning bookmark:"};
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(Text(GetDlgItem(d, kOptionsFirstLabel + i)), labels[i]);
    EXPECT_EQ(Text(GetDlgItem(d, kOptionsOk)), L"Ok");
    EXPECT_EQ(Text(GetDlgItem(d, kOptionsDefaults)), L"Defaults");
    EXPECT_EQ(Text(GetDlgItem(d, kOptionsCancel)), L"Cancel");
    EXPECT_EQ(Text(GetDlgItem(d, kOptionsBookmarkField)), L"Visible");
    for (int id : {kOptionsOk, kOptionsCancel}) {
      BUTTON_IMAGELIST image{};
      SendMessageW(GetDlgItem(d, id), BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&image));
      ASSERT_NE(image.himl, nullptr) << id;
      EXPECT_EQ(ImageList_GetImageCount(image.himl), 1) << id;
      int cx = 0, cy = 0;
      ImageList_GetIconSize(image.himl, &cx, &cy);
      EXPECT_EQ(cx, ui::ScaleForDpi(16, dpi)) << id;
    }

    const std::vector<std::wstring> markers = Items(GetDlgItem(d, kOptionsMarker));
    ASSERT_EQ(markers.size(), 32u);
    for (int i = 0; i < 32; ++i)
      EXPECT_EQ(markers[i], markerSymbols[i].name);
    EXPECT_EQ(Selected(GetDlgItem(d, kOptionsMarker)), 30);  // RGBAIMAGE

    const std::vector<std::wstring> colours = Items(GetDlgItem(d, kOptionsBackground));
    ASSERT_EQ(colours.size(), 23u);
    EXPECT_EQ(colours[0], L"Custom...");
    EXPECT_EQ(colours[1], L"None");
    EXPECT_EQ(colours[2], L"Default");
    EXPECT_EQ(colours[3], L"Black");
    EXPECT_EQ(colours[22], L"Medium Gray");
    EXPECT_EQ(Items(GetDlgItem(d, kOptionsForeground)), colours);
    EXPECT_EQ(colours[Selected(GetDlgItem(d, kOptionsBackground))], L"Blue");
    EXPECT_EQ(colours[Selected(GetDlgItem(d, kOptionsForeground))], L"Black");

    EXPECT_EQ(Text(GetDlgItem(d, kOptionsTransparency)), L"70");
    EXPECT_EQ(Text(GetDlgItem(d, kOptionsReaction)), L"2000");
    EXPECT_EQ(SendMessageW(GetDlgItem(d, kOptionsColorsNpp), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(Text(GetDlgItem(d, kOptionsKeepBookmarks)),
              L"Keep bookmarks of closed and reloaded files");
    EXPECT_EQ(SendMessageW(GetDlgItem(d, kOptionsKeepBookmarks), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(Text(GetDlgItem(d, kOptionsClosedFiles)), L"Closed files (listed with all tabs)");
    EXPECT_EQ(SendMessageW(GetDlgItem(d, kOptionsClosedFiles), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, kOptionsClosedFiles)));
    EXPECT_EQ(Items(GetDlgItem(d, kOptionsPosition)),
              (std::vector<std::wstring>{L"Top", L"Center"}));
    EXPECT_EQ(Selected(GetDlgItem(d, kOptionsPosition)), 0);
  });
}

TEST_F(OptionsDialogWin, ChangesReachBothViewsAtOnceAndEscapeCancelsThem) {
  scene.start();
  const Look saved{30, 0xFF0000, 0, 70};
  expectBothViews(saved);
  const tModalResult result = Run([&](HWND d) {
    Choose(d, kOptionsMarker, 0);  // CIRCLE
    expectBothViews({0, 0xFF0000, 0, 70});
    ChooseText(d, kOptionsBackground, L"Red");
    ChooseText(d, kOptionsForeground, L"White");
    SetWindowTextW(GetDlgItem(d, kOptionsTransparency), L"150");  // typed: EN_CHANGE
    expectBothViews({0, 0x0000FF, 0xFFFFFF, 150});
    Click(d, kOptionsColorsNpp);
    EXPECT_TRUE(settings.ColorsNPP);
    Click(d, kOptionsClosedFiles);
    EXPECT_TRUE(settings.ClosedFiles);
    Click(d, kOptionsKeepBookmarks);
    EXPECT_FALSE(settings.KeepBookmarks);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, kOptionsClosedFiles)));  // nothing is kept
    Click(d, kOptionsKeepBookmarks);
    EXPECT_TRUE(settings.KeepBookmarks);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, kOptionsClosedFiles)));
    Click(d, kOptionsKeepBookmarks);
    EXPECT_FALSE(settings.KeepBookmarks);
    ChooseText(d, kOptionsPosition, L"Center");
    EXPECT_EQ(settings.ScreenPosition, 1);
    SetWindowTextW(GetDlgItem(d, kOptionsReaction), L"-1");
    EXPECT_EQ(settings.ReactTxtChanges, -1);
    PressEscape(d);
  });
  EXPECT_EQ(result, mrCancel);
  expectBothViews(saved);
  EXPECT_FALSE(settings.ColorsNPP);
  EXPECT_TRUE(settings.KeepBookmarks);
  EXPECT_FALSE(settings.ClosedFiles);
  EXPECT_EQ(settings.ScreenPosition, 0);
  EXPECT_EQ(settings.ReactTxtChanges, 2000);
  EXPECT_FALSE(IsWindow(dialog_));
}

TEST_F(OptionsDialogWin, DefaultsFillsTheControlsAndOkSavesThem) {
  scene.writeIni("[Settings]\r\nMarker=3\r\nTransparencyMarker=9\r\nTabs=1\r\nKeepBookmarks=0\r\n");
  scene.start();
  const tModalResult result = Run([&](HWND d) {
    EXPECT_EQ(Selected(GetDlgItem(d, kOptionsMarker)), 3);
    EXPECT_EQ(SendMessageW(GetDlgItem(d, kOptionsKeepBookmarks), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    Click(d, kOptionsDefaults);
    EXPECT_EQ(Selected(GetDlgItem(d, kOptionsMarker)), 30);
    EXPECT_EQ(Text(GetDlgItem(d, kOptionsTransparency)), L"70");
    expectBothViews({30, 0xFF0000, 0, 70});
    Click(d, kOptionsOk);
  });
  EXPECT_EQ(result, mrOk);
  const std::string file = scene.readIni();
  EXPECT_NE(file.find("\r\nMarker=30\r\n"), std::string::npos);
  EXPECT_NE(file.find("\r\nTransparencyMarker=70\r\n"), std::string::npos);
  EXPECT_NE(file.find("\r\nTabs=1\r\n"), std::string::npos);
  EXPECT_NE(file.find("\r\nKeepBookmarks=1\r\n"), std::string::npos);
}

TEST_F(OptionsDialogWin, UnlistedColourIsShownAsTheCustomEntryAndKept) {
  scene.writeIni("[Settings]\r\nBackgroundMarker=1193046\r\n");  // 0x123456
  scene.start();
  Run([&](HWND d) {
    HWND box = GetDlgItem(d, kOptionsBackground);
    EXPECT_EQ(Selected(box), 0);
    // Entry 0 carries the actual colour as its item data, so a colour without a name is not lost.
    EXPECT_EQ(SendMessageW(box, CB_GETITEMDATA, 0, 0), 0x123456);
    // Changing another control must not replace the unlisted colour with a listed one.
    Choose(d, kOptionsMarker, 1);
    EXPECT_EQ(settings.BackgroundMarker, 0x123456);
    Click(d, kOptionsOk);
  });
  EXPECT_NE(scene.readIni().find("\r\nBackgroundMarker=1193046\r\n"), std::string::npos);
}

TEST_F(OptionsDialogWin, PaintsOnSkyBlueWithColourSwatchesAndTheImagesOfOkAndCancel) {
  scene.start();
  Run([&](HWND d) {
    // Makes any pending WM_PAINT happen now, so the capture does not depend on when the loop would
    // get to it.
    UpdateWindow(d);
    const e2e::Capture picture = e2e::CaptureClient(d);
    e2e::SaveBmp(picture, L"options-dialog.bmp");  // for a person to look at
    const RECT all{0, 0, picture.width, picture.height};
    EXPECT_GT(picture.count(RGB(0xA6, 0xCA, 0xF0), all), picture.width * picture.height / 3);
    // The background box shows blue, the foreground box black, each in its own field.
    // Ok carries a green check mark, Cancel a red cross.
    for (auto [id, colour] : {std::pair{int{kOptionsBackground}, RGB(0, 0, 0xFF)},
                              std::pair{int{kOptionsForeground}, RGB(0, 0, 0)},
                              std::pair{int{kOptionsOk}, RGB(0, 128, 0)},
                              std::pair{int{kOptionsCancel}, RGB(192, 0, 0)}}) {
      RECT field{};
      GetWindowRect(GetDlgItem(d, id), &field);
      // Converts both corners from screen to client coordinates, the ones the captured picture
      // uses.
      MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&field), 2);
      EXPECT_GT(picture.count(colour, field), 10) << id;
    }
  });
}

TEST_F(OptionsDialogWin, TakesTheColoursOfAGlobalStyleInForce) {
  scene.start();
  TStyleManager& styles = TStyleManager::Instance();
  // The style manager is one shared instance, so the style is set back at the end for the tests
  // that follow.
  ASSERT_TRUE(styles.TrySetStyle(L"Tablet Dark", false));
  const COLORREF back = static_cast<COLORREF>(styles.Palette(L"Tablet Dark")->listBackground);
  Run([&](HWND d) {
    UpdateWindow(d);
    const e2e::Capture picture = e2e::CaptureClient(d);
    const RECT all{0, 0, picture.width, picture.height};
    EXPECT_GT(picture.count(back, all), picture.width * picture.height / 3);
    // No sky blue may remain: the style's background replaces it entirely.
    EXPECT_EQ(picture.count(RGB(0xA6, 0xCA, 0xF0), all), 0);
  });
  EXPECT_TRUE(styles.TrySetStyle(L"Windows", false));
}

// The dialog's own loop gives it the keys of a dialog: Tab moves on, Enter presses the focused
// button and nothing else (there is no default button), Escape cancels.
TEST_F(OptionsDialogWin, TabMovesOnAndEnterPressesOnlyTheFocusedButton) {
  scene.start();
  auto press = [](int key) {
    // Makes a step that posts the key. WM_TIMER is produced only when no posted message waits, so
    // the dialog has handled the key before the next step checks its effect.
    return [key](HWND d) {
      HWND focus = GetFocus();
      if (focus != d && !IsChild(d, focus)) focus = d;
      PostMessageW(focus, WM_KEYDOWN, static_cast<WPARAM>(key), 1);
      PostMessageW(focus, WM_KEYUP, static_cast<WPARAM>(key), 1 | (1u << 30) | (1u << 31));
    };
  };
  const tModalResult result = Run({
      [](HWND d) {
        // With TRUE the parameter is the control's handle. Unlike a plain SetFocus, this message
        // also keeps the dialog's default button in step with the focus.
        SendMessageW(d, WM_NEXTDLGCTL,
                     reinterpret_cast<WPARAM>(GetDlgItem(d, kOptionsBookmarkField)), TRUE);
      },
      press(VK_TAB),
      [](HWND d) { EXPECT_EQ(GetFocus(), GetDlgItem(d, kOptionsMarker)); },
      press(VK_RETURN),
      [](HWND d) {
        EXPECT_TRUE(IsWindowVisible(d));  // still open
        // As a click or Tab gives it the focus: the dialog makes it the default button.
        SendMessageW(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(d, kOptionsOk)), TRUE);
      },
      press(VK_RETURN),
  });
  EXPECT_EQ(result, mrOk);
  // This test writes no ini file itself, so its presence shows that Enter on Ok really saved.
  EXPECT_TRUE(fileio::fileExists(scene.iniPath()));
}

TEST_F(OptionsDialogWin, MarginButtonTogglesMarginOneInBothViews) {
  scene.start();
  Run([&](HWND d) {
    HWND button = GetDlgItem(d, kOptionsBookmarkField);
    Click(d, kOptionsBookmarkField);
    EXPECT_EQ(Text(button), L"Hidden");
    // Margin 1 is checked in views 0 and 1: the first click takes its width to 0, the second
    // brings back 16.
    EXPECT_EQ(scene.host.marginWidth(0, 1), 0);
    EXPECT_EQ(scene.host.marginWidth(1, 1), 0);
    Click(d, kOptionsBookmarkField);
    EXPECT_EQ(Text(button), L"Visible");
    EXPECT_EQ(scene.host.marginWidth(0, 1), 16);
    EXPECT_EQ(scene.host.marginWidth(1, 1), 16);
  });
}

}  // namespace
