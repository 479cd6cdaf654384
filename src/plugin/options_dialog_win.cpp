// The options dialog's window: its template and layout, and the mirror between its controls
// and the form's.
#include "plugin/options_dialog_win.h"

#include <iterator>
#include <memory>

#include "listview/window/styles_win.h"

#include "plugin/dark_mode.h"
#include "plugin/settings.h"
#include "ui/check_box_win.h"
#include "ui/color_box_win.h"
#include "ui/dialog_spin_edit_win.h"
#include "ui/dpi_win.h"
#include "ui/drop_down_list_win.h"
#include "ui/font_win.h"
#include "ui/gdi_win.h"
#include "ui/glyph_image_win.h"
#include "ui/group_box_win.h"
#include "ui/label_win.h"
#include "ui/modal_dialog_win.h"
#include "ui/push_button_win.h"

namespace {

// A COLORREF holds its bytes as 0x00BBGGRR, so this is red 0xA6, green 0xCA, blue 0xF0, that is
// RGB(166, 202, 240).
constexpr COLORREF kSkyBlue = 0xF0CAA6;
// onInit posts this to its own window as its last step, and handleMessage answers it by running
// onShown_.
constexpr UINT kShownMessage = WM_APP + 1;

// Layout at 96 DPI: two groups of rows, labels in the left part of a row (about 56 % of the
// dialog, as wide as the longest label needs), controls in the rest.
constexpr SIZE kClient{330, 351};
constexpr int kMargin = 8;
constexpr int kRowHeight = 26;
constexpr int kControlHeight = 22;
constexpr int kGroupCaption = 22;
constexpr int kDropHeight = 260;  // a drop-down list's bounds include its opened list
constexpr int kInnerLeft = kMargin + 6;
constexpr int kInnerRight = kClient.cx - kMargin - 6;
// With kInnerLeft at 8 + 6 = 14, labels span 14 to 192 and controls 192 to 316, which leaves a
// control 124 units wide.
constexpr int kSplit = kInnerLeft + 178;
constexpr int kMarkerListWidth = 180;  // the opened marker list shows the longest names whole

// The height is the caption, the rows and a bottom margin. Five rows at top 8 end at 8 + 22 + 130
// + 8 = 168; the second group then starts at 176 and, with three rows, ends at 284.
RECT groupBounds(int top, int rows) {
  return {kMargin, top, kClient.cx - kMargin, top + kGroupCaption + rows * kRowHeight + kMargin};
}
// Must use the same row arithmetic as controlBounds, or labels and controls drift apart. Row 2 of
// the group at 8 starts at 8 + 22 + 52 = 82 and ends at 104, 4 units above the next row.
RECT labelBounds(int groupTop, int row) {
  const int top = groupTop + kGroupCaption + row * kRowHeight;
  return {kInnerLeft, top, kSplit, top + kControlHeight};
}
RECT controlBounds(int groupTop, int row, int height = kControlHeight) {
  const int top = groupTop + kGroupCaption + row * kRowHeight;
  return {kSplit, top, kInnerRight, top + height};
}

// The position in this array is both the `n` that optionsTemplate passes to label() and the offset
// from kOptionsFirstLabel, so reordering the texts changes which control each one stands beside
// and which id it has.
constexpr const wchar_t* kLabels[8] = {L"Bookmark field:",
                                       L"Marker:",
                                       L"Background:",
                                       L"Foreground:",
                                       L"Transparency:",
                                       L"Notepad's colors:",
                                       L"Reaction on text changes (ms): ",
                                       L"Positioning bookmark:"};

ui::DialogTemplate optionsTemplate() {
  ui::DialogTemplate t(L"Bookmarks@Zarn", WS_POPUP | WS_CAPTION | DS_MODALFRAME, kClient);
  constexpr int top1 = kMargin;
  const RECT group1 = groupBounds(top1, 5);
  const int top2 = group1.bottom + kMargin;
  const RECT group2 = groupBounds(top2, 4);
  // Tab order is creation order: each control follows its label.
  t.add(ui::GroupBox::Item(kOptionsBookmarksGroup, L"Bookmarks:", group1));
  auto label = [&](int n, int groupTop, int row) {
    t.add(ui::Label::Item(static_cast<WORD>(kOptionsFirstLabel + n), kLabels[n],
                          labelBounds(groupTop, row)));
  };
  label(0, top1, 0);
  t.add(ui::PushButton::Item(kOptionsBookmarkField, L"Hidden", controlBounds(top1, 0)));
  label(1, top1, 1);
  t.add(ui::DropDownList::Item(kOptionsMarker, controlBounds(top1, 1, kDropHeight)));
  label(2, top1, 2);
  t.add(ui::ColorBox::Item(kOptionsBackground, controlBounds(top1, 2, kDropHeight)));
  label(3, top1, 3);
  t.add(ui::ColorBox::Item(kOptionsForeground, controlBounds(top1, 3, kDropHeight)));
  label(4, top1, 4);
  t.add(ui::DialogSpinEdit::EditItem(kOptionsTransparency, controlBounds(top1, 4)));
  t.add(ui::DialogSpinEdit::ArrowsItem(kOptionsTransparencyArrows, controlBounds(top1, 4)));

  t.add(ui::GroupBox::Item(kOptionsPanelGroup, L"Bookmarks panel:", group2));
  label(5, top2, 0);
  t.add(ui::CheckBox::Item(kOptionsColorsNpp, L"", controlBounds(top2, 0)));
  label(6, top2, 1);
  t.add(ui::DialogSpinEdit::EditItem(kOptionsReaction, controlBounds(top2, 1)));
  t.add(ui::DialogSpinEdit::ArrowsItem(kOptionsReactionArrows, controlBounds(top2, 1)));
  label(7, top2, 2);
  t.add(ui::DropDownList::Item(kOptionsPosition, controlBounds(top2, 2, kDropHeight)));
  {
    // A check box with its own caption across the whole row.
    const RECT row = labelBounds(top2, 3);
    t.add(ui::CheckBox::Item(kOptionsKeepBookmarks, L"Keep bookmarks of closed and reloaded files",
                             {row.left, row.top, kInnerRight, row.bottom}));
  }

  constexpr int kButtonWidth = 90;
  constexpr int kGap = 15;
  const int buttonsTop = group2.bottom + kMargin;
  int left = (kClient.cx - 3 * kButtonWidth - 2 * kGap) / 2;
  for (auto [id, caption] : {std::pair{kOptionsOk, L"Ok"}, std::pair{kOptionsDefaults, L"Defaults"},
                             std::pair{kOptionsCancel, L"Cancel"}}) {
    t.add(ui::PushButton::Item(id, caption,
                               {left, buttonsTop, left + kButtonWidth, buttonsTop + kRowHeight}));
    left += kButtonWidth + kGap;
  }
  return t;
}

class OptionsDialog final : public ui::ModalDialog {
 public:
  OptionsDialog(ToptionsForm& form, std::function<void(HWND)> onShown)
      : form_(form), onShown_(std::move(onShown)), template_(optionsTemplate()) {}

