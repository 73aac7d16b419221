#pragma once

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "DragFixture.h"
#include "moxworkspace/testing/LayoutDump.h"

namespace moxworkspace::test {

// The arrangement the docking tests move panels around in. Main window: a (two panels) on the left, b
// (one panel) on the right; a floating window f with one group elsewhere on the desktop.
class DockPlacesFixture : public DragFixture {
 protected:
  void Build() {
    a = MainRoot({kPlainPanel, kPlainPanel});
    b = AddGroup(Main(), a, kPlainPanel, ws::LayoutManager::InsertionRight);
    ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel});
    floating->UI_SetGlobalStructureRect(Rect(1200, 200, 500, 400));
    f = floating->GetRootFrame();
    ASSERT_TRUE(a && b && f);
  }

  // Everything a person sees: the trees, every window's and group's rectangle and tabs, and which panel
  // stands where.
  std::string Picture() {
    std::ostringstream out;
    out << testkit::DumpLayout(Ws());
    for (ws::TopLevelWindow* window : Ws().GetTopLevelWindows()) {
      for (ws::WorkspaceFrame* group : window->GetFrames()) {
        out << "ids";
        for (unsigned long id : IDs(group)) out << ' ' << id;
        out << " front " << group->GetFrontTabIndex() << '\n';
      }
    }
    return out.str();
  }

  ws::WorkspaceFrame* a = nullptr;
  ws::WorkspaceFrame* b = nullptr;
  ws::WorkspaceFrame* f = nullptr;
};

}  // namespace moxworkspace::test
