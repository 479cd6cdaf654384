// Subclassing with SetWindowSubclass. A docked window's subclass reads the model at every
// notification, so its colours follow a theme change; a dialog's subclass keeps its brushes and
// is made anew on each request.
#include "plugin_dark_mode_win.h"

#include <commctrl.h>

#include <memory>

#include "ui/gdi_win.h"

namespace zarnhost {

namespace {

// Recolours plug-in windows through two window subclasses. For a docked window, ThemedProc
// receives the model's pointer as reference data and answers list-view custom draw with the editor
// colours of that moment, so the model must outlive the subclass. For a dialog, DialogProc owns a
// heap DialogLook, which a window property also points to so that ThemePluginDialog can find and
// replace it. Both procedures remove themselves at WM_NCDESTROY. List views are coloured by
// messages as well, and those colours stay in the control until they are set again.
constexpr UINT_PTR kSubclassId = 0x5A44;        // "ZD"
constexpr UINT_PTR kDialogSubclassId = 0x5A45;  // "ZE"
// The dialog's look is found again through a window property (the import library has no
// GetWindowSubclass).
constexpr wchar_t kDialogLookProperty[] = L"ZarnHostDarkDialog";

// The test is by class name, ignoring case. A failed call leaves the zeroed buffer empty, which
// matches nothing, and a list view registered under another class name is not recognised.
bool IsListView(HWND window) {
  wchar_t name[32] = {};
  GetClassNameW(window, name, 32);
  return lstrcmpiW(name, WC_LISTVIEWW) == 0;
}

void ColourList(HWND list, COLORREF fore, COLORREF back) {
  SendMessageW(list, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(back));
  // The text background is a setting apart from the control's background; left alone, cells would
  // show boxes of the old colour behind their text.
  SendMessageW(list, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(back));
  SendMessageW(list, LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(fore));
  InvalidateRect(list, nullptr, TRUE);
}

struct ListColours {
  COLORREF fore;
  COLORREF back;
};

BOOL CALLBACK ColourChild(HWND child, LPARAM data) {
  const auto* colours = reinterpret_cast<const ListColours*>(data);
  if (IsListView(child)) ColourList(child, colours->fore, colours->back);
  InvalidateRect(child, nullptr, TRUE);
  // TRUE keeps the enumeration going; FALSE would leave the remaining children uncoloured.
  return TRUE;
}

void ColourChildren(HWND window, COLORREF fore, COLORREF back) {
  ListColours colours{fore, back};
  // The enumeration also reaches nested children and ends before the call returns, so passing the
  // address of a local is enough.
  EnumChildWindows(window, ColourChild, reinterpret_cast<LPARAM>(&colours));
}

LRESULT CALLBACK ThemedProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR data) noexcept {
  const auto* model = reinterpret_cast<const sim::HostSim*>(data);
  if (msg == WM_NCDESTROY) {
    RemoveWindowSubclass(window, ThemedProc, kSubclassId);
  } else if (msg == WM_NOTIFY && model) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && header->code == static_cast<UINT>(NM_CUSTOMDRAW) &&
        IsListView(header->hwndFrom)) {
      // Answered here; the plug-in's window procedure does not see it.
      auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
      // Without this answer the list view sends no per-item notifications, and the item stage
      // below would not be reached.
      if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
      if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        draw->clrText = static_cast<COLORREF>(model->editorForeground());
        draw->clrTextBk = static_cast<COLORREF>(model->editorBackground());
        return CDRF_NEWFONT;
      }
      return CDRF_DODEFAULT;
    }
  }
  return DefSubclassProc(window, msg, wParam, lParam);
}

// The colours and brushes of a dark dialog, owned by its subclass.
struct DialogLook {
  COLORREF text;
  COLORREF background;  // the dialog and its static controls
  COLORREF field;       // edits and list boxes
  ui::UniqueBrush backgroundBrush;
  ui::UniqueBrush fieldBrush;
};

