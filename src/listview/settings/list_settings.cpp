// The list settings dialog's behaviour, without its window.
#include "listview/settings/list_settings.h"

#include <algorithm>

#include "listview/data/listview.h"
#include "listview/settings/list_menu.h"
#include "support/file_io.h"
#include "support/profile.h"

const std::vector<std::wstring> kColumnsEditorCaptions = {
    L"Column",   L"Caption",   L"Edit",      L"Width",       L"MinWidth",
    L"MaxWidth", L"AutoWidth", L"Alignment", L"AlignHeader", L"AlignImage"};
const std::vector<std::wstring> kAutoWidthNames = {
    L"aNone",          L"aScale",       L"aHeader",       L"aContent",
    L"aContentHeader", L"aScaleHeader", L"aScaleContent", L"aScaleContentHeader"};
const std::vector<std::wstring> kAlignmentNames = {L"taLeftJustify", L"taRightJustify",
                                                   L"taCenter"};
const std::vector<std::wstring> kAlignImageNames = {L"imgLeft", L"imgRight", L"imgBeforeText"};

std::wstring fontCaption(const TFontData& font) {
  // A negative height is in pixels at 96 DPI, a positive one in points.
  const int points = font.height < 0 ? (-font.height * 72 + 48) / 96 : font.height;
  return font.name + L" " + std::to_wstring(points);
}

TListviewZarnSettings::TListviewZarnSettings(
    TListViewZarn& lv, TListDialogs& dialogs,
    std::function<std::wstring(const std::wstring&)> editProfileName)
    : lv_(lv), dialogs_(dialogs), editProfileName_(std::move(editProfileName)) {}

void TListviewZarnSettings::FormCreate() {
  settings2control();
}

void TListviewZarnSettings::showControls() {
  // Writing the window's controls raises their change notifications: they carry nothing new.
  const bool was = UpdatingCtrl;
  UpdatingCtrl = true;
  if (OnControlsChanged) OnControlsChanged();
  UpdatingCtrl = was;
}

void TListviewZarnSettings::settings2control() {
  const bool was = UpdatingCtrl;
  UpdatingCtrl = true;
  tListSettingsControls& c = controls;
  c.Font.assignFrom(lv_.Font());
  c.FontCaption = fontCaption(c.Font);
  c.Color = lv_.Color();
  c.HeaderColor = lv_.HeaderColor();
  c.ZebraColor = lv_.ZebraColor();
  c.ZebraDeltaColor = lv_.ZebraDeltaColor();
  c.EditInterval = lv_.EditInterval;
  c.FindInterval = lv_.FindInterval;
  c.PopupInterval = lv_.PopupInterval;
  c.HeaderFontEnable = lv_.HeaderFontEnable();
  c.StyleElements = lv_.StyleElements();
  c.ShowColumnHeaders = lv_.ShowColumnHeaders();
  c.GridLines = lv_.GridLines();
  c.AutoWidthColumns = lv_.AutoWidthColumns();
  c.Zebra = lv_.Zebra();
  c.GlobalStyle = lv_.GlobalStyle();
  c.GlobalStyleEnabled = lv_.GlobalStyleAllow();
  profiles2control();
  refreshHeaderFontButton();
  refreshZebraDelta();
  styles = lv_.StyleList();
  c.StyleItems.clear();
  c.Style = -1;
  const std::wstring current = lv_.currentStyleName();
  for (std::size_t i = 0; i < styles.size(); ++i) {
    c.StyleItems.push_back(styles[i].styleName);
    if (c.Style < 0 && styles[i].styleName == current && styles[i].styleFile == lv_.styleFile())
      c.Style = static_cast<int>(i);
  }
  c.StyleElementsEnabled = lv_.styled();
  c.ColorEnabled = c.HeaderColorEnabled = c.StyleEnabled = true;
  fillColumnRows();
  // The owner's changes to the controls are shown with the rest.
  if (lv_.OnSettingsEditorRead) lv_.OnSettingsEditorRead(*this);
  showControls();
  UpdatingCtrl = was;
}

void TListviewZarnSettings::profiles2control() {
  tListSettingsControls& c = controls;
  profilesList = lv_.profile ? lv_.profile->ProfileList() : std::vector<std::wstring>{};
  const std::wstring active = lv_.profile ? lv_.profile->Name() : lv_.ComponentName();
  c.Profile = -1;
  for (std::size_t i = 0; i < profilesList.size(); ++i)
    if (c.Profile < 0 && sameProfileName(profilesList[i], active)) c.Profile = static_cast<int>(i);
  // The active profile is always listed, also before its file exists.
  if (c.Profile < 0 && !active.empty()) {
    profilesList.push_back(active);
    c.Profile = static_cast<int>(profilesList.size()) - 1;
  }
  c.ProfileItems = profilesList;
}

