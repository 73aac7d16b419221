#pragma once

#include <vector>

#include "moxcore/geom/Rect.h"

namespace moxcore::proplist {
class PropList;
}

namespace moxui::utility {

// The monitors of the desktop and where windows may go on them. Rectangles are global; the work
// area is the part of a monitor not taken by task bars.
class MonitorInfo {
 public:
  struct Monitor {
    moxcore::geom::Rect bounds;
    moxcore::geom::Rect workArea;
    float scale = 1.0f;
  };

  MonitorInfo() = default;
  explicit MonitorInfo(std::vector<Monitor> monitors);
  virtual ~MonitorInfo() = default;

  // Reads the monitors again (the platform version asks the system).
  virtual void Refresh() {}

  long GetMonitorCount() const { return static_cast<long>(mMonitors.size()); }
  Monitor const& GetMonitor(long index) const { return mMonitors.at(static_cast<size_t>(index)); }
  // Monitor index's rectangle (work area when workArea); false for an unknown index.
  bool GetMonitorRect(long index, moxcore::geom::Rect& out, bool workArea = false) const;
  // The monitor holding the point, else the nearest one; false when there are no monitors.
  bool GetMonitorRectFromPoint(moxcore::geom::Point const& p, moxcore::geom::Rect& out,
                               bool workArea = false) const;
  // The monitor sharing the most area with the rectangle, else the nearest one.
  bool GetMonitorRectFromRect(moxcore::geom::Rect const& r, moxcore::geom::Rect& out,
                              bool workArea = false) const;
  long GetMonitorIndexFromPoint(moxcore::geom::Point const& p) const;
  long GetMonitorIndexFromRect(moxcore::geom::Rect const& r) const;
  // Whether some part of the rectangle lies on a monitor's work area.
  bool IsRectVisible(moxcore::geom::Rect const& r) const;
  // Makes the rectangle fully visible: unless it already lies within one monitor's work area (with
  // spanAllowed, within the work areas together), it is moved onto the work area of the monitor it
  // shares most with (or the nearest one) and shrunk where it is larger. Answers whether it changed.
  bool EnsureRectIsVisible(moxcore::geom::Rect* r, bool spanAllowed = false) const;
  // Writes the monitors: "MonitorCount" and one sub-list "Monitor<i>" each with "Bounds" and
  // "WorkArea" (left, top, width, height) and "Scale".
  void SaveToPropList(moxcore::proplist::PropList& list) const;

 protected:
  std::vector<Monitor> mMonitors;
};

}  // namespace moxui::utility
