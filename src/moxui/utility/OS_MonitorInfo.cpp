/*
 * Copies each platform monitor's bounds, work area and scale into the list, on construction and on
 * each Refresh.
 */
#include "moxui/utility/OS_MonitorInfo.h"

#include "moxui/ui/UI_NodeManager.h"

namespace moxui::utility {

OS_MonitorInfo::OS_MonitorInfo() {
  Refresh();
}

void OS_MonitorInfo::Refresh() {
  mMonitors.clear();
  for (auto const& m : ui::UI_NodeManager::Get()->GetPlatform().GetMonitors())
    mMonitors.push_back(Monitor{m.bounds, m.workArea, m.scale});
}

// Builds a fresh instance per call, so the answer reflects what the platform reports now.
bool OS_MonitorInfo::GetMonitorRect(long index, moxcore::geom::Rect* out, bool workArea) {
  OS_MonitorInfo info;
  moxcore::geom::Rect r;
  if (!out || !info.MonitorInfo::GetMonitorRect(index, r, workArea)) return false;
  *out = r;
  return true;
}

}  // namespace moxui::utility
