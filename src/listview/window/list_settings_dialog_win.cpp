// The list settings dialog's window: its template and layout, the columns editor (a report
// list with check boxes and the editors of its selected row), and the mirror between the
// controls and the form's.
#include "listview/window/list_settings_dialog_win.h"

// after windows.h
#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <array>

#include "listview/data/listview.h"
#include "listview/window/styles_win.h"
#include "support/profile.h"
#include "ui/check_box_win.h"
#include "ui/color_box_win.h"
#include "ui/dialog_spin_edit_win.h"
#include "ui/dpi_win.h"
#include "ui/drop_down_list_win.h"
#include "ui/font_win.h"
#include "ui/gdi_win.h"
#include "ui/group_box_win.h"
#include "ui/label_win.h"
#include "ui/modal_dialog_win.h"
#include "ui/modeless_dialog_win.h"
#include "ui/push_button_win.h"

namespace {

// Layout at 96 DPI.
constexpr SIZE kClient{738, 526};
constexpr int kRow = 26;
constexpr int kControl = 22;
constexpr int kDrop = 220;  // a drop-down list's bounds include its opened list
constexpr int kListHeight = 190;
constexpr int kEditorTop = kListHeight + 6;
constexpr int kGridTop = kEditorTop + 2 * kRow + 8;
constexpr int kLeftLabel = 8, kLeftControl = 104, kLeftRight = 290;
constexpr int kMidLabel = 300, kMidControl = 424, kMidRight = 560;
constexpr int kRightLeft = 572, kRightRight = 730;
constexpr int kEditorLabels = 8;  // the labels of the row editors come first
constexpr WORD kColorLabel = kLsFirstLabel + kEditorLabels + 2;
constexpr WORD kHeaderColorLabel = kLsFirstLabel + kEditorLabels + 3;
constexpr WORD kStyleLabel = kLsFirstLabel + kEditorLabels + 4;
constexpr WORD kGlobalStyleLabel = kLsFirstLabel + kEditorLabels + 5;
constexpr WORD kZebraDeltaLabel = kLsFirstLabel + kEditorLabels + 7 + 3;
constexpr int kColumnWidths[10] = {156, 127, 40, 50, 62, 64, 110, 92, 92, 86};

RECT at(int left, int top, int right, int height = kControl) {
  return {left, top, right, top + height};
}
int gridRow(int row) {
  return kGridTop + row * kRow;
}

const wchar_t* const kLeftLabels[] = {L"Font:",  L"HeaderFont:",  L"Color:",        L"HeaderColor:",
                                      L"Style:", L"GlobalStyle:", L"StyleElements:"};
const wchar_t* const kMidLabels[] = {L"EditInterval:",    L"FindInterval:",     L"PopupInterval:",
                                     L"ZebraDeltaColor:", L"ZebraColor:",       L"Zebra:",
                                     L"GridLines:",       L"AutoWidthColumns:", L"Header:"};

struct StyleBox {
  WORD id;
  const wchar_t* caption;
  TStyleElements bit;
};
constexpr StyleBox kStyleBoxes[] = {{kLsSeClient, L"Client", seClient},
                                    {kLsSeBorder, L"Border", seBorder},
                                    {kLsSeFontColor, L"FontColor", seFontColor},
                                    {kLsSeHeaderClient, L"HeaderClient", seHeaderClient},
                                    {kLsSeHeaderFontColor, L"HeaderFontColor", seHeaderFontColor}};

ui::DialogTemplate settingsTemplate() {
  ui::DialogTemplate t(L"Zarn", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kClient);
  WORD label = kLsFirstLabel;
  auto addLabel = [&](const wchar_t* text, RECT bounds) {
    t.add(ui::Label::Item(label++, text, bounds));
  };
  ui::DialogItem list{kLsColumnsEditor,
                      WC_LISTVIEWW,
                      L"",
                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL |
                          LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                      0,
                      {0, 0, kClient.cx, kListHeight}};
  t.add(list);

  // The editors of the selected row, two lines under the list.
  int y = kEditorTop;
  addLabel(L"Caption:", at(8, y, 64));
  t.add({kLsCaption, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
         WS_EX_CLIENTEDGE, at(64, y, 220)});
  auto spin = [&](const wchar_t* text, WORD id, WORD arrows, int left) {
    addLabel(text, at(left, y, left + 66));
    t.add(ui::DialogSpinEdit::EditItem(id, at(left + 66, y, left + 136)));
    t.add(ui::DialogSpinEdit::ArrowsItem(arrows, at(left + 66, y, left + 136)));
  };
  spin(L"Width:", kLsWidth, kLsWidthArrows, 228);
  spin(L"MinWidth:", kLsMinWidth, kLsMinWidthArrows, 372);
  spin(L"MaxWidth:", kLsMaxWidth, kLsMaxWidthArrows, 516);
  t.add(ui::CheckBox::Item(kLsEdit, L"Edit", at(664, y, 730)));
  y += kRow;
  auto drop = [&](const wchar_t* text, WORD id, int left, int right) {
    addLabel(text, at(left, y, left + 74));
    t.add(ui::DropDownList::Item(id, at(left + 74, y, right, kDrop)));
  };
  drop(L"AutoWidth:", kLsAutoWidth, 8, 236);
  drop(L"Alignment:", kLsAlignment, 244, 420);
  drop(L"AlignHeader:", kLsAlignHeader, 428, 590);
  t.add(ui::PushButton::Item(kLsUp, L"Up", at(598, y, 662)));
  t.add(ui::PushButton::Item(kLsDown, L"Down", at(666, y, 730)));
  // Image placement has no room left beside the others: it heads the right column.
  y = gridRow(0);
  drop(L"AlignImage:", kLsAlignImage, kRightLeft, kRightRight);

  // Left grid.
  for (int r = 0; r < 7; ++r)
    addLabel(kLeftLabels[r], at(kLeftLabel, gridRow(r), kLeftControl));
  t.add(ui::PushButton::Item(kLsFont, L"", at(kLeftControl, gridRow(0), kLeftRight)));
  t.add(ui::CheckBox::Item(kLsHeaderFontEnable, L"",
                           at(kLeftControl, gridRow(1), kLeftControl + 18)));
  t.add(ui::PushButton::Item(kLsHeaderFont, L"", at(kLeftControl + 20, gridRow(1), kLeftRight)));
  t.add(ui::ColorBox::Item(kLsColor, at(kLeftControl, gridRow(2), kLeftRight, kDrop)));
  t.add(ui::ColorBox::Item(kLsHeaderColor, at(kLeftControl, gridRow(3), kLeftRight, kDrop)));
  t.add(ui::DropDownList::Item(kLsStyle, at(kLeftControl, gridRow(4), kLeftRight, kDrop)));
  t.add(ui::CheckBox::Item(kLsGlobalStyle, L"", at(kLeftControl, gridRow(5), kLeftRight)));
  const int seLefts[] = {kLeftControl, kLeftControl + 58, kLeftControl + 116, kLeftControl,
                         kLeftControl + 88};
  const int seRights[] = {kLeftControl + 58, kLeftControl + 116, kLeftRight, kLeftControl + 88,
                          kLeftRight};
  for (int i = 0; i < 5; ++i)
    t.add(ui::CheckBox::Item(kStyleBoxes[i].id, kStyleBoxes[i].caption,
                             at(seLefts[i], gridRow(i < 3 ? 6 : 7), seRights[i])));

  // Middle grid.
  for (int r = 0; r < 9; ++r)
    addLabel(kMidLabels[r], at(kMidLabel, gridRow(r), kMidControl));
  const WORD spins[4][2] = {{kLsEditInterval, kLsEditIntervalArrows},
                            {kLsFindInterval, kLsFindIntervalArrows},
                            {kLsPopupInterval, kLsPopupIntervalArrows},
                            {kLsZebraDeltaColor, kLsZebraDeltaColorArrows}};
  for (int r = 0; r < 4; ++r) {
    t.add(ui::DialogSpinEdit::EditItem(spins[r][0], at(kMidControl, gridRow(r), kMidRight)));
    t.add(ui::DialogSpinEdit::ArrowsItem(spins[r][1], at(kMidControl, gridRow(r), kMidRight)));
  }
  t.add(ui::ColorBox::Item(kLsZebraColor, at(kMidControl, gridRow(4), kMidRight, kDrop)));
  const WORD checks[4] = {kLsZebra, kLsGridLines, kLsAutoWidthColumns, kLsShowColumnHeaders};
  for (int r = 0; r < 4; ++r)
    t.add(ui::CheckBox::Item(checks[r], L"", at(kMidControl, gridRow(5 + r), kMidRight)));

  // Profiles.
  t.add(ui::GroupBox::Item(kLsProfilesGroup, L"Profiles:",
                           {kRightLeft, gridRow(1), kRightRight, gridRow(1) + 5 * kRow + 10}));
  t.add(ui::DropDownList::Item(kLsProfiles,
                               at(kRightLeft + 8, gridRow(1) + 20, kRightRight - 8, kDrop)));
  const WORD profileButtons[3] = {kLsNewProfile, kLsRenameProfile, kLsDeleteProfile};
  const wchar_t* const profileCaptions[3] = {L"New", L"Rename", L"Delete"};
  for (int i = 0; i < 3; ++i)
    t.add(ui::PushButton::Item(
        profileButtons[i], profileCaptions[i],
        at(kRightLeft + 8, gridRow(1) + 20 + (i + 1) * kRow, kRightRight - 8)));

  // Ok, Save, Default, Cancel.
  constexpr int kButton = 88, kGap = 10;
  const int top = kClient.cy - kRow - 6;
  int left = kClient.cx - 4 * kButton - 3 * kGap - 8;
  const std::pair<WORD, const wchar_t*> buttons[] = {
      {kLsOk, L"Ok"}, {kLsSave, L"Save"}, {kLsDefault, L"Default"}, {kLsCancel, L"Cancel"}};
  for (const auto& [id, caption] : buttons) {
    t.add(ui::PushButton::Item(id, caption, at(left, top, left + kButton, kRow)));
    left += kButton + kGap;
  }
  return t;
}

ui::FontAttributes attributesOf(const TFontData& f) {
  return {f.name, f.height, f.style, f.charset, f.quality};
}

std::wstring boolText(bool v) {
  return v ? L"True" : L"False";
}

}  // namespace

