#pragma once

#include <map>

#include "moxworkspace/layout/LayoutManager.h"

namespace moxworkspace::workspace {

// The layout manager of ordinary windows: at most one static border frame per edge, the tree laid out
// in what the bars leave.
class LayoutManagerV1 : public LayoutManager {
 public:
  explicit LayoutManagerV1(LayoutManagerHostInterface* host);
  ~LayoutManagerV1() override;

  // With what the static border frames take.
  moxcore::geom::PointT<long> GetMinimumAreaSize() const override;
  void Layout(moxcore::geom::RectT<long> const& area, bool redistribute, bool refresh,
              bool keepPositions) override;
  // The centre type is ignored; setting null for an edge takes its bar away.
  void SetStaticBorderFrame(Frame* frame, moxcore::geom::RectT<long> const& area, InsertionType type,
                            bool layoutNow) override;
  bool HasStaticBorderFrame(InsertionType type) const override;
  Frame* GetStaticBorderFrame(InsertionType type) const override;

  // When set, the left bar is placed as a second top bar.
  void EnableLeftStaticBorderAsSecondTopFrame(bool enable) { mLeftStaticBorderAsSecondTopFrame = enable; }
  bool GetEnableLeftStaticBorderAsSecondTopFrame() const { return mLeftStaticBorderAsSecondTopFrame; }

 protected:
  LayoutManagerV1(LayoutManager const& model, LayoutManagerHostInterface* host, Splitter* rootSplitter,
                  moxcore::geom::RectT<long> const& containingRect);
  LayoutManager* CreateLayoutManager(LayoutManager const& model, LayoutManagerHostInterface* host,
                                     Splitter* rootSplitter,
                                     moxcore::geom::RectT<long> const& containingRect) const override;
  moxcore::geom::RectT<long> LayoutStaticBorderFrames(moxcore::geom::RectT<long> const& area,
                                                      bool place) const override;

 private:
  std::map<InsertionType, Frame*> mStaticBorderFrames;
  bool mLeftStaticBorderAsSecondTopFrame = false;
};

}  // namespace moxworkspace::workspace
