#pragma once

#include <string>
#include <vector>

#include "moxworkspace/layout/TouchLayoutManager.h"
#include "moxworkspace/model/touch/TouchTopLevelWindow.h"
#include "moxworkspace/model/touch/UI_TouchContainer.h"
#include "moxworkspace/model/touch/WorkspaceBorderPanel.h"
#include "support/model/WorkspaceFixture.h"

namespace moxworkspace::test {

// A workspace whose main window is a touch window, with border panels for the bars of pinned containers.
class TouchWorkspace : public RecordingWorkspace {
 public:
  void CreateMainTopLevelWindow(void (*osEventFunc)(moxui::ui::OS_Event*)) override;
};

// A border panel the user may tear off its bar.
class RippableBorderPanel : public ws::WorkspaceBorderPanel {
 public:
  using WorkspaceBorderPanel::WorkspaceBorderPanel;
  bool IsRippable() const override { return true; }
};

// The touch main window of a workspace fixture, with a plain panel in its centre area. Containers are made
// with a 300 x 150 view in their client area unless told otherwise.
class TouchFixture : public WorkspaceFixture {
 protected:
  using ContainerPtr = ws::TouchTopLevelWindow::ContainerPtr;
  using Params = ws::UI_TouchContainerInterface::CreationParams;

  RecordingWorkspace* MakeWorkspace() override { return new TouchWorkspace(); }
  void SetUp() override;

  ws::TouchTopLevelWindow& Touch() { return *static_cast<ws::TouchTopLevelWindow*>(Main()); }
  ws::TouchLayoutManager& TouchLayout() { return *Touch().GetTouchLayoutManager(); }

  static Params MakeParams(std::u16string const& name, ws::LayoutManager::InsertionType edge,
                           signed char flags = 0);
  // A container made by the window, with a content view of the given size (none for an empty size).
  ContainerPtr Make(Params const& params, moxcore::geom::PointF content = {300, 150});
  ContainerPtr Make(std::u16string const& name, ws::LayoutManager::InsertionType edge, signed char flags = 0);

  // The centre of a tile of a container's title strip, in global coordinates.
  static moxcore::geom::Point TileCenter(ws::UI_TouchContainer& container, std::string const& tile);
  static moxcore::geom::Rect GlobalRect(moxui::ui::UI_Node* node);
  // The bars registered on an edge of the touch layout.
  size_t BarCount(ws::LayoutManager::InsertionType edge);
  // Empty when the layout trees are sound and every bar of the layout is a shown child of the window.
  std::string CheckTouchWindow();
};

}  // namespace moxworkspace::test
