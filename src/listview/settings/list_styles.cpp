// The list's styles: which style applies to it (its own or the application's), switching the
// application's style with GlobalStyle and keeping the parents' names meanwhile, the style list
// of the styles folder, and the styles menu.
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "listview/data/listview.h"
#include "support/file_io.h"
#include "support/locale.h"
#include "support/menu_item.h"
#include "support/popup_menu.h"
#include "support/profile.h"
#include "support/text.h"

// ---- The link with the style manager

TListStyleLink::TListStyleLink(TListViewZarn& lv) : lv_(lv), manager_(&TStyleManager::Instance()) {
  manager_->AddClient(this);
}

TListStyleLink::~TListStyleLink() {
  manager_->RemoveClient(this);
}

void TListStyleLink::SetManager(TStyleManager& manager) {
  if (&manager == manager_) return;
  manager_->RemoveClient(this);
  manager_ = &manager;
  manager_->AddClient(this);
}

std::wstring TListStyleLink::ClientStyleName() const {
  return lv_.StyleName();
}

void TListStyleLink::SetClientStyleName(const std::wstring& name, bool direct) {
  lv_.setStyleName(name, direct);
}

void TListStyleLink::ApplicationStyleChanged() {
  if (lv_.styleHooks.notify)
    lv_.styleHooks.notify();
  else
    lv_.StyleChangedMessage();
}

const void* TListStyleLink::ClientWindow() const {
  return lv_.styleHooks.window ? lv_.styleHooks.window() : nullptr;
}

// ---- Which style applies

std::wstring TListViewZarn::currentStyleName() const {
  return fStyleName.empty() ? StyleManager().ActiveStyleName() : fStyleName;
}

const TStylePalette* TListViewZarn::stylePalette() const {
  if (!fStyleFile.empty() && filePalette_) return filePalette_.get();
  const TStylePalette* style = StyleManager().Palette(currentStyleName());
  return style != nullptr ? style : hostPalette_;
}

TColor TListViewZarn::shownBackground() const {
  const TStylePalette* palette = stylePalette();
  return palette != nullptr && (fStyleElements & seClient) != 0 &&
                 palette->listBackground != clDefault
             ? palette->listBackground
             : fColor;
}

TColor TListViewZarn::shownTextColor() const {
  const TStylePalette* palette = stylePalette();
  return palette != nullptr && (fStyleElements & seFontColor) != 0 && palette->listText != clDefault
             ? palette->listText
             : static_cast<TColor>(fFont.color);
}

void TListViewZarn::SetHostPalette(const TStylePalette* palette) {
  if (palette == hostPalette_) return;
  hostPalette_ = palette;
  applyStyle();
}

void TListViewZarn::applyStyle() {
  if (styleHooks.apply) styleHooks.apply();
}

void TListViewZarn::setStyleName(const std::wstring& name, bool direct) {
  if (name == fStyleName) return;
  fStyleName = name;
  if (!direct) applyStyle();
}

void TListViewZarn::StyleChangedMessage() {
  // The list switched the application's style itself and shows it already.
  if (blockCMStyleChanged) {
    blockCMStyleChanged = false;
    return;
  }
  applyStyle();
}

void TListViewZarn::fillStyleDefaults() {
  if (styleDefaults.filled) return;
  styleDefaults.filled = true;
  styleDefaults.ActiveStyle = StyleManager().ActiveStyleName();
  styleDefaults.styleName = fStyleName;
  styleDefaults.styleFile = fStyleFile;
  styleDefaults.styles = StyleManager().StyleNames();
}

// ---- Choosing a style

