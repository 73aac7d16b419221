#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "moxcore/geom/Point.h"
#include "moxcore/geom/Rect.h"
#include "moxcore/utility/NestingCount.h"
#include "moxui/drawbot/FileImage.h"
#include "moxui/drawbot/SupplierInterface.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxui/utility/MonitorInfo.h"
#include "moxui/utility/ResourceManager.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/model/DockRequest.h"
#include "moxworkspace/model/native/OS_Workspace.h"

namespace moxcore::proplist {
class PropList;
}

namespace moxworkspace::workspace {

class DragServiceInterface;
class OS_Tracker;
class TabCreator;
class TabPanel;
class TopLevelWindow;
class WorkspaceFrame;
class WorkspaceFrameBase;

// The root of the docking library: the container of all top-level windows, the registry of panel types,
// the owner of the one running drag, the source of panel identifiers and time stamps, the keeper of
// keyboard focus between panels, and where the host hears what happens. Hosts customise it by subclassing.
class Workspace : public OS_Workspace {
 public:
  enum WorkspaceImage { kCloseBoxImage = 0, kGripperImage = 1, kDownArrowImage = 2 };

  // What is kept of a closed floating window so that its panels can come back in a window like it.
  class WindowReanimateData;

  // Tells the host about a splitter drag for as long as it lives, inside the framework's user-resizing scope.
  class NotifySplitterDragBeginAndEnd {
   public:
    NotifySplitterDragBeginAndEnd(Workspace* workspace, TopLevelWindow* window);
    ~NotifySplitterDragBeginAndEnd();
    NotifySplitterDragBeginAndEnd(NotifySplitterDragBeginAndEnd const&) = delete;
    NotifySplitterDragBeginAndEnd& operator=(NotifySplitterDragBeginAndEnd const&) = delete;

   private:
    Workspace* mWorkspace;
    TopLevelWindow* mWindow;
    std::unique_ptr<moxui::ui::UI_NodeManager::NotifyUserResizing> mResizing;
  };

  explicit Workspace(moxui::drawbot::SupplierInterface* drawSupplier = nullptr);
  ~Workspace() override;

  // ---- Panel types ----
  // The first registration of a type stays; the workspace owns registered creators.
  void RegisterTabCreator(TabCreator* creator);
  // The creator is not destroyed; the caller takes it back.
  void UnregisterTabCreator(std::string const& tabType);
  TabCreator const* FindCreator(std::string const& tabType) const;
  bool TabTypeHidesWhenClosed(std::string const& tabType) const;
  bool TabTypeObliteratesWhenClosed(std::string const& tabType) const;
  bool TabTypeSavesStateWhenObliterated(std::string const& tabType) const;

  // ---- Identifiers and time stamps ----
  unsigned long NewUniqueID() { return mNextUniqueID++; }
  unsigned long FreshTabTimeStamp() { return ++mFreshTimeStamp; }
  void SetFreshTabTimeStamp(unsigned long stamp) { mFreshTimeStamp = stamp; }

  // ---- Settings ----
  // Calls nest: layout runs again once every disabling call has been matched; an enabling call without
  // its disabling call changes nothing.
  void SetLayoutEnabled(bool enabled) {
    if (enabled) {
      mLayoutDisabled.End();
    } else {
      mLayoutDisabled.Begin();
    }
  }
  bool GetLayoutEnabled() const { return !mLayoutDisabled.IsHeld(); }
  void SetSplitterSnappingEnabled(bool enabled) { mSplitterSnappingEnabled = enabled; }
  bool GetSplitterSnappingEnabled() const { return mSplitterSnappingEnabled; }
  void SetCreateTabPanelAssertionMode(bool on) {
    if (on) {
      mCreateTabPanelAssertion.Begin();
    } else {
      mCreateTabPanelAssertion.End();
    }
  }
  bool GetCreateTabPanelAssertionMode() const { return mCreateTabPanelAssertion.IsHeld(); }
  static void SetDragTabSoundFeedbackEnabled(bool enabled);
  static bool GetDragTabSoundFeedbackEnabled();
  void SetDrawSupplier(moxui::drawbot::SupplierInterface* supplier) { mDrawSupplier = supplier; }
  virtual moxui::drawbot::SupplierInterface* GetDrawSupplier() { return mDrawSupplier; }
  virtual moxui::drawbot::SupplierInterface* GetDrawSupplier() const { return mDrawSupplier; }
  moxui::drawbot::SupplierInterface* GetOSDrawSupplier() const;
  virtual short GetTabMinWidth() const { return 35; }
  moxui::utility::MonitorInfo* MOX_GetMonitorInfo() const { return mMonitorInfo.get(); }
  virtual void ResetDisplaySettings();

