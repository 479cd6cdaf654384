// The list's design values as defaults, and what the user changed of its columns and look kept
// in the active profile: only what differs from the defaults is written, and the file only
// after a real change.
#include <algorithm>

#include "listview/data/listview.h"
#include "support/file_io.h"
#include "support/text.h"

namespace {

const wchar_t* const kSettings = L"Settings";

std::wstring columnSection(std::size_t n) {
  return L"Column" + std::to_wstring(n);
}

// A stored ordinal outside its enumeration reads as the default: it must never index anything.
template <typename Enum>
Enum loadEnum(const TMemIniFileZarn& ini, const std::wstring& section, const wchar_t* key,
              Enum defaultValue, int highest) {
  const int v = ini.LoadInt(section, key, static_cast<int>(defaultValue));
  return v >= 0 && v <= highest ? static_cast<Enum>(v) : defaultValue;
}

// Reading from a list without a profile: every key is absent.
const TMemIniFileZarn& noProfile() {
  static const TMemIniFileZarn empty{L""};
  return empty;
}

}  // namespace

void TListViewZarn::UseProfiles(TProfilePlatform& platform, const std::wstring& name,
                                const std::vector<std::wstring>& owners,
                                const std::wstring& profilePath) {
  componentName_ = name;
  profilePlatform_ = &platform;
  profileOwners_.clear();
  const TProfileOwner* up = nullptr;
  for (const auto& owner : owners) {
    profileOwners_.push_back(std::make_unique<TProfileComponent>(owner, up));
    up = profileOwners_.back().get();
  }
  profileOwners_.push_back(std::make_unique<TProfileComponent>(name, up, &designing));
  profile = std::make_unique<tProfile>(profileOwners_.back().get(), platform);
  profile->onProfileChange = [this] { profileChanged(); };
  SetProfilePath(profilePath);
}

void TListViewZarn::SetProfilePath(const std::wstring& value) {
  fProfilePath = value;
  if (profile) profile->SetPath(value);
}

void TListViewZarn::profileChanged() {
  // A new profile without a file starts from the settings in use; saving writes them into it.
  if (profile && fileio::pathExists(profile->FullFileName)) loadProfileSettings();
}

void TListViewZarn::Loaded() {
  if (defaults.filled) return;
  const bool wasLoading = loading;
  loading = true;
  fillDefaults();
  loadSettings();
  loading = wasLoading;
}

void TListViewZarn::HandleCreated() {
  if (defaults.filled) return;
  fillDefaults();
  applyColumns(loadColumns());
}

void TListViewZarn::fillDefaults() {
  if (loading) {
    TSettingsDefaults& d = defaults;
    d.ShowColumnHeaders = fShowColumnHeaders;
    d.GridLines = fGridLines;
    d.AutoWidthColumns = fAutoWidthColumns;
    d.Zebra = fZebra;
    d.styleName = fStyleName;
    d.styleFile = fStyleFile;
    d.Font.assignFrom(fFont);
    d.HeaderFont.assignFrom(HeaderFontEnabled);
    d.HeaderFontEnable = fHeaderFontEnable;
    d.ZebraColor = fZebraColor;
    d.Color = fColor;
    d.HeaderColor = FHeaderColor;
    d.ZebraDeltaColor = fZebraDeltaColor;
    d.EditInterval = EditInterval;
    d.FindInterval = FindInterval;
    d.PopupInterval = PopupInterval;
    d.StyleElements = fStyleElements;
    return;
  }
  if (HandleAllocated()) fillDefaultColumns();
}

