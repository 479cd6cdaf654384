// The list's popup menu and its profile actions.
#include "listview/settings/list_menu.h"

#include <algorithm>

#include "listview/data/listview.h"
#include "support/file_io.h"

namespace {

const wchar_t* const kSettings = L"Settings";
constexpr int kReopenDelay = 10;

}  // namespace

bool TListMenu::chosenToAct() const {
  // Right and middle clicks keep the menu open without acting (profile items aside).
  const tselectBy by = host_.SelectBy();
  return by == sLMouse || by == sKeyboard;
}

void TListMenu::showPopup() {
  if (lv_.designing) return;
  MakePopup();
  host_.PopupAtCursor();
}

TMenuItem& TListMenu::addToggle(TMenuItem& parent, const std::wstring& caption, bool checked,
                                std::function<void()> flip) {
  TMenuItem& item = parent.Add(caption);
  item.SetAutoCheck(true);
  item.SetChecked(checked);
  item.OnClick = [this, flip = std::move(flip)](TMenuItem&) {
    if (chosenToAct()) flip();
  };
  return item;
}

void TListMenu::saveToggle(const wchar_t* key, bool value, bool defaultValue) {
  if (!lv_.profile || !lv_.profile->ini) return;
  lv_.profile->ini->SaveSetting(value != defaultValue, kSettings, key, value);
  lv_.saveProfile();
}

void TListMenu::MakePopup() {
  TMenuItem& root = host_.Items();
  root.Clear();
  TListViewZarn& lv = lv_;
  addToggle(root, L"Header", lv.ShowColumnHeaders(), [this, &lv] {
    lv.SetShowColumnHeaders(!lv.ShowColumnHeaders());
    saveToggle(L"ShowColumnHeaders", lv.ShowColumnHeaders(), lv.defaults.ShowColumnHeaders);
  });
  addToggle(root, L"GridLines", lv.GridLines(), [this, &lv] {
    lv.SetGridLines(!lv.GridLines());
    saveToggle(L"GridLines", lv.GridLines(), lv.defaults.GridLines);
  });
  addToggle(root, L"AutoWidth", lv.AutoWidthColumns(), [this, &lv] {
    lv.SetAutoWidthColumns(!lv.AutoWidthColumns());
    saveToggle(L"AutoWidthColumns", lv.AutoWidthColumns(), lv.defaults.AutoWidthColumns);
  });
  addToggle(root, L"Zebra", lv.Zebra(), [this, &lv] {
    lv.SetZebra(!lv.Zebra());
    saveToggle(L"Zebra", lv.Zebra(), lv.defaults.Zebra);
  });
  if (lv.GlobalStyleAllow()) {
    TMenuItem& global = addToggle(root, L"GlobalStyle", lv.GlobalStyle(), [] {});
    global.OnClick = [this, &lv](TMenuItem& item) {
      if (!chosenToAct()) return;
      lv.SetGlobalStyle(!lv.GlobalStyle());
      saveToggle(L"GlobalStyle", lv.GlobalStyle(), lv.defaults.GlobalStyle);
      // The style engine may refuse the switch: the mark shows what is in effect.
      item.SetChecked(lv.GlobalStyle());
    };
  }
  // The "Styles" submenu belongs to the style engine, and is left out until it fills it.
  if (lv.hooks.MakeStylesMenu) lv.hooks.MakeStylesMenu(root.Add(L"Styles"));

  profiles_ = TMenuItem::Create(L"Profiles");
  root.Add(profiles_);
  MakeProfilesMenu(*profiles_);

  columns_ = TMenuItem::Create(L"Columns");
  root.Add(columns_);
  for (const tcolumn& d : lv.defaults.columns) {
    TMenuItem& item = columns_->Add(d.caption);
    item.SetAutoCheck(true);
    item.SetChecked(d.order >= 0);
    item.OnClick = [this](TMenuItem& sender) { columnClick(sender); };
  }

  root.Add(L"Defaults").OnClick = [this](TMenuItem&) { defaultsClick(); };
  // The settings dialog is shown by whoever provides it; until then there is no item.
  if (lv.hooks.showSettings) {
    TMenuItem& settings = root.Add(L"Settings");
    settings.SetTag(1);
    settings.OnClick = [this, &lv](TMenuItem&) {
      if (chosenToAct()) lv.hooks.showSettings();
    };
  }
}

