// The panel's form apart from its window: showing and hiding it in the host's docking manager,
// what the manager's notifications do, the list's mouse and key events, and the deletions they
// lead to.
#include <algorithm>
#include <cwchar>
#include <memory>
#include <vector>

#include "listview/data/listview.h"
#include "plugin/bookmarks.h"
#include "plugin/command_table.h"
#include "plugin/host_seam.h"
#include "plugin/panel.h"
#include "plugin/platform.h"
#include "plugin/plugin_state.h"
#include "plugin/settings.h"
#include "support/menu_item.h"

namespace {

constexpr unsigned kWmSysCommand = 0x0112;
constexpr host::WParam kScDragMove = 0xF012;  // move the window by dragging, caption or not
constexpr unsigned kVkReturn = 13;
// Holds "2147483647 bookmarks" and its NUL.
constexpr std::size_t kCountCapacity = 32;
constexpr unsigned kVkDelete = 0x2E;
constexpr unsigned kKeyC = 'C';
constexpr unsigned kKeyY = 'Y';
constexpr unsigned kKeyZ = 'Z';

void postPanelCheck(bool checked) {
  host::post(hostHandles.host, host::NPPM_SETMENUITEMCHECK,
             static_cast<host::WParam>(cmdIdOf(panelItem)), checked ? 1 : 0);
}

// A heap copy the host may keep for as long as it likes: never freed, and listed so that it
// stays reachable.
wchar_t* keptCopy(const std::wstring& text, std::size_t capacity) {
  static auto* const kept = new std::vector<std::unique_ptr<wchar_t[]>>();
  kept->push_back(std::make_unique<wchar_t[]>(capacity));
  wchar_t* copy = kept->back().get();
  const std::size_t n = text.size() < capacity ? text.size() : capacity - 1;
  std::wmemcpy(copy, text.data(), n);
  copy[n] = L'\0';
  return copy;
}

std::wstring countCaption(int rows) {
  if (rows <= 0) return {};
  return std::to_wstring(rows) + (rows == 1 ? L" bookmark" : L" bookmarks");
}

}  // namespace

void tpanel::bindListEvents() {
  lv->OnClick = [this](TListViewZarn&) { lvClick(); };
  lv->OnDblClick = [this](TListViewZarn&) { lvDblClick(); };
  lv->OnKeyDown = [this](TListViewZarn&, unsigned key, TShiftState shift) {
    lvKeyDown(key, shift);
  };
  lv->OnSelectItem = [this](TListViewZarn&, int item, tRow* row, bool selected) {
    if (row != nullptr) lvSelectItem(item, selected);
  };
  lv->OnMouseDown = [this](TListViewZarn&, TListViewZarn::TMouseButton button, TShiftState shift,
                           int, int) { lvMouseDown(button, shift); };
  lv->OnMouseUp = [this](TListViewZarn&, TListViewZarn::TMouseButton button, TShiftState shift, int,
                         int) { lvMouseUp(button, shift); };
  lv->OnCellHint = [this](TListViewZarn&, int row, int column, std::wstring& hint) {
    lvCellHint(row, column, hint);
  };
  lv->OnRowTextColor = [this](TListViewZarn&, const tRow& row, TColor& color) {
    color = rowTextColor(row);
  };
  lv->OnLoadSettings = [this](TListViewZarn&) { lvLoadSettings(); };
  lv->OnSettingsEditorRead = [this](TListviewZarnSettings& form) { lvSettingsEditorRead(form); };
  lv->OnSettingsEditorWrite = [this](TListviewZarnSettings& form) { lvSettingsEditorWrite(form); };
}

void tpanel::RegisterDockingForm(std::int32_t dlgId, std::uint32_t maskStyle) {
  host::TDockingData data{};
  data.hClient = FormWindow();
  data.pszName = keptCopy(formCaption(), formCaption().size() + 1);
  data.dlgID = dlgId;
  data.uMask = maskStyle;
  // The host reads the count through this pointer whenever it draws the caption, for as long as
  // it runs: the buffer is written in place and never freed.
  if (countBuffer == nullptr) countBuffer = keptCopy(countText, kCountCapacity);
  data.pszAddInfo = countBuffer;
  data.pszModuleName = keptCopy(moduleFileName(), 261);
  host::send(hostHandles.host, host::NPPM_DMMREGASDCKDLG, 0, reinterpret_cast<host::LParam>(&data));
}

