// The demo host: the host simulator put into real windows. A main window with a Plugins menu,
// a toolbar strip, two editor views with their tab strips side by side, and a docking area at
// the bottom. Plug-in DLLs are loaded as the host loads them, and the messages they send or post
// to the main and editor windows reach the model.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dock_area_win.h"
#include "editor_view_win.h"
#include "floating_container_win.h"
#include "plugin_loader_win.h"
#include "plugin_menu_win.h"
#include "sim/host_sim.h"
#include "tab_strip_win.h"
#include "theme_win.h"
#include "toolbar_strip_win.h"
#include "ui/bound_window_win.h"

namespace zarnhost {

class DemoHost final : public ui::BoundWindow {
 public:
  struct CreateArgs {
    std::vector<std::wstring> plugins;  // DLL paths, loaded in this order
    std::wstring configDir;             // empty: the model's default
    std::vector<sim::HostSim::StartupDocument> documents;
    std::wstring readyFile;    // written once the host is up and painted
    int exitAfterMs = 0;       // closes the host after this long; 0: never
    bool quitOnClose = false;  // the program's host: closing it ends the message loop
    RECT bounds{40, 40, 1140, 760};
    std::wstring title = L"Zarn demo host";
    // The host's dark mode at start: its own windows dark, dark editor colours, and plug-in
    // windows registered without DWS_USEOWNDARKMODE coloured by the host.
    bool darkMode = false;
  };

  DemoHost() = default;
  ~DemoHost() override;

  // Windows, model, plug-ins, menus, then the start-up the host goes through. False only when
  // the windows could not be made; plug-ins that fail to load are listed in errors().
  bool create(const CreateArgs& args);
  // The message loop, until WM_QUIT; answers its exit code.
  int run();
  // Handles the messages waiting in the queue, painting included; answers how many.
  int pump();
  // One message as the host's loop treats it: posted host and editor messages go to the model;
  // a message to a window registered as a modeless dialog, or to one of its children, goes to
  // IsDialogMessage and gets no shortcut; on any other message the host's shortcuts are
  // translated, and the rest is dispatched.
  void processMessage(MSG& msg);

  sim::HostSim& model() { return *model_; }
  HWND mainWindow() const { return hwnd(); }
  HWND editorWindow(int view) const { return editors_[view].hwnd(); }
  EditorView& editor(int view) { return editors_[view]; }
  TabStrip& tabStrip(int view) { return tabs_[view]; }
  DockArea& dockArea() { return dock_; }
  // The floating container with this number, or null before a window floated into it.
  FloatingContainer* floatingContainer(int container);
  ToolbarStrip& toolbar() { return toolbar_; }
  HMENU menuBar() const { return menuBar_; }
  HMENU pluginsMenu() const { return pluginsMenu_; }
  HACCEL accelerators() const { return accelerators_.get(); }
  const std::vector<std::wstring>& errors() const { return errors_; }
  HMODULE pluginModule(std::size_t index) const { return modules_.at(index).get(); }
  std::size_t pluginCount() const { return modules_.size(); }

  // The "Dark mode" item of the View menu (kDarkModeCommand): the host's windows, the editor's
  // colours and the plug-in windows it colours change at once, then the plug-ins are told.
  void setDarkMode(bool on);
  static constexpr UINT kDarkModeCommand = 101;
  // View > "Clone to Other View" and "Move to Other View": the current document in the other
  // view too, or there instead, as the editor does.
  static constexpr UINT kCloneCommand = 102;
  static constexpr UINT kMoveCommand = 103;

  // Places the children after a size change or when a view or the docking area appears.
  void layout();

 protected:
  LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  bool createWindows(const CreateArgs& args);
  void connectModel();
  void defineEditorDefaults();
  void loadPlugin(const std::wstring& path);
  void onModelChanged();
  void writeReadyFile();
  void discardQueuedMessages();
  void moveDockedWindow(const sim::DockedWindow& docked);
  void updateFloating();
  void runHostCommand(HostCommand command);
  void applyDarkMode(bool dark);

  Theme theme_;
  ToolbarStrip toolbar_;
  TabStrip tabs_[2];
  EditorView editors_[2];
  DockArea dock_;
  std::map<int, std::unique_ptr<FloatingContainer>> floating_;
  std::unique_ptr<sim::HostSim> model_;
  // Declared after the model's users and freed explicitly after the model: the model holds
  // the plug-ins' entry points.
  std::vector<PluginModule> modules_;
  Accelerators accelerators_;
  HMENU menuBar_ = nullptr;      // owned by the main window
  HMENU pluginsMenu_ = nullptr;  // owned by the menu bar
  std::vector<std::wstring> errors_;
  std::wstring readyFile_;
  std::wstring title_;
  bool quitOnClose_ = false;
  bool firstViewShown_ = true;
  bool secondViewShown_ = false;
  int focusedView_ = 0;
};

}  // namespace zarnhost
