#pragma once

#include <memory>
#include <string>
#include <vector>

#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/persistence/WorkspaceBuilder.h"

namespace studio {

// The studio's ready-made arrangements of its nine panel types, offered as built-in workspaces. Each has
// the workspaces bar along the top of the main window. Building one keeps the panels the workspace
// already has wherever a panel of the same type is wanted, and folds floating windows into the main
// window.
class BuiltInLayouts {
 public:
  // The workspace names: "Editing", "Color", "Audio", "Default".
  static std::vector<std::u16string> const& Names();
  // A builder of the layout of that name over the main window's rectangle; null for another name or
  // without a main window.
  static std::unique_ptr<moxworkspace::workspace::WorkspaceBuilder> MakeBuilder(
      moxworkspace::workspace::Workspace& workspace, std::u16string const& name);
};

}  // namespace studio
