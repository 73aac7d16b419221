/*
 * Declares the touch layout manager. It keeps its own per-side lists of bar frames and of
 * secondary elements, lays them out, and hands the area inside them to the base class's splitter
 * tree. Both lists are keyed by InsertionType, with InsertionCenter holding the frames that fill
 * the inner area.
 */
#pragma once

#include <map>
#include <vector>

#include "moxworkspace/layout/LayoutManager.h"

namespace moxworkspace::workspace {

class SecondaryUIFrame;

// The layout manager of touch windows: any number of bars per edge stacking inward, centre frames that
// all get the area inside the bars, and secondary border elements that are not frames.
class TouchLayoutManager : public LayoutManager {
 public:
  explicit TouchLayoutManager(LayoutManagerHostInterface* host);
  ~TouchLayoutManager() override;

  void Layout(moxcore::geom::RectT<long> const& area, bool redistribute, bool refresh,
              bool keepPositions) override;
  void SetStaticBorderFrame(Frame* frame, moxcore::geom::RectT<long> const& area, InsertionType type,
                            bool layoutNow) override;
  bool HasStaticBorderFrame(InsertionType type) const override;
  void RemoveStaticBorderFrame(Frame* frame, moxcore::geom::RectT<long> const& area, bool layoutNow) override;
  InsertionType GetInsertionType(Frame const* frame) override;
  void ChangeInsertionType(Frame* frame, InsertionType type) override;
  void ShowAllBorderFrames(bool show, moxcore::geom::RectT<long> const& area, bool layoutNow) override;

  // operator[] creates an empty list for a side not seen yet; edits through the returned reference
  // take effect only at the next Layout.
  std::vector<Frame*>& GetStaticBorderFrames(InsertionType type) { return mStaticBorderFrames[type]; }
  void SetSecondaryBorderFrame(SecondaryUIFrame* element, moxcore::geom::RectT<long> const& area,
                               InsertionType type, bool layoutNow);
  void RemoveSecondaryBorderFrame(SecondaryUIFrame* element, moxcore::geom::RectT<long> const& area,
                                  bool layoutNow);
  // The area left inside all bars at the last layout.
  moxcore::geom::RectT<long> GetLastCentreFrame() const { return mLastCentreFrame; }

 protected:
  // Used by CreateLayoutManager to build a manager from a model, a root splitter and its area.
  TouchLayoutManager(LayoutManager const& model, LayoutManagerHostInterface* host, Splitter* rootSplitter,
                     moxcore::geom::RectT<long> const& containingRect);
  LayoutManager* CreateLayoutManager(LayoutManager const& model, LayoutManagerHostInterface* host,
                                     Splitter* rootSplitter,
                                     moxcore::geom::RectT<long> const& containingRect) const override;
  // With place false it only returns the area left inside the bars and moves nothing.
  moxcore::geom::RectT<long> LayoutStaticBorderFrames(moxcore::geom::RectT<long> const& area,
                                                      bool place) const override;

 private:
  // Bars per side, in stacking order from the edge inward; InsertionCenter holds the centre
  // frames.
  std::map<InsertionType, std::vector<Frame*>> mStaticBorderFrames;
  // Set by each Layout call that is not skipped for an empty area or disabled layout.
  moxcore::geom::RectT<long> mLastCentreFrame;
  // Secondary elements per side; only the left list is ever laid out.
  std::map<InsertionType, std::vector<SecondaryUIFrame*>> mSecondaryBorderFrames;
};

}  // namespace moxworkspace::workspace
