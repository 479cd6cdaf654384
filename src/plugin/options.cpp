// The options dialog's controls, settings and buttons.
#include "plugin/options.h"

#include <iterator>

#include "plugin/host_seam.h"
#include "plugin/panel.h"
#include "plugin/plugin_state.h"

namespace {

constexpr const wchar_t* kVisible = L"Visible";
constexpr const wchar_t* kHidden = L"Hidden";

int markerIndexOf(int value) {
  for (std::size_t i = 0; i < std::size(markerSymbols); ++i) {
    if (markerSymbols[i].value == value) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

void ToptionsForm::FormCreate() {
  opened_ = settings;
  settings2control();
  const host::LResult width =
      host::send(current.editor, host::SCI_GETMARGINWIDTHN, kBookmarkMargin, 0);
  controls.BookmarkFieldButton = width > 0 ? kVisible : kHidden;
  if (OnControlsChanged) OnControlsChanged();
}

void ToptionsForm::settings2control() {
  controlChanging = true;
  controls.colorsNPPcheckbox = settings.ColorsNPP;
  controls.keepBookmarksCheckbox = settings.KeepBookmarks;
  controls.PositionComboBox = settings.ScreenPosition <= 1 ? settings.ScreenPosition : -1;
  controls.reactTxtChangesSpinEdit = settings.ReactTxtChanges;
  controls.MarkerComboBox = markerIndexOf(settings.Marker);
  controls.BackgroundMarkerColorBox = settings.BackgroundMarker;
  controls.ForegroundMarkerColorBox = settings.ForegroundMarker;
  // -1 leaves the editor's alpha alone and is no value of the 0 to 255 control: it shows
  // empty and stays -1 until a value is typed.
  const int alpha = settings.TransparencyMarker;
  if (alpha >= kTransparencyMin && alpha <= kTransparencyMax) {
    controls.TransparencyMarkerSpinEdit = alpha;
  } else {
    controls.TransparencyMarkerSpinEdit.reset();
  }
  if (OnControlsChanged) OnControlsChanged();
  controlChanging = false;
}

void ToptionsForm::control2settings() {
  const int marker = controls.MarkerComboBox;
  if (marker >= 0 && marker < static_cast<int>(std::size(markerSymbols))) {
    settings.Marker = markerSymbols[marker].value;
  }
  settings.BackgroundMarker = controls.BackgroundMarkerColorBox;
  settings.ForegroundMarker = controls.ForegroundMarkerColorBox;
  if (const auto alpha = controls.TransparencyMarkerSpinEdit;
      alpha && *alpha >= kTransparencyMin && *alpha <= kTransparencyMax) {
    settings.TransparencyMarker = *alpha;
  }
  settings.ColorsNPP = controls.colorsNPPcheckbox;
  settings.KeepBookmarks = controls.keepBookmarksCheckbox;
  // Any value: a negative one switches off the reaction to typing.
  if (controls.reactTxtChangesSpinEdit)
    settings.ReactTxtChanges = *controls.reactTxtChangesSpinEdit;
  if (controls.PositionComboBox == 0 || controls.PositionComboBox == 1) {
    settings.ScreenPosition = static_cast<std::uint8_t>(controls.PositionComboBox);
  }
}

void ToptionsForm::applySettings() {
  if (controlChanging) return;
  control2settings();
  panel_.ApplySettings();
}

void ToptionsForm::OkButtonClick() {
  // A failed write is told to the user by the panel; the settings stay in force all the same.
  panel_.saveSettings();
  ModalResult = mrOk;
}

void ToptionsForm::restoreDialogSettings(const tSettings& from) {
  settings.Marker = from.Marker;
  settings.BackgroundMarker = from.BackgroundMarker;
  settings.ForegroundMarker = from.ForegroundMarker;
  settings.TransparencyMarker = from.TransparencyMarker;
  settings.ColorsNPP = from.ColorsNPP;
  settings.KeepBookmarks = from.KeepBookmarks;
  settings.ReactTxtChanges = from.ReactTxtChanges;
  settings.ScreenPosition = from.ScreenPosition;
}

void ToptionsForm::CancelButtonClick() {
  // The values in force when the dialog opened are those last saved (every change of them is
  // saved by Ok), and they stay right when a save failed or there is no file to read back.
  restoreDialogSettings(opened_);
  panel_.ApplySettings();
  ModalResult = mrCancel;
}

void ToptionsForm::DefaultButtonClick() {
  // Only the settings: the file, and the notes in it, are not touched until Ok.
  restoreDialogSettings(tSettings());
  panel_.ApplySettings();
  settings2control();
}

void ToptionsForm::BookmarkFieldButtonClick() {
  const bool show = controls.BookmarkFieldButton == kHidden;
  for (int view = 0; view < 2; ++view) {
    host::send(editorOfView(view), host::SCI_SETMARGINWIDTHN, kBookmarkMargin,
               show ? kBookmarkMarginWidth : 0);
  }
  controls.BookmarkFieldButton = show ? kVisible : kHidden;
  if (OnControlsChanged) OnControlsChanged();
}