void tpanel::showCountInCaption() {
  std::wstring text = countCaption(lv->orignRows.count());
  if (text == countText) return;
  countText = std::move(text);
  // Before the registration there is nothing to tell: it hands the host the text as it is then.
  if (countBuffer == nullptr) return;
  const std::size_t n = std::min(countText.size(), kCountCapacity - 1);
  std::wmemcpy(countBuffer, countText.data(), n);
  countBuffer[n] = L'\0';
  // A hidden panel is not redrawn by the host; it reads the buffer when the panel is shown.
  host::send(hostHandles.host, host::NPPM_DMMUPDATEDISPINFO, 0,
             reinterpret_cast<host::LParam>(FormWindow()));
}

void tpanel::showPanel(bool noActivate) {
  if (!registredInNPP) {
    // The host paints a panel registered without its own dark mode itself, list and all,
    // against the list's own drawing. With the additional information the count of rows
    // follows the name in the caption.
    RegisterDockingForm(panelItem,
                        host::kDockBottom | host::DWS_USEOWNDARKMODE | host::DWS_ADDINFO);
    registredInNPP = true;
  }
  setFormVisible(true);
  formVisible = true;
  FormShow();
  pluginPlatform().setFocus(noActivate ? current.editor : listWindow());
}

void tpanel::hidePanel() {
  setFormVisible(false);
  formVisible = false;
  FormHide();
}

void tpanel::FormShow() {
  settings.EnablePanel = true;
  host::send(hostHandles.host, host::NPPM_DMMSHOW, 0, reinterpret_cast<host::LParam>(FormWindow()));
  postPanelCheck(true);
}

void tpanel::FormHide() {
  settings.EnablePanel = false;
  host::send(hostHandles.host, host::NPPM_DMMHIDE, 0, reinterpret_cast<host::LParam>(FormWindow()));
  postPanelCheck(false);
}

void tpanel::FormClose() {
  postPanelCheck(false);
}

host::LResult tpanel::dockingNotification(std::uint32_t code) {
  // Docked and floating carry the container's number in the high 16 bits.
  switch (code & 0xFFFF) {
    case host::DMN_CLOSE:
      // Answered with 0, the host hides the panel itself once this returns. Posting the panel
      // command as well would toggle it back on; the panel runs its own hide steps instead,
      // once, and keeps the choice as the command would.
      if (formVisible) hidePanel();
      if (!settings.Autohide) saveSettings();
      return 0;
    case host::DMN_DOCK:
      docked = true;
      lv->SetDragColumns(true);
      return 0;
    case host::DMN_FLOAT: {
      docked = false;
      // The floating container is the parent of the panel's parent. Anything else there (the
      // host's own window, a child) keeps its caption and is never moved by the list.
      PluginPlatform& platform = pluginPlatform();
      void* frame = platform.parentWindow(platform.parentWindow(FormWindow()));
      if (frame != nullptr && frame != hostHandles.host && platform.topLevelWindow(frame)) {
        container = frame;
        platform.dropCaption(frame);
      }
      // A drag in the list moves the caption-less window, so it cannot drag columns too.
      lv->SetDragColumns(false);
      return 0;
    }
    default:
      return 0;
  }
}

bool tpanel::runOwnShortcut(std::uint8_t key, bool ctrl, bool alt, bool shift) {
  if (key == 0) return false;
  for (const host::TFuncItem& item : funcItems) {
    if (item.Func == nullptr || item.CmdID == 0) continue;
    host::TShortcutKey set{};
    if (host::send(hostHandles.host, host::NPPM_GETSHORTCUTBYCMDID,
                   static_cast<host::WParam>(item.CmdID),
                   reinterpret_cast<host::LParam>(&set)) == 0)
      continue;  // none set
    if (set.Key == key && (set.IsCtrl != 0) == ctrl && (set.IsAlt != 0) == alt &&
        (set.IsShift != 0) == shift) {
      item.Func();
      return true;
    }
  }
  return false;
}

