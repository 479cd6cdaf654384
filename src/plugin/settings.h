// The plug-in's settings and the user's notes, kept in BookmarksZarn.ini in the host's plug-in
// configuration directory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TMemIniFile;

struct tSettings {
  int ReactTxtChanges = 2000;  // ms from a text change to the refresh; 0 at once; < 0 never
  int Marker = 30;             // marker symbol 0 to 31; -1 leaves the editor's alone
  int BackgroundMarker = 0xFF0000;
  int ForegroundMarker = 0;
  int TransparencyMarker = 70;  // alpha 0 to 255; -1 leaves it alone
  bool HideAfterSelect = false;
  bool Autohide = false;
  bool EnablePanel = true;
  bool ColorsNPP = false;
  std::uint8_t ScreenPosition = 0;  // 0 top, 1 centre
  std::uint8_t Tabs = 0;            // scope: 0 current tab, 1 visited tabs, 2 all tabs
  bool FilterBox = true;            // the filter box above the list is shown
  // The bookmarks of files with a path are kept while the files are closed, and put back when
  // they are opened again or reloaded.
  bool KeepBookmarks = true;
  // With the all-tabs scope, the kept bookmarks of files that are not open are listed too.
  bool ClosedFiles = false;
};

extern tSettings settings;

struct tMarkerSymbol {
  const wchar_t* name;
  int value;
};
extern const tMarkerSymbol markerSymbols[32];

extern const wchar_t* const kIniFileName;  // "BookmarksZarn.ini"
extern const wchar_t* const kSettingsSection;
extern const wchar_t* const kNotesSection;
extern const wchar_t kNoteDelimiter;  // U+2588

// What this instance last had in step with the file: the settings and the notes as they were
// when it last read or wrote it. Another editor instance may write the same file meanwhile; a
// write compares with this to tell this instance's changes from the other's, so that each
// keeps what the other did not change.
struct tIniBaseline {
  tSettings settings;
  std::vector<std::wstring> notes;  // noteValue of each note, in file order
  std::size_t notesMerged = 0;  // notes another writer added or removed, taken in by merges so far
  // The settings and notes in memory are what the file holds now.
  void remember();
};

// Missing keys and values that are not integers, or out of their range, read as defaults.
void readSettings(TMemIniFile& ini);
// Writes the settings, then the whole file. False, with the reason, if the file could not be
// written; the old file is then left as it was. With a baseline, the file is first read again
// if another writer changed it since, and merged (see writeNotes); only the settings that
// differ from the baseline (this instance changed them) replace what the file holds, and keys
// and sections this writer does not own stay as the file has them.
bool writeSettings(TMemIniFile& ini, std::wstring* error = nullptr,
                   tIniBaseline* baseline = nullptr);
// Appends the stored notes, unbound, to `notes`: keys "0", "1", ... up to the first gap,
// entries that do not read as a note skipped. Whatever is not read (the entries after a gap,
// those skipped, other keys, lines under a repeated header) is kept in the ini and written
// back as it was.
void readNotes(TMemIniFile& ini);
// Writes the notes in place of those read, then the whole file. With a baseline and a file
// changed by another writer: the notes the other added since the baseline are added to
// `notes` (unbound), the ones it removed that this instance kept unchanged are removed, and the
// other's settings survive where this instance kept the baseline's.
bool writeNotes(TMemIniFile& ini, std::wstring* error = nullptr, tIniBaseline* baseline = nullptr);

// One note value as stored ("caption█line█path"), and back; false for an entry that cannot be
// read. Captions and paths may both contain the delimiter: the line is the first integer field
// from the right that a whole Windows path follows, or else the first integer field from the
// right. So every note reads back whose path is a whole path, or holds no delimiter while its
// caption holds nothing that starts one (no '\', '/' or ':').
std::wstring noteValue(const std::wstring& caption, int line, const std::wstring& path);
bool parseNoteValue(const std::wstring& value, std::wstring& caption, int& line,
                    std::wstring& path);
// A root ("X:\", "\\server\share", either after "\\?\") and names of the characters Windows
// allows, with single separators.
bool isWholeWindowsPath(std::wstring_view path);
