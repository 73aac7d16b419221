#include <memory>
#include <unordered_set>

#include "moxworkspace/layout/Frame.h"
#include "moxworkspace/layout/FrameHostProxy.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/layout/PreviewSplitter.h"
#include "moxworkspace/layout/ProxyMgrHostInterface.h"
#include "moxworkspace/layout/Splitter.h"
#include "moxworkspace/layout/TreeWalk.h"

namespace moxworkspace::workspace {

using moxcore::geom::RectT;

namespace {

// The copy of a real frame: the frame of the copied tree whose substitute host stands for its host. Only
// the copied part of the tree is searched.
Frame* FindCopy(LayoutManagerElement* node, Frame const* source) {
  if (!source || !source->GetHostInterface()) return nullptr;
  Frame* copy = nullptr;
  TreeWalk().Run(node, [&copy, source](LayoutManagerElement* each) {
    if (Frame* frame = each->AsFrame()) {
      auto* proxy = dynamic_cast<FrameHostProxy*>(frame->GetHostInterface());
      if (proxy && proxy->GetSource() == source->GetHostInterface()) copy = frame;
      return copy ? TreeWalk::Next::kStop : TreeWalk::Next::kChildren;
    }
    Splitter* splitter = each->AsSplitter();
    return splitter && splitter->IsPreviewSplitter() ? TreeWalk::Next::kChildren
                                                     : TreeWalk::Next::kSkipChildren;
  });
  return copy;
}

RectT<long> RecordedRect(Frame const* frame) {
  auto* proxy = frame ? dynamic_cast<FrameHostProxy*>(frame->GetHostInterface()) : nullptr;
  return proxy ? proxy->GetRecordedRect() : RectT<long>();
}

}  // namespace

// Everything one preview creates: the copied tree, its substitute hosts, the preview manager and its
// window. It is all freed together, whatever the tree operation did to the copy: a splitter it took out
// of the tree is freed here, and a frame is freed once, whichever splitter it ended up under.
class LayoutManager::PreviewScope {
 public:
  explicit PreviewScope(LayoutManager const& model)
      : mRootCopy(new PreviewSplitter(*model.GetRootSplitter())) {
    TreeWalk().Run(mRootCopy, [this](LayoutManagerElement* node) {
      Splitter* splitter = node->AsSplitter();
      if (splitter && splitter->IsPreviewSplitter()) {
        mCopiedSplitters.push_back(static_cast<PreviewSplitter*>(splitter));
      }
    });
    // Adding or removing a frame ends a maximized state first: the frames it hid count as shown.
    for (Frame* hidden : model.mFramesHiddenByMaximizing) {
      if (Frame* copy = FindCopy(mRootCopy->GetLeftOrTop(), hidden)) copy->ShowFrame(true);
    }
  }

  ~PreviewScope() {
    std::unordered_set<Splitter*> managed;
    if (mManager) {
      for (Splitter* splitter : CollectUnder<Splitter>(mManager->GetRootSplitter())) managed.insert(splitter);
    }
    // Frames go first, while every splitter they may still name is alive; each leaves an empty slot.
    for (PreviewSplitter* splitter : mCopiedSplitters) {
      for (Frame* frame : splitter->ReleaseOwnedFrames()) {
        FrameHostInterface* host = frame->GetHostInterface();
        delete frame;
        delete host;
      }
    }
    delete mSubstitute;
    delete mSubstituteHost;
    // The manager deletes the splitters still in its tree; those the tree operation took out are ours.
    delete mManager;
    for (PreviewSplitter* splitter : mCopiedSplitters) {
      if (managed.count(splitter) == 0) delete splitter;
    }
  }

  PreviewScope(PreviewScope const&) = delete;
  PreviewScope& operator=(PreviewScope const&) = delete;

  PreviewSplitter* RootCopy() const { return mRootCopy; }

  // The manager over the copy, of the model's own variant, laid out in the area the model's tree holds;
  // null when the model has no variant to copy.
  LayoutManager* CreateManager(LayoutManager const& model) {
    mManager = model.CreateLayoutManager(model, &mHost, mRootCopy, model.GetTreeArea());
    if (mManager) {
      TreeWalk().Run(mRootCopy, [this](LayoutManagerElement* node) { node->SetLayoutManager(mManager); });
    }
    return mManager;
  }

  Frame* CreateSubstitute(Frame const* source) {
    mSubstituteHost = new FrameHostProxy(source->GetHostInterface());
    // The dropped group will be shown wherever it lands.
    mSubstituteHost->ShowFrame(true);
    mSubstitute = new Frame(mManager, mSubstituteHost);
    return mSubstitute;
  }

 private:
  PreviewSplitter* mRootCopy;
  std::vector<PreviewSplitter*> mCopiedSplitters;
  ProxyMgrHostInterface mHost;
  LayoutManager* mManager = nullptr;
  Frame* mSubstitute = nullptr;
  FrameHostProxy* mSubstituteHost = nullptr;
};

RectT<long> LayoutManager::GetTreeArea() const {
  // The area the real operation lays the tree out in: the window's area less its static border frames,
  // whether anything of the tree is shown and whatever the tree held before a resize while maximized.
  return LayoutStaticBorderFrames(mContainingRect, false);
}

RectT<long> LayoutManager::PreviewAddFrame(Frame* target, InsertionType type, Frame* newFrame) {
  if (!newFrame || !newFrame->GetHostInterface() || newFrame == target || !mRootSplitter)
    return RectT<long>();
  PreviewScope scope(*this);
  LayoutManagerElement* copiedRoot = scope.RootCopy()->GetLeftOrTop();
  Frame* targetCopy = nullptr;
  if (target) {
    targetCopy = FindCopy(copiedRoot, target);
    if (!targetCopy) return RectT<long>();
  }
  // A group of this window that is dragged elsewhere in it leaves its old place first, as it does when
  // it is dropped.
  Frame* movedCopy = FindCopy(copiedRoot, newFrame);
  LayoutManager* preview = scope.CreateManager(*this);
  if (!preview) return RectT<long>();
  if (movedCopy) preview->RemoveFrame(movedCopy, false, false);
  Frame* substitute = scope.CreateSubstitute(newFrame);
  preview->AddFrame(targetCopy, type, substitute);
  return RecordedRect(substitute);
}

RectT<long> LayoutManager::PreviewRemoveFrame(Frame* frame, Frame* neighbour) const {
  if (!frame || frame == neighbour || !mRootSplitter) return RectT<long>();
  PreviewScope scope(*this);
  LayoutManagerElement* copiedRoot = scope.RootCopy()->GetLeftOrTop();
  Frame* frameCopy = FindCopy(copiedRoot, frame);
  if (!frameCopy) return RectT<long>();
  Frame* neighbourCopy = nullptr;
  if (neighbour) {
    neighbourCopy = FindCopy(copiedRoot, neighbour);
  } else if (Splitter* parent = frameCopy->GetParent() ? frameCopy->GetParent()->AsSplitter() : nullptr) {
    // By default the sibling frame, the one that takes the freed room.
    LayoutManagerElement* sibling =
        parent->GetLeftOrTop() == frameCopy ? parent->GetRightOrBottom() : parent->GetLeftOrTop();
    neighbourCopy = sibling ? sibling->AsFrame() : nullptr;
  }
  if (!neighbourCopy) return RectT<long>();
  LayoutManager* preview = scope.CreateManager(*this);
  if (!preview) return RectT<long>();
  preview->RemoveFrame(frameCopy, false, false);
  return RecordedRect(neighbourCopy);
}

}  // namespace moxworkspace::workspace
