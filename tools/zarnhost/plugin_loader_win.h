// Loading a plug-in DLL the way the host does: the six entry points are looked up by their plain
// names and wrapped for the model, which calls them in the host's order.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "sim/host_sim.h"

namespace zarnhost {

// Owns a loaded module and frees it.
class PluginModule {
 public:
  PluginModule() = default;
  explicit PluginModule(HMODULE module) : module_(module) {}
  ~PluginModule();
  PluginModule(PluginModule&& other) noexcept;
  PluginModule& operator=(PluginModule&& other) noexcept;
  PluginModule(const PluginModule&) = delete;
  PluginModule& operator=(const PluginModule&) = delete;
  HMODULE get() const { return module_; }

 private:
  HMODULE module_ = nullptr;
};

struct LoadedPlugin {
  PluginModule module;
  sim::PluginLink link;
};

// Nothing stays loaded on failure; `error` then says which file and why.
std::optional<LoadedPlugin> LoadPluginDll(const std::wstring& path, std::wstring& error);

}  // namespace zarnhost
