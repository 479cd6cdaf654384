// Typed settings over the in-memory ini file.
#include "support/mem_ini_file_zarn.h"

#include <algorithm>

#include "support/locale.h"
#include "support/text.h"

// Settings of each type travel as text: saving goes through value::toText with the fixed locale,
// loading through iniTextToBool or iniTextToInt. An absent key stands for the default, so
// SaveSetting deletes the key when told not to write, and LoadSetting supplies the default's text
// for it. The converters throw EConvertError, which LoadBool and LoadInt turn back into the
// default. A font is one delimited string, joined by fontText and split by readDelimitedString for
// LoadFont.
bool iniTextToBool(const std::wstring& t) {
  if (text::equalsIgnoreCase(t, L"true")) return true;
  if (text::equalsIgnoreCase(t, L"false")) return false;
  // Reached only when neither word matched; every nonzero integer is true, so "2" reads as true
  // and "0" as false.
  if (auto i = text::parseInt64(t)) return *i != 0;
  throw EConvertError("not a Boolean");
}

int iniTextToInt(const std::wstring& t) {
  if (auto i = text::parseInt(t)) return *i;
  throw EConvertError("not an integer");
}

int clampFontHeight(long long height) {
  return static_cast<int>(std::clamp<long long>(height, -kMaxFontHeight, kMaxFontHeight));
}

void TMemIniFileZarn::SaveSetting(bool write, const std::wstring& section, const std::wstring& key,
                                  const TValue& value) {
  if (write) {
    WriteString(section, key, value::toText(value, fixedLocale()));  // tracks real changes
  } else {
    DeleteKey(section, key);
  }
}

void TMemIniFileZarn::SaveSetting(bool write, const std::wstring& section, const std::wstring& key,
                                  const TFontData& font) {
  // The TValue wrapper selects the other overload, so fonts share its deletion and change
  // tracking.
  SaveSetting(write, section, key, TValue(fontText(font)));
}

std::wstring TMemIniFileZarn::fontText(const TFontData& f) {
  std::wstring out = f.name;
  // The delimiter precedes each number, giving six fields with the name first. LoadFont relies on
  // this order.
  for (int v : {f.height, f.color, f.style, f.charset, f.quality})
    out += kDelimiter + text::fromInt(v);
  return out;
}

std::wstring TMemIniFileZarn::LoadSetting(const std::wstring& section, const std::wstring& key,
                                          const TValue& defaultValue) const {
  if (!ValueExists(section, key)) return value::toText(defaultValue, fixedLocale());
  return ReadString(section, key, L"");
}

bool TMemIniFileZarn::LoadBool(const std::wstring& section, const std::wstring& key,
                               bool defaultValue) const {
  try {
    return iniTextToBool(LoadSetting(section, key, defaultValue));
  } catch (const EConvertError&) {
    return defaultValue;
  }
}

int TMemIniFileZarn::LoadInt(const std::wstring& section, const std::wstring& key,
                             int defaultValue) const {
  try {
    return iniTextToInt(LoadSetting(section, key, defaultValue));
  } catch (const EConvertError&) {
    return defaultValue;
  }
}

std::vector<std::wstring> TMemIniFileZarn::readDelimitedString(const std::wstring& section,
                                                               const std::wstring& key) const {
  std::vector<std::wstring> fields;
  const std::wstring t = ReadString(section, key, L"");
  if (t.empty()) return fields;
  // One field is open before the loop, so n delimiters give n + 1 fields and neighbouring
  // delimiters give an empty one.
  fields.emplace_back();
  for (wchar_t c : t) {
    if (c == kDelimiter) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

void TMemIniFileZarn::LoadFont(TFontData& font, const std::wstring& section,
                               const std::wstring& key, const TFontData& defaultFont) const {
  const auto fields = readDelimitedString(section, key);
  // All five numbers are checked before any is applied: a damaged value must not leave the
  // font half set.
  int numbers[5] = {};
  bool valid = fields.size() == 6;
  for (int k = 0; valid && k < 5; ++k) {
    auto v = text::parseInt(fields[static_cast<std::size_t>(k) + 1]);
    valid = v.has_value();
    if (valid) numbers[k] = *v;
  }
  // The handler is detached while the attributes change, and called once afterwards.
  auto handler = std::move(font.OnChange);
  font.OnChange = nullptr;
  bool changed = false;
  if (valid) {
    if (font.name != fields[0]) font.name = fields[0];
    font.height = clampFontHeight(numbers[0]), font.color = numbers[1], font.style = numbers[2];
    font.charset = numbers[3], font.quality = numbers[4];
    changed = true;
  } else if (!font.sameFont(defaultFont)) {
    font.assignFrom(defaultFont);
    changed = true;
  }
  font.OnChange = std::move(handler);
  if (changed && font.OnChange) font.OnChange(font);
}
