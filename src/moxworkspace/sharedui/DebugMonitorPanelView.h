#pragma once

#include <map>
#include <string>
#include <vector>

#include "moxcore/debug/DebugDatabase.h"
#include "moxcore/geom/Point.h"
#include "moxcore/threads/QueueOnlyOnce.h"
#include "moxui/controls/UI_MultiColumnTree.h"
#include "moxui/controls/UI_StaticText.h"
#include "moxui/ui/UI_SubView.h"

namespace moxcore::proplist {
class PropList;
}

namespace moxworkspace::sharedui {

// The debug monitor's content: one row per category of the core debug services, and under each row
// the user opens, that category's information text, read again on the main thread every
// "DebugMonitorRefreshInterval" (100 by default). The refresh job belongs to the view: destroying the
// view cancels it, so a refresh never runs into a view that is gone.
class DebugMonitorPanelView : public moxui::ui::UI_SubView {
 public:
  static constexpr float kRowHeight = 18.0f;

  DebugMonitorPanelView();
  ~DebugMonitorPanelView() override;

  // The refresh interval setting, read again whenever the debug database changed.
  static long GetRefreshInterval();

  moxui::controls::UI_MultiColumnTree* GetTree() const { return mTree.get(); }
  std::vector<std::string> const& GetCategories() const { return mCategories; }
  // The row of a category; -1 when there is none.
  long GetRow(std::string const& category) const;
  moxui::controls::UI_StaticText* GetInfoText(long row) const;
  bool IsRefreshPending() const { return mRefreshJob.IsPending(); }
  std::uint64_t GetRefreshCount() const { return mRefreshes; }

  // Heights (as (0, h)) at which the view ends just below a row.
  void GetSnapSizes(std::vector<moxcore::geom::PointT<long>>& sizes) const;
  void SaveState(moxcore::proplist::PropList& state) const;
  void LoadState(moxcore::proplist::PropList const& state);

  // Reads the open, visible rows' texts now and queues the next refresh.
  void Refresh();

  void UI_SizeChanged(moxcore::geom::RectF const& oldRect) override;

 private:
  // Puts the category's current text into a row's text child and sizes the child to it.
  void UpdateRowText(long row);
  void SizeTextChild(moxui::controls::UI_StaticText& text) const;

  boost::intrusive_ptr<moxui::controls::UI_MultiColumnTree> mTree;
  std::vector<std::string> mCategories;  // by row
  std::map<std::string, long> mRows;
  moxcore::threads::QueueOnlyOnce mRefreshJob;
  std::uint64_t mRefreshes = 0;
};

}  // namespace moxworkspace::sharedui
