#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "moxcore/geom/Point.h"
#include "moxcore/geom/Rect.h"
#include "moxworkspace/layout/DropZone.h"
#include "moxworkspace/layout/FrameZones.h"
#include "moxworkspace/layout/SnapPoint.h"

namespace moxworkspace::workspace {

class LayoutManagerElement;
class LayoutManagerHostInterface;
class Frame;
class Splitter;
class FrameDataProxy;

// The layout tree of one top-level window: splitters as inner nodes, frames (one per panel group) and
// placeholders of removed frames as leaves. The manager owns its splitters and placeholders, never its
// frames. Windows use one of the variants (LayoutManagerV1, TouchLayoutManager), whose Layout does the
// work; the tree below the static border frames is laid out the same way by both.
class LayoutManager {
 public:
  // Where AddFrame puts the new frame relative to its target; for border frames, the window edge.
  enum InsertionType {
    InsertionTop = 0,
    InsertionLeft = 1,
    InsertionBottom = 2,
    InsertionRight = 3,
    InsertionCenter = 4,
  };

  // The cursor to show over dividing lines.
  enum CursorType {
    CursorNone = 0,
    CursorVerticalSplit = 1,
    CursorHorizontalSplit = 2,
    CursorCrossSplit = 3,
  };

  // Moves dividing lines while the user drags them; points are in layout coordinates.
  class Tracker {
   public:
    virtual ~Tracker() = default;
    virtual void BeginTracking(moxcore::geom::PointT<long> const& point) = 0;
    virtual void TrackTo(moxcore::geom::PointT<long> const& point) = 0;
    virtual void EndTracking() = 0;
  };

  explicit LayoutManager(LayoutManagerHostInterface* host);
  virtual ~LayoutManager();
  LayoutManager(LayoutManager const&) = delete;
  LayoutManager& operator=(LayoutManager const&) = delete;

  // ---- Layout (computation and the static border frames of the variants) ----
  virtual void Layout(moxcore::geom::RectT<long> const& area, bool redistribute, bool refresh,
                      bool keepPositions);
  virtual void SetStaticBorderFrame(Frame* frame, moxcore::geom::RectT<long> const& area, InsertionType type,
                                    bool layoutNow);
  virtual bool HasStaticBorderFrame(InsertionType type) const;
  virtual Frame* GetStaticBorderFrame(InsertionType type) const;
  virtual void RemoveStaticBorderFrame(Frame* frame, moxcore::geom::RectT<long> const& area, bool layoutNow);
  virtual InsertionType GetInsertionType(Frame const* frame);
  virtual void ChangeInsertionType(Frame* frame, InsertionType type);
  virtual void ShowAllBorderFrames(bool show, moxcore::geom::RectT<long> const& area, bool layoutNow);

  void ReLayout(bool redistribute, bool refresh, bool keepPositions);
  // A layout for a window whose area or scale has changed: a maximized frame takes the whole area as in
  // any layout, and the tree behind it is placed in the area too (with the visibility it had when the
  // frame was maximized), so that its lines stand where they will when the frame is put back, and where
  // a restore of the saved arrangement puts them (a restore places the tree, then maximizes). Lines left
  // at an old area would be saved against the minimums of the new one. Without a maximized frame this is
  // Layout.
  void LayoutForNewArea(moxcore::geom::RectT<long> const& area, bool redistribute, bool refresh);
  void FitNodeToRect(LayoutManagerElement* node, moxcore::geom::RectT<long> rect,
                     moxcore::geom::RectT<long> outer, bool redistribute, bool preferFirst,
                     bool keepPositions, moxcore::geom::PointT<long>* delta);
  void LayoutSplitterChild(Splitter* splitter, LayoutManagerElement* child, bool redistribute,
                           bool isFirstChild, bool preferFirst, bool keepPositions, bool updateNow,
                           moxcore::geom::PointT<long>* delta);
  // delta must not be null.
  void LayoutSplitterChildren(Splitter* splitter, bool redistribute, bool keepFirst, bool keepSecond,
                              moxcore::geom::PointT<long>* delta);
  FrameZones ConstructFrameZones(moxcore::geom::RectT<long> const& r) const;

