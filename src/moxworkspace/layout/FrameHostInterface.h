#pragma once

#include <string>
#include <utility>
#include <vector>

#include "moxcore/geom/Point.h"
#include "moxcore/geom/Rect.h"

namespace moxworkspace::workspace {

class FrameZones;

// Tab data of a panel group: pairs of 8-bit strings (tab type, panel state text).
using TabDataList = std::vector<std::pair<std::string, std::string>>;

// What the layout tree needs of the window that a frame positions (the panel group).
class FrameHostInterface {
 public:
  virtual ~FrameHostInterface() = default;
  virtual void SetSizeAndPos(FrameZones const& zones) = 0;
  virtual void ShowFrame(bool show) = 0;
  virtual bool IsFrameShown() const = 0;
  // The smallest frame size the group accepts.
  virtual moxcore::geom::PointT<long> GetMinimumSize() = 0;
  // Appends the frame sizes the group prefers; a 0 component means no preference on that axis.
  virtual void GetSnapSizes(std::vector<moxcore::geom::PointT<long>>& sizes) const = 0;
  virtual moxcore::geom::RectT<long> FrameRectToTabPanelRect(moxcore::geom::RectT<long> const& r) = 0;
  virtual moxcore::geom::RectT<long> FrameRectToTabWellRect(moxcore::geom::RectT<long> const& r) = 0;
  virtual moxcore::geom::RectT<long> GetTabPanelFrameGlobalRect() = 0;
  // The frame's current rectangle in layout coordinates.
  virtual moxcore::geom::RectT<long> GetFrameLocalRect() = 0;
  virtual moxcore::geom::RectT<long> GetTabWellGlobalRect() = 0;
  virtual void* GetHostData() = 0;
  virtual void DoGetTabData(TabDataList& first, TabDataList& second, TabDataList& third) const = 0;
};

}  // namespace moxworkspace::workspace
