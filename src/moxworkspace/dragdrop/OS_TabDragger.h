#pragma once

#include <vector>

#include <boost/noncopyable.hpp>

#include "moxui/ui/OS_Event.h"

namespace moxworkspace::workspace {

class TopLevelWindow;
class WorkspaceFrame;

// The platform half of a tab drag: native windows taken from views during the drag that must outlive
// it (for example the window that still holds the mouse), destroyed when the drag object goes.
class OS_TabDragger : private boost::noncopyable {
 public:
  OS_TabDragger() = default;
  // Destroys every remembered native window, the last remembered first.
  virtual ~OS_TabDragger();

  // Takes a group out of sight and keeps its native window, if it has one.
  virtual void RemoveGroupHook(TopLevelWindow* window, WorkspaceFrame* group);
  // The same for a top-level window.
  virtual void RemoveWindowHook(TopLevelWindow* window);
  // Keeps a native window until the drag ends; null handles are ignored.
  virtual void RememberHandle(moxui::ui::PlatformWindow handle);
  // Feedback for the user: 0 when the highlighted zone changes, 1 after a drop. Silent here.
  virtual void Feedback(int) {}

  std::vector<moxui::ui::PlatformWindow> const& GetRememberedHandles() const { return mHandles; }

 private:
  std::vector<moxui::ui::PlatformWindow> mHandles;
};

}  // namespace moxworkspace::workspace
