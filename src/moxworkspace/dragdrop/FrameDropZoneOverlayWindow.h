#pragma once

#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "moxworkspace/dragdrop/DropZoneOverlayWindow.h"

namespace moxworkspace::workspace {

class WorkspaceFrame;

// The overlay over one panel group: its four edges, its centre and its tab strip, kept clear of the
// window's edge zones where those reach into the group.
class FrameDropZoneOverlayWindow : public DropZoneOverlayWindow {
 public:
  // frameRect is the group's global frame rectangle; exclusions are top, left, bottom, right.
  FrameDropZoneOverlayWindow(TabDragger* dragger, Point const& point, Rect const& frameRect,
                             std::vector<long> const& exclusions, WorkspaceFrame* group, bool viewOnly);
  ~FrameDropZoneOverlayWindow() override;

  WorkspaceFrame* GetRootFrame() const { return mGroup.get(); }

  // Where the overlay of a group lies: the frame less a 1-pixel rim, less the exclusions.
  static Rect OverlayRectFor(Rect const& frameRect, std::vector<long> const& exclusions);

 private:
  boost::intrusive_ptr<WorkspaceFrame> mGroup;
};

}  // namespace moxworkspace::workspace
