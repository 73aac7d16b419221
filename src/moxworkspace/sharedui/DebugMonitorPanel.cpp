/*
 * Wraps the debug monitor view in a workspace tab panel. The view fills the content rect, and snap
 * sizes and saved state go straight to the view.
 */
#include "moxworkspace/sharedui/DebugMonitorPanel.h"

#include "moxcore/utility/TextConversion.h"
#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/Theme.h"

namespace moxworkspace::sharedui {

namespace {
// Builds a fresh panel for each tab of this type that the workspace creates.
class DebugMonitorTabCreator : public workspace::TabCreator {
 public:
  DebugMonitorTabCreator() : workspace::TabCreator(DebugMonitorPanel::GetTabType()) {}
  workspace::TabPanel* CreateTabPanel(workspace::Workspace* workspace,
                                      workspace::WorkspaceFrameBase* frame) const override {
    return new DebugMonitorPanel(workspace, frame);
  }
};
}  // namespace

DebugMonitorPanel::DebugMonitorPanel(workspace::Workspace* workspace, workspace::WorkspaceFrameBase* frame)
    : TabPanel(workspace, frame, false, GetTabType(), moxcore::AsciiToUTF16("Debug Monitor")) {
  mView.reset(new DebugMonitorPanelView());
  mView->UI_SetLocalRectF(GetContentRect());
  ChildPushBack(mView);
}

DebugMonitorPanel::~DebugMonitorPanel() = default;

workspace::TabCreator* DebugMonitorPanel::CreateTabCreator() {
  return new DebugMonitorTabCreator();
}

std::string const& DebugMonitorPanel::GetTabType() {
  // One string for the process, built on the first call, so the returned reference stays valid.
  static std::string const type = "DebugMonitor";
  return type;
}

// The view gives one snap height per row.
void DebugMonitorPanel::DoGetSnapSizes(std::vector<moxcore::geom::PointT<long>>& sizes) const {
  mView->GetSnapSizes(sizes);
}

// A null state list is ignored, on save and on load alike.
void DebugMonitorPanel::DoSaveStateData(moxcore::proplist::PropList* state) {
  if (state) mView->SaveState(*state);
}

void DebugMonitorPanel::DoLoadStateData(moxcore::proplist::PropList* state) {
  if (state) mView->LoadState(*state);
}

void DebugMonitorPanel::UI_Draw(moxui::drawbot::DrawContext& dc) {
  dc.FillRect(UI_GetLocalRectF(false), moxui::ui::GetColor(moxui::ui::theme::kPanelBackground));
}

void DebugMonitorPanel::UI_SizeChanged(moxcore::geom::RectF const& oldRect) {
  TabPanel::UI_SizeChanged(oldRect);
  // Runs after the base class has handled the change, so the view follows the new content rect.
  if (mView) mView->UI_SetLocalRectF(GetContentRect());
}

}  // namespace moxworkspace::sharedui
