/*
 * Lays out a touch window from the edges inward. Static bars are kept per insertion side and
 * stacked in a fixed order: top, left, right, bottom, then secondary elements on the left. The
 * rectangle left over goes to every centre frame and to the splitter tree through LayoutTree. Each
 * add, remove or show call can relayout at once through Layout, which records the new containing
 * rect and the centre rect it found. LayoutStaticBorderFrames can also run without placing
 * anything, to measure the area left inside the bars.
 */
#include "moxworkspace/layout/TouchLayoutManager.h"

#include <algorithm>

#include "moxworkspace/layout/Frame.h"
#include "moxworkspace/layout/SecondaryUIFrame.h"

namespace moxworkspace::workspace {

using moxcore::geom::PointT;
using moxcore::geom::RectT;

TouchLayoutManager::TouchLayoutManager(LayoutManagerHostInterface* host) : LayoutManager(host) {}

TouchLayoutManager::TouchLayoutManager(LayoutManager const& model, LayoutManagerHostInterface* host,
                                       Splitter* rootSplitter, RectT<long> const& containingRect)
    : LayoutManager(model, host, rootSplitter, containingRect) {}

TouchLayoutManager::~TouchLayoutManager() = default;

LayoutManager* TouchLayoutManager::CreateLayoutManager(LayoutManager const& model,
                                                       LayoutManagerHostInterface* host,
                                                       Splitter* rootSplitter,
                                                       RectT<long> const& containingRect) const {
  // Only a touch model can be copied; any other kind of manager gives null.
  if (dynamic_cast<TouchLayoutManager const*>(&model) == nullptr) return nullptr;
  return new TouchLayoutManager(model, host, rootSplitter, containingRect);
}

void TouchLayoutManager::SetStaticBorderFrame(Frame* frame, RectT<long> const& area, InsertionType type,
                                              bool layoutNow) {
  // Appends without checking whether the frame is already listed under this or any other side;
  // later frames of a side sit further inward. operator[] creates the side's list on first use.
  mStaticBorderFrames[type].push_back(frame);
  // Relayout over the given area with keepPositions true.
  if (layoutNow) Layout(area, false, true, true);
}

bool TouchLayoutManager::HasStaticBorderFrame(InsertionType type) const {
  auto it = mStaticBorderFrames.find(type);
  return it != mStaticBorderFrames.end() && !it->second.empty();
}

void TouchLayoutManager::RemoveStaticBorderFrame(Frame* frame, RectT<long> const& area, bool layoutNow) {
  for (auto& entry : mStaticBorderFrames) {
    // The frame is looked for under every side, and only the first match in each side's list is
    // erased.
    auto it = std::find(entry.second.begin(), entry.second.end(), frame);
    if (it != entry.second.end()) entry.second.erase(it);
  }
  // Passes false for keepPositions, where adding passes true.
  if (layoutNow) Layout(area, false, true, false);
}

LayoutManager::InsertionType TouchLayoutManager::GetInsertionType(Frame const* frame) {
  for (auto const& entry : mStaticBorderFrames) {
    // Sides are searched in map order, that is by InsertionType value, so a frame listed under two
    // sides reports the lower one.
    if (std::find(entry.second.begin(), entry.second.end(), frame) != entry.second.end()) return entry.first;
  }
  // A frame under no side also reports InsertionTop, so the result cannot tell an unlisted frame
  // from a top bar.
  return InsertionTop;
}

void TouchLayoutManager::ChangeInsertionType(Frame* frame, InsertionType type) {
  // Removing first, without a layout, keeps the frame from being listed under both sides; one
  // layout over the current containing rect then places it at its new side.
  RemoveStaticBorderFrame(frame, GetContainingRect(), false);
  SetStaticBorderFrame(frame, GetContainingRect(), type, true);
}

void TouchLayoutManager::ShowAllBorderFrames(bool show, RectT<long> const& area, bool layoutNow) {
  for (auto& entry : mStaticBorderFrames) {
    for (Frame* frame : entry.second) {
      // Covers every side, InsertionCenter included; secondary elements are not shown or hidden
      // here.
      if (frame) frame->ShowFrame(show);
    }
  }
  if (layoutNow) Layout(area, false, true, true);
}

void TouchLayoutManager::SetSecondaryBorderFrame(SecondaryUIFrame* element, RectT<long> const& area,
                                                 InsertionType type, bool layoutNow) {
  // Same appending rule as SetStaticBorderFrame, without a duplicate check.
  mSecondaryBorderFrames[type].push_back(element);
  if (layoutNow) Layout(area, false, true, true);
}

void TouchLayoutManager::RemoveSecondaryBorderFrame(SecondaryUIFrame* element, RectT<long> const& area,
                                                    bool layoutNow) {
  for (auto& entry : mSecondaryBorderFrames) {
    // Erases every occurrence under every side, unlike RemoveStaticBorderFrame, which erases one
    // per side.
    entry.second.erase(std::remove(entry.second.begin(), entry.second.end(), element), entry.second.end());
  }
  if (layoutNow) Layout(area, false, true, false);
}

void TouchLayoutManager::Layout(RectT<long> const& area, bool redistribute, bool refresh,
                                bool keepPositions) {
  // Returns before anything is stored, so the containing rect and the last centre rect keep their
  // old values.
  if (!LayoutEnabled() || area.width <= 0 || area.height <= 0) return;
  RectT<long> const previous = GetContainingRect();
  // The size change since the last layout, read before SetContainingRect overwrites it: going from
  // 800x600 to 1024x768 gives (224, 168), which is handed to LayoutTree.
  PointT<long> delta(area.width - previous.width, area.height - previous.height);
  SetContainingRect(area);
  RectT<long> const r = LayoutStaticBorderFrames(area, true);
  mLastCentreFrame = r;
  auto centres = mStaticBorderFrames.find(InsertionCenter);
  if (centres != mStaticBorderFrames.end()) {
    for (Frame* frame : centres->second) {
      // Every centre frame gets the same inner rectangle, so they overlap.
      if (frame) frame->SetSizeAndPos(ConstructFrameZones(r));
    }
  }
  // The splitter tree fills the same inner rectangle the centre frames got.
  LayoutTree(r, redistribute, refresh, keepPositions, delta);
}

RectT<long> TouchLayoutManager::LayoutStaticBorderFrames(RectT<long> const& area, bool place) const {
  RectT<long> r = area;
  // A missing side gives null rather than inserting an empty list, which this const method could
  // not do.
  auto frames = [this](InsertionType type) -> std::vector<Frame*> const* {
    auto it = mStaticBorderFrames.find(type);
    return it == mStaticBorderFrames.end() ? nullptr : &it->second;
  };
  // With place false nothing moves; the walk only measures what the bars leave.
  auto put = [this, place](Frame* frame, RectT<long> const& zone) {
    if (place) frame->SetSizeAndPos(ConstructFrameZones(zone));
  };

  // Tops span the full width, lefts and rights the height left under the tops, and bottoms only
  // the width left between them. For area (0,0,1000,800) with a 40-high top, a 200-wide left and a
  // 30-high bottom: top (0,0,1000,40), left (0,40,200,760), bottom (200,770,800,30), leaving
  // (200,40,800,730).
  if (auto const* tops = frames(InsertionTop)) {
    for (Frame* frame : *tops) {
      if (!frame) continue;
      // A bar's thickness is its minimum size along the stacking direction. Nothing clamps it, so
      // bars larger than the area leave r with a negative height or width.
      long h = frame->GetMinimumSize().y;
      put(frame, RectT<long>(r.left, r.top, r.width, h));
      r.top += h;
      r.height -= h;
    }
  }
  if (auto const* lefts = frames(InsertionLeft)) {
    for (Frame* frame : *lefts) {
      if (!frame) continue;
      long w = frame->GetMinimumSize().x;
      put(frame, RectT<long>(r.left, r.top, w, r.height));
      r.left += w;
      r.width -= w;
    }
  }
  if (auto const* rights = frames(InsertionRight)) {
    for (Frame* frame : *rights) {
      if (!frame) continue;
      long w = frame->GetMinimumSize().x;
      // Rights stack inward from the current right edge; r.left stays and only the width shrinks.
      put(frame, RectT<long>(r.Right() - w, r.top, w, r.height));
      r.width -= w;
    }
  }
  if (auto const* bottoms = frames(InsertionBottom)) {
    for (Frame* frame : *bottoms) {
      if (!frame) continue;
      long h = frame->GetMinimumSize().y;
      // Bottoms stack upward from the current bottom edge the same way; r.top stays.
      put(frame, RectT<long>(r.left, r.Bottom() - h, r.width, h));
      r.height -= h;
    }
  }
  // Only secondary elements along the left edge are placed; the others are kept for the window.
  auto secondaryLeft = mSecondaryBorderFrames.find(InsertionLeft);
  if (secondaryLeft != mSecondaryBorderFrames.end()) {
    for (SecondaryUIFrame* element : secondaryLeft->second) {
      if (!element) continue;
      // The width is taken from the centre even when place is false, so measuring and placing
      // agree.
      long w = element->GetMinimumSize().x;
      if (place) element->SetSizeAndPos(ConstructFrameZones(RectT<long>(r.left, r.top, w, r.height)));
      r.left += w;
      r.width -= w;
    }
  }
  return r;
}

}  // namespace moxworkspace::workspace
