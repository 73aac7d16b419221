#pragma once

#include <string>

namespace moxworkspace::workspace {

class ManagerBase;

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

  // The manager this helper is registered with; null before registering, after leaving, and once that
  // manager is gone, so a helper that outlives its manager never calls into freed memory.
  ManagerBase* GetRegisteredManager() const { return mRegisteredManager; }

 private:
  friend class ManagerBase;
  ManagerBase* mRegisteredManager = nullptr;
};

}  // namespace moxworkspace::workspace
