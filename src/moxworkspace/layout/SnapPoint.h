#pragma once

namespace moxworkspace::workspace {

class Splitter;
class Frame;

// A position a tracked line snaps to: alignment with another line (other set, offset 0), a frame's
// snap size (frame set, offset the size along the axis) or a fixed-size region (other set, offset its
// constraint size). firstSide tells on which side of the tracked line the frame or region lies.
struct SnapPoint {
  Splitter* tracked = nullptr;
  long offset = 0;
  Splitter* other = nullptr;
  Frame* frame = nullptr;
  bool firstSide = true;
};

}  // namespace moxworkspace::workspace
