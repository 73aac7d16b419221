#pragma once

#include <list>
#include <string>
#include <utility>
#include <vector>

#include <boost/intrusive_ptr.hpp>
#include <boost/iterator/transform_iterator.hpp>

#include "moxui/controls/TabItemAction.h"
#include "moxui/ui/UI_Node.h"
#include "moxworkspace/layout/DropZone.h"
#include "moxworkspace/model/WorkspaceFrameBase.h"

namespace moxui::controls {
class UI_TabWell;
}  // namespace moxui::controls

namespace moxworkspace::workspace {

class Splitter;
class TabPanelContainer;

// A panel group with a tab strip: an ordered set of panels of which one is shown, plus the panels that
// were closed in it (hidden panels kept alive, and removed panels remembered as state records) so that
// they can come back in the same place.
class WorkspaceFrame : public WorkspaceFrameBase {
 public:
  enum ConvertDirection { kTabToFrame = 0, kFrameToTab = 1 };

  // Panel-menu commands; panel-defined commands use other non-zero values, 0 is a dismissed menu.
  static constexpr int kUndock_id = -1;
  static constexpr int kUndock_all_id = -2;
  static constexpr int kClose_id = -3;
  static constexpr int kClose_other_similar_id = -4;
  static constexpr int kClose_all_id = -5;
  static constexpr int kMaximize_frame = -6;

  using TabRecord = std::pair<std::string, std::string>;
  using TabRecordList = std::vector<TabRecord>;
  using HiddenTabList = std::list<boost::intrusive_ptr<TabPanel>>;

  WorkspaceFrame(TopLevelWindow* window, moxcore::geom::RectT<long> const& rect);
  ~WorkspaceFrame() override;

  // ---- FrameHostInterface ----
  void SetSizeAndPos(FrameZones const& zones) override;
  moxcore::geom::PointT<long> GetMinimumSize() override;
  void GetSnapSizes(std::vector<moxcore::geom::PointT<long>>& sizes) const override;
  moxcore::geom::RectT<long> FrameRectToTabPanelRect(moxcore::geom::RectT<long> const& r) override;
  moxcore::geom::RectT<long> FrameRectToTabWellRect(moxcore::geom::RectT<long> const& r) override;
  moxcore::geom::RectT<long> GetTabPanelFrameGlobalRect() override;
  moxcore::geom::RectT<long> GetFrameLocalRect() override;
  moxcore::geom::RectT<long> GetTabWellGlobalRect() override;
  void* GetHostData() override;
  void DoGetTabData(TabDataList& visible, TabDataList& removed, TabDataList& hidden) const override;

  // ---- WorkspaceFrameBase ----
  moxcore::geom::RectT<long> GetTabPanelRect() const override;
  void TabPanelNameChanged(TabPanel const& tab) override;
  void TabColorChanged(TabPanel const& tab) override;
  unsigned long GetTabCount() const override;
  unsigned long GetFrontTabIndex() const override;
  TabPanel* GetTabPanel(unsigned long index) const override;
  boost::intrusive_ptr<TabPanel> DetachTabPanel(unsigned long index) override;
  TabPanel* GetFrontTabPanel() const override;
  bool TabsAreReorderable() const override { return true; }
  TabPosition GetTabPosition() const override;
  void ConvertFrameToTabSize(moxcore::geom::PointT<long>& size) const override;

