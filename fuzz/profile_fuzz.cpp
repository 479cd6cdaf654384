// The list view's profile reader: any profile file loads the panel's list without harm; the
// layout it loads is saved, and the saved profile loads the same layout again (and its saves
// soon reach a text that saves as itself); and every section and key the list does not own
// comes through the save as it was.
#include <set>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "listview/data/listview.h"
#include "support/text.h"
#include "tests/unit/fake_list_control.h"
#include "tests/unit/fake_profile_platform.h"

namespace {

// A folder that cannot be made: the target never writes to the disk, and keeps what a save
// puts in the ini in memory.
const wchar_t* const kNoFolder = L"/dev/null/zarn-fuzz";

const wchar_t* const kSettingsKeys[] = {L"ShowColumnHeaders",
                                        L"GridLines",
                                        L"AutoWidthColumns",
                                        L"Zebra",
                                        L"GlobalStyle",
                                        L"Style",
                                        L"Font",
                                        L"HeaderFontEnable",
                                        L"HeaderFont",
                                        L"Color",
                                        L"HeaderColor",
                                        L"ZebraColor",
                                        L"ZebraDeltaColor",
                                        L"EditInterval",
                                        L"FindInterval",
                                        L"PopupInterval",
                                        L"StyleElements"};
const wchar_t* const kColumnKeys[] = {
    L"name",      L"order",       L"caption",    L"sorted",     L"sortOrder", L"width",
    L"alignment", L"alignHeader", L"alignImage", L"imageIndex", L"tag",       L"dataType",
    L"autoSize",  L"edit",        L"AutoWidth",  L"maxWidth",   L"minWidth"};

const wchar_t* const kDesignCaptions[] = {L"Text", L"Note", L"Line", L"Filename", L"Fullfilename"};

bool listed(const wchar_t* const* keys, std::size_t n, const std::wstring& key) {
  for (std::size_t i = 0; i < n; ++i)
    if (text::equalsIgnoreCase(keys[i], key)) return true;
  return false;
}

// The panel's list, built as its form builds it, with its profile's content replaced by `text`
// once it is made (as if the file had held it).
struct List {
  explicit List(const std::string& text) : control(lv) {
    for (const wchar_t* caption : kDesignCaptions)
      lv.Columns.Add()->SetCaption(caption);
    lv.Columns[2]->SetDataType(cInteger);
    lv.Columns[4]->SetDisabled(true);
    lv.UseProfiles(platform, L"lv", {L"panel"}, kNoFolder);
    lv.Loaded();
    lv.HandleCreated();
    lv.profile->ini->LoadText(text);
    lv.loadProfileSettings();
  }

  // Everything the profile decides, as one text.
  std::wstring layout() const {
    std::wstring out;
    auto add = [&](long long v) { out += text::fromInt(v) + L","; };
    auto font = [&](const TFontData& f) { out += TMemIniFileZarn::fontText(f) + L","; };
    add(lv.ShowColumnHeaders()), add(lv.GridLines()), add(lv.AutoWidthColumns());
    add(lv.Zebra()), add(lv.GlobalStyle());
    out += lv.StyleName() + L"|" + lv.styleFile() + L",";
    font(lv.Font()), add(lv.HeaderFontEnable()), font(lv.HeaderFont());
    add(lv.Color()), add(lv.HeaderColor()), add(lv.ZebraColor()), add(lv.ZebraDeltaColor());
    add(lv.EditInterval), add(lv.FindInterval), add(lv.PopupInterval), add(lv.StyleElements());
    for (int p = 0; p < lv.Columns.Count(); ++p) {
      tcolumn c;
      lv.Columns[p]->copy2tcolumn(c);
      out += L"\n" + c.caption + L"|" + c.name + L"|";
      for (long long v :
           {static_cast<long long>(c.sorted), static_cast<long long>(c.sortOrder),
            static_cast<long long>(c.width), static_cast<long long>(c.minwidth),
            static_cast<long long>(c.maxwidth), static_cast<long long>(c.tag),
            static_cast<long long>(c.alignment), static_cast<long long>(c.AlignHeader),
            static_cast<long long>(c.AlignImage), static_cast<long long>(c.edit),
            static_cast<long long>(c.autosize), static_cast<long long>(c.AutoWidth),
            static_cast<long long>(c.dataType), static_cast<long long>(c.ImageIndex)})
        add(v);
    }
    out += L"\norders:";
    for (int i = 0; i < lv.ColumnsOrder.count(); ++i)
      add(lv.ColumnsOrder.order[static_cast<std::size_t>(i)]);
    return out;
  }

  FakeProfilePlatform platform;
  TListViewZarn lv;
  FakeListControl control;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  TMemIniFile original(L"");
  if (!original.LoadText(input)) return 0;

  List first(input);
  const std::wstring layout = first.layout();
  first.lv.saveSettings();
  const std::string saved = first.lv.profile->ini->ToText();

  List second(saved);
  FUZZ_CHECK(second.layout() == layout);
  second.lv.saveSettings();
  // The saved text is a fixed point from the second save on: the first save may fill a gap in
  // the column sections, which brings the sections after it into the next load's matching
  // (and an unmatched one of those is erased then).
  const std::string savedAgain = second.lv.profile->ini->ToText();
  List third(savedAgain);
  FUZZ_CHECK(third.layout() == layout);
  third.lv.saveSettings();
  FUZZ_CHECK(third.lv.profile->ini->ToText() == savedAgain);

  // What the list does not own survives: every section but "Settings" and the column sections
  // it reads or writes (Column0 up to the first gap, numbers to 255, and one per design
  // column); in a column section that a design column matched (the first unmatched one of its
  // caption), every key it does not write. A column section that matched none goes.
  TMemIniFile back(L"");
  FUZZ_CHECK(back.LoadText(saved));
  std::set<std::wstring> columnSections, matched;
  std::vector<std::wstring> candidates;
  for (std::size_t m = 0; m < 256; ++m) {
    const std::wstring name = L"Column" + std::to_wstring(m);
    if (!original.SectionExists(name)) break;
    columnSections.insert(text::foldCase(name));
    candidates.push_back(name);
  }
  for (int n = 0; n < 5; ++n)
    columnSections.insert(text::foldCase(L"Column" + std::to_wstring(n)));
  for (const wchar_t* caption : kDesignCaptions) {
    for (auto it = candidates.begin(); it != candidates.end(); ++it) {
      if (original.ReadString(*it, L"name", L"") != caption) continue;
      matched.insert(text::foldCase(*it));
      candidates.erase(it);
      break;
    }
  }
  for (const auto& section : original.ReadSections()) {
    const bool settings = text::equalsIgnoreCase(section, L"Settings");
    const bool column = columnSections.count(text::foldCase(section)) != 0;
    if (column && matched.count(text::foldCase(section)) == 0) continue;
    for (const auto& key : original.ReadSection(section)) {
      if (settings && listed(kSettingsKeys, std::size(kSettingsKeys), key)) continue;
      if (column && listed(kColumnKeys, std::size(kColumnKeys), key)) continue;
      FUZZ_CHECK(back.ValueExists(section, key));
      FUZZ_CHECK(back.ReadString(section, key, L"") == original.ReadString(section, key, L""));
    }
  }
  return 0;
}