class TListSettingsDialogWin::Window final : public ui::ModelessDialog {
 public:
  Window(TListViewZarn& lv, std::function<void(HWND, bool)> onRegister)
      : template_(settingsTemplate()),
        dialogs_([this] { return hwnd(); }),
        form_(lv, dialogs_, [this](const std::wstring& initial) { return askName(initial); }) {
    OnRegister = std::move(onRegister);
  }

  TListviewZarnSettings& form() { return form_; }
  bool show(HWND owner) { return create(template_, owner); }

 private:
  std::wstring askName(const std::wstring& initial) {
    std::wstring value = initial;
    const std::wstring ext = form_.lv().profile ? form_.lv().profile->Ext() : L".zarn";
    const bool given = dialogs_.InputQuery(L"Profile name:", value, [&ext](const std::wstring& v) {
      const std::wstring why = profileNameError(v, ext);
      return why.empty() ? std::wstring() : L"Incorrect profile name\n(" + why + L")";
    });
    return given ? value : std::wstring();
  }

  HWND item(WORD id) const { return GetDlgItem(hwnd(), id); }

  bool onInit() override {
    const int dpi = ui::WindowDpi(hwnd());
    template_.layout(hwnd(), dpi);
    font_.set({L"Segoe UI", -12}, dpi);
    for (const ui::DialogItem& i : template_.items())
      SendMessageW(item(i.id), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);

    list_ = item(kLsColumnsEditor);
    ListView_SetExtendedListViewStyle(
        list_, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
    for (int c = 0; c < 10; ++c) {
      LVCOLUMNW col{};
      col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
      col.fmt = c == 2 ? LVCFMT_CENTER : LVCFMT_LEFT;
      col.cx = ui::ScaleForDpi(kColumnWidths[c], dpi);
      std::wstring caption = kColumnsEditorCaptions[static_cast<std::size_t>(c)];
      col.pszText = caption.data();
      ListView_InsertColumn(list_, c, &col);
    }
    caption_.attach(hwnd(), kLsCaption);
    edit_.attach(hwnd(), kLsEdit);
    width_.attach(hwnd(), kLsWidth, kLsWidthArrows, 0, 10000);
    minWidth_.attach(hwnd(), kLsMinWidth, kLsMinWidthArrows, 0, 10000);
    maxWidth_.attach(hwnd(), kLsMaxWidth, kLsMaxWidthArrows, 0, 10000);
    auto fill = [this](ui::DropDownList& box, WORD id, const std::vector<std::wstring>& names) {
      box.attach(hwnd(), id);
      for (std::size_t i = 0; i < names.size(); ++i)
        box.add(names[i], static_cast<LPARAM>(i));
    };
    fill(autoWidth_, kLsAutoWidth, kAutoWidthNames);
    fill(alignment_, kLsAlignment, kAlignmentNames);
    fill(alignHeader_, kLsAlignHeader, kAlignmentNames);
    fill(alignImage_, kLsAlignImage, kAlignImageNames);

    font1_.attach(hwnd(), kLsFont);
    headerFontEnable_.attach(hwnd(), kLsHeaderFontEnable);
    headerFont_.attach(hwnd(), kLsHeaderFont);
    const int itemHeight = ui::ScaleForDpi(16, dpi);
    color_.attach(hwnd(), kLsColor, itemHeight);
    headerColor_.attach(hwnd(), kLsHeaderColor, itemHeight);
    zebraColor_.attach(hwnd(), kLsZebraColor, itemHeight);
    style_.attach(hwnd(), kLsStyle);
    globalStyle_.attach(hwnd(), kLsGlobalStyle);
    for (std::size_t i = 0; i < styleBoxes_.size(); ++i)
      styleBoxes_[i].attach(hwnd(), kStyleBoxes[i].id);
    editInterval_.attach(hwnd(), kLsEditInterval, kLsEditIntervalArrows);
    findInterval_.attach(hwnd(), kLsFindInterval, kLsFindIntervalArrows);
    popupInterval_.attach(hwnd(), kLsPopupInterval, kLsPopupIntervalArrows);
    zebraDelta_.attach(hwnd(), kLsZebraDeltaColor, kLsZebraDeltaColorArrows);
    zebra_.attach(hwnd(), kLsZebra);
    gridLines_.attach(hwnd(), kLsGridLines);
    autoWidthColumns_.attach(hwnd(), kLsAutoWidthColumns);
    header_.attach(hwnd(), kLsShowColumnHeaders);
    profiles_.attach(hwnd(), kLsProfiles);

    form_.OnControlsChanged = [this] { showControls(); };
    form_.FormCreate();
    // Rows move only where the list lets its columns be dragged.
    EnableWindow(item(kLsUp), form_.lv().DragColumns());
    EnableWindow(item(kLsDown), form_.lv().DragColumns());
    styleClient_ = std::make_unique<TWindowStyleClient>(
        hwnd(), [this](const TStylePalette* palette) { followStyle(palette); });
    followStyle(styleClient_->palette());
    ui::CenterOnScreen(hwnd(), GetWindow(hwnd(), GW_OWNER));
    ShowWindow(hwnd(), SW_SHOW);
    return true;
  }

  // ---- form -> window

  void showControls() {
    const tListSettingsControls& c = form_.controls;
    font1_.setText(c.FontCaption);
    headerFontEnable_.setChecked(c.HeaderFontEnable);
    headerFont_.setText(c.HeaderFontCaption);
    EnableWindow(headerFont_.hwnd(), c.HeaderFontButtonEnabled);
    color_.setSelected(c.Color);
    headerColor_.setSelected(c.HeaderColor);
    EnableWindow(color_.hwnd(), c.ColorEnabled);
    EnableWindow(item(kColorLabel), c.ColorEnabled);
    EnableWindow(headerColor_.hwnd(), c.HeaderColorEnabled);
    EnableWindow(item(kHeaderColorLabel), c.HeaderColorEnabled);
    EnableWindow(style_.hwnd(), c.StyleEnabled);
    EnableWindow(item(kStyleLabel), c.StyleEnabled);
    zebraColor_.setSelected(c.ZebraColor);
    editInterval_.setValue(c.EditInterval);
    findInterval_.setValue(c.FindInterval);
    popupInterval_.setValue(c.PopupInterval);
    zebraDelta_.setValue(c.ZebraDeltaColor);
    EnableWindow(zebraDelta_.hwnd(), c.ZebraDeltaColorEnabled);
    EnableWindow(zebraDelta_.arrows(), c.ZebraDeltaColorEnabled);
    EnableWindow(item(kZebraDeltaLabel), c.ZebraDeltaColorEnabled);
    for (std::size_t i = 0; i < styleBoxes_.size(); ++i) {
      styleBoxes_[i].setChecked((c.StyleElements & kStyleBoxes[i].bit) != 0);
      EnableWindow(styleBoxes_[i].hwnd(), c.StyleElementsEnabled);
    }
    zebra_.setChecked(c.Zebra);
    gridLines_.setChecked(c.GridLines);
    autoWidthColumns_.setChecked(c.AutoWidthColumns);
    header_.setChecked(c.ShowColumnHeaders);
    globalStyle_.setChecked(c.GlobalStyle);
    EnableWindow(globalStyle_.hwnd(), c.GlobalStyleEnabled);
    EnableWindow(item(kGlobalStyleLabel), c.GlobalStyleEnabled);
    SendMessageW(style_.hwnd(), CB_RESETCONTENT, 0, 0);
    for (std::size_t i = 0; i < c.StyleItems.size(); ++i)
      style_.add(c.StyleItems[i], static_cast<LPARAM>(i));
    style_.select(c.Style);
    showProfiles();
    showRows();
  }

  void showProfiles() {
    const tListSettingsControls& c = form_.controls;
    SendMessageW(profiles_.hwnd(), CB_RESETCONTENT, 0, 0);
    for (std::size_t i = 0; i < c.ProfileItems.size(); ++i)
      profiles_.add(c.ProfileItems[i], static_cast<LPARAM>(i));
    profiles_.select(c.Profile);
  }

  void setRowTexts(int index) {
    const tSettingsColumnRow& r = form_.controls.columns[static_cast<std::size_t>(index)];
    const std::wstring texts[10] = {r.name,
                                    r.caption,
                                    boolText(r.edit),
                                    std::to_wstring(r.width),
                                    std::to_wstring(r.minwidth),
                                    std::to_wstring(r.maxwidth),
                                    kAutoWidthNames[r.AutoWidth % kAutoWidthNames.size()],
                                    kAlignmentNames[r.alignment % kAlignmentNames.size()],
                                    kAlignmentNames[r.AlignHeader % kAlignmentNames.size()],
                                    kAlignImageNames[r.AlignImage % kAlignImageNames.size()]};
    for (int c = 0; c < 10; ++c) {
      std::wstring text = texts[c];
      ListView_SetItemText(list_, index, c, text.data());
    }
  }

  void showRows(int select = 0) {
    const auto& rows = form_.controls.columns;
    ++filling_;
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(list_);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      LVITEMW it{};
      it.mask = LVIF_TEXT | LVIF_PARAM;
      it.iItem = static_cast<int>(i);
      std::wstring name = rows[i].name;
      it.pszText = name.data();
      it.lParam = rows[i].designIndex;
      ListView_InsertItem(list_, &it);
      setRowTexts(static_cast<int>(i));
      ListView_SetCheckState(list_, static_cast<int>(i), rows[i].checked);
    }
    if (!rows.empty()) {
      select = std::clamp(select, 0, static_cast<int>(rows.size()) - 1);
      ListView_SetItemState(list_, select, LVIS_SELECTED | LVIS_FOCUSED,
                            LVIS_SELECTED | LVIS_FOCUSED);
    }
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
    --filling_;
    showRowEditors();
  }

