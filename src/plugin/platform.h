// What the plug-in's portable logic needs from Windows beyond host messages: a one-shot timer,
// message boxes, the toolbar bitmap, the host's menus and the clipboard. The DLL installs the
// Win32 version; tests install a fake they can drive.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class ToptionsForm;
class tModalLoop;

// A timer that calls its handler on the user-interface thread until stopped.
class tTimer {
 public:
  virtual ~tTimer() = default;
  virtual void Start(unsigned intervalMs) = 0;  // restarts the wait if already running
  virtual void Stop() = 0;
  virtual bool Enabled() const = 0;
  virtual unsigned Interval() const = 0;
};

// A notice on screen while the user-interface thread is busy; it goes when destroyed.
class tShownHint {
 public:
  virtual ~tShownHint() = default;
};

// The toolbar button's pictures; any that could not be made is null.
struct tToolbarImages {
  void* bitmap = nullptr;    // for the host's standard toolbar
  void* icon = nullptr;      // for its light toolbar
  void* darkIcon = nullptr;  // for its dark toolbar
};

class PluginPlatform {
 public:
  virtual ~PluginPlatform() = default;
  virtual std::unique_ptr<tTimer> createTimer(std::function<void()> onTimer) = 0;
  // A message box owned by the host window, titled "Bookmarks@Zarn", with an OK button.
  virtual void showMessage(const std::wstring& text) = 0;
  // The "ZARNBMP" bitmap of the DLL's resources, or null.
  virtual void* loadToolbarBitmap() = 0;
  // The bitmap and our icons at the size of the host's small toolbar at the system DPI. Made
  // once and kept while the DLL is loaded: the host keeps the handles.
  virtual tToolbarImages toolbarImages() { return {loadToolbarBitmap(), nullptr, nullptr}; }
  // The submenu of `menu` whose item text is "Bookmarks@Zarn", searched from the last item.
  virtual void* findPluginSubMenu(void* menu) = 0;
  // Radio-checks item `checked` among items first..last of `menu`, by position.
  virtual void checkMenuRadioItem(void* menu, int first, int last, int checked) = 0;
  // Text in the system's ANSI code page, as hand-edited settings files may be. Away from
  // Windows there is none, and Latin-1 stands in.
  virtual std::wstring fromAnsi(std::string_view bytes) const;
  // The window with the keyboard focus (null: none of this thread), and giving it to one.
  virtual void* focusedWindow() const { return nullptr; }
  virtual void setFocus(void* /*window*/) {}
  // A question in a message box owned by the host window, titled "Bookmarks@Zarn", with Yes
  // and No (the default) and a question icon; true for Yes.
  virtual bool askYesNo(const std::wstring& /*text*/) { return false; }
  // Whether a window is shown (a hidden editor view is not).
  virtual bool windowVisible(void* /*window*/) const { return true; }
  // A window's parent (null for none), whether it is a top-level window, and taking the caption
  // off a top-level window, which becomes a pop-up with its frame redrawn.
  virtual void* parentWindow(void* /*window*/) const { return nullptr; }
  virtual bool topLevelWindow(void* /*window*/) const { return false; }
  virtual void dropCaption(void* /*window*/) {}
  // Shows `text` centred on the screen, painted at once, since the thread that would paint it
  // later is the one about to be busy. Null where nothing can be shown.
  virtual std::unique_ptr<tShownHint> showHint(const std::wstring& /*text*/) { return nullptr; }
  // Puts `text` on the clipboard as Unicode text in place of what was there; false when the
  // clipboard could not be had (another program holds it) or took nothing.
  virtual bool setClipboardText(const std::wstring& /*text*/) { return false; }
  // Shows the options dialog over `form` (FormCreate has run), owned by `owner`, and returns
  // when it closed. Without a platform there is no dialog and nothing changes.
  virtual void showOptions(ToptionsForm& /*form*/, void* /*owner*/) {}
  // Whether a file is there (the kept bookmarks of a closed file say when it is gone).
  virtual bool fileExists(const std::wstring& path) const;

  // A hidden window of the plug-in's own, made once and kept while the DLL is loaded, to parent
  // windows whose notifications must reach no one else (the private editor). Null where there
  // is none.
  virtual void* hiddenParentWindow() { return nullptr; }

  // Windows runs the thread's timers (and whatever else is dispatched) inside every modal loop:
  // a message box, a question, a popup menu, a dialog. A handler may then run in the middle of
  // the code that opened the loop. Every modal loop the plug-in opens is bracketed by a
  // tModalLoop: the platform's own (its message boxes, questions and the options dialog) by the
  // platform, the list's popup menu by the panel. Work that would change what the interrupted
  // code holds waits while this is true.
  bool insideModalLoop() const { return modalLoops_ > 0; }

 private:
  friend class tModalLoop;
  int modalLoops_ = 0;
};

// Marks a modal loop of the platform as running for as long as it lives.
class tModalLoop {
 public:
  explicit tModalLoop(PluginPlatform& platform) : platform_(platform) { ++platform_.modalLoops_; }
  ~tModalLoop() { --platform_.modalLoops_; }
  tModalLoop(const tModalLoop&) = delete;
  tModalLoop& operator=(const tModalLoop&) = delete;

 private:
  PluginPlatform& platform_;
};

// The installed platform; without one, a platform that does nothing (no timers fire, no
// messages show) stands in.
PluginPlatform& pluginPlatform();
void installPluginPlatform(PluginPlatform* platform);  // not owned; null restores the default
