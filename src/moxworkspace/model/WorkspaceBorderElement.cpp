/*
 * Gives border bars the default gripper drawing unless a subclass overrides this virtual method.
 */
#include "moxworkspace/model/WorkspaceBorderElement.h"

#include "moxworkspace/model/DefaultDrawGripperFace.h"

namespace moxworkspace::workspace {

// Each call makes a new drawer that the caller owns.
std::unique_ptr<DrawGripperFace> WorkspaceBorderElement::GetGripperFaceDrawer() const {
  return std::make_unique<DefaultDrawGripperFace>();
}

}  // namespace moxworkspace::workspace