bool TListViewZarn::saveProfile() {
  if (!profile || !profile->ini) return false;
  // A section whose last override went leaves no empty header behind.
  TMemIniFileZarn& ini = *profile->ini;
  if (ini.SectionExists(kSettings) && ini.ReadSection(kSettings).empty())
    ini.EraseSection(kSettings);
  std::wstring why;
  if (profile->save(&why)) {
    writeFailureTold_ = false;
    return true;
  }
  // An unreadable profile that is kept from being overwritten has told the user itself.
  if (!why.empty() && !writeFailureTold_ && profilePlatform_ != nullptr) {
    writeFailureTold_ = true;
    profilePlatform_->ShowError(
        L"The profile could not be saved to\n" + profile->FullFileName + L"\n" + why, L"Zarn");
  }
  return false;
}

void TListViewZarn::saveSettings() {
  if (designing || !ChangeSettings || !profile || !profile->ini) return;
  std::wstring why;
  if (!profile->saveName(&why) && profilePlatform_ != nullptr)
    profilePlatform_->ShowError(L"The active profile could not be stored: " + why, L"Zarn");
  TMemIniFileZarn& ini = *profile->ini;
  const TSettingsDefaults& d = defaults;
  // A lent look is not the user's: the profile keeps its own colours, style and font colours.
  const TOwnLook look = lookLent_ ? ownLook_ : shownLook();
  TFontData font;
  font.assignFrom(fFont);
  font.color = look.fontColor;
  TFontData headerFont;
  headerFont.assignFrom(HeaderFontEnabled);
  headerFont.color = look.headerFontColor;
  ini.SaveSetting(fShowColumnHeaders != d.ShowColumnHeaders, kSettings, L"ShowColumnHeaders",
                  fShowColumnHeaders);
  ini.SaveSetting(fGridLines != d.GridLines, kSettings, L"GridLines", fGridLines);
  ini.SaveSetting(fAutoWidthColumns != d.AutoWidthColumns, kSettings, L"AutoWidthColumns",
                  fAutoWidthColumns);
  ini.SaveSetting(fZebra != d.Zebra, kSettings, L"Zebra", fZebra);
  ini.SaveSetting(fGlobalStyle != d.GlobalStyle, kSettings, L"GlobalStyle", fGlobalStyle);
  ini.SaveSetting(look.styleName != d.styleName || look.styleFile != d.styleFile, kSettings,
                  L"Style", look.styleName + kDelimiter + look.styleFile);
  ini.SaveSetting(!font.sameFont(d.Font), kSettings, L"Font", font);
  ini.SaveSetting(fHeaderFontEnable != d.HeaderFontEnable, kSettings, L"HeaderFontEnable",
                  fHeaderFontEnable);
  ini.SaveSetting(fHeaderFontEnable && !headerFont.sameFont(d.HeaderFont), kSettings, L"HeaderFont",
                  headerFont);
  ini.SaveSetting(look.Color != d.Color, kSettings, L"Color", look.Color);
  ini.SaveSetting(look.HeaderColor != d.HeaderColor, kSettings, L"HeaderColor", look.HeaderColor);
  ini.SaveSetting(fZebraColor != d.ZebraColor, kSettings, L"ZebraColor", fZebraColor);
  ini.SaveSetting(fZebraDeltaColor != d.ZebraDeltaColor, kSettings, L"ZebraDeltaColor",
                  static_cast<int>(fZebraDeltaColor));
  ini.SaveSetting(EditInterval != d.EditInterval, kSettings, L"EditInterval", EditInterval);
  ini.SaveSetting(FindInterval != d.FindInterval, kSettings, L"FindInterval", FindInterval);
  ini.SaveSetting(PopupInterval != d.PopupInterval, kSettings, L"PopupInterval", PopupInterval);
  ini.SaveSetting(fStyleElements != d.StyleElements, kSettings, L"StyleElements",
                  static_cast<int>(fStyleElements));
  saveColumns();
}