  // The form can call back into this dialog only while it is shown. The callback captures `this`,
  // so it has to be cleared before the dialog object goes. The result is read from the form, not
  // from showModal.
  tModalResult run(HWND owner) {
    form_.OnControlsChanged = [this] { showControls(); };
    showModal(template_, owner);
    form_.OnControlsChanged = nullptr;
    return form_.ModalResult;
  }

 private:
  bool onInit() override {
    const int dpi = ui::WindowDpi(hwnd());
    template_.layout(hwnd(), dpi);
    font_.set({L"Tahoma", -12}, dpi);
    groupFont_.set({L"Tahoma", -13, 1}, dpi);
    for (const ui::DialogItem& item : template_.items()) {
      const bool group = item.id == kOptionsBookmarksGroup || item.id == kOptionsPanelGroup;
      SendMessageW(GetDlgItem(hwnd(), item.id), WM_SETFONT,
                   reinterpret_cast<WPARAM>(group ? groupFont_.get() : font_.get()), FALSE);
    }
    styleClient_ = std::make_unique<TWindowStyleClient>(
        hwnd(), [this](const TStylePalette* palette) { followStyle(palette); });
    followStyle(styleClient_->palette());

    bookmarkField_.attach(hwnd(), kOptionsBookmarkField);
    marker_.attach(hwnd(), kOptionsMarker);
    for (const tMarkerSymbol& symbol : markerSymbols)
      marker_.add(symbol.name, symbol.value);
    SendMessageW(marker_.hwnd(), CB_SETDROPPEDWIDTH, ui::ScaleForDpi(kMarkerListWidth, dpi), 0);
    const int itemHeight = ui::ScaleForDpi(16, dpi);
    backgroundBox_.attach(hwnd(), kOptionsBackground, itemHeight);
    foregroundBox_.attach(hwnd(), kOptionsForeground, itemHeight);
    transparency_.attach(hwnd(), kOptionsTransparency, kOptionsTransparencyArrows,
                         ToptionsForm::kTransparencyMin, ToptionsForm::kTransparencyMax);
    colorsNpp_.attach(hwnd(), kOptionsColorsNpp);
    keepBookmarks_.attach(hwnd(), kOptionsKeepBookmarks);
    reaction_.attach(hwnd(), kOptionsReaction, kOptionsReactionArrows);
    position_.attach(hwnd(), kOptionsPosition);
    position_.add(L"Top", 0);
    position_.add(L"Center", 1);
    okImage_ = ui::GlyphImage(ui::Glyph::Check, ui::ScaleForDpi(16, dpi));
    cancelImage_ = ui::GlyphImage(ui::Glyph::Cross, ui::ScaleForDpi(16, dpi));
    ok_.attach(hwnd(), kOptionsOk);
    ok_.setImage(okImage_.get());
    cancel_.attach(hwnd(), kOptionsCancel);
    cancel_.setImage(cancelImage_.get());
    showControls();
    // In the host's dark mode the host colours the dialog and its standard controls.
    themeDialogByHost(hwnd(), true);
    ui::CenterOnScreen(hwnd(), GetWindow(hwnd(), GW_OWNER));
    // The dialog manager would show it once the queue is empty; shown now, it is on screen
    // before anything posted meanwhile is handled.
    ShowWindow(hwnd(), SW_SHOW);
    if (onShown_) PostMessageW(hwnd(), kShownMessage, 0, 0);
    return true;
  }