void TListViewZarn::setStyle(const std::wstring& styleNameIn, const std::wstring& styleFileIn) {
  if (styleNameIn == fStyleName && styleFileIn == fStyleFile) return;
  std::wstring name = styleNameIn;
  std::wstring file = styleFileIn;
  std::shared_ptr<const TStylePalette> palette;
  TStyleManager& manager = StyleManager();
  if (!file.empty()) {
    // The file is named by a profile, which anyone may have edited: a name with a folder part
    // could read any file on the machine, so only a bare name inside the styles folder counts.
    std::optional<TStyleDefinition> style;
    if (IsBareFileName(file)) style = manager.ReadStyleFile(fileio::joinPath(stylesDir(), file));
    if (!style) {
      name = kSystemStyleName;
      file.clear();
    } else {
      // The file says what its style is called, whatever the profile remembers.
      name = style->name;
      if (!manager.IsRegistered(name)) manager.Register(*style);
      palette = std::make_shared<const TStylePalette>(style->palette);
    }
  } else if (!name.empty() && !fGlobalStyle && !manager.IsRegistered(name)) {
    name = kSystemStyleName;  // an unknown name left in a profile
  }

  if (fGlobalStyle) {
    const std::wstring oldName = fStyleName;
    const std::wstring oldFile = fStyleFile;
    const std::shared_ptr<const TStylePalette> oldPalette = filePalette_;
    fStyleName = name;
    fStyleFile = file;
    filePalette_ = palette;
    // No name: the list follows the application's style, which stays as it is.
    const bool differs = !name.empty() && manager.ActiveStyleName() != name;
    blockCMStyleChanged = differs;
    setParentsStyle(std::wstring(), differs);
    if (differs && !manager.TrySetStyle(name, true)) {
      // No CM_STYLECHANGED follows a switch that failed: nothing may stay blocked, and the
      // previous style stays.
      blockCMStyleChanged = false;
      fStyleName = oldName;
      fStyleFile = oldFile;
      filePalette_ = oldPalette;
    }
    applyStyle();
    return;
  }
  // Our engine styles one window by itself: the application's style and the parents' stay.
  fStyleName = name;
  fStyleFile = file;
  // The painter lets go of the old colours in applyStyle, before they are freed.
  const std::shared_ptr<const TStylePalette> oldPalette = std::exchange(filePalette_, palette);
  applyStyle();
}

void TListViewZarn::setParentsStyle(const std::wstring& name, bool direct) {
  const std::vector<TStyleClient*> parents =
      styleHooks.parents ? styleHooks.parents() : std::vector<TStyleClient*>{};
  if (ParentsStyle.empty())
    for (const TStyleClient* parent : parents)
      ParentsStyle.push_back(parent->ClientStyleName());
  for (TStyleClient* parent : parents)
    parent->SetClientStyleName(name, direct);
}

void TListViewZarn::restoreParentsStyle(bool direct) {
  const std::vector<TStyleClient*> parents =
      styleHooks.parents ? styleHooks.parents() : std::vector<TStyleClient*>{};
  for (std::size_t i = 0; i < parents.size() && i < ParentsStyle.size(); ++i)
    parents[i]->SetClientStyleName(ParentsStyle[i], direct);
  ParentsStyle.clear();
}

void TListViewZarn::SetGlobalStyle(bool v) {
  if (v && !fGlobalStyleAllow) return;
  if (v == fGlobalStyle) return;
  fGlobalStyle = v;
  if (loading) return;
  TStyleManager& manager = StyleManager();
  const std::wstring target = v ? currentStyleName() : styleDefaults.ActiveStyle;
  if (target.empty()) return;  // the defaults were never captured: nothing to go back to
  const bool differs = manager.ActiveStyleName() != target;
  blockCMStyleChanged = differs;
  if (v)
    setParentsStyle(fStyleName, differs);
  else if (!ParentsStyle.empty())
    restoreParentsStyle(differs);
  // Off, the application goes back to its style of load time even when that was the system
  // look: the list keeps its own style name and so its style, and nothing else stays styled.
  if (differs) {
    if (!manager.TrySetStyle(target, true)) blockCMStyleChanged = false;
    applyStyle();
  }
}

void TListViewZarn::SetGlobalStyleAllow(bool v) {
  fGlobalStyleAllow = v;
  if (!v) SetGlobalStyle(false);
}

// ---- The style list and the menu

