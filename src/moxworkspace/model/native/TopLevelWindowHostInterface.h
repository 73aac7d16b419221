#pragma once

#include "moxui/ui/OS_Event.h"

namespace moxworkspace::workspace {

// What a top-level window's native half needs of the workspace that holds it.
class TopLevelWindowHostInterface {
 public:
  virtual ~TopLevelWindowHostInterface() = default;
  // The host's own main window, which the main top-level window wraps; 0 before the host attached it.
  virtual moxui::ui::PlatformWindow GetAppWindow() const = 0;
  // Whether the captions of all the application's windows are drawn active together.
  virtual bool SyncsWindowActivation() const = 0;
};

}  // namespace moxworkspace::workspace
