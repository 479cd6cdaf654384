// Reading and writing the settings and notes of BookmarksZarn.ini.
#include "plugin/settings.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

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
  settings.FilterBox = readBool(ini, L"FilterBox", d.FilterBox);
  settings.KeepBookmarks = readBool(ini, L"KeepBookmarks", d.KeepBookmarks);
  settings.ClosedFiles = readBool(ini, L"ClosedFiles", d.ClosedFiles);
}

namespace {

// The settings as the file stores them, in the order they are written.
std::vector<std::pair<const wchar_t*, long long>> settingTexts(const tSettings& t) {
  return {{L"EnablePanel", t.EnablePanel ? 1 : 0},
          {L"Autohide", t.Autohide ? 1 : 0},
          {L"HideAfterSelect", t.HideAfterSelect ? 1 : 0},
          {L"ColorsNPP", t.ColorsNPP ? 1 : 0},
          {L"ScreenPosition", t.ScreenPosition},
          {L"Tabs", t.Tabs},
          {L"ForegroundMarker", t.ForegroundMarker},
          {L"BackgroundMarker", t.BackgroundMarker},
          {L"Marker", t.Marker},
          {L"TransparencyMarker", t.TransparencyMarker},
          {L"ReactTxtChanges", t.ReactTxtChanges},
          {L"FilterBox", t.FilterBox ? 1 : 0},
          {L"KeepBookmarks", t.KeepBookmarks ? 1 : 0},
          {L"ClosedFiles", t.ClosedFiles ? 1 : 0}};
}

// Every setting without a baseline; with one, those this instance changed since, and those
// the file lacks.
void putSettings(TMemIniFile& ini, const tIniBaseline* baseline) {
  const auto ours = settingTexts(settings);
  const auto base = baseline ? settingTexts(baseline->settings) : ours;
  for (std::size_t i = 0; i < ours.size(); ++i) {
    if (baseline == nullptr || ours[i].second != base[i].second ||
        !ini.ValueExists(kSettingsSection, ours[i].first))
      writeInt(ini, ours[i].first, ours[i].second);
  }
}

// Calls `note` with each note the reader takes from the section, in key order; every other
// entry of the section becomes a kept line of the ini, written back as it is.
template <typename OnNote>
void readNoteEntries(TMemIniFile& ini, OnNote note) {
  std::vector<std::wstring> read;
  for (int i = 0;; ++i) {
    const std::wstring key = text::fromInt(i);
    if (!ini.ValueExists(kNotesSection, key)) break;
    std::wstring caption, path;
    int line = 0;
    if (parseNoteValue(ini.ReadString(kNotesSection, key, L""), caption, line, path)) {
      note(caption, line, path);
      read.push_back(text::foldCase(key));
    }
  }
  std::sort(read.begin(), read.end());
  for (const auto& key : ini.ReadSection(kNotesSection)) {
    if (!std::binary_search(read.begin(), read.end(), text::foldCase(key)))
      ini.KeepAsText(kNotesSection, key);
  }
}

std::vector<std::wstring> noteValues() {
  std::vector<std::wstring> values;
  values.reserve(notes.size());
  for (const auto& n : notes)
    values.push_back(noteValue(n->caption, n->line, n->fullfilename));
  return values;
}

void putNotes(TMemIniFile& ini) {
  ini.ClearEntries(kNotesSection);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const tNote& n = *notes[i];
    ini.WriteString(kNotesSection, text::fromInt(static_cast<long long>(i)),
                    noteValue(n.caption, n.line, n.fullfilename));
  }
}

// Another writer (a second editor instance) changed the file since this one last read or
// wrote it: its content becomes what this write starts from, and `notes` takes the other's
// additions and removals of notes against the baseline. True when the file is as this
// instance last knew it, or was merged; false, with the reason, when it cannot be read.
bool mergeChangedFile(TMemIniFile& ini, tIniBaseline& baseline, bool& merged, std::wstring* error) {
  merged = false;
  bool unreadable = false;
  const auto theirs = ini.ReadIfChanged(unreadable);
  const wchar_t* const kUnreadable = L"another program changed the file, and it cannot be read";
  if (unreadable) {
    if (error) *error = kUnreadable;
    return false;
  }
  if (!theirs) return true;
  if (TMemIniFile probe(L""); !probe.LoadText(*theirs)) {
    if (error) *error = kUnreadable;
    return false;
  }
  ini.LoadText(*theirs);
  ini.SetModified(true);
  merged = true;

  std::map<std::wstring, int> count;  // theirs minus the baseline, by value
  readNoteEntries(ini, [&](const std::wstring& caption, int line, const std::wstring& path) {
    ++count[noteValue(caption, line, path)];
  });
  for (const auto& v : baseline.notes)
    --count[v];
  std::map<std::wstring, int> oursAdded;  // this instance's notes minus the baseline
  for (const auto& v : noteValues())
    ++oursAdded[v];
  for (const auto& v : baseline.notes)
    --oursAdded[v];
  // Removed there: a note here that still reads as it did goes too.
  for (auto& [value, n] : count) {
    for (std::size_t i = notes.size(); n < 0 && i-- > 0;) {
      const tNote& note = *notes[i];
      if (noteValue(note.caption, note.line, note.fullfilename) != value) continue;
      removeNote(notes[i].get());
      ++baseline.notesMerged;
      ++n;
    }
  }
  // Added there, and not the same note added here too.
  for (const auto& [value, n] : count) {
    const auto here = oursAdded.find(value);
    int missing = n - (here == oursAdded.end() ? 0 : std::max(here->second, 0));
    for (; missing > 0; --missing) {
      auto note = std::make_unique<tNote>();
      if (!parseNoteValue(value, note->caption, note->line, note->fullfilename)) break;
      notes.push_back(std::move(note));
      ++baseline.notesMerged;
    }
  }
  return true;
}

