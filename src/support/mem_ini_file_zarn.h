// The ini file behind a list view profile: typed settings written only when they differ from
// their defaults (the caller says whether they do), with change tracking, so the profile is
// rewritten only after a real change. Fonts are one value of six fields.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/ini_file.h"
#include "support/value.h"

// Separates the fields of a font value and of a profile's style value.
constexpr wchar_t kDelimiter = L'\u2588';

// The tallest font, in pixels or points, that a stored height may ask for: a hand-edited or
// damaged profile must not make every text measure overflow.
constexpr int kMaxFontHeight = 16384;
// A height as a font can have it: the sign kept, the size at most kMaxFontHeight.
int clampFontHeight(long long height);

// A font as the list view stores it. Two fonts are the same font when these fields are equal
// (the name with case).
struct TFontData {
  std::wstring name;
  int height = 0;
  int color = 0;
  int style = 0;  // 1 bold, 2 italic, 4 underline, 8 strike-out
  int charset = 1;
  int quality = 0;
  std::function<void(TFontData&)> OnChange;  // not compared

  bool sameFont(const TFontData& other) const {
    return this == &other ||
           (color == other.color && height == other.height && charset == other.charset &&
            quality == other.quality && style == other.style && name == other.name);
  }
  void assignFrom(const TFontData& other) {
    name = other.name, height = other.height, color = other.color, style = other.style;
    charset = other.charset, quality = other.quality;
  }
};

class TMemIniFileZarn : public TMemIniFile {
 public:
  using TMemIniFile::TMemIniFile;

  // Writes the value's text when `write`, otherwise deletes the key. Modified is set only by a
  // new key, a changed text (compared with case) or a deleted key.
  void SaveSetting(bool write, const std::wstring& section, const std::wstring& key,
                   const TValue& value);
  void SaveSetting(bool write, const std::wstring& section, const std::wstring& key,
                   const TFontData& font);
  // The stored text, or the default's text when the key is absent (an empty value is kept).
  std::wstring LoadSetting(const std::wstring& section, const std::wstring& key,
                           const TValue& defaultValue) const;
  // Typed readings; a stored text that does not convert reads as the default, so a damaged
  // value costs that key only.
  bool LoadBool(const std::wstring& section, const std::wstring& key, bool defaultValue) const;
  int LoadInt(const std::wstring& section, const std::wstring& key, int defaultValue) const;
  // Six valid fields set the font (its height clamped to what a font can have); anything else
  // gives it the default font's attributes. The
  // font's change handler is called once when the font counts as changed.
  void LoadFont(TFontData& font, const std::wstring& section, const std::wstring& key,
                const TFontData& defaultFont) const;
  std::vector<std::wstring> readDelimitedString(const std::wstring& section,
                                                const std::wstring& key) const;

  static std::wstring fontText(const TFontData& font);
};

// The stored forms: "True"/"False" in any case or an integer (0 false); EConvertError otherwise.
bool iniTextToBool(const std::wstring& text);
int iniTextToInt(const std::wstring& text);
