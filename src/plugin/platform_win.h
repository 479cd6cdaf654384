// The plug-in's platform on Windows: thread timers, message boxes, the DLL's bitmap resource
// and the host's menus.
#pragma once

#include <windows.h>

#include "plugin/platform.h"

class Win32PluginPlatform final : public PluginPlatform {
 public:
  explicit Win32PluginPlatform(HINSTANCE module) : module_(module) {}
  std::unique_ptr<tTimer> createTimer(std::function<void()> onTimer) override;
  void showMessage(const std::wstring& text) override;
  void* loadToolbarBitmap() override;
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

 private:
  HINSTANCE module_;  // not owned
};
