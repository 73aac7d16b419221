/*
 * Builds the fixed-height bar that adopts the application's workspaces popup. The constructor
 * detaches the popup from its previous parent and makes it this bar's only child. PlacePopup then
 * puts it at a fixed left offset, centred vertically, and runs again on every size change. Drawing
 * fills the background and a one-pixel bottom border before the base class draws the popup.
 */
#include "panels/WorkspaceBarPanel.h"

#include "StudioWorkspace.h"
#include "moxui/ui/Theme.h"
#include "moxui/ui/UI_Container.h"

namespace studio {

namespace ws = moxworkspace::workspace;
using moxcore::geom::RectF;

namespace {
constexpr float kPopupLeft = 8;
constexpr float kPopupWidth = 260;
constexpr float kPopupHeight = 22;
}  // namespace

WorkspaceBarPanel::WorkspaceBarPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame)
    : ws::TabPanel(workspace, frame, false, kType, u"Workspaces") {
  auto* studio = dynamic_cast<StudioWorkspace*>(workspace);
  boost::intrusive_ptr<moxui::ui::UI_Node> popup = studio ? studio->GetWorkspacesPopup() : nullptr;
  // A non-studio workspace or a missing popup leaves the bar empty; PlacePopup checks the child
  // count for that case.
  if (!popup) return;
  // The popup leaves the bar it was in, so it never has two parents.
  if (moxui::ui::UI_Container* previous = popup->UI_GetParentNode()) previous->ChildRemove(popup.get());
  ChildPushBack(popup);
  PlacePopup();
}

void WorkspaceBarPanel::DoGetSnapSizes(std::vector<moxcore::geom::PointT<long>>& sizes) const {
  sizes.push_back({0, kHeight});
}

void WorkspaceBarPanel::PlacePopup() {
  if (ChildSize() == 0) return;
  RectF const r = UI_GetLocalRectF();
  // In a bar 32 high the popup's top is (32 - 22) / 2 = 5.
  ChildGet(0)->UI_SetLocalRectF(RectF(kPopupLeft, (r.height - kPopupHeight) / 2, kPopupWidth, kPopupHeight));
}

void WorkspaceBarPanel::UI_SizeChanged(RectF const& oldRect) {
  ws::TabPanel::UI_SizeChanged(oldRect);
  PlacePopup();
}

void WorkspaceBarPanel::UI_Draw(moxui::drawbot::DrawContext& dc) {
  RectF const r = UI_GetLocalRectF();
  dc.FillRect(RectF(0, 0, r.width, r.height), moxui::ui::GetColor(moxui::ui::theme::kPanelBackground));
  dc.FillRect(RectF(0, r.height - 1, r.width, 1), moxui::ui::GetColor(moxui::ui::theme::kButtonBorder));
  // The base class draws after the fills, so the popup appears on top of them.
  ws::TabPanel::UI_Draw(dc);
}

}  // namespace studio
