#pragma once

#include <string>

#include "moxui/drawbot/FileImage.h"

namespace moxui::controls {

// The library's own images for the controls ("closebox", "gripper", "DownArrow"), decoded once.
// A missing image answers null, so that a control still draws without it.
class ControlImages {
 public:
  static drawbot::FileImageP Get(std::string const& name);
};

}  // namespace moxui::controls
