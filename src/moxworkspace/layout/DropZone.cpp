#include "moxworkspace/layout/DropZone.h"

#include <algorithm>
#include <cstddef>

namespace moxworkspace::workspace {

using moxcore::geom::PointT;
using moxcore::geom::RectT;

DropZone::DropZone() : mLayoutManager(nullptr), mFrame(nullptr), mType(DropNone) {}

DropZone::DropZone(LayoutManager* layoutManager, std::vector<PointT<long>> const& area, DropType type,
                   Frame* frame)
    : mLayoutManager(layoutManager), mArea(area), mFrame(frame), mType(type) {}

DropZone::DropZone(DropZone const& other) = default;

DropZone& DropZone::operator=(DropZone const& other) = default;

LayoutManager* DropZone::GetLayoutManager() const {
  return mLayoutManager;
}

std::vector<PointT<long>> DropZone::GetArea() const {
  return mArea;
}

Frame* DropZone::GetFrame() const {
  return mFrame;
}

DropZone::DropType DropZone::GetType() const {
  return mType;
}

RectT<long> DropZone::GetPositionOfFrameIfDropped(Frame const*) const {
  return RectT<long>();
}

bool DropZone::ContainsPoint(PointT<long> const& point) const {
  std::size_t const count = mArea.size();
  if (count == 0) return false;
  long long const px = point.x;
  long long const py = point.y;
  if (count == 1) return mArea[0] == point;

  // On the outline first: a pointer resting exactly on a drawn edge belongs to the zone.
  for (std::size_t i = 0; i < count; ++i) {
    PointT<long> const& a = mArea[i];
    PointT<long> const& b = mArea[(i + 1) % count];
    long long const cross =
        (static_cast<long long>(b.x) - a.x) * (py - a.y) - (static_cast<long long>(b.y) - a.y) * (px - a.x);
    if (cross != 0) continue;
    if (px >= std::min<long long>(a.x, b.x) && px <= std::max<long long>(a.x, b.x) &&
        py >= std::min<long long>(a.y, b.y) && py <= std::max<long long>(a.y, b.y)) {
      return true;
    }
  }

  // Even-odd crossing count along a ray to the right; exact in integers.
  bool inside = false;
  for (std::size_t i = 0, j = count - 1; i < count; j = i++) {
    long long const xi = mArea[i].x, yi = mArea[i].y;
    long long const xj = mArea[j].x, yj = mArea[j].y;
    if ((yi > py) == (yj > py)) continue;
    // The edge crosses the ray's line; is the crossing right of the point? x_cross > px  <=>
    // (xj - xi) * (py - yi) / (yj - yi) + xi > px, compared without dividing.
    long long const lhs = (xj - xi) * (py - yi);
    long long const rhs = (px - xi) * (yj - yi);
    if (yj > yi ? lhs > rhs : lhs < rhs) inside = !inside;
  }
  return inside;
}

std::vector<PointT<long>> DropZone::EdgeTrapezoid(DropType edge, RectT<long> const& area, long depth) {
  long const l = area.left, t = area.top, r = area.Right(), b = area.Bottom(), d = depth;
  switch (edge) {
    case DropTop:
      return {{l, t}, {l + d, t + d}, {r - d, t + d}, {r, t}};
    case DropLeft:
      return {{l, t}, {l + d, t + d}, {l + d, b - d}, {l, b}};
    case DropBottom:
      return {{l, b}, {l + d, b - d}, {r - d, b - d}, {r, b}};
    case DropRight:
      return {{r, b}, {r - d, b - d}, {r - d, t + d}, {r, t}};
    default:
      return {};
  }
}

}  // namespace moxworkspace::workspace
