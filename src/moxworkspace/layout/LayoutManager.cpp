#include "moxworkspace/layout/LayoutManager.h"

#include <algorithm>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "moxworkspace/layout/Frame.h"
#include "moxworkspace/layout/FrameDataProxy.h"
#include "moxworkspace/layout/LayoutManagerHostInterface.h"
#include "moxworkspace/layout/Splitter.h"

namespace moxworkspace::workspace {

using moxcore::geom::PointT;
using moxcore::geom::RectT;

namespace {

// Stamps are unique across managers so that a node moved between trees never reads a stale answer.
std::uint64_t gNextCacheStamp = 1;

void CollectFramesOf(LayoutManagerElement* node, std::vector<Frame*>& out) {
  if (!node) return;
  if (Frame* frame = node->AsFrame()) {
    out.push_back(frame);
  } else if (Splitter* splitter = node->AsSplitter()) {
    CollectFramesOf(splitter->GetLeftOrTop(), out);
    CollectFramesOf(splitter->GetRightOrBottom(), out);
  }
}

void CollectVisibleSplitters(LayoutManagerElement* node, std::vector<Splitter*>& out) {
  Splitter* splitter = node ? node->AsSplitter() : nullptr;
  if (!splitter) return;
  if (splitter->IsVisible()) out.push_back(splitter);
  CollectVisibleSplitters(splitter->GetLeftOrTop(), out);
  CollectVisibleSplitters(splitter->GetRightOrBottom(), out);
}

}  // namespace

LayoutManager::SizeCacheScope::SizeCacheScope(LayoutManager* manager, unsigned kinds) : mManager(manager) {
  if (!mManager->mSizeCacheEnabled || mManager->mCacheKinds == kinds) return;
  // A pass of another kind starts afresh, and the outer pass resumes afresh after it: answers
  // remembered under different rules are never mixed.
  mPreviousKinds = mManager->mCacheKinds;
  mManager->mCacheKinds = kinds;
  mManager->mCacheStamp = gNextCacheStamp++;
  mOpened = true;
}

LayoutManager::SizeCacheScope::~SizeCacheScope() {
  if (!mOpened) return;
  mManager->mCacheKinds = mPreviousKinds;
  mManager->mCacheStamp = mPreviousKinds != 0 ? gNextCacheStamp++ : 0;
}

LayoutManager::LayoutManager(LayoutManagerHostInterface* host)
    : mHost(host),
      mRootSplitter(new Splitter(this, false)),
      mBorderSize(GetDefaultBorderSize()),
      mSplitterHalfWidth(GetDefaultSplitterHalfWidth()) {}

LayoutManager::LayoutManager(LayoutManager const& model, LayoutManagerHostInterface* host,
                             Splitter* rootSplitter, RectT<long> const& containingRect)
    : mHost(host),
      mRootSplitter(rootSplitter ? rootSplitter : new Splitter(this, false)),
      mContainingRect(containingRect),
      mBorderSize(model.mBorderSize),
      mSplitterHalfWidth(model.mSplitterHalfWidth) {
  if (mRootSplitter->GetLayoutManager() != nullptr) mRootSplitter->SetLayoutManager(this);
}

LayoutManager::~LayoutManager() {
  // Frames outlive the tree (they belong to their panel groups): unlink them first.
  std::vector<Frame*> frames;
  CollectFramesOf(GetRoot(), frames);
  std::vector<Splitter*> splitters;
  CollectSplitters(GetRoot(), splitters);
  for (Frame* frame : frames) {
    if (frame->GetParent() && frame->GetParent()->AsSplitter()) frame->SetParent(nullptr);
  }
  for (Splitter* splitter : splitters) delete splitter;
  delete mRootSplitter;
  mRootSplitter = nullptr;
  for (FrameDataProxy* proxy : mReanimatableFrames) delete proxy;
  mReanimatableFrames.clear();
  mFramesHiddenByMaximizing.clear();
}

void LayoutManager::CollectSplitters(LayoutManagerElement* node, std::vector<Splitter*>& out) const {
  Splitter* splitter = node ? node->AsSplitter() : nullptr;
  if (!splitter) return;
  out.push_back(splitter);
  CollectSplitters(splitter->GetLeftOrTop(), out);
  CollectSplitters(splitter->GetRightOrBottom(), out);
}

void LayoutManager::CollectPlaceholders(LayoutManagerElement* node, std::vector<FrameDataProxy*>& out) const {
  if (!node) return;
  if (FrameDataProxy* proxy = node->AsFrameDataProxy()) {
    out.push_back(proxy);
  } else if (Splitter* splitter = node->AsSplitter()) {
    CollectPlaceholders(splitter->GetLeftOrTop(), out);
    CollectPlaceholders(splitter->GetRightOrBottom(), out);
  }
}

// ---- Variant hooks: the base lays nothing out and keeps no border frames ----

void LayoutManager::Layout(RectT<long> const&, bool, bool, bool) {}
void LayoutManager::SetStaticBorderFrame(Frame*, RectT<long> const&, InsertionType, bool) {}
bool LayoutManager::HasStaticBorderFrame(InsertionType) const {
  return false;
}
Frame* LayoutManager::GetStaticBorderFrame(InsertionType) const {
  return nullptr;
}
void LayoutManager::RemoveStaticBorderFrame(Frame*, RectT<long> const&, bool) {}
LayoutManager::InsertionType LayoutManager::GetInsertionType(Frame const*) {
  return InsertionTop;
}
void LayoutManager::ChangeInsertionType(Frame*, InsertionType) {}
void LayoutManager::ShowAllBorderFrames(bool, RectT<long> const&, bool) {}
LayoutManager* LayoutManager::CreateLayoutManager(LayoutManager const&, LayoutManagerHostInterface*,
                                                  Splitter*, RectT<long> const&) const {
  return nullptr;
}

// ---- Accessors ----

LayoutManagerElement* LayoutManager::GetRoot() const {
  return mRootSplitter ? mRootSplitter->GetLeftOrTop() : nullptr;
}

long LayoutManager::GetTabMinWidth() const {
  return mHost ? mHost->GetTabMinWidth() : 0;
}
long LayoutManager::GetTabMinHeight() const {
  return mHost ? mHost->GetTabMinHeight() : 0;
}
bool LayoutManager::LayoutEnabled() const {
  return mHost == nullptr || mHost->GetLayoutEnabled();
}
bool LayoutManager::SplitterSnappingEnabled() const {
  return mHost != nullptr && mHost->GetSplitterSnappingEnabled();
}

void LayoutManager::SetUserAdjustingSplitter(bool adjusting) {
  if (adjusting) {
    ++mUserAdjustingSplitter;
  } else if (mUserAdjustingSplitter > 0) {
    // An unpaired end must not drive the counter negative and lock the state.
    --mUserAdjustingSplitter;
  }
}

std::vector<Frame*> LayoutManager::GetFrames() const {
  std::vector<Frame*> frames;
  CollectFramesOf(GetRoot(), frames);
  return frames;
}

std::vector<Splitter*> LayoutManager::GetSplitters() const {
  std::vector<Splitter*> splitters;
  CollectVisibleSplitters(GetRoot(), splitters);
  return splitters;
}

// ---- Debugging aids ----

std::string LayoutManager::CheckStructure() const {
  std::ostringstream faults;
  if (!mRootSplitter) return "the layout manager has no root splitter\n";
  if (mRootSplitter->GetParent() != nullptr) faults << "the root splitter has a parent\n";
  if (mRootSplitter->GetRightOrBottom() != nullptr) faults << "the root splitter has a second child\n";
  if (mRootSplitter->GetLayoutManager() != this) faults << "the root splitter names another layout manager\n";

  std::unordered_set<LayoutManagerElement const*> visited;
  std::vector<FrameDataProxy const*> placeholders;
  std::vector<Frame const*> frames;
  long counter = 0;

  struct Walker {
    LayoutManager const* self;
    std::ostringstream& faults;
    std::unordered_set<LayoutManagerElement const*>& visited;
    std::vector<FrameDataProxy const*>& placeholders;
    std::vector<Frame const*>& frames;
    long& counter;

    void Walk(LayoutManagerElement const* node, Splitter const* parent, bool sideMarkedVisible,
              char const* side) {
      long id = ++counter;
      char const* kind = node->AsFrame()            ? "frame"
                         : node->AsSplitter()       ? "splitter"
                         : node->AsFrameDataProxy() ? "placeholder"
                                                    : "element";
      if (!visited.insert(node).second) {
        faults << kind << " #" << id << " is reached twice in the tree\n";
        return;
      }
      if (node->GetParent() != parent) {
        faults << kind << " #" << id << " (" << side << " child) does not name its splitter as parent\n";
      }
      if (node->GetLayoutManager() != self) faults << kind << " #" << id << " names another layout manager\n";
      if (Frame const* frame = node->AsFrame()) {
        frames.push_back(frame);
      } else if (FrameDataProxy const* proxy = node->AsFrameDataProxy()) {
        placeholders.push_back(proxy);
        if (sideMarkedVisible) faults << "placeholder #" << id << " lies on a side marked visible\n";
      } else if (Splitter const* splitter = node->AsSplitter()) {
        float stored = splitter->GetStoredPlacement();
        if (!(stored >= 0.0f && stored <= 1.0f)) {
          faults << "splitter #" << id << " stores placement " << stored << " outside 0 to 1\n";
        }
        float effective = splitter->GetPlacement();
        if (!(effective >= 0.0f && effective <= 1.0f)) {
          faults << "splitter #" << id << " has effective placement " << effective << " outside 0 to 1\n";
        }
        if (!splitter->GetLeftOrTop()) faults << "splitter #" << id << " has no first child\n";
        if (!splitter->GetRightOrBottom()) faults << "splitter #" << id << " has no second child\n";
        if (splitter->GetLeftOrTop()) {
          Walk(splitter->GetLeftOrTop(), splitter, splitter->IsLeftOrTopMarkedVisible(), "first");
        }
        if (splitter->GetRightOrBottom()) {
          Walk(splitter->GetRightOrBottom(), splitter, splitter->IsRightOrBottomMarkedVisible(), "second");
        }
      } else {
        faults << "element #" << id << " is neither a frame, a splitter nor a placeholder\n";
      }
    }
  };

  if (LayoutManagerElement const* root = GetRoot()) {
    Walker walker{this, faults, visited, placeholders, frames, counter};
    walker.Walk(root, mRootSplitter, mRootSplitter->IsLeftOrTopMarkedVisible(), "root");
  }

  std::unordered_set<FrameDataProxy const*> listed;
  for (FrameDataProxy const* proxy : mReanimatableFrames) {
    if (!listed.insert(proxy).second) faults << "a placeholder is listed twice as reanimatable\n";
  }
  for (FrameDataProxy const* proxy : placeholders) {
    if (listed.count(proxy) == 0)
      faults << "a placeholder of the tree is missing from the reanimatable list\n";
  }
  std::unordered_set<FrameDataProxy const*> inTree(placeholders.begin(), placeholders.end());
  for (FrameDataProxy const* proxy : listed) {
    if (inTree.count(proxy) == 0) faults << "a reanimatable placeholder is not in the tree\n";
  }
  if (mMaximizedFrame) {
    if (std::find(frames.begin(), frames.end(), mMaximizedFrame) == frames.end()) {
      faults << "the maximized frame is not in the tree\n";
    }
  } else if (!mFramesHiddenByMaximizing.empty()) {
    faults << "frames are listed as hidden by maximizing while no frame is maximized\n";
  }
  if (mUserAdjustingSplitter < 0) faults << "the user-adjusting counter is negative\n";
  return faults.str();
}

bool LayoutManager::AssertStructureOK() const {
  return CheckStructure().empty();
}

void LayoutManager::DumpToGraphvis(std::ostream& os) {
  os << "digraph MOXLayoutManager {\n";
  // Identifiers are pre-order numbers: deterministic and unique within one dump.
  std::unordered_map<LayoutManagerElement const*, long> ids;
  std::vector<LayoutManagerElement*> order;
  std::vector<LayoutManagerElement*> stack;
  if (LayoutManagerElement* root = GetRoot()) stack.push_back(root);
  while (!stack.empty()) {
    LayoutManagerElement* node = stack.back();
    stack.pop_back();
    if (!ids.emplace(node, static_cast<long>(ids.size()) + 1).second) continue;
    order.push_back(node);
    if (Splitter* splitter = node->AsSplitter()) {
      if (splitter->GetRightOrBottom()) stack.push_back(splitter->GetRightOrBottom());
      if (splitter->GetLeftOrTop()) stack.push_back(splitter->GetLeftOrTop());
    }
  }
  for (LayoutManagerElement* node : order) {
    long id = ids[node];
    if (node->AsFrame()) {
      os << id << " [shape=box,label=\"Frame\"];" << std::endl;
    } else if (Splitter* splitter = node->AsSplitter()) {
      RectT<long> const& loc = splitter->GetLocation();
      os << id << (splitter->IsVertical() ? " [label=\"V Split s:" : " [label=\"--H Split-- s:")
         << splitter->GetPixelPlacement() << " l:" << loc.left << " t:" << loc.top << " b:" << loc.Bottom()
         << " r:" << loc.Right() << "\"];" << std::endl;
      if (splitter->GetLeftOrTop()) os << id << " -> " << ids[splitter->GetLeftOrTop()] << ";\n";
      if (splitter->GetRightOrBottom()) os << id << " -> " << ids[splitter->GetRightOrBottom()] << ";\n";
    } else {
      os << id << " [shape=ellipse,style=dashed,label=\"Placeholder\"];" << std::endl;
    }
  }
  os << "}";
}

}  // namespace moxworkspace::workspace
