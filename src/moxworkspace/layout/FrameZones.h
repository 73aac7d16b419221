#pragma once

#include "moxcore/geom/Rect.h"

namespace moxworkspace::workspace {

// The rectangles a frame is placed at: four edge strips (left, top, right, bottom), the inner area
// and the whole frame rectangle, plus the thickness of each edge.
class FrameZones {
 public:
  FrameZones() = default;

  moxcore::geom::RectT<long>& operator[](unsigned long k) { return mZones[k]; }
  moxcore::geom::RectT<long> const& operator[](unsigned long k) const { return mZones[k]; }

  long EdgeSize(unsigned long k) const { return k < 4 ? mEdgeSizes[k] : 0; }
  void SetEdgeSize(unsigned long k, long size) {
    if (k < 4) mEdgeSizes[k] = size;
  }
  static bool IsBorder(unsigned long k) { return k < 4; }

  // Edge sizes take no part in the comparison.
  bool operator==(FrameZones const& other) const;
  bool operator!=(FrameZones const& other) const { return !(*this == other); }

  static constexpr unsigned long kZoneCount = 6;
  static constexpr unsigned long kInner = 4;
  static constexpr unsigned long kWhole = 5;

 private:
  moxcore::geom::RectT<long> mZones[kZoneCount]{};
  long mEdgeSizes[4]{};
};

}  // namespace moxworkspace::workspace
