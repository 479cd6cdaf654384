// A profile platform for tests: the module directory and the environment are set by the
// test, directories below the ones listed in readOnly count as not writable, and messages are
// recorded instead of shown. ANSI text is Latin-1, as on every platform without Windows.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/profile.h"
#include "support/profile_platform.h"

class FakeProfilePlatform : public TProfilePlatform {
 public:
  std::wstring moduleDir;
  std::wstring moduleName = L"BookmarksZarn";
  std::map<std::wstring, std::wstring> env;
  std::vector<std::wstring> readOnly;
  std::vector<std::pair<std::wstring, std::wstring>> messages;  // text, caption

  std::wstring ModuleDir() const override { return moduleDir; }
  std::wstring ModuleName() const override { return moduleName; }
  std::wstring Env(const std::wstring& name) const override {
    auto it = env.find(name);
    return it == env.end() ? std::wstring() : it->second;
  }
  bool DirWritable(const std::wstring& path) const override {
    for (const auto& dir : readOnly)
      if (path.compare(0, dir.size(), dir) == 0) return false;
    return true;
  }
  void ShowError(const std::wstring& text, const std::wstring& caption) override {
    messages.emplace_back(text, caption);
  }
};

// A component in a chain of owners.
class FakeComponent : public TProfileOwner {
 public:
  explicit FakeComponent(std::wstring name, const FakeComponent* owner = nullptr)
      : name(std::move(name)), owner(owner) {}
  std::wstring ComponentName() const override { return name; }
  const TProfileOwner* ComponentOwner() const override { return owner; }
  bool ComponentDesigning() const override { return designing; }

  std::wstring name;
  const FakeComponent* owner;
  bool designing = false;
};
