#include <algorithm>
#include <cmath>

#include "moxworkspace/layout/DropZone.h"
#include "moxworkspace/layout/Frame.h"
#include "moxworkspace/layout/LayoutManager.h"

namespace moxworkspace::workspace {

using moxcore::geom::PointT;
using moxcore::geom::RectT;

namespace {

// How deep the edge zones reach into the panel area: a fifth of its smaller side, at most 50 pixels.
long EdgeZoneDepth(RectT<long> const& panelArea) {
  double depth = std::min(
      {50.0, 0.2 * static_cast<double>(panelArea.width), 0.2 * static_cast<double>(panelArea.height)});
  return depth > 0.0 ? static_cast<long>(depth) : 0;
}

}  // namespace

std::vector<DropZone> LayoutManager::GetDropZones(Frame* frame, RectT<long> const& frameRect,
                                                  std::vector<long> const& insets) {
  std::vector<DropZone> zones;
  if (frame == nullptr || frame->GetHostInterface() == nullptr) return zones;

  // Insets are top, left, bottom, right; a short list keeps clear of no edge it does not name.
  auto inset = [&insets](std::size_t k) { return k < insets.size() ? insets[k] : 0L; };
  long const insetTop = inset(0), insetLeft = inset(1), insetBottom = inset(2), insetRight = inset(3);

  RectT<long> const panel = frame->FrameRectToTabPanelRect(frameRect);
  long d = EdgeZoneDepth(panel);

  RectT<long> r = panel;
  r.left += insetLeft;
  r.width = std::max(0L, r.width - insetLeft - insetRight);
  r.height = std::max(0L, r.height - insetBottom);
  // When the insets leave less than two depths, the edge zones meet in the middle instead of crossing
  // over, so that every polygon stays simple and the centre never turns inside out.
  d = std::min({d, r.width / 2, r.height / 2});

  long const left = r.left, top = r.top, right = r.Right(), bottom = r.Bottom();
  using P = PointT<long>;
  zones.reserve(6);
  for (DropZone::DropType edge :
       {DropZone::DropTop, DropZone::DropLeft, DropZone::DropBottom, DropZone::DropRight}) {
    zones.emplace_back(this, DropZone::EdgeTrapezoid(edge, r, d), edge, frame);
  }
  zones.emplace_back(this,
                     std::vector<P>{{left + d, top + d},
                                    {right - d, top + d},
                                    {right - d, bottom - d},
                                    {left + d, bottom - d},
                                    {left + d, top + d}},
                     DropZone::DropCenter, frame);

  RectT<long> const well = frame->FrameRectToTabWellRect(frameRect);
  long const wellLeft = well.left + insetLeft;
  long const wellRight = std::max(wellLeft, well.Right() - insetRight);
  long const wellTop = std::min(well.top + insetTop, well.Bottom());
  zones.emplace_back(
      this,
      std::vector<P>{
          {wellLeft, wellTop}, {wellRight, wellTop}, {wellRight, well.Bottom()}, {wellLeft, well.Bottom()}},
      DropZone::DropTabWell, frame);
  return zones;
}

}  // namespace moxworkspace::workspace