  int selectedRow() const {
    const int n = static_cast<int>(form_.controls.columns.size());
    const int s = ListView_GetNextItem(list_, -1, LVNI_SELECTED);
    return s >= 0 && s < n ? s : -1;
  }

  void showRowEditors() {
    const int s = selectedRow();
    ++filling_;
    const bool any = s >= 0;
    for (WORD id : {kLsCaption, kLsEdit, kLsWidth, kLsMinWidth, kLsMaxWidth, kLsAutoWidth,
                    kLsAlignment, kLsAlignHeader, kLsAlignImage})
      EnableWindow(item(id), any);
    if (any) {
      const tSettingsColumnRow& r = form_.controls.columns[static_cast<std::size_t>(s)];
      caption_.setText(r.caption);
      edit_.setChecked(r.edit);
      width_.setValue(r.width);
      minWidth_.setValue(r.minwidth);
      maxWidth_.setValue(r.maxwidth);
      autoWidth_.select(r.AutoWidth);
      alignment_.select(r.alignment);
      alignHeader_.select(r.AlignHeader);
      alignImage_.select(r.AlignImage);
    }
    --filling_;
  }

  // ---- window -> form

  // A value of the selected row was edited.
  void rowEdited(WORD id) {
    const int s = selectedRow();
    if (s < 0) return;
    tSettingsColumnRow& r = form_.controls.columns[static_cast<std::size_t>(s)];
    switch (id) {
      case kLsCaption:
        r.caption = caption_.text();
        break;
      case kLsEdit:
        r.edit = edit_.checked();
        break;
      case kLsWidth:
        r.width = width_.value().value_or(r.width);
        break;
      case kLsMinWidth:
        r.minwidth = minWidth_.value().value_or(r.minwidth);
        break;
      case kLsMaxWidth:
        r.maxwidth = maxWidth_.value().value_or(r.maxwidth);
        break;
      case kLsAutoWidth:
        r.AutoWidth = static_cast<tAutoWidth>(autoWidth_.selectedIndex());
        break;
      case kLsAlignment:
        r.alignment = static_cast<TAlignment>(alignment_.selectedIndex());
        break;
      case kLsAlignHeader:
        r.AlignHeader = static_cast<TAlignment>(alignHeader_.selectedIndex());
        break;
      case kLsAlignImage:
        r.AlignImage = static_cast<tAlignImage>(alignImage_.selectedIndex());
        break;
      default:
        return;
    }
    setRowTexts(s);
    form_.control2settings();
  }

