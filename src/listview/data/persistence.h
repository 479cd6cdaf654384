// What the list view keeps of its design to compare with (the look it was built with), and the
// chain of named components that names its profile directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "listview/styles/appearance.h"
#include "support/mem_ini_file_zarn.h"
#include "support/profile.h"

// The look the list was built with. A profile stores only what differs from these, so a
// changed design default reaches every profile that did not override it.
struct TSettingsDefaults {
  bool HeaderFontEnable = false;
  bool GlobalStyle = false;  // never captured: a design never starts with the global style
  bool Zebra = false;
  bool ShowColumnHeaders = true;
  bool GridLines = false;
  bool AutoWidthColumns = true;
  std::wstring ActiveStyle;
  std::wstring styleName;
  std::wstring styleFile;
  std::vector<std::wstring> styles;
  TFontData Font;  // copies, without the change handlers of the list's fonts
  TFontData HeaderFont;
  TColor ZebraColor = clDefault;
  TColor Color = clWindow;
  TColor HeaderColor = clDefault;
  int ZebraDeltaColor = 35;
  int EditInterval = 700;
  int FindInterval = 2000;
  int PopupInterval = 2000;
  TStyleElements StyleElements = kAllStyleElements;
};

// One link of the chain of owners whose names make a profile's sub-directory ("panel\lv\").
class TProfileComponent final : public TProfileOwner {
 public:
  TProfileComponent(std::wstring name, const TProfileOwner* owner, const bool* designing = nullptr)
      : name_(std::move(name)), owner_(owner), designing_(designing) {}
  std::wstring ComponentName() const override { return name_; }
  const TProfileOwner* ComponentOwner() const override { return owner_; }
  bool ComponentDesigning() const override { return designing_ != nullptr && *designing_; }

 private:
  std::wstring name_;
  const TProfileOwner* owner_;  // not owned
  const bool* designing_;       // not owned: the list's own flag
};
