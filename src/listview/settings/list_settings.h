// The list settings dialog's behaviour: which control shows which setting of one list view,
// the live preview of every change in the list, and its profile buttons, Ok, Save, Default and
// Cancel. The window (list_settings_dialog_win) only mirrors `controls` and calls the handlers;
// everything the dialog decides is here, so it runs against the recording list control too.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "listview/data/columns.h"
#include "listview/styles/appearance.h"
#include "listview/styles/styles.h"
#include "support/mem_ini_file_zarn.h"

class TListViewZarn;
class TListDialogs;

// One row of the columns editor: one design column of the list. Checked rows are the shown
// columns, in the order of the rows.
struct tSettingsColumnRow {
  bool checked = false;
  int designIndex = 0;   // the row's data: which design column it stands for
  std::wstring name;     // "Column": the design caption, its identity (not editable)
  std::wstring caption;  // "Caption"
  bool edit = false;     // "Edit"
  int width = 0;         // "Width"
  int minwidth = 0;      // "MinWidth"
  int maxwidth = 0;      // "MaxWidth"
  tAutoWidth AutoWidth = aNone;
  TAlignment alignment = taLeftJustify;
  TAlignment AlignHeader = taLeftJustify;
  tAlignImage AlignImage = imgLeft;
};

// What the dialog's controls hold.
struct tListSettingsControls {
  TFontData Font;  // the Font button's font
  std::wstring FontCaption;
  bool HeaderFontEnable = false;
  TFontData HeaderFont;  // the HeaderFont button's font
  std::wstring HeaderFontCaption;
  bool HeaderFontButtonEnabled = false;
  TColor Color = clWindow;
  TColor HeaderColor = clDefault;
  TColor ZebraColor = clDefault;
  // Spin edits hold no value while their text is empty or not a number.
  std::optional<int> ZebraDeltaColor;
  bool ZebraDeltaColorEnabled = false;
  std::optional<int> EditInterval;
  std::optional<int> FindInterval;
  std::optional<int> PopupInterval;
  TStyleElements StyleElements = kAllStyleElements;  // the five boxes as bits
  bool StyleElementsEnabled = false;
  bool ShowColumnHeaders = true;
  bool GridLines = false;
  bool AutoWidthColumns = true;
  bool Zebra = false;
  bool GlobalStyle = false;
  bool GlobalStyleEnabled = true;
  // The Color, HeaderColor and Style controls with their labels: enabled whenever the controls
  // are filled; the list's owner may disable them in OnSettingsEditorRead.
  bool ColorEnabled = true;
  bool HeaderColorEnabled = true;
  bool StyleEnabled = true;
  std::vector<std::wstring> StyleItems;  // the names of `styles`
  int Style = -1;                        // -1: nothing selected
  std::vector<std::wstring> ProfileItems;
  int Profile = -1;
  std::vector<tSettingsColumnRow> columns;  // the columns editor's rows, top to bottom
};

// The captions of the columns editor and of the enumerated cells.
extern const std::vector<std::wstring> kColumnsEditorCaptions;
extern const std::vector<std::wstring> kAutoWidthNames;
extern const std::vector<std::wstring> kAlignmentNames;
extern const std::vector<std::wstring> kAlignImageNames;

// "Segoe UI 9": the font name, a space and its size in points.
std::wstring fontCaption(const TFontData& font);

class TListviewZarnSettings {
 public:
  // `dialogs` asks the questions (the delete of a profile); `editProfileName` the name of a
  // new or renamed profile, empty when the user cancels.
  TListviewZarnSettings(TListViewZarn& lv, TListDialogs& dialogs,
                        std::function<std::wstring(const std::wstring&)> editProfileName);

  TListViewZarn& lv() const { return lv_; }

  void FormCreate();
  void settings2control();
  void profiles2control();
  // A control changed: the list takes every control's value at once.
  void control2settings();

  // The handlers of the controls that do more than apply.
  void FontChosen(bool header, const TFontData& font);
  void HeaderFontEnableClick();
  void ZebraColorChange();
  void StyleChange();
  void ProfilesChange();
  void NewProfileClick();
  void RenameProfileBitBtnClick();
  void DeleteProfileBitBtnClick();
  // A row moved in the columns editor, from position `from` to `to`.
  void MoveColumnRow(int from, int to);
  void OkBitBtnClick();
  void SaveBitBtnClick();
  void CancelButtonClick();
  void DefaultButtonClick();

  tListSettingsControls controls;
  // Set while the controls are filled from the list: their changes are not applied.
  bool UpdatingCtrl = false;
  // Set by Ok and Cancel: the dialog is to close and be freed.
  bool Released = false;
  std::vector<tstyle> styles;  // parallel to controls.StyleItems
  std::vector<std::wstring> profilesList;
  // After settings2control or profiles2control wrote `controls`, for the window to show them
  // (called while UpdatingCtrl is still set).
  std::function<void()> OnControlsChanged;

 private:
  void refreshHeaderFontButton();
  void refreshZebraDelta();
  void fillColumnRows();
  tcolumns columnLayout() const;
  void showControls();
  std::wstring chosenProfile() const;

  TListViewZarn& lv_;
  TListDialogs& dialogs_;
  std::function<std::wstring(const std::wstring&)> editProfileName_;
};
