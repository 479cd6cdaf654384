// The list settings dialog's window: a modeless dialog owned by the list's top-level window,
// whose controls mirror a TListviewZarnSettings and hand it every change and click. The list
// that opens it frees it when it closes, by Ok, Cancel or its frame.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "listview/settings/list_menu_win.h"
#include "listview/settings/list_settings.h"

class TListViewZarn;

// Control ids, for whoever drives the dialog by its windows.
enum ListSettingsControlId : WORD {
  kLsColumnsEditor = 100,
  kLsCaption,
  kLsEdit,
  kLsWidth,
  kLsWidthArrows,
  kLsMinWidth,
  kLsMinWidthArrows,
  kLsMaxWidth,
  kLsMaxWidthArrows,
  kLsAutoWidth,
  kLsAlignment,
  kLsAlignHeader,
  kLsAlignImage,
  kLsUp,
  kLsDown,
  kLsFont = 200,
  kLsHeaderFontEnable,
  kLsHeaderFont,
  kLsColor,
  kLsHeaderColor,
  kLsStyle,
  kLsGlobalStyle,
  kLsSeClient,
  kLsSeBorder,
  kLsSeFontColor,
  kLsSeHeaderClient,
  kLsSeHeaderFontColor,
  kLsEditInterval = 300,
  kLsEditIntervalArrows,
  kLsFindInterval,
  kLsFindIntervalArrows,
  kLsPopupInterval,
  kLsPopupIntervalArrows,
  kLsZebraDeltaColor,
  kLsZebraDeltaColorArrows,
  kLsZebraColor,
  kLsZebra,
  kLsGridLines,
  kLsAutoWidthColumns,
  kLsShowColumnHeaders,
  kLsProfilesGroup = 400,
  kLsProfiles,
  kLsNewProfile,
  kLsRenameProfile,
  kLsDeleteProfile,
  kLsOk = 500,
  kLsSave,
  kLsDefault,
  kLsCancel = IDCANCEL,  // Escape presses it
  kLsFirstLabel = 600,
};

class TListSettingsDialogWin {
 public:
  TListSettingsDialogWin(TListViewZarn& lv, std::function<void(HWND dialog, bool add)> onRegister);
  ~TListSettingsDialogWin();
  TListSettingsDialogWin(const TListSettingsDialogWin&) = delete;
  TListSettingsDialogWin& operator=(const TListSettingsDialogWin&) = delete;

  // Makes the window over `owner` and shows it; false when it could not be made.
  bool Show(HWND owner);
  HWND hwnd() const;
  TListviewZarnSettings& form();
  // The window is gone: the owner frees the dialog here (nothing of it runs any more).
  std::function<void()> OnClosed;

 private:
  class Window;
  std::unique_ptr<Window> window_;
};
