/*
 * Builds the workspace's progress tab. A controls container fills the panel's content area, and a
 * view controller drives it while attached to the process-wide progress category container. When
 * the size changes, the new content rect goes to both the container and the controller. The panel
 * menu's one command removes finished jobs from that shared container, so it acts on the shared
 * data, not on this panel alone.
 */
#include "moxworkspace/sharedui/ProgressPanel.h"

#include "moxcore/config/Localizer.h"
#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/Theme.h"
#include "moxui/utility/OS_Menu.h"

namespace moxworkspace::sharedui {

using moxui::utility::ProgressCategoryContainer;

workspace::TabPanel* ProgressPanel::TabCreator::CreateTabPanel(workspace::Workspace* workspace,
                                                              workspace::WorkspaceFrameBase* frame) const {
  // The panel's constructor is private, so this creator is how the workspace gets one: with a
  // localized title and no event function.
  return new ProgressPanel(
      workspace, frame,
      moxcore::config::Localizer::Get().Localize("$$$/moxworkspace/sharedui/ProgressPanel/ProgressPanel=Progress Panel"),
      nullptr);
}

ProgressPanel::ProgressPanel(workspace::Workspace* workspace, workspace::WorkspaceFrameBase* frame,
                             std::u16string const& name, void (*eventFunction)(moxui::ui::OS_Event*))
    : TabPanel(workspace, frame, false, GetTabType(), name, eventFunction) {
  // The container gets the content rect and becomes a child before the view controller is built on
  // it, so the controller starts from a sized, attached container.
  mControls.reset(new moxui::controls::UI_ControlsContainer());
  mControls->UI_SetLocalRectF(GetContentRect());
  ChildPushBack(mControls);
  mViewController = std::make_unique<moxui::utility::ProgressCategoryContainerViewController>(mControls.get(),
                                                                                             UI_GetDrawSupplier());
  // From here the controller follows the shared singleton container rather than data owned by this
  // panel.
  mViewController->AttachToContainer(&ProgressCategoryContainer::Instance());
}

ProgressPanel::~ProgressPanel() {
  // The display stops listening before it goes: changes reported later find nobody to tell.
  mViewController.reset();
}

void ProgressPanel::PopulateFlyoutMenu(moxui::utility::OS_Menu& menu) {
  // A separator goes in only after earlier items, so a menu with no items does not start with one.
  if (menu.GetNumberMenuItems() > 0) menu.AppendSeparator();
  menu.AppendItem(moxcore::config::Localizer::Get().Localize(
                      "$$$/moxworkspace/sharedui/ProgressPanel/FlyoutMenu/RemoveDoneJobs=Remove Done Progress Items"),
                  static_cast<long>(kRemoveDoneJobs_id));
}

bool ProgressPanel::DoFlyoutMenuCommand(unsigned long id) {
  // Any other identifier answers false, meaning not handled here.
  if (id != kRemoveDoneJobs_id) return false;
  ProgressCategoryContainer::Instance().RemoveDoneJobs();
  return true;
}

void ProgressPanel::DoGetSnapSizes(std::vector<moxcore::geom::PointT<long>>& sizes) const {
  // Offers exactly one snap size, 360 by 580.
  sizes.emplace_back(360, 580);
}

void ProgressPanel::UI_Draw(moxui::drawbot::DrawContext& dc) {
  dc.FillRect(UI_GetLocalRectF(false), moxui::ui::GetColor(moxui::ui::theme::kPanelBackground));
}

void ProgressPanel::UI_SizeChanged(moxcore::geom::RectF const& oldRect) {
  TabPanel::UI_SizeChanged(oldRect);
  moxcore::geom::RectF r = GetContentRect();
  // A content rect with zero or negative width or height, or a panel whose controller is already
  // gone, leaves the old layout in place.
  if (r.width > 0 && r.height > 0 && mViewController) {
    mControls->UI_SetLocalRectF(r);
    mViewController->UpdateSize(r);
  }
}

}  // namespace moxworkspace::sharedui
