#pragma once

#include <string>

namespace moxworkspace::workspace {
class Workspace;
}

namespace studio {

// A line-oriented text picture of the workspace for scripts and tests: the windows with their
// global rectangles and state, each panel group with its rectangle, tabs (name, type, rectangle,
// front) and closed panels, each panel's own state line, and each layout tree's structure check.
// Rectangles are "left top width height" in global (screen) coordinates.
class LayoutDump {
 public:
  static std::string Text(moxworkspace::workspace::Workspace const& workspace);
  // Which interactions this build of the library offers, as "name=0|1" words.
  static std::string Features();
};

}  // namespace studio
