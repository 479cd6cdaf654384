// The plug-in's platform on Windows: thread timers, message boxes, the DLL's bitmap resource,
// the host's menus and the options dialog.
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
  void showOptions(ToptionsForm& form, void* owner) override;

 private:
  HINSTANCE module_;  // not owned
};
