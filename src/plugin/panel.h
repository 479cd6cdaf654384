// The bookmark panel, the plug-in's single panel object. This part owns the settings file, the
// refresh timer and the collection of bookmarks from the editor; the panel's window, its list
// and their events stand behind the virtual operations below.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "listview/styles/appearance.h"
#include "plugin/deletion_history.h"
#include "plugin/document_reader.h"
#include "plugin/host_api.h"
#include "plugin/kept_bookmarks.h"
#include "plugin/platform.h"
#include "plugin/settings.h"
#include "support/ini_file.h"

class TListViewZarn;
class TListviewZarnSettings;
class TMenuItem;
class tRow;
struct ttab;
struct tbookmark;

// What last happened in the list window: 0 nothing pending, 1 key pressed, 2 right button
// pressed, 3 left button pressed, 4 middle button pressed, 5 a row selected by the program.
extern std::uint8_t lastInput;

// The list's columns by default index, which is also the index of their cells in every row.
enum TPanelColumn : int { pcText = 0, pcNote, pcLine, pcFilename, pcFullfilename, pcCount };

class tpanel {
 public:
  // Locates BookmarksZarn.ini in the host's plug-in configuration directory and reads the
  // settings and the notes. When the host does not say where that directory is, settings and
  // notes live in memory only (iniPath is empty) and the first save tells the user so.
  // `list` is the list the form shows (a windowed one in the DLL); without one the panel keeps a
  // list with no window. Its five columns are set up here, as the form defines them.
  tpanel();
  explicit tpanel(std::unique_ptr<TListViewZarn> list);
  virtual ~tpanel();
  tpanel(const tpanel&) = delete;
  tpanel& operator=(const tpanel&) = delete;

  // The form's creation, once the panel is constructed (so the overrides of the panel's window
  // are reached): applies the settings to the editor views.
  void FormCreate();

  // Reads the bookmarks of the current document into its tab record; true if they changed.
  // Afterwards every bookmark's handle is a live marker 20 on its line.
  bool Tab2Bookmarks();
  // The same for any tab's record, read through `editor`: a view that shows its document, or
  // the private editor attached to it. Only what changed since the record's last collection
  // is read again, as for the current document.
  bool Tab2Bookmarks(ttab& record, host::Window editor);
  // Collects the buffer at `index` of `view` through the private editor attached to its
  // document, without activating it; false when its document was never seen (nothing read).
  bool readUnshown(std::uintptr_t bufferid, std::intptr_t view, std::intptr_t index);
  // The document left at a tab switch may have changes the refresh had not collected yet: they
  // are collected now through the private editor, its changed lines only. True if its
  // bookmarks changed.
  bool collectLeft(std::uintptr_t bufferid);
  // The documents seen in the views, held so that they can be read without showing them.
  tDocumentReader documents;
  // delay 0: collect now and refill the list if something changed or `force`. Otherwise the
  // refresh waits until `delay` ms after the last of a burst of calls.
  //
  // Inside a modal loop (see PluginPlatform::insideModalLoop) nothing is collected or filled:
  // the code that opened the loop may hold rows and bookmarks. The refresh (and any fill asked
  // for) is held on the timer, which waits again as long as a modal loop runs; once none does,
  // its next tick, back in the message loop after the interrupted code has returned, collects
  // and fills (forced when a fill was held).
  void UpdatePanel(bool force, unsigned delay);
  void Timer1Timer();
  // A refresh that is waiting (the editor changed within the refresh interval) runs now, so
  // that a command reads the rows as the editor has them. Nothing runs inside a modal loop.
  void refreshNow();
  // A marker-only change of the current document was reported: shown at once, unless it comes
  // in a burst with the reports before it (no other refresh in between), which one refresh
  // after kMarkerBurstDelay reads as a whole.
  void markerReported();
  static constexpr unsigned kImmediateMarkerReports = 8;
  static constexpr unsigned kMarkerBurstDelay = 10;
  // The host activated another document: the documents left with changes waiting and the new
  // current one are collected, and the rows filled (always with `force`).
  void bufferShown(std::uintptr_t left, bool force);
  // Work an editor notification sets off that reads more than the lines the editor named (the
  // first collection of a document, every line after the editor cleared its markers or the
  // other view changed a document, the lines below lines added or removed, a document left with
  // changes waiting, the lines of noted markers) or looks at every row (a sorted or filtered
  // list, the rows of a document with notes) runs once the notification has returned: a timer
  // of no wait, which the message loop runs before the user sees another turn of it, collects
  // once for a whole burst of reports. Inside a modal loop it waits as the refresh does.
  void collectSoon(bool force);
  void SoonTimer();
  // From a notification: the current document is collected at once when that costs the lines
  // named alone, else soon; `force` fills the rows, and always waits.
  void collectFromNotification(bool force);
  // Whether the current document's next collection reads only the few lines the editor named,
  // and changes only their rows: what a notification may do at once.
  bool collectsLittle() const;
  // The host renamed a document: its record and the notes bound to it take the new path, and
  // the notes are written, so that they still find the document after a restart.
  void bufferRenamed(std::uintptr_t bufferId);
  // Gives the bookmark marker its configured look in both views.
  void ApplySettings();
  // Write the settings or the notes to the file; a failure is told to the user once.
  bool saveSettings();
  bool saveNotes();
  // The host is about to close this buffer: its bookmarks, collected first when it is the
  // current document, are kept for its file.
  void keepClosing(std::uintptr_t bufferId);
  // Writes the kept bookmarks now if they changed (the host shuts down); a failure is told to
  // the user once.
  void saveKept();
  // The editor cleared the document's markers without a report (a reload): its bookmarks as
  // the record last had them are kept, and put back by the document's next collection.
  void markersClearedUnseen(ttab& tab);

