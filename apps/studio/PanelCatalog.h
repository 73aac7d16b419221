#pragma once

#include <functional>
#include <string>
#include <vector>

namespace moxworkspace::workspace {
class TabPanel;
class Workspace;
class WorkspaceFrameBase;
}  // namespace moxworkspace::workspace

namespace studio {

// What closing a panel of a type does.
enum class CloseBehaviour {
  kRemember,       // closed, its state kept in its group so that it comes back as it was
  kHide,           // kept alive, hidden in its group
  kDiscard,        // destroyed, nothing kept
  kDiscardKeepState,  // destroyed, its state kept for a new one
};

// One panel type of the studio: its tab type, its name in the Window menu, its closing behaviour and
// how a panel of it is made.
struct PanelType {
  std::string type;
  std::u16string menuName;
  CloseBehaviour close;
  std::function<moxworkspace::workspace::TabPanel*(moxworkspace::workspace::Workspace*,
                                                   moxworkspace::workspace::WorkspaceFrameBase*)>
      make;
};

// The studio's panel types, in Window-menu order.
class PanelCatalog {
 public:
  static std::vector<PanelType> const& All();
  static PanelType const* Find(std::string const& type);
  // Registers a tab creator for every type.
  static void RegisterAll(moxworkspace::workspace::Workspace& workspace);
};

}  // namespace studio