  // ---- Windows ----
  void CreateMainTopLevelWindow(void (*osEventFunc)(moxui::ui::OS_Event*)) override;
  virtual boost::intrusive_ptr<TopLevelWindow> CreateTopLevelWindow(bool interim,
                                                                    moxcore::geom::RectT<long> const* rect);
  virtual boost::intrusive_ptr<TopLevelWindow> AddTopLevelWindow(bool interim,
                                                                 moxcore::geom::RectT<long> const* rect);
  TopLevelWindow* GetMainTopLevelWindow() const;
  // The top-level windows in child order.
  std::vector<TopLevelWindow*> GetTopLevelWindows() const;
  virtual void MakeWindowPermanent(boost::intrusive_ptr<TopLevelWindow> window);
  virtual void RemoveWindow(TopLevelWindow* window, bool keepReanimationData);
  // The road by which every top-level window is closed; the main window never is. Answers false when a
  // group refuses to close (its panels are closed by then).
  virtual bool ChildRequestRemove(boost::intrusive_ptr<moxui::ui::UI_Node> child);
  void ChildRequestRemove(moxui::ui::UI_Node* child) override;
  void ReLayoutTopLevelWindows();
  void InvalidateTopLevelWindows();
  void UpdateNowTopLevelWindows(unsigned long flags);
  void BringAppToFront();
  // The front panel of the group under a global point, when the point lies on its panel area.
  TabPanel* GetTabPanelFromPos(moxcore::geom::PointT<long> const& point) const;
  // Discards every panel without closing it in the ordinary way.
  void DestroyTabPanels();
  // Closes every panel in the ordinary way and hides the floating windows.
  void RemoveTabPanels();

  // ---- Focus ----
  TabPanel* GetFocusedTabPanel() const;
  void SetFocusedTabPanel(TabPanel* tab);
  void TabPanelGainedFocus(TabPanel* tab) { OnTabPanelGainedFocus(tab); }
  TabPanel* GetLastTouchedTabPanel() const;

  // ---- Panels and groups ----
  virtual void NewTabInFocused(std::string const& tabType);
  virtual boost::intrusive_ptr<WorkspaceFrame> NewFrameInFocused(std::string const& tabType,
                                                                 LayoutManager::InsertionType insertion);
  // Closes the tab at index; answers false when nothing could be detached (also for an index out of range).
  virtual bool RemoveTab(WorkspaceFrame* frame, long index, bool cacheData, bool applyObliterate);
  virtual bool RemoveTab(WorkspaceFrame* frame, TabPanel* tab, bool cacheData, bool applyObliterate);

  // ---- Closed windows ----
  bool CanReanimateWindow(std::string const& tabType) const;
  bool CanReanimateWindow(boost::intrusive_ptr<TabPanel> const& tab) const;
  bool ReanimateWindow(std::string const& tabType);
  bool ReanimateWindow(boost::intrusive_ptr<TabPanel> const& tab);
  void ClearRemovedWindowData();
  std::list<boost::intrusive_ptr<WindowReanimateData>> const& GetRemovedWindowData() const {
    return mRemovedWindowData;
  }
  void FindAllHiddenTabs(std::list<boost::intrusive_ptr<TabPanel>>& out);
  void ReadWorkspaceData(moxcore::proplist::PropList const& list,
                         std::list<boost::intrusive_ptr<TabPanel>>& pool);
  void SaveWorkspaceData(moxcore::proplist::PropList& list) const;

  // ---- Docking ----
  // Whether Dock would apply the request to the workspace as it is now: kNone, else why not.
  DockRefusal CheckDock(DockRequest const& request) const;
  // The one road by which panels and groups change place, for a mouse drop, a host and the keyboard:
  // checks the request and applies it. A refused request changes nothing. remover decides how emptied
  // groups and windows go (null: the workspace's own way).
  DockResult Dock(DockRequest const& request, DockRemover* remover = nullptr);
  // Where Dock would put the moved panels, without changing anything: the global rectangle of the group
  // they would be in (its whole frame, computed on a copy of the layout), or for a new window the panel
  // area asked for; empty when the request would be refused.
  moxcore::geom::RectT<long> PreviewDock(DockRequest const& request) const;

