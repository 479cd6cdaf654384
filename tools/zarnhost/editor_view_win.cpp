// The demo host's editor view. The model owns the document, its markers and folds; this window
// keeps only the caret column and draws whatever the model holds when it is told things changed.
#include "editor_view_win.h"

#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "marker_symbols_win.h"
#include "support/text.h"
#include "ui/gdi_win.h"
#include "utf8_text.h"

namespace zarnhost {

namespace {

// Draws a view from the model and turns mouse, keyboard, scroll and clipboard input into changes
// to the model's current document. handleMessage is the entry point: messages in the editor range
// go straight to the model, the rest to the handlers below. Edits go through the model's
// insertText and deleteText and end in setCaret, which stores the caret, scrolls it into view and
// invalidates, so drawing happens later in paint. Caret column and selection are byte offsets
// tagged with a bufferId, so they don't leak into another tab. Scroll positions count visible
// lines, not document lines.
constexpr wchar_t kClassName[] = L"ZarnHostEditorView";
constexpr unsigned kFirstEditorMessage = 2000;
constexpr unsigned kLastEditorMessage = 2999;
constexpr int kTabWidth = 4;
constexpr int kTextPadding = 4;
constexpr int kLastSymbolMarker = 24;  // markers above sit in the fold margin

// The line's bytes without its line end.
std::string LineContent(const sim::Document& doc, int line) {
  // Strips one "\n" and then one "\r", so "ab\r\n" and "ab\n" both give "ab". Caret columns are
  // limited to this length, which keeps the caret from standing between the two bytes of a line
  // end.
  std::string text = doc.line(line);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return text;
}

// Bytes of a line as drawn: decoded, tabs expanded to the next stop.
std::wstring DisplayText(std::string_view bytes) {
  const std::wstring decoded = text::fromUtf8(bytes);
  std::wstring out;
  out.reserve(decoded.size());
  for (wchar_t c : decoded) {
    if (c == L'\t') {
      // The stop is counted from the text already expanded, not from the raw column: after "ab" a
      // tab adds 4 - 2 = 2 spaces, and at column 4 it adds a full 4.
      out.append(kTabWidth - out.size() % kTabWidth, L' ');
    } else {
      out += c;
    }
  }
  return out;
}

int TextWidth(HDC dc, const std::wstring& text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// The last character start at or before `column`.
std::size_t SnapToCharStart(std::string_view content, std::size_t column) {
  // Walks from the line's start, because a byte column alone doesn't tell where characters begin.
  // With a two-byte character at the start, column 1 gives next = 2, which is past it, so the
  // result is 0.
  std::size_t pos = 0;
  while (pos < column && pos < content.size()) {
    const std::size_t next = NextCharEnd(content, pos);
    if (next > column) break;
    pos = next;
  }
  return pos;
}

bool IsFoldHeader(const sim::Document& doc, int line) {
  return std::any_of(doc.folds.begin(), doc.folds.end(),
                     [line](const auto& fold) { return fold.first == line; });
}

}  // namespace

bool EditorView::create(const CreateArgs& args) {
  // The theme has to be stored before the window exists: painting without a model takes its colour
  // from theme_. The pointer is kept, so the theme must outlive the view.
  view_ = args.view;
  theme_ = args.theme;
  ui::WindowCreateArgs window;
  window.className = kClassName;
  window.parent = args.parent;
  window.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_VSCROLL;
  window.cursor = IDC_IBEAM;
  return createWindow(window);
}

void EditorView::attach(sim::HostSim* model) {
  model_ = model;
  // Before the window exists only the pointer is kept, as there is no client height to measure
  // yet. With a window, the model learns at once how many whole lines fit, at least one even in a
  // tiny window.
  if (!hwnd()) return;
  RECT client{};
  GetClientRect(hwnd(), &client);
  if (model_) model_->setLinesOnScreen(view_, std::max(1, int(client.bottom) / lineHeight()));
  InvalidateRect(hwnd(), nullptr, FALSE);
}

sim::Document* EditorView::document() const {
  // Null means there is no model or no open tab, and the callers check for it. The pointer refers
  // to the tab that is current now, so fetch it again after a model call that may switch or close
  // tabs.
  if (!model_ || model_->tabCount(view_) == 0) return nullptr;
  return &model_->currentDocument(view_);
}

std::vector<int> EditorView::visibleLines(const sim::Document& doc) const {
  std::vector<int> lines;
  lines.reserve(doc.lineCount());
  for (int line = 0; line < doc.lineCount(); ++line) {
    if (model_->lineVisible(doc, line)) lines.push_back(line);
  }
  return lines;
}

EditorView::Margins EditorView::margins() const {
  Margins m;
  const sim::Document* doc = document();
  if (!doc) return m;
  int numbers = model_->marginWidth(view_, 0);
  // The model's width is a minimum that grows with the line count. With 120 lines and a charWidth
  // of 8 the margin needs (3 + 1) * 8 + 4 = 36 pixels. At least two digits are reserved, so going
  // from 9 to 10 lines doesn't shift the text. A width of 0 keeps the margin hidden.
  if (numbers > 0) {
    const int digits = static_cast<int>(std::to_string(doc->lineCount()).size());
    numbers = std::max(numbers, (std::max(digits, 2) + 1) * theme_->charWidth + 4);
  }
  m.numbersRight = numbers;
  m.symbolsLeft = m.numbersRight;
  m.symbolsRight = m.symbolsLeft + std::max(0, model_->marginWidth(view_, 1));
  m.foldLeft = m.symbolsRight;
  m.foldRight = m.foldLeft + std::max(0, model_->marginWidth(view_, 2));
  m.textLeft = m.foldRight;
  return m;
}

int EditorView::lineTop(int line) const {
  const sim::Document* doc = document();
  if (!doc) return -1;
  const std::vector<int> lines = visibleLines(*doc);
  const auto it = std::find(lines.begin(), lines.end(), line);
  if (it == lines.end()) return -1;
  const int row = static_cast<int>(it - lines.begin()) - doc->firstVisibleLine;
  // The extra row admits a line that is only partly visible at the bottom, since linesOnScreen
  // counts whole lines. A line hidden in a fold isn't in the list and has already given -1.
  if (row < 0 || row >= model_->linesOnScreen(view_) + 1) return -1;
  return row * lineHeight();
}

LRESULT EditorView::handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Checked ahead of the window's own messages, so a plug-in's editor message reaches the model
  // with its parameters unchanged. Before attach, such a message answers 0.
  if (msg >= kFirstEditorMessage && msg <= kLastEditorMessage) {
    return model_ ? model_->send(hwnd(), msg, wParam, lParam) : 0;
  }
  LRESULT painted = 0;
  if (ui::HandlePaintMessage(
          hwnd(), msg, wParam, true, [this](HDC dc, const RECT& client) { paint(dc, client); },
          painted)) {
    return painted;
  }
  switch (msg) {
    case WM_SIZE:
      if (model_) model_->setLinesOnScreen(view_, std::max(1, HIWORD(lParam) / lineHeight()));
      InvalidateRect(hwnd(), nullptr, FALSE);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(hwnd(), nullptr, FALSE);
      return 0;
    case WM_GETDLGCODE:
      // Inside a dialog-style message loop, Tab, arrows and Enter would otherwise be used for
      // navigation and not reach the view.
      return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      onClick(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_MOUSEWHEEL: {
      const sim::Document* doc = document();
      if (doc) {
        // Turning the wheel away from the user gives a positive delta and scrolls up: 240 is two
        // notches, so the first row drops by 6. scrollTo limits the result.
        const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        scrollTo(doc->firstVisibleLine - notches * 3);
      }
      return 0;
    }
    case WM_VSCROLL: {
      const sim::Document* doc = document();
      if (!doc) return 0;
      // One line less than a screen, so a line from the old page stays in sight after a page
      // scroll.
      const int page = std::max(1, model_->linesOnScreen(view_) - 1);
      int first = doc->firstVisibleLine;
      switch (LOWORD(wParam)) {
        case SB_LINEUP:
          first -= 1;
          break;
        case SB_LINEDOWN:
          first += 1;
          break;
        case SB_PAGEUP:
          first -= page;
          break;
        case SB_PAGEDOWN:
          first += page;
          break;
        case SB_TOP:
          first = 0;
          break;
        case SB_BOTTOM:
          // Deliberately past the last valid position; scrollTo brings it back to the last full
          // page.
          first = doc->lineCount();
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
          // The message carries only 16 bits of position, so the full 32-bit track position is
          // read from the scroll bar.
          SCROLLINFO info{};
          info.cbSize = sizeof(info);
          info.fMask = SIF_TRACKPOS;
          GetScrollInfo(hwnd(), SB_VERT, &info);
          first = info.nTrackPos;
          break;
        }
        default:
          return 0;
      }
      scrollTo(first);
      return 0;
    }
    case WM_KEYDOWN:
      onKeyDown(wParam);
      return 0;
    case WM_COPY:
      copySelection();
      return 0;
    case WM_CUT:
      // The copy has to come first, since deleteSelection removes the bytes it reads.
      copySelection();
      deleteSelection();
      return 0;
    case WM_PASTE:
      paste();
      return 0;
    case WM_CHAR:
      onChar(static_cast<wchar_t>(wParam));
      return 0;
    default:
      return defaultProc(msg, wParam, lParam);
  }
}

// The editor's default colours are the model's, so a theme change shows in the views.
COLORREF EditorView::textBack() const {
  return model_ ? static_cast<COLORREF>(model_->editorBackground()) : theme_->colors.textBack;
}

void EditorView::paint(HDC dc, const RECT& client) {
  // Layers go from back to front: the whole client, the margin strips down to the bottom, then
  // each line over them. The strips therefore also show below the last line.
  ui::FillSolid(dc, client, textBack());
  const sim::Document* doc = document();
  if (!doc) return;
  updateScrollBar(*doc);
  const Margins m = margins();
  ui::FillSolid(dc, RECT{m.numbersLeft, 0, m.numbersRight, client.bottom},
                theme_->colors.numbersBack);
  ui::FillSolid(dc, RECT{m.symbolsLeft, 0, m.symbolsRight, client.bottom},
                theme_->colors.symbolsBack);
  ui::FillSolid(dc, RECT{m.foldLeft, 0, m.foldRight, client.bottom}, theme_->colors.foldBack);

  ui::SelectScope font(dc, theme_->text.get());
  SetBkMode(dc, TRANSPARENT);
  const std::vector<int> lines = visibleLines(*doc);
  // Folding can shrink the list below the stored scroll position. The clamp keeps the index valid,
  // and a position past the end simply draws no lines.
  const int first = std::clamp(doc->firstVisibleLine, 0, static_cast<int>(lines.size()));
  for (int row = 0; first + row < static_cast<int>(lines.size()); ++row) {
    const int top = row * lineHeight();
    if (top >= client.bottom) break;
    paintLine(dc, *doc, lines[first + row], top, client.right, m);
  }
}

void EditorView::paintLine(HDC dc, const sim::Document& doc, int line, int top, int width,
                           const Margins& m) {
  const int bottom = top + lineHeight();
  const bool caretLine = line == doc.caretLine;
  const std::uint32_t mask = model_->markerMask(doc, line);

  // The highlight shows only in the model's current view, so of two views with a caret just one
  // has it.
  COLORREF back =
      caretLine && model_->currentView() == view_ ? theme_->colors.caretLine : textBack();
  for (int number = 0; number < host::kMarkerCount; ++number) {
    const sim::MarkerStyle& style = model_->markerStyle(view_, number);
    // Each background marker is blended over the result so far, so where a line has several, the
    // higher number lies on top and the order of this loop matters.
    if ((mask >> number & 1) && style.symbol == kMarkBackground) {
      back = Blend(back, ToColor(style.back), style.alpha);
    }
  }
  ui::FillSolid(dc, RECT{m.textLeft, top, width, bottom}, back);
  const auto [selFirst, selLast] = selection();
  const std::size_t start = doc.lineStarts[line];
  const std::size_t end = start + LineContent(doc, line).size();
  // The first test drops an empty selection. The other two keep lines it touches, including one
  // where it starts right at the line end. For a line holding bytes 10 to 15, a selection of 12 to
  // 15 fills columns 2 to 5, and one reaching 17 fills to the window's right edge.
  if (selFirst < selLast && selFirst <= end && selLast > start) {
    const std::size_t from = std::max(selFirst, start) - start;
    const std::size_t to = std::min(selLast, end) - start;
    // The selection takes the line end too when it goes on past the line.
    const int right = selLast > end ? width : columnX(dc, doc, line, to);
    ui::FillSolid(dc, RECT{columnX(dc, doc, line, from), top, right, bottom},
                  theme_->colors.selection);
  }

  if (m.numbersRight > m.numbersLeft) {
    const std::wstring number = std::to_wstring(line + 1);
    RECT cell{m.numbersLeft, top, m.numbersRight - 4, bottom};
    SetTextColor(dc, theme_->colors.numbersFore);
    DrawTextW(dc, number.c_str(), static_cast<int>(number.size()), &cell,
              DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  if (m.symbolsRight > m.symbolsLeft) {
    const RECT cell{m.symbolsLeft, top, m.symbolsRight, bottom};
    for (int number = 0; number <= kLastSymbolMarker; ++number) {
      if (mask >> number & 1) DrawMarker(dc, cell, model_->markerStyle(view_, number));
    }
  }
  if (m.foldRight > m.foldLeft && IsFoldHeader(doc, line)) {
    // A folded header: a boxed plus, as the editor's fold margin shows it.
    const int size = std::min(m.foldRight - m.foldLeft, lineHeight()) - 6;
    const int left = m.foldLeft + (m.foldRight - m.foldLeft - size) / 2;
    const int boxTop = top + (lineHeight() - size) / 2;
    ui::UniquePen pen(CreatePen(PS_SOLID, 1, theme_->colors.foldFore));
    ui::SelectScope selectPen(dc, pen.get());
    ui::SelectScope selectBrush(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, left, boxTop, left + size, boxTop + size);
    MoveToEx(dc, left + 2, boxTop + size / 2, nullptr);
    LineTo(dc, left + size - 2, boxTop + size / 2);
    MoveToEx(dc, left + size / 2, boxTop + 2, nullptr);
    LineTo(dc, left + size / 2, boxTop + size - 2);
  }

  // Drawn after the line and selection backgrounds, which would otherwise cover it. It uses the
  // same expansion as columnX, so caret and selection edges line up with the glyphs.
  const std::wstring text = DisplayText(LineContent(doc, line));
  SetTextColor(
      dc, model_ ? static_cast<COLORREF>(model_->editorForeground()) : theme_->colors.textFore);
  RECT textRect{m.textLeft + kTextPadding, top, width, bottom};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);

  if (caretLine && GetFocus() == hwnd()) {
    // Just left of the character it stands before, so it never covers a glyph.
    const int x = columnX(dc, doc, line, caretColumnNow(doc)) - 1;
    ui::FillSolid(dc, RECT{x, top + 1, x + 2, bottom - 1}, theme_->colors.caret);
  }
}

int EditorView::columnX(HDC dc, const sim::Document& doc, int line, std::size_t column) const {
  const std::string content = LineContent(doc, line);
  column = std::min(column, content.size());
  // Measures the expanded prefix, so a tab before the column counts with its full drawn width. The
  // text font must already be selected into the DC, or the result won't match what paint drew.
  return margins().textLeft + kTextPadding +
         TextWidth(dc, DisplayText(std::string_view(content).substr(0, column)));
}

std::size_t EditorView::columnAt(const sim::Document& doc, int line, int x) const {
  const std::string content = LineContent(doc, line);
  ui::WindowDc screen(hwnd());
  ui::SelectScope font(screen.dc(), theme_->text.get());
  std::size_t best = 0;
  int bestDistance = INT_MAX;
  // Tries each character boundary, including the one after the last character, and keeps the
  // nearest. With boundaries at 50 and 60, a click at 56 picks the second. At 55 both are equally
  // near, and the strict comparison keeps the first.
  for (std::size_t column = 0;;) {
    const int distance = std::abs(columnX(screen.dc(), doc, line, column) - x);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = column;
    }
    if (column >= content.size()) break;
    column = NextCharEnd(content, column);
  }
  return best;
}

void EditorView::updateScrollBar(const sim::Document& doc) {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  // Always shown, so the client width never changes while painting.
  info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  // nMax is inclusive, and Windows stops the thumb at nMax - nPage + 1. With 100 visible lines and
  // 20 on screen that is 99 - 20 + 1 = 80, the same limit scrollTo computes as 100 - 20.
  info.nMax = std::max(0, static_cast<int>(visibleLines(doc).size()) - 1);
  info.nPage = static_cast<UINT>(std::max(1, model_->linesOnScreen(view_)));
  info.nPos = doc.firstVisibleLine;
  SetScrollInfo(hwnd(), SB_VERT, &info, TRUE);
}

void EditorView::scrollTo(int firstDisplayLine) {
  sim::Document* doc = document();
  if (!doc) return;
  const int count = static_cast<int>(visibleLines(*doc).size());
  const int last = std::max(0, count - model_->linesOnScreen(view_));
  // The position is a display row and stops where the last page is full. A document shorter than
  // the screen stays at 0.
  doc->firstVisibleLine = std::clamp(firstDisplayLine, 0, last);
  InvalidateRect(hwnd(), nullptr, FALSE);
}

void EditorView::ensureCaretVisible() {
  sim::Document* doc = document();
  if (!doc) return;
  const std::vector<int> lines = visibleLines(*doc);
  // If the caret's line is hidden in a fold, this finds the next visible line and scrolls to that
  // one.
  const auto it = std::lower_bound(lines.begin(), lines.end(), doc->caretLine);
  const int row = static_cast<int>(it - lines.begin());
  const int onScreen = std::max(1, model_->linesOnScreen(view_));
  if (row < doc->firstVisibleLine) {
    scrollTo(row);
  } else if (row >= doc->firstVisibleLine + onScreen) {
    // Scrolls just far enough to make the caret's row the last whole one: with 20 rows on screen
    // and the caret on row 25, the first row becomes 6.
    scrollTo(row - onScreen + 1);
  }
}

std::size_t EditorView::caretColumnNow(const sim::Document& doc) {
  // The column belongs to the line and document it was set on. When the caret moved without
  // this view (a plug-in's SCI_GOTOLINE, another tab), it sits at the start of its line, as
  // the editor puts it there.
  if (doc.caretLine != columnLine_ || doc.bufferId != columnBuffer_) {
    caretColumn_ = 0;
    columnLine_ = doc.caretLine;
    columnBuffer_ = doc.bufferId;
  }
  // The line may have become shorter since the column was set, so the stored column is limited
  // again before anyone uses it as an offset.
  caretColumn_ = std::min(caretColumn_, LineContent(doc, doc.caretLine).size());
  return caretColumn_;
}

std::pair<std::size_t, std::size_t> EditorView::selection() const {
  const sim::Document* doc = document();
  // A selection made in another document counts as empty but isn't forgotten, so it can show again
  // when that tab returns. The end is limited to the text, which may have shrunk since, and the
  // start to the end, so first <= second holds.
  if (!doc || doc->bufferId != selectionBuffer_) return {0, 0};
  const std::size_t end = std::min(selectionEnd_, doc->text.size());
  return {std::min(selectionStart_, end), end};
}

void EditorView::selectAll() {
  sim::Document* doc = document();
  if (!doc) return;
  const int last = doc->lineCount() - 1;
  // Must come before the fields are set, because setCaret ends any selection. npos stands for the
  // line's end, as setCaret limits it to the line's length.
  setCaret(last, std::string::npos);
  selectionStart_ = 0;
  selectionEnd_ = doc->text.size();
  selectionBuffer_ = doc->bufferId;
  InvalidateRect(hwnd(), nullptr, FALSE);
}

bool EditorView::deleteSelection() {
  const auto [first, last] = selection();
  if (first >= last) return false;
  // Cleared before the model is changed, so the old byte range isn't applied to the shortened
  // text.
  selectionBuffer_ = 0;
  model_->deleteText(view_, first, last - first);
  sim::Document* doc = document();
  if (!doc) return true;
  // The selection can begin on a line above the caret, so the line is looked up from the offset.
  // If first is 12 and its line starts at 10, the caret goes to column 2.
  const int line = static_cast<int>(model_->send(hwnd(), host::SCI_LINEFROMPOSITION, first, 0));
  setCaret(line, first - model_->lineStart(view_, line));
  return true;
}

void EditorView::copySelection() {
  const sim::Document* doc = document();
  const auto [first, last] = selection();
  // Opening the clipboard is the last condition, so returning early for an empty selection doesn't
  // leave it open.
  if (!doc || first >= last || !OpenClipboard(hwnd())) return;
  const std::wstring text = text::fromUtf8(std::string_view(doc->text).substr(first, last - first));
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  if (memory) {
    auto* out = static_cast<wchar_t*>(GlobalLock(memory));
    std::copy(text.begin(), text.end(), out);
    out[text.size()] = L'\0';
    GlobalUnlock(memory);
    // The clipboard owns the memory once it took it.
    if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
  }
  CloseClipboard();
}

void EditorView::paste() {
  if (!OpenClipboard(hwnd())) return;
  std::wstring text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      // Copied while locked, because the memory belongs to the clipboard and can't be relied on
      // after it is closed. The insertion waits until then, so the clipboard isn't held during the
      // model's work.
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  if (!text.empty()) insertAtCaret(text::toUtf8(text));
}

void EditorView::setCaret(int line, std::size_t column) {
  sim::Document* doc = document();
  if (!doc) return;
  selectionBuffer_ = 0;  // a caret move ends the selection
  // Line and column are both limited here, so callers may pass npos for the line's end. Line,
  // column and buffer tag are stored together; without the tags caretColumnNow would reset the
  // column to 0 on the next paint.
  doc->caretLine = std::clamp(line, 0, doc->lineCount() - 1);
  const std::string content = LineContent(*doc, doc->caretLine);
  caretColumn_ = SnapToCharStart(content, std::min(column, content.size()));
  columnLine_ = doc->caretLine;
  columnBuffer_ = doc->bufferId;
  ensureCaretVisible();
  InvalidateRect(hwnd(), nullptr, FALSE);
}

void EditorView::focusView() {
  if (GetFocus() != hwnd()) SetFocus(hwnd());
  // Clicking into the other view makes it the current one, which the host notifies.
  if (model_ && model_->currentView() != view_ && model_->tabCount(view_) > 0) {
    model_->activate(view_, model_->activeIndex(view_));
  }
}

void EditorView::onClick(int x, int y) {
  // Comes before the document is looked up, as it may make this view current and notify the host.
  // A click below the last line still takes the focus but leaves the caret alone.
  focusView();
  sim::Document* doc = document();
  if (!doc) return;
  const std::vector<int> lines = visibleLines(*doc);
  const int row = doc->firstVisibleLine + y / lineHeight();
  if (row < 0 || row >= static_cast<int>(lines.size())) return;
  const int line = lines[row];
  const Margins m = margins();
  if (x >= m.symbolsLeft && x < m.symbolsRight) {
    // The symbol margin toggles a bookmark, as in the host.
    model_->toggleBookmark(view_, line);
    setCaret(line, 0);
    return;
  }
  // The other margins have no action of their own here: a click there puts the caret at the line's
  // start.
  setCaret(line, x < m.textLeft ? 0 : columnAt(*doc, line, x));
}

void EditorView::onKeyDown(WPARAM key) {
  sim::Document* doc = document();
  if (!doc) return;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const std::string content = LineContent(*doc, doc->caretLine);
  const int page = std::max(1, model_->linesOnScreen(view_) - 1);
  switch (key) {
    case VK_F2:
      if (ctrl) {
        model_->toggleBookmark(view_, doc->caretLine);
      } else {
        model_->nextBookmark(view_, !shift);
        setCaret(doc->caretLine, 0);
      }
      InvalidateRect(hwnd(), nullptr, FALSE);
      break;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
      // Moves by visible lines, so the caret never lands inside a fold.
      const std::vector<int> lines = visibleLines(*doc);
      const int row = static_cast<int>(
          std::lower_bound(lines.begin(), lines.end(), doc->caretLine) - lines.begin());
      const int step = key == VK_UP ? -1 : key == VK_DOWN ? 1 : key == VK_PRIOR ? -page : page;
      const int target = std::clamp(row + step, 0, static_cast<int>(lines.size()) - 1);
      // The byte column is carried over and setCaret limits it to the new line. Passing through a
      // shorter line therefore loses the old column.
      if (!lines.empty()) setCaret(lines[target], caretColumn_);
      break;
    }
    case VK_LEFT:
      if (caretColumn_ > 0) {
        setCaret(doc->caretLine, PreviousCharStart(content, caretColumn_));
      } else if (doc->caretLine > 0) {
        setCaret(doc->caretLine - 1, std::string::npos);
      }
      break;
    case VK_RIGHT:
      if (caretColumn_ < content.size()) {
        setCaret(doc->caretLine, NextCharEnd(content, caretColumn_));
      } else if (doc->caretLine + 1 < doc->lineCount()) {
        setCaret(doc->caretLine + 1, 0);
      }
      break;
    case VK_HOME:
      setCaret(ctrl ? 0 : doc->caretLine, 0);
      break;
    case VK_END:
      setCaret(ctrl ? doc->lineCount() - 1 : doc->caretLine, std::string::npos);
      break;
    case VK_DELETE:
      deleteForward();
      break;
    default:
      break;
  }
}

