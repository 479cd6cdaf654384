// setInfo's work: the host state and the single panel.
#include "plugin/plugin.h"

#include "plugin/host_seam.h"
#include "plugin/panel.h"
#include "plugin/plugin_state.h"

void startPlugin(const host::THostHandles& handles, const std::function<tpanel*()>& createPanel) {
  hostHandles = handles;
  host::setEditorViews(handles.views[0], handles.views[1]);
  current.editor = editorOfView(0);
  origTechnology = static_cast<int>(host::send(editorOfView(0), host::SCI_GETTECHNOLOGY));
  origFontQuality = static_cast<int>(host::send(editorOfView(0), host::SCI_GETFONTQUALITY));
  if (panel == nullptr) {
    panel = createPanel();
    panel->FormCreate();
  }
}
