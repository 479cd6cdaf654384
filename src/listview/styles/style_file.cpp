// Reading and writing style files. The reader is strict on purpose: the styles folder is shared
// with whatever the user drops there, and only a file that says it is ours, names its style and
// gives every colour it must is offered as a style.
#include "listview/styles/style_file.h"

#include <array>
#include <cstdint>

#include "support/profile.h"
#include "support/text.h"

namespace {

constexpr std::wstring_view kHeader = L"BookmarksZarn Style";

struct ColourKey {
  const wchar_t* key;
  TColor TStylePalette::*field;
  bool required;
};

// The header items and texts are arrays; these name their members for the table.
TColor& headerItem(TStylePalette& p, int i) {
  return p.headerItem[i];
}
TColor& headerText(TStylePalette& p, int i) {
  return p.headerText[i];
}

constexpr std::array<ColourKey, 12> kScalarKeys{{
    {L"Background", &TStylePalette::listBackground, true},
    {L"Text", &TStylePalette::listText, true},
    {L"Selection", &TStylePalette::selectedRow, true},
    {L"SelectionUnfocused", &TStylePalette::selectedRowUnfocused, false},
    {L"HotRow", &TStylePalette::hotRow, true},
    {L"HotSelection", &TStylePalette::hotSelectedRow, false},
    {L"GridLines", &TStylePalette::gridLines, true},
    {L"Border", &TStylePalette::border, true},
    {L"CheckBoxFace", &TStylePalette::checkBoxFace, false},
    {L"CheckBoxFrame", &TStylePalette::checkBoxFrame, false},
    {L"CheckBoxMark", &TStylePalette::checkBoxMark, false},
    {nullptr, nullptr, false},
}};

struct HeaderKey {
  const wchar_t* key;
  bool text;  // headerText, else headerItem
  int look;   // 0 normal, 1 hot, 2 pressed
  bool required;
};

constexpr std::array<HeaderKey, 6> kHeaderKeys{{
    {L"Header", false, 0, true},
    {L"HeaderHot", false, 1, true},
    {L"HeaderPressed", false, 2, true},
    {L"HeaderText", true, 0, true},
    {L"HeaderHotText", true, 1, false},
    {L"HeaderPressedText", true, 2, false},
}};

TColor& headerField(TStylePalette& p, const HeaderKey& k) {
  return k.text ? headerText(p, k.look) : headerItem(p, k.look);
}

int hexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

std::int32_t channel(TColor c, int shift) {
  return (c >> shift) & 0xFF;
}

TColor rgb(std::int32_t r, std::int32_t g, std::int32_t b) {
  return static_cast<TColor>(r | (g << 8) | (b << 16));
}

// `a` moved `percent` of the way towards `b`.
TColor blend(TColor a, TColor b, int percent) {
  auto mix = [&](int shift) {
    return (channel(a, shift) * (100 - percent) + channel(b, shift) * percent + 50) / 100;
  };
  return rgb(mix(0), mix(8), mix(16));
}

// One "key=value" line of the style's section; false for a line that is neither that nor blank
// nor a comment.
bool splitLine(std::wstring_view line, std::wstring& key, std::wstring& value) {
  const std::size_t eq = line.find(L'=');
  if (eq == std::wstring_view::npos) return false;
  key = text::trim(line.substr(0, eq));
  value = text::trim(line.substr(eq + 1));
  return !key.empty();
}

}  // namespace

std::optional<TColor> ParseHexColor(std::wstring_view s) {
  if (s.size() != 7 || s[0] != L'#') return std::nullopt;
  std::int32_t v[6];
  for (int i = 0; i < 6; ++i) {
    v[i] = hexDigit(s[static_cast<std::size_t>(i) + 1]);
    if (v[i] < 0) return std::nullopt;
  }
  return rgb(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]);
}

std::wstring HexColor(TColor c) {
  static constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
  std::wstring out = L"#";
  for (int shift : {0, 8, 16}) {
    out += kDigits[channel(c, shift) >> 4];
    out += kDigits[channel(c, shift) & 0xF];
  }
  return out;
}

void CompletePalette(TStylePalette& p) {
  if (p.selectedRowUnfocused == clDefault)
    p.selectedRowUnfocused = blend(p.selectedRow, p.listBackground, 45);
  if (p.hotSelectedRow == clDefault) p.hotSelectedRow = blend(p.selectedRow, p.listText, 12);
  for (int i = 1; i < 3; ++i)
    if (p.headerText[i] == clDefault) p.headerText[i] = p.headerText[0];
  if (p.checkBoxFace == clDefault) p.checkBoxFace = p.listBackground;
  if (p.checkBoxFrame == clDefault) p.checkBoxFrame = blend(p.listText, p.listBackground, 40);
  if (p.checkBoxMark == clDefault) p.checkBoxMark = p.listText;
}

