/*
 * Builds and drives the shared-panels test fixture. SetUp builds the base workspace first, then
 * registers the console, progress and debug monitor tab creators. SetUp and TearDown both empty
 * the main thread queue, so work queued in one test is not left to run in the next. The click
 * helpers turn a view's local rect into global coordinates, snap it outward and click its centre.
 */
#include "SharedPanelsFixture.h"

#include "moxcore/geom/Rounding.h"
#include "moxui/controls/UI_TabWell.h"
#include "moxworkspace/sharedui/ConsolePanel.h"
#include "moxworkspace/sharedui/DebugMonitorPanel.h"
#include "moxworkspace/sharedui/ProgressPanel.h"

namespace moxworkspace::test {

void SharedPanelsFixture::SetUp() {
  WorkspaceFixture::SetUp();
  moxcore::threads::ClearMainThreadQueue();
  Ws().RegisterTabCreator(new sharedui::ConsolePanel::TabCreator());
  Ws().RegisterTabCreator(new sharedui::ProgressPanel::TabCreator());
  Ws().RegisterTabCreator(sharedui::DebugMonitorPanel::CreateTabCreator());
}

void SharedPanelsFixture::TearDown() {
  WorkspaceFixture::TearDown();
  moxcore::threads::ClearMainThreadQueue();
}

void SharedPanelsFixture::ChooseFromPanelMenu(ws::WorkspaceFrame* frame, std::u16string const& item) {
  auto* flyout = frame->GetTabWell()->GetFlyout();
  auto button = flyout->GetPartRect(moxui::controls::UI_TabWellFlyout::Part::kMenuButton);
  // The answer is queued before the click so that the panel menu the click opens can take it.
  Desktop().QueueMenuAnswer(item);
  Desktop().Click(moxcore::geom::SnapOutward(flyout->UI_LocalToGlobal(button)).Center());
}

std::vector<std::u16string> SharedPanelsFixture::LastMenu() const {
  // When no menu has been shown yet, an empty list is returned.
  return mPlatform->ShownMenus().empty() ? std::vector<std::u16string>() : mPlatform->ShownMenus().back().items;
}

void SharedPanelsFixture::ClickOn(moxui::ui::UI_Node* node) {
  Desktop().Click(moxcore::geom::SnapOutward(node->UI_LocalToGlobal(node->UI_GetLocalRectF(false))).Center());
}

}  // namespace moxworkspace::test
