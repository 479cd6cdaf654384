// Documents kept by reference, read through one private editor window.
#include "plugin/document_reader.h"

#include <vector>

#include "plugin/host_seam.h"
#include "plugin/platform.h"
#include "plugin/plugin_state.h"

void tDocumentReader::seen(std::uintptr_t bufferid, host::Window editor) {
  if (bufferid == 0 || editor == nullptr) return;
  const auto document =
      static_cast<std::uintptr_t>(host::send(editor, host::SCI_GETDOCPOINTER, 0, 0));
  if (document == 0) return;
  auto it = documents_.find(bufferid);
  if (it != documents_.end() && it->second == document) return;
  // Our reference keeps the document alive while the buffer exists, shown or not.
  host::send(editor, host::SCI_ADDREFDOCUMENT, 0, static_cast<host::LParam>(document));
  if (it != documents_.end()) {
    release(it->second);
    it->second = document;
  } else {
    documents_.emplace(bufferid, document);
  }
}

void tDocumentReader::forget(std::uintptr_t bufferid) {
  auto it = documents_.find(bufferid);
  if (it == documents_.end()) return;
  const std::uintptr_t document = it->second;
  documents_.erase(it);
  release(document);
}

void tDocumentReader::forgetUnknown() {
  std::vector<std::uintptr_t> gone;
  for (const auto& [bufferid, document] : documents_) {
    if (host::send(hostHandles.host, host::NPPM_GETPOSFROMBUFFERID, bufferid, 0) < 0) {
      gone.push_back(bufferid);
    }
  }
  for (std::uintptr_t bufferid : gone)
    forget(bufferid);
}

void tDocumentReader::releaseAll() {
  while (!documents_.empty())
    forget(documents_.begin()->first);
}

void tDocumentReader::release(std::uintptr_t document) {
  // The private editor holds a reference of its own on what it shows: it lets go too, so that
  // a closed document does not linger until the next read.
  if (document == attached_ && editor_ != nullptr) {
    host::send(editor_, host::SCI_SETDOCPOINTER, 0, 0);
    attached_ = 0;
  }
  host::Window any = editor_ != nullptr ? editor_ : editorOfView(0);
  host::send(any, host::SCI_RELEASEDOCUMENT, 0, static_cast<host::LParam>(document));
}

host::Window tDocumentReader::privateEditor() {
  if (editor_ != nullptr || editorFailed_) return editor_;
  // With the host's window as parent its notifications would reach every plug-in; under a
  // window of ours they reach no one, and with the mask 0 there are none anyway.
  void* parent = pluginPlatform().hiddenParentWindow();
  if (parent != nullptr) {
    editor_ = reinterpret_cast<host::Window>(host::send(hostHandles.host,
                                                        host::NPPM_CREATESCINTILLAHANDLE, 0,
                                                        reinterpret_cast<host::LParam>(parent)));
  }
  if (editor_ == nullptr) {
    editorFailed_ = true;
    return nullptr;
  }
  host::send(editor_, host::SCI_SETMODEVENTMASK, 0, 0);
  return editor_;
}

host::Window tDocumentReader::attach(std::uintptr_t bufferid) {
  auto it = documents_.find(bufferid);
  if (it == documents_.end()) return nullptr;
  host::Window editor = privateEditor();
  if (editor == nullptr) return nullptr;
  if (attached_ != it->second) {
    host::send(editor, host::SCI_SETDOCPOINTER, 0, static_cast<host::LParam>(it->second));
    attached_ = it->second;
  }
  return editor;
}