void TListMenu::MakeProfilesMenu(TMenuItem& item) {
  item.Clear();
  if (lv_.profile) {
    for (const auto& name : lv_.profile->ProfileList()) {
      TMenuItem& profile = item.Add(name);
      profile.SetRadioItem(true);
      profile.SetGroupIndex(1);
      profile.SetAutoCheck(true);
      profile.SetChecked(sameProfileName(name, lv_.profile->Name()));
      profile.OnClick = [this](TMenuItem& sender) { profileClick(sender); };
    }
  }
  item.Add(L"-");
  TMenuItem& added = item.Add(L"New");
  added.SetTag(1);
  added.OnClick = [this](TMenuItem&) {
    if (chosenToAct()) newProfile();
  };
}

void TListMenu::forgetRemovedChoice() {
  tPopupSelected& selected = host_.Selected();
  auto item = selected.item.lock();
  if (item && !host_.Items().Contains(item.get())) selected.item.reset();
}

std::wstring TListMenu::editProfileName(const std::wstring& profileName) {
  std::wstring value = profileName;
  const std::wstring ext = lv_.profile ? lv_.profile->Ext() : std::wstring(L".zarn");
  const bool given =
      dialogs_.InputQuery(L"Profile name:", value, [&ext](const std::wstring& typed) {
        const std::wstring why = profileNameError(typed, ext);
        return why.empty() ? std::wstring() : L"Incorrect profile name\n(" + why + L")";
      });
  return given ? value : std::wstring();
}

void TListMenu::storeActiveName() {
  std::wstring why;
  if (!lv_.profile->saveName(&why))
    dialogs_.Warning(L"The active profile could not be stored: " + why);
}

// ---- columns

void TListMenu::columnClick(TMenuItem& item) {
  if (!chosenToAct() || item.Parent() == nullptr) return;
  TListViewZarn& lv = lv_;
  const int c = item.Parent()->IndexOf(&item);
  if (c < 0 || c >= static_cast<int>(lv.defaults.columns.size())) return;
  lv.BeginColumnsUpdate(true);
  const int shownAt = lv.defaults.columns[static_cast<std::size_t>(c)].order;
  bool resort = false;
  if (shownAt < 0) {
    // Back at the right end, with the settings last saved for it or with its defaults.
    const tcolumns saved = lv.loadColumns();
    lv.needSaveColumns = false;
    lv.ColumnsOrder.add(c);
    TListColumnZarn* column = lv.Columns.Add();
    column->copyFromTColumn(saved[static_cast<std::size_t>(c)]);
    if (column->Sorted() != sNone) {
      lv.sortColumns.push_back(column);
      lv.orderSortColumns();
      resort = true;
    }
  } else if (shownAt < lv.Columns.Count()) {
    // Taken out of the sort first, quietly: the column's removal is one change, saved once.
    TListColumnZarn* column = lv.Columns[shownAt];
    if (column->Sorted() != sNone) {
      column->fsorted = sNone;
      column->fSortOrder = 0;
      auto& keys = lv.sortColumns;
      keys.erase(std::remove(keys.begin(), keys.end(), column), keys.end());
      resort = true;
      // A hidden column's keys stay as they were; it comes back unsorted, as it went.
      if (lv.profile && lv.profile->ini) {
        const std::wstring section = L"Column" + std::to_wstring(c);
        lv.profile->ini->DeleteKey(section, L"sorted");
        lv.profile->ini->DeleteKey(section, L"sortOrder");
      }
    }
    lv.Columns.Delete(shownAt);
  }
  lv.EndColumnsUpdate(true, true);
  if (resort) lv.sort(true);
  item.SetChecked(lv.defaults.columns[static_cast<std::size_t>(c)].order >= 0);
  lv.saveColumns();
}

// ---- defaults

void TListMenu::defaultsClick() {
  if (!chosenToAct()) return;
  // The question is asked with the menu closed; No opens it again as it was.
  host_.Close();
  if (dialogs_.AskYesNo(L"Defaults will be loaded. Are you sure?", false)) {
    lv_.restoreDefaults(true);
  } else {
    host_.Restore(kReopenDelay);
  }
}