bool IsBareFileName(std::wstring_view name) {
  // The profile name check refuses exactly what could leave a folder or not be a file name.
  return profileNameError(name, L"").empty();
}

std::optional<TStyleDefinition> ParseStyleFile(std::string_view bytes) {
  if (bytes.size() > kMaxStyleFileSize) return std::nullopt;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  // A binary style of another engine, or any other binary file, is not text of ours.
  if (bytes.find('\0') != std::string_view::npos || !text::isUtf8(bytes)) return std::nullopt;
  const std::wstring all = text::fromUtf8(bytes);

  TStyleDefinition style;
  bool inSection = false;
  bool sawSection = false;
  bool haveName = false;
  std::array<bool, kScalarKeys.size()> scalarSeen{};
  std::array<bool, kHeaderKeys.size()> headerSeen{};

  std::size_t pos = 0;
  while (pos <= all.size()) {
    std::size_t end = all.find(L'\n', pos);
    if (end == std::wstring::npos) end = all.size();
    const std::wstring line = text::trim(std::wstring_view(all).substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line[0] == L';') continue;
    if (line.front() == L'[') {
      if (line.back() != L']') return std::nullopt;
      // Only the first section is read: it must be ours, and what follows is someone else's.
      if (sawSection) break;
      sawSection = true;
      inSection = text::trim(std::wstring_view(line).substr(1, line.size() - 2)) == kHeader;
      if (!inSection) return std::nullopt;
      continue;
    }
    if (!sawSection) return std::nullopt;  // text before the header: not our file
    std::wstring key, value;
    if (!splitLine(line, key, value)) return std::nullopt;
    if (text::equalsIgnoreCase(key, L"Name")) {
      if (haveName) return std::nullopt;
      style.name = value;
      haveName = true;
      continue;
    }
    bool known = false;
    for (std::size_t i = 0; kScalarKeys[i].key != nullptr; ++i) {
      if (!text::equalsIgnoreCase(key, kScalarKeys[i].key)) continue;
      const auto colour = ParseHexColor(value);
      if (!colour || scalarSeen[i]) return std::nullopt;
      style.palette.*kScalarKeys[i].field = *colour;
      scalarSeen[i] = known = true;
      break;
    }
    for (std::size_t i = 0; !known && i < kHeaderKeys.size(); ++i) {
      if (!text::equalsIgnoreCase(key, kHeaderKeys[i].key)) continue;
      const auto colour = ParseHexColor(value);
      if (!colour || headerSeen[i]) return std::nullopt;
      headerField(style.palette, kHeaderKeys[i]) = *colour;
      headerSeen[i] = known = true;
    }
    // Keys of a later version of the format are passed over.
  }

  if (!sawSection || !haveName || style.name.empty() || style.name.size() > kMaxStyleNameLength)
    return std::nullopt;
  for (wchar_t c : style.name)
    // U+2588 separates a profile's style name from its file.
    if (static_cast<std::uint32_t>(c) < 32 || c == 0x7F || c == 0x2588) return std::nullopt;
  // The system look has no palette; a file cannot take its name.
  if (text::equalsIgnoreCase(style.name, kSystemStyleName)) return std::nullopt;
  for (std::size_t i = 0; kScalarKeys[i].key != nullptr; ++i)
    if (kScalarKeys[i].required && !scalarSeen[i]) return std::nullopt;
  for (std::size_t i = 0; i < kHeaderKeys.size(); ++i)
    if (kHeaderKeys[i].required && !headerSeen[i]) return std::nullopt;
  CompletePalette(style.palette);
  return style;
}

std::string StyleFileText(const TStyleDefinition& style) {
  std::wstring out = L"[" + std::wstring(kHeader) + L"]\r\nName=" + style.name + L"\r\n";
  TStylePalette p = style.palette;
  for (std::size_t i = 0; kScalarKeys[i].key != nullptr; ++i)
    out += std::wstring(kScalarKeys[i].key) + L"=" + HexColor(p.*kScalarKeys[i].field) + L"\r\n";
  for (const HeaderKey& k : kHeaderKeys)
    out += std::wstring(k.key) + L"=" + HexColor(headerField(p, k)) + L"\r\n";
  return text::toUtf8(out);
}
