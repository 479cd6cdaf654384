// Reading and writing the settings and notes of BookmarksZarn.ini.
#include "plugin/settings.h"

#include <memory>

#include "plugin/bookmarks.h"
#include "support/ini_file.h"
#include "support/text.h"

tSettings settings;

const wchar_t* const kIniFileName = L"BookmarksZarn.ini";
const wchar_t* const kSettingsSection = L"Settings";
const wchar_t* const kNotesSection = L"Notes";
const wchar_t kNoteDelimiter = L'\u2588';

const tMarkerSymbol markerSymbols[32] = {
    {L"CIRCLE", 0},        {L"ROUNDRECT", 1},
    {L"ARROW", 2},         {L"SMALLRECT", 3},
    {L"SHORTARROW", 4},    {L"EMPTY", 5},
    {L"ARROWDOWN", 6},     {L"MINUS", 7},
    {L"PLUS", 8},          {L"VLINE", 9},
    {L"LCORNER", 10},      {L"TCORNER", 11},
    {L"BOXPLUS", 12},      {L"BOXPLUSCONNECTED", 13},
    {L"BOXMINUS", 14},     {L"BOXMINUSCONNECTED", 15},
    {L"LCORNERCURVE", 16}, {L"TCORNERCURVE", 17},
    {L"CIRCLEPLUS", 18},   {L"CIRCLEPLUSCONNECTED", 19},
    {L"CIRCLEMINUS", 20},  {L"CIRCLEMINUSCONNECTED", 21},
    {L"BACKGROUND", 22},   {L"DOTDOTDOT", 23},
    {L"ARROWS", 24},       {L"PIXMAP", 25},
    {L"FULLRECT", 26},     {L"LEFTRECT", 27},
    {L"AVAILABLE", 28},    {L"UNDERLINE", 29},
    {L"RGBAIMAGE", 30},    {L"BOOKMARK", 31},
};

namespace {

int readInt(TMemIniFile& ini, const wchar_t* key, int def, int min, int max) {
  auto value = text::parseInt(ini.ReadString(kSettingsSection, key, L""));
  if (!value || *value < min || *value > max) return def;
  return *value;
}

int readInt(TMemIniFile& ini, const wchar_t* key, int def) {
  return readInt(ini, key, def, INT32_MIN, INT32_MAX);
}

bool readBool(TMemIniFile& ini, const wchar_t* key, bool def) {
  auto value = text::parseInt(ini.ReadString(kSettingsSection, key, L""));
  return value ? *value != 0 : def;
}

void writeInt(TMemIniFile& ini, const wchar_t* key, long long value) {
  ini.WriteString(kSettingsSection, key, text::fromInt(value));
}

}  // namespace

void readSettings(TMemIniFile& ini) {
  const tSettings d;
  settings.EnablePanel = readBool(ini, L"EnablePanel", d.EnablePanel);
  settings.Autohide = readBool(ini, L"Autohide", d.Autohide);
  settings.HideAfterSelect = readBool(ini, L"HideAfterSelect", d.HideAfterSelect);
  settings.ScreenPosition =
      static_cast<std::uint8_t>(readInt(ini, L"ScreenPosition", d.ScreenPosition, 0, 1));
  settings.ColorsNPP = readBool(ini, L"colorsNPP", d.ColorsNPP);
  settings.ForegroundMarker = readInt(ini, L"ForegroundMarker", d.ForegroundMarker);
  settings.BackgroundMarker = readInt(ini, L"BackgroundMarker", d.BackgroundMarker);
  settings.Marker = readInt(ini, L"Marker", d.Marker, -1, 31);
  settings.TransparencyMarker = readInt(ini, L"TransparencyMarker", d.TransparencyMarker, -1, 255);
  settings.Tabs = static_cast<std::uint8_t>(readInt(ini, L"Tabs", d.Tabs, 0, 2));
  settings.ReactTxtChanges = readInt(ini, L"ReactTxtChanges", d.ReactTxtChanges);
}

bool writeSettings(TMemIniFile& ini, std::wstring* error) {
  writeInt(ini, L"EnablePanel", settings.EnablePanel ? 1 : 0);
  writeInt(ini, L"Autohide", settings.Autohide ? 1 : 0);
  writeInt(ini, L"HideAfterSelect", settings.HideAfterSelect ? 1 : 0);
  writeInt(ini, L"ColorsNPP", settings.ColorsNPP ? 1 : 0);
  writeInt(ini, L"ScreenPosition", settings.ScreenPosition);
  writeInt(ini, L"Tabs", settings.Tabs);
  writeInt(ini, L"ForegroundMarker", settings.ForegroundMarker);
  writeInt(ini, L"BackgroundMarker", settings.BackgroundMarker);
  writeInt(ini, L"Marker", settings.Marker);
  writeInt(ini, L"TransparencyMarker", settings.TransparencyMarker);
  writeInt(ini, L"ReactTxtChanges", settings.ReactTxtChanges);
  return ini.UpdateFile(error);
}

std::wstring noteValue(const std::wstring& caption, int line, const std::wstring& path) {
  return caption + kNoteDelimiter + text::fromInt(line) + kNoteDelimiter + path;
}

bool parseNoteValue(const std::wstring& value, std::wstring& caption, int& line,
                    std::wstring& path) {
  // The path is the last field and the line the one before it; everything in front of them is
  // the caption, which may itself contain the delimiter.
  auto last = value.rfind(kNoteDelimiter);
  if (last == std::wstring::npos || last == 0) return false;
  auto middle = value.rfind(kNoteDelimiter, last - 1);
  if (middle == std::wstring::npos) return false;
  auto parsed = text::parseInt(std::wstring_view(value).substr(middle + 1, last - middle - 1));
  if (!parsed) return false;
  caption = value.substr(0, middle);
  line = *parsed;
  path = value.substr(last + 1);
  return !caption.empty();
}

void readNotes(TMemIniFile& ini) {
  for (int i = 0;; ++i) {
    const std::wstring key = text::fromInt(i);
    if (!ini.ValueExists(kNotesSection, key)) break;
    auto note = std::make_unique<tNote>();
    if (parseNoteValue(ini.ReadString(kNotesSection, key, L""), note->caption, note->line,
                       note->fullfilename)) {
      notes.push_back(std::move(note));
    }
  }
}

bool writeNotes(TMemIniFile& ini, std::wstring* error) {
  ini.EraseSection(kNotesSection);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const tNote& n = *notes[i];
    ini.WriteString(kNotesSection, text::fromInt(static_cast<long long>(i)),
                    noteValue(n.caption, n.line, n.fullfilename));
  }
  return ini.UpdateFile(error);
}