  // ---- Drags ----
  virtual bool AcquireTabDragger(WorkspaceFrame* frame, bool wholeGroup, unsigned long tabIndex);
  virtual bool AcquireSplitterDragger(TopLevelWindow* window, moxcore::geom::PointT<long> const& point);
  OS_Tracker* GetTracker() const override { return mTracker.get(); }
  // Replaces the running drag; the previous one is destroyed without being cancelled.
  void SetTracker(std::unique_ptr<OS_Tracker> tracker);
  void ReleaseTracker(bool cancel) override;
  virtual boost::intrusive_ptr<TopLevelWindow> CreateDragSrcWindow(
      moxcore::geom::RectT<long> const& rect, moxcore::geom::PointT<long> const& point,
      boost::intrusive_ptr<WorkspaceFrame> frame);
  virtual boost::intrusive_ptr<TopLevelWindow> CreateDragSrcWindow(
      moxcore::geom::RectT<long> const& rect, moxcore::geom::PointT<long> const& point,
      std::vector<boost::intrusive_ptr<TabPanel>>& tabs);
  // The drag-and-drop layer that new workspaces start their drags and overlays with; that layer registers
  // itself when the library is loaded.
  static void SetDefaultDragService(DragServiceInterface* service);
  static DragServiceInterface* GetDefaultDragService();
  // This workspace's drag-and-drop layer; with none, no drag starts and no window shows an overlay.
  void SetDragService(DragServiceInterface* service) { mDragService = service; }
  DragServiceInterface* GetDragService() const { return mDragService; }

  // ---- Notifications and commands for the host; they do nothing here ----
  virtual void DoWorkspaceCmdNew() {}
  virtual void DoWorkspaceCmdDelete() {}
  virtual void DoWorkspaceCmdReset() {}
  virtual void NotifyObliterating(TabPanel*) {}
  virtual void NotifyPreOrphaning(TabPanel*) {}
  virtual void NotifyOrphaning(TabPanel*) {}
  virtual void NotifyRestoreWorkspaceBegin() {}
  virtual void NotifyRestoreWorkspaceEnd() {}
  virtual void NotifyTabDragBegin(TabPanel*) {}
  virtual void NotifyTabDragEnd(TabPanel*) {}
  virtual void NotifySplitterDragBegin(TopLevelWindow*) {}
  virtual void NotifySplitterDragEnd(TopLevelWindow*) {}
  virtual void NotifyTopLevelUserResizeBegin(TopLevelWindow*, bool) {}
  virtual void NotifyTopLevelUserResizeEnd(TopLevelWindow*, bool) {}
  virtual void OnTopLevelWindowActivated(TopLevelWindow*) {}
  virtual void OnTabPanelGainedFocus(TabPanel*) {}

  // ---- Resources ----
  moxui::drawbot::FileImageP const& GetImage(WorkspaceImage image) const;
  // Raises the resource error when the workspace has no resource manager.
  moxui::utility::ResourceManager const* GetResourceManager() const;
  // Progress on the main window's taskbar button; a total of 0 or less clears it.
  void DrawDockProgress(int done, int total);

  // ---- Debugging aids ----
  // Empty when the model is well formed, else one sentence per broken invariant, each on its own line:
  // every window's layout tree is well formed (LayoutManager::CheckStructure); there is at most one main
  // window; every group holds panels, belongs to the window that holds it and is laid out by that
  // window's tree; every panel points back at its group; and while no drag runs, no interim window and
  // no floating window without groups is left over.
  std::string CheckStructure() const;

 protected:
  void HandleUserResize(bool begin, moxui::ui::UI_Node* node, bool flag);

 private:
  // Closes and releases every top-level window, the last first.
  void CloseAllWindows();

  std::unique_ptr<OS_Tracker> mTracker;
  DragServiceInterface* mDragService = GetDefaultDragService();
  unsigned long mFreshTimeStamp = 0;
  unsigned long mNextUniqueID = 0;
  moxcore::utility::NestingCount mCreateTabPanelAssertion;
  std::map<std::string, TabCreator*> mTabCreators;
  bool mSplitterSnappingEnabled = true;
  moxcore::utility::NestingCount mSettingFocus;
  moxcore::utility::NestingCount mLayoutDisabled;
  moxui::drawbot::SupplierInterface* mDrawSupplier = nullptr;
  std::unique_ptr<moxui::utility::MonitorInfo> mMonitorInfo;
  mutable moxui::drawbot::FileImageP mImages[3];
  std::shared_ptr<void> mThemeChangedRegistration;
  long mUserResizeRegistration = 0;
  std::list<boost::intrusive_ptr<WindowReanimateData>> mRemovedWindowData;
  bool mKeepReanimationData = true;
  std::unique_ptr<moxui::utility::ResourceManager> mResourceManager;
};

}  // namespace moxworkspace::workspace
