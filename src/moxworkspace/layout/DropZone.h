#pragma once

#include <vector>

#include "moxcore/geom/Point.h"
#include "moxcore/geom/Rect.h"

namespace moxworkspace::workspace {

class LayoutManager;
class Frame;

// One place a dragged tab or panel group can be dropped: a polygon in layout coordinates, the frame it
// belongs to (null for a window-edge zone) and which place it is.
class DropZone {
 public:
  // The edge values follow InsertionType (top, left, bottom, right), each one higher.
  enum DropType {
    DropNone = 0,
    DropTop = 1,
    DropLeft = 2,
    DropBottom = 3,
    DropRight = 4,
    DropCenter = 5,
    DropTabWell = 6,
  };

  DropZone();
  DropZone(LayoutManager* layoutManager, std::vector<moxcore::geom::PointT<long>> const& area, DropType type,
           Frame* frame);
  DropZone(DropZone const& other);
  DropZone& operator=(DropZone const& other);

  LayoutManager* GetLayoutManager() const;
  std::vector<moxcore::geom::PointT<long>> GetArea() const;
  Frame* GetFrame() const;
  DropType GetType() const;
  moxcore::geom::RectT<long> GetPositionOfFrameIfDropped(Frame const* frame) const;
  // Whether the point lies in the zone's polygon; points on its outline count as inside.
  bool ContainsPoint(moxcore::geom::PointT<long> const& point) const;

  // The trapezoid along one edge of area (DropTop, DropLeft, DropBottom or DropRight) reaching depth into
  // it: the outer side is the whole edge, the inner side is shorter by depth at each end. Empty for the
  // other types.
  static std::vector<moxcore::geom::PointT<long>> EdgeTrapezoid(DropType edge,
                                                                moxcore::geom::RectT<long> const& area,
                                                                long depth);

 private:
  LayoutManager* mLayoutManager;
  std::vector<moxcore::geom::PointT<long>> mArea;
  Frame* mFrame;
  DropType mType;
};

}  // namespace moxworkspace::workspace