  void showControls() {
    // Writing the controls raises their change notifications; the form ignores them meanwhile.
    const bool wasChanging = form_.controlChanging;
    form_.controlChanging = true;
    const tOptionsControls& c = form_.controls;
    bookmarkField_.setText(c.BookmarkFieldButton);
    marker_.select(c.MarkerComboBox);
    backgroundBox_.setSelected(c.BackgroundMarkerColorBox);
    foregroundBox_.setSelected(c.ForegroundMarkerColorBox);
    transparency_.setValue(c.TransparencyMarkerSpinEdit);
    colorsNpp_.setChecked(c.colorsNPPcheckbox);
    keepBookmarks_.setChecked(c.keepBookmarksCheckbox);
    reaction_.setValue(c.reactTxtChangesSpinEdit);
    position_.select(c.PositionComboBox);
    form_.controlChanging = wasChanging;
  }

  // With mrNone the dialog stays open, so a click handler of the form can refuse to close it.
  void closeWhenDone() {
    if (form_.ModalResult != mrNone) end(form_.ModalResult);
  }

  // A control's notification: the form's controls take its value and the form applies it.
  void command(WPARAM wParam) {
    tOptionsControls& c = form_.controls;
    const WORD id = LOWORD(wParam);
    bool changed = false;
    switch (id) {
      case kOptionsOk:
        if (ui::PushButton::IsClick(wParam)) form_.OkButtonClick();
        closeWhenDone();
        return;
      case kOptionsCancel:
        form_.CancelButtonClick();
        closeWhenDone();
        return;
      case kOptionsDefaults:
        if (ui::PushButton::IsClick(wParam)) form_.DefaultButtonClick();
        return;
      case kOptionsBookmarkField:
        if (ui::PushButton::IsClick(wParam)) form_.BookmarkFieldButtonClick();
        return;
      default:
        break;
    }
    // While the dialog writes the controls, their notifications carry nothing new.
    if (form_.controlChanging) return;
    switch (id) {
      case kOptionsMarker:
        changed = ui::DropDownList::IsSelectionChange(wParam);
        if (changed) c.MarkerComboBox = marker_.selectedIndex();
        break;
      case kOptionsBackground:
        changed = backgroundBox_.command(wParam);
        if (changed) c.BackgroundMarkerColorBox = backgroundBox_.selected();
        break;
      case kOptionsForeground:
        changed = foregroundBox_.command(wParam);
        if (changed) c.ForegroundMarkerColorBox = foregroundBox_.selected();
        break;
      case kOptionsTransparency:
        changed = ui::DialogSpinEdit::IsChange(wParam);
        if (changed) c.TransparencyMarkerSpinEdit = transparency_.value();
        break;
      case kOptionsColorsNpp:
        changed = ui::PushButton::IsClick(wParam);
        if (changed) c.colorsNPPcheckbox = colorsNpp_.checked();
        break;
      case kOptionsKeepBookmarks:
        changed = ui::PushButton::IsClick(wParam);
        if (changed) c.keepBookmarksCheckbox = keepBookmarks_.checked();
        break;
      case kOptionsReaction:
        changed = ui::DialogSpinEdit::IsChange(wParam);
        if (changed) c.reactTxtChangesSpinEdit = reaction_.value();
        break;
      case kOptionsPosition:
        changed = ui::DropDownList::IsSelectionChange(wParam);
        if (changed) c.PositionComboBox = position_.selectedIndex();
        break;
      default:
        // IDOK from Enter outside the buttons: there is no default button.
        return;
    }
    if (changed) form_.applySettings();
  }