void TListviewZarnSettings::refreshHeaderFontButton() {
  tListSettingsControls& c = controls;
  c.HeaderFontButtonEnabled = c.HeaderFontEnable;
  c.HeaderFont.assignFrom(c.HeaderFontEnable ? lv_.HeaderFont() : c.Font);
  c.HeaderFontCaption = fontCaption(c.HeaderFont);
}

void TListviewZarnSettings::refreshZebraDelta() {
  controls.ZebraDeltaColorEnabled = controls.ZebraColor == clDefault;
}

void TListviewZarnSettings::fillColumnRows() {
  std::vector<tSettingsColumnRow>& rows = controls.columns;
  rows.clear();
  auto rowOf = [](const tcolumn& col, int design, bool checked) {
    tSettingsColumnRow r;
    r.checked = checked;
    r.designIndex = design;
    r.name = col.name;
    r.caption = col.caption;
    r.edit = col.edit;
    r.width = col.width;
    r.minwidth = col.minwidth;
    r.maxwidth = col.maxwidth;
    r.AutoWidth = col.AutoWidth;
    r.alignment = col.alignment;
    r.AlignHeader = col.AlignHeader;
    r.AlignImage = col.AlignImage;
    return r;
  };
  const auto& design = lv_.defaults.columns;
  // The shown columns first, in their order, then the hidden ones in design order.
  for (int p = 0; p < lv_.Columns.Count() && p < lv_.ColumnsOrder.count(); ++p) {
    const int d = lv_.ColumnsOrder.order[static_cast<std::size_t>(p)];
    if (d < 0 || d >= static_cast<int>(design.size())) continue;
    tcolumn live;
    lv_.Columns[p]->copy2tcolumn(live);
    live.name = design[static_cast<std::size_t>(d)].name;
    rows.push_back(rowOf(live, d, true));
  }
  for (std::size_t d = 0; d < design.size(); ++d)
    if (design[d].order < 0) rows.push_back(rowOf(design[d], static_cast<int>(d), false));
}

tcolumns TListviewZarnSettings::columnLayout() const {
  const auto& design = lv_.defaults.columns;
  tcolumns cols(design.size());
  std::vector<bool> given(design.size(), false);
  int next = 0;
  for (const tSettingsColumnRow& r : controls.columns) {
    if (r.designIndex < 0 || r.designIndex >= static_cast<int>(design.size())) continue;
    const auto i = static_cast<std::size_t>(r.designIndex);
    if (given[i]) continue;  // a design column has one row
    given[i] = true;
    // What the editor does not show comes from the live column, or from the design.
    const int shownAt = design[i].order;
    tcolumn c = design[i];
    if (shownAt >= 0 && shownAt < lv_.Columns.Count()) lv_.Columns[shownAt]->copy2tcolumn(c);
    c.name = r.name;
    c.caption = r.caption;
    c.edit = r.edit;
    c.width = r.width;
    c.minwidth = r.minwidth;
    c.maxwidth = r.maxwidth;
    c.AutoWidth = r.AutoWidth;
    c.alignment = r.alignment;
    c.AlignHeader = r.AlignHeader;
    c.AlignImage = r.AlignImage;
    c.order = r.checked ? next++ : -1;
    cols[i] = std::move(c);
  }
  // A design column missing from the rows keeps its place as it is.
  for (std::size_t i = 0; i < design.size(); ++i)
    if (!given[i]) {
      cols[i] = design[i];
      cols[i].order = -1;
    }
  return cols;
}

void TListviewZarnSettings::control2settings() {
  if (UpdatingCtrl) return;
  if (lv_.OnSettingsEditorWrite) lv_.OnSettingsEditorWrite(*this);
  const tListSettingsControls& c = controls;
  lv_.SetFont(c.Font);
  lv_.SetHeaderFontEnable(c.HeaderFontEnable);
  if (c.HeaderFontEnable) lv_.SetHeaderFont(c.HeaderFont);
  lv_.SetColor(c.Color);
  lv_.SetHeaderColor(c.HeaderColor);
  lv_.SetZebraColor(c.ZebraColor);
  // A spin edit without a number leaves its setting as it is.
  if (c.ZebraDeltaColor)
    lv_.SetZebraDeltaColor(static_cast<std::uint8_t>(std::clamp(*c.ZebraDeltaColor, 0, 255)));
  if (c.EditInterval) lv_.EditInterval = *c.EditInterval;
  if (c.FindInterval) lv_.FindInterval = *c.FindInterval;
  if (c.PopupInterval) lv_.PopupInterval = *c.PopupInterval;
  lv_.SetStyleElements(c.StyleElements);
  lv_.SetShowColumnHeaders(c.ShowColumnHeaders);
  lv_.SetGridLines(c.GridLines);
  lv_.SetAutoWidthColumns(c.AutoWidthColumns);
  lv_.SetZebra(c.Zebra);
  lv_.SetGlobalStyle(c.GlobalStyle);
  if (c.Style >= 0 && c.Style < static_cast<int>(styles.size())) {
    const tstyle& s = styles[static_cast<std::size_t>(c.Style)];
    lv_.setStyle(s.styleName, s.styleFile);
  }
  lv_.applyColumns(columnLayout());
}

