#pragma once

#include <memory>
#include <string>

#include "moxworkspace/model/TabCreator.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/WorkspaceBorderElement.h"

namespace moxworkspace::workspace {

// A panel that stands as a bar along a window edge and hosts one child view; it reports that child's
// size in whole pixels as its snap size, so that the bar is as thick as the child.
class WorkspaceBorderPanel : public TabPanel, public WorkspaceBorderElement {
 public:
  WorkspaceBorderPanel(Workspace* workspace, WorkspaceFrameBase* frame, bool wantsKeyboardFocus,
                       std::string tabType, std::u16string const& name,
                       void (*osEventFunc)(moxui::ui::OS_Event*) = nullptr, bool flag = false);
  ~WorkspaceBorderPanel() override;

  void SetSnapSize(moxcore::geom::PointT<long> const& size) { mSnapSize = size; }
  moxcore::geom::PointT<long> GetSnapSize() const { return mSnapSize; }
  // Takes the snap size from child 0's rectangle (its pixel-aligned extent); nothing without children.
  void OnChildRectChange();

  bool IsRippable() const override { return false; }

  void ChildAdded(moxui::ui::UI_Node* child) override;
  void ChildRemoved(moxui::ui::UI_Node* child) override;
  void UI_ScaleChanged(float from, float to, moxcore::geom::RectF const& rect) override;
  void UI_Show(bool show) override;
  bool UI_SupportsDrawbot() const override { return true; }
  bool UI_WantsKeyboardFocus() const override { return false; }
  void UI_Draw(moxui::drawbot::DrawContext& dc) override;

  // A creator of border panels for a tab type, for hosts that register one for "WindowBorder_Tab".
  class Creator : public TabCreator {
   public:
    explicit Creator(std::string tabType) : TabCreator(std::move(tabType)) {}
    TabPanel* CreateTabPanel(Workspace* workspace, WorkspaceFrameBase* frame) const override;
  };

 private:
  void DoGetSnapSizes(std::vector<moxcore::geom::PointT<long>>& sizes) const override;
  // Lays the panel's touch window out again when the bar's size changed.
  void Layout();

  moxcore::geom::PointT<long> mSnapSize;
  std::shared_ptr<std::function<void(moxcore::geom::RectF const&)>> mChildSizeHook;
  bool mLayingOut = false;
};

}  // namespace moxworkspace::workspace
