// Win32 timers, message boxes, resources, menus, the clipboard and the options dialog for the
// plug-in.
#include "plugin/platform_win.h"

#include <cstring>
#include <map>

#include "plugin/options_dialog_win.h"
#include "plugin/plugin_state.h"
#include "plugin/toolbar_icon_win.h"
#include "support/hint_window_win.h"
#include "support/text_win.h"
#include "ui/dpi_win.h"

namespace {

const wchar_t* const kTitle = L"Bookmarks@Zarn";

// The message a timer of no wait posts to the plug-in's message window.
constexpr UINT kTimerDue = WM_APP + 0x2A;

// A thread timer: it needs no window and fires in the host's message loop. Started with no wait
// it is a message posted to a message-only window of the plug-in's own instead: the loop takes it
// in its next turn, before input and painting, where a thread timer would wait its minimum of
// 10 ms and come after them.
class Win32Timer final : public tTimer {
 public:
  Win32Timer(std::function<void()> onTimer, HWND& postTo)
      : onTimer_(std::move(onTimer)), postTo_(postTo) {}
  ~Win32Timer() override { Stop(); }

  void Start(unsigned intervalMs) override {
    Stop();
    interval_ = intervalMs;
    if (intervalMs == 0 && postTo_ != nullptr) {
      token_ = ++lastToken();
      timers()[token_] = this;
      if (PostMessageW(postTo_, kTimerDue, static_cast<WPARAM>(token_), 0)) return;
      timers().erase(token_);
      token_ = 0;
    }
    id_ = SetTimer(nullptr, 0, intervalMs, &Win32Timer::proc);
    if (id_ != 0) timers()[id_] = this;
  }
  void Stop() override {
    if (token_ != 0) {
      // The message may still come: it finds no timer for its token.
      timers().erase(token_);
      token_ = 0;
    }
    if (id_ == 0) return;
    KillTimer(nullptr, id_);
    timers().erase(id_);
    id_ = 0;
  }
  bool Enabled() const override { return id_ != 0 || token_ != 0; }
  unsigned Interval() const override { return interval_; }

  // The posted message of a timer of no wait came.
  static void due(WPARAM token) noexcept { fire(static_cast<UINT_PTR>(token)); }

 private:
  // Thread timer ids and tokens of posted messages share the map: a token has the top bit set,
  // which no timer id of this thread has.
  static std::map<UINT_PTR, Win32Timer*>& timers() {
    static std::map<UINT_PTR, Win32Timer*> map;
    return map;
  }
  static UINT_PTR& lastToken() {
    static UINT_PTR token = UINT_PTR{1} << (sizeof(UINT_PTR) * 8 - 1);
    return token;
  }
  static void fire(UINT_PTR key) noexcept {
    try {
      auto it = timers().find(key);
      if (it == timers().end()) return;
      Win32Timer* timer = it->second;
      if (timer->token_ == key) {
        // One message, one call, as a timer that stops itself at its first tick.
        timers().erase(it);
        timer->token_ = 0;
      }
      if (timer->onTimer_) timer->onTimer_();
    } catch (...) {
      // Nothing may escape into the host's message loop.
    }
  }
  static void CALLBACK proc(HWND, UINT, UINT_PTR id, DWORD) noexcept { fire(id); }

  std::function<void()> onTimer_;
  HWND& postTo_;  // the platform's message window, null until made; not owned
  UINT_PTR id_ = 0;
  UINT_PTR token_ = 0;
  unsigned interval_ = 0;
};

LRESULT CALLBACK timerWindowProc(HWND window, UINT msg, WPARAM w, LPARAM l) noexcept {
  if (msg == kTimerDue) {
    Win32Timer::due(w);
    return 0;
  }
  return DefWindowProcW(window, msg, w, l);
}

class Win32ShownHint final : public tShownHint {
 public:
  explicit Win32ShownHint(const std::wstring& text) {
    const POINT centre{GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2};
    hint_.show(text, centre, 0, 255);
    // Nothing dispatches messages until the work that follows is done.
    if (hint_.hwnd() != nullptr) UpdateWindow(hint_.hwnd());
  }

 private:
  THintWindowZarn hint_;
};

// Registers a window class of the DLL's own; registering it again fails harmlessly.
void registerClass(HINSTANCE module, const wchar_t* name, WNDPROC procedure) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = procedure;
  wc.hInstance = module;
  wc.lpszClassName = name;
  RegisterClassExW(&wc);
}

}  // namespace

std::unique_ptr<tTimer> Win32PluginPlatform::createTimer(std::function<void()> onTimer) {
  if (timerWindow_ == nullptr) {
    static const wchar_t* const kClass = L"BookmarksZarnTimers";
    registerClass(module_, kClass, timerWindowProc);
    // Without it, a timer of no wait is a thread timer of the shortest wait.
    timerWindow_ =
        CreateWindowExW(0, kClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, module_, nullptr);
  }
  return std::make_unique<Win32Timer>(std::move(onTimer), timerWindow_);
}

void Win32PluginPlatform::showMessage(const std::wstring& text) {
  const tModalLoop loop(*this);
  MessageBoxW(static_cast<HWND>(hostHandles.host), text.c_str(), kTitle, MB_OK | MB_ICONWARNING);
}

void* Win32PluginPlatform::focusedWindow() const {
  return GetFocus();
}

void Win32PluginPlatform::setFocus(void* window) {
  SetFocus(static_cast<HWND>(window));
}