  void moveRow(int delta) {
    const int s = selectedRow();
    if (s < 0) return;
    const int to = s + delta;
    if (to < 0 || to >= static_cast<int>(form_.controls.columns.size())) return;
    form_.MoveColumnRow(s, to);
    showRows(to);
  }

  void chooseFont(bool header) {
    TFontData& current = header ? form_.controls.HeaderFont : form_.controls.Font;
    LOGFONTW lf = ui::LogFontFor(attributesOf(current), 96);
    CHOOSEFONTW cf{};
    cf.lStructSize = sizeof(cf);
    cf.hwndOwner = hwnd();
    cf.lpLogFont = &lf;
    cf.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    cf.rgbColors = static_cast<COLORREF>(current.color);
    if (!ChooseFontW(&cf)) return;
    TFontData chosen;
    chosen.assignFrom(current);
    chosen.name = lf.lfFaceName;
    // The dialog gives heights at the screen's DPI; the list keeps them at 96.
    HDC screen = GetDC(nullptr);
    const int screenDpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    chosen.height = MulDiv(lf.lfHeight, 96, screenDpi > 0 ? screenDpi : 96);
    chosen.style = (lf.lfWeight >= FW_BOLD ? 1 : 0) | (lf.lfItalic ? 2 : 0) |
                   (lf.lfUnderline ? 4 : 0) | (lf.lfStrikeOut ? 8 : 0);
    chosen.charset = lf.lfCharSet;
    chosen.color = static_cast<int>(cf.rgbColors);
    form_.FontChosen(header, chosen);
    (header ? headerFont_ : font1_)
        .setText(header ? form_.controls.HeaderFontCaption : form_.controls.FontCaption);
  }

