/*
 * Answers questions about a fixed list of monitors: which one holds or is nearest a point, which
 * one shares most with a rectangle, and how to move and shrink a rectangle onto a work area.
 * Monitors are chosen by overlap area first and by squared distance as the fallback.
 * SaveToPropList writes the list out in vector order.
 */
#include "moxui/utility/MonitorInfo.h"

#include <algorithm>
#include <string>

#include "moxcore/proplist/PropList.h"

namespace moxui::utility {

using moxcore::geom::Point;
using moxcore::geom::Rect;

MonitorInfo::MonitorInfo(std::vector<Monitor> monitors) : mMonitors(std::move(monitors)) {}

namespace {
long Area(Rect const& r) {
  // Empty rectangles count as zero, so an intersection that misses adds nothing to any sum or
  // comparison.
  return r.IsEmpty() ? 0 : r.width * r.height;
}

// Squared distance from a point to a rectangle (0 inside).
long long Distance2(Rect const& r, Point const& p) {
  // Each term is zero unless the point lies beyond that side; a point at x = -5 against left 0
  // gives dx 5. Values are widened to long long so squaring does not overflow.
  long long dx =
      std::max({static_cast<long long>(r.left) - p.x, 0LL, static_cast<long long>(p.x) - (r.Right() - 1)});
  long long dy =
      std::max({static_cast<long long>(r.top) - p.y, 0LL, static_cast<long long>(p.y) - (r.Bottom() - 1)});
  return dx * dx + dy * dy;
}
}  // namespace

bool MonitorInfo::GetMonitorRect(long index, Rect& out, bool workArea) const {
  if (index < 0 || index >= GetMonitorCount()) return false;
  Monitor const& m = mMonitors[static_cast<size_t>(index)];
  out = workArea ? m.workArea : m.bounds;
  return true;
}

long MonitorInfo::GetMonitorIndexFromPoint(Point const& p) const {
  // Only a strictly smaller distance replaces the best, so ties keep the earlier monitor; -1 is
  // returned only when there are no monitors.
  long best = -1;
  long long bestD = -1;
  for (size_t i = 0; i < mMonitors.size(); ++i) {
    long long d = Distance2(mMonitors[i].bounds, p);
    if (bestD < 0 || d < bestD) bestD = d, best = static_cast<long>(i);
  }
  return best;
}

long MonitorInfo::GetMonitorIndexFromRect(Rect const& r) const {
  // bestArea starts at 0, so a rectangle touching no monitor leaves best at -1 and falls back to
  // the monitor nearest its centre.
  long best = -1, bestArea = 0;
  for (size_t i = 0; i < mMonitors.size(); ++i) {
    long a = Area(mMonitors[i].bounds.Intersection(r));
    if (a > bestArea) bestArea = a, best = static_cast<long>(i);
  }
  return best >= 0 ? best : GetMonitorIndexFromPoint(r.Center());
}

bool MonitorInfo::GetMonitorRectFromPoint(Point const& p, Rect& out, bool workArea) const {
  return GetMonitorRect(GetMonitorIndexFromPoint(p), out, workArea);
}

bool MonitorInfo::GetMonitorRectFromRect(Rect const& r, Rect& out, bool workArea) const {
  return GetMonitorRect(GetMonitorIndexFromRect(r), out, workArea);
}

bool MonitorInfo::IsRectVisible(Rect const& r) const {
  return std::any_of(mMonitors.begin(), mMonitors.end(),
                     [&](Monitor const& m) { return m.workArea.Intersects(r); });
}

bool MonitorInfo::EnsureRectIsVisible(Rect* r, bool spanAllowed) const {
  // No rectangle or no monitors: nothing is changed and false is answered.
  if (!r || mMonitors.empty()) return false;
  // Already inside a single work area: left as is.
  for (Monitor const& m : mMonitors)
    if (m.workArea.Contains(*r)) return false;
  if (spanAllowed) {
    // Spanning monitors is fine as long as every part lies on one of them.
    long covered = 0;
    // Shared areas are summed over all work areas; reaching the rectangle's own area counts as
    // covered, and an empty rectangle never passes.
    for (Monitor const& m : mMonitors) covered += Area(m.workArea.Intersection(*r));
    if (covered >= Area(*r) && Area(*r) > 0) return false;
  }
  // Target is the work area sharing the most area, else, when nothing overlaps, the one nearest
  // the rectangle's centre.
  long best = -1, bestArea = 0;
  for (size_t i = 0; i < mMonitors.size(); ++i) {
    long a = Area(mMonitors[i].workArea.Intersection(*r));
    if (a > bestArea) bestArea = a, best = static_cast<long>(i);
  }
  if (best < 0) {
    long long bestD = -1;
    for (size_t i = 0; i < mMonitors.size(); ++i) {
      long long d = Distance2(mMonitors[i].workArea, r->Center());
      if (bestD < 0 || d < bestD) bestD = d, best = static_cast<long>(i);
    }
  }
  Rect const& wa = mMonitors[static_cast<size_t>(best)].workArea;
  Rect out = *r;
  // Size is clamped to the work area first, so the position clamps below never get a reversed
  // range. With a work area at left 0, width 1920, a rectangle at left 1800, width 400 ends at
  // left 1520.
  out.width = std::min(std::max(out.width, 0L), wa.width);
  out.height = std::min(std::max(out.height, 0L), wa.height);
  out.left = std::clamp(out.left, wa.left, wa.Right() - out.width);
  out.top = std::clamp(out.top, wa.top, wa.Bottom() - out.height);
  // The rectangle is written either way; the answer says whether it moved or shrank.
  bool changed = !(out == *r);
  *r = out;
  return changed;
}

void MonitorInfo::SaveToPropList(moxcore::proplist::PropList& list) const {
  // Sub-lists are named Monitor0, Monitor1 and so on in vector order; each rectangle is stored as
  // left, top, width, height.
  list.SetValue("MonitorCount", static_cast<std::uint32_t>(mMonitors.size()));
  for (size_t i = 0; i < mMonitors.size(); ++i) {
    Monitor const& m = mMonitors[i];
    moxcore::proplist::PropList* sub = list.NewSubList("Monitor" + std::to_string(i));
    sub->SetValue("Bounds", std::vector<long>{m.bounds.left, m.bounds.top, m.bounds.width, m.bounds.height});
    sub->SetValue("WorkArea",
                  std::vector<long>{m.workArea.left, m.workArea.top, m.workArea.width, m.workArea.height});
    sub->SetValue("Scale", m.scale);
  }
}

}  // namespace moxui::utility
