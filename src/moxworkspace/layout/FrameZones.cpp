/*
 * Zone sets are equal when all six rectangles match in order; edge sizes are ignored.
 */
#include "moxworkspace/layout/FrameZones.h"

namespace moxworkspace::workspace {

bool FrameZones::operator==(FrameZones const& other) const {
  for (unsigned long k = 0; k < kZoneCount; ++k) {
    if (!(mZones[k] == other.mZones[k])) return false;
  }
  return true;
}

}  // namespace moxworkspace::workspace
