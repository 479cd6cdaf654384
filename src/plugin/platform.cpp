// The installed platform, and the inert one used until a real one is installed.
#include "plugin/platform.h"

#include "support/file_io.h"
#include "support/text.h"

namespace {

class InertTimer final : public tTimer {
 public:
  void Start(unsigned intervalMs) override {
    interval_ = intervalMs;
    // Nothing fires, so this stays true until Stop: after Start(50), Enabled() is true and
    // Interval() is 50.
    enabled_ = true;
  }
  void Stop() override { enabled_ = false; }
  bool Enabled() const override { return enabled_; }
  unsigned Interval() const override { return interval_; }

 private:
  unsigned interval_ = 0;
  bool enabled_ = false;
};

class InertPlatform final : public PluginPlatform {
 public:
  // The handler is dropped, yet the caller gets a usable timer object.
  std::unique_ptr<tTimer> createTimer(std::function<void()>) override {
    return std::make_unique<InertTimer>();
  }
  void showMessage(const std::wstring&) override {}
  void* loadToolbarBitmap() override { return nullptr; }
  void* findPluginSubMenu(void*) override { return nullptr; }
  void checkMenuRadioItem(void*, int, int, int) override {}
};

InertPlatform gInert;
PluginPlatform* gPlatform = nullptr;  // not owned

}  // namespace

std::wstring PluginPlatform::fromAnsi(std::string_view bytes) const {
  return text::fromLatin1(bytes);
}

PluginPlatform& pluginPlatform() {
  return gPlatform ? *gPlatform : gInert;
}

// The object must outlive its use here: install null or another before destroying it.
void installPluginPlatform(PluginPlatform* platform) {
  gPlatform = platform;
}

bool PluginPlatform::fileExists(const std::wstring& path) const {
  return fileio::fileExists(path);
}
