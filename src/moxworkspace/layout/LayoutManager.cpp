/*
 * Holds the base of the window layout tree: a root splitter whose first child is the tree's root,
 * the splitters and placeholders it owns, the maximized frame and the frames maximizing hid. The
 * layout and border-frame hooks do nothing here and are left to the variants. A size-cache scope
 * hands out pass stamps under which nodes may remember size answers. Tree walks serve the
 * neighbour search, the frame and splitter lists, a structure check that reports faults as text
 * and a Graphviz dump. Teardown unlinks frames before deleting the splitters they point to.
 */
#include "moxworkspace/layout/LayoutManager.h"

#include <algorithm>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "moxworkspace/layout/Frame.h"
#include "moxworkspace/layout/FrameDataProxy.h"
#include "moxworkspace/layout/LayoutManagerHostInterface.h"
#include "moxworkspace/layout/Splitter.h"
#include "moxworkspace/layout/TreeWalk.h"

namespace moxworkspace::workspace {

using moxcore::geom::PointT;
using moxcore::geom::RectT;

namespace {

// Stamps are unique across managers so that a node moved between trees never reads a stale answer.
std::uint64_t gNextCacheStamp = 1;

}  // namespace

LayoutManager::SizeCacheScope::SizeCacheScope(LayoutManager const* manager, unsigned kinds)
    : mManager(manager) {
  // Nothing opens when caching is off or a pass of the same kinds is already running: the inner
  // scope joins it and its destructor does nothing.
  if (!mManager->mSizeCacheEnabled || mManager->mCacheKinds == kinds) return;
  // A pass of another kind starts afresh, and the outer pass resumes afresh after it: answers
  // remembered under different rules are never mixed.
  mPreviousKinds = mManager->mCacheKinds;
  mManager->mCacheKinds = kinds;
  // Stamps come from one counter shared by all managers and only grow, so a stamp is never
  // reissued.
  mManager->mCacheStamp = gNextCacheStamp++;
  mOpened = true;
}

LayoutManager::SizeCacheScope::~SizeCacheScope() {
  if (!mOpened) return;
  mManager->mCacheKinds = mPreviousKinds;
  // The outer pass gets a fresh stamp, not its old one. With outer kinds 1 at stamp 7, an inner
  // scope of kinds 3 runs at stamp 8, and closing it sets stamp 9, so nothing remembered at 7 or 8
  // is read again. With no outer pass the stamp returns to 0 and nothing is remembered.
  mManager->mCacheStamp = mPreviousKinds != 0 ? gNextCacheStamp++ : 0;
}

LayoutManager::LayoutManager(LayoutManagerHostInterface* host)
    : mHost(host),
      mRootSplitter(new Splitter(this, false)),
      mBorderSize(GetDefaultBorderSize()),
      mSplitterHalfWidth(GetDefaultSplitterHalfWidth()) {}

// Only the border size and splitter half width come from the model; the tree is the given root
// splitter or a fresh empty one.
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
  std::vector<Frame*> const frames = CollectUnder<Frame>(GetRoot());
  // Both lists are gathered before anything is deleted, since the walk reads the splitters.
  std::vector<Splitter*> const splitters = CollectUnder<Splitter>(GetRoot());
  for (Frame* frame : frames) {
    // Cutting the frame's parent keeps its destructor, which runs when its panel group goes, from
    // calling ReplaceElement on a deleted splitter.
    if (frame->GetParent() && frame->GetParent()->AsSplitter()) frame->SetParent(nullptr);
  }
  for (Splitter* splitter : splitters) delete splitter;
  delete mRootSplitter;
  mRootSplitter = nullptr;
  // Placeholders are deleted only through this list, which is why CheckStructure requires every
  // placeholder in the tree to be listed here.
  for (FrameDataProxy* proxy : mReanimatableFrames) delete proxy;
  mReanimatableFrames.clear();
  mFramesHiddenByMaximizing.clear();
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
// The base answers InsertionTop for every frame.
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
  // The tree's root is the root splitter's first child; null without a root splitter.
  return mRootSplitter ? mRootSplitter->GetLeftOrTop() : nullptr;
}

long LayoutManager::GetTabMinWidth() const {
  return mHost ? mHost->GetTabMinWidth() : 0;
}
long LayoutManager::GetTabMinHeight() const {
  return mHost ? mHost->GetTabMinHeight() : 0;
}
// With no host, layout counts as enabled but splitter snapping as disabled.
bool LayoutManager::LayoutEnabled() const {
  return mHost == nullptr || mHost->GetLayoutEnabled();
}
bool LayoutManager::SplitterSnappingEnabled() const {
  return mHost != nullptr && mHost->GetSplitterSnappingEnabled();
}

// Begins and ends nest as a count: after two begins and one end the user is still adjusting.
void LayoutManager::SetUserAdjustingSplitter(bool adjusting) {
  if (adjusting) {
    ++mUserAdjustingSplitter;
  } else if (mUserAdjustingSplitter > 0) {
    // An unpaired end must not drive the counter negative and lock the state.
    --mUserAdjustingSplitter;
  }
}

std::vector<Frame*> LayoutManager::GetFrames() const {
  return CollectUnder<Frame>(GetRoot());
}

std::vector<Splitter*> LayoutManager::GetSplitters() const {
  std::vector<Splitter*> splitters;
  TreeWalk().Run(GetRoot(), [&splitters](LayoutManagerElement* node) {
    Splitter* splitter = node->AsSplitter();
    // A splitter is listed only when IsVisible holds.
    if (splitter && splitter->IsVisible()) splitters.push_back(splitter);
  });
  return splitters;
}