void tpanel::lvClick() {
  if (lv->clickInfo.row >= 0) gotoRow(lv->clickInfo.row, false);
}

void tpanel::lvSelectItem(int item, bool selected) {
  if (!selected) return;
  // Only a selection the keyboard moved jumps; a click jumps by itself, and a selection the
  // program made (5) is where the editor already is.
  if (lastInput == 1) gotoRow(item, false);
  lastInput = 0;
}

void tpanel::lvDblClick() {
  pluginPlatform().setFocus(current.editor);
}

void tpanel::lvKeyDown(unsigned key, unsigned shift) {
  const unsigned modifiers = shift & (ssShift | ssAlt | ssCtrl);
  if (key == kVkReturn) {
    pluginPlatform().setFocus(current.editor);
  } else if (key == kVkDelete && modifiers == 0) {
    deleteSelectedRows();
  } else if (key == kKeyC && modifiers == ssCtrl) {
    copySelectedRows();
  } else if (key == kKeyZ && modifiers == ssCtrl) {
    undoDelete();
  } else if (key == kKeyY && modifiers == ssCtrl) {
    redoDelete();
  }
}

void tpanel::lvMouseDown(int button, unsigned /*shift*/) {
  switch (button) {
    case TListViewZarn::mbLeft:
      if (!docked) {
        lv->OnMouseMove = [this](TListViewZarn&, TShiftState s, int, int) { lvMouseMove(s); };
      }
      break;
    case TListViewZarn::mbRight:
      popupShowed = false;
      break;
    case TListViewZarn::mbMiddle:
      askDeleteAll();
      break;
    default:
      break;
  }
}

void tpanel::lvMouseMove(unsigned shift) {
  if (docked || (shift & ssLeft) == 0 || container == nullptr) return;
  host::send(container, kWmSysCommand, kScDragMove, 0);
}

void tpanel::lvMouseUp(int button, unsigned /*shift*/) {
  switch (button) {
    case TListViewZarn::mbLeft:
      if (!docked) lv->OnMouseMove = nullptr;
      break;
    case TListViewZarn::mbRight: {
      // A quick right click deletes the row's bookmark; holding the button until the list's
      // menu opened does not.
      if (popupShowed) break;
      const int row = lv->clickInfo.row;
      if (row < 0 || row >= lv->count()) break;
      const tRow* clicked = lv->Rows->getRow(row);
      if (tbookmark* b = rowBookmark(clicked)) {
        deleteBookmark(*b, true);
      } else if (closedBookmark(clicked) != nullptr) {
        tDeletion deletion = describeRows({clicked});
        forgetClosed(deletion);
        deletions.deleted(std::move(deletion));
        Bookmarks2Panel(false);
      }
      break;
    }
    default:
      break;
  }
}

void tpanel::lvPopup() {
  popupShowed = true;
  // The menu runs its own loop until it closes. Opened again before it was reported closed,
  // the loop is the same one.
  if (!popupLoop_) popupLoop_ = std::make_unique<tModalLoop>(pluginPlatform());
  if (TMenuItem* items = popupItems()) {
    addCopyItem(*items);
    addUndoItem(*items);
    adjustPopup(*items);
    addFilterBoxItem(*items);
    addClosedFilesItem(*items);
  }
}

void tpanel::lvPopupClosed() {
  popupLoop_.reset();
}

