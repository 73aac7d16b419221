#pragma once

#include <boost/intrusive_ptr.hpp>

#include "moxcore/geom/Matrix.h"
#include "moxcore/geom/Point.h"
#include "moxcore/geom/Rect.h"
#include "moxui/drawbot/DrawContext.h"
#include "moxui/drawbot/SupplierInterface.h"
#include "moxworkspace/layout/Frame.h"
#include "moxworkspace/layout/FrameHostInterface.h"
#include "moxworkspace/layout/FrameZones.h"
#include "moxworkspace/model/native/OS_WorkspaceFrame.h"

namespace moxworkspace::workspace {

class TabPanel;
class TopLevelWindow;
class Workspace;

// The common base of every panel group: the window-side counterpart of one leaf of its window's layout
// tree. It owns that leaf, is placed by the tree through FrameHostInterface and remembers the zones of
// its last placement in its own coordinates.
class WorkspaceFrameBase : public FrameHostInterface, public OS_WorkspaceFrame {
 public:
  enum TabPosition { kTabsOnTop = 0, kTabsOnLeft = 1 };

  WorkspaceFrameBase(TopLevelWindow* window, moxcore::geom::RectT<long> const& rect);
  ~WorkspaceFrameBase() override;

  // ---- FrameHostInterface ----
  void SetSizeAndPos(FrameZones const& zones) override = 0;
  void ShowFrame(bool show) override;
  bool IsFrameShown() const override;
  moxcore::geom::PointT<long> GetMinimumSize() override = 0;
  void GetSnapSizes(std::vector<moxcore::geom::PointT<long>>& sizes) const override = 0;
  moxcore::geom::RectT<long> FrameRectToTabPanelRect(moxcore::geom::RectT<long> const& r) override = 0;
  moxcore::geom::RectT<long> FrameRectToTabWellRect(moxcore::geom::RectT<long> const& r) override = 0;
  moxcore::geom::RectT<long> GetTabPanelFrameGlobalRect() override = 0;
  moxcore::geom::RectT<long> GetFrameLocalRect() override = 0;
  moxcore::geom::RectT<long> GetTabWellGlobalRect() override = 0;
  void* GetHostData() override = 0;
  void DoGetTabData(TabDataList& visible, TabDataList& removed, TabDataList& hidden) const override = 0;

  // ---- Panels ----
  virtual moxcore::geom::RectT<long> GetTabPanelRect() const = 0;
  virtual void TabPanelNameChanged(TabPanel const& tab);
  virtual void TabColorChanged(TabPanel const& tab);
  virtual unsigned long GetTabCount() const = 0;
  virtual unsigned long GetFrontTabIndex() const = 0;
  // Null for an index at or beyond GetTabCount().
  virtual TabPanel* GetTabPanel(unsigned long index) const = 0;
  // Takes the panel out of the group; null when there is none at the index.
  virtual boost::intrusive_ptr<TabPanel> DetachTabPanel(unsigned long index) = 0;
  virtual TabPanel* GetFrontTabPanel() const = 0;
  virtual bool TabsAreReorderable() const = 0;
  virtual TabPosition GetTabPosition() const;

 protected:
  virtual moxcore::geom::Matrix GetScaleMatrix() const;
  virtual void DrawBorders(moxui::drawbot::Drawbot* drawbot) const;
  virtual void ConvertTabToFrameSize(moxcore::geom::PointT<long>& size) const;

 public:
  // Frame size to the size available to a panel (the edges, and in a tabbed group the tab strip).
  virtual void ConvertFrameToTabSize(moxcore::geom::PointT<long>& size) const;

  // ---- Queries ----
  TopLevelWindow* GetTopLevelWindow() const { return mTopLevelWindow; }
  Workspace* GetWorkspace() const { return mWorkspace; }
  Frame* GetLMFrame() { return &mLMFrame; }
  Frame const* GetLMFrame() const { return &mLMFrame; }
  // Zone 4: the frame inside its edges, in the group's own coordinates.
  moxcore::geom::RectT<long> GetFrameRect() const { return mZones[FrameZones::kInner]; }
  // Zone 5: the whole slot.
  moxcore::geom::RectT<long> GetTabContentRect() const { return mZones[FrameZones::kWhole]; }
  moxcore::geom::RectT<long> GetFrameZoneRect(unsigned long zone) const;
  FrameZones const& GetFrameZones() const { return mZones; }

  // ---- Framework overrides ----
  // Only a top-level window may hold a panel group.
  void UI_SetParent(moxui::ui::UI_Container* parent) override;
  moxui::drawbot::SupplierInterface* UI_GetDrawSupplier() const override;
  bool AllowFocusToAdvanceFromChildren() const override { return false; }

 protected:
  // The stroke around the focused panel, read once from the tab strip; rounded halves away from zero.
  static float GetFocusStrokeSize();
  static long GetRoundedFocusStrokeSize();
  // The group follows its parent window, however it came under it.
  void UI_ParentChanged(moxui::ui::UI_Container* oldParent) override;

  FrameZones mZones;
  Workspace* mWorkspace;
  TopLevelWindow* mTopLevelWindow;
  Frame mLMFrame;
};

}  // namespace moxworkspace::workspace