  // Rebuilds the rows from the tabs the scope selects, one row per bookmark; with Autohide the
  // panel hides when the list is empty and shows (without the focus) when it is not. The
  // argument has no effect.
  virtual void Bookmarks2Panel(bool forceShow);
  // Row `index` in display order: with selectRow it becomes the only selected row and is
  // scrolled into view; the editor jumps to its bookmark; with HideAfterSelect the panel hides.
  void gotoRow(int index, bool selectRow);
  // The editor shows the bookmark's line (unfolded, at the top or the centre as ScreenPosition
  // says); the keyboard focus stays where it is.
  void gotoBookmark(const tbookmark& bookmark);
  // Activates tab `index` of `view` without collecting it; with restoreFocus the window that
  // had the focus (unless it was the editor) gets it back.
  void gotoTab(std::intptr_t index, std::intptr_t view, bool restoreFocus);
  // The bookmark of a row; null for a row that is not a bookmark of the listed tabs.
  static tbookmark* rowBookmark(const tRow* row);

  // --- The filter (panel_filter.cpp). The list shows only the rows whose text, note or file
  // name contains every word of the filter's text, in any case (as the user's locale has it).
  // The filter stays across fills until its text is emptied. Next, previous, Bookmark1-9 and
  // the deletions of the list act on the rows shown.
  void setFilter(const std::wstring& text);
  const std::wstring& filterText() const { return filterText_; }
  // "12 of 340" while the filter hides rows; empty while it hides none.
  std::wstring filterStatus() const;
  // The filter box's Enter: the first row shown is jumped to, and the editor takes the focus.
  void filterEnter();
  // The filter box's Down: the list takes the focus, its first row selected when none is.
  void filterDown();
  // The rows shown changed (a fill, a new filter text): the form shows filterStatus.
  virtual void filterChanged() {}
  // The popup menu's "Filter box": shows or hides the box (a hidden box filters nothing) and
  // keeps the choice with the settings.
  void setFilterBox(bool shown);
  // The box was shown or hidden: the form lays itself out again.
  virtual void filterBoxChanged() {}

