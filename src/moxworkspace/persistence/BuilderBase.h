#pragma once

#include <list>
#include <vector>

#include <boost/intrusive_ptr.hpp>

namespace moxworkspace::workspace {

class Splitter;
class TabPanel;
class TopLevelWindow;
class Workspace;
class WorkspaceFrame;

// What an element of a described layout is built with: the workspace, the window being built, the panels
// that may be reused, and the groups made so far (handed to the window with the finished tree).
struct BuildContext {
  Workspace& workspace;
  TopLevelWindow& window;
  std::list<boost::intrusive_ptr<TabPanel>>& pool;
  std::vector<boost::intrusive_ptr<WorkspaceFrame>>& groups;
};

// One element of a layout that an application describes in code: a splitter with two sides or a group
// of panels named by their tab types.
class BuilderBase {
 public:
  BuilderBase() = default;
  virtual ~BuilderBase();
  BuilderBase(BuilderBase const&) = delete;
  BuilderBase& operator=(BuilderBase const&) = delete;

  // Creates the element under parent, on its first (left or top) or second side.
  virtual void Build(BuildContext& context, Splitter& parent, bool first) const = 0;
};

}  // namespace moxworkspace::workspace
