// The panel's look: the editor's colours on the list (ColorsNPP), the popup and profile hooks
// that keep them in force, and the host's dark look while nothing else decides the colours.
#include <optional>

#include "listview/data/listview.h"
#include "listview/settings/list_settings.h"
#include "plugin/dark_mode.h"
#include "plugin/host_seam.h"
#include "plugin/panel.h"
#include "plugin/plugin_state.h"
#include "plugin/settings.h"
#include "support/menu_item.h"
#include "support/zarn.h"

namespace {

constexpr std::uint8_t kShade = 20;

// The editor's default colours come as 0x00BBGGRR; anything above is not a colour.
TColor editorColor(unsigned msg) {
  return static_cast<TColor>(static_cast<std::uint32_t>(host::send(hostHandles.host, msg, 0, 0)) &
                             0x00FFFFFFu);
}

void setFontColor(TListViewZarn& list, int color) {
  TFontData font;
  font.assignFrom(list.Font());
  font.color = color;
  list.SetFont(font);
}

void setHeaderFontColor(TListViewZarn& list, int color) {
  TFontData font;
  font.assignFrom(list.HeaderFontEnabled);
  font.color = color;
  if (list.HeaderFontEnable())
    list.SetHeaderFont(font);
  else
    list.HeaderFontEnabled.assignFrom(font);  // not shown until the header takes its own font
}

}  // namespace

void tpanel::ColorsNPP(bool value) {
  prevColorsNPP = settings.ColorsNPP;
  TListViewZarn& list = *lv;
  if (value) {
    list.LendLook(true);
    const TColor background = editorColor(host::NPPM_GETEDITORDEFAULTBACKGROUNDCOLOR);
    const TColor text = editorColor(host::NPPM_GETEDITORDEFAULTFOREGROUNDCOLOR);
    list.SetColor(background);
    list.SetHeaderColor(shadeRGB(background, kShade));
    setFontColor(list, text);
    if (list.HeaderFontEnable()) setHeaderFontColor(list, shadeRGB(text, kShade));
    list.setStyle(kSystemStyleName, std::wstring());
  } else {
    // The look the list had of its own before the editor's colours came: the profile's, which
    // without a profile are the design values. Saving kept exactly these meanwhile.
    TListViewZarn::TOwnLook own;
    if (list.lookLent()) {
      own = list.ownLook();
    } else {
      own.Color = list.defaults.Color;
      own.HeaderColor = list.defaults.HeaderColor;
      own.fontColor = list.defaults.Font.color;
      own.headerFontColor = list.defaults.HeaderFont.color;
      own.styleName = list.defaults.styleName;
      own.styleFile = list.defaults.styleFile;
    }
    list.LendLook(false);
    list.SetColor(own.Color);
    list.SetHeaderColor(own.HeaderColor);
    setFontColor(list, own.fontColor);
    setHeaderFontColor(list, own.headerFontColor);
    list.setStyle(own.styleName, own.styleFile);
  }
  applyHostLook();
}

void tpanel::applyHostLook() {
  std::optional<tDarkListLook> look;
  if (!settings.ColorsNPP) look = hostDarkListLook();
  if (!look) {
    lv->SetHostPalette(nullptr);
    hostPalette.reset();
    lookChanged();
    return;
  }
  TStylePalette palette = look->palette;
  palette.gridLines = look->gridLines;
  palette.border = look->border;
  if (hostPalette && *hostPalette == palette) return;
  // The list lets go of the old colours before they are freed.
  auto next = std::make_unique<TStylePalette>(palette);
  lv->SetHostPalette(next.get());
  hostPalette = std::move(next);
  lookChanged();
}

void tpanel::adjustPopup(TMenuItem& items) {
  if (!settings.ColorsNPP) return;
  for (int i = 0; i < items.Count(); ++i) {
    if (items.Items(i).Caption() == L"Styles") items.Items(i).SetEnabled(false);
  }
}

void tpanel::lvLoadSettings() {
  if (settings.ColorsNPP) ColorsNPP(true);
}

void tpanel::lvSettingsEditorRead(TListviewZarnSettings& form) {
  if (!settings.ColorsNPP) return;
  ColorsNPP(true);
  tListSettingsControls& c = form.controls;
  c.ColorEnabled = false;
  c.HeaderColorEnabled = false;
  c.StyleEnabled = false;
}

void tpanel::lvSettingsEditorWrite(TListviewZarnSettings& form) {
  if (!settings.ColorsNPP) return;
  form.controls.Font.color = lv->Font().color;
  form.controls.HeaderFont.color = lv->HeaderFont().color;
}
