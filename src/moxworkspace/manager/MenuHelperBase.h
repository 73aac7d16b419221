#pragma once

#include <string>

namespace moxworkspace::workspace {

// A menu or popup that lists the named workspaces. The manager tells every registered helper when the
// list changed and when another workspace became current; it never owns them.
class MenuHelperBase {
 public:
  MenuHelperBase() = default;
  virtual ~MenuHelperBase();
  MenuHelperBase(MenuHelperBase const&) = delete;
  MenuHelperBase& operator=(MenuHelperBase const&) = delete;

  // The list of workspaces changed: list them again.
  virtual void RebuildMenu() = 0;
  // name is now the current workspace; an empty name means there is none.
  virtual void NewActiveWorkspace(std::u16string const& name) = 0;
};

}  // namespace moxworkspace::workspace
