#pragma once

#include <string>
#include <vector>

#include "moxcore/geom/Point.h"
#include "moxcore/geom/Rect.h"
#include "moxui/drawbot/Color.h"
#include "moxui/drawbot/SupplierInterface.h"
#include "moxui/ui/ThemeClient.h"
#include "moxui/ui/UI_DragDropHandler.h"
#include "moxworkspace/model/native/OS_TabPanel.h"

namespace moxcore::proplist {
class PropList;
}
namespace moxui::utility {
class OS_Menu;
}

namespace moxworkspace::workspace {

class Workspace;
class WorkspaceFrameBase;

// The base of every panel: one tab of a panel group. A host derives a class per panel type and registers
// a TabCreator for it; the base gives the panel its identity, use time stamp, lock state, tab colour,
// focus behaviour and the link to its group and workspace. Panels follow theme and skin-set changes at run
// time and may take files or text dropped from other windows (the Do… hooks below).
class TabPanel : public OS_TabPanel,
                 public moxui::ui::ThemeClient,
                 public moxui::ui::SkinSetClient,
                 public moxui::ui::UI_DragDropHandler {
 public:
  // Margins by which a mega-zoomed window may trim the panel's content.
  struct MegaZoomContentTrim {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
  };

  TabPanel(Workspace* workspace, WorkspaceFrameBase* frame, bool wantsKeyboardFocus, std::string tabType,
           std::u16string const& name, void (*osEventFunc)(moxui::ui::OS_Event*) = nullptr,
           bool createWindow = true, bool flag = false);
  ~TabPanel() override;

  unsigned long GetID() const { return mID; }
  unsigned long GetTimeStamp() const { return mTimeStamp; }
  void SetTimeStamp(unsigned long stamp) { mTimeStamp = stamp; }
  std::string GetTabType() const { return mTabType; }
  std::u16string GetName() const { return mName; }
  void SetName(std::u16string const& name);
  WorkspaceFrameBase* GetFrame() const { return mFrame; }
  // Only sets the link; groups call it when they adopt or release a panel.
  void SetFrame(WorkspaceFrameBase* frame) { mFrame = frame; }
  Workspace* GetWorkspace() const { return mWorkspace; }
  moxui::drawbot::ColorRGBA const& GetTabColor() const { return mTabColor; }
  void SetTabColor(moxui::drawbot::ColorRGBA const& color);
  bool IsCloseOtherSimilarPanelsEnabled() const { return mCloseOtherSimilarEnabled; }
  void EnableCloseOtherSimilarPanels(bool enable) { mCloseOtherSimilarEnabled = enable; }
  std::u16string const& GetCustomCloseOtherSimilarPanelsDisplayString() const {
    return mCustomCloseOtherSimilar;
  }
  void SetCustomCloseOtherSimilarPanelsDisplayString(std::u16string const& text) {
    mCustomCloseOtherSimilar = text;
  }
  bool GetConstructionFlag() const { return mConstructionFlag; }

  bool WantsFocus() const { return UI_WantsKeyboardFocus(); }
  bool IsFocused() const;
  // False for a panel whose tab is behind another tab.
  bool IsFrontmost() const;

  // Snap sizes in the panel's scaled units.
  void GetSnapSizes(std::vector<moxcore::geom::PointT<long>>& sizes) const;
  // The smallest content area the panel can be drawn in without its contents running into each other,
  // in the panel's scaled units; its group never becomes smaller than this plus its tab strip.
  moxcore::geom::PointT<long> GetMinimumSize() const;
  void LoadStateData(moxcore::proplist::PropList* state) { DoLoadStateData(state); }
  void SaveStateData(moxcore::proplist::PropList* state) { DoSaveStateData(state); }

  // The hook through which display names pass.
  static void TransformDisplayName(std::u16string& name);

  virtual std::u16string GetDisplayName() const { return GetName(); }
  virtual bool HideWhenClosed() const;
  virtual bool ObliterateWhenClosed() const;
  virtual bool SaveStateWhenObliterated() const;
  virtual bool AllowClose() const { return true; }
  virtual bool AllowTabless() const { return false; }
  virtual void NotifyTopLevelWindowIsClosing() {}
  virtual void NotifyFrameIsClosing() {}
  virtual void NotifyOrientationChanged(bool) {}
  // Takes a fresh time stamp when the panel has a group.
  virtual void Touch();
  virtual bool IsMultiPaned() const { return false; }
  virtual bool IsLockable() const { return false; }
  virtual bool GetLocked() const { return mLocked; }
  virtual void SetLocked(bool locked);
  virtual void ToggleLock() { SetLocked(!GetLocked()); }
  virtual void HandleMultiPaneClick(moxcore::geom::RectT<long> const&) {}
  virtual void PopulateFlyoutMenu(moxui::utility::OS_Menu&) {}
  virtual bool DoFlyoutMenuCommand(unsigned long) { return false; }
  virtual void AddMultipaneMenuItemsToTabMenu(moxui::utility::OS_Menu&) {}
  virtual bool DoMultiPaneMenuCommand(unsigned long) { return false; }
  virtual MegaZoomContentTrim GetMegaZoomContentTrim() { return {}; }

  // Framework overrides.
  bool UI_WantsKeyboardFocus() const override { return mWantsKeyboardFocus; }
  bool UI_DoMouseActivate() override;
  bool UI_DoMouseEvent(moxui::ui::UI_Node* node, moxui::ui::MouseEvent const& event) override;
  void UI_FocusChanged(moxui::ui::FocusChangeReason reason) override;
  void UI_Show(bool show) override;
  // A panel behind another tab counts as not visible.
  bool UI_AreAllParentsVisible() const;
  moxui::drawbot::SupplierInterface* UI_GetDrawSupplier() const override;
  // The panel repaints with the new theme or icon set, then its hooks run.
  void ThemeChanged() override;
  void SkinSetChanged(int skinSet) override;
  bool UI_AcceptsDrop(moxui::ui::DropData const& data) const override { return DoAcceptsDrop(data); }
  bool UI_Drop(moxui::ui::DropData const& data, moxcore::geom::PointF const& local) override;

 protected:
  virtual moxcore::geom::RectF GetInverseScaledRect(moxcore::geom::RectF const& rect) const;
  // The local rectangle in unscaled units.
  virtual moxcore::geom::RectF GetContentRect() const;

 private:
  virtual void DoGetSnapSizes(std::vector<moxcore::geom::PointT<long>>&) const {}
  // Unscaled; nothing by default.
  virtual moxcore::geom::PointT<long> DoGetMinimumSize() const { return {0, 0}; }
  virtual void DoSaveStateData(moxcore::proplist::PropList*) {}
  virtual void DoLoadStateData(moxcore::proplist::PropList*) {}
  // Run after the theme changed (colours, brightness, fonts) and after the icon set changed.
  virtual void DoThemeChanged() {}
  virtual void DoSkinSetChanged(int /*skinSet*/) {}
  // Drops from other windows: none is taken unless the panel accepts it; DoDrop gets the point in the
  // panel's coordinates and answers whether it used the drop.
  virtual bool DoAcceptsDrop(moxui::ui::DropData const&) const { return false; }
  virtual bool DoDrop(moxui::ui::DropData const&, moxcore::geom::PointF const&) { return false; }

  unsigned long mID;
  unsigned long mTimeStamp = 0;
  std::string mTabType;
  bool mWantsKeyboardFocus;
  bool mLocked = false;
  WorkspaceFrameBase* mFrame;
  Workspace* mWorkspace;
  bool mCloseOtherSimilarEnabled = false;
  std::u16string mCustomCloseOtherSimilar;
  bool mConstructionFlag;
  std::u16string mName;
  moxui::drawbot::ColorRGBA mTabColor;
};

}  // namespace moxworkspace::workspace
