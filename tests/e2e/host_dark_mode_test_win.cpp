// The demo host's dark mode as a plug-in meets it: the switch in the View menu recolours the
// host's own windows and tells the plug-ins, the host answers for its dark colours, and it
// themes the standard controls of a dialog a plug-in hands it.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "e2e_fixture_win.h"
#include "plugin_dark_mode_win.h"
#include "screen_capture_win.h"
#include "ui/gdi_win.h"

namespace e2e {
namespace {

// Masking keeps the low 24 bits, the 0x00BBGGRR layout of a COLORREF, so a colour from the host's
// signed record compares equal to captured pixels and to what GetTextColor or GetBkColor return.
COLORREF Colour(std::int32_t value) {
  return static_cast<COLORREF>(value & 0xFFFFFF);
}

// Fixture for the dark mode tests. Switch flips the mode through the same command the menu item
// carries, and the other helpers then read the three places where the change shows: the menu's
// check mark, the notifications recorded by the test plug-in, and the pixels on screen.
class HostDarkModeTest : public HostTest {
 protected:
  // The command toggles and takes no wanted state, so a test has to keep track of how often it has
  // called this. Pump then handles what the switch left in the message queue before anything is
  // checked.
  void Switch() {
    SendMessageW(host_->mainWindow(), WM_COMMAND,
                 MAKEWPARAM(zarnhost::DemoHost::kDarkModeCommand, 0), 0);
    Pump();
  }
  bool MenuChecked() const {
    return (GetMenuState(host_->menuBar(), zarnhost::DemoHost::kDarkModeCommand, MF_BYCOMMAND) &
            MF_CHECKED) != 0;
  }
  // The codes the test plug-in was told, from `from` on.
  std::vector<std::uint32_t> CodesSince(int from) const {
    // `from` is a notificationCount read earlier, so the range runs from the first code recorded
    // after that moment to the newest. With a count of 7 then and 9 now, it yields entries 7 and
    // 8.
    return std::vector<std::uint32_t>(plugin_->notificationCodes + from,
                                      plugin_->notificationCodes + plugin_->notificationCount);
  }
  // A pixel of the window's client area near its bottom right corner, where nothing is drawn
  // but the window's background.
  static COLORREF Background(HWND window) {
    // RDW_UPDATENOW makes the window erase and paint before the call returns; without it the
    // capture could still hold the colours from before a switch.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const Capture picture = CaptureClient(window);
    return picture.at(picture.width - 4, picture.height - 4);
  }
};

// Runs one full cycle, on and then off, so that the second pass proves the light colours come back
// exactly as they were.
TEST_F(HostDarkModeTest, TheViewMenuSwitchRecoloursTheHostAndTellsThePluginsEachTime) {
  StartHost({{L"C:\\work\\a.txt", "alpha\n", {}}});
  HMENU view = Submenu(host_->menuBar(), L"&View");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(MenuText(view, 0), L"&Dark mode");
  const host::TDarkModeColors dark = host_->model().darkModeColors();
  HWND main = host_->mainWindow();
  HWND toolbar = host_->toolbar().hwnd();
  HWND editor = host_->editorWindow(0);
  // Both light colours have to be read before the first switch, because the off pass compares
  // against them.
  const COLORREF lightToolbar = Background(toolbar);
  const COLORREF lightEditor = Background(editor);
  ASSERT_EQ(lightEditor, RGB(0xFF, 0xFF, 0xFF));

  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "switched on" : "switched off");
    // Taken right before the switch, so that codes from start-up or from the previous pass are not
    // counted.
    const int told = plugin_->notificationCount;
    Switch();
    EXPECT_EQ(SendMessageW(main, host::NPPM_ISDARKMODEENABLED, 0, 0), on ? 1 : 0);
    EXPECT_EQ(MenuChecked(), on);
    // The editor's theme changes first, then the switch is told.
    const std::vector<std::uint32_t> codes = CodesSince(told);
    // An assertion rather than an expectation, since the next two lines index into the vector.
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[0], host::NPPN_WORDSTYLESUPDATED);
    EXPECT_EQ(codes[1], host::NPPN_DARKMODECHANGED);
    if (on) {
      EXPECT_EQ(Background(toolbar), Colour(dark.background));
      EXPECT_EQ(Background(editor), static_cast<COLORREF>(host_->model().editorBackground()));
      // The model's background is read at the same moment as the screen, so the check above would
      // also hold if neither had changed; this one proves that the editor left its light colour.
      EXPECT_NE(Background(editor), lightEditor);
    } else {
      EXPECT_EQ(Background(toolbar), lightToolbar);
      EXPECT_EQ(Background(editor), lightEditor);
    }
  }
}