void TListViewZarn::saveColumns() {
  if (designing) return;
  if (profile && profile->ini) {
    TMemIniFileZarn& ini = *profile->ini;
    for (std::size_t n = 0; n < defaults.columns.size(); ++n) {
      const tcolumn& d = defaults.columns[n];
      const std::wstring section = columnSection(n);
      ini.SaveSetting(true, section, L"name", d.name);
      ini.SaveSetting(d.order != static_cast<int>(n), section, L"order", d.order);
      // A hidden column keeps its other keys, so that it comes back as it was.
      if (d.order < 0 || d.order >= Columns.Count()) continue;
      tcolumn c;
      Columns[d.order]->copy2tcolumn(c);
      auto save = [&](const wchar_t* key, auto value, auto defaultValue) {
        ini.SaveSetting(value != defaultValue, section, key, value);
      };
      save(L"caption", c.caption, d.caption);
      save(L"sorted", static_cast<int>(c.sorted), static_cast<int>(d.sorted));
      save(L"sortOrder", c.sortOrder, d.sortOrder);
      save(L"width", c.width, d.width);
      save(L"alignment", static_cast<int>(c.alignment), static_cast<int>(d.alignment));
      save(L"alignHeader", static_cast<int>(c.AlignHeader), static_cast<int>(d.AlignHeader));
      save(L"alignImage", static_cast<int>(c.AlignImage), static_cast<int>(d.AlignImage));
      save(L"imageIndex", c.ImageIndex, d.ImageIndex);
      save(L"tag", c.tag, d.tag);
      save(L"dataType", static_cast<int>(c.dataType), static_cast<int>(d.dataType));
      save(L"autoSize", c.autosize, d.autosize);
      save(L"edit", c.edit, d.edit);
      save(L"AutoWidth", static_cast<int>(c.AutoWidth), static_cast<int>(d.AutoWidth));
      save(L"maxWidth", c.maxwidth, d.maxwidth);
      save(L"minWidth", c.minwidth, d.minwidth);
    }
    saveProfile();
  }
  if (hooks.saveColumns) hooks.saveColumns();
}

void TListViewZarn::loadSettings() {
  if (!profile) return;
  std::wstring name = profile->loadName();
  if (name.empty()) name = componentName_;
  auto handler = std::move(profile->onProfileChange);
  profile->onProfileChange = nullptr;
  profile->SetName(name);
  loadProfileSettings();
  profile->onProfileChange = std::move(handler);
}

void TListViewZarn::readSettingsSection() {
  const TMemIniFileZarn& ini = profile && profile->ini ? *profile->ini : noProfile();
  const TSettingsDefaults& d = defaults;
  SetShowColumnHeaders(ini.LoadBool(kSettings, L"ShowColumnHeaders", d.ShowColumnHeaders));
  SetGridLines(ini.LoadBool(kSettings, L"GridLines", d.GridLines));
  SetAutoWidthColumns(ini.LoadBool(kSettings, L"AutoWidthColumns", d.AutoWidthColumns));
  SetZebra(ini.LoadBool(kSettings, L"Zebra", d.Zebra));
  SetGlobalStyle(ini.LoadBool(kSettings, L"GlobalStyle", d.GlobalStyle));
  const auto style = ini.readDelimitedString(kSettings, L"Style");
  if (style.empty()) {
    setStyle(d.styleName, d.styleFile);
  } else {
    // A hand-written value of one field names a registered style, which has no file.
    setStyle(style[0], style.size() > 1 ? style[1] : std::wstring());
  }
  ini.LoadFont(fFont, kSettings, L"Font", d.Font);
  SetHeaderFontEnable(ini.LoadBool(kSettings, L"HeaderFontEnable", d.HeaderFontEnable));
  if (fHeaderFontEnable) ini.LoadFont(HeaderFontEnabled, kSettings, L"HeaderFont", d.HeaderFont);
  SetColor(ini.LoadInt(kSettings, L"Color", d.Color));
  SetHeaderColor(ini.LoadInt(kSettings, L"HeaderColor", d.HeaderColor));
  SetZebraColor(ini.LoadInt(kSettings, L"ZebraColor", d.ZebraColor));
  const int delta = ini.LoadInt(kSettings, L"ZebraDeltaColor", d.ZebraDeltaColor);
  SetZebraDeltaColor(
      static_cast<std::uint8_t>(delta >= 0 && delta <= 255 ? delta : d.ZebraDeltaColor));
  EditInterval = ini.LoadInt(kSettings, L"EditInterval", d.EditInterval);
  FindInterval = ini.LoadInt(kSettings, L"FindInterval", d.FindInterval);
  PopupInterval = ini.LoadInt(kSettings, L"PopupInterval", d.PopupInterval);
  SetStyleElements(
      static_cast<TStyleElements>(ini.LoadInt(kSettings, L"StyleElements", d.StyleElements)));
}