  // --- Tab operations, as the host reports them.
  // The host closes a document: its record goes (later tabs of its view move down one place)
  // and the notes bound to it are unbound; the rows follow unless the scope is the current tab.
  virtual void deleteTab(std::uintptr_t bufferId);
  // The host moved a tab within its view: the cache takes the host's order, and so do the rows.
  virtual void moveTab(std::uintptr_t bufferId);
  // One view's tab of a document the other view shows too closes (closing a clone, "Move to
  // Other View"): the document stays open, and so do its record, its rows and its bound notes.
  // Which view's tabs moved is not told: the next collection asks where each record's tab is.
  void cloneClosing() { placesStale = true; }
  // The host renamed a document (not necessarily the current one): its names, and its bound
  // notes, take the path the host now gives that buffer; then the rows follow.
  virtual void renameTab(std::uintptr_t bufferId);
  // A document was saved, perhaps under another path (Save As, which the host reports as a
  // save only): a changed path is followed as a rename; then the current document is collected.
  void fileSaved(std::uintptr_t bufferId);
  // The record of this buffer, and its bound notes, take the path the host gives the buffer;
  // the notes are written. True if the path changed.
  bool followPath(std::uintptr_t bufferId);

  // --- Notes in the list.
  // Opens the cell editor on row `item`'s note (-1: the selected row), or on its text when the
  // "Note" column is not shown.
  void note(int item);
  // The list's OnBeforeEdit and OnEdit (bound when the panel is made): only the note (or the
  // text, standing in for a hidden "Note" column) of a row that still has its bookmark can be
  // edited, and what is typed becomes that bookmark's note, written at once; empty removes it.
  // `value` comes back as the cell should show it.
  void lvBeforeEdit(TListViewZarn& Sender, int row, int column, bool& AllowEdit);
  void lvEdit(TListViewZarn& Sender, int row, int column, std::wstring& value, bool& editEnd,
              std::wstring& showMessage);

  // --- Notes whose lines moved while nothing collected.
  // Lines were added or removed in the current document: the lines of the markers its notes
  // are bound to are read (in one pass over the bookmarked lines) once the notification has
  // returned, through the private editor if the document was left meanwhile, and kept until
  // flushNotes.
  void notedLinesMoved();
  // The document is left or closed, or the host shuts down: notes take the lines kept for them
  // (read first, when their reading still waits) and are written if that changed any.
  void flushNotes();
  // The document is left for another: as flushNotes, unless the lines still wait to be read,
  // which then happens after the notification, the notes taking them then.
  void documentLeft();

  // The list the form shows. Created with the panel and kept while it lives.
  std::unique_ptr<TListViewZarn> lv;

  // --- The form (panel_form.cpp): showing and hiding, the docking manager's notifications, the
  // list's events and the operations they run. The window primitives they use are below.

  // Connects the list's events to the handlers below; the form's creation calls it.
  void bindListEvents();
  // Registers the form with the docking manager: the record points to heap copies of the
  // caption and the DLL's file name, and to the buffer of the count shown after the caption,
  // which the host keeps and which are never freed.
  void RegisterDockingForm(std::int32_t dlgId, std::uint32_t maskStyle);
  // After a fill: the number of rows listed ("12 bookmarks", "1 bookmark", nothing for none)
  // goes into the buffer the host reads as the dock caption's additional information, and once
  // the form is registered the host is asked to redraw it. Nothing is sent when the text stays.
  void showCountInCaption();
  void FormShow();
  void FormHide();
  void FormClose();
  // A WM_NOTIFY from the host's docking manager to the form, by its code; the answer the form
  // leaves in its result slot (0: the host hides a closed panel itself).
  host::LResult dockingNotification(std::uint32_t code);
  // The plug-in's own shortcuts, which the host does not run while the focus is in the panel (it
  // is registered as a modeless dialog): the command whose key the host reports for this key
  // runs. True when one did.
  bool runOwnShortcut(std::uint8_t key, bool ctrl, bool alt, bool shift);

