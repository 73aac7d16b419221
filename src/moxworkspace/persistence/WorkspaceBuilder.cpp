/*
 * Applies a WorkspaceBuilder's window entries to the live workspace. Existing panels are pooled
 * first, and existing windows are reused in order, with new windows created once they run out.
 * Each reused window loses its fixed bars and hidden frames, then gets a new root splitter built
 * from its entry. Windows that no entry used are removed, and panels nobody took are orphaned at
 * the end.
 */
#include "moxworkspace/persistence/WorkspaceBuilder.h"

#include <deque>

#include "moxui/ui/UI_NodeManager.h"
#include "moxui/utility/MonitorInfo.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/layout/Splitter.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/persistence/TabPool.h"
#include "moxworkspace/persistence/WindowRecord.h"

namespace moxworkspace::workspace {

using WindowPtr = boost::intrusive_ptr<TopLevelWindow>;

WorkspaceBuilder::WorkspaceBuilder(Workspace& workspace, bool removeOtherGroups, bool usePropList)
    : mWorkspace(workspace), mRemoveOtherGroups(removeOtherGroups), mUsePropList(usePropList) {}

WorkspaceBuilder::~WorkspaceBuilder() = default;

void WorkspaceBuilder::AddWindow(std::unique_ptr<BuilderBase> root,
                                 moxcore::geom::RectT<long> const& globalRect, std::string const& tabType) {
  mWindows.push_back(WindowEntry{std::move(root), globalRect, tabType});
}

void WorkspaceBuilder::BuildWorkspace() {
  // Focus changes are grouped until this scope ends.
  moxui::ui::UI_NodeManager::GroupingFocusChanges grouping(moxui::ui::UI_NodeManager::Get(false), false);
  TabPool pool(mWorkspace);
  pool.Fill();
  mWorkspace.ClearRemovedWindowData();

  std::deque<WindowPtr> queue;
  for (TopLevelWindow* window : mWorkspace.GetTopLevelWindows()) {
    queue.emplace_back(window);
    // Non-main windows stay hidden until their tree is rebuilt, when they are shown again.
    if (!window->IsMain()) window->UI_Show(false);
    if (LayoutManager* layout = window->GetLayoutManager();
        layout != nullptr && layout->HasMaximizedFrame()) {
      layout->SetMaximizedFrame(nullptr);
    }
  }

  for (WindowEntry const& entry : mWindows) {
    WindowPtr window;
    if (!queue.empty()) {
      window = queue.front();
      queue.pop_front();
    } else {
      // A created window becomes the main window only while the workspace has none.
      window = mWorkspace.AddTopLevelWindow(mWorkspace.GetMainTopLevelWindow() == nullptr, nullptr);
    }
    LayoutManager* layout = window ? window->GetLayoutManager() : nullptr;
    if (layout == nullptr) continue;
    for (auto type : {LayoutManager::InsertionTop, LayoutManager::InsertionLeft,
                      LayoutManager::InsertionRight, LayoutManager::InsertionBottom}) {
      // All four fixed bars are removed; only the top bar is restored, from the entry.
      if (window->HasStaticElement(type)) window->RemoveStaticElement(type, false);
    }
    window->DestroyHiddenFrames();
    // If the build throws, this detached tree is deleted and the exception passes on; windows
    // handled earlier keep their new trees.
    auto* root = new Splitter(layout, false);
    moxcore::geom::RectT<long> rect = entry.globalRect;
    if (moxui::utility::MonitorInfo* monitors = mWorkspace.MOX_GetMonitorInfo()) {
      // The rectangle is moved onto a visible monitor before it is applied.
      monitors->EnsureRectIsVisible(&rect, false);
    }
    window->UI_SetGlobalStructureRect(rect);
    // The tree is laid out in the window's area where the window now stands.
    layout->SetContainingRect(window->UI_GetLocalRect(false));

    std::vector<boost::intrusive_ptr<WorkspaceFrame>> groups;
    if (entry.root) {
      BuildContext context{mWorkspace, *window, pool.Panels(), groups};
      try {
        entry.root->Build(context, *root, true);
      } catch (...) {
        windowrecord::DeleteDetachedTree(root);
        throw;
      }
    }
    window->UI_Show(true);
    // The groups collected during the build become the window's groups.
    window->ResetRootFrame(root, groups, mRemoveOtherGroups);
    if (!entry.topBarTabType.empty()) {
      window->SetStaticElement(entry.topBarTabType, LayoutManager::InsertionTop, true);
    }
    layout->Layout(layout->GetContainingRect(), false, true, true);
  }

  // Windows that no entry used are removed.
  while (!queue.empty()) {
    WindowPtr window = queue.front();
    queue.pop_front();
    mWorkspace.RemoveWindow(window.get(), false);
  }
  pool.Orphan();
}

}  // namespace moxworkspace::workspace
