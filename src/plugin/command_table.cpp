// Building the 25-item command table with its check marks and default shortcuts.
#include "plugin/command_table.h"

#include <memory>

#include "plugin/commands.h"
#include "plugin/panel.h"
#include "plugin/settings.h"

// Builds the menu table once and then serves it. buildFuncItems appends entries through addItem
// and its shortcut variant, so the order of those calls is the order of the menu, and the
// positions they return are kept for code that later changes check marks. Each command goes in
// wrapped by guarded, and cmdIdOf turns a kept position into the id stored in that entry. An empty
// funcItems means "not built yet", so resetCommandTable makes the next call build afresh.
std::vector<host::TFuncItem> funcItems;
int panelItem = 0;
int autohideItem = 0;
int hideAfterSelectItem = 0;
int scopeItems[3] = {0, 0, 0};

namespace {

// Each shortcut record is allocated on its own and kept for the life of the DLL.
std::vector<std::unique_ptr<host::TShortcutKey>> shortcutKeys;

constexpr std::uint8_t kVkF5 = 116;
constexpr std::uint8_t kVkF6 = 117;
constexpr std::uint8_t kVkF7 = 118;
constexpr std::uint8_t kVkReturn = 13;
constexpr std::uint8_t kVkMinus = 189;  // the minus key of the main keyboard
constexpr std::uint8_t kVkPlus = 187;   // the plus/equals key of the main keyboard
constexpr std::uint8_t kVk1 = 49;

void separator() {
  // A separator takes a position like any other item: the one after the first three items sits at
  // 3, so scopeItems[0] becomes 4.
  addItem(L"-", nullptr, false);
}

// "Bookmark1" to "Bookmark9".
template <int N>
void bookmarkCmd() {
  // A command procedure takes no arguments, so the row number, counted from 1, is fixed at compile
  // time. A number beyond the list's rows does nothing.
  gotoNumber(N);
}

// The host calls a command's procedure directly: nothing may escape from it, and nothing runs
// without the panel.
template <host::PFUNCPLUGINCMD command>
void guarded() noexcept {
  // Commands such as autohideCmd use panel without testing it themselves, so they rely on this
  // check.
  if (panel == nullptr) return;
  try {
    command();
  } catch (...) {
  }
}

}  // namespace

int addItem(const wchar_t* name, host::PFUNCPLUGINCMD func, bool checked) {
  host::TFuncItem item{};
  std::size_t n = 0;
  // A name that is too long is cut silently at kItemNameLength - 1 characters, which leaves room
  // for the terminator.
  for (; name[n] != L'\0' && n + 1 < host::kItemNameLength; ++n) {
    item.ItemName[n] = static_cast<char16_t>(name[n]);
  }
  item.ItemName[n] = u'\0';
  item.Func = func;
  item.Checked = checked ? 1 : 0;
  funcItems.push_back(item);
  return static_cast<int>(funcItems.size()) - 1;
}

int addItemWithShortcut(const wchar_t* name, host::PFUNCPLUGINCMD func, bool checked,
                        std::uint8_t key, bool ctrl, bool alt, bool shift) {
  const int position = addItem(name, func, checked);
  shortcutKeys.push_back(std::make_unique<host::TShortcutKey>(
      host::TShortcutKey{static_cast<std::uint8_t>(ctrl), static_cast<std::uint8_t>(alt),
                         static_cast<std::uint8_t>(shift), key}));
  // Growing shortcutKeys moves only the owning pointers, so the address stored here stays valid.
  funcItems[position].ShortcutKey = shortcutKeys.back().get();
  return position;
}

host::TFuncItem* buildFuncItems(int* count) {
  // The settings are read only while building. A later toggle leaves Checked as it was and reports
  // the new state to the host by message.
  if (funcItems.empty()) {
    // The host keeps pointers into the table: it must never move once handed out.
    funcItems.reserve(kCommandCount);
    panelItem = addItemWithShortcut(L"Bookmarks panel", guarded<panelCmd>, settings.EnablePanel,
                                    kVkF7, true, true, false);
    autohideItem = addItem(L"Autohide", guarded<autohideCmd>, settings.Autohide);
    hideAfterSelectItem =
        addItem(L"Hide after select", guarded<hideAfterSelectCmd>, settings.HideAfterSelect);
    separator();
    // The three scope items must stay adjacent and in the order of settings.Tabs: checkScopeItems
    // passes the first and last as a range and picks the checked one by that index.
    scopeItems[0] = addItem(L"Current tab", guarded<currentTabCmd>, settings.Tabs == 0);
    scopeItems[1] = addItem(L"Visited tabs", guarded<visitedTabsCmd>, settings.Tabs == 1);
    scopeItems[2] = addItem(L"All tabs", guarded<allTabsCmd>, settings.Tabs == 2);
    separator();
    addItemWithShortcut(L"Note", guarded<noteCmd>, false, kVkF6, true, true, false);
    addItemWithShortcut(L"Update panel", guarded<updatePanelCmd>, false, kVkF5, true, true, false);
    addItemWithShortcut(L"Panel/Notepad switch", guarded<switchCmd>, false, kVkReturn, false, true,
                        false);
    addItemWithShortcut(L"Previous bookmark", guarded<previousBookmarkCmd>, false, kVkMinus, true,
                        false, false);
    addItemWithShortcut(L"Next bookmark", guarded<nextBookmarkCmd>, false, kVkPlus, true, false,
                        false);
    separator();
    static const host::PFUNCPLUGINCMD guardedNumberCmds[9] = {
        guarded<bookmarkCmd<1>>, guarded<bookmarkCmd<2>>, guarded<bookmarkCmd<3>>,
        guarded<bookmarkCmd<4>>, guarded<bookmarkCmd<5>>, guarded<bookmarkCmd<6>>,
        guarded<bookmarkCmd<7>>, guarded<bookmarkCmd<8>>, guarded<bookmarkCmd<9>>};
    static const wchar_t* const kNumbered[9] = {L"Bookmark1", L"Bookmark2", L"Bookmark3",
                                                L"Bookmark4", L"Bookmark5", L"Bookmark6",
                                                L"Bookmark7", L"Bookmark8", L"Bookmark9"};
    for (int n = 0; n < 9; ++n) {
      // Key codes run from 49 for n = 0 to 57 for n = 8, the digits 1 to 9.
      addItemWithShortcut(kNumbered[n], guardedNumberCmds[n], false,
                          static_cast<std::uint8_t>(kVk1 + n), true, true, false);
    }
    separator();
    addItem(L"Options", guarded<optionsCmd>, false);
  }
  if (count != nullptr) *count = static_cast<int>(funcItems.size());
  return funcItems.data();
}

int cmdIdOf(int position) {
  // This also covers calls made before the table is built, when every position is out of range.
  if (position < 0 || position >= static_cast<int>(funcItems.size())) return 0;
  return funcItems[position].CmdID;
}

void resetCommandTable() {
  // Items go before the shortcut records they point to. Pointers handed out earlier must no longer
  // be in use.
  funcItems.clear();
  shortcutKeys.clear();
  panelItem = autohideItem = hideAfterSelectItem = 0;
  scopeItems[0] = scopeItems[1] = scopeItems[2] = 0;
}
