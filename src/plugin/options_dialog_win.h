// The options dialog's window: a modal dialog whose controls mirror a ToptionsForm and hand it
// every change and click.
#pragma once

#include <windows.h>

#include <functional>

#include "plugin/options.h"

// Control ids, for whoever drives the dialog by its windows.
enum OptionsControlId : WORD {
  kOptionsBookmarksGroup = 100,
  kOptionsPanelGroup,
  kOptionsFirstLabel = 110,  // the eight labels in order, from "Bookmark field:"
  kOptionsBookmarkField = 200,
  kOptionsMarker,
  kOptionsBackground,
  kOptionsForeground,
  kOptionsTransparency,
  kOptionsTransparencyArrows,
  kOptionsColorsNpp,
  kOptionsReaction,
  kOptionsReactionArrows,
  kOptionsPosition,
  kOptionsKeepBookmarks,
  kOptionsOk,
  kOptionsDefaults,
  kOptionsCancel = IDCANCEL,  // Escape presses it
};

// Shows the dialog over `form` (after its FormCreate), owned by `owner`, and returns when it
// closed with the form's ModalResult. `onShown`, when given, runs once the dialog is shown with
// its controls filled, inside the dialog's own loop.
tModalResult ShowOptionsDialog(ToptionsForm& form, HWND owner,
                               std::function<void(HWND dialog)> onShown = {});
