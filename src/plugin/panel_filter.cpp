// The panel's filter: which rows the list shows while the user types into the filter box, the
// box's keys, and deleting what the filter shows.
#include <cwctype>
#include <string>
#include <string_view>
#include <vector>

#include "listview/data/listview.h"
#include "plugin/panel.h"
#include "plugin/panel_rows.h"
#include "plugin/platform.h"
#include "plugin/plugin_state.h"
#include "plugin/settings.h"
#include "support/locale.h"
#include "support/menu_item.h"
#include "support/text.h"

namespace {

// Appends UTF-8 text in lower case: ASCII byte by byte, anything else as the locale has it.
void appendLower(std::string_view utf8, const TLocale& locale, std::string& out) {
  bool ascii = true;
  for (char c : utf8)
    ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) {
    for (char c : utf8)
      out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
    return;
  }
  std::wstring lower;
  locale.AppendLower(text::fromUtf8(utf8), lower);
  out += text::toUtf8(lower);
}

// The words of a filter text, in lower case; blanks of any kind separate them.
std::vector<std::string> wordsOf(std::wstring_view text, const TLocale& locale) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::iswspace(static_cast<std::wint_t>(text[i])) != 0)
      ++i;
    const std::size_t from = i;
    while (i < text.size() && std::iswspace(static_cast<std::wint_t>(text[i])) == 0)
      ++i;
    if (i > from) {
      words.emplace_back();
      appendLower(text::toUtf8(text.substr(from, i - from)), locale, words.back());
    }
  }
  return words;
}

// Whether every row the new words pass is one the old words passed: each old word lies
// within a new one.
bool narrows(const std::vector<std::string>& before, const std::vector<std::string>& now) {
  for (const std::string& old : before) {
    bool within = false;
    for (const std::string& word : now)
      within = within || word.find(old) != std::string::npos;
    if (!within) return false;
  }
  return true;
}

// The row's text, note and file name in lower case; a line break never occurs in a word, so
// no word matches across two of them.
void makeKey(const tRow& row, const TLocale& locale, tRowRef& ref) {
  ref.key.clear();
  for (int cell : {pcText, pcNote, pcFilename}) {
    if (cell != pcText) ref.key.push_back('\n');
    if (cell < row.count()) appendLower(row.getColumn(cell).txtUtf8(), locale, ref.key);
  }
  ref.keyed = true;
}

}  // namespace

void tpanel::passFilter() {
  const std::size_t n = rowRefs.size();
  const bool rowsInStep = lv->orignRows.count() == static_cast<int>(n);
  if (!(passesValid_ && filterPass_.size() == n && narrows(passWords_, filterWords_)))
    filterPass_.assign(n, 1);
  for (std::size_t i = 0; i < n; ++i) {
    if (filterPass_[i] == 0) continue;
    tRowRef& ref = rowRefs[i];
    if (!ref.keyed) {
      if (!rowsInStep) continue;  // not reached: the rows are those of the fill
      makeKey(*lv->orignRows.getRow(static_cast<int>(i)), lv->locale(), ref);
    }
    const std::string_view key(ref.key);
    for (const std::string& word : filterWords_) {
      if (key.find(word) == std::string_view::npos) {
        filterPass_[i] = 0;
        break;
      }
    }
  }
  passWords_ = filterWords_;
  passesValid_ = true;
}

void tpanel::setFilter(const std::wstring& text) {
  if (text == filterText_) return;
  // An open note editor stores what was typed first: the filter reads the row as it leaves it.
  if (lv->Editor.visible()) lv->Editor.commitOpen();
  filterText_ = text;
  filterWords_ = wordsOf(text, lv->locale());
  if (filterWords_.empty()) {
    filterOutdated();
    lv->SetRowFilter(nullptr);
  } else {
    passFilter();
    if (!lv->filtered()) {
      lv->SetRowFilter([this](const tRow&, int index) {
        return static_cast<std::size_t>(index) >= filterPass_.size() ||
               filterPass_[static_cast<std::size_t>(index)] != 0;
      });
    } else {
      lv->Refilter();
    }
  }
  filterChanged();
}

std::wstring tpanel::filterStatus() const {
  const int all = lv->orignRows.count();
  const int shown = lv->count();
  if (!lv->filtered() || shown >= all) return {};
  return std::to_wstring(shown) + L" of " + std::to_wstring(all);
}

void tpanel::filterEnter() {
  if (lv->count() == 0) return;
  gotoRow(0, true);
  pluginPlatform().setFocus(current.editor);
}

void tpanel::filterDown() {
  if (lv->count() > 0 && lv->Selected() == nullptr) {
    // Selected by the program: the editor stays where it is until the user moves on.
    lastInput = 5;
    tRow* first = lv->Rows->getRow(0);
    first->setSelected(true);
    first->setFocused(true);
    lv->MakeVisibleRow(0, false);
  }
  if (listWindow() != nullptr) pluginPlatform().setFocus(listWindow());
}

void tpanel::setFilterBox(bool shown) {
  if (shown == settings.FilterBox) return;
  settings.FilterBox = shown;
  // Rows the user cannot see the reason for are not left hidden.
  if (!shown) setFilter(L"");
  filterBoxChanged();
  saveSettings();
}

void tpanel::addFilterBoxItem(TMenuItem& items) {
  // The menu may open again with the items it had: the item is added once.
  const int n = items.Count();
  if (n > 0 && items.Items(n - 1).Caption() == L"Filter box") {
    items.Items(n - 1).SetChecked(settings.FilterBox);
    return;
  }
  items.Add(L"-");
  // A toggle like the list's own: its mark flips and the menu stays open.
  TMenuItem& item = items.Add(L"Filter box");
  item.SetAutoCheck(true);
  item.SetChecked(settings.FilterBox);
  item.OnClick = [this](TMenuItem& sender) { setFilterBox(sender.Checked()); };
}

void tpanel::askDeleteAll() {
  const int shown = lv->count();
  if (lv->filtered() && shown < lv->orignRows.count()) {
    if (shown == 0) return;
    const std::wstring question =
        shown == 1 ? std::wstring(L"Delete the shown bookmark?")
                   : L"Delete all " + std::to_wstring(shown) + L" shown bookmarks?";
    if (pluginPlatform().askYesNo(question)) deleteShownBookmarks();
    return;
  }
  if (pluginPlatform().askYesNo(L"Delete all bookmarks?")) deleteAllBookmarks();
}

void tpanel::deleteShownBookmarks() {
  std::vector<const tRow*> rows;
  rows.reserve(static_cast<std::size_t>(lv->count()));
  for (int i = 0; i < lv->count(); ++i)
    rows.push_back(lv->Rows->getRow(i));
  deleteRowBookmarks(rows);
}
