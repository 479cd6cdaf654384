// The options dialog against the simulator: the command opens it over the settings, changes
// show at once in both views, and Ok, Cancel, Defaults and the margin button do what they say,
// leaving alone what the dialog does not show.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "plugin/commands.h"
#include "plugin_scene.h"
#include "ui/spin_value.h"

using namespace host;

namespace {

// Index into the command table that cmdIdOf turns into a command id. It has to follow the Options
// entry if the table's order changes, or openOptions runs another command.
constexpr int kOptionsPosition = 24;

// The defaulted comparison covers all four fields, so one EXPECT_EQ checks a whole marker style.
// Tests fill it by position: symbol, back, fore, alpha.
struct Look {
  int symbol, back, fore, alpha;
  bool operator==(const Look&) const = default;
};

Look lookOf(const sim::HostSim& host, int view) {
  const sim::MarkerStyle& s = host.markerStyle(view, kBookmarkMarker);
  return {s.symbol, s.back, s.fore, s.alpha};
}

class OptionsTest : public testing::Test {
 protected:
  // Runs the Options command; `user` plays the user on the open dialog.
  void openOptions(std::function<void(ToptionsForm&)> user) {
    // The callback is cleared again after the command because it usually captures the test's
    // locals by reference. The final runPosted lets work queued by the dialog finish before the
    // test checks its results.
    scene.platform.onShowOptions = std::move(user);
    ASSERT_TRUE(scene.host.runCommand(cmdIdOf(kOptionsPosition)));
    scene.platform.onShowOptions = nullptr;
    scene.host.runPosted();
  }
  // Does not run posted work itself. A test that calls it while the dialog is open calls runPosted
  // first, since the markers are checked only once that work is done.
  void expectBothViews(const Look& look) {
    for (int view = 0; view < 2; ++view)
      EXPECT_EQ(lookOf(scene.host, view), look) << "view " << view;
  }

