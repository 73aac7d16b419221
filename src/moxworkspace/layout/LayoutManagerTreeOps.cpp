// Changes to the shape of the tree: insertion, removal with or without a placeholder, reanimation,
// maximizing, replacing the tree and majorizing splitters.
#include <algorithm>
#include <unordered_set>

#include "moxworkspace/layout/Frame.h"
#include "moxworkspace/layout/FrameDataProxy.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/layout/Splitter.h"
#include "moxworkspace/layout/TreeWalk.h"

namespace moxworkspace::workspace {

using moxcore::geom::RectT;

namespace {

// Whether something of the subtree under a side would be shown, judged from the side marks alone.
bool SubtreeMarkedVisible(Splitter const* splitter) {
  return splitter->IsLeftOrTopSubtreeVisible() || splitter->IsRightOrBottomSubtreeVisible();
}

void SetSideVisible(Splitter* splitter, bool firstSide, bool visible) {
  if (firstSide) {
    splitter->SetLeftOrTopVisible(visible);
  } else {
    splitter->SetRightOrBottomVisible(visible);
  }
}

// Marks shown every side on the way from a splitter up to the first ancestor whose both sides are shown
// (or to the root), so that a frame just linked below hidden sides is laid out and counted as shown.
void MarkPathShown(Splitter* splitter) {
  LayoutManagerElement* previous = splitter;
  LayoutManagerElement* current = splitter->GetParent();
  while (!splitter->IsVisible() && current && current->AsSplitter()) {
    splitter = current->AsSplitter();
    SetSideVisible(splitter, splitter->GetLeftOrTop() == previous, true);
    previous = current;
    current = current->GetParent();
  }
}

}  // namespace

// A node is linked when every step up to the root splitter finds it in its parent's child slots.
static bool IsLinkedUnder(LayoutManagerElement const* node, Splitter const* root) {
  while (node) {
    LayoutManagerElement const* parent = node->GetParent();
    Splitter const* splitter = parent ? parent->AsSplitter() : nullptr;
    if (!splitter) return false;
    if (splitter->GetLeftOrTop() != node && splitter->GetRightOrBottom() != node) return false;
    if (splitter == root) return true;
    node = splitter;
  }
  return false;
}

Splitter* LayoutManager::FindVisibleParentSplitter(LayoutManagerElement* node, bool* isFirst) const {
  LayoutManagerElement* previous = node;
  LayoutManagerElement* current = node ? node->GetParent() : nullptr;
  while (current) {
    Splitter* splitter = current->AsSplitter();
    if (!splitter) return nullptr;
    if (splitter->IsVisible()) {
      if (isFirst) *isFirst = splitter->GetLeftOrTop() == previous;
      return splitter;
    }
    previous = current;
    current = current->GetParent();
  }
  return nullptr;
}

void LayoutManager::SetRootFrame(Frame* frame, RectT<long> const& area) {
  if (!frame) return;
  LayoutManagerElement* root = GetRoot();
  if (root && mRootSplitter->IsLeftOrTopSubtreeVisible()) return;
  if (IsLinkedUnder(frame, mRootSplitter)) return;
  if (root) {
    // Nothing of the old tree is shown: the new frame goes first and the old tree stays behind it, hidden.
    Splitter* splitter = new Splitter(this, false);
    splitter->SetPlacement(0.5f);
    mRootSplitter->SetLeftOrTop(splitter);
    mRootSplitter->SetLeftOrTopVisible(true);
    splitter->SetParent(mRootSplitter);
    splitter->SetLeftOrTop(frame);
    frame->SetParent(splitter);
    splitter->SetRightOrBottom(root);
    splitter->SetRightOrBottomVisible(false);
    root->SetParent(splitter);
  } else {
    mRootSplitter->SetLeftOrTop(frame);
    mRootSplitter->SetLeftOrTopVisible(true);
    frame->SetParent(mRootSplitter);
  }
  frame->SetLayoutManager(this);
  Layout(area, /*redistribute=*/false, /*refresh=*/true, /*keepPositions=*/false);
}

void LayoutManager::AddFrame(Frame* target, InsertionType type, Frame* newFrame) {
  if (!newFrame || newFrame == target) return;
  // A frame already in the tree moves: take it out first so that it is never linked twice.
  if (IsLinkedUnder(newFrame, mRootSplitter)) {
    RemoveFrame(newFrame, /*keepPlaceholder=*/false, /*bindFrame=*/false);
  }
  newFrame->SetLayoutManager(this);
  RefreshSubtree(mRootSplitter, /*clear=*/false);
  if (mMaximizedFrame) SetMaximizedFrame(nullptr);

  LayoutManagerElement* node = nullptr;
  Splitter* parent = nullptr;
  if (target && IsLinkedUnder(target, mRootSplitter)) {
    node = target;
    parent = target->GetParent()->AsSplitter();
  } else {
    // No target, or one that is not in this tree: split the root node.
    node = GetRoot();
    parent = mRootSplitter;
  }
  if (!node) {
    // An empty tree: the new frame becomes the root node.
    mRootSplitter->SetLeftOrTop(newFrame);
    mRootSplitter->SetLeftOrTopVisible(true);
    newFrame->SetParent(mRootSplitter);
    LayoutNewFrame(newFrame);
    return;
  }

  bool vertical = type == InsertionLeft || type == InsertionRight;
  Splitter* splitter = new Splitter(this, vertical);
  splitter->SetPlacement(0.5f);
  MajorizeSplitter(splitter);

  parent->ReplaceElement(node, splitter);
  node->SetParent(splitter);
  splitter->SetParent(parent);
  bool newFirst = type == InsertionTop || type == InsertionLeft;
  if (newFirst) {
    splitter->SetLeftOrTop(newFrame);
    splitter->SetRightOrBottom(node);
  } else {
    splitter->SetLeftOrTop(node);
    splitter->SetRightOrBottom(newFrame);
  }
  newFrame->SetParent(splitter);
  // A placeholder split off keeps lying on a hidden side.
  if (node->AsFrameDataProxy()) SetSideVisible(splitter, !newFirst, false);
  // The split node may have lain on hidden sides (a tree of placeholders only): the new frame is shown, and
  // so are the sides above it, the root's mark included.
  MarkPathShown(splitter);
  LayoutNewFrame(newFrame);
}

bool LayoutManager::LayoutNewFrame(Frame* frame) {
  if (!LayoutEnabled()) return true;
  if (!FindVisibleParentSplitter(frame)) {
    Layout(mContainingRect, /*redistribute=*/false, /*refresh=*/false, /*keepPositions=*/false);
    return false;
  }
  Splitter* top = FindVisibleParentSplitter(frame);
  Layout(mContainingRect, /*redistribute=*/false, /*refresh=*/true, /*keepPositions=*/false);
  Layout(mContainingRect, /*redistribute=*/true, /*refresh=*/false, /*keepPositions=*/true);
  MajorizeSplitter(top);

  Splitter* grand = nullptr;
  bool isFirstGrand = false;
  if (top != mRootSplitter) grand = FindVisibleParentSplitter(top, &isFirstGrand);

  bool isFirstFrame = false;
  if (Splitter* split = FindVisibleParentSplitter(frame, &isFirstFrame)) {
    // A provisional place on the frame's side of the line lets it pick its greatest snap size.
    bool axis = split->SplitAxis();
    RectT<long> provisional = split->GetLocation();
    long pixel = split->GetPixelPlacement();
    if (isFirstFrame) {
      provisional.SetLength(axis, pixel - provisional.Start(axis));
    } else {
      provisional.SetLength(axis, provisional.End(axis) - pixel);
      provisional.SetStart(axis, pixel);
    }
    LayoutManager* owner = frame->GetLayoutManager();
    if (owner == nullptr || owner->LayoutEnabled()) frame->SetSizeAndPos(ConstructFrameZones(provisional));
  }
  frame->SetConstraintSize(false);

  if (grand && grand != mRootSplitter) {
    LayoutSplitterChild(grand, top, /*redistribute=*/true, isFirstGrand, /*preferFirst=*/true,
                        /*keepPositions=*/false, /*updateNow=*/true, nullptr);
    return true;
  }
  FitNodeToRect(top, top->GetLocation(), mContainingRect, /*redistribute=*/true, /*preferFirst=*/true,
                /*keepPositions=*/false, nullptr);
  return true;
}

void LayoutManager::RemoveFrame(Frame* frame, bool keepPlaceholder, bool bindFrame) {
  if (!frame || !IsLinkedUnder(frame, mRootSplitter)) return;
  if (mMaximizedFrame) SetMaximizedFrame(nullptr);

  Splitter* parent = frame->GetParent()->AsSplitter();
  Splitter* grand = parent->GetParent() ? parent->GetParent()->AsSplitter() : nullptr;
  Splitter* visibleParent = FindVisibleParentSplitter(frame);
  Splitter* major = visibleParent ? FindMajorSplitter(visibleParent) : nullptr;

  if (keepPlaceholder) {
    bool isFirst = parent->GetLeftOrTop() == frame;
    TabDataList first, second, third;
    frame->GetTabData(first, second, third);
    FrameDataProxy* proxy = nullptr;
    if (bindFrame) {
      proxy = new FrameDataProxy(this, frame, second);
    } else {
      TabDataList all = first;
      all.insert(all.end(), second.begin(), second.end());
      all.insert(all.end(), third.begin(), third.end());
      proxy = new FrameDataProxy(this, all);
    }
    proxy->SetParent(parent);
    mReanimatableFrames.push_back(proxy);
    parent->ReplaceElement(frame, proxy);
    SetSideVisible(parent, isFirst, false);
    // The placeholder remembers the slot; the frame itself is no longer linked.
    frame->SetParent(nullptr);
  } else {
    bool isFirst = parent->GetLeftOrTop() == frame;
    LayoutManagerElement* other = isFirst ? parent->GetRightOrBottom() : parent->GetLeftOrTop();
    if (other && grand) {
      // The sibling takes the splitter's place; the side it lands on is shown only if it was shown before.
      bool otherShown = isFirst ? parent->IsRightOrBottomMarkedVisible() : parent->IsLeftOrTopMarkedVisible();
      bool parentFirstInGrand = grand->GetLeftOrTop() == parent;
      bool slotShown =
          parentFirstInGrand ? grand->IsLeftOrTopMarkedVisible() : grand->IsRightOrBottomMarkedVisible();
      grand->ReplaceElement(parent, other);
      other->SetParent(grand);
      SetSideVisible(grand, parentFirstInGrand, slotShown && otherShown);
      if (Splitter* otherSplitter = other->AsSplitter()) otherSplitter->SetLocation(parent->GetLocation());
      if (major == parent) major = other->AsSplitter() ? FindMajorSplitter(other->AsSplitter()) : nullptr;
      if (!parent->IsPreviewSplitter()) delete parent;
    } else {
      parent->ReplaceElement(frame, nullptr);
    }
    frame->SetParent(nullptr);
  }

  if (LayoutEnabled()) {
    Layout(mContainingRect, /*redistribute=*/false, /*refresh=*/true, /*keepPositions=*/false);
    if (major) {
      FitNodeToRect(major, major->GetLocation(), mContainingRect, /*redistribute=*/true,
                    /*preferFirst=*/true, /*keepPositions=*/false, nullptr);
    }
  }
}

FrameDataProxy* LayoutManager::FindFrameForReanimation(std::string const& tabType) {
  for (FrameDataProxy* proxy : mReanimatableFrames) {
    if (proxy->HasTabType(tabType)) return proxy;
  }
  return nullptr;
}

FrameDataProxy* LayoutManager::FindFrameForReanimation(Frame const* frame) {
  for (FrameDataProxy* proxy : mReanimatableFrames) {
    if (proxy->StandsFor(frame)) return proxy;
  }
  return nullptr;
}

void LayoutManager::ReanimateFrame(LayoutManagerElement* placeholder, Frame* frame) {
  FrameDataProxy* proxy = placeholder ? placeholder->AsFrameDataProxy() : nullptr;
  if (!proxy || !frame) return;
  auto listed = std::find(mReanimatableFrames.begin(), mReanimatableFrames.end(), proxy);
  if (listed == mReanimatableFrames.end()) return;
  if (mMaximizedFrame) SetMaximizedFrame(nullptr);
  // A frame that is still in the tree moves into the slot instead of being linked twice.
  if (IsLinkedUnder(frame, mRootSplitter)) RemoveFrame(frame, /*keepPlaceholder=*/false, /*bindFrame=*/false);

  Splitter* parent = proxy->GetParent() ? proxy->GetParent()->AsSplitter() : nullptr;
  if (!parent) return;
  bool isFirst = parent->GetLeftOrTop() == proxy;
  frame->SetParent(parent);
  frame->SetLayoutManager(this);
  parent->ReplaceElement(proxy, frame);
  SetSideVisible(parent, isFirst, true);
  MarkPathShown(parent);

  mReanimatableFrames.erase(listed);
  delete proxy;
}

void LayoutManager::SetMaximizedFrame(Frame* frame) {
  if (!frame) {
    mMaximizedFrame = nullptr;
    std::list<Frame*> hidden;
    hidden.swap(mFramesHiddenByMaximizing);
    for (Frame* shown : hidden) shown->ShowFrame(true);
    Layout(mContainingRect, /*redistribute=*/false, /*refresh=*/true, /*keepPositions=*/false);
    return;
  }
  std::vector<Frame*> frames = GetFrames();
  if (std::find(frames.begin(), frames.end(), frame) == frames.end()) return;
  if (mMaximizedFrame && mMaximizedFrame != frame) {
    // Switching straight to another frame: show the previous set again so that nothing stays hidden.
    for (Frame* shown : mFramesHiddenByMaximizing) shown->ShowFrame(true);
  }
  mMaximizedFrame = frame;
  mFramesHiddenByMaximizing.clear();
  for (Frame* other : frames) {
    if (other != frame && other->IsFrameShown()) {
      mFramesHiddenByMaximizing.push_back(other);
      other->ShowFrame(false);
    }
  }
  Layout(mContainingRect, /*redistribute=*/false, /*refresh=*/true, /*keepPositions=*/false);
}

void LayoutManager::SwapRoot(Splitter* newRootSplitter) {
  if (!newRootSplitter || newRootSplitter == mRootSplitter) return;
  if (mMaximizedFrame) {
    // The old tree goes: its frames come out of the maximized state without a layout.
    for (Frame* hidden : mFramesHiddenByMaximizing) hidden->ShowFrame(true);
    mFramesHiddenByMaximizing.clear();
    mMaximizedFrame = nullptr;
  }

  LayoutManagerElement* newTree = newRootSplitter->GetLeftOrTop();
  std::vector<Splitter*> const newSplitters = CollectUnder<Splitter>(newTree);
  std::vector<FrameDataProxy*> const newPlaceholders = CollectUnder<FrameDataProxy>(newTree);
  std::vector<Frame*> const newFrames = CollectUnder<Frame>(newRootSplitter);
  std::unordered_set<LayoutManagerElement*> kept(newSplitters.begin(), newSplitters.end());
  kept.insert(newPlaceholders.begin(), newPlaceholders.end());
  kept.insert(newFrames.begin(), newFrames.end());

  std::vector<Splitter*> const oldSplitters = CollectUnder<Splitter>(GetRoot());
  std::vector<Frame*> oldFrames = GetFrames();
  for (Frame* frame : oldFrames) {
    if (!kept.count(frame)) frame->SetParent(nullptr);
  }
  for (Splitter* splitter : oldSplitters) {
    if (!kept.count(splitter)) delete splitter;
  }
  for (FrameDataProxy* proxy : mReanimatableFrames) {
    if (!kept.count(proxy)) delete proxy;
  }
  mReanimatableFrames.clear();
  delete mRootSplitter;
  mRootSplitter = newRootSplitter;
  mRootSplitter->SetParent(nullptr);
  mReanimatableFrames.assign(newPlaceholders.begin(), newPlaceholders.end());
}

Splitter* LayoutManager::FindMajorSplitter(Splitter* splitter) {
  if (!splitter) return nullptr;
  LayoutManagerElement* parent = splitter->GetParent();
  Splitter* current = parent ? parent->AsSplitter() : nullptr;
  if (!current) return splitter;
  Splitter* candidate = nullptr;
  while (current && current->GetParent() && current->IsVertical() == splitter->IsVertical()) {
    candidate = current;
    current = current->GetParent()->AsSplitter();
  }
  return candidate ? candidate : splitter;
}

void LayoutManager::MajorizeSplitter(Splitter* splitter) {
  RefreshSubtree(mRootSplitter, /*clear=*/false);
  Splitter* major = FindMajorSplitter(splitter);
  if (!splitter || major == splitter) return;

  LayoutManagerElement* majorParent = major->GetParent();
  RectT<long> majorLocation = major->GetLocation();
  RefreshSubtree(major, /*clear=*/false);

  while (splitter->GetParent() != majorParent) {
    Splitter* parent = splitter->GetParent()->AsSplitter();
    Splitter* grand = parent->GetParent()->AsSplitter();
    LayoutManagerElement* moved = nullptr;
    // The side marks travel with the subtrees they describe.
    if (parent->GetLeftOrTop() == splitter) {
      moved = splitter->GetRightOrBottom();
      parent->SetLeftOrTop(moved);
      parent->SetLeftOrTopVisible(splitter->IsRightOrBottomMarkedVisible());
      splitter->SetRightOrBottom(parent);
      splitter->SetRightOrBottomVisible(SubtreeMarkedVisible(parent));
    } else {
      moved = splitter->GetLeftOrTop();
      parent->SetRightOrBottom(moved);
      parent->SetRightOrBottomVisible(splitter->IsLeftOrTopMarkedVisible());
      splitter->SetLeftOrTop(parent);
      splitter->SetLeftOrTopVisible(SubtreeMarkedVisible(parent));
    }
    grand->ReplaceElement(parent, splitter);
    splitter->SetParent(grand);
    parent->SetParent(splitter);
    if (moved) moved->SetParent(parent);
    RectT<long> location = splitter->GetLocation();
    splitter->SetLocation(parent->GetLocation());
    parent->SetLocation(location);
  }

  if (LayoutEnabled()) {
    FitNodeToRect(splitter, majorLocation, mContainingRect, /*redistribute=*/true, /*preferFirst=*/true,
                  /*keepPositions=*/true, nullptr);
    RefreshSubtree(splitter, /*clear=*/false);
  }
}

}  // namespace moxworkspace::workspace