std::vector<tstyle> TListViewZarn::StyleList() const {
  std::vector<tstyle> list;
  const std::vector<std::wstring> names =
      styleDefaults.filled ? styleDefaults.styles : StyleManager().StyleNames();
  for (const std::wstring& name : names)
    list.push_back(tstyle{name, std::wstring()});

  const std::wstring dir = stylesDir();
  std::error_code ec;
  std::filesystem::directory_iterator it(fileio::toFsPath(dir), ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::wstring fileName = fileio::fromFsPath(it->path().filename());
    if (fileName.size() < 4 ||
        !text::equalsIgnoreCase(std::wstring_view(fileName).substr(fileName.size() - 4), L".vsf"))
      continue;
    if (const auto style = StyleManager().ReadStyleFile(fileio::joinPath(dir, fileName)))
      list.push_back(tstyle{style->name, fileName});
  }

  const TLocale& loc = locale();
  std::stable_sort(list.begin(), list.end(), [&loc](const tstyle& a, const tstyle& b) {
    const int byName = loc.Compare(a.styleName, b.styleName);
    if (byName != 0) return byName < 0;
    return a.styleFile < b.styleFile;  // the folder's order is the file system's
  });
  return list;
}

void TListViewZarn::markCurrentStyle(TMenuItem& menu) const {
  const std::wstring current = currentStyleName();
  for (int i = 0; i < menu.Count() && i < static_cast<int>(styles.size()); ++i) {
    const tstyle& s = styles[static_cast<std::size_t>(i)];
    if (s.styleName == current && s.styleFile == fStyleFile) {
      menu.Items(i).SetChecked(true);
      return;
    }
  }
  for (int i = 0; i < menu.Count(); ++i)
    menu.Items(i).SetChecked(false);
}

void TListViewZarn::MakeStylesMenu(TMenuItem& item, const TPopupMenuCore* menu) {
  item.Clear();
  styles = StyleList();
  const std::wstring current = currentStyleName();
  for (const tstyle& s : styles) {
    TMenuItem& entry = item.Add(s.styleName);
    entry.SetRadioItem(true);
    entry.SetGroupIndex(1);
    entry.SetAutoCheck(true);
    entry.SetChecked(s.styleName == current && s.styleFile == fStyleFile);
    entry.OnClick = [this, menu](TMenuItem& sender) {
      TMenuItem* parent = sender.Parent();
      if (parent == nullptr) return;
      // A right or middle click keeps the menu open and chooses nothing; the check mark that
      // the click moved goes back.
      const bool counts =
          menu == nullptr || menu->selectBy == sLMouse || menu->selectBy == sKeyboard;
      if (counts) chooseStyle(parent->IndexOf(&sender));
      markCurrentStyle(*parent);
    };
  }
}

void TListViewZarn::chooseStyle(int position) {
  if (position < 0 || position >= static_cast<int>(styles.size())) return;
  const tstyle entry = styles[static_cast<std::size_t>(position)];
  if (entry.styleName == currentStyleName() && entry.styleFile == fStyleFile) return;
  setStyle(entry.styleName, entry.styleFile);
  if (styleHooks.saveStyle) {
    styleHooks.saveStyle();
  } else if (profile && profile->ini) {
    profile->ini->SaveSetting(!styleIsDefault(), L"Settings", L"Style", styleProfileValue());
    saveProfile();
  }
}

std::wstring TListViewZarn::styleProfileValue() const {
  return fStyleName + L"\u2588" + fStyleFile;
}

bool TListViewZarn::styleIsDefault() const {
  return fStyleName == styleDefaults.styleName && fStyleFile == styleDefaults.styleFile;
}

void TListViewZarn::setStyleFromProfile(const std::wstring& value) {
  if (value.empty()) return;
  const std::size_t split = value.find(L'\u2588');
  if (split == std::wstring::npos) {
    setStyle(value, std::wstring());
    return;
  }
  // Only the first separator splits: a file name cannot hold one anyway.
  setStyle(value.substr(0, split), value.substr(split + 1));
}
