// The demo host's main window and message loop. The order of create() is the host's: windows,
// then the model that answers for them, then the plug-ins and their menus, then start-up.
#include "demo_host_win.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <exception>

#include "command_line.h"
#include "plugin_dark_mode_win.h"
#include "start_files_win.h"
#include "ui/gdi_win.h"

namespace zarnhost {

namespace {

constexpr wchar_t kClassName[] = L"ZarnHostMain";
constexpr UINT kExitCommand = 100;
constexpr UINT_PTR kReadyTimer = 1;
constexpr UINT_PTR kExitTimer = 2;
// Long enough that the first paint of every window is done before the ready file appears:
// timers come out of the queue after paints.
constexpr UINT kReadyDelayMs = 100;
constexpr unsigned kFirstEditorMessage = 2000;
constexpr unsigned kLastEditorMessage = 2999;
constexpr int kViewGap = 4;

// The bookmark marker as the host defines it before any plug-in runs: a blue circle.
constexpr int kBookmarkSymbol = 0;
constexpr int kBookmarkFore = 0x9A4E1F;  // 0xBBGGRR
constexpr int kBookmarkBack = 0xE8864A;
// The editor's default colours in each mode.
constexpr int kLightFore = 0x1E1E1E;
constexpr int kLightBack = 0xFFFFFF;
constexpr int kDarkFore = 0xDCDCDC;
constexpr int kDarkBack = 0x202020;

// The range is 0x0400 to 0x7FFF. Such messages to the main window go to the model: posted ones
// from processMessage, sent ones from handleMessage. discardQueuedMessages uses the same limits.
bool IsHostMessage(UINT msg) {
  // WM_APP and up stay the host's own.
  return msg >= WM_USER && msg < WM_APP;
}

bool IsEditorMessage(UINT msg) {
  return msg >= kFirstEditorMessage && msg <= kLastEditorMessage;
}

// A plug-in's private editor: a hidden child of the parent the plug-in gave, which hands the
// editor messages to the model as the views do. The model rides in the window's user data.
LRESULT CALLBACK PrivateEditorProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  try {
    if (msg == WM_NCCREATE) {
      auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* model = reinterpret_cast<sim::HostSim*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (model != nullptr && IsEditorMessage(msg)) return model->send(window, msg, wParam, lParam);
  } catch (...) {
    // Nothing may escape into the message loop.
  }
  return DefWindowProcW(window, msg, wParam, lParam);
}

HWND CreatePrivateEditor(HWND parent, sim::HostSim* model) {
  static const wchar_t* const kPrivateEditorClass = L"ZarnHostPrivateEditor";
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = PrivateEditorProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kPrivateEditorClass;
  RegisterClassExW(&wc);  // fails harmlessly once registered
  return CreateWindowExW(0, kPrivateEditorClass, L"", WS_CHILD, 0, 0, 0, 0, parent, nullptr,
                         GetModuleHandleW(nullptr), model);
}

void PrintError(const std::wstring& text) {
  std::fwprintf(stderr, L"zarnhost: %ls\n", text.c_str());
  std::fflush(stderr);
}

}  // namespace

DemoHost::~DemoHost() {
  // The plug-ins' private editors live under windows of theirs: they must not outlive the model.
  if (model_) {
    for (const sim::PrivateEditor& editor : model_->privateEditors())
      DestroyWindow(static_cast<HWND>(editor.window));
  }
  if (hwnd()) {
    discardQueuedMessages();
    // Children first, the plug-ins' docked windows among them, while their DLLs are loaded.
    DestroyWindow(hwnd());
  }
  model_.reset();
  modules_.clear();
}

// Returns false only when the theme or a window cannot be made; a plug-in that does not load is
// recorded by loadPlugin and start-up goes on.
bool DemoHost::create(const CreateArgs& args) {
  quitOnClose_ = args.quitOnClose;
  readyFile_ = ToWindowsPath(args.readyFile);
  title_ = args.title;
  // The editor registers the common controls before it loads plug-ins; some plug-ins make list
  // views and tool bars without doing it themselves.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES |
                                                      ICC_BAR_CLASSES | ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
  if (!theme_.create() || !createWindows(args)) return false;

  model_ = std::make_unique<sim::HostSim>(
      host::THostHandles{hwnd(), {editors_[0].hwnd(), editors_[1].hwnd()}});
  // The callbacks are set before the model is first used: the setDarkMode call below reaches the
  // windows only through onDarkMode.
  connectModel();
  defineEditorDefaults();
  model_->setPluginsMenu(pluginsMenu_);
  // Before any plug-in is loaded: nobody is told.
  model_->setDarkMode(args.darkMode);
  if (!args.configDir.empty()) model_->setPluginsConfigDir(ToWindowsPath(args.configDir));

  for (const std::wstring& path : args.plugins)
    loadPlugin(path);
  // Built once, when every plug-in has added its commands; onShortcutsChanged rebuilds the table
  // later. The menu bar is redrawn because submenus were added after the window was made.
  accelerators_.build(*model_);
  DrawMenuBar(hwnd());

  layout();
  ShowWindow(hwnd(), SW_SHOW);
  model_->startUp(args.documents);
  SetFocus(editors_[model_->currentView()].hwnd());
  onModelChanged();
  // RDW_UPDATENOW paints before the call returns, so the ready timer starts with the windows
  // already drawn.
  RedrawWindow(hwnd(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  if (!readyFile_.empty()) SetTimer(hwnd(), kReadyTimer, kReadyDelayMs, nullptr);
  if (args.exitAfterMs > 0)
    SetTimer(hwnd(), kExitTimer, static_cast<UINT>(args.exitAfterMs), nullptr);
  return true;
}

bool DemoHost::createWindows(const CreateArgs& args) {
  menuBar_ = CreateMenu();
  HMENU fileMenu = CreatePopupMenu();
  pluginsMenu_ = CreatePopupMenu();
  HMENU viewMenu = CreatePopupMenu();
  AppendMenuW(fileMenu, MF_STRING, kExitCommand, L"E&xit");
  AppendMenuW(viewMenu, MF_STRING, kDarkModeCommand, L"&Dark mode");
  AppendMenuW(viewMenu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(viewMenu, MF_STRING, kCloneCommand, L"&Clone to Other View");
  AppendMenuW(viewMenu, MF_STRING, kMoveCommand, L"&Move to Other View");
  AppendMenuW(menuBar_, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(fileMenu), L"&File");
  AppendMenuW(menuBar_, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(viewMenu), L"&View");
  AppendMenuW(menuBar_, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(pluginsMenu_),
              L"&Plugins");

  ui::WindowCreateArgs window;
  window.className = kClassName;
  window.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  window.title = title_.c_str();
  window.bounds = args.bounds;
  window.menu = menuBar_;
  window.classStyle = 0;
  if (!createWindow(window)) {
    DestroyMenu(menuBar_);
    menuBar_ = pluginsMenu_ = nullptr;
    return false;
  }
  bool ok = toolbar_.create(hwnd(), &theme_);
  for (int view = 0; view < 2; ++view) {
    ok = ok && tabs_[view].create({hwnd(), view, &theme_});
    ok = ok && editors_[view].create({hwnd(), view, &theme_});
  }
  return ok && dock_.create({hwnd(), &theme_});
}

void DemoHost::connectModel() {
  sim::HostSim& model = *model_;
  toolbar_.attach(&model);
  dock_.attach(&model);
  for (int view = 0; view < 2; ++view) {
    tabs_[view].attach(&model);
    editors_[view].attach(&model);
  }
  model.onChange = [this] { onModelChanged(); };
  model.onDockRegistered = [this](const sim::DockedWindow& docked) {
    dock_.adopt(docked);
    if (docked.themedByHost) ThemePluginWindow(static_cast<HWND>(docked.window), model_.get());
    layout();
  };
  model.onDockVisibility = [this](const sim::DockedWindow&) {
    layout();
    updateFloating();
  };
  model.onDockContainer = [this](const sim::DockedWindow& docked) { moveDockedWindow(docked); };
  model.onDockCaption = [this](const sim::DockedWindow&) {
    dock_.updateCaptions();
    updateFloating();
  };
  // The docking manager reads the answer to its close notification from the window's dialog
  // result slot; a window registered without that slot reads as 0.
  model.readMessageResult = [](host::Window window) -> host::LResult {
    SetLastError(0);
    return GetWindowLongPtrW(static_cast<HWND>(window), DWLP_MSGRESULT);
  };
  model.showWindow = [](host::Window window, bool shown) {
    ShowWindow(static_cast<HWND>(window), shown ? SW_SHOWNA : SW_HIDE);
  };
  model.onShortcutsChanged = [this] {
    accelerators_.build(*model_);
    UpdateShortcutTexts(menuBar_, *model_);
  };
  dock_.onCaptionDoubleClick = [this](HWND window) { model_->floatDockedWindow(window); };
  model.onMenuCheck = [this](int cmdId, bool checked) {
    CheckMenuItem(menuBar_, static_cast<UINT>(cmdId),
                  MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
  };
  model.onToolbarIcon = [this](const sim::ToolbarButton& button) { toolbar_.addButton(button); };
  model.onDarkMode = [this](bool dark) { applyDarkMode(dark); };
  model.onThemeRequest = [this](const sim::ThemeRequest& request) {
    ThemePluginDialog(static_cast<HWND>(request.window), *model_);
  };
  // A file the plug-in asks to open comes from the disk.
  model.readFile = [](const std::wstring& path) -> std::optional<std::string> {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) return std::nullopt;
    return bytes;
  };
  model.makeEditorWindow = [this](host::Window parent) -> host::Window {
    return CreatePrivateEditor(static_cast<HWND>(parent), model_.get());
  };
  model.sendToWindow = [](host::Window window, unsigned msg, host::WParam wParam,
                          host::LParam lParam) -> host::LResult {
    return SendMessageW(static_cast<HWND>(window), msg, wParam, lParam);
  };
}

// Goes through the model rather than to applyDarkMode, so that the plug-ins hear of the switch as
// well.
void DemoHost::setDarkMode(bool on) {
  if (model_) model_->setDarkMode(on);
}

void DemoHost::applyDarkMode(bool dark) {
  // The host's own windows first, then the editor's theme (told as a style change), then the
  // plug-in windows it colours; the model tells the plug-ins of the switch after this.
  theme_.setDark(dark, model_->darkModeColors());
  CheckMenuItem(menuBar_, kDarkModeCommand, MF_BYCOMMAND | (dark ? MF_CHECKED : MF_UNCHECKED));
  model_->changeStyles(dark ? kDarkFore : kLightFore, dark ? kDarkBack : kLightBack);
  for (const sim::DockedWindow& docked : model_->dockedWindows()) {
    HWND window = static_cast<HWND>(docked.window);
    // Three cases: windows themed by the host are coloured for the new mode, windows with
    // DWS_USEOWNDARKMODE are left alone, and the rest get the host's theming taken off.
    if (docked.themedByHost) {
      ThemePluginWindow(window, model_.get());
    } else if ((docked.mask & host::DWS_USEOWNDARKMODE) == 0) {
      UnthemePluginWindow(window);
    }
  }
  if (hwnd()) {
    RedrawWindow(hwnd(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
  // Floating containers are owned by the main window but are not its children, so RDW_ALLCHILDREN
  // above does not reach them.
  for (auto& [number, floating] : floating_) {
    if (floating && floating->hwnd()) {
      RedrawWindow(floating->hwnd(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
  }
}

void DemoHost::defineEditorDefaults() {
  for (int view = 0; view < 2; ++view) {
    HWND editor = editors_[view].hwnd();
    const int marker = host::kBookmarkMarker;
    model_->send(editor, host::SCI_MARKERDEFINE, marker, kBookmarkSymbol);
    model_->send(editor, host::SCI_MARKERSETFORE, marker, kBookmarkFore);
    model_->send(editor, host::SCI_MARKERSETBACK, marker, kBookmarkBack);
  }
  // The log is for what plug-ins say; the host's own set-up is not part of it.
  model_->clearLog();
}

// Loads one DLL, hands its link to the model and gives it a submenu. A failure is kept in errors_
// and printed, and the caller goes on with the next path.
void DemoHost::loadPlugin(const std::wstring& path) {
  std::wstring error;
  std::optional<LoadedPlugin> plugin = LoadPluginDll(path, error);
  if (!plugin) {
    errors_.push_back(error);
    PrintError(error);
    return;
  }
  // The module is stored before the model calls into the plug-in, so the DLL stays loaded for as
  // long as the model holds its functions.
  modules_.push_back(std::move(plugin->module));
  // New commands are appended, so those from this index on belong to this plug-in: with 5 before
  // and 8 after, the entries 5, 6 and 7.
  const std::size_t first = model_->commands().size();
  model_->loadPlugin(std::move(plugin->link));

  const std::vector<sim::Command>& commands = model_->commands();
  // Pointers into the model's own vector; loading another plug-in can move its elements, so they
  // must not be kept.
  std::vector<const sim::Command*> own;
  for (std::size_t i = first; i < commands.size(); ++i)
    own.push_back(&commands[i]);
  std::wstring name = own.empty() ? std::wstring() : own.front()->pluginName;
  if (name.empty() && !model_->plugins().empty() && model_->plugins().back().getName) {
    const wchar_t* reported = model_->plugins().back().getName();
    if (reported) name = reported;
  }
  // The last resort is the file name: C:\p\x.dll gives x.dll. Without a separator npos + 1 is 0
  // and the whole path is used.
  if (name.empty()) name = path.substr(path.find_last_of(L"\\/") + 1);
  AddPluginSubmenu(pluginsMenu_, name, own);
}

// Ends when GetMessageW returns 0 for WM_QUIT, whose wParam is the exit code given to
// PostQuitMessage, or -1 for an error.
int DemoHost::run() {
  MSG msg{};
  while (true) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) break;
    processMessage(msg);
  }
  return static_cast<int>(msg.wParam);
}

int DemoHost::pump() {
  int handled = 0;
  MSG msg{};
  // A bound keeps a window that repaints itself forever from hanging a test.
  while (handled < 100000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // PeekMessageW has removed the quit message; posting it again lets an outer loop such as
      // run() still end.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    processMessage(msg);
    ++handled;
  }
  return handled;
}

// Routes one message in a fixed order: posted host and editor messages to the model, then modeless
// dialogs, then shortcuts, then ordinary dispatch. Exceptions are caught and printed so that one
// failing message does not end the loop.
void DemoHost::processMessage(MSG& msg) {
  try {
    if (model_ && msg.hwnd) {
      const bool toHost = msg.hwnd == hwnd() && IsHostMessage(msg.message);
      // The editors' range is narrower than the host's: 1500 goes to the model for the main window
      // but takes the ordinary route for an editor.
      const bool toEditor = (msg.hwnd == editors_[0].hwnd() || msg.hwnd == editors_[1].hwnd()) &&
                            IsEditorMessage(msg.message);
      if (toHost || toEditor) {
        model_->deliverPosted(msg.hwnd, msg.message, msg.wParam, msg.lParam);
        return;
      }
    }
    if (model_) {
      // A copy: the dialog procedure may register or remove windows.
      const std::vector<host::Window> dialogs = model_->modelessDialogs();
      for (host::Window dialog : dialogs) {
        HWND window = static_cast<HWND>(dialog);
        // The copy can name a window that is already destroyed, hence IsWindow. When
        // IsDialogMessageW returns true it has processed the message itself, and going on would
        // handle it twice.
        if (IsWindow(window) && IsDialogMessageW(window, &msg)) return;
      }
    }
    HWND main = hwnd();
    if (main && accelerators_.get() && TranslateAcceleratorW(main, accelerators_.get(), &msg)) {
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarnhost: message 0x%04X failed: %s\n", msg.message, e.what());
  } catch (...) {
    std::fprintf(stderr, "zarnhost: message 0x%04X failed\n", msg.message);
  }
}

void DemoHost::discardQueuedMessages() {
  MSG msg{};
  for (HWND window : {hwnd(), editors_[0].hwnd(), editors_[1].hwnd()}) {
    // The null test is needed: PeekMessageW with a null window takes messages of every window on
    // the thread. The range also covers the editors' 2000 to 2999.
    while (window && PeekMessageW(&msg, window, WM_USER, WM_APP - 1, PM_REMOVE)) {
    }
  }
}

void DemoHost::runHostCommand(HostCommand command) {
  if (!model_) return;
  const int view = model_->currentView();
  HWND editor = editors_[view].hwnd();
  switch (command) {
    case kCopy:
    case kCut:
    case kPaste: {
      HWND focus = GetFocus();
      const UINT msg = command == kCopy ? WM_COPY : command == kCut ? WM_CUT : WM_PASTE;
      // Clipboard commands go to the focused window, so a text field in a plug-in's panel gets its
      // own copy or paste; the return leaves the focus there.
      if (focus) SendMessageW(focus, msg, 0, 0);
      return;
    }
    case kSelectAll:
      editors_[view].selectAll();
      break;
    case kUndo:
      model_->undo(view);
      break;
    case kRedo:
      model_->redo(view);
      break;
    case kDuplicateLine:
      model_->duplicateLine(view);
      break;
  }
  // The editing commands work on the current editor and leave the focus in it, wherever it
  // was: a key typed next goes to the document.
  SetFocus(editor);
  InvalidateRect(editor, nullptr, FALSE);
}

FloatingContainer* DemoHost::floatingContainer(int container) {
  auto it = floating_.find(container);
  return it == floating_.end() ? nullptr : it->second.get();
}

void DemoHost::moveDockedWindow(const sim::DockedWindow& docked) {
  if (!docked.floating()) {
    dock_.adopt(docked);
  } else {
    FloatingContainer* floating = floatingContainer(docked.container);
    if (!floating) {
      auto made = std::make_unique<FloatingContainer>();
      RECT main{};
      GetWindowRect(hwnd(), &main);
      FloatingContainer::CreateArgs args;
      args.owner = hwnd();
      args.theme = &theme_;
      args.model = model_.get();
      args.container = docked.container;
      // Cascades the containers: the first opens 60 pixels from the main window's corner, the next
      // 90, then 120.
      const int offset = 60 + 30 * (docked.container - host::kFirstFloatingContainer);
      args.bounds = RECT{main.left + offset, main.top + offset, main.left + offset + 420,
                         main.top + offset + 280};
      if (!made->create(args)) return;
      made->area().onCaptionDoubleClick = [this](HWND window) { model_->dockDockedWindow(window); };
      floating = made.get();
      floating_[docked.container] = std::move(made);
    }
    floating->area().adopt(docked);
  }
  layout();
  updateFloating();
}

void DemoHost::updateFloating() {
  for (auto& [number, floating] : floating_)
    floating->update();
}

// Places the child windows from top to bottom: toolbar, tabs and editors, dock. It can run from
// WM_SIZE before the model exists, and then counts the first view as the only one shown.
void DemoHost::layout() {
  if (!hwnd()) return;
  RECT client{};
  GetClientRect(hwnd(), &client);
  const int width = client.right;
  const int height = client.bottom;
  int top = 0;
  SetWindowPos(toolbar_.hwnd(), nullptr, 0, 0, width, toolbar_.height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
  top += toolbar_.height();

  const bool dockShown = dock_.hasVisible();
  // A third of the height within limits: 600 gives 200, 300 gives 120 instead of 100, and 1200
  // gives 280 instead of 400.
  const int dockHeight = dockShown ? std::clamp(height / 3, 120, 280) : 0;
  const int viewsBottom = dockShown ? height - dockHeight - kViewGap : height;
  firstViewShown_ = !model_ || model_->viewVisible(0);
  secondViewShown_ = model_ && model_->viewVisible(1);
  const bool both = firstViewShown_ && secondViewShown_;
  // With a width of 804 each view gets 400 pixels: the first ends at 400 and the second runs from
  // 404 to 804.
  const int firstWidth = both ? (width - kViewGap) / 2 : width;
  const int tabHeight = tabs_[0].height();

  auto place = [&](int view, int left, int right, bool shown) {
    const UINT show = shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
    SetWindowPos(tabs_[view].hwnd(), nullptr, left, top, right - left, tabHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE | show);
    // In a very short window the space left can be negative; the editor then gets height 0.
    SetWindowPos(editors_[view].hwnd(), nullptr, left, top + tabHeight, right - left,
                 std::max(0, viewsBottom - top - tabHeight), SWP_NOZORDER | SWP_NOACTIVATE | show);
  };
  // A hidden view's windows are hidden; the view shown alone takes the whole width.
  if (firstViewShown_) {
    place(0, 0, firstWidth, true);
    place(1, both ? firstWidth + kViewGap : width, width, secondViewShown_);
  } else {
    place(0, 0, 0, false);
    place(1, 0, width, true);
  }

  SetWindowPos(dock_.hwnd(), nullptr, 0, height - dockHeight, width, dockHeight,
               SWP_NOZORDER | SWP_NOACTIVATE | (dockShown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  dock_.layout();
  // Erases too, since the gaps between the views are painted only by WM_ERASEBKGND.
  InvalidateRect(hwnd(), nullptr, TRUE);
}

void DemoHost::onModelChanged() {
  if (!model_) return;
  if (model_->viewVisible(1) != secondViewShown_ || model_->viewVisible(0) != firstViewShown_) {
    layout();
  }
  const int view = model_->currentView();
  if (view != focusedView_) {
    // The editor follows the current view, as when a document opens into the other view; a
    // plug-in window that has the focus keeps it.
    focusedView_ = view;
    if (GetFocus() == editors_[1 - view].hwnd()) SetFocus(editors_[view].hwnd());
  }
  for (int view = 0; view < 2; ++view) {
    InvalidateRect(tabs_[view].hwnd(), nullptr, FALSE);
    InvalidateRect(editors_[view].hwnd(), nullptr, FALSE);
  }
  std::wstring title = title_;
  if (model_->tabCount(view) > 0) {
    const std::wstring& path = model_->currentDocument(view).path;
    if (!path.empty()) title = path + L" - " + title_;
  }
  wchar_t current[512] = {};
  GetWindowTextW(hwnd(), current, 512);
  if (title != current) SetWindowTextW(hwnd(), title.c_str());
}

void DemoHost::writeReadyFile() {
  // Share mode 0 keeps other processes from opening the file until it is closed, so a reader does
  // not find it half written; CREATE_ALWAYS replaces an old one.
  HANDLE file = CreateFileW(readyFile_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    PrintError(L"cannot write the ready file " + readyFile_);
    return;
  }
  const char text[] = "ready\n";
  DWORD written = 0;
  WriteFile(file, text, sizeof(text) - 1, &written, nullptr);
  CloseHandle(file);
}

LRESULT DemoHost::handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (IsHostMessage(msg)) return model_ ? model_->send(hwnd(), msg, wParam, lParam) : 0;
  switch (msg) {
    case WM_SIZE:
      layout();
      return 0;
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(hwnd(), &client);
      ui::FillSolid(reinterpret_cast<HDC>(wParam), client, theme_.colors.edge);
      return 1;
    }
    case WM_SETFOCUS:
      if (model_) SetFocus(editors_[model_->currentView()].hwnd());
      return 0;
    case WM_COMMAND:
      if (lParam != 0) return 0;  // from a control, not the menu or a shortcut
      if (LOWORD(wParam) == kExitCommand) {
        PostMessageW(hwnd(), WM_CLOSE, 0, 0);
      } else if (LOWORD(wParam) == kDarkModeCommand) {
        setDarkMode(!(model_ && model_->darkMode()));
      } else if (LOWORD(wParam) == kCloneCommand || LOWORD(wParam) == kMoveCommand) {
        if (model_) {
          if (LOWORD(wParam) == kCloneCommand) {
            model_->cloneToOtherView();
          } else {
            model_->moveToOtherView();
          }
          SetFocus(editors_[model_->currentView()].hwnd());
        }
      } else if (LOWORD(wParam) >= kSelectAll && LOWORD(wParam) <= kPaste) {
        runHostCommand(static_cast<HostCommand>(LOWORD(wParam)));
      } else if (model_) {
        model_->runCommand(LOWORD(wParam));
      }
      return 0;
    case WM_TIMER:
      if (wParam == kReadyTimer) {
        KillTimer(hwnd(), kReadyTimer);
        writeReadyFile();
      } else if (wParam == kExitTimer) {
        KillTimer(hwnd(), kExitTimer);
        PostMessageW(hwnd(), WM_CLOSE, 0, 0);
      }
      return 0;
    case WM_CLOSE:
      if (model_) model_->shutDown();
      DestroyWindow(hwnd());
      return 0;
    case WM_DESTROY:
      if (quitOnClose_) PostQuitMessage(0);
      return 0;
    default:
      return defaultProc(msg, wParam, lParam);
  }
}

}  // namespace zarnhost