  // ---- Accessors ----
  LayoutManagerHostInterface* GetHostInterface() const { return mHost; }
  Splitter* GetRootSplitter() const { return mRootSplitter; }
  moxcore::geom::RectT<long> const& GetContainingRect() const { return mContainingRect; }
  void SetContainingRect(moxcore::geom::RectT<long> const& rect) { mContainingRect = rect; }
  long GetBorderSize() const { return mBorderSize; }
  void SetBorderSize(long size) { mBorderSize = size; }
  long GetSplitterHalfWidth() const { return mSplitterHalfWidth; }
  void SetSplitterHalfWidth(long halfWidth) { mSplitterHalfWidth = halfWidth; }
  static long GetDefaultBorderSize() { return 1; }
  static long GetDefaultSplitterHalfWidth() { return 2; }
  long GetTabMinWidth() const;
  long GetTabMinHeight() const;
  bool LayoutEnabled() const;
  bool SplitterSnappingEnabled() const;
  bool GetUserAdjustingSplitter() const { return mUserAdjustingSplitter > 0; }
  void SetUserAdjustingSplitter(bool adjusting);
  Frame* GetMaximizedFrame() { return mMaximizedFrame; }
  Frame const* GetMaximizedFrame() const { return mMaximizedFrame; }
  bool HasMaximizedFrame() const { return mMaximizedFrame != nullptr; }
  bool IsTheMaximizedFrame(Frame* frame) const { return frame == mMaximizedFrame; }
  bool HasAnyReanimatableFrames() const { return !mReanimatableFrames.empty(); }
  std::list<FrameDataProxy*> const& GetReanimatableFrames() const { return mReanimatableFrames; }
  // The smallest area the window's layout fits in: the tree's minimum (or the maximized frame's); the
  // variants add what their bars take.
  virtual moxcore::geom::PointT<long> GetMinimumAreaSize() const;
  // Every frame of the tree in pre-order, shown or not; placeholders are not listed.
  std::vector<Frame*> GetFrames() const;
  // Every splitter below the root splitter whose both sides are visible, in pre-order.
  std::vector<Splitter*> GetSplitters() const;

  // ---- Neighbours ----
  // The shown frame nearest to frame on the other side of its parent's line: under each splitter there, a
  // frame directly below it before anything deeper, and the first side before the second when frame is
  // its parent's first child (else the second first). Null when frame has no parent splitter or nothing
  // beside it is shown.
  static Frame* FindNearestShownNeighbour(Frame const* frame);
  // How many frames under node (node itself included) are shown, not counting except.
  static long CountShownFrames(LayoutManagerElement* node, Frame const* except);

  // ---- Tree changes ----
  void SetRootFrame(Frame* frame, moxcore::geom::RectT<long> const& area);
  // A null target splits the root node.
  void AddFrame(Frame* target, InsertionType type, Frame* newFrame);
  // Lays the tree out around a freshly linked frame; false when it is not inside any visible split.
  bool LayoutNewFrame(Frame* frame);
  void RemoveFrame(Frame* frame, bool keepPlaceholder, bool bindFrame);
  FrameDataProxy* FindFrameForReanimation(std::string const& tabType);
  FrameDataProxy* FindFrameForReanimation(Frame const* frame);
  void ReanimateFrame(LayoutManagerElement* placeholder, Frame* frame);
  // Null restores the frames that maximizing hid.
  void SetMaximizedFrame(Frame* frame);
  // Replaces the whole tree; frames are not deleted.
  void SwapRoot(Splitter* newRootSplitter);
  Splitter* FindMajorSplitter(Splitter* splitter);
  void MajorizeSplitter(Splitter* splitter);

  // ---- Drop zones ----
  // The six zones of a frame; insets are top, left, bottom, right (at least four entries).
  std::vector<DropZone> GetDropZones(Frame* frame, moxcore::geom::RectT<long> const& frameRect,
                                     std::vector<long> const& insets);

  // ---- Splitter tracking ----
  // Replaces the holder's tracker; the holder stays empty when no line is under the point.
  void AcquireTracker(long x, long y, std::unique_ptr<Tracker>& holder);
  CursorType HitCheckCursor(long x, long y);
  std::vector<Splitter*> FindAllSplittersInSameRowCol(Splitter* splitter);
  void FindAdjacentSnapPoints(Splitter* tracked, bool vertical, long start, long end,
                              std::vector<Splitter*> const& excluded, std::vector<SnapPoint>& out);

  // ---- Previews ----
  // The frame rectangle newFrame would get from AddFrame(target, type, newFrame).
  moxcore::geom::RectT<long> PreviewAddFrame(Frame* target, InsertionType type, Frame* newFrame);
  // The frame rectangle neighbour (by default the sibling frame) would get after removing frame.
  moxcore::geom::RectT<long> PreviewRemoveFrame(Frame* frame, Frame* neighbour) const;

  // ---- Debugging aids ----
  // Empty when the tree is well formed, else one line per fault found.
  std::string CheckStructure() const;
  // True when the tree is well formed; the faults are available from CheckStructure.
  bool AssertStructureOK() const;
  void DumpToGraphvis(std::ostream& os);

  // Minimum, constraint and stretch answers of the nodes are remembered within one pass over the tree
  // while the cache is enabled (the default); disabling it recomputes them on every query.
  void SetSizeCacheEnabled(bool enabled) { mSizeCacheEnabled = enabled; }
  bool GetSizeCacheEnabled() const { return mSizeCacheEnabled; }