TEST_F(HostDarkModeTest, DarkColoursAreAnsweredOnlyForTheirRecordsSize) {
  StartHost();
  HWND main = host_->mainWindow();
  // 47 and 49 differ by a single byte, so a size that is merely close is refused just like 0 or a
  // much larger one.
  for (WPARAM size : {WPARAM{0}, WPARAM{44}, WPARAM{47}, WPARAM{49}, WPARAM{96}}) {
    // The buffer is 24 * 4 = 96 bytes, as large as the biggest size claimed, and it starts zeroed
    // in each round so that a write can be pinned to one size.
    std::int32_t record[24] = {};
    EXPECT_EQ(
        SendMessageW(main, host::NPPM_GETDARKMODECOLORS, size, reinterpret_cast<LPARAM>(record)), 0)
        << size;
    // A refusal has to leave the caller's record alone, not just answer 0.
    EXPECT_TRUE(std::all_of(std::begin(record), std::end(record), [](auto v) { return v == 0; }));
  }
  host::TDarkModeColors colours{};
  ASSERT_EQ(SendMessageW(main, host::NPPM_GETDARKMODECOLORS, sizeof(colours),
                         reinterpret_cast<LPARAM>(&colours)),
            1);
  EXPECT_EQ(colours.background, host_->model().darkModeColors().background);
  EXPECT_EQ(colours.text, host_->model().darkModeColors().text);
}

// A plug-in's dialog: a static text and an edit on a dialog-class window.
class PluginDialog {
 public:
  // The controls are children of the dialog window, which makes it the receiver of their
  // WM_CTLCOLOR messages. A failed creation is not reported here; the test asserts on dialog()
  // before using it.
  PluginDialog() {
    dialog_ =
        CreateWindowExW(WS_EX_TOOLWINDOW, L"#32770", L"Options", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                        200, 200, 320, 160, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    label_ = CreateWindowExW(0, L"STATIC", L"Marker colour", WS_CHILD | WS_VISIBLE, 10, 10, 200, 24,
                             dialog_, nullptr, GetModuleHandleW(nullptr), nullptr);
    edit_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 50, 200, 24,
                            dialog_, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  // Destroying the dialog destroys its child controls too, so the label and the edit need no call
  // of their own.
  ~PluginDialog() {
    if (dialog_) DestroyWindow(dialog_);
  }
  // The object owns its window; a copy would destroy the same handle a second time.
  PluginDialog(const PluginDialog&) = delete;
  PluginDialog& operator=(const PluginDialog&) = delete;

  HWND dialog() const { return dialog_; }
  // The text and background colours the dialog answers for one of its controls.
  struct Answer {
    COLORREF text;
    COLORREF back;
    // The colour of the returned brush, or 0 when the dialog returned none.
    COLORREF brush;
  };
  // Plays the part of a control about to paint: it sends the colour message with the control's own
  // device context, then reads back what the dialog set there and which brush it returned.
  Answer Asked(UINT msg, HWND control) const {
    ui::WindowDc dc(control);
    // A marker colour, so that a text colour the handler leaves alone is not mistaken for an
    // answer.
    SetTextColor(dc.dc(), RGB(1, 2, 3));
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
        dialog_, msg, reinterpret_cast<WPARAM>(dc.dc()), reinterpret_cast<LPARAM>(control)));
    LOGBRUSH info{};
    if (brush) GetObjectW(brush, sizeof(info), &info);
    return {GetTextColor(dc.dc()), GetBkColor(dc.dc()), info.lbColor};
  }
  HWND label() const { return label_; }
  HWND edit() const { return edit_; }

 private:
  HWND dialog_ = nullptr;
  HWND label_ = nullptr;
  HWND edit_ = nullptr;
};