TListViewZarn::TOwnLook TListViewZarn::shownLook() const {
  TOwnLook look;
  look.Color = fColor;
  look.HeaderColor = FHeaderColor;
  look.fontColor = fFont.color;
  look.headerFontColor = HeaderFontEnabled.color;
  look.styleName = fStyleName;
  look.styleFile = fStyleFile;
  return look;
}

void TListViewZarn::LendLook(bool lent) {
  if (lent && !lookLent_) ownLook_ = shownLook();
  lookLent_ = lent;
}

void TListViewZarn::loadProfileSettings() {
  BeginColumnsUpdate(true);
  readSettingsSection();
  // What the profile says is the list's own look now, whoever shows other colours over it.
  if (lookLent_) ownLook_ = shownLook();
  if (!loading) applyColumns(loadColumns());
  if (OnLoadSettings) OnLoadSettings(*this);
  EndColumnsUpdate(true, true);
}

tcolumns TListViewZarn::loadColumns() {
  if (designing) return {};
  TMemIniFileZarn* ini = profile ? profile->ini.get() : nullptr;
  const std::size_t D = defaults.columns.size();
  tcolumns result(D);
  std::size_t K = 0;
  while (ini != nullptr && ini->SectionExists(columnSection(K)))
    ++K;
  // Sections numbered above 255 take no part in the matching and are never erased.
  std::vector<std::size_t> unmatched;
  for (std::size_t m = 0; m < std::min<std::size_t>(K, 256); ++m)
    unmatched.push_back(m);
  bool changed = false;
  for (std::size_t c = 0; c < D; ++c) {
    const tcolumn& d = defaults.columns[c];
    tcolumn& r = result[c];
    r = d;
    auto match = std::find_if(unmatched.begin(), unmatched.end(), [&](std::size_t m) {
      return ini->ReadString(columnSection(m), L"name", L"") == d.name;
    });
    if (match == unmatched.end()) {
      // A column added since the profile was saved comes after every saved one.
      r.order = d.disabled ? -1 : 99999;
      changed = true;
      continue;
    }
    const std::size_t m = *match;
    unmatched.erase(match);
    const std::wstring s = columnSection(m);
    r.order = ini->LoadInt(s, L"order", static_cast<int>(m));
    r.caption = ini->ReadString(s, L"caption", d.caption);
    r.width = ini->LoadInt(s, L"width", d.width);
    r.alignment = loadEnum(*ini, s, L"alignment", d.alignment, taCenter);
    r.AlignHeader = loadEnum(*ini, s, L"alignHeader", d.AlignHeader, taCenter);
    r.AlignImage = loadEnum(*ini, s, L"alignImage", d.AlignImage, imgAfterText);
    r.edit = ini->LoadBool(s, L"edit", d.edit);
    r.autosize = ini->LoadBool(s, L"autosize", d.autosize);
    r.AutoWidth = loadEnum(*ini, s, L"AutoWidth", d.AutoWidth, aScaleContentHeader);
    r.maxwidth = ini->LoadInt(s, L"maxWidth", d.maxwidth);
    r.minwidth = ini->LoadInt(s, L"minWidth", d.minwidth);
    r.dataType = loadEnum(*ini, s, L"dataType", d.dataType, cEnumerate);
    r.sorted = loadEnum(*ini, s, L"sorted", d.sorted, sDesc);
    r.sortOrder = ini->LoadInt(s, L"sortOrder", d.sortOrder);
    r.ImageIndex = ini->LoadInt(s, L"imageIndex", d.ImageIndex);
    r.tag = ini->LoadInt(s, L"tag", d.tag);
  }
  // The orders are always normalised: saved ones may repeat, leave gaps or lie past the
  // columns there are, and each would put a column where the position map has no place.
  std::vector<int> before;
  for (const tcolumn& r : result)
    before.push_back(r.order);
  fixOrder(result);
  for (std::size_t c = 0; c < D && !changed; ++c)
    changed = result[c].order != before[c];
  if ((changed || !unmatched.empty()) && K > 0) {
    needSaveColumns = true;
    for (std::size_t m : unmatched)
      ini->EraseSection(columnSection(m));
  }
  return result;
}