  void lvClick();
  void lvSelectItem(int item, bool selected);
  void lvDblClick();
  // Enter gives the focus to the editor; Delete deletes the selected rows' bookmarks and Ctrl+C
  // copies the rows (shift: the list's shift state).
  void lvKeyDown(unsigned key, unsigned shift);
  void lvMouseDown(int button, unsigned shift);
  void lvMouseUp(int button, unsigned shift);
  void lvMouseMove(unsigned shift);
  // The list's popup menu opened: the right press that opened it deletes nothing, "Copy" comes
  // first (disabled without a selected row), and while the editor's colours are in force its
  // "Styles" submenu is disabled.
  void lvPopup();
  // The popup menu's loop ended (every lvPopup is followed by this once the menu closed).
  void lvPopupClosed();
  // The list's OnCellHint: over any cut-off cell of a row whose bookmark has a note, the cell's
  // whole text and the note on a second line (a cut-off note cell: the note alone); over the
  // text cell of such a row also while the note is not fully shown (its column hidden or its
  // cell cut off). Rows without a note keep the list's hint, the whole text of a cut-off cell.
  void lvCellHint(int row, int column, std::wstring& hint);
  static void adjustPopup(TMenuItem& items);
  // Appends "Filter box", checked while the box is shown.
  void addFilterBoxItem(TMenuItem& items);
  // Puts "Copy" and a separator at the top of the menu's items, once, enabled while a row is
  // selected.
  void addCopyItem(TMenuItem& items);
  // The list loaded its profile's settings: the editor's colours, when they are in force, win
  // over the profile's.
  void lvLoadSettings();
  // The list's settings dialog read the list into its controls: while the editor's colours are
  // in force they are applied again, and the colour and style controls are disabled.
  void lvSettingsEditorRead(TListviewZarnSettings& form);
  // The dialog is about to apply its controls: the font buttons keep the list's (the editor's)
  // text colours while those are in force.
  void lvSettingsEditorWrite(TListviewZarnSettings& form);
  // Deletes the bookmark's marker in its document (activating it, and with restoreCurrentTab
  // coming back, when it is not the current one). A marker already gone deletes nothing and
  // refreshes the rows.
  void deleteBookmark(const tbookmark& bookmark, bool restoreCurrentTab);
  // Deletes every bookmark of the tabs the scope lists; then the rows are filled again.
  void deleteAllBookmarks();
  // Deletes the bookmarks of the rows shown (while the filter hides others); then the rows are
  // filled again.
  void deleteShownBookmarks();
  // The middle button's deletion: every bookmark listed, or while the filter hides rows the
  // ones shown, after the user agreed.
  void askDeleteAll();
  // The selected rows as text, one line per row in display order, joined by CR LF: the full
  // path of the row's document, the line the row shows and the bookmark's text
  // ("path:line: text"), then a space, an em dash (U+2014), a space and the note when the
  // bookmark has one. A row whose bookmark is gone is left out.
  std::wstring selectedRowsText() const;
  // Ctrl+C and the popup's "Copy": selectedRowsText on the clipboard, in place of what was there.
  // A clipboard that cannot be had is told to the user.
  void copySelectedRows();
  // Delete: the bookmark of every selected row goes, after a question when there are several;
  // the current tab stays current.
  void deleteSelectedRows();

  // --- Undoing deletions (panel_undo.cpp). The last deletions from the panel (a quick right
  // click, Delete, Delete all) can be undone, newest first, and what was undone redone.
  // Ctrl+Z: the bookmarks and notes of the last deletion come back on the lines holding their
  // text, in their documents; the current tab stays current.
  void undoDelete();
  // Ctrl+Y: the last undone deletion is done again.
  void redoDelete();
  // Puts "Undo delete" after "Copy", once, with the number of bookmarks it brings back
  // ("Undo delete (3 bookmarks)"), disabled while there is nothing to undo.
  void addUndoItem(TMenuItem& items);
  tDeletionHistory deletions;

  // --- Closed files (panel_closed.cpp). With the all-tabs scope and "Closed files" on, the
  // kept bookmarks of files that are not open follow the open documents' rows, greyed.
  bool closedFilesListed() const;
  // The popup menu's "Closed files", before "Filter box": checked while they are listed,
  // enabled while bookmarks are kept and the scope is all tabs.
  void addClosedFilesItem(TMenuItem& items);
  void setClosedFiles(bool listed);
  // The kept bookmark a row of a closed file stands for (and its file's path); null for any
  // other row.
  const tKeptBookmark* closedBookmark(const tRow* row, std::wstring* path = nullptr) const;
  // The list's colour for a row's text: a closed file's rows are greyed (clDefault: the list's).
  TColor rowTextColor(const tRow& row) const;

