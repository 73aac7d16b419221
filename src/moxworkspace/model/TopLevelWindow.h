#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "moxcore/geom/Point.h"
#include "moxcore/geom/Rect.h"
#include "moxui/drawbot/DrawContext.h"
#include "moxui/drawbot/SupplierInterface.h"
#include "moxui/ui/KeyboardEvent.h"
#include "moxui/ui/UI_Node.h"
#include "moxworkspace/layout/DropZone.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/model/TablessWorkspaceFrame.h"
#include "moxworkspace/model/native/OS_TopLevelWindow.h"

namespace moxworkspace::workspace {

class DropZoneOverlayWindow;
class EdgeDropZoneOverlayWindow;
class FrameDropZoneOverlayWindow;
class Frame;
class OS_OverlayWindow;
class OS_WorkspaceFrame;
class Splitter;
class TabDragger;
class TabPanel;
class Workspace;
class WorkspaceFrame;
class WorkspaceFrameBase;

// Node changes a top-level window sends down its views when its part in a drag changes.
namespace windowchange {
// The window was made to carry dragged panels.
inline constexpr long kBecameDragSource = 5;
// The window that carried dragged panels stays as a floating window.
inline constexpr long kBecamePermanent = 6;
static_assert(kBecameDragSource >= moxui::ui::nodechange::kFirstUserNodeChange);
}  // namespace windowchange

// One window of the workspace: the application's main window, a floating window of panels, or the
// interim window that carries panels while they are dragged. It hosts the window's panel groups as
// children and lays them out with its own layout manager.
class TopLevelWindow : public OS_TopLevelWindow {
 public:
  using Rect = moxcore::geom::RectT<long>;
  using Point = moxcore::geom::PointT<long>;
  using InsertionType = LayoutManager::InsertionType;
  using FramePtr = boost::intrusive_ptr<WorkspaceFrame>;
  using TabPtr = boost::intrusive_ptr<TabPanel>;
  using HiddenFrameList = std::list<FramePtr>;

  enum MegaZoomType {
    // The window takes the monitor's rectangle.
    kMegaZoomWindow = 0,
    // The window grows so that its content covers the monitor.
    kMegaZoomContent = 1,
    // The single panel gets its preferred size, centred on the monitor.
    kMegaZoomPreferredSize = 2,
  };

  // The main window.
  TopLevelWindow(Workspace* workspace, void (*osEventFunc)(moxui::ui::OS_Event*), bool applyScaling);
  // A floating or interim window; without a rectangle it is placed at (100, 100) and is 640 x 480.
  TopLevelWindow(Workspace* workspace, bool interim, Rect const* rect,
                 void (*osEventFunc)(moxui::ui::OS_Event*), bool applyScaling);
  ~TopLevelWindow() override;

  // ---- LayoutManagerHostInterface ----
  bool GetSplitterSnappingEnabled() override;
  bool GetLayoutEnabled() override;
  long GetTabMinHeight() override;
  long GetTabMinWidth() override;
  // Keeps the native window's smallest client size with what the laid-out tree needs.
  void TreeLaidOut() override;
  // While one exists the window's minimum size is left alone (a restore rebuilding the tree, whose
  // groups still have their old window's scale); the last one to go applies it.
  class MinimumSizeHold {
   public:
    explicit MinimumSizeHold(TopLevelWindow& window) : mWindow(window) { ++mWindow.mMinimumSizeHolds; }
    ~MinimumSizeHold() {
      if (--mWindow.mMinimumSizeHolds == 0) mWindow.TreeLaidOut();
    }
    MinimumSizeHold(MinimumSizeHold const&) = delete;
    MinimumSizeHold& operator=(MinimumSizeHold const&) = delete;

   private:
    TopLevelWindow& mWindow;
  };

  // ---- Window ----
  virtual void ConstructWindow(Rect const* rect);
  // Keeps the interim window under the pointer during a drag.
  virtual void SetDragPosition(Point const& point, bool wholeGroup);
  virtual void MakePermanent();
  virtual void Activate(bool focusPanel);

