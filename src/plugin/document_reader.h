// The editor's document behind each buffer the plug-in has seen, kept so that a document no view
// shows can be read through a private editor window instead of activating its tab.
#pragma once

#include <cstdint>
#include <map>

#include "plugin/host_api.h"

class tDocumentReader {
 public:
  tDocumentReader() = default;
  // No message goes at destruction: the DLL is unloaded after the host let its editors go.
  ~tDocumentReader() = default;
  tDocumentReader(const tDocumentReader&) = delete;
  tDocumentReader& operator=(const tDocumentReader&) = delete;

  // The buffer is the document `editor` (an editor view) shows now: its document is taken and
  // held with a reference of ours. A buffer whose document changed (the host gave its id to a
  // new buffer) lets the old one go.
  void seen(std::uintptr_t bufferid, host::Window editor);
  // The buffer is gone (NPPN_FILECLOSED): our reference to its document goes.
  void forget(std::uintptr_t bufferid);
  // Lets go of the documents of buffers the host no longer knows (a tab replaced without a
  // close notification, such as the untouched first tab when a file is opened).
  void forgetUnknown();
  bool known(std::uintptr_t bufferid) const { return documents_.count(bufferid) != 0; }
  // The buffer's document as last seen; 0 when it was not.
  std::uintptr_t documentOf(std::uintptr_t bufferid) const {
    auto it = documents_.find(bufferid);
    return it == documents_.end() ? 0 : it->second;
  }
  std::size_t size() const { return documents_.size(); }
  // The private editor showing the buffer's document, made on first use with a hidden parent
  // window of the plug-in's own; null when the buffer was not seen or no editor could be made.
  // Reading and changing markers there moves no tab, caret or scroll position of the user's.
  host::Window attach(std::uintptr_t bufferid);
  // Lets go of every document: until each buffer is seen again, it is read by activating it.
  void releaseAll();

 private:
  host::Window privateEditor();
  void release(std::uintptr_t document);

  std::map<std::uintptr_t, std::uintptr_t> documents_;  // buffer id -> document
  host::Window editor_ = nullptr;                       // not owned: the host destroys it
  std::uintptr_t attached_ = 0;                         // the document the editor shows
  bool editorFailed_ = false;
};