  bool popupShowed = false;
  host::Window container = nullptr;  // what moves when the panel floats; not owned
  bool docked = false;
  bool registredInNPP = false;
  // Whether the form is shown, as its show and hide steps (and the host's own hiding at the
  // close button) left it.
  bool formVisible = false;

 protected:
  // Window primitives of the form (its window is FormWindow); without a window they do nothing.
  virtual void setFormVisible(bool /*visible*/) {}
  virtual std::wstring formCaption() const { return L"BookmarksZarn"; }
  // The DLL's file name without its directory.
  virtual std::wstring moduleFileName() const { return L"BookmarksZarn.dll"; }

 public:
  // --- Operations of the panel's window. Until the window exists they do nothing; each is the
  // one place the host notifications and the commands reach them.
  virtual bool Visible() const { return formVisible; }
  // The list's window, which takes the keyboard focus; null while there is none.
  virtual host::Window listWindow() const { return nullptr; }
  // The first show registers the form for docking; the form is shown, and the focus goes to
  // the editor (noActivate) or to the list.
  virtual void showPanel(bool noActivate);
  virtual void hidePanel();
  // value: the list takes the editor's background (its header a shade of it) and text colour
  // and shows no style, while what the profile owns is kept aside for saving. Otherwise the
  // list's own colours and style come back. Either way the host's dark look follows.
  virtual void ColorsNPP(bool value);
  // The host's dark look on the list while the host is dark and the editor's colours are not in
  // force (a style the user chose still wins inside the list); none otherwise. At the form's
  // creation, and again whenever the host switches its mode.
  void applyHostLook();
  // NPPN_DARKMODECHANGED.
  virtual void darkModeChanged() { applyHostLook(); }
  // The items of the list's popup menu; null while there is no menu.
  virtual TMenuItem* popupItems() { return nullptr; }
  // The panel form's window, which owns the dialogs the panel opens; null until it exists.
  virtual host::Window FormWindow() const { return nullptr; }

  std::wstring configDir;
  std::wstring iniPath;
  std::unique_ptr<TMemIniFile> ini;
  // The settings and notes as last read from or written to the file: what another editor
  // instance's writes are merged against.
  tIniBaseline iniBaseline;
  std::unique_ptr<tTimer> Timer1;
  // The bookmarks kept for files while they are closed; made after Timer1.
  std::unique_ptr<tKeptBookmarks> kept;
  // The collection that waits for the notification to return (see collectSoon); made after kept.
  std::unique_ptr<tTimer> Timer2;
  bool prevColorsNPP = false;
  // Kept bookmarks were on when the settings were last applied.
  bool keepingBookmarks = false;
  // Kept bookmarks turned on: what is kept of the open documents' files is brought up to date.
  void keepOpenDocuments();
  // The list's colours in the host's dark look, while the list shows them; not owned by it.
  std::unique_ptr<TStylePalette> hostPalette;

 protected:
  // What the list shows changed its colours (the form repaints around the list).
  virtual void lookChanged() {}

