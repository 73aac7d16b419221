#pragma once

#include <string>

#include <boost/intrusive_ptr.hpp>

#include "moxui/controls/TabItemAction.h"
#include "moxworkspace/model/WorkspaceFrameBase.h"

namespace moxui::controls {
class UI_TablessDragger;
}  // namespace moxui::controls

namespace moxworkspace::workspace {

// How a window chooses the scale of its content; the library passes it on to the tabless groups it
// makes and keeps it with them.
enum class DPISelectionType { kDefault = 0, kSystem = 1, kPerMonitor = 2 };

// A panel group without a tab strip that holds at most one panel: the static elements of a window
// (tool bar, status bar and the other bars along its edges). A panel that may be torn off gets a narrow
// gripper down the group's left edge.
class TablessWorkspaceFrame : public WorkspaceFrameBase {
 public:
  // The width of the gripper strip.
  static constexpr float kGripperWidth = 8.0f;

  TablessWorkspaceFrame(TopLevelWindow* window, moxcore::geom::RectT<long> const& rect,
                        DPISelectionType dpiType);
  ~TablessWorkspaceFrame() override;

  // ---- FrameHostInterface ----
  void SetSizeAndPos(FrameZones const& zones) override;
  moxcore::geom::PointT<long> GetMinimumSize() override;
  void GetSnapSizes(std::vector<moxcore::geom::PointT<long>>& sizes) const override;
  moxcore::geom::RectT<long> FrameRectToTabPanelRect(moxcore::geom::RectT<long> const& r) override {
    return r;
  }
  moxcore::geom::RectT<long> FrameRectToTabWellRect(moxcore::geom::RectT<long> const& r) override {
    return r;
  }
  moxcore::geom::RectT<long> GetTabPanelFrameGlobalRect() override { return {}; }
  moxcore::geom::RectT<long> GetFrameLocalRect() override { return {}; }
  moxcore::geom::RectT<long> GetTabWellGlobalRect() override { return {}; }
  void* GetHostData() override { return this; }
  // A tabless group is never written as tabs.
  void DoGetTabData(TabDataList&, TabDataList&, TabDataList&) const override {}

  // ---- WorkspaceFrameBase ----
  moxcore::geom::RectT<long> GetTabPanelRect() const override { return mZones[FrameZones::kInner]; }
  unsigned long GetTabCount() const override { return mTab ? 1 : 0; }
  unsigned long GetFrontTabIndex() const override { return 0; }
  TabPanel* GetTabPanel(unsigned long index) const override;
  boost::intrusive_ptr<TabPanel> DetachTabPanel(unsigned long index) override;
  TabPanel* GetFrontTabPanel() const override;
  bool TabsAreReorderable() const override { return false; }

  virtual void AddTab(boost::intrusive_ptr<TabPanel>& tab);
  virtual void AddTab(std::string tabType);

  boost::intrusive_ptr<TabPanel> GetTab() const;
  bool IsRippable() const { return mRippable; }
  // Where the gripper is drawn, in the group's own coordinates; empty when it is not shown.
  moxcore::geom::RectT<float> GetGripperRect() const;

  // The gripper's callback: any action tears the element off into a floating window.
  void HandleTabItemAction(moxui::controls::TabItemAction action, unsigned long index,
                           moxcore::geom::RectT<long> const* rect);

  // ---- Framework overrides ----
  bool UI_SupportsDrawbot() const override { return true; }
  void UI_Draw(moxui::drawbot::DrawContext& dc) override;
  void UI_GetDrawSegments(std::vector<moxcore::geom::RectT<long>>& segments) override;
  void UI_ScaleChanged(float from, float to, moxcore::geom::RectF const& rect) override;

  DPISelectionType GetDPISelectionType() const { return mDPISelectionType; }

 private:
  moxui::controls::UI_TablessDragger* GetGripper() const;
  bool GripperShown() const;
  // Places the gripper and the panel in the group's current rectangle.
  void Place();

  boost::intrusive_ptr<TabPanel> mTab;
  bool mRippable = false;
  DPISelectionType mDPISelectionType;
};

}  // namespace moxworkspace::workspace
