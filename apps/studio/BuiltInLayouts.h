#pragma once

#include <string>
#include <vector>

#include "moxworkspace/model/Workspace.h"

namespace studio {

// The studio's ready-made arrangements of its nine panel types, each offered in the Layout menu.
// Applying one keeps the panels the workspace already has wherever a panel of the same type is wanted.
class BuiltInLayouts {
 public:
  // The menu names, in menu order: "Editing", "Color", "Audio".
  static std::vector<std::u16string> const& Names();
  // Rebuilds the workspace in the layout of that index (ignored when out of range); floating windows
  // are folded into the main window. Raises the library's error when the layout cannot be built.
  static void Apply(moxworkspace::workspace::Workspace& workspace, size_t index);
};

}  // namespace studio
