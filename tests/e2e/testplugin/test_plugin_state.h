// What the e2e test plug-in saw and did. The plug-in exports testPluginState, which answers a
// pointer to its one instance, so tests can check the host's calls from the plug-in's side.
#pragma once

#include <cstdint>

#include "plugin/host_api.h"

namespace testplugin {

// Positions in the plug-in's command table.
enum Command : int { kCount = 0, kSeparator = 1, kTogglePanel = 2, kCheckedItem = 3 };
constexpr int kCommandCount = 4;

struct TestPluginState {
  static constexpr int kMaxNotifications = 512;

  int setInfoCalls = 0;
  host::THostHandles handles{};
  int countRuns = 0;
  int toggleRuns = 0;
  int checkedItemRuns = 0;
  bool checked = true;  // "Checked item" starts checked
  bool panelShown = false;
  int registrations = 0;  // NPPM_DMMREGASDCKDLG sent
  void* panel = nullptr;
  int dockedNotifications = 0;
  int dockedContainer = -1;  // from the high 16 bits of the docked notification
  void* dockedFrom = nullptr;
  int closeNotifications = 0;
  // Set by a test before the panel is first shown: how it registers and answers.
  std::uint32_t dockMask = host::kDockBottom;
  bool panelHasResultSlot = false;  // a dialog's DWLP_MSGRESULT slot
  std::intptr_t closeAnswer = 0;    // written into that slot on the close notification
  bool closeByCommand = true;       // the close notification posts the panel's command
  bool registerModeless = false;    // NPPM_MODELESSDIALOG for the panel
  bool withControls = false;        // the panel gets `edit` and `list`
  // What the panel saw: being hidden (WM_SHOWWINDOW), floating, its list's custom drawing.
  int hiddenByShowWindow = 0;
  int floatNotifications = 0;
  int floatContainer = -1;
  void* floatingFrame = nullptr;  // the parent of the panel's parent when it floated
  int customDraws = 0;
  void* list = nullptr;  // a list view child of the panel
  void* edit = nullptr;  // an edit child, standing for a note editor
  int toolbarIconsAdded = 0;
  void* toolbarBitmap = nullptr;
  // Codes and ids of the records beNotified received, in order; the count goes on past the
  // capacity.
  int notificationCount = 0;
  std::uint32_t notificationCodes[kMaxNotifications] = {};
  std::uintptr_t notificationIds[kMaxNotifications] = {};
};

using TestPluginStateFn = TestPluginState* (*)();

}  // namespace testplugin