  // Sky blue with black text, or the colours of the application's style while one is in force
  // (the global style of a list).
  void followStyle(const TStylePalette* palette) {
    // A palette whose list background is clDefault counts as no style at all: its text colour is
    // then ignored too, and the dialog shows black on sky blue.
    const bool styled = palette != nullptr && palette->listBackground != clDefault;
    background_.reset(
        CreateSolidBrush(styled ? static_cast<COLORREF>(palette->listBackground) : kSkyBlue));
    text_ = styled && palette->listText != clDefault ? static_cast<COLORREF>(palette->listText)
                                                     : RGB(0, 0, 0);
    // The children must be repainted as well, because labels draw their background with the brush
    // that was just replaced.
    RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }

  std::optional<INT_PTR> handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    switch (msg) {
      case WM_COMMAND:
        command(wParam);
        return TRUE;
      // Both colour boxes are drawn by their owner, so the dialog receives this message for them
      // and passes it on by control id.
      case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item.CtlID == kOptionsBackground) backgroundBox_.draw(item);
        if (item.CtlID == kOptionsForeground) foregroundBox_.draw(item);
        return TRUE;
      }
      case WM_CTLCOLORDLG:
        return reinterpret_cast<INT_PTR>(background_.get());
      // Labels ask for their colours here. The transparent mode lets the brush show behind the
      // letters; otherwise each text would stand on the device context's own background colour.
      // The returned brush still belongs to background_.
      case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, text_);
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<INT_PTR>(background_.get());
      }
      case kShownMessage:
        if (onShown_) onShown_(hwnd());
        return TRUE;
      default:
        return std::nullopt;
    }
  }

  ToptionsForm& form_;
  std::function<void(HWND)> onShown_;
  ui::DialogTemplate template_;
  ui::Font font_;
  ui::Font groupFont_;
  ui::UniqueBrush background_;
  COLORREF text_ = RGB(0, 0, 0);
  std::unique_ptr<TWindowStyleClient> styleClient_;
  // The images of Ok and Cancel; the dialog's window is gone before they are freed.
  ui::UniqueImageList okImage_;
  ui::UniqueImageList cancelImage_;
  ui::PushButton ok_;
  ui::PushButton cancel_;
  ui::PushButton bookmarkField_;
  ui::DropDownList marker_;
  ui::ColorBox backgroundBox_;
  ui::ColorBox foregroundBox_;
  ui::DialogSpinEdit transparency_;
  ui::CheckBox colorsNpp_;
  ui::CheckBox keepBookmarks_;
  ui::DialogSpinEdit reaction_;
  ui::DropDownList position_;
};

}  // namespace

// The dialog object lives on the stack for this one call, which blocks until the dialog closes;
// each showing therefore starts with new windows filled from the form.
tModalResult ShowOptionsDialog(ToptionsForm& form, HWND owner,
                               std::function<void(HWND dialog)> onShown) {
  OptionsDialog dialog(form, std::move(onShown));
  return dialog.run(owner);
}
