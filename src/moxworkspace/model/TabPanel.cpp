/*
 * Implements the base panel. The constructor links a panel to its group and workspace, takes an ID
 * and, when it has both, a use time stamp. The name and colour setters tell the group only while
 * the panel sits in the node tree. Scaled sizes come from the unscaled Do… hooks, multiplied by
 * the node's scale matrix and rounded. Close behaviour is asked of the workspace by tab type, so
 * it follows the TabCreator registered for that type. Mouse activation, clicks and gaining
 * keyboard focus make the workspace focus the panel and refresh its time stamp, and the window
 * uses that stamp to pick the last touched panel.
 */
#include "moxworkspace/model/TabPanel.h"

#include "moxcore/geom/Rounding.h"
#include "moxui/controls/UI_TabWell.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/model/WorkspaceFrameBase.h"

namespace moxworkspace::workspace {

namespace ui = moxui::ui;
using moxcore::geom::Point;
using moxcore::geom::Rect;
using moxcore::geom::RectF;

// Without a group, the base window gets an empty rectangle. Without a workspace the ID is 0, so
// IDs are unique only among panels made with a workspace. Without both a group and a workspace the
// time stamp stays 0 until Touch or SetTimeStamp sets it.
TabPanel::TabPanel(Workspace* workspace, WorkspaceFrameBase* frame, bool wantsKeyboardFocus,
                   std::string tabType, std::u16string const& name, void (*osEventFunc)(ui::OS_Event*),
                   bool createWindow, bool flag)
    : OS_TabPanel(frame, frame != nullptr ? frame->GetTabPanelRect() : Rect(), createWindow),
      mID(workspace != nullptr ? workspace->NewUniqueID() : 0),
      mTabType(std::move(tabType)),
      mWantsKeyboardFocus(wantsKeyboardFocus),
      mFrame(frame),
      mWorkspace(workspace),
      mConstructionFlag(flag),
      mName(name) {
  // The tab type also serves as the node ID. The DPI selection is copied only when there is a
  // group with a window, so a panel made without a group does not take it here.
  UI_SetNodeID(mTabType);
  if (frame != nullptr) {
    if (TopLevelWindow* window = frame->GetTopLevelWindow())
      UI_SetDPISelectionType(window->UI_GetDPISelectionType());
  }
  if (osEventFunc != nullptr) UI_SetClientOSEventFunc(osEventFunc);
  if (frame != nullptr && workspace != nullptr) mTimeStamp = workspace->FreshTabTimeStamp();
}

TabPanel::~TabPanel() = default;

void TabPanel::SetName(std::u16string const& name) {
  mName = name;
  // The group is told only while the panel hangs in the tree, so a name set before a group adopts
  // the panel just changes the stored value; SetTabColor below follows the same rule.
  if (UI_GetParentNode() != nullptr && mFrame != nullptr) mFrame->TabPanelNameChanged(*this);
}

void TabPanel::SetTabColor(moxui::drawbot::ColorRGBA const& color) {
  mTabColor = color;
  if (UI_GetParentNode() != nullptr && mFrame != nullptr) mFrame->TabColorChanged(*this);
}

bool TabPanel::IsFocused() const {
  return mWorkspace != nullptr && mWorkspace->GetFocusedTabPanel() == this;
}

// A group that is not tabbed shows its single panel, so the panel counts as frontmost whenever it
// has such a group; with no group the answer is false. In a tabbed group the tab well must report
// a valid front tab, and the panel at that index must be this one.
bool TabPanel::IsFrontmost() const {
  auto* tabbed = dynamic_cast<WorkspaceFrame*>(mFrame);
  if (tabbed == nullptr) return mFrame != nullptr;
  moxui::controls::UI_TabWell const* well = tabbed->GetTabWell();
  if (well == nullptr || !well->FrontmostIsValid()) return false;
  return tabbed->GetTabPanel(tabbed->GetFrontTabIndex()) == this;
}

// Each unscaled size is multiplied by the horizontal (a) and vertical (d) scale factors and
// rounded, e.g. 200×100 at scale 1.5 becomes 300×150. Results are appended, so entries already in
// the caller's vector stay.
void TabPanel::GetSnapSizes(std::vector<Point>& sizes) const {
  std::vector<Point> unscaled;
  DoGetSnapSizes(unscaled);
  moxcore::geom::Matrix scale = UI_GetScaleMatrix();
  sizes.reserve(sizes.size() + unscaled.size());
  for (Point const& size : unscaled) {
    sizes.emplace_back(moxcore::geom::RoundScaled(size.x * scale.a),
                       moxcore::geom::RoundScaled(size.y * scale.d));
  }
}

// The hook's value is scaled the same way as the snap sizes, and each axis is then clamped so it
// never goes below 0.
Point TabPanel::GetMinimumSize() const {
  Point const unscaled = DoGetMinimumSize();
  moxcore::geom::Matrix const scale = UI_GetScaleMatrix();
  return Point(std::max(0L, moxcore::geom::RoundScaled(unscaled.x * scale.a)),
               std::max(0L, moxcore::geom::RoundScaled(unscaled.y * scale.d)));
}

void TabPanel::TransformDisplayName(std::u16string&) {}

// These three ask the workspace by tab type, so every panel of one type answers alike unless a
// subclass overrides them; without a workspace each answer is false.
bool TabPanel::HideWhenClosed() const {
  return mWorkspace != nullptr && mWorkspace->TabTypeHidesWhenClosed(mTabType);
}

bool TabPanel::ObliterateWhenClosed() const {
  return mWorkspace != nullptr && mWorkspace->TabTypeObliteratesWhenClosed(mTabType);
}

bool TabPanel::SaveStateWhenObliterated() const {
  return mWorkspace != nullptr && mWorkspace->TabTypeSavesStateWhenObliterated(mTabType);
}

void TabPanel::Touch() {
  if (mFrame != nullptr && mWorkspace != nullptr) mTimeStamp = mWorkspace->FreshTabTimeStamp();
}

// Setting the same value again returns at once. Otherwise the flag always changes, but the group
// is told only for a lockable panel that sits in a tabbed group.
void TabPanel::SetLocked(bool locked) {
  if (locked == mLocked) return;
  mLocked = locked;
  if (IsLockable()) {
    if (auto* tabbed = dynamic_cast<WorkspaceFrame*>(mFrame)) tabbed->TabPanelLockedChanged(*this);
  }
}

// Activation always reports that it was handled; focus moves only for a panel that wants keyboard
// focus.
bool TabPanel::UI_DoMouseActivate() {
  if (mWantsKeyboardFocus && mWorkspace != nullptr) mWorkspace->SetFocusedTabPanel(this);
  return true;
}

// A press on a panel that is not yet focused focuses it and is consumed. Any other event, or a
// press on the panel that already has focus, is passed on.
bool TabPanel::UI_DoMouseEvent(ui::UI_Node*, ui::MouseEvent const& event) {
  if (event.IsDown() && mWantsKeyboardFocus && mWorkspace != nullptr && !IsFocused()) {
    mWorkspace->SetFocusedTabPanel(this);
    return true;
  }
  return false;
}

// Only gaining focus counts. The stamp is refreshed before the workspace is told, so anything
// reading stamps then already sees this panel as newest. The base handler runs in either case.
void TabPanel::UI_FocusChanged(ui::FocusChangeReason reason) {
  if (UI_HasKeyboardFocus(false)) {
    Touch();
    if (mWorkspace != nullptr) mWorkspace->OnTabPanelGainedFocus(this);
  }
  OS_TabPanel::UI_FocusChanged(reason);
}

// Showing a tab that is behind another tab leaves its stamp as it was; only a shown frontmost
// panel is touched.
void TabPanel::UI_Show(bool show) {
  OS_TabPanel::UI_Show(show);
  if (show && IsFrontmost()) Touch();
}

bool TabPanel::UI_AreAllParentsVisible() const {
  return OS_TabPanel::UI_AreAllParentsVisible() && IsFrontmost();
}

moxui::drawbot::SupplierInterface* TabPanel::UI_GetDrawSupplier() const {
  return mWorkspace != nullptr ? mWorkspace->GetDrawSupplier() : OS_TabPanel::UI_GetDrawSupplier();
}

// The invalidation comes first, so the panel repaints with the new theme even when the subclass
// hook does nothing.
void TabPanel::ThemeChanged() {
  UI_Invalidate();
  DoThemeChanged();
}

void TabPanel::SkinSetChanged(int skinSet) {
  UI_Invalidate();
  DoSkinSetChanged(skinSet);
}

bool TabPanel::UI_Drop(moxui::ui::DropData const& data, moxcore::geom::PointF const& local) {
  // Only the panel shown in its group takes drops.
  if (!IsFrontmost()) return false;
  return DoDrop(data, local);
}

RectF TabPanel::GetInverseScaledRect(RectF const& rect) const {
  return UI_GetInverseScaleMatrix().Apply(rect);
}

RectF TabPanel::GetContentRect() const {
  return GetInverseScaledRect(UI_GetLocalRectF(false));
}

}  // namespace moxworkspace::workspace
