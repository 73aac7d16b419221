#pragma once

#include <memory>

#include "moxworkspace/model/DrawGripperFace.h"

namespace moxworkspace::workspace {

// A mix-in for panels that can stand as a fixed bar along a window edge: how the bar's gripper looks,
// whether the bar may be torn off, and what the panel does when it becomes a bar or a tab again.
class WorkspaceBorderElement {
 public:
  // Values are defined by the panels that react to their orientation.
  enum BorderElementOrientation : int {};

  virtual ~WorkspaceBorderElement() = default;

  virtual std::unique_ptr<DrawGripperFace> GetGripperFaceDrawer() const;
  virtual void ConvertToRegularTab() {}
  virtual void ConvertToBorderElement() {}
  virtual void SetElementOrientation(BorderElementOrientation) {}
  virtual bool IsRippable() const { return false; }
};

}  // namespace moxworkspace::workspace
