/*
 * Declares the progress tab panel and its creator. The constructor is private, so the nested
 * TabCreator is the way to build one. The creator and the panel share GetTabType's "ProgressPanel"
 * as their type name.
 */
#pragma once

#include <memory>
#include <string>

#include "moxui/controls/UI_ControlsContainer.h"
#include "moxui/utility/ProgressCategoryContainerViewController.h"
#include "moxworkspace/model/TabCreator.h"
#include "moxworkspace/model/TabPanel.h"

namespace moxworkspace::sharedui {

// The ready-made progress panel: the application's running jobs (the framework's progress category
// container) shown by category, with a panel-menu command that clears the finished ones.
class ProgressPanel : public workspace::TabPanel {
 public:
  // Identifier of the single flyout command: PopulateFlyoutMenu appends it and DoFlyoutMenuCommand
  // matches it.
  static constexpr unsigned long kRemoveDoneJobs_id = 500;

  class TabCreator : public workspace::TabCreator {
   public:
    TabCreator() : workspace::TabCreator(ProgressPanel::GetTabType()) {}
    workspace::TabPanel* CreateTabPanel(workspace::Workspace* workspace,
                                        workspace::WorkspaceFrameBase* frame) const override;
  };

  ~ProgressPanel() override;

  static std::string GetTabType() { return "ProgressPanel"; }

  moxui::utility::ProgressCategoryContainerViewController* GetViewController() const { return mViewController.get(); }
  moxui::controls::UI_ControlsContainer* GetControlsContainer() const { return mControls.get(); }

  void PopulateFlyoutMenu(moxui::utility::OS_Menu& menu) override;
  bool DoFlyoutMenuCommand(unsigned long id) override;
  void UI_Draw(moxui::drawbot::DrawContext& dc) override;
  bool UI_SupportsDrawbot() const override { return true; }
  void UI_SizeChanged(moxcore::geom::RectF const& oldRect) override;

 private:
  ProgressPanel(workspace::Workspace* workspace, workspace::WorkspaceFrameBase* frame, std::u16string const& name,
                void (*eventFunction)(moxui::ui::OS_Event*));
  void DoGetSnapSizes(std::vector<moxcore::geom::PointT<long>>& sizes) const override;

  // Holds mControls.get() as a borrowed pointer. It is declared before mControls, so member
  // destruction by itself would release mControls first. The destructor resets this pointer before
  // that happens.
  std::unique_ptr<moxui::utility::ProgressCategoryContainerViewController> mViewController;
  boost::intrusive_ptr<moxui::controls::UI_ControlsContainer> mControls;
};

}  // namespace moxworkspace::sharedui