  void released() {
    if (form_.Released) close();
  }

  void command(WPARAM wParam) {
    const WORD id = LOWORD(wParam);
    const bool click = ui::PushButton::IsClick(wParam);
    tListSettingsControls& c = form_.controls;
    switch (id) {
      case kLsOk:
        if (click) form_.OkBitBtnClick();
        released();
        return;
      case kLsCancel:
        form_.CancelButtonClick();
        released();
        return;
      case kLsSave:
        if (click) form_.SaveBitBtnClick();
        return;
      case kLsDefault:
        if (click) form_.DefaultButtonClick();
        return;
      case kLsNewProfile:
        if (click) form_.NewProfileClick();
        return;
      case kLsRenameProfile:
        if (click) form_.RenameProfileBitBtnClick();
        return;
      case kLsDeleteProfile:
        if (click) form_.DeleteProfileBitBtnClick();
        return;
      case kLsUp:
      case kLsDown:
        if (click) moveRow(id == kLsUp ? -1 : 1);
        return;
      case kLsFont:
      case kLsHeaderFont:
        if (click) chooseFont(id == kLsHeaderFont);
        return;
      default:
        break;
    }
    if (form_.UpdatingCtrl || filling_ > 0) return;
    switch (id) {
      case kLsCaption:
        if (HIWORD(wParam) == EN_CHANGE) rowEdited(id);
        return;
      case kLsWidth:
      case kLsMinWidth:
      case kLsMaxWidth:
        if (ui::DialogSpinEdit::IsChange(wParam)) rowEdited(id);
        return;
      case kLsEdit:
        if (click) rowEdited(id);
        return;
      case kLsAutoWidth:
      case kLsAlignment:
      case kLsAlignHeader:
      case kLsAlignImage:
        if (ui::DropDownList::IsSelectionChange(wParam)) rowEdited(id);
        return;
      case kLsHeaderFontEnable:
        if (!click) return;
        c.HeaderFontEnable = headerFontEnable_.checked();
        form_.HeaderFontEnableClick();
        headerFont_.setText(c.HeaderFontCaption);
        EnableWindow(headerFont_.hwnd(), c.HeaderFontButtonEnabled);
        return;
      case kLsColor:
      case kLsHeaderColor:
        if (!(id == kLsColor ? color_ : headerColor_).command(wParam)) return;
        (id == kLsColor ? c.Color : c.HeaderColor) =
            (id == kLsColor ? color_ : headerColor_).selected();
        form_.control2settings();
        return;
      case kLsZebraColor:
        if (!zebraColor_.command(wParam)) return;
        c.ZebraColor = zebraColor_.selected();
        form_.ZebraColorChange();
        EnableWindow(zebraDelta_.hwnd(), c.ZebraDeltaColorEnabled);
        EnableWindow(zebraDelta_.arrows(), c.ZebraDeltaColorEnabled);
        return;
      case kLsStyle:
        if (!ui::DropDownList::IsSelectionChange(wParam)) return;
        c.Style = style_.selectedIndex();
        form_.StyleChange();
        for (auto& box : styleBoxes_)
          EnableWindow(box.hwnd(), c.StyleElementsEnabled);
        return;
      case kLsProfiles:
        if (!ui::DropDownList::IsSelectionChange(wParam)) return;
        c.Profile = profiles_.selectedIndex();
        form_.ProfilesChange();
        return;
      case kLsEditInterval:
      case kLsFindInterval:
      case kLsPopupInterval:
      case kLsZebraDeltaColor:
        if (!ui::DialogSpinEdit::IsChange(wParam)) return;
        c.EditInterval = editInterval_.value();
        c.FindInterval = findInterval_.value();
        c.PopupInterval = popupInterval_.value();
        c.ZebraDeltaColor = zebraDelta_.value();
        form_.control2settings();
        return;
      default:
        break;
    }
    if (!click) return;
    switch (id) {
      case kLsGlobalStyle:
        c.GlobalStyle = globalStyle_.checked();
        break;
      case kLsZebra:
        c.Zebra = zebra_.checked();
        break;
      case kLsGridLines:
        c.GridLines = gridLines_.checked();
        break;
      case kLsAutoWidthColumns:
        c.AutoWidthColumns = autoWidthColumns_.checked();
        break;
      case kLsShowColumnHeaders:
        c.ShowColumnHeaders = header_.checked();
        break;
      default: {
        const auto box = std::find_if(std::begin(kStyleBoxes), std::end(kStyleBoxes),
                                      [id](const StyleBox& b) { return b.id == id; });
        if (box == std::end(kStyleBoxes)) return;  // IDOK from Enter outside the buttons
        const bool on =
            styleBoxes_[static_cast<std::size_t>(box - std::begin(kStyleBoxes))].checked();
        c.StyleElements = static_cast<TStyleElements>(on ? c.StyleElements | box->bit
                                                         : c.StyleElements & ~box->bit);
        break;
      }
    }
    form_.control2settings();
  }