 private:
  // A bookmark to delete, named by what stays valid while the rows and the tab records are
  // rebuilt: its marker handle and the line (from 0) it was collected on.
  struct tMarkerRef {
    int handle;
    int line;
  };
  // The bookmarks of one document that deleteRowBookmarks deletes.
  struct tTabDeletions {
    std::uintptr_t bufferid;
    std::vector<tMarkerRef> markers;
  };
  // What the rows' bookmarks are, by document in the order their rows come (rows whose
  // bookmark is gone are passed over).
  static std::vector<tTabDeletions> deletionsOf(const std::vector<const tRow*>& rows);
  // The documents among these buffers whose changes are not collected yet are collected now
  // (the other ones through the private editor), the rows left as they are (they find their
  // bookmarks again by marker): a deletion then names the lines its bookmarks are on now, where its
  // undo puts them back. True if a record changed.
  bool collectWaiting(const std::vector<std::uintptr_t>& buffers);
  // Deletes the bookmarks of these rows: each document once, the list filled once at the end,
  // and both views showing what they showed.
  void deleteRowBookmarks(const std::vector<const tRow*>& rows);
  // Deletes the named bookmarks (and forgets the closed files' ones the deletion names); the
  // deletion is remembered for undoing it.
  void deleteNamed(const std::vector<tTabDeletions>& tabs, tDeletion deletion);
  // The rows' bookmarks, open and kept for closed files, as a deletion remembers them.
  tDeletion describeRows(const std::vector<const tRow*>& rows) const;
  // Activates the document (unless it is current), deletes those bookmarks and collects it
  // once.
  void deleteInTab(const tTabDeletions& deletions);
  struct tClosedRow {
    int file;                   // in closedPaths_
    const tKeptBookmark* kept;  // valid during the fill
    bool missing;               // the file is no longer there
  };
  // The closed files' rows the scope lists now; closedPaths_ becomes their files.
  std::vector<tClosedRow> closedRowsToList();
  void addClosedRow(const tClosedRow& closed);
  // A click or Enter on a closed file's row: the file is opened and the editor jumps to the
  // bookmark put back for the row.
  void openClosedRow(const tRow* row);
  // The kept bookmarks of these rows of closed files, as a deletion remembers them.
  void describeClosedRows(const std::vector<const tRow*>& rows, tDeletion& deletion) const;
  // The kept bookmarks of closed files that the deletion names are no longer kept.
  void forgetClosed(const tDeletion& deletion);
  std::vector<std::wstring> closedPaths_;
  // The bookmarks as a deletion of them is remembered, by document.
  static tDeletion describeDeletion(const std::vector<const tbookmark*>& bookmarks);
  // Changes the markers of a document that is not current through the private editor
  // attached to it (no tab moves), then collects it.
  void changeUnshown(std::uintptr_t bufferid, host::Window editor,
                     const std::function<void()>& change);
  // Makes the buffer's document current as a deletion does; false when it cannot be shown.
  bool bringToFront(std::uintptr_t bufferid);
  // Deletes every marker 20 of the line that carries the marker: the line recorded when the
  // marker is still there, else the line the editor finds for its handle. False when the
  // marker is gone.
  static bool deleteMarkerLine(host::Window editor, const tMarkerRef& marker);
  // What the two views show before deletions activate other documents: the current document,
  // and the other view's document by the editor's identity of it (the host names only the
  // current view's document).
  struct tShownDocuments {
    std::uintptr_t bufferid;
    std::intptr_t index;
    std::intptr_t view;
    host::LResult otherDocument;  // 0: the other view is hidden
  };
  tShownDocuments shownDocuments() const;
  // Brings both views back to those documents, the current one current again.
  void showAgain(const tShownDocuments& shown);
  static void setUpList(TListViewZarn& list);
  static void readMarkers(host::Window editor, host::LResult line, tbookmark& b);
  // Reads the markers of the lines the record names, each alone, and adds, keeps or removes
  // their bookmarks; true if any changed. Only while no line moved since the last collection.
  // The lines (from 1) where a bookmark came or went are appended to `edited`; `relinked` is
  // set when a bookmark kept took other markers.
  static bool collectMarkerLines(ttab& tab, host::Window editor, std::vector<int>& edited,
                                 bool& relinked);
  // The fill after collections that only added or removed bookmarks on the lines of rowEdits_:
  // when the tabs listed are those of the last fill with the rows that makes, those rows alone
  // are inserted or deleted, and true is answered; otherwise nothing changes.
  bool applyRowEdits();
  // After a fill: the tabs listed, for applyRowEdits to check the next fill against.
  void rememberFill();
  static void checkMarkSigns(host::Window editor, ttab& tab, std::vector<std::size_t>& signs);
  ttab& currentTabRecord(bool& slotChanged);
  // The record of the buffer at `index` of `view`, moved or made there as for the current one.
  ttab& tabRecord(std::uintptr_t bufferid, std::intptr_t view, std::size_t index,
                  bool& slotChanged);
  bool collect(ttab& tab, host::Window editor, bool changed, bool isCurrent);
  static void rehome(std::unique_ptr<ttab> record);
  void placeByHost(int view);
  void placeAllByHost();
  int defaultColumnAt(int column) const;
  bool reportNoConfigDir();
  void postMarker(unsigned msg, int value);
  // A write took in notes another instance stored or removed: the bookmarks of their lines show
  // the notes that are theirs now.
  void notesArrived();
  // The record has changes its document reported (or could not report) that are not read yet.
  static bool changesWaiting(const ttab& tab);
  bool reportWriteFailure(const std::wstring& why);

