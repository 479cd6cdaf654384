// What each host notification does, and when an editor modification refreshes the panel.
#include "plugin/notifications.h"

#include <algorithm>

#include "plugin/bookmarks.h"
#include "plugin/command_table.h"
#include "plugin/commands.h"
#include "plugin/host_seam.h"
#include "plugin/panel.h"
#include "plugin/platform.h"
#include "plugin/plugin_state.h"
#include "plugin/settings.h"

namespace {

// Insert text, delete text and marker changes.
constexpr host::LParam kModifiedFlags =
    host::SC_MOD_INSERTTEXT | host::SC_MOD_DELETETEXT | host::SC_MOD_CHANGEMARKER;

void hostReady() {
  ready = true;
  // The host forwards only text changes until asked for marker changes too.
  host::post(hostHandles.host, host::NPPM_ADDSCNMODIFIEDFLAGS, 0, kModifiedFlags);
  pluginsMenu = reinterpret_cast<void*>(
      host::send(hostHandles.host, host::NPPM_GETMENUHANDLE, host::kPluginsMenu, 0));
  pluginSubMenu = pluginsMenu ? pluginPlatform().findPluginSubMenu(pluginsMenu) : nullptr;
  checkScopeItems();
  // With a buffer the host does not know, current would still describe another tab, whose
  // record collection would then overwrite.
  const bool known = updateCurrent();
  if (known) panel->documents.seen(current.bufferid, current.editor);
  if (settings.Tabs == 2) {
    scanAllTabs();
  } else if (known) {
    // The first collection of the current document, after the notification.
    panel->collectFromNotification(false);
  }
  // The editor's theme and the host's mode are settled once the host is ready; what was read
  // when the panel was made may have changed since.
  if (settings.ColorsNPP)
    panel->ColorsNPP(true);
  else
    panel->applyHostLook();
  if (settings.EnablePanel && !settings.Autohide && !panel->Visible()) panel->showPanel(true);
}

// The icons for the light and the dark toolbar go with NPPM_ADDTOOLBARICON_FORDARKMODE. A host
// that knows it answers TRUE, even when it drops the request, so a 0 means an older host, which
// gets the bitmap alone the old way; that way no host gets two buttons. The message never goes
// with a null handle, which a host would take for an icon.
void addToolbarIcon() {
  const tToolbarImages images = pluginPlatform().toolbarImages();
  const auto cmdId = static_cast<host::WParam>(cmdIdOf(panelItem));
  if (images.bitmap && images.icon && images.darkIcon) {
    host::TToolbarIcons icons{images.bitmap, images.icon, images.darkIcon};
    if (host::send(hostHandles.host, host::NPPM_ADDTOOLBARICON_FORDARKMODE, cmdId,
                   reinterpret_cast<host::LParam>(&icons)) != 0) {
      return;
    }
  }
  host::TToolbarIcons icons{images.bitmap, nullptr, nullptr};
  host::send(hostHandles.host, host::NPPM_ADDTOOLBARICON, cmdId,
             reinterpret_cast<host::LParam>(&icons));
}

void textChanged() {
  if (settings.ReactTxtChanges > 0 && (settings.Tabs != 0 || panel->Visible())) {
    panel->UpdatePanel(false, static_cast<unsigned>(settings.ReactTxtChanges));
  } else if (settings.ReactTxtChanges == 0 && (settings.Tabs != 0 || panel->Visible())) {
    // At once: typed within lines, only those lines are read; lines added or removed move
    // every bookmark below them, which are read after the notification.
    panel->collectFromNotification(false);
  }
}

// How soon an indicator change (Mark All, which may bookmark lines without saying so) is
// checked when text changes are not followed with a delay of their own.
constexpr unsigned kMarkCheckDelay = 500;

void editorModified(int modificationType) {
  const bool listed = settings.Autohide || settings.Tabs != 0 || panel->Visible();
  if (modificationType == host::SC_MOD_CHANGEMARKER) {
    // A marker-only change is shown at once, whatever the reaction to text changes.
    if (listed) panel->markerReported();
    return;
  }
  if ((modificationType & host::SC_MOD_CHANGEINDICATOR) != 0 &&
      (modificationType & (host::SC_MOD_INSERTTEXT | host::SC_MOD_DELETETEXT)) == 0) {
    // Mark All sends one per match while it works: the check waits until it is done.
    if (listed) {
      panel->UpdatePanel(false, settings.ReactTxtChanges > 0
                                    ? static_cast<unsigned>(settings.ReactTxtChanges)
                                    : kMarkCheckDelay);
    }
    return;
  }
  if ((modificationType & (host::SC_MOD_INSERTTEXT | host::SC_MOD_DELETETEXT)) != 0) textChanged();
}

// Whatever the refresh does with it, the tab record learns which lines may have changed
// markers, so that its next collection reads those lines and no others.
void recordModification(const host::HostNotification& n) {
  if ((n.modificationType & host::SC_MOD_CHANGEINDICATOR) != 0 && currentIsActive() &&
      n.hwndFrom == current.editor && n.position >= 0) {
    if (ptab tab = findTab(current.bufferid)) {
      tab->indicatorChanged(static_cast<std::size_t>(n.position));
    }
  }
  const bool markers = (n.modificationType & host::SC_MOD_CHANGEMARKER) != 0;
  const bool text = (n.modificationType & (host::SC_MOD_INSERTTEXT | host::SC_MOD_DELETETEXT)) != 0;
  const bool lines = text && n.linesAdded != 0;
  if (!markers && !text) return;
  if (n.hwndFrom == nullptr || (n.hwndFrom != editorOfView(0) && n.hwndFrom != editorOfView(1))) {
    return;  // not one of the editor views
  }
  if (currentIsActive() && n.hwndFrom != current.editor &&
      host::send(n.hwndFrom, host::SCI_GETDOCPOINTER, 0, 0) ==
          host::send(current.editor, host::SCI_GETDOCPOINTER, 0, 0)) {
    return;  // the other view shows the current document too: its view reports the change
  }
  if (currentIsActive() && n.hwndFrom == current.editor) {
    // A document not collected yet reads every line at its first collection.
    if (ptab tab = findTab(current.bufferid)) {
      if (markers) tab->markersChanged(static_cast<int>(n.line));
      if (lines && n.position >= 0) tab->linesMoved(static_cast<std::size_t>(n.position));
      if (text && !lines && n.position >= 0 && n.length >= 0) {
        tab->textEdited(static_cast<std::size_t>(n.position), static_cast<std::size_t>(n.length),
                        (n.modificationType & host::SC_MOD_INSERTTEXT) != 0);
      }
    }
    // Whether or not anything collects before the document is left, its notes keep the lines
    // their markers are on.
    if (lines) panel->notedLinesMoved();
    return;
  }
  // The other view, or a document `current` does not describe yet: which record it concerns is
  // unknown, so every record reads all its lines and markers at its next collection.
  for (auto& tabs : viewTabs) {
    for (auto& tab : tabs) {
      if (tab) tab->markersChanged(-1);
    }
  }
}

// The host reports the current buffer activated once more after a reload (File > Reload, or
// the file changed on disk), which clears every marker without a marker report: its record reads
// the whole document (as it also does when the same document is activated in the other view). Any
// other activation costs one question: the first bookmarked line is still the record's first,
// unless something the editor did not report removed or added it.
void activatedRecordCheck(bool again) {
  ptab tab = findTab(current.bufferid);
  // The plug-in's own activations collect nothing.
  if (tab == nullptr || tab->rereadAll || switching) return;
  const host::LResult first =
      host::send(current.editor, host::SCI_MARKERNEXT, 0, host::LParam{1} << host::kBookmarkMarker);
  // A collection of the lines the editor named keeps the record's other bookmarks unread.
  const bool namedAlone = tab->markerLines.size() <= ttab::kMaxMarkerLinesAlone;
  const int unnamed = namedAlone ? tab->firstUnnamedLine() : -1;
  // No bookmark left, and one not reported gone is gone: a reload cleared them. The record
  // still holds them, and the collection that follows puts them back where their lines are now.
  if (first < 0 && unnamed >= 0) panel->markersClearedUnseen(*tab);
  if (again) {
    tab->markersChanged(-1);
    return;
  }
  // Lines moved since, or more markers changed than are read alone: the collection walks every
  // bookmark anyway. Typing within lines moves none, so the record's lines still hold.
  if (tab->editedFrom != ttab::kNotEdited || !namedAlone) return;
  // The editor's first bookmark is the record's first unnamed one, or one on a named line
  // before it.
  const bool named =
      std::find(tab->markerLines.begin(), tab->markerLines.end(), first) != tab->markerLines.end();
  const bool agrees = first == unnamed || (first >= 0 && (unnamed < 0 || first < unnamed) && named);
  if (!agrees) tab->markersChanged(-1);
}

}  // namespace

