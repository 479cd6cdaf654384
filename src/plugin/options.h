// The options dialog's behaviour: which control shows which setting, the live preview of every
// change in both editor views, and its Ok, Cancel, Defaults and bookmark-margin buttons. The
// window that shows these controls (options_dialog_win) only mirrors `controls` and calls the
// handlers; everything the dialog decides is here, so it runs against the host simulator too.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "plugin/settings.h"

class tpanel;

// What the dialog's controls hold.
struct tOptionsControls {
  int MarkerComboBox = -1;           // item index in markerSymbols order; -1: no item selected
  int BackgroundMarkerColorBox = 0;  // the selected colour, special entries' values included
  int ForegroundMarkerColorBox = 0;
  // Spin edits hold no value while their text is empty or not a number.
  std::optional<int> TransparencyMarkerSpinEdit;
  bool colorsNPPcheckbox = false;
  bool keepBookmarksCheckbox = false;  // "Keep bookmarks of closed and reloaded files"
  bool closedFilesCheckbox = false;    // "Closed files", enabled while bookmarks are kept
  std::optional<int> reactTxtChangesSpinEdit;
  int PositionComboBox = 0;          // 0 "Top", 1 "Center"; -1: no item selected
  std::wstring BookmarkFieldButton;  // "Visible" or "Hidden"
};

enum tModalResult { mrNone, mrOk, mrCancel };

class ToptionsForm {
 public:
  static constexpr int kTransparencyMin = 0;
  static constexpr int kTransparencyMax = 255;
  static constexpr int kBookmarkMargin = 1;
  static constexpr int kBookmarkMarginWidth = 16;

  explicit ToptionsForm(tpanel& owner) : panel_(owner) {}

  // Fills the controls from the settings and reads whether the bookmark margin is shown; the
  // settings as they are now are what Cancel returns to.
  void FormCreate();
  void settings2control();
  void control2settings();
  // A control changed: the settings follow it and the editor views show it at once.
  void applySettings();
  void OkButtonClick();
  void CancelButtonClick();
  void DefaultButtonClick();
  void BookmarkFieldButtonClick();

  tOptionsControls controls;
  // Set while settings2control writes the controls, so that their change events are ignored.
  bool controlChanging = false;
  // Set by Ok and Cancel: the dialog closes with it.
  tModalResult ModalResult = mrNone;
  // After settings2control has written `controls`, for the window to show them (called while
  // controlChanging is still set).
  std::function<void()> OnControlsChanged;

 private:
  // The settings this dialog edits go back to `from`; the scope, the two hide toggles and
  // whether the panel is wanted are not the dialog's and keep their current values.
  static void restoreDialogSettings(const tSettings& from);

  tpanel& panel_;
  tSettings opened_;  // the settings in force when the dialog opened
};
