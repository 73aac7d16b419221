#pragma once

#include "moxui/utility/MonitorInfo.h"

namespace moxui::utility {

// The monitors as the running platform reports them.
class OS_MonitorInfo : public MonitorInfo {
 public:
  OS_MonitorInfo();
  void Refresh() override;
  using MonitorInfo::GetMonitorRect;
  // Monitor index's rectangle straight from the platform; false for an unknown index.
  static bool GetMonitorRect(long index, moxcore::geom::Rect* out, bool workArea = false);
};

}  // namespace moxui::utility
