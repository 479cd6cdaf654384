// The style manager and the built-in styles.
#include "listview/styles/styles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "support/file_io.h"

namespace {

constexpr TColor rgb(int r, int g, int b) {
  return static_cast<TColor>(r | (g << 8) | (b << 16));
}

struct Colours {
  TColor background, text, selection, selectionUnfocused, hot, hotSelection;
  TColor header, headerHot, headerPressed, headerText, gridLines, border;
};

TStyleDefinition makeStyle(const wchar_t* name, const Colours& c) {
  TStyleDefinition style{name, {}};
  TStylePalette& p = style.palette;
  p.listBackground = c.background;
  p.listText = c.text;
  p.selectedRow = c.selection;
  p.selectedRowUnfocused = c.selectionUnfocused;
  p.hotRow = c.hot;
  p.hotSelectedRow = c.hotSelection;
  p.headerItem[0] = c.header;
  p.headerItem[1] = c.headerHot;
  p.headerItem[2] = c.headerPressed;
  p.headerText[0] = c.headerText;
  p.gridLines = c.gridLines;
  p.border = c.border;
  CompletePalette(p);
  return style;
}

}  // namespace

const std::vector<TStyleDefinition>& BuiltinStyles() {
  // Our own palettes. Each keeps its text readable on every row background it can have
  // (plain, hot, selected, both), and the header a step apart from the rows.
  static const std::vector<TStyleDefinition> styles{
      // Graphite greys with an aqua selection.
      makeStyle(L"Aqua Graphite",
                {rgb(0x2B, 0x2E, 0x33), rgb(0xE4, 0xE8, 0xEC), rgb(0x1B, 0x5F, 0x80),
                 rgb(0x34, 0x4C, 0x5A), rgb(0x37, 0x3C, 0x43), rgb(0x21, 0x6E, 0x94),
                 rgb(0x3A, 0x3F, 0x46), rgb(0x46, 0x4C, 0x54), rgb(0x2F, 0x33, 0x38),
                 rgb(0xCF, 0xE8, 0xF2), rgb(0x41, 0x46, 0x4D), rgb(0x1E, 0x21, 0x25)}),
      // Warm graphite with a golden selection.
      makeStyle(L"Golden Graphite",
                {rgb(0x2D, 0x2B, 0x28), rgb(0xEE, 0xE7, 0xDA), rgb(0x6E, 0x4F, 0x14),
                 rgb(0x55, 0x48, 0x30), rgb(0x3B, 0x37, 0x32), rgb(0x7D, 0x5A, 0x17),
                 rgb(0x3C, 0x39, 0x34), rgb(0x4A, 0x45, 0x3E), rgb(0x31, 0x2E, 0x2A),
                 rgb(0xF2, 0xD7, 0x9E), rgb(0x46, 0x42, 0x3C), rgb(0x1F, 0x1D, 0x1A)}),
      // Light and cool: silver rows, a soft blue selection under dark text.
      makeStyle(L"Silver", {rgb(0xF3, 0xF4, 0xF6), rgb(0x1E, 0x22, 0x27), rgb(0xB9, 0xCF, 0xE8),
                            rgb(0xD9, 0xDE, 0xE5), rgb(0xE3, 0xE8, 0xEE), rgb(0xA6, 0xC2, 0xE2),
                            rgb(0xDF, 0xE2, 0xE7), rgb(0xD1, 0xD6, 0xDD), rgb(0xC2, 0xC9, 0xD2),
                            rgb(0x27, 0x2C, 0x33), rgb(0xCC, 0xD1, 0xD8), rgb(0xA3, 0xAA, 0xB3)}),
      // Flat and dark, a blue accent.
      makeStyle(L"Tablet Dark",
                {rgb(0x1E, 0x1E, 0x1E), rgb(0xEC, 0xEC, 0xEC), rgb(0x26, 0x4F, 0x78),
                 rgb(0x37, 0x37, 0x3D), rgb(0x2A, 0x2D, 0x2E), rgb(0x2F, 0x62, 0x94),
                 rgb(0x25, 0x25, 0x26), rgb(0x33, 0x33, 0x35), rgb(0x18, 0x18, 0x19),
                 rgb(0xC8, 0xC8, 0xC8), rgb(0x33, 0x33, 0x37), rgb(0x3F, 0x3F, 0x46)}),
  };
  return styles;
}

TStyleManager::TStyleManager() {
  styles_.push_back(Entry{kSystemStyleName, nullptr});
  for (const TStyleDefinition& style : BuiltinStyles())
    Register(style);
}

TStyleManager& TStyleManager::Instance() {
  // Never destroyed: lists held by the plug-in's globals leave it when the DLL unloads, in an
  // order no static destruction would keep.
  static TStyleManager* const manager = new TStyleManager;
  return *manager;
}

const TStyleManager::Entry* TStyleManager::find(const std::wstring& name) const {
  for (const Entry& e : styles_)
    if (e.name == name) return &e;
  return nullptr;
}

std::vector<std::wstring> TStyleManager::StyleNames() const {
  std::vector<std::wstring> names;
  names.reserve(styles_.size());
  for (const Entry& e : styles_)
    names.push_back(e.name);
  return names;
}

bool TStyleManager::IsRegistered(const std::wstring& name) const {
  return find(name) != nullptr;
}

const TStylePalette* TStyleManager::Palette(const std::wstring& name) const {
  const Entry* e = find(name);
  return e != nullptr ? e->palette.get() : nullptr;
}

std::optional<TStyleDefinition> TStyleManager::ReadStyleFile(const std::wstring& path) const {
  std::error_code ec;
  const std::filesystem::path fsPath = fileio::toFsPath(path);
  if (!std::filesystem::is_regular_file(fsPath, ec)) return std::nullopt;
  const auto size = std::filesystem::file_size(fsPath, ec);
  if (ec || size > kMaxStyleFileSize) return std::nullopt;
  const auto bytes = fileio::readFile(path);
  if (!bytes) return std::nullopt;
  return ParseStyleFile(*bytes);
}

bool TStyleManager::LoadFromFile(const std::wstring& path) {
  const auto style = ReadStyleFile(path);
  return style && Register(*style);
}

bool TStyleManager::Register(const TStyleDefinition& style) {
  if (style.name.empty() || find(style.name) != nullptr) return false;
  styles_.push_back(Entry{style.name, std::make_unique<TStylePalette>(style.palette)});
  return true;
}

bool TStyleManager::TrySetStyle(const std::wstring& name, bool showErrors) {
  if (find(name) == nullptr) {
    if (showErrors && ShowError) ShowError(L"Style '" + name + L"' not found.");
    return false;
  }
  if (name == active_) return true;
  active_ = name;
  // A client may leave (its window re-created or closed) while another is told.
  const std::vector<TStyleClient*> clients = clients_;
  for (TStyleClient* client : clients)
    if (std::find(clients_.begin(), clients_.end(), client) != clients_.end())
      client->ApplicationStyleChanged();
  return true;
}

void TStyleManager::AddClient(TStyleClient* client) {
  if (client != nullptr && std::find(clients_.begin(), clients_.end(), client) == clients_.end())
    clients_.push_back(client);
}

void TStyleManager::RemoveClient(TStyleClient* client) {
  clients_.erase(std::remove(clients_.begin(), clients_.end(), client), clients_.end());
}

TStyleClient* TStyleManager::ClientOfWindow(const void* window) const {
  if (window == nullptr) return nullptr;
  for (TStyleClient* client : clients_)
    if (client->ClientWindow() == window) return client;
  return nullptr;
}
