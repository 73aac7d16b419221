/*
 * Turns one described panel group into a live group under a parent splitter. Open tab types are
 * taken from the context's pool or made new. The group joins the splitter and the context's group
 * list only once its first tab is added. Hidden types then become cached hidden tabs or
 * removed-tab records. When no open tab could be made, a placeholder holds the side instead.
 */
#include "moxworkspace/persistence/FrameBuilder.h"

#include <algorithm>

#include "moxworkspace/layout/Frame.h"
#include "moxworkspace/layout/Splitter.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/persistence/TabPool.h"
#include "moxworkspace/persistence/WindowRecord.h"

namespace moxworkspace::workspace {

FrameBuilder::FrameBuilder(std::string const& tabType) : mTabTypes{tabType} {}

FrameBuilder::FrameBuilder(std::list<std::string> const& tabTypes) : mTabTypes(tabTypes) {}

FrameBuilder::~FrameBuilder() = default;

void FrameBuilder::AddTab(std::string const& type, bool hidden) {
  (hidden ? mHiddenTabTypes : mTabTypes).push_back(type);
}

void FrameBuilder::SetFrontTabIdx(unsigned long const& index) {
  mFrontTabIndex = index;
}

void FrameBuilder::Build(BuildContext& context, Splitter& parent, bool first) const {
  TopLevelWindow& window = context.window;
  if (window.GetLayoutManager() == nullptr) return;

  boost::intrusive_ptr<WorkspaceFrame> group;
  bool attached = false;
  // The group is made at the first open type, so a builder with no open types never creates one.
  for (std::string const& type : mTabTypes) {
    if (!group) group = window.CreateWorkspaceFrame();
    if (!group) return;
    boost::intrusive_ptr<TabPanel> tab =
        TabPool::TakeOrCreateTab(context.workspace, context.pool, type, group.get());
    // A type that is neither pooled nor has a creator is skipped.
    if (!tab) continue;
    group->AddTab(tab, true);
    // Attaching waits for the first tab that exists, so a group whose tabs all fail never enters
    // the tree.
    if (!attached) {
      Frame* frame = group->GetLMFrame();
      frame->SetParent(&parent);
      frame->SetLayoutManager(window.GetLayoutManager());
      if (first) {
        parent.SetLeftOrTop(frame);
      } else {
        parent.SetRightOrBottom(frame);
      }
      context.groups.push_back(group);
      attached = true;
    }
  }

  if (!attached) {
    // Without an open tab the group's place is kept by a placeholder, as a document keeps it.
    TabDataList pairs;
    // Only the hidden types go into the placeholder, each with an empty state.
    for (std::string const& type : mHiddenTabTypes) pairs.emplace_back(type, std::string());
    windowrecord::BuildPlaceholder(pairs, context.workspace, &parent, window, first, context.pool);
    return;
  }

  for (std::string const& type : mHiddenTabTypes) {
    // Types that do not hide when closed are kept only as removed-tab records.
    if (!context.workspace.TabTypeHidesWhenClosed(type)) {
      group->AddRemovedTabData(type, std::string());
      continue;
    }
    boost::intrusive_ptr<TabPanel> tab =
        TabPool::TakeOrCreateTab(context.workspace, context.pool, type, group.get());
    if (!tab) continue;
    // A pooled panel may still sit in an old group, so it is taken out before being cached.
    TabPool::DetachFromGroup(*tab);
    tab->UI_Show(false);
    group->CacheTabData(tab, true);
  }
  unsigned long const last = group->GetTabCount() - 1;
  // The stored index is clamped to the tabs present: index 5 with 3 tabs brings tab 2 to the
  // front.
  group->BringTabToFront(std::min(mFrontTabIndex, last));
}

}  // namespace moxworkspace::workspace