  // The pass stamp under which a node may remember an answer of the given kind, or 0 when it may not.
  enum SizeCacheKind { kCacheMinimum = 1, kCacheConstraint = 2, kCacheStretchy = 4 };
  std::uint64_t SizeCacheStamp(SizeCacheKind kind) const {
    return (mCacheKinds & kind) != 0 ? mCacheStamp : 0;
  }

  // Opens a pass over which the nodes' size answers may be remembered; nested scopes join the outer one.
  // Readers of a tree that changes nothing in it (saving it, say) open one too, so that each node's
  // minimum is worked out once rather than once for every line above it.
  class SizeCacheScope {
   public:
    SizeCacheScope(LayoutManager const* manager, unsigned kinds);
    ~SizeCacheScope();
    SizeCacheScope(SizeCacheScope const&) = delete;
    SizeCacheScope& operator=(SizeCacheScope const&) = delete;

   private:
    LayoutManager const* mManager;
    unsigned mPreviousKinds = 0;
    bool mOpened = false;
  };

 protected:
  // Builds a manager over an existing tree (previews, variants' CreateLayoutManager).
  LayoutManager(LayoutManager const& model, LayoutManagerHostInterface* host, Splitter* rootSplitter,
                moxcore::geom::RectT<long> const& containingRect);
  virtual LayoutManager* CreateLayoutManager(LayoutManager const& model, LayoutManagerHostInterface* host,
                                             Splitter* rootSplitter,
                                             moxcore::geom::RectT<long> const& containingRect) const;

  LayoutManagerElement* GetRoot() const;

  // Recomputes frames' constraint sizes and splitters' side visibility and saved state; answers whether
  // something of the subtree is shown.
  bool RefreshSubtree(LayoutManagerElement* node, bool clear);
  void FitSplitterToRect(Splitter* splitter, moxcore::geom::RectT<long> rect,
                         moxcore::geom::RectT<long> outer, bool redistribute, bool preferFirst,
                         bool keepPositions, moxcore::geom::PointT<long>* delta);
  void DistributeSplitterSpace(Splitter* splitter, moxcore::geom::RectT<long> const& location,
                               LayoutManagerElement* first, LayoutManagerElement* second, bool preferFirst,
                               moxcore::geom::PointT<long>* delta);
  static long LimitChangeToDelta(long delta, long change);
  Splitter* FindVisibleParentSplitter(LayoutManagerElement* node, bool* isFirst = nullptr) const;

  // What the static border frames of a window area leave for the tree; with place, the frames are also given
  // their zones. The base class has no border frames. The variants' Layout and the previews share it, so a
  // preview answers for the area the tree will really get.
  virtual moxcore::geom::RectT<long> LayoutStaticBorderFrames(moxcore::geom::RectT<long> const& area,
                                                              bool place) const;

  // Static border frames and the tree in what they leave: shared by the variants.
  void LayoutTree(moxcore::geom::RectT<long> const& remaining, bool redistribute, bool refresh,
                  bool keepPositions, moxcore::geom::PointT<long> delta);
  void FitTree(moxcore::geom::RectT<long> const& remaining, bool redistribute, bool refresh, bool keepPositions,
               moxcore::geom::PointT<long> delta);
  // Places the lines and frames of the tree in the area, with the visibility marks they have.
  void FitTreeNodes(moxcore::geom::RectT<long> const& remaining, bool redistribute, bool keepPositions,
                    moxcore::geom::PointT<long> delta);
  // The minimum size of every frame of the tree, in tree order.
  std::vector<moxcore::geom::PointT<long>> FrameMinimumSizes() const;

 private:
  friend class SplitterTrackerMark2;
  friend class PreviewSplitter;
  class PreviewScope;

  // The area the tree is laid out in: the containing rectangle less the static border frames.
  moxcore::geom::RectT<long> GetTreeArea() const;

  // Splitters under the point whose both sides are visible; none while a frame is maximized.
  std::vector<Splitter*> FindSplittersContainingPoint(long x, long y);

  LayoutManagerHostInterface* mHost;
  Splitter* mRootSplitter;
  moxcore::geom::RectT<long> mContainingRect;
  long mBorderSize;
  long mSplitterHalfWidth;
  int mUserAdjustingSplitter = 0;
  std::list<FrameDataProxy*> mReanimatableFrames;
  Frame* mMaximizedFrame = nullptr;
  std::list<Frame*> mFramesHiddenByMaximizing;

  bool mPlaceTreeBehindMaximized = false;  // set for the length of LayoutForNewArea
  bool mSizeCacheEnabled = true;
  mutable unsigned mCacheKinds = 0;
  mutable std::uint64_t mCacheStamp = 0;
};

}  // namespace moxworkspace::workspace