// Sends three requests, in light, dark and light mode again. The switch alone does not theme the
// dialog; each request applies the mode that is current when it arrives.
TEST_F(HostDarkModeTest, AThemedDialogsControlsFollowTheModeOfEachRequest) {
  StartHost();
  PluginDialog dialog;
  ASSERT_NE(dialog.dialog(), nullptr);
  HWND main = host_->mainWindow();
  const host::TDarkModeColors dark = host_->model().darkModeColors();
  // The host answers 1 to every request here, including those in light mode that leave the dialog
  // unthemed.
  auto request = [&](WPARAM flags) {
    EXPECT_EQ(SendMessageW(main, host::NPPM_DARKMODESUBCLASSANDTHEME, flags,
                           reinterpret_cast<LPARAM>(dialog.dialog())),
              1);
    Pump();
  };

  request(host::kDarkModeInit);  // light: nothing to theme
  EXPECT_FALSE(zarnhost::PluginDialogThemed(dialog.dialog()));
  EXPECT_NE(dialog.Asked(WM_CTLCOLORSTATIC, dialog.label()).text, Colour(dark.text));

  Switch();
  EXPECT_FALSE(zarnhost::PluginDialogThemed(dialog.dialog()));  // until the plug-in asks again
  request(host::kDarkModeHandleChange);
  ASSERT_TRUE(zarnhost::PluginDialogThemed(dialog.dialog()));
  const PluginDialog::Answer label = dialog.Asked(WM_CTLCOLORSTATIC, dialog.label());
  EXPECT_EQ(label.text, Colour(dark.text));
  EXPECT_EQ(label.back, Colour(dark.background));
  EXPECT_EQ(label.brush, Colour(dark.background));
  const PluginDialog::Answer edit = dialog.Asked(WM_CTLCOLOREDIT, dialog.edit());
  EXPECT_EQ(edit.text, Colour(dark.text));
  // Edits get the softer background, which sets them apart from the dialog and its labels.
  EXPECT_EQ(edit.brush, Colour(dark.softerBackground));
  // On screen: the label's background is the dark one.
  RedrawWindow(dialog.dialog(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  // The caption starts at the label's left edge and is short for its 200 pixels, so the bottom
  // right corner shows background only.
  const Capture picture = CaptureClient(dialog.label());
  EXPECT_EQ(picture.at(picture.width - 2, picture.height - 2), Colour(dark.background));

  Switch();
  request(host::kDarkModeHandleChange);
  EXPECT_FALSE(zarnhost::PluginDialogThemed(dialog.dialog()));
  EXPECT_NE(dialog.Asked(WM_CTLCOLORSTATIC, dialog.label()).text, Colour(dark.text));
  // One record per request, in order: light, dark, light. The size is asserted first because index
  // 1 is read next.
  ASSERT_EQ(host_->model().themeRequests().size(), 3u);
  EXPECT_TRUE(host_->model().themeRequests()[1].darkMode);
}

// Unlike the dialog above, the panel sends no theming request in this test; the switch by itself
// has to reach the docked window.
TEST_F(HostDarkModeTest, APanelLeftToTheHostIsColouredAndUncolouredWithTheSwitch) {
  StartHost();
  // Set before the command that shows the panel, because the test needs the list inside it.
  plugin_->withControls = true;
  SendMessageW(host_->mainWindow(), WM_COMMAND, MAKEWPARAM(CommandId(testplugin::kTogglePanel), 0),
               0);
  Pump();
  HWND list = static_cast<HWND>(plugin_->list);
  ASSERT_NE(list, nullptr);
  // Asks the list view for its background colour instead of reading pixels, so no repaint is
  // needed.
  const auto listBack = [&] {
    return static_cast<COLORREF>(SendMessageW(list, LVM_GETBKCOLOR, 0, 0));
  };
  const COLORREF light = listBack();
  Switch();
  EXPECT_TRUE(host_->model().dockedWindow(plugin_->panel)->themedByHost);
  EXPECT_EQ(listBack(), static_cast<COLORREF>(host_->model().editorBackground()));
  Switch();
  EXPECT_FALSE(host_->model().dockedWindow(plugin_->panel)->themedByHost);
  EXPECT_EQ(listBack(), light);
}

}  // namespace
}  // namespace e2e