bool Win32PluginPlatform::askYesNo(const std::wstring& text) {
  const tModalLoop loop(*this);
  return MessageBoxW(static_cast<HWND>(hostHandles.host), text.c_str(), kTitle,
                     MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

bool Win32PluginPlatform::windowVisible(void* window) const {
  // The window's own state: the host hides an unused editor view itself, while its main window
  // may not be shown yet when the plug-in first asks (at start-up).
  const LONG_PTR style = GetWindowLongPtrW(static_cast<HWND>(window), GWL_STYLE);
  return (style & WS_VISIBLE) != 0;
}

std::unique_ptr<tShownHint> Win32PluginPlatform::showHint(const std::wstring& text) {
  return std::make_unique<Win32ShownHint>(text);
}

bool Win32PluginPlatform::setClipboardText(const std::wstring& text) {
  // Another program may hold the clipboard for a moment (a clipboard manager reading it).
  constexpr int kTries = 5;
  constexpr DWORD kWaitMs = 10;
  bool open = false;
  for (int i = 0; i < kTries && !open; ++i) {
    if (i > 0) Sleep(kWaitMs);
    // Owned by the host window: a clipboard opened by no window cannot be given data.
    open = OpenClipboard(static_cast<HWND>(hostHandles.host)) != FALSE;
  }
  if (!open) return false;
  bool given = false;
  if (EmptyClipboard()) {
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
      if (void* to = GlobalLock(memory)) {
        std::memcpy(to, text.c_str(), bytes);
        GlobalUnlock(memory);
        // From here on the clipboard owns the memory.
        given = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
      }
      if (!given) GlobalFree(memory);
    }
  }
  CloseClipboard();
  return given;
}

void* Win32PluginPlatform::parentWindow(void* window) const {
  // The parent, not the owner: GetParent answers a pop-up's owner.
  return window != nullptr ? GetAncestor(static_cast<HWND>(window), GA_PARENT) : nullptr;
}

bool Win32PluginPlatform::topLevelWindow(void* window) const {
  HWND w = static_cast<HWND>(window);
  return w != nullptr && IsWindow(w) && (GetWindowLongPtrW(w, GWL_STYLE) & WS_CHILD) == 0 &&
         GetAncestor(w, GA_PARENT) == GetDesktopWindow();
}

void Win32PluginPlatform::dropCaption(void* window) {
  HWND w = static_cast<HWND>(window);
  LONG_PTR style = GetWindowLongPtrW(w, GWL_STYLE);
  style = (style & ~static_cast<LONG_PTR>(WS_CAPTION)) | static_cast<LONG_PTR>(WS_POPUP);
  SetWindowLongPtrW(w, GWL_STYLE, style);
  SetWindowPos(w, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
}

void* Win32PluginPlatform::loadToolbarBitmap() {
  return LoadImageW(module_, L"ZARNBMP", IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS | LR_DEFAULTSIZE);
}

Win32PluginPlatform::~Win32PluginPlatform() {
  // Its window procedure is this DLL's, which is about to go; a message still posted goes too.
  if (timerWindow_ != nullptr) DestroyWindow(timerWindow_);
  if (images_.icon) DestroyIcon(static_cast<HICON>(images_.icon));
  if (images_.darkIcon) DestroyIcon(static_cast<HICON>(images_.darkIcon));
  if (images_.bitmap) DeleteObject(static_cast<HBITMAP>(images_.bitmap));
}

tToolbarImages Win32PluginPlatform::toolbarImages() {
  if (!imagesMade_) {
    // A second toolbar notification (a host that rebuilds its toolbar) gets the same handles.
    imagesMade_ = true;
    const int size = toolbarIconSize(ui::ScreenDpi());
    images_.bitmap = loadToolbarBitmap();
    images_.icon = ToolbarIcon(size, tToolbarLook::light);
    images_.darkIcon = ToolbarIcon(size, tToolbarLook::dark);
  }
  return images_;
}

void* Win32PluginPlatform::findPluginSubMenu(void* menu) {
  HMENU plugins = static_cast<HMENU>(menu);
  for (int i = GetMenuItemCount(plugins) - 1; i >= 0; --i) {
    wchar_t name[257] = {};
    GetMenuStringW(plugins, static_cast<UINT>(i), name, 256, MF_BYPOSITION);
    if (std::wstring(name) == kTitle) return GetSubMenu(plugins, i);
  }
  return nullptr;
}

void Win32PluginPlatform::checkMenuRadioItem(void* menu, int first, int last, int checked) {
  CheckMenuRadioItem(static_cast<HMENU>(menu), static_cast<UINT>(first), static_cast<UINT>(last),
                     static_cast<UINT>(checked), MF_BYPOSITION);
}

std::wstring Win32PluginPlatform::fromAnsi(std::string_view bytes) const {
  return text::fromAnsiCodePage(bytes);
}

void Win32PluginPlatform::showOptions(ToptionsForm& form, void* owner) {
  const tModalLoop loop(*this);
  ShowOptionsDialog(form, static_cast<HWND>(owner));
}

void* Win32PluginPlatform::hiddenParentWindow() {
  if (hiddenParent_ != nullptr) return hiddenParent_;
  // A plain hidden pop-up: its window procedure is the system's, so it never runs code of this
  // DLL, and it is left to the end of the process, as the editor window it parents is.
  static const wchar_t* const kClass = L"BookmarksZarnHiddenParent";
  registerClass(module_, kClass, DefWindowProcW);
  hiddenParent_ =
      CreateWindowExW(0, kClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, module_, nullptr);
  return hiddenParent_;
}
