/*
 * Builds a preview copy of a splitter subtree. Each child splitter is copied recursively, and each
 * frame becomes a new Frame whose host is a FrameHostProxy over the source frame's host. Any other
 * element leaves its slot null. Each splitter keeps the frames it copied in mOwnedFrames, and its
 * destructor deletes them with their proxy hosts unless ReleaseOwnedFrames has handed them over
 * first.
 */
#include "moxworkspace/layout/PreviewSplitter.h"

#include "moxworkspace/layout/Frame.h"
#include "moxworkspace/layout/FrameHostProxy.h"

namespace moxworkspace::workspace {

PreviewSplitter::PreviewSplitter(Splitter const& source)
    : Splitter(source.GetLayoutManager(), source.IsVertical()) {
  SetPlacement(source.GetPlacement());
  // Copies one child of the source; placeholders are left out, their slot stays empty.
  auto copyChild = [this](LayoutManagerElement const* child) -> LayoutManagerElement* {
    if (child == nullptr) return nullptr;
    LayoutManagerElement* copy = nullptr;
    if (Splitter const* splitter = child->AsSplitter()) {
      copy = new PreviewSplitter(*splitter);
    } else if (Frame const* frame = child->AsFrame()) {
      Frame* copiedFrame =
          new Frame(frame->GetLayoutManager(), new FrameHostProxy(frame->GetHostInterface()));
      mOwnedFrames.push_back(copiedFrame);
      copy = copiedFrame;
    }
    if (copy) copy->SetParent(this);
    return copy;
  };
  SetLeftOrTop(copyChild(source.GetLeftOrTop()));
  SetRightOrBottom(copyChild(source.GetRightOrBottom()));
}

PreviewSplitter::~PreviewSplitter() {
  for (Frame* frame : mOwnedFrames) {
    FrameHostInterface* host = frame->GetHostInterface();
    // The host is read before the frame is deleted, since it cannot be asked for afterwards.
    delete frame;
    delete host;
  }
}

std::vector<Frame*> PreviewSplitter::ReleaseOwnedFrames() {
  std::vector<Frame*> frames;
  // Swapping leaves mOwnedFrames empty, so the destructor then deletes nothing.
  frames.swap(mOwnedFrames);
  return frames;
}

}  // namespace moxworkspace::workspace