  void notify(const NMHDR& header) {
    if (header.idFrom != kLsColumnsEditor || header.code != LVN_ITEMCHANGED) return;
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    if (filling_ > 0 || form_.UpdatingCtrl || change.iItem < 0) return;
    auto& rows = form_.controls.columns;
    if (change.iItem >= static_cast<int>(rows.size())) return;
    if ((change.uChanged & LVIF_STATE) == 0) return;
    if (((change.uNewState ^ change.uOldState) & LVIS_STATEIMAGEMASK) != 0 &&
        (change.uOldState & LVIS_STATEIMAGEMASK) != 0) {
      rows[static_cast<std::size_t>(change.iItem)].checked =
          ListView_GetCheckState(list_, change.iItem) != FALSE;
      form_.control2settings();
    }
    if (((change.uNewState ^ change.uOldState) & LVIS_SELECTED) != 0) showRowEditors();
  }

  // While the application's style is in force (the global style of a list), the dialog and its
  // labels take its background and text colours; the system look otherwise.
  void followStyle(const TStylePalette* palette) {
    styleBrush_.reset();
    if (palette != nullptr && palette->listBackground != clDefault) {
      styleBack_ = static_cast<COLORREF>(palette->listBackground);
      styleText_ = palette->listText != clDefault ? static_cast<COLORREF>(palette->listText)
                                                  : GetSysColor(COLOR_WINDOWTEXT);
      styleBrush_.reset(CreateSolidBrush(styleBack_));
    }
    if (hwnd() != nullptr)
      RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }

  std::optional<INT_PTR> handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    switch (msg) {
      case WM_CTLCOLORDLG:
      case WM_CTLCOLORSTATIC:
      case WM_CTLCOLORBTN: {
        if (!styleBrush_) return std::nullopt;
        const HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, styleText_);
        SetBkColor(dc, styleBack_);
        return reinterpret_cast<INT_PTR>(styleBrush_.get());
      }
      case WM_COMMAND:
        command(wParam);
        return TRUE;
      case WM_NOTIFY:
        notify(*reinterpret_cast<const NMHDR*>(lParam));
        return TRUE;
      case WM_DRAWITEM: {
        const auto& d = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (d.CtlID == kLsColor) color_.draw(d);
        if (d.CtlID == kLsHeaderColor) headerColor_.draw(d);
        if (d.CtlID == kLsZebraColor) zebraColor_.draw(d);
        return TRUE;
      }
      case WM_CLOSE:
        // The frame's close box: the changes stay in the list, unsaved, and the dialog ends.
        return TRUE;
      default:
        return std::nullopt;
    }
  }

  ui::DialogTemplate template_;
  TListDialogsWin dialogs_;
  TListviewZarnSettings form_;
  ui::Font font_;
  int filling_ = 0;      // the window writes its own controls
  HWND list_ = nullptr;  // not owned
  ui::DialogControl caption_;
  ui::CheckBox edit_;
  ui::DialogSpinEdit width_, minWidth_, maxWidth_;
  ui::DropDownList autoWidth_, alignment_, alignHeader_, alignImage_;
  ui::PushButton font1_, headerFont_;
  ui::CheckBox headerFontEnable_;
  ui::ColorBox color_, headerColor_, zebraColor_;
  ui::DropDownList style_;
  ui::CheckBox globalStyle_;
  std::array<ui::CheckBox, 5> styleBoxes_;
  ui::DialogSpinEdit editInterval_, findInterval_, popupInterval_, zebraDelta_;
  ui::CheckBox zebra_, gridLines_, autoWidthColumns_, header_;
  ui::DropDownList profiles_;
  std::unique_ptr<TWindowStyleClient> styleClient_;
  ui::UniqueBrush styleBrush_;  // set while a style colours the dialog
  COLORREF styleBack_ = 0;
  COLORREF styleText_ = 0;
};

TListSettingsDialogWin::TListSettingsDialogWin(TListViewZarn& lv,
                                               std::function<void(HWND, bool)> onRegister)
    : window_(std::make_unique<Window>(lv, std::move(onRegister))) {
  window_->OnDestroyed = [this] {
    if (OnClosed) OnClosed();  // may free this
  };
}

TListSettingsDialogWin::~TListSettingsDialogWin() = default;

bool TListSettingsDialogWin::Show(HWND owner) {
  return window_->show(owner);
}

HWND TListSettingsDialogWin::hwnd() const {
  return window_->hwnd();
}

TListviewZarnSettings& TListSettingsDialogWin::form() {
  return window_->form();
}