void tpanel::deleteBookmark(const tbookmark& bookmark, bool restoreCurrentTab) {
  const ttab* tab = bookmark.tab;
  if (tab == nullptr) return;
  // Activations and collections below change the tab records: nothing of the bookmark is read
  // from them afterwards.
  const std::uintptr_t bufferid = tab->bufferid;
  const tMarkerRef marker{bookmark.handle, bookmark.line - 1};
  const tShownDocuments shown = shownDocuments();
  tDeletion deletion = describeDeletion({&bookmark});
  if (bufferid == current.bufferid) restoreCurrentTab = false;
  if (bufferid != current.bufferid) {
    if (const host::Window editor = documents.attach(bufferid)) {
      bool deleted = false;
      changeUnshown(bufferid, editor, [&] { deleted = deleteMarkerLine(editor, marker); });
      if (deleted) deletions.deleted(std::move(deletion));
      Bookmarks2Panel(false);
      return;
    }
    const int index = tab->getIndex();
    if (index < 0) return;  // its document is not in the cache any more
    gotoTab(index, tab->view, restoreCurrentTab);
    // A view the host cannot show activates in the shown one: that document is not this one.
    if (current.bufferid != bufferid) {
      if (restoreCurrentTab) showAgain(shown);
      return;
    }
  }
  // The deletion's marker notification brings the model and the rows up to date; a marker
  // that went while the rows were not refilled has the document collected again instead.
  if (deleteMarkerLine(current.editor, marker)) {
    deletions.deleted(std::move(deletion));
  } else {
    UpdatePanel(true, 0);
  }
  if (restoreCurrentTab) showAgain(shown);
}

void tpanel::deleteAllBookmarks() {
  const tShownDocuments shown = shownDocuments();
  // The tabs the scope lists, taken by buffer before the activations run: each one re-enters
  // the notifications, which may rearrange the cache.
  std::vector<std::uintptr_t> buffers;
  if (settings.Tabs == 0) {
    if (ptab tab = findTab(current.bufferid)) buffers.push_back(tab->bufferid);
  } else {
    for (const auto& cache : viewTabs) {
      for (const auto& tab : cache) {
        if (tab) buffers.push_back(tab->bufferid);
      }
    }
  }
  collectWaiting(buffers);
  tDeletion deletion;
  switching = true;
  for (std::uintptr_t id : buffers) {
    ptab tab = findTab(id);
    if (tab == nullptr || tab->bookmarks.empty()) continue;
    if (tab->bufferid != current.bufferid) {
      if (const host::Window editor = documents.attach(id)) {
        tDeletion d = describeDeletion([&] {
          std::vector<const tbookmark*> gone;
          for (const tbookmark& b : tab->bookmarks)
            gone.push_back(&b);
          return gone;
        }());
        for (auto& doc : d.documents)
          deletion.documents.push_back(std::move(doc));
        // Through the private editor, no tab moves; the record is emptied as for the others.
        host::send(editor, host::SCI_MARKERDELETEALL, host::kBookmarkMarker, 0);
        if ((tab = findTab(id)) != nullptr) tab->bookmarks.clear();
        continue;
      }
      const int index = tab->getIndex();
      // A hidden view cannot be activated: the host would activate a document of the shown
      // view in its place, whose bookmarks are not this tab's.
      if (index < 0 || !pluginPlatform().windowVisible(editorOfView(tab->view))) continue;
      host::send(hostHandles.host, host::NPPM_ACTIVATEDOC, static_cast<host::WParam>(tab->view),
                 index);
      if (current.bufferid != id) continue;
    }
    if ((tab = findTab(id)) != nullptr) {
      std::vector<const tbookmark*> gone;
      for (const tbookmark& b : tab->bookmarks)
        gone.push_back(&b);
      tDeletion d = describeDeletion(gone);
      for (auto& doc : d.documents)
        deletion.documents.push_back(std::move(doc));
    }
    host::send(current.editor, host::SCI_MARKERDELETEALL, host::kBookmarkMarker, 0);
    if ((tab = findTab(id)) != nullptr) tab->bookmarks.clear();
  }
  showAgain(shown);
  switching = false;
  if (closedFilesListed()) {
    std::vector<const tRow*> closedRows;
    for (int i = 0; i < lv->orignRows.count(); ++i) {
      if (closedBookmark(lv->orignRows.getRow(i)) != nullptr)
        closedRows.push_back(lv->orignRows.getRow(i));
    }
    describeClosedRows(closedRows, deletion);
    forgetClosed(deletion);
  }
  deletions.deleted(std::move(deletion));
  Bookmarks2Panel(false);
}
