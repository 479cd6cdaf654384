// The style engine of the plug-in's windows: the registered styles (the system look "Windows",
// the four built in, and those loaded from style files), the application-wide style, and the
// windows that follow it. It paints nothing itself: a window that registers as a client is told
// when the application's style changes and reads its palette here. The host's windows never
// register, so no style ever reaches them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "listview/styles/appearance.h"
#include "listview/styles/style_file.h"

// A style as the styles menu and the profiles name it: its name, and its file inside the styles
// folder (empty for a registered style).
struct tstyle {
  std::wstring styleName;
  std::wstring styleFile;
  bool operator==(const tstyle&) const = default;
};

// A window of the plug-in that shows styles: the list, and later the panel and the dialogs.
class TStyleClient {
 public:
  virtual ~TStyleClient() = default;
  // Its own style name; empty: it follows the application's style.
  virtual std::wstring ClientStyleName() const = 0;
  // `direct`: only the name changes (an application-wide switch that follows repaints);
  // otherwise the window shows the style at once.
  virtual void SetClientStyleName(const std::wstring& name, bool direct) = 0;
  // The application's style changed (CM_STYLECHANGED on Windows).
  virtual void ApplicationStyleChanged() = 0;
  // The client's window (an HWND), by which a window finds the clients among its parents.
  // Not owned; null when it has none.
  virtual const void* ClientWindow() const { return nullptr; }
};

class TStyleManager {
 public:
  // "Windows" and the built-in styles registered, "Windows" active.
  TStyleManager();
  TStyleManager(const TStyleManager&) = delete;
  TStyleManager& operator=(const TStyleManager&) = delete;
  // The plug-in's one manager.
  static TStyleManager& Instance();

  // Registered names, in the order of registration.
  std::vector<std::wstring> StyleNames() const;
  bool IsRegistered(const std::wstring& name) const;
  // The palette of a registered style; null for "Windows" and unknown names. Lives as long as
  // the manager.
  const TStylePalette* Palette(const std::wstring& name) const;

  const std::wstring& ActiveStyleName() const { return active_; }
  bool IsCustomStyleActive() const { return active_ != kSystemStyleName; }

  // The style in the file at `path`, when it is a valid style file of ours.
  std::optional<TStyleDefinition> ReadStyleFile(const std::wstring& path) const;
  // Registers the file's style under its name; false when the file is not valid or a style of
  // that name is registered already.
  bool LoadFromFile(const std::wstring& path);
  bool Register(const TStyleDefinition& style);

  // Makes `name` the application's style and tells every client; an unknown name is reported
  // through ShowError (when showErrors) and changes nothing.
  bool TrySetStyle(const std::wstring& name, bool showErrors);
  // How errors reach the user (a message box on Windows). Nothing when not set.
  std::function<void(const std::wstring&)> ShowError;

  void AddClient(TStyleClient* client);
  void RemoveClient(TStyleClient* client);
  const std::vector<TStyleClient*>& Clients() const { return clients_; }
  TStyleClient* ClientOfWindow(const void* window) const;

 private:
  struct Entry {
    std::wstring name;
    std::unique_ptr<TStylePalette> palette;  // null: the system look
  };
  const Entry* find(const std::wstring& name) const;

  std::vector<Entry> styles_;
  std::wstring active_ = kSystemStyleName;
  std::vector<TStyleClient*> clients_;  // not owned
};

// The styles the plug-in carries: Aqua Graphite, Golden Graphite, Silver and Tablet Dark.
const std::vector<TStyleDefinition>& BuiltinStyles();

class TListViewZarn;

// What registers a list with the style manager for as long as the list lives, and tells the list
// when the application's style changed.
class TListStyleLink final : public TStyleClient {
 public:
  explicit TListStyleLink(TListViewZarn& lv);
  ~TListStyleLink() override;
  TListStyleLink(const TListStyleLink&) = delete;
  TListStyleLink& operator=(const TListStyleLink&) = delete;

  TStyleManager& manager() const { return *manager_; }
  void SetManager(TStyleManager& manager);

  std::wstring ClientStyleName() const override;
  void SetClientStyleName(const std::wstring& name, bool direct) override;
  void ApplicationStyleChanged() override;
  const void* ClientWindow() const override;

 private:
  TListViewZarn& lv_;
  TStyleManager* manager_;  // not owned
};