bool writeIni(TMemIniFile& ini, bool withNotes, std::wstring* error, tIniBaseline* baseline) {
  bool merged = false;
  if (baseline != nullptr && !mergeChangedFile(ini, *baseline, merged, error)) return false;
  putSettings(ini, baseline);
  if (withNotes || merged) putNotes(ini);
  if (!ini.UpdateFile(error)) return false;
  if (baseline != nullptr) baseline->remember();
  return true;
}

}  // namespace

void tIniBaseline::remember() {
  settings = ::settings;
  notes = noteValues();
}

bool writeSettings(TMemIniFile& ini, std::wstring* error, tIniBaseline* baseline) {
  return writeIni(ini, false, error, baseline);
}

std::wstring noteValue(const std::wstring& caption, int line, const std::wstring& path) {
  return caption + kNoteDelimiter + text::fromInt(line) + kNoteDelimiter + path;
}

namespace {

bool isPathSeparator(wchar_t c) {
  return c == L'\\' || c == L'/';
}

bool isLetter(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

// A file name component's characters: none that Windows refuses in a name.
bool isNameCharacter(wchar_t c) {
  return static_cast<std::uint32_t>(c) >= 32 &&
         std::wstring_view(L"<>:\"|?*").find(c) == std::wstring_view::npos;
}

// The length of a root "X:\", "\\server\share\" or the same after "\\?\" (and "UNC\"), or 0.
std::size_t rootLength(std::wstring_view p) {
  std::size_t at = 0;
  if (p.substr(0, 4) == L"\\\\?\\") {
    at = 4;
    if (p.size() >= at + 3 && isLetter(p[at]) && p[at + 1] == L':' && isPathSeparator(p[at + 2]))
      return at + 3;
    if (p.substr(at, 4) != L"UNC\\") return 0;
    at += 4;
  } else if (p.size() >= 3 && isLetter(p[0]) && p[1] == L':' && isPathSeparator(p[2])) {
    return 3;
  } else if (p.size() >= 2 && isPathSeparator(p[0]) && isPathSeparator(p[1])) {
    at = 2;
  } else {
    return 0;
  }
  // server and share, each a non-empty name
  for (int part = 0; part < 2; ++part) {
    const std::size_t begin = at;
    while (at < p.size() && !isPathSeparator(p[at])) {
      if (!isNameCharacter(p[at])) return 0;
      ++at;
    }
    if (at == begin) return 0;
    if (part == 0 && at == p.size()) return 0;
    if (at < p.size()) ++at;
  }
  return at;
}

// A whole Windows path: a root, then names of allowed characters separated by single
// separators. Such a path holds neither ':' nor a doubled separator after its root, so no
// "█line█" inside it can be followed by another whole path: that keeps the note format
// readable when captions and paths contain the delimiter.
}  // namespace

bool isWholeWindowsPath(std::wstring_view p) {
  const std::size_t root = rootLength(p);
  if (root == 0) return false;
  for (std::size_t i = root; i < p.size(); ++i) {
    if (isPathSeparator(p[i])) {
      if (isPathSeparator(p[i - 1])) return false;
    } else if (!isNameCharacter(p[i])) {
      return false;
    }
  }
  return true;
}

bool parseNoteValue(const std::wstring& value, std::wstring& caption, int& line,
                    std::wstring& path) {
  // The writer puts caption, line and path in a row, and captions and paths may both contain
  // the delimiter. The line is the first field from the right that is an integer and is
  // followed by a whole Windows path; when there is none (a document not saved yet has a name
  // but no path), it is the first integer field from the right.
  std::vector<std::size_t> delimiters;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == kNoteDelimiter) delimiters.push_back(i);
  }
  if (delimiters.size() < 2) return false;
  auto split = [&](std::size_t k) -> std::optional<int> {
    // the line is the field between delimiters k and k + 1
    const std::size_t from = delimiters[k] + 1;
    return text::parseInt(std::wstring_view(value).substr(from, delimiters[k + 1] - from));
  };
  std::optional<std::size_t> chosen;
  std::optional<std::size_t> rightmostLine;
  for (std::size_t k = delimiters.size() - 1; k-- > 0;) {
    if (!split(k)) continue;
    if (!rightmostLine) rightmostLine = k;
    if (isWholeWindowsPath(std::wstring_view(value).substr(delimiters[k + 1] + 1))) {
      chosen = k;
      break;
    }
  }
  if (!chosen) chosen = rightmostLine;
  if (!chosen) return false;
  caption = value.substr(0, delimiters[*chosen]);
  line = *split(*chosen);
  path = value.substr(delimiters[*chosen + 1] + 1);
  return !caption.empty();
}

void readNotes(TMemIniFile& ini) {
  readNoteEntries(ini, [](const std::wstring& caption, int line, const std::wstring& path) {
    auto note = std::make_unique<tNote>();
    note->caption = caption;
    note->line = line;
    note->fullfilename = path;
    notes.push_back(std::move(note));
  });
}

bool writeNotes(TMemIniFile& ini, std::wstring* error, tIniBaseline* baseline) {
  return writeIni(ini, true, error, baseline);
}