void dispatchNotification(const host::HostNotification& n) {
  if (panel == nullptr) return;  // setInfo has not run: nothing to tell
  if (n.code == host::SCN_MODIFIED) recordModification(n);
  switch (n.code) {
    case host::NPPN_READY:
      hostReady();
      break;
    case host::NPPN_TBMODIFICATION:
      addToolbarIcon();
      break;
    case host::NPPN_FILEBEFORECLOSE:
      if (ready) {
        panel->flushNotes();
        // A clone closing in one view (or moving to the other) leaves the document open.
        if (openInBothViews(n.idFrom)) {
          panel->cloneClosing();
          break;
        }
        panel->keepClosing(n.idFrom);
        panel->deleteTab(n.idFrom);
        // Whatever the panel kept, the closed document's record and note bindings go: the host
        // may give a later document the same buffer id.
        if (forgetBuffer(n.idFrom)) panel->Bookmarks2Panel(false);
      }
      break;
    case host::NPPN_FILESAVED:
      panel->fileSaved(n.idFrom);
      break;
    case host::NPPN_BUFFERACTIVATED: {
      // The document left takes its notes' lines into the file, whatever collects next.
      panel->documentLeft();
      const std::uintptr_t left = currentIsActive() ? current.bufferid : 0;
      const bool again = currentIsActive() && n.idFrom == current.bufferid;
      bufferActivated(n.idFrom);
      if (ready && updateCurrent()) {
        panel->documents.seen(current.bufferid, current.editor);
        activatedRecordCheck(again);
        panel->bufferShown(left, settings.Tabs == 0);
      }
      break;
    }
    case host::NPPN_FILECLOSED:
      // Only now is the buffer gone: a clone in the other view kept it open until then.
      panel->documents.forget(n.idFrom);
      break;
    case host::NPPN_WORDSTYLESUPDATED:
      if (settings.ColorsNPP) panel->ColorsNPP(true);
      break;
    case host::NPPN_DARKMODECHANGED:
      panel->darkModeChanged();
      break;
    case host::NPPN_DOCORDERCHANGED:
      panel->moveTab(n.idFrom);
      break;
    case host::NPPN_BEFORESHUTDOWN:
      panel->flushNotes();
      panel->saveKept();
      ready = false;
      break;
    case host::NPPN_CANCELSHUTDOWN:
      ready = true;
      break;
    case host::NPPN_FILERENAMED:
      if (ready) panel->bufferRenamed(n.idFrom);
      panel->renameTab(n.idFrom);
      break;
    case host::NPPN_GLOBALMODIFIED: {
      // Replace All and its like: the host reported no modification while it worked, markers
      // included, so the document's record reads everything at its next collection.
      const auto bufferid = reinterpret_cast<std::uintptr_t>(n.hwndFrom);
      if (ptab tab = findTab(bufferid)) tab->markersChanged(-1);
      if (ready && currentIsActive() && bufferid == current.bufferid) {
        panel->notedLinesMoved();
        textChanged();
      }
      break;
    }
    default:
      break;
  }
  // Only the current editor view's modifications count; the other view's are ignored.
  if (ready && n.hwndFrom == current.editor && n.code == host::SCN_MODIFIED) {
    editorModified(n.modificationType);
  }
}