void EditorView::onChar(wchar_t c) {
  // Control characters typed with Ctrl (Ctrl+H, Ctrl+M) are shortcuts, not text. Ctrl with Alt
  // is AltGr on many layouts and types real characters.
  if (c < 0x20 && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) return;
  // A character beyond U+FFFF arrives as two messages, such as D83D and then DE00. The first half
  // waits here, and both are converted together, since neither half alone is valid text.
  if (c >= 0xD800 && c <= 0xDBFF) {
    pendingHighSurrogate_ = c;
    return;
  }
  std::wstring text;
  if (c >= 0xDC00 && c <= 0xDFFF) {
    if (!pendingHighSurrogate_) return;
    text = {pendingHighSurrogate_, c};
  } else if (c == L'\r') {
    insertAtCaret("\r\n");
    pendingHighSurrogate_ = 0;
    return;
  } else if (c == L'\b') {
    deleteBackward();
    pendingHighSurrogate_ = 0;
    return;
  } else if (c == L'\t' || (c >= 0x20 && c != 0x7F)) {
    text = std::wstring(1, c);
  }
  pendingHighSurrogate_ = 0;
  if (!text.empty()) insertAtCaret(text::toUtf8(text));
}

void EditorView::insertAtCaret(const std::string& bytes) {
  sim::Document* doc = document();
  if (!doc) return;
  // What is typed over a selection replaces it, in one action of the undo history.
  model_->beginUndoAction();
  // Moves the caret to where the selection began, and may notify plug-ins. Document, line and
  // column are therefore read only after it.
  deleteSelection();
  doc = document();
  if (!doc) {
    model_->endUndoAction();
    return;
  }
  caretColumnNow(*doc);
  const int line = doc->caretLine;
  const std::size_t pos = model_->lineStart(view_, line) + caretColumn_;
  model_->insertText(view_, pos, bytes);
  // The plug-in may have changed documents while it was notified; look again.
  doc = document();
  if (!doc) {
    model_->endUndoAction();
    return;
  }
  const std::size_t lastBreak = bytes.rfind('\n');
  // Without a break the caret moves on by the inserted bytes. With one, only the part after the
  // last break counts: "ab\ncd" has 5 bytes and its break at 2, so the caret goes one line down to
  // column 5 - 2 - 1 = 2.
  if (lastBreak == std::string::npos) {
    setCaret(line, caretColumn_ + bytes.size());
  } else {
    const int breaks = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
    setCaret(line + breaks, bytes.size() - lastBreak - 1);
  }
  // Each return after beginUndoAction has its own matching end, so an added exit needs one too.
  model_->endUndoAction();
}

