#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "moxcore/geom/Rect.h"
#include "moxcore/threads/MainThread.h"
#include "moxui/controls/UI_TabWellFlyout.h"
#include "support/model/WorkspaceFixture.h"

namespace moxworkspace::test {

// A workspace with the shared panel types registered next to the test types.
class SharedPanelsFixture : public WorkspaceFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A root group of the main window holding one panel of the type; the panel, cast.
  template <typename P>
  P* MakePanel(std::string const& type) {
    auto root = Main()->CreateRootFrame(type, true, false);
    return dynamic_cast<P*>(root->GetTabPanel(0));
  }
  // Opens the group's panel menu from its flyout button and picks the item with that text.
  void ChooseFromPanelMenu(ws::WorkspaceFrame* frame, std::u16string const& item);
  std::vector<std::u16string> LastMenu() const;
  // Clicks the global centre of a view.
  void ClickOn(moxui::ui::UI_Node* node);
  // Lets the main thread's event loop run for a while of virtual time.
  void Run(double seconds) { Desktop().AdvanceTime(seconds); }
};

}  // namespace moxworkspace::test