  // ---- Panel groups ----
  virtual FramePtr CreateWorkspaceFrame(std::vector<TabPtr>& tabs);
  virtual FramePtr CreateWorkspaceFrame(std::vector<std::string>& tabTypes);
  virtual FramePtr CreateWorkspaceFrame(TabPtr tab);
  virtual FramePtr CreateWorkspaceFrame(std::string const& tabType);
  virtual FramePtr CreateWorkspaceFrame(Rect const& rect);
  virtual FramePtr CreateWorkspaceFrame();
  virtual boost::intrusive_ptr<TablessWorkspaceFrame> CreateTablessFrame(Rect const& rect,
                                                                         DPISelectionType dpiType);
  virtual void SetRootFrame(FramePtr frame, bool show);
  // The flags: show the window, size the window to the new panel's greatest snap size.
  virtual FramePtr CreateRootFrame(std::string const& tabType, bool show, bool sizeToSnap);
  virtual FramePtr CreateRootFrame(TabPtr tab, bool show);
  virtual FramePtr CreateRootFrame(std::vector<std::string>& tabTypes, bool show);
  virtual FramePtr CreateRootFrame(std::vector<TabPtr>& tabs, bool show);
  // The first shown group; when none is shown the last group; null without groups.
  virtual WorkspaceFrame* GetRootFrame() const;
  virtual unsigned long GetFrameCount() const;
  virtual WorkspaceFrame* GetFrame(unsigned long index) const;
  virtual FramePtr AddTabbedFrame(WorkspaceFrameBase* base, FramePtr frame, InsertionType type);
  virtual FramePtr AddTabbedFrame(WorkspaceFrameBase* base, std::string const& tabType, InsertionType type);
  virtual FramePtr AddTabbedFrame(WorkspaceFrameBase* base, std::vector<TabPtr>& tabs, TabPanel* front,
                                  InsertionType type);
  // Takes a group out of the layout and the children; with keep, a group that still has hidden panels
  // is kept in the hidden list and its place in the tree is remembered.
  virtual void RemoveFrame(boost::intrusive_ptr<OS_WorkspaceFrame> frame, bool keep);

  WorkspaceFrame* GetFrameFromLMFrame(Frame const* frame) const;
  // The shown group whose global rectangle, less a 1-pixel rim, holds the global point.
  WorkspaceFrame* GetFrameFromPos(Point const& globalPoint) const;
  TabPanel* GetLastTouchedTabPanel() const;
  // Replaces the layout with a tree built elsewhere and adopts its groups; with removeOthers, groups
  // that the new tree does not name leave the window.
  void ResetRootFrame(Splitter* rootSplitter, std::vector<FramePtr>& frames, bool removeOthers);
  // Closes every panel the ordinary way (keep: only panels whose type obliterates when closed).
  void RemoveTabPanels(bool keep);
  // Discards every panel, hidden panel and group without the ordinary closing.
  void DestroyTabPanels();

  // ---- Hidden groups ----
  void AddHiddenFrame(FramePtr const& frame);
  HiddenFrameList::const_iterator HiddenFramesBegin() const { return mHiddenFrames.begin(); }
  HiddenFrameList::const_iterator HiddenFramesEnd() const { return mHiddenFrames.end(); }
  HiddenFrameList const& GetHiddenFrames() const { return mHiddenFrames; }
  void DestroyHiddenFrames();

  // ---- Reanimation ----
  bool HasReanimatableFrames() const;
  bool CanReanimateFrame(std::string const& tabType);
  bool CanReanimateFrame(TabPtr const& tab) const;
  bool ReanimateFrame(TabPtr const& tab);
  bool ReanimateFrame(std::string const& tabType);

  // ---- Static elements ----
  bool HasStaticElement(InsertionType const& type) const;
  TabPanel* GetStaticElement(InsertionType const& type) const;
  void SetStaticElement(TabPtr& tab, InsertionType const& type, bool layoutNow);
  void SetStaticElement(std::string const& tabType, InsertionType const& type, bool layoutNow);
  void RemoveStaticElement(InsertionType const& type, bool layoutNow);

  // ---- Mega-zoom ----
  virtual bool CanMegaZoom() const;
  Rect GetMegaZoomMonitor(bool firstMonitor);
  bool IsMegaZoomedToPreferredSize() const;
  bool IsMegaZoomedToWindow() const;
  void MegaZoomToggle(bool firstMonitor);
  void MegaZoom(MegaZoomType type, bool firstMonitor, Rect const* monitor);
  // Moves and sizes the window so that the root group's front panel gets the global rectangle.
  void SetToGlobalTabSize(Rect const& globalRect);

