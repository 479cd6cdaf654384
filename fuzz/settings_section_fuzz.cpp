// The [Settings] section of BookmarksZarn.ini: any file reads without harm into settings within
// their ranges; what is read is written and reads back the same; and every section and key the
// writer does not own comes through the write as it was. With a baseline, a write over a file
// another instance changed keeps that instance's settings wherever this one kept its own, and
// takes this one's changes.
#include <cstring>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "plugin/bookmarks.h"
#include "plugin/settings.h"
#include "support/ini_file.h"
#include "support/text.h"

namespace {

// A file name that can be neither read nor written: the targets never touch the disk.
const wchar_t* const kNoFile = L"/nonexistent/dir/BookmarksZarn.ini";

const wchar_t* const kOwned[] = {L"EnablePanel",        L"Autohide",         L"HideAfterSelect",
                                 L"ColorsNPP",          L"ScreenPosition",   L"Tabs",
                                 L"ForegroundMarker",   L"BackgroundMarker", L"Marker",
                                 L"TransparencyMarker", L"ReactTxtChanges",  L"FilterBox"};

bool owned(const std::wstring& key) {
  for (const wchar_t* k : kOwned)
    if (text::equalsIgnoreCase(k, key)) return true;
  return false;
}

bool sameSettings(const tSettings& a, const tSettings& b) {
  return a.ReactTxtChanges == b.ReactTxtChanges && a.Marker == b.Marker &&
         a.BackgroundMarker == b.BackgroundMarker && a.ForegroundMarker == b.ForegroundMarker &&
         a.TransparencyMarker == b.TransparencyMarker && a.HideAfterSelect == b.HideAfterSelect &&
         a.Autohide == b.Autohide && a.EnablePanel == b.EnablePanel && a.ColorsNPP == b.ColorsNPP &&
         a.ScreenPosition == b.ScreenPosition && a.Tabs == b.Tabs && a.FilterBox == b.FilterBox;
}

bool inRange(const tSettings& s) {
  return s.Marker >= -1 && s.Marker <= 31 && s.TransparencyMarker >= -1 &&
         s.TransparencyMarker <= 255 && s.ScreenPosition <= 1 && s.Tabs <= 2;
}

// Every key of every section but [Settings], and the keys of [Settings] the writer does not
// own, have the same value in `after`.
void expectForeignKept(const TMemIniFile& before, const TMemIniFile& after) {
  for (const auto& section : before.ReadSections()) {
    const bool settingsSection = text::equalsIgnoreCase(section, kSettingsSection);
    for (const auto& key : before.ReadSection(section)) {
      if (settingsSection && owned(key)) continue;
      FUZZ_CHECK(after.ValueExists(section, key));
      FUZZ_CHECK(after.ReadString(section, key, L"") == before.ReadString(section, key, L""));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const bool change = in.byte() % 2 == 1;
  const std::string text(in.bytes());
  TMemIniFile ini(kNoFile);
  if (!ini.LoadText(text)) return 0;
  TMemIniFile original(kNoFile);
  original.LoadText(text);

  settings = tSettings();
  readSettings(ini);
  FUZZ_CHECK(inRange(settings));
  const tSettings read = settings;
  writeSettings(ini);  // the write to disk fails; the content is what counts
  const std::string written = ini.ToText();

  TMemIniFile back(kNoFile);
  FUZZ_CHECK(back.LoadText(written));
  settings = tSettings();
  readSettings(back);
  FUZZ_CHECK(sameSettings(settings, read));
  expectForeignKept(original, back);
  // Writing what was read back changes nothing more.
  writeSettings(back);
  FUZZ_CHECK(back.ToText() == written);

  // A write with a baseline over content another writer left: settings this instance did not
  // change since the baseline are the other's, those it changed are its own.
  if (change) {
    TMemIniFile merged(kNoFile);
    merged.LoadText(text);
    settings = tSettings();  // the baseline: the defaults, as with no file
    tIniBaseline baseline;
    baseline.remember();
    settings.Tabs = read.Tabs == 1 ? 2 : 1;  // changed here: it differs from the baseline's 0
    const tSettings ours = settings;
    writeSettings(merged, nullptr, &baseline);  // no file: nothing to merge, nothing written
    TMemIniFile result(kNoFile);
    FUZZ_CHECK(result.LoadText(merged.ToText()));
    settings = tSettings();
    readSettings(result);
    tSettings expected = read;
    expected.Tabs = ours.Tabs;
    FUZZ_CHECK(sameSettings(settings, expected));
    expectForeignKept(original, result);
  }
  settings = tSettings();
  notes.clear();
  return 0;
}
