#pragma once

#include <string>

#include "moxworkspace/model/TabCreator.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/sharedui/DebugMonitorPanelView.h"

namespace moxworkspace::sharedui {

// The ready-made debug monitor panel: the categories of the core debug services, each opened to show
// its information text as it changes. Which categories are open is kept in the panel's state, one
// sub-list per category holding "IsOpen".
class DebugMonitorPanel : public workspace::TabPanel {
 public:
  DebugMonitorPanel(workspace::Workspace* workspace, workspace::WorkspaceFrameBase* frame);
  ~DebugMonitorPanel() override;

  // A new tab creator for the type; the caller registers it with its workspace, which owns it then.
  static workspace::TabCreator* CreateTabCreator();
  static std::string const& GetTabType();

  DebugMonitorPanelView* GetView() const { return mView.get(); }

  void UI_Draw(moxui::drawbot::DrawContext& dc) override;
  bool UI_SupportsDrawbot() const override { return true; }
  void UI_SizeChanged(moxcore::geom::RectF const& oldRect) override;

 private:
  void DoGetSnapSizes(std::vector<moxcore::geom::PointT<long>>& sizes) const override;
  void DoSaveStateData(moxcore::proplist::PropList* state) override;
  void DoLoadStateData(moxcore::proplist::PropList* state) override;

  boost::intrusive_ptr<DebugMonitorPanelView> mView;
};

}  // namespace moxworkspace::sharedui