  // ---- Drop zones ----
  // The window's edge zone of a type in global coordinates; hitTest asks for the narrower hit area.
  void GetEdgeDropZoneRect(DropZone::DropType type, Rect& rect, bool hitTest) const;
  DropZone::DropType GetEdgeDropZone(Point const& globalPoint, Rect& rect, std::vector<Point>& polygon) const;
  // How far the window's edge zones reach into a group's global rectangle (top, left, bottom, right).
  void CalculateDropZoneExclusionsForEdges(Rect const& frameGlobalRect, std::vector<long>& exclusions) const;
  virtual DropZoneOverlayWindow* CreateDropZoneOverlay(TabDragger* dragger, Point const& point,
                                                       WorkspaceFrame* target);
  virtual DropZoneOverlayWindow* CreateEdgeDropZoneOverlay(TabDragger* dragger, Point const& point);
  virtual DropZoneOverlayWindow* CreateFrameDropZoneOverlay(TabDragger* dragger, Point const& point,
                                                            WorkspaceFrame* target);
  DropZoneOverlayWindow* GetDropZoneOverlay() const;
  EdgeDropZoneOverlayWindow* GetEdgeDropZoneOverlay() const;
  FrameDropZoneOverlayWindow* GetFrameDropZoneOverlay() const;
  void DestroyDropZoneOverlay();

  // ---- Identity ----
  bool IsMain() const { return mMain; }
  bool IsInterim() const { return mInterim; }
  bool AcceptsTabs() const { return mAcceptsTabs; }
  void SetAcceptsTabs(bool accepts) { mAcceptsTabs = accepts; }
  Workspace* GetWorkspace() const { return mWorkspaceModel; }
  // Null once the window has closed.
  LayoutManager* GetLayoutManager() const { return mLayoutManager.get(); }

  // The groups of the window in child order (tabless groups are not among them).
  std::vector<WorkspaceFrame*> GetFrames() const;

  // The modifier key that inverts splitter snapping while it is held.
  static constexpr unsigned kSnappingToggleModKey = moxui::ui::ModKeys::kAlt;

  // ---- Framework overrides ----
  bool UI_DoCursor(moxui::ui::UI_Node* node, moxcore::geom::PointF const& local, unsigned modKeys) override;
  void UI_SizeChanged(moxcore::geom::RectF const& oldRect) override;
  void UI_ScaleChanged(float from, float to, moxcore::geom::RectF const& rect) override;
  void UI_ActivationChanged(moxui::ui::WindowActivation activation) override;
  void UI_DuringClose() override;
  bool UI_IsRootViewOpaque() const override;
  moxui::drawbot::SupplierInterface* UI_GetDrawSupplier() const override;
  bool UI_SupportsDrawbot() const override { return true; }
  void UI_Draw(moxui::drawbot::DrawContext& dc) override;
  // The regions the window paints itself, in its own coordinates.
  void UI_GetDrawSegments(std::vector<Rect>& segments) override;

 protected:
  void ApplyConstructionScaling();
  TablessWorkspaceFrame* GetBorderFrame(InsertionType const& type) const;
  WorkspaceFrame* HasSingleWorkspaceFrame() const;
  Point GetSingleWorkspaceFramePreferredTabSize() const;
  bool CanZoomToPreferredPanelSize() const;
  // Puts another layout manager variant in place of the one the constructor made (touch windows), with
  // this window's scaled splitter width and border size.
  void ReplaceLayoutManager(std::unique_ptr<LayoutManager> manager);

 private:
  void CommonConstruction(void (*osEventFunc)(moxui::ui::OS_Event*), bool applyScaling);
  // The window's local rectangle less the static border frames.
  Rect GetAreaInsideStaticFrames() const;
  // Makes the group a child of this window and of this window's tree.
  void AdoptFrame(WorkspaceFrameBase* frame);
  void AddFrameToLayout(WorkspaceFrameBase* base, WorkspaceFrame* frame, InsertionType type);
  void PlaceReanimatedFrame(WorkspaceFrame* frame);
  // Placeholders standing for a group that goes away keep their tab data but forget the group.
  void UnbindPlaceholders(WorkspaceFrame* frame);
  void InstallStaticElement(boost::intrusive_ptr<TablessWorkspaceFrame> const& frame,
                            InsertionType const& type, bool layoutNow);
  // Unlinks every group from the tree before the tree goes.
  void DetachFramesFromLayout();
  Point GetSingleWorkspaceFrameTabSize(WorkspaceFrame* single) const;

  bool mInterim;
  bool mMain;
  bool mAcceptsTabs = true;
  std::unique_ptr<LayoutManager> mLayoutManager;
  Workspace* mWorkspaceModel;
  boost::intrusive_ptr<OS_OverlayWindow> mDropZoneOverlay;
  HiddenFrameList mHiddenFrames;
  long mDefaultSplitterHalfWidth;
  long mDefaultBorderSize;
  bool mConstructionScalingApplied = false;
  // The smallest client size last handed to the native window.
  Point mMinimumClientSize{0, 0};
  int mMinimumSizeHolds = 0;
};

}  // namespace moxworkspace::workspace
