#pragma once

#include <string>

namespace moxworkspace::workspace {
class LayoutManager;
class TabPanel;
class TopLevelWindow;
class Workspace;
class WorkspaceFrame;
}  // namespace moxworkspace::workspace

namespace moxworkspace::testkit {

// Text pictures and structure checks of a live workspace, for assertions and failure messages.

// One line per window: "main " or "floating ", then its tree from the root splitter: "V(a b)" for a
// vertical line with a on the left and b on the right, "H(a b)" for a horizontal line with a above b, "~"
// before a side marked invisible, "-" for an empty side, "G[type,type*]" for a group (tab types in tab
// order, '*' on the front tab, then "|hidden:n" and "|removed:n"), "P[types]" for a placeholder; then
// " hidden[n]" per hidden group. The root splitter holds the whole tree as its first child:
//   main H(V(G[project*,effects] H(G[program*] G[timeline*])) ~-)
std::string Outline(workspace::Workspace const& workspace);

// An indented picture for people: every window with its global rectangle, every splitter with its
// orientation and placement, every group with its rectangle and its tabs (type, title, front mark).
std::string DumpLayout(workspace::Workspace const& workspace);

// Empty when every window's layout tree is well formed; otherwise one sentence per fault, window by
// window, each followed by the Graphviz dump of that tree.
std::string CheckLayouts(workspace::Workspace const& workspace);

// The model's structure check (Workspace::CheckStructure: every layout tree, and what must hold between
// the model's objects after any gesture), followed by the dump of every window's tree when it finds a
// fault. Empty when all is well.
std::string CheckWorkspace(workspace::Workspace const& workspace);

// The Graphviz text of a window's layout tree.
std::string Graphviz(workspace::TopLevelWindow const& window);

// The open panel named by its tab type or its display name (UTF-8), searched window by window, group by
// group, in tab order; null when none.
workspace::TabPanel* FindPanel(workspace::Workspace const& workspace, std::string const& name);
// The group that holds that panel; null when none.
workspace::WorkspaceFrame* FindGroup(workspace::Workspace const& workspace, std::string const& panelName);

}  // namespace moxworkspace::testkit