LRESULT CALLBACK DialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR data) noexcept {
  auto* look = reinterpret_cast<DialogLook*>(data);
  switch (msg) {
    case WM_NCDESTROY:
      RemoveWindowSubclass(window, DialogProc, kDialogSubclassId);
      RemovePropW(window, kDialogLookProperty);
      // Nothing may use `look` after this; the break leads to DefSubclassProc, which needs only
      // the message's own arguments.
      delete look;
      break;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, look->text);
      SetBkColor(dc, look->background);
      // The background colour set above applies behind the text, and the returned brush fills the
      // rest of the control, so both use the same colour. The brush stays owned by `look`.
      return reinterpret_cast<LRESULT>(look->backgroundBrush.get());
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, look->text);
      SetBkColor(dc, look->field);
      return reinterpret_cast<LRESULT>(look->fieldBrush.get());
    }
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(window, &client);
      ui::FillSolid(reinterpret_cast<HDC>(wParam), client, look->background);
      // Nonzero reports the background as erased. The message does not go on to the dialog's own
      // procedure, which could paint a light background over this one.
      return 1;
    }
    default:
      break;
  }
  return DefSubclassProc(window, msg, wParam, lParam);
}

DialogLook* DialogLookOf(HWND dialog) {
  return static_cast<DialogLook*>(GetPropW(dialog, kDialogLookProperty));
}

}  // namespace

void ThemePluginWindow(HWND window, const sim::HostSim* model) {
  if (!IsWindow(window) || !model) return;
  // Setting the same procedure and id again only replaces the reference data, so repeated calls do
  // not stack subclasses.
  SetWindowSubclass(window, ThemedProc, kSubclassId, reinterpret_cast<DWORD_PTR>(model));
  ColourChildren(window, static_cast<COLORREF>(model->editorForeground()),
                 static_cast<COLORREF>(model->editorBackground()));
}

void UnthemePluginWindow(HWND window) {
  if (!IsWindow(window)) return;
  RemoveWindowSubclass(window, ThemedProc, kSubclassId);
  // Removing the subclass does not undo the colours already stored in the list views, so they are
  // set back explicitly.
  ColourChildren(window, GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW));
}

void ThemePluginDialog(HWND dialog, const sim::HostSim& model) {
  if (!IsWindow(dialog)) return;
  // The old look goes before the mode is checked, so both modes start from an unthemed dialog. The
  // subclass is removed ahead of the delete, so no later message can reach freed brushes.
  if (DialogLook* old = DialogLookOf(dialog)) {
    RemoveWindowSubclass(dialog, DialogProc, kDialogSubclassId);
    RemovePropW(dialog, kDialogLookProperty);
    delete old;
  }
  if (!model.darkMode()) {
    ColourChildren(dialog, GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW));
    InvalidateRect(dialog, nullptr, TRUE);
    return;
  }
  const host::TDarkModeColors& colours = model.darkModeColors();
  auto look = std::make_unique<DialogLook>();
  look->text = static_cast<COLORREF>(colours.text & 0xFFFFFF);
  look->background = static_cast<COLORREF>(colours.background & 0xFFFFFF);
  look->field = static_cast<COLORREF>(colours.softerBackground & 0xFFFFFF);
  look->backgroundBrush.reset(CreateSolidBrush(look->background));
  look->fieldBrush.reset(CreateSolidBrush(look->field));
  if (!look->backgroundBrush || !look->fieldBrush) return;
  // The unique_ptr keeps ownership until the subclass is installed, so a failure here frees the
  // look and its brushes.
  if (!SetWindowSubclass(dialog, DialogProc, kDialogSubclassId,
                         reinterpret_cast<DWORD_PTR>(look.get()))) {
    return;
  }
  DialogLook* kept = look.release();  // freed by the subclass
  SetPropW(dialog, kDialogLookProperty, kept);
  // List views take the field colour, so they match edits and list boxes, not the dialog's
  // surface.
  ColourChildren(dialog, kept->text, kept->field);
  InvalidateRect(dialog, nullptr, TRUE);
}

bool PluginDialogThemed(HWND dialog) {
  return DialogLookOf(dialog) != nullptr;
}

}  // namespace zarnhost