  // ---- Tabs ----
  virtual void AddTab(boost::intrusive_ptr<TabPanel> tab, bool focus);
  // An index beyond the end appends.
  virtual void AddTab(boost::intrusive_ptr<TabPanel> tab, unsigned long index, bool focus);
  // Null when no creator is registered for the type or it makes nothing.
  virtual TabPanel* AddTab(std::string const& tabType, bool focus);
  // Merges a whole group into this one: its removed records, hidden panels and visible panels.
  virtual void AddTabs(WorkspaceFrame* other);
  virtual void AddTabs(std::vector<boost::intrusive_ptr<TabPanel>>& tabs);
  virtual void AddTabs(std::vector<std::string>& tabTypes);
  // Adds panels read from a stored arrangement at the end, in their order, with the one at front shown
  // and the others hidden: the strip and the panels are placed once for the batch, and no panel is shown
  // on the way. Nothing takes the keyboard focus.
  void AddRestoredTabs(std::vector<boost::intrusive_ptr<TabPanel>> const& tabs, unsigned long front);
  // While a group drains (its panels taken for a new arrangement that replaces it), a detached panel
  // leaves it without another panel being brought forward and placed in its stead; when draining ends,
  // a group that still holds panels shows a front panel and places them again.
  void SetDraining(bool draining);
  virtual void RemoveAllTabs(bool onlyObliterating);
  virtual void RemoveOtherSimilarTabs(long index, bool onlyObliterating);
  virtual void BringTabToFront(TabPanel* tab);
  virtual void BringTabToFront(unsigned long index);
  virtual void MoveTabPanel(unsigned long from, unsigned long to);
  virtual moxcore::geom::RectT<long> GetTabWellRect() const;
  virtual void GetTabRect(unsigned long index, moxcore::geom::RectT<long>& rect) const;

  // ---- Size conversions ----
  void ConvertFrameSize(moxcore::geom::PointT<long>& size, float amount, ConvertDirection direction) const;
  void ConvertFrameToTabSizeIgnoreScrollbar(moxcore::geom::PointT<long>& size) const;
  void ConvertTabToFrameSizeIgnoreScrollbar(moxcore::geom::PointT<long>& size) const;

  // ---- Queries ----
  moxui::controls::UI_TabWell* GetTabWell();
  moxui::controls::UI_TabWell const* GetTabWell() const;
  TabPanelContainer* GetTabPanelContainer();
  TabPanelContainer const* GetTabPanelContainer() const;
  // The visible panels in tab order.
  std::vector<TabPanel*> GetVisibleTabs() const;
  // The same walked in place: iterators over the panel container's children, each read as its panel.
  struct AsTabPanel {
    TabPanel* operator()(moxui::ui::UI_NodePtr const& node) const;
  };
  using VisibleTabIterator =
      boost::transform_iterator<AsTabPanel, std::vector<moxui::ui::UI_NodePtr>::const_iterator>;
  VisibleTabIterator VisibleTabsBegin() const;
  VisibleTabIterator VisibleTabsEnd() const;
  bool HasHiddenTabs() const { return !mHiddenTabs.empty(); }
  HiddenTabList::const_iterator HiddenTabsBegin() const { return mHiddenTabs.begin(); }
  HiddenTabList::const_iterator HiddenTabsEnd() const { return mHiddenTabs.end(); }
  HiddenTabList& GetHiddenTabs() { return mHiddenTabs; }
  HiddenTabList const& GetHiddenTabs() const { return mHiddenTabs; }
  TabRecordList& GetRemovedTabs() { return mRemovedTabs; }
  TabRecordList const& GetRemovedTabs() const { return mRemovedTabs; }
  bool HasRemovedTabProxy() const { return !mRemovedTabs.empty(); }
  bool CanReanimateTab(std::string const& tabType) const;
  bool CanReanimateTab(boost::intrusive_ptr<TabPanel> const& tab) const;
  bool AllowFrameClose() const;
  bool AllowCloseOtherSimilar(long index) const;
  bool GetTabIndexFromPos(moxcore::geom::PointT<long> const& globalPoint, unsigned long* index) const;
  bool GetTabInsertIndexFromPos(moxcore::geom::PointT<long> const& globalPoint, unsigned long* index,
                                std::vector<moxcore::geom::RectT<long>> const* rects) const;
  std::vector<moxcore::geom::RectT<long>> GetTabRects() const;
  // The group beside which this one lies, for describing its place; null when there is no single one.
  WorkspaceFrame* GetNearestVisibleSibling(DropZone::DropType& dropType) const;
  // Which of the frame's snap sizes SizeTabRectToSnap takes.
  enum SnapChoice { kGreatestSnap, kNearestSnap };
  // Gives a panel rectangle the panel size of the group's snap size, on each axis the snap size names and
  // where that size leaves room for a panel; the position is kept. False, and rect unchanged, when the
  // group has no snap size.
  bool SizeTabRectToSnap(moxcore::geom::RectT<long>& rect, SnapChoice choice = kGreatestSnap) const;