void TListviewZarnSettings::FontChosen(bool header, const TFontData& font) {
  TFontData& target = header ? controls.HeaderFont : controls.Font;
  target.assignFrom(font);
  (header ? controls.HeaderFontCaption : controls.FontCaption) = fontCaption(target);
  control2settings();
}

void TListviewZarnSettings::HeaderFontEnableClick() {
  refreshHeaderFontButton();
  control2settings();
}

void TListviewZarnSettings::ZebraColorChange() {
  refreshZebraDelta();
  control2settings();
}

void TListviewZarnSettings::StyleChange() {
  control2settings();
  const int s = controls.Style;
  controls.StyleElementsEnabled = !(s >= 0 && s < static_cast<int>(styles.size()) &&
                                    styles[static_cast<std::size_t>(s)].styleName == L"Windows");
}

void TListviewZarnSettings::MoveColumnRow(int from, int to) {
  auto& rows = controls.columns;
  const int n = static_cast<int>(rows.size());
  if (from < 0 || from >= n || to < 0 || to >= n || from == to) return;
  tSettingsColumnRow row = rows[static_cast<std::size_t>(from)];
  rows.erase(rows.begin() + from);
  rows.insert(rows.begin() + to, std::move(row));
  control2settings();
}

std::wstring TListviewZarnSettings::chosenProfile() const {
  const int i = controls.Profile;
  return i >= 0 && i < static_cast<int>(controls.ProfileItems.size())
             ? controls.ProfileItems[static_cast<std::size_t>(i)]
             : std::wstring();
}

void TListviewZarnSettings::ProfilesChange() {
  if (UpdatingCtrl || !lv_.profile) return;
  const std::wstring name = chosenProfile();
  // Only Ok or Save stores the choice as the active profile.
  if (!name.empty() && name != lv_.profile->Name()) {
    lv_.profile->SetName(name);
    settings2control();
  }
}

void TListviewZarnSettings::NewProfileClick() {
  if (!lv_.profile) return;
  const std::wstring name = editProfileName_(L"");
  if (name.empty()) return;
  lv_.profile->SetName(name);
  profiles2control();
  showControls();
  lv_.saveSettings();
}

void TListviewZarnSettings::RenameProfileBitBtnClick() {
  if (!lv_.profile) return;
  tProfile& profile = *lv_.profile;
  const std::wstring oldName = chosenProfile();
  if (oldName.empty()) return;
  const std::wstring newName = editProfileName_(oldName);
  if (newName.empty() || newName == oldName) return;
  const std::wstring from = profile.Path() + oldName + profile.Ext();
  const std::wstring to = profile.Path() + newName + profile.Ext();
  // Another profile of the new name is never replaced: its layout would be lost.
  const bool taken =
      !sameProfileName(oldName, newName) &&
      std::any_of(profilesList.begin(), profilesList.end(),
                  [&](const std::wstring& n) { return sameProfileName(n, newName); });
  std::wstring why = L"a profile of that name exists";
  const bool moved =
      !taken && (!fileio::pathExists(from) || fileio::moveFileNoReplace(from, to, &why));
  if (!moved) {
    dialogs_.Warning(L"The profile \"" + oldName + L"\" could not be renamed to \"" + newName +
                     L"\": " + why + L".");
    return;
  }
  controls.ProfileItems[static_cast<std::size_t>(controls.Profile)] = newName;
  profilesList = controls.ProfileItems;
  profile.SetName(newName);
  settings2control();
}

void TListviewZarnSettings::DeleteProfileBitBtnClick() {
  if (!lv_.profile) return;
  tProfile& profile = *lv_.profile;
  const std::wstring name = chosenProfile();
  if (name.empty()) return;
  if (!dialogs_.AskYesNo(L"Delete " + name + L" profile?", true)) return;
  const std::wstring file = profile.Path() + name + profile.Ext();
  if (fileio::pathExists(file) && !fileio::removeFile(file)) {
    dialogs_.Warning(L"The profile \"" + name + L"\" could not be deleted.");
    return;
  }
  auto& items = controls.ProfileItems;
  const int at = controls.Profile;
  items.erase(items.begin() + at);
  if (items.empty()) items.push_back(lv_.ComponentName());
  controls.Profile = std::min(at, static_cast<int>(items.size()) - 1);
  profilesList = items;
  profile.SetName(items[static_cast<std::size_t>(controls.Profile)]);
  settings2control();
}

void TListviewZarnSettings::OkBitBtnClick() {
  lv_.saveSettings();
  Released = true;
}

void TListviewZarnSettings::SaveBitBtnClick() {
  lv_.saveSettings();
}

void TListviewZarnSettings::CancelButtonClick() {
  lv_.loadSettings();
  Released = true;
}

void TListviewZarnSettings::DefaultButtonClick() {
  lv_.restoreDefaults(false);
  settings2control();
}