  // Inside a modal loop: the refresh is held on the timer (forced if `force`) and true comes
  // back; the caller does nothing now.
  bool refreshHeld(bool force);

  // Which listed rows the filter's words pass (filterPass_, by unsorted index), rechecking only
  // the rows that passed when the words only narrow those the passes were made for.
  void passFilter();
  // A fill changed what the rows show: the passes are made again in full.
  void filterOutdated() {
    passWords_.clear();
    passesValid_ = false;
  }

  // No bookmark listed at the last fill has read a new text since: the next fill need not look
  // at the texts of the rows it keeps. Only a collection that read the changed marker lines
  // alone keeps it; any other leaves it cleared.
  bool textsAsListed_ = false;
  // Since the last fill the records changed only by bookmarks added or removed on the lines of
  // rowEdits_ (buffer id, line from 1), and by notes.
  bool editsOnly_ = false;
  std::vector<std::pair<std::uintptr_t, int>> rowEdits_;
  // The tabs of the last fill in their order, with their number of rows and their names then.
  struct tFilledTab {
    const ttab* tab;  // not owned
    std::uintptr_t bufferid;
    std::size_t count;
    std::uint64_t names;
  };
  std::vector<tFilledTab> filledTabs_;
  std::wstring filterText_;
  std::vector<std::string> filterWords_;  // in lower case, UTF-8
  std::vector<std::string> passWords_;    // the words filterPass_ was made for
  std::vector<char> filterPass_;
  bool passesValid_ = false;
  bool writeFailureReported = false;
  bool keptFailureReported = false;
  // Set while kept bookmarks are put back: the markers added notify, and must not collect.
  bool puttingBack_ = false;
  void reportKeptFailure(const std::wstring& what, const std::wstring& why);
  // A fill was asked for while a modal loop held the refresh: the held refresh fills.
  bool heldForce_ = false;
  // The popup menu's loop while the menu is open.
  std::unique_ptr<tModalLoop> popupLoop_;
  // The count's text as last written, and the buffer the host keeps (null until registered).
  std::wstring countText;
  wchar_t* countBuffer = nullptr;  // never freed
  // The lines of the bound notes' markers (by handle, lines from 1) in document pendingBuffer,
  // read at its last edit that added or removed lines.
  std::uintptr_t pendingBuffer = 0;
  bool placesStale = false;          // see cloneClosing
  unsigned markerReportsInARow = 0;  // see markerReported
  // What the collection Timer2 waits to run has to do besides collecting the current document:
  // fill the rows, and collect the documents left since with changes waiting.
  bool soonForce_ = false;
  std::vector<std::uintptr_t> soonLeft_;
  // Collects the documents of soonLeft_ that are not current; true if any changed.
  bool collectLeftWaiting();
  // Timer2 collects the current document (else it only reads the noted lines).
  bool soonCollect_ = false;
  // The document whose noted lines wait to be read by Timer2; 0 for none.
  std::uintptr_t soonNotes_ = 0;
  // Reads the lines of the notes' markers in the document soonNotes_ names.
  void readNotedLinesWaiting();
  // The lines of the markers the notes of `bufferid` are bound to, read through `editor`, which
  // shows its document, into pendingLines.
  void readNotedLines(std::uintptr_t bufferid, host::Window editor);
  // What Timer2 and the held refresh run besides the current document's collection; true if
  // a document left changed.
  bool runWaiting();
  std::map<std::int64_t, int> pendingLines;
};

// The single panel, created by setInfo and kept while the DLL is loaded. Not owned here.
extern tpanel* panel;