void EditorView::deleteBackward() {
  if (deleteSelection()) return;
  sim::Document* doc = document();
  if (!doc) return;
  caretColumnNow(*doc);
  const int line = doc->caretLine;
  const std::size_t start = model_->lineStart(view_, line);
  if (caretColumn_ > 0) {
    const std::string content = LineContent(*doc, line);
    const std::size_t from = PreviousCharStart(content, caretColumn_);
    model_->deleteText(view_, start + from, caretColumn_ - from);
    setCaret(line, from);
  } else if (line > 0) {
    // At column 0 the line end before the caret is removed, joining the two lines. For "ab\r\n"
    // starting at 0, previousEnd is 2 and start is 4, so both bytes of the line end go at once.
    const std::size_t previousLength = LineContent(*doc, line - 1).size();
    const std::size_t previousEnd = model_->lineStart(view_, line - 1) + previousLength;
    model_->deleteText(view_, previousEnd, start - previousEnd);
    setCaret(line - 1, previousLength);
  }
}

void EditorView::deleteForward() {
  if (deleteSelection()) return;
  sim::Document* doc = document();
  if (!doc) return;
  caretColumnNow(*doc);
  const int line = doc->caretLine;
  const std::string content = LineContent(*doc, line);
  const std::size_t start = model_->lineStart(view_, line);
  if (caretColumn_ < content.size()) {
    model_->deleteText(view_, start + caretColumn_,
                       NextCharEnd(content, caretColumn_) - caretColumn_);
  } else if (line + 1 < doc->lineCount()) {
    // The mirror of deleteBackward's join: everything between this line's content and the next
    // line's start is removed, one byte for "\n" or two for "\r\n". On the last line there is
    // nothing to join.
    const std::size_t next = model_->lineStart(view_, line + 1);
    model_->deleteText(view_, start + content.size(), next - start - content.size());
  }
  setCaret(line, caretColumn_);
}

}  // namespace zarnhost
