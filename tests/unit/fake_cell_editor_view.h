// The cell editor's controls for tests without a window: a record of what they were asked;
// `typed` is what the user typed into the open control.
#pragma once

#include <string>
#include <vector>

#include "listview/data/cell_editor.h"

// The editor's controls as a record of what they were asked.
class FakeEditorView : public TCellEditorView {
 public:
  int open(TEditorKind k, const std::wstring& value,
           const std::vector<std::wstring>& list) override {
    ++opened;
    kind = k;
    typed = value;
    items = list;
    return widest;
  }
  void place(const TRect& b) override { bounds = b; }
  void show() override { shown = true; }
  void hide() override { shown = false; }
  void focus() override {}
  std::wstring text() const override { return typed; }
  void showMessage(const std::wstring& m) override { messages.push_back(m); }
  void hideMessage() override {}
  void startTimer(int ms) override { timerMs = ms; }
  void stopTimer() override { timerMs = 0; }
  bool timerRunning() const override { return timerMs > 0; }

  int opened = 0;
  TEditorKind kind = ekNone;
  std::wstring typed;
  std::vector<std::wstring> items;
  int widest = 0;
  TRect bounds;
  bool shown = false;
  std::vector<std::wstring> messages;
  int timerMs = 0;
};