  // ---- Changes ----
  void SetTabMargin(float margin);
  void RestoreDefaultMargin();
  void AddRemovedTabData(std::string const& tabType, std::string const& stateXml);
  void SetRemovedTabData(TabRecordList const& records);
  // Keeps a closed panel: alive in the hidden list, or as a state record.
  void CacheTabData(boost::intrusive_ptr<TabPanel>& tab, bool keepAlive);
  void ReanimateTab(std::string const& tabType);
  bool ReanimateTab(boost::intrusive_ptr<TabPanel> const& tab);
  void DetachHiddenTabs();
  void DestroyHiddenTabs();

  // ---- Notifications from panels ----
  void TabPanelCanCloseChanged(TabPanel const& tab);
  void TabPanelLockableChanged(TabPanel const& tab);
  void TabPanelLockedChanged(TabPanel const& tab);
  void TabPanelMultitabChanged(TabPanel const& tab);

  // ---- Framework overrides ----
  bool UI_SupportsDrawbot() const override { return true; }
  void UI_Draw(moxui::drawbot::DrawContext& dc) override;
  // The regions the group paints itself: its edges and its tab strip, not the panel area.
  void UI_GetDrawSegments(std::vector<moxcore::geom::RectT<long>>& segments) override;
  bool UI_DoMouseEvent(moxui::ui::UI_Node* node, moxui::ui::MouseEvent const& event) override;
  // Focus given to the group goes to its front panel.
  bool UI_GainKeyboardFocus(
      moxui::ui::FocusChangeReason reason = moxui::ui::FocusChangeReason::kProgrammatic);
  void UI_FocusChanged(moxui::ui::FocusChangeReason reason) override;
  // The window went to a monitor of another scale: the strip takes it, also while the group is hidden.
  void UI_ScaleChanged(float from, float to, moxcore::geom::RectF const& rect) override;

  // The panel state as a property-list text, as stored in removed records and documents.
  static std::string WriteTabState(TabPanel& tab);

 protected:
  void ConvertTabToFrameSize(moxcore::geom::PointT<long>& size) const override;
  // The tab strip's callback for every user action on a tab.
  virtual void HandleTabItemAction(moxui::controls::TabItemAction action, unsigned long index,
                                   moxcore::geom::RectT<long> const* rect);
  // The panel menu of the tab at index, opened as a popup below the tab or as a context menu.
  void DoTabMenu(int index, bool asContextMenu, moxcore::geom::RectT<long> const& globalRect);
  void DoMenuCommand(int command, long index, TabPanel& tab);
  // Moves the panel at index, or the whole group, into a new floating window.
  void Undock(long index, bool wholeGroup);

  // Re-places the strip, the container and the panels after tabs were added, removed or changed.
  void UpdateForTabContainerChanges();

 private:
  void PlaceContents(bool verticalChanged);
  // Only the front panel is shown.
  void SyncPanelVisibility();
  moxcore::geom::RectT<long> PanelRectInContainer() const;
  moxcore::geom::RectT<long> GetTabWellRectFor(moxcore::geom::RectT<long> const& frameRect) const;
  moxcore::geom::RectT<long> GetTabPanelRectFor(moxcore::geom::RectT<long> const& frameRect) const;
  long IndexOf(TabPanel const& tab) const;

  // The group's two children, made with it and kept for its whole life: read at every step of a layout,
  // so held directly rather than looked up and type-checked among the children each time.
  boost::intrusive_ptr<moxui::controls::UI_TabWell> mTabWell;
  boost::intrusive_ptr<TabPanelContainer> mContainer;
  moxcore::geom::RectT<long> mTabPanelRect;
  TabRecordList mRemovedTabs;
  bool mDraining = false;
  // While draining: whether a panel left, and where the front panel stood when it left.
  bool mDrained = false;
  long mDrainedFront = -1;
  HiddenTabList mHiddenTabs;
};

}  // namespace moxworkspace::workspace
