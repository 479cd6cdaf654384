// The input box, built from a dialog template in memory.
#include "ui/input_box_win.h"

#include <cstdint>
#include <vector>

#include "ui/bound_window_win.h"

namespace ui {

namespace {

// Asks for one line of text in a modal dialog whose template is written into a byte vector, so no
// dialog resource is needed. InputBox() lays out the four items, passes a BoxState through the
// creation parameter and blocks until BoxProc ends the dialog. BoxProc writes to a copy of the
// text, and InputBox() hands that copy to the caller only after IDOK. A cancel, an exception from
// a callback or a dialog that cannot be created leaves the caller's string as it was.
constexpr WORD kEditId = 100;
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;

// A dialog template: the header, then each item on a DWORD boundary.
class DialogTemplate {
 public:
  // `items` must equal the number of item() calls, since the system reads that many entries after
  // the header. DS_SETFONT makes it expect the point size and face name behind the caption.
  DialogTemplate(const std::wstring& caption, short cx, short cy, int items) {
    DLGTEMPLATE header{};
    header.style = DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    header.cdit = static_cast<WORD>(items);
    header.cx = cx;
    header.cy = cy;
    append(&header, sizeof(header));
    word(0);  // no menu
    word(0);  // the standard dialog class
    text(caption);
    word(8);  // point size of the font
    text(L"MS Shell Dlg");
  }
  void item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD windowClass,
            const std::wstring& title) {
    align();
    DLGITEMTEMPLATE item{};
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.id = id;
    append(&item, sizeof(item));
    // 0xFFFF announces a predefined class number in place of a class name.
    word(0xFFFF);
    word(windowClass);
    text(title);
    word(0);  // no creation data
  }
  // The pointer leads into bytes_ and holds only until the next item() or the end of this object.
  const DLGTEMPLATE* get() {
    align();
    return reinterpret_cast<const DLGTEMPLATE*>(bytes_.data());
  }

 private:
  void append(const void* data, std::size_t n) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + n);
  }
  void word(WORD w) { append(&w, sizeof(w)); }
  void text(const std::wstring& s) { append(s.c_str(), (s.size() + 1) * sizeof(wchar_t)); }
  // Pads with zeros to a multiple of four: with the caption "Abc" the header part takes 58 bytes,
  // so two are added and the first item starts at 60.
  void align() {
    while (bytes_.size() % 4 != 0)
      bytes_.push_back(0);
  }
  std::vector<std::uint8_t> bytes_;
};

struct BoxState {
  const InputBoxArgs* args;
  std::wstring* value;
};

INT_PTR CALLBACK BoxProc(HWND box, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  try {
    auto* state = reinterpret_cast<BoxState*>(GetWindowLongPtrW(box, DWLP_USER));
    switch (msg) {
      case WM_INITDIALOG: {
        // Later messages find the state here; those sent before WM_INITDIALOG read null.
        SetWindowLongPtrW(box, DWLP_USER, lParam);
        state = reinterpret_cast<BoxState*>(lParam);
        HWND edit = GetDlgItem(box, kEditId);
        SetWindowTextW(edit, state->value->c_str());
        SendMessageW(edit, EM_SETSEL, 0, -1);
        SetFocus(edit);
        if (state->args->onShown) state->args->onShown(box, edit);
        return FALSE;  // the focus is set
      }
      case WM_COMMAND:
        if (state == nullptr) break;
        if (LOWORD(wParam) == IDOK) {
          HWND edit = GetDlgItem(box, kEditId);
          // The extra character is for the terminator, which the returned count leaves out: "abc"
          // needs 4 and is cut back to 3.
          std::wstring typed(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
          typed.resize(static_cast<std::size_t>(
              GetWindowTextW(edit, typed.data(), static_cast<int>(typed.size()))));
          const std::wstring why = state->args->check ? state->args->check(typed) : L"";
          if (!why.empty()) {
            MessageBoxW(box, why.c_str(), state->args->caption.c_str(), MB_OK | MB_ICONWARNING);
            SetFocus(edit);
            return TRUE;
          }
          *state->value = typed;
          EndDialog(box, IDOK);
          return TRUE;
        }
        // Escape and the frame's close box arrive as IDCANCEL too.
        if (LOWORD(wParam) == IDCANCEL) {
          EndDialog(box, IDCANCEL);
          return TRUE;
        }
        break;
      default:
        break;
    }
  } catch (...) {
    EndDialog(box, IDCANCEL);
  }
  return FALSE;
}

}  // namespace

bool InputBox(const InputBoxArgs& args, std::wstring& value) {
  DialogTemplate dialog(args.caption, 200, 62, 4);
  dialog.item(SS_LEFT, 7, 7, 186, 9, 0xFFFF, kStaticClass, args.prompt);
  dialog.item(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 18, 186, 12, kEditId, kEditClass, L"");
  dialog.item(BS_DEFPUSHBUTTON | WS_TABSTOP, 89, 40, 50, 14, IDOK, kButtonClass, L"OK");
  dialog.item(BS_PUSHBUTTON | WS_TABSTOP, 143, 40, 50, 14, IDCANCEL, kButtonClass, L"Cancel");
  std::wstring edited = value;
  BoxState state{&args, &edited};
  const INT_PTR result = DialogBoxIndirectParamW(ModuleInstance(), dialog.get(), args.owner,
                                                 &BoxProc, reinterpret_cast<LPARAM>(&state));
  if (result != IDOK) return false;
  value = edited;
  return true;
}

}  // namespace ui
