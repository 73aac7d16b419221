#pragma once

#include <list>
#include <memory>
#include <string>

#include "moxcore/geom/Rect.h"
#include "moxcore/proplist/PropList.h"
#include "moxworkspace/persistence/BuilderBase.h"

namespace moxworkspace::workspace {

// A built-in workspace: either a ready workspace document (when UsePropList() is true) or a layout
// described in code, one entry per top-level window, that BuildWorkspace applies to the live workspace
// the way a document restore does, reusing existing panels by tab type.
class WorkspaceBuilder {
 public:
  struct WindowEntry {
    std::unique_ptr<BuilderBase> root;
    moxcore::geom::RectT<long> globalRect;
    // The panel type of the window's fixed top bar; empty for none.
    std::string topBarTabType;
  };

  // removeOtherGroups is handed to the windows' ResetRootFrame: groups the new tree does not name leave
  // their windows.
  WorkspaceBuilder(Workspace& workspace, bool removeOtherGroups, bool usePropList);
  ~WorkspaceBuilder();
  WorkspaceBuilder(WorkspaceBuilder const&) = delete;
  WorkspaceBuilder& operator=(WorkspaceBuilder const&) = delete;

  void AddWindow(std::unique_ptr<BuilderBase> root, moxcore::geom::RectT<long> const& globalRect,
                 std::string const& tabType);
  void BuildWorkspace();

  moxcore::proplist::PropList& GetPropList() { return mPropList; }
  moxcore::proplist::PropList const& GetPropList() const { return mPropList; }
  bool UsePropList() const { return mUsePropList; }
  std::list<WindowEntry> const& GetWindows() const { return mWindows; }

 private:
  Workspace& mWorkspace;
  bool mRemoveOtherGroups;
  bool mUsePropList;
  moxcore::proplist::PropList mPropList;
  std::list<WindowEntry> mWindows;
};

}  // namespace moxworkspace::workspace