void TListViewZarn::fixOrder(tcolumns& cols) {
  std::vector<std::size_t> shown;
  for (std::size_t i = 0; i < cols.size(); ++i)
    if (cols[i].order >= 0) shown.push_back(i);
  std::stable_sort(shown.begin(), shown.end(),
                   [&](std::size_t a, std::size_t b) { return cols[a].order < cols[b].order; });
  for (std::size_t p = 0; p < shown.size(); ++p)
    cols[shown[p]].order = static_cast<int>(p);
}

void TListViewZarn::applyColumns(const tcolumns& cols) {
  if (designing || cols.empty()) return;
  BeginColumnsUpdate(true);
  const int n = static_cast<int>(std::min(cols.size(), defaults.columns.size()));
  ColumnsOrder.resize(n);
  int v = 0;
  for (int i = 0; i < n; ++i) {
    const tcolumn& entry = cols[static_cast<std::size_t>(i)];
    const int p = entry.order < n ? entry.order : -1;
    defaults.columns[static_cast<std::size_t>(i)].order = p;
    if (p < 0) continue;
    ++v;
    ColumnsOrder.set(p, i);
    while (Columns.Count() <= p)
      Columns.Add();
    Columns[p]->copyFromTColumn(entry);
  }
  ColumnsOrder.resize(v);
  // Columns past the shown ones go; their sort state goes with them, without a re-sort here.
  for (int k = Columns.Count() - 1; k >= v; --k) {
    Columns[k]->fsorted = sNone;
    Columns.Delete(k);
  }
  sortColumns.clear();
  for (int p = 0; p < Columns.Count(); ++p)
    if (Columns[p]->Sorted() != sNone) sortColumns.push_back(Columns[p]);
  orderSortColumns();
  EndColumnsUpdate(true, true);
  if (!sortColumns.empty() && count() > 0) {
    DataUpdate(-1, -1, true);
  } else if (Rows != &orignRows) {
    unSort(true);
  }
  if (needSaveColumns) {
    needSaveColumns = false;
    saveColumns();
  }
}

void TListViewZarn::restoreDefaults(bool save) {
  if (!profile || !profile->ini) {
    loadProfileSettings();
    return;
  }
  TMemIniFileZarn& ini = *profile->ini;
  if (save) {
    ini.Clear();
    loadProfileSettings();
    saveProfile();
    return;
  }
  // The list shows the defaults while what the profile stores stays as it was.
  const auto lines = ini.GetStrings();
  const bool modified = ini.Modified();
  ini.Clear();
  loadProfileSettings();
  ini.SetStrings(lines);
  ini.SetModified(modified);
}

// ---- the header and the grid lines

void TListViewZarn::SetShowColumnHeaders(bool v) {
  if (v == fShowColumnHeaders) return;
  fShowColumnHeaders = v;
  if (HandleAllocated()) control_->ShowHeader(v);
}

void TListViewZarn::SetGridLines(bool v) {
  if (v == fGridLines) return;
  fGridLines = v;
  if (HandleAllocated()) control_->SetExtendedStyle(kExGridLines, v ? kExGridLines : 0);
}