// ---- profiles

void TListMenu::profileClick(TMenuItem& item) {
  if (!lv_.profile) return;
  tProfile& profile = *lv_.profile;
  const std::wstring name = item.Caption();
  switch (host_.SelectBy()) {
    case sMMouse:
      return;
    case sRMouse: {
      const int choice = host_.ContextMenu({L"Rename", L"Delete"});
      // The boxes are shown with the menu closed; it comes back afterwards.
      if (choice == 0 || choice == 1) host_.Close();
      if (choice == 0) renameProfile(item);
      if (choice == 1) deleteProfile(item);
      return;
    }
    case sLMouse:
    case sKeyboard:
      break;
  }
  if (sameProfileName(name, profile.Name())) return;
  host_.Close();
  profile.SetName(name);
  storeActiveName();
  MakePopup();
  forgetRemovedChoice();
  host_.Reopen(profiles_, kReopenDelay);
}

void TListMenu::newProfile() {
  if (!lv_.profile) return;
  const std::wstring name = editProfileName(L"");
  // A name of an existing profile loads it; saving then writes nothing new. A failure to
  // store the active name is told by saveSettings.
  if (!name.empty()) {
    lv_.profile->New(name);
    if (lv_.profile->Name() == name) lv_.saveSettings();
  }
  MakeProfilesMenu(*profiles_);
  forgetRemovedChoice();
  host_.Reopen(profiles_, kReopenDelay);
}

void TListMenu::renameProfile(TMenuItem& item) {
  tProfile& profile = *lv_.profile;
  const std::wstring oldName = item.Caption();
  const std::wstring newName = editProfileName(oldName);
  if (!newName.empty() && newName != oldName) {
    const std::wstring from = profile.Path() + oldName + profile.Ext();
    const std::wstring to = profile.Path() + newName + profile.Ext();
    std::wstring why;
    // A change of case alone names the same file on Windows, so only another name can be
    // taken. The move never replaces a file: that would destroy the other profile.
    const auto names = profile.ProfileList();
    const bool taken = !sameProfileName(oldName, newName) &&
                       std::any_of(names.begin(), names.end(), [&](const std::wstring& n) {
                         return sameProfileName(n, newName);
                       });
    bool moved = !taken;
    if (taken) {
      why = L"a profile of that name exists";
    } else if (fileio::pathExists(from)) {
      moved = fileio::moveFileNoReplace(from, to, &why);
    }
    if (!moved) {
      dialogs_.Warning(L"The profile \"" + oldName + L"\" could not be renamed to \"" + newName +
                       L"\": " + why + L".");
    } else {
      if (sameProfileName(oldName, profile.Name())) profile.rename(newName);
      item.SetCaption(newName);
    }
  }
  host_.Restore(kReopenDelay);
}

void TListMenu::deleteProfile(TMenuItem& item) {
  tProfile& profile = *lv_.profile;
  const std::wstring name = item.Caption();
  if (!dialogs_.AskYesNo(L"Delete profile " + name + L"?", true)) {
    // Nothing changed: the menu comes back as it was, at the same item.
    host_.Restore(kReopenDelay);
    return;
  }
  const std::wstring file = profile.Path() + name + profile.Ext();
  if (fileio::pathExists(file) && !fileio::removeFile(file)) {
    dialogs_.Warning(L"The profile \"" + name + L"\" could not be deleted.");
    host_.Restore(kReopenDelay);
    return;
  }
  if (sameProfileName(name, profile.Name()) && profiles_) {
    TMenuItem& list = *profiles_;
    const int at = list.IndexOf(&item);
    std::wstring next;
    if (list.Count() == 3) {
      next = lv_.ComponentName();  // the only profile: the list's own name
    } else if (at == 0) {
      next = list.Items(1).Caption();
    } else {
      next = list.Items(std::max(at - 1, 0)).Caption();
      --host_.Selected().position;
    }
    profile.SetName(next);
    storeActiveName();
  }
  MakeProfilesMenu(*profiles_);
  forgetRemovedChoice();
  host_.Reopen(profiles_, kReopenDelay);
}
