// The plug-in's platform on Windows: thread timers, message boxes, the toolbar's bitmap resource
// and icons, the host's menus, the clipboard and the options dialog.
#pragma once

#include <windows.h>

#include "plugin/platform.h"

class Win32PluginPlatform final : public PluginPlatform {
 public:
  explicit Win32PluginPlatform(HINSTANCE module) : module_(module) {}
  // At the DLL's unload, when no host shows the toolbar pictures any more.
  ~Win32PluginPlatform() override;
  Win32PluginPlatform(const Win32PluginPlatform&) = delete;
  Win32PluginPlatform& operator=(const Win32PluginPlatform&) = delete;
  std::unique_ptr<tTimer> createTimer(std::function<void()> onTimer) override;
  void showMessage(const std::wstring& text) override;
  void* loadToolbarBitmap() override;
  tToolbarImages toolbarImages() override;
  void* findPluginSubMenu(void* menu) override;
  void checkMenuRadioItem(void* menu, int first, int last, int checked) override;
  std::wstring fromAnsi(std::string_view bytes) const override;
  void* focusedWindow() const override;
  void setFocus(void* window) override;
  bool askYesNo(const std::wstring& text) override;
  bool windowVisible(void* window) const override;
  void* parentWindow(void* window) const override;
  bool topLevelWindow(void* window) const override;
  void dropCaption(void* window) override;
  std::unique_ptr<tShownHint> showHint(const std::wstring& text) override;
  bool setClipboardText(const std::wstring& text) override;
  void showOptions(ToptionsForm& form, void* owner) override;
  void* hiddenParentWindow() override;

 private:
  HINSTANCE module_;  // not owned
  bool imagesMade_ = false;
  tToolbarImages images_;  // handed to the host, which keeps them while the DLL is loaded
  HWND hiddenParent_ = nullptr;
  // Where timers of no wait post their message (made with the first timer), or null.
  HWND timerWindow_ = nullptr;
};
