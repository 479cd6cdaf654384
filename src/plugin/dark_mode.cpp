// Reading the host's dark mode and mapping its colours onto the list's parts.
#include "plugin/dark_mode.h"

#include "plugin/host_seam.h"
#include "plugin/plugin_state.h"

namespace {

TColor rgb(std::int32_t c) {
  return static_cast<TColor>(static_cast<std::uint32_t>(c) & 0x00FFFFFFu);
}

// `a` moved towards `b` by `num`/`den`, channel by channel.
TColor mix(TColor a, TColor b, int num, int den) {
  TColor out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int ca = (a >> shift) & 0xFF;
    const int cb = (b >> shift) & 0xFF;
    out |= static_cast<TColor>((ca + (cb - ca) * num / den) & 0xFF) << shift;
  }
  return out;
}

}  // namespace

bool hostDarkModeEnabled() {
  return host::send(hostHandles.host, host::NPPM_ISDARKMODEENABLED, 0, 0) != 0;
}

std::optional<host::TDarkModeColors> readDarkModeColors() {
  host::TDarkModeColors colors{};
  const host::LResult ok = host::send(hostHandles.host, host::NPPM_GETDARKMODECOLORS,
                                      sizeof(colors), reinterpret_cast<host::LParam>(&colors));
  if (ok == 0) return std::nullopt;
  return colors;
}

tDarkListLook darkListLook(const host::TDarkModeColors& colors) {
  const TColor background = rgb(colors.background);
  const TColor softer = rgb(colors.softerBackground);
  const TColor hot = rgb(colors.hotBackground);
  const TColor pure = rgb(colors.pureBackground);
  const TColor text = rgb(colors.text);

  tDarkListLook look;
  TStylePalette& p = look.palette;
  p.listBackground = background;
  p.listText = text;
  // Hot lies between the list and the unfocused selection, so the three read apart; the focused
  // selection is the brightest grey, and hot on it brighter still, towards the hot edge.
  p.hotRow = mix(background, softer, 1, 2);
  p.selectedRowUnfocused = softer;
  p.selectedRow = hot;
  p.hotSelectedRow = mix(hot, rgb(colors.hotEdge), 1, 3);
  p.headerItem[0] = softer;
  p.headerItem[1] = hot;
  p.headerItem[2] = pure;  // pressed sinks below the list
  for (TColor& caption : p.headerText)
    caption = text;
  p.checkBoxFace = softer;
  p.checkBoxFrame = rgb(colors.edge);
  p.checkBoxMark = text;
  look.gridLines = rgb(colors.disabledEdge);
  look.border = rgb(colors.edge);
  return look;
}

std::optional<tDarkListLook> hostDarkListLook() {
  if (!hostDarkModeEnabled()) return std::nullopt;
  std::optional<host::TDarkModeColors> colors = readDarkModeColors();
  if (!colors) return std::nullopt;
  return darkListLook(*colors);
}

bool themeDialogByHost(host::Window dialog, bool first) {
  if (dialog == nullptr) return false;
  const host::WParam flags = first ? host::kDarkModeInit : host::kDarkModeHandleChange;
  return host::send(hostHandles.host, host::NPPM_DARKMODESUBCLASSANDTHEME, flags,
                    reinterpret_cast<host::LParam>(dialog)) != 0;
}
