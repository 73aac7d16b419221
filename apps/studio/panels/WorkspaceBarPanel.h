#pragma once

#include <string>

#include "moxworkspace/model/TabCreator.h"
#include "moxworkspace/model/TabPanel.h"

namespace studio {

// The bar along the top of the main window that holds the workspaces popup. The popup belongs to the
// application and outlives the bar: a workspace switch makes a new bar, which takes the popup over.
class WorkspaceBarPanel : public moxworkspace::workspace::TabPanel {
 public:
  static constexpr char kType[] = "studio.workspacebar";
  static constexpr long kHeight = 32;

  WorkspaceBarPanel(moxworkspace::workspace::Workspace* workspace,
                    moxworkspace::workspace::WorkspaceFrameBase* frame);

  bool AllowClose() const override { return false; }
  bool UI_SupportsDrawbot() const override { return true; }
  void UI_Draw(moxui::drawbot::DrawContext& dc) override;
  void UI_SizeChanged(moxcore::geom::RectF const& oldRect) override;

 protected:
  void DoGetSnapSizes(std::vector<moxcore::geom::PointT<long>>& sizes) const override;

 private:
  void PlacePopup();
};

// Makes the bar; a closed bar is discarded, since the next workspace brings its own.
class WorkspaceBarCreator : public moxworkspace::workspace::TabCreator {
 public:
  WorkspaceBarCreator() : TabCreator(WorkspaceBarPanel::kType) {}
  moxworkspace::workspace::TabPanel* CreateTabPanel(
      moxworkspace::workspace::Workspace* workspace,
      moxworkspace::workspace::WorkspaceFrameBase* frame) const override {
    return new WorkspaceBarPanel(workspace, frame);
  }
  bool ObliteratesWhenClosed() const override { return true; }
};

}  // namespace studio
