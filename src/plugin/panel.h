// The bookmark panel, the plug-in's single panel object. This part owns the settings file, the
// refresh timer and the collection of bookmarks from the editor; the panel's window, its list
// and their events stand behind the virtual operations below.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "plugin/host_api.h"
#include "plugin/platform.h"
#include "support/ini_file.h"

struct ttab;
struct tbookmark;

class tpanel {
 public:
  // Locates BookmarksZarn.ini in the host's plug-in configuration directory and reads the
  // settings and the notes. When the host does not say where that directory is, settings and
  // notes live in memory only (iniPath is empty) and the first save tells the user so.
  tpanel();
  virtual ~tpanel();
  tpanel(const tpanel&) = delete;
  tpanel& operator=(const tpanel&) = delete;

  // The form's creation, once the panel is constructed (so the overrides of the panel's window
  // are reached): applies the settings to the editor views.
  void FormCreate();

  // Reads the bookmarks of the current document into its tab record; true if they changed.
  // Afterwards every bookmark's handle is a live marker 20 on its line.
  bool Tab2Bookmarks();
  // delay 0: collect now and refill the list if something changed or `force`. Otherwise the
  // refresh waits until `delay` ms after the last of a burst of calls.
  void UpdatePanel(bool force, unsigned delay);
  void Timer1Timer();
  // The host renamed a document: its record and the notes bound to it take the new path, and
  // the notes are written, so that they still find the document after a restart.
  void bufferRenamed(std::uintptr_t bufferId);
  // Gives the bookmark marker its configured look in both views.
  void ApplySettings();
  // Write the settings or the notes to the file; a failure is told to the user once.
  bool saveSettings();
  bool saveNotes();

  // --- Operations of the panel's window and list. Until the window exists they do nothing;
  // each is the one place the host notifications and the commands reach them.
  virtual bool Visible() const { return false; }
  virtual void Bookmarks2Panel(bool /*forceShow*/) {}
  virtual void showPanel(bool /*noActivate*/) {}
  virtual void hidePanel() {}
  virtual void deleteTab(std::uintptr_t /*bufferId*/) {}
  virtual void moveTab(std::uintptr_t /*bufferId*/) {}
  virtual void renameTab(std::uintptr_t /*bufferId*/) {}
  virtual void ColorsNPP(bool /*value*/) {}
  // The panel form's window, which owns the dialogs the panel opens; null until it exists.
  virtual host::Window FormWindow() const { return nullptr; }

  std::wstring configDir;
  std::wstring iniPath;
  std::unique_ptr<TMemIniFile> ini;
  std::unique_ptr<tTimer> Timer1;
  bool prevColorsNPP = false;

 private:
  static void readMarkers(host::Window editor, host::LResult line, tbookmark& b);
  ttab& currentTabRecord(bool& slotChanged);
  static void rehome(std::unique_ptr<ttab> record);
  bool reportNoConfigDir();
  void postMarker(unsigned msg, int value);
  bool reportWriteFailure(const std::wstring& why);

  bool writeFailureReported = false;
};

// The single panel, created by setInfo and kept while the DLL is loaded. Not owned here.
extern tpanel* panel;