  PluginScene scene;
};

TEST_F(OptionsTest, OpensOwnedByTheHostWindowWithItsControlsShowingTheSettings) {
  scene.writeIni(
      "[Settings]\r\nMarker=31\r\nBackgroundMarker=255\r\nForegroundMarker=536870911\r\n"
      "TransparencyMarker=128\r\nColorsNPP=1\r\nReactTxtChanges=500\r\nScreenPosition=1\r\n");
  scene.start();
  // Copied out of the form so the checks can run in the test body, where a failed ASSERT ends the
  // test; inside the callback it would end only the callback.
  tOptionsControls shown;
  openOptions([&](ToptionsForm& form) { shown = form.controls; });
  ASSERT_EQ(scene.platform.optionsOwners.size(), 1u);
  EXPECT_EQ(scene.platform.optionsOwners[0], hostHandles.host);  // the panel has no window yet
  EXPECT_EQ(shown.MarkerComboBox, 31);
  EXPECT_EQ(shown.BackgroundMarkerColorBox, 255);
  EXPECT_EQ(shown.ForegroundMarkerColorBox, 0x1FFFFFFF);  // the None entry, as stored
  EXPECT_EQ(shown.TransparencyMarkerSpinEdit, 128);
  EXPECT_TRUE(shown.colorsNPPcheckbox);
  EXPECT_EQ(shown.reactTxtChangesSpinEdit, 500);
  EXPECT_EQ(shown.PositionComboBox, 1);
  EXPECT_EQ(shown.BookmarkFieldButton, L"Visible");
}

TEST_F(OptionsTest, BelongsToThePanelFormOnceItHasAWindow) {
  scene.start();
  // A made-up handle, used only to compare with the owner the platform recorded.
  const auto form = reinterpret_cast<Window>(0xF0);
  scene.thePanel().formWindow = form;
  openOptions([](ToptionsForm&) {});
  EXPECT_THAT(scene.platform.optionsOwners, testing::ElementsAre(form));
}

TEST_F(OptionsTest, EveryChangeShowsAtOnceAndCancelRestoresTheSavedLook) {
  scene.start();
  // No ini file is written here, so these are the built-in defaults, the same values the Defaults
  // button is expected to bring back.
  const Look saved{30, 0xFF0000, 0, 70};
  expectBothViews(saved);
  scene.thePanel().calls.clear();
  openOptions([&](ToptionsForm& form) {
    form.controls.MarkerComboBox = 0;  // CIRCLE
    form.controls.BackgroundMarkerColorBox = 0x00FF00;
    form.applySettings();
    scene.host.runPosted();
    expectBothViews({0, 0x00FF00, 0, 70});
    // The second round leaves the marker and background alone, so the expected look keeps 0 and
    // 0x00FF00 from the first round and only alpha moves from 70 to 200.
    form.controls.TransparencyMarkerSpinEdit = 200;
    form.controls.colorsNPPcheckbox = true;
    form.controls.PositionComboBox = 1;
    form.controls.reactTxtChangesSpinEdit = 10;
    form.applySettings();
    scene.host.runPosted();
    expectBothViews({0, 0x00FF00, 0, 200});
    EXPECT_EQ(settings.ScreenPosition, 1);
    EXPECT_EQ(settings.ReactTxtChanges, 10);
    // Has to undo both applied rounds, back to the values from when the dialog opened and not to
    // those before the last apply.
    form.CancelButtonClick();
    EXPECT_EQ(form.ModalResult, mrCancel);
  });
  expectBothViews(saved);
  EXPECT_EQ(settings.Marker, 30);
  EXPECT_EQ(settings.ScreenPosition, 0);
  EXPECT_EQ(settings.ReactTxtChanges, 2000);
  EXPECT_FALSE(settings.ColorsNPP);
  // The exact list also shows that the first apply, which left the colours box unchanged, made no
  // panel call: true comes from the second apply, false from Cancel.
  EXPECT_THAT(scene.thePanel().calls, testing::ElementsAre("ColorsNPP(true)", "ColorsNPP(false)"));
  EXPECT_FALSE(fileio::fileExists(scene.iniPath()));  // nothing was saved
}

TEST_F(OptionsTest, DefaultsThenCancelLeavesTheFileTheMenusAndTheScopeAsTheyWere) {
  scene.writeIni(
      "[Settings]\r\nTabs=1\r\nAutohide=1\r\nHideAfterSelect=1\r\nEnablePanel=1\r\nMarker=2\r\n"
      "TransparencyMarker=200\r\nReactTxtChanges=100\r\n[Notes]\r\n0=kept\xE2\x96\x88"
      "1\xE2\x96\x88"
      "C:\\a.txt\r\n");
  scene.start({{L"C:\\a.txt", "one\ntwo\n", {0}}});
  // With Autohide on, the panel toggle changes EnablePanel in memory only.
  ASSERT_FALSE(scene.thePanel().visible);
  // Memory now says false while the file still says 1. A Cancel that reloaded the file would bring
  // back true, and the EnablePanel check below would fail.
  panelCmd();
  ASSERT_FALSE(settings.EnablePanel);
  const std::string file = scene.readIni();
  // Baselines for the menu check marks and radio marks. Equal counts after Cancel mean neither
  // Defaults nor Cancel touched the menus.
  const int checks = scene.count(NPPM_SETMENUITEMCHECK);
  const std::size_t radios = scene.platform.radio.size();

  openOptions([&](ToptionsForm& form) {
    form.DefaultButtonClick();
    EXPECT_EQ(form.controls.MarkerComboBox, 30);
    EXPECT_EQ(form.controls.TransparencyMarkerSpinEdit, 70);
    EXPECT_EQ(form.controls.reactTxtChangesSpinEdit, 2000);
    scene.host.runPosted();
    expectBothViews({30, 0xFF0000, 0, 70});
    EXPECT_EQ(scene.readIni(), file);  // Defaults writes nothing
    form.CancelButtonClick();
  });
  // Marker 2 and alpha 200 come from the ini file; the background was not set there, so it stays
  // at the default 0xFF0000.
  expectBothViews({2, 0xFF0000, 0, 200});
  EXPECT_EQ(settings.ReactTxtChanges, 100);
  EXPECT_EQ(settings.Tabs, 1);
  EXPECT_TRUE(settings.Autohide);
  EXPECT_TRUE(settings.HideAfterSelect);
  EXPECT_FALSE(settings.EnablePanel);
  EXPECT_EQ(scene.readIni(), file);
  EXPECT_EQ(scene.count(NPPM_SETMENUITEMCHECK), checks);
  EXPECT_EQ(scene.platform.radio.size(), radios);
  // The next panel toggle still means "show it".
  scene.thePanel().calls.clear();
  panelCmd();
  EXPECT_TRUE(settings.EnablePanel);
  EXPECT_THAT(scene.thePanel().calls, testing::ElementsAre("showPanel(false)"));
}

TEST_F(OptionsTest, DefaultsThenOkSavesTheDefaultsAndKeepsTheNotesAndTheScope) {
  // The literals are split after \x88 because a hex escape swallows every hex digit that follows:
  // joined, \x88 and 3 would be read as \x883.
  scene.writeIni(
      "[Settings]\r\nTabs=2\r\nHideAfterSelect=1\r\nMarker=5\r\nBackgroundMarker=255\r\n"
      "ScreenPosition=1\r\n[Notes]\r\n0=first\xE2\x96\x88"
      "3\xE2\x96\x88"
      "C:\\a.txt\r\n1=second\xE2\x96\x88"
      "7\xE2\x96\x88"
      "C:\\b.txt\r\n");
  scene.start();
  openOptions([](ToptionsForm& form) {
    form.DefaultButtonClick();
    form.OkButtonClick();
    EXPECT_EQ(form.ModalResult, mrOk);
  });
  const std::string file = scene.readIni();
  // The line breaks around a setting make the search match a whole line, so Marker=30 cannot be
  // found inside BackgroundMarker or as the start of 300. The colour is written in decimal:
  // 16711680 is 0xFF0000.
  for (const char* line :
       {"\r\nMarker=30\r\n", "\r\nBackgroundMarker=16711680\r\n", "\r\nScreenPosition=0\r\n",
        "\r\nTabs=2\r\n", "\r\nHideAfterSelect=1\r\n", "[Notes]\r\n",
        "\r\n0=first\xE2\x96\x88"
        "3\xE2\x96\x88"
        "C:\\a.txt\r\n",
        "\r\n1=second\xE2\x96\x88"
        "7\xE2\x96\x88"
        "C:\\b.txt\r\n"}) {
    EXPECT_NE(file.find(line), std::string::npos) << line;
  }
}

TEST_F(OptionsTest, MarkerAndTransparencyOfMinusOneStayAloneWhenOtherControlsChange) {
  scene.writeIni("[Settings]\r\nMarker=-1\r\nTransparencyMarker=-1\r\n");
  scene.start();
  // Taken after start and before the dialog, as the symbol and alpha that a setting of -1 must
  // leave in place. Clearing the log next limits the message counts below to what the dialog
  // sends.
  const Look editorOwn = lookOf(scene.host, 0);
  scene.host.clearLog();
  openOptions([&](ToptionsForm& form) {
    EXPECT_EQ(form.controls.MarkerComboBox, -1);
    // A stored -1 appears as an empty spin edit, and Ok must turn that back into -1 rather than 0.
    EXPECT_FALSE(form.controls.TransparencyMarkerSpinEdit.has_value());
    form.controls.BackgroundMarkerColorBox = 0x0000FF;
    form.applySettings();
    form.OkButtonClick();
  });
  EXPECT_EQ(settings.Marker, -1);
  EXPECT_EQ(settings.TransparencyMarker, -1);
  EXPECT_EQ(scene.count(SCI_MARKERDEFINE), 0);
  EXPECT_EQ(scene.count(SCI_MARKERSETALPHA), 0);
  EXPECT_EQ(lookOf(scene.host, 1), (Look{editorOwn.symbol, 0x0000FF, 0, editorOwn.alpha}));
  const std::string file = scene.readIni();
  EXPECT_NE(file.find("\r\nMarker=-1\r\n"), std::string::npos);
  EXPECT_NE(file.find("\r\nTransparencyMarker=-1\r\n"), std::string::npos);
}

TEST_F(OptionsTest, NegativeReactionIsAcceptedAndSwitchesOffTheReactionToTyping) {
  scene.writeIni("[Settings]\r\nTabs=1\r\n");
  scene.start({{L"C:\\a.txt", "one\n", {0}}});
  scene.host.insertText(0, 0, "x");
  ASSERT_TRUE(scene.timer().Enabled());  // typing waits for the refresh
  // Uses up the pending refresh so the timer is idle before the count of starts is taken.
  scene.timer().fire();
  const int starts = scene.timer().starts;
  openOptions([](ToptionsForm& form) {
    form.controls.reactTxtChangesSpinEdit = -500;
    form.applySettings();
    form.OkButtonClick();
  });
  EXPECT_EQ(settings.ReactTxtChanges, -500);
  EXPECT_NE(scene.readIni().find("\r\nReactTxtChanges=-500\r\n"), std::string::npos);
  scene.host.insertText(0, 0, "y");
  // Both checks are needed: a timer started and then stopped would also read as not enabled, but
  // its count would have grown.
  EXPECT_EQ(scene.timer().starts, starts);
  EXPECT_FALSE(scene.timer().Enabled());
}

TEST_F(OptionsTest, BookmarkFieldButtonShowsTheMarginAndTogglesItInBothViews) {
  scene.start();
  struct {
    int widthAtOpen;
    const wchar_t* caption;
    int widthAfterClick;
  } cases[] = {{16, L"Visible", 0}, {0, L"Hidden", 16}, {5, L"Visible", 0}};
  // Any nonzero width counts as visible, so 5 goes to 0 just as 16 does, and 0 goes to 16.
  for (const auto& c : cases) {
    for (int view = 0; view < 2; ++view)
      scene.host.send(editorOfView(view), SCI_SETMARGINWIDTHN, 1, c.widthAtOpen);
    openOptions([&](ToptionsForm& form) {
      EXPECT_EQ(form.controls.BookmarkFieldButton, c.caption) << c.widthAtOpen;
      form.BookmarkFieldButtonClick();
      for (int view = 0; view < 2; ++view)
        EXPECT_EQ(scene.host.marginWidth(view, 1), c.widthAfterClick) << c.widthAtOpen;
      EXPECT_NE(form.controls.BookmarkFieldButton, c.caption);
      form.BookmarkFieldButtonClick();
      EXPECT_EQ(form.controls.BookmarkFieldButton, c.caption);
      // The third click leaves the margin different from how it was at opening: 16 goes to 0, 16,
      // then 0. Without it, a Cancel that restored the margin would go unnoticed.
      form.BookmarkFieldButtonClick();
      form.CancelButtonClick();  // not a setting: Cancel leaves the margin as it is now
    });
    for (int view = 0; view < 2; ++view)
      EXPECT_EQ(scene.host.marginWidth(view, 1), c.widthAfterClick) << c.widthAtOpen;
  }
}

// Numbers outside the range are clamped, so 300 in 0 to 255 gives 255, while text that is not one
// whole integer gives no value instead of 0. The twenty nines overflow even 64 bits, whereas
// -99999999999 overflows only int; both must still end at the nearer limit.
TEST(SpinEditValue, ReadsSignedIntegersIntoTheRange) {
  struct {
    const wchar_t* text;
    int min, max;
    std::optional<int> value;
  } cases[] = {
      {L"42", 0, 255, 42},
      {L"  -7 ", INT_MIN, INT_MAX, -7},
      {L"+3", 0, 255, 3},
      {L"300", 0, 255, 255},
      {L"-5", 0, 255, 0},
      {L"99999999999999999999", INT_MIN, INT_MAX, INT_MAX},
      {L"-99999999999", INT_MIN, INT_MAX, INT_MIN},
      {L"", 0, 255, std::nullopt},
      {L"-", INT_MIN, INT_MAX, std::nullopt},
      {L"12a", 0, 255, std::nullopt},
      {L"1 2", 0, 255, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ui::SpinEditValue(c.text, c.min, c.max), c.value)
        << testing::PrintToString(std::wstring(c.text));
  }
}

}  // namespace
