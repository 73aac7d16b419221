#pragma once

#include <memory>
#include <string>
#include <vector>

#include "RenderJobs.h"
#include "moxworkspace/sharedui/WorkspaceConsoleCommands.h"
#include "moxworkspace/sharedui/WorkspaceDebugCategories.h"

namespace moxworkspace::workspace {
class TabPanel;
}

namespace studio {

class StudioWorkspace;

// What the studio adds around the library's console, progress and debug monitor panels: the library's
// workspace commands (files in the configuration folder's "ConsoleWorkspaces"), a "render" command that starts
// background jobs for the Progress panel, and debug-monitor categories of the studio and the library.
class StudioSharedPanels {
 public:
  explicit StudioSharedPanels(StudioWorkspace& workspace);
  ~StudioSharedPanels();
  StudioSharedPanels(StudioSharedPanels const&) = delete;
  StudioSharedPanels& operator=(StudioSharedPanels const&) = delete;

  // From the workspace's restore notifications.
  void NoteRestore(bool begin);

  // Lines describing a shared panel for the layout dump; none for other panels.
  static std::vector<std::string> Describe(moxworkspace::workspace::TabPanel const& tab);

 private:
  StudioWorkspace& mWorkspace;
  std::unique_ptr<moxworkspace::sharedui::WorkspaceConsoleCommands> mCommands;
  std::unique_ptr<moxworkspace::sharedui::WorkspaceDebugCategories> mCategories;
  std::unique_ptr<RenderJobs> mRender;
};

}  // namespace studio
