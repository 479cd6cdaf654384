// One editor view of the demo host: paints the current document of its view from the model
// (margins with line numbers, markers and folds, the text, the caret line) and edits it with the
// keys and clicks of the real editor. Editor messages sent to the window go to the model.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "sim/host_sim.h"
#include "theme_win.h"
#include "ui/bound_window_win.h"

namespace zarnhost {

class EditorView final : public ui::BoundWindow {
 public:
  struct CreateArgs {
    HWND parent = nullptr;
    int view = 0;
    const Theme* theme = nullptr;  // not owned
  };
  bool create(const CreateArgs& args);
  // The model exists only once the windows do (it is given their handles); until then the
  // view paints empty.
  void attach(sim::HostSim* model);

  int view() const { return view_; }
  int lineHeight() const { return theme_->lineHeight; }
  // Client y of the top of a document line, or -1 when the line is not on screen.
  int lineTop(int line) const;
  // Horizontal extent of the margins in client coordinates.
  struct Margins {
    int numbersLeft = 0, numbersRight = 0;
    int symbolsLeft = 0, symbolsRight = 0;
    int foldLeft = 0, foldRight = 0;
    int textLeft = 0;
  };
  Margins margins() const;
  std::size_t caretColumn() const { return caretColumn_; }
  // The editor's select all: the whole document, the caret at its end. Typing replaces the
  // selection, Backspace and Delete remove it, and any caret move ends it.
  void selectAll();
  // Byte range [first, second) of the current document; empty when nothing is selected.
  std::pair<std::size_t, std::size_t> selection() const;

 protected:
  LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  sim::Document* document() const;
  std::vector<int> visibleLines(const sim::Document& doc) const;
  COLORREF textBack() const;
  void paint(HDC dc, const RECT& client);
  void paintLine(HDC dc, const sim::Document& doc, int line, int top, int width, const Margins& m);
  void updateScrollBar(const sim::Document& doc);
  void scrollTo(int firstDisplayLine);
  void ensureCaretVisible();
  void setCaret(int line, std::size_t column);
  std::size_t caretColumnNow(const sim::Document& doc);
  void onKeyDown(WPARAM key);
  void onChar(wchar_t c);
  void onClick(int x, int y);
  void insertAtCaret(const std::string& bytes);
  bool deleteSelection();
  void copySelection();
  void paste();
  void deleteBackward();
  void deleteForward();
  void focusView();
  // The byte column of the caret line nearest to client x.
  std::size_t columnAt(const sim::Document& doc, int line, int x) const;
  // Client x of a byte column, measured with the text font selected into `dc`.
  int columnX(HDC dc, const sim::Document& doc, int line, std::size_t column) const;

  sim::HostSim* model_ = nullptr;  // not owned
  const Theme* theme_ = nullptr;   // not owned
  int view_ = 0;
  std::size_t caretColumn_ = 0;  // bytes from the caret line's start
  int columnLine_ = -1;          // the line and document caretColumn_ was set on
  std::uintptr_t columnBuffer_ = 0;
  wchar_t pendingHighSurrogate_ = 0;
  // The selection, in bytes of the document it was made in; end == start: none.
  std::size_t selectionStart_ = 0;
  std::size_t selectionEnd_ = 0;
  std::uintptr_t selectionBuffer_ = 0;
};

}  // namespace zarnhost
