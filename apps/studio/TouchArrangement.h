#pragma once

#include <string>

namespace moxworkspace::workspace {
class Workspace;
}

namespace studio {

class StudioApp;
class StudioWorkspace;

// The studio on a touch screen (mox-studio --touch): a touch main window with the timeline and the
// monitors in its centre area, the project bin in a container pinned on the left, effects and history
// in unpinned containers hanging from the top and right edges, called up from a strip of large buttons
// along the bottom edge.
class TouchArrangement {
 public:
  // The tab type of the button strip along the bottom edge.
  static constexpr char kButtonStripType[] = "studio.touchbuttons";

  // Before the main window is made: the workspace makes a touch main window and knows the bar panels.
  static void Prepare(StudioWorkspace& workspace);
  // Builds the arrangement in the main window.
  static void Build(StudioApp& app);
  // The file the touch arrangement is kept in between runs: touch-workspace.xml in the configuration
  // folder.
  static std::u16string SavedPath();
  // Brings back the arrangement of the last run when one was saved; a file that cannot be read is set
  // aside (touch-workspace.xml.damaged), said on stderr, and the built arrangement stays.
  static bool RestoreSaved(StudioApp& app);
  // Writes the arrangement for the next run (atomically); failures go to stderr.
  static bool SaveForNextRun(StudioApp& app);
  // Lines for the layout dump: containers, their pin tiles, the buttons, the popup stack, the bars and
  // the colour of a container's frame. Empty when the main window is not a touch window.
  static std::string Dump(moxworkspace::workspace::Workspace const& workspace);
};

}  // namespace studio