// ---- Neighbours ----

Frame* LayoutManager::FindNearestShownNeighbour(Frame const* frame) {
  Splitter* parent = frame && frame->GetParent() ? frame->GetParent()->AsSplitter() : nullptr;
  if (!parent) return nullptr;
  // Which side frame sits on decides both the sibling searched and, below, which side of each
  // nested splitter counts as near.
  bool const frameFirst = parent->GetLeftOrTop() == frame;
  LayoutManagerElement* beside = frameFirst ? parent->GetRightOrBottom() : parent->GetLeftOrTop();
  auto shown = [frame](LayoutManagerElement* node) -> Frame* {
    Frame* candidate = node ? node->AsFrame() : nullptr;
    return candidate && candidate != frame && candidate->IsFrameShown() ? candidate : nullptr;
  };
  // A shown frame as the direct sibling is the nearest of all.
  if (Frame* found = shown(beside)) return found;
  // Under each splitter, a frame directly below it is nearer than anything deeper.
  Frame* found = nullptr;
  TreeWalk walk;
  // When frame is the second child the walk takes second sides first, so the parts nearest frame
  // are searched first.
  if (!frameFirst) walk.SecondSideFirst();
  walk.Run(beside, [&](LayoutManagerElement* node) {
    Splitter* splitter = node->AsSplitter();
    if (!splitter) return TreeWalk::Next::kChildren;
    // Near is the side of the nested splitter that faces frame: the first side when frame is on
    // the first side of its parent.
    LayoutManagerElement* near = frameFirst ? splitter->GetLeftOrTop() : splitter->GetRightOrBottom();
    LayoutManagerElement* far = frameFirst ? splitter->GetRightOrBottom() : splitter->GetLeftOrTop();
    found = shown(near);
    if (!found) found = shown(far);
    // Stops at the first splitter in walk order with a shown frame directly under it. If beside is
    // a single hidden frame, nothing is found.
    return found ? TreeWalk::Next::kStop : TreeWalk::Next::kChildren;
  });
  return found;
}

long LayoutManager::CountShownFrames(LayoutManagerElement* node, Frame const* except) {
  long count = 0;
  // Node itself is counted when it is a shown frame other than except.
  TreeWalk().Run(node, [&count, except](LayoutManagerElement* each) {
    Frame const* frame = each->AsFrame();
    if (frame && frame != except && frame->IsFrameShown()) ++count;
  });
  return count;
}

// ---- Debugging aids ----

std::string LayoutManager::CheckStructure() const {
  std::ostringstream faults;
  // Without a root splitter nothing else can be checked.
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
      // Ids are numbered in walk order, first side before second, and name the nodes in the fault
      // lines.
      long id = ++counter;
      char const* kind = node->AsFrame()            ? "frame"
                         : node->AsSplitter()       ? "splitter"
                         : node->AsFrameDataProxy() ? "placeholder"
                                                    : "element";
      // A node met twice is reported and not descended again, so a cycle cannot make the walk run
      // forever.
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
        // Placeholders must sit on hidden sides, so that layout never gives them space.
        if (sideMarkedVisible) faults << "placeholder #" << id << " lies on a side marked visible\n";
      } else if (Splitter const* splitter = node->AsSplitter()) {
        float stored = splitter->GetStoredPlacement();
        // The negated range test also reports NaN, which fails both comparisons.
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
    // The root is checked against the root splitter as parent and with that splitter's first-side
    // mark.
    walker.Walk(root, mRootSplitter, mRootSplitter->IsLeftOrTopMarkedVisible(), "root");
  }

  std::unordered_set<FrameDataProxy const*> listed;
  // The reanimatable list and the placeholders found in the tree must match one to one, without
  // duplicates in the list.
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
    // Frames are gathered whether shown or not, so a maximized frame only has to be linked into
    // the tree.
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
  // Nodes are numbered in a first walk and written in a second, so each edge can name its child's
  // number.
  std::vector<LayoutManagerElement*> order;
  // A node reached twice (a damaged tree) is listed once and not walked again.
  TreeWalk().Run(GetRoot(), [&](LayoutManagerElement* node) {
    // The first emplace for a node assigns the next number, one more than the count so far; a
    // repeat returns false and its children are skipped.
    if (!ids.emplace(node, static_cast<long>(ids.size()) + 1).second) return TreeWalk::Next::kSkipChildren;
    order.push_back(node);
    return TreeWalk::Next::kChildren;
  });
  for (LayoutManagerElement* node : order) {
    long id = ids[node];
    if (node->AsFrame()) {
      os << id << " [shape=box,label=\"Frame\"];" << std::endl;
    } else if (Splitter* splitter = node->AsSplitter()) {
      RectT<long> const& loc = splitter->GetLocation();
      os << id << (splitter->IsVertical() ? " [label=\"V Split s:" : " [label=\"--H Split-- s:")
         << splitter->GetPixelPlacement() << " l:" << loc.left << " t:" << loc.top << " b:" << loc.Bottom()
         << " r:" << loc.Right() << "\"];" << std::endl;
      // Children were numbered in the first walk, so their ids are already in the map.
      if (splitter->GetLeftOrTop()) os << id << " -> " << ids[splitter->GetLeftOrTop()] << ";\n";
      if (splitter->GetRightOrBottom()) os << id << " -> " << ids[splitter->GetRightOrBottom()] << ";\n";
    } else {
      // Any node that is neither frame nor splitter is drawn as a placeholder.
      os << id << " [shape=ellipse,style=dashed,label=\"Placeholder\"];" << std::endl;
    }
  }
  os << "}";
}

}  // namespace moxworkspace::workspace
