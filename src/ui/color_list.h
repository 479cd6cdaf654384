// The colours a colour box offers, with their readable names: the sixteen standard colours and
// four extended ones as 0x00BBGGRR values, and two special entries whose values stand for "no
// colour" and "the default colour".
#pragma once

#include <cstddef>

namespace ui {

constexpr int kColorNone = 0x1FFFFFFF;
constexpr int kColorDefault = 0x20000000;

struct NamedColor {
  int value;
  const wchar_t* name;
};

// "None", "Default", then the standard and the extended colours, in the order a colour box
// lists them.
extern const NamedColor kColorBoxColors[22];
constexpr const wchar_t* kCustomColorName = L"Custom...";

}  // namespace ui
