/*
 * Keeps the top of a native menu as a list of workspace names, each under a command id, with the
 * current one checked. The base class does the bookkeeping. RebuildMenu clears the items above the
 * count Init recorded, hands out ids from its pool and records the name behind each id;
 * HandleCommand and the lookups read that record. The derived class edits an OS_Menu and adds each
 * id it inserts to a process-wide set guarded by a mutex.
 */
#include "moxworkspace/sharedui/PlatformMenuHelper.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "moxworkspace/manager/ManagerBase.h"
#include "moxworkspace/sharedui/WorkspaceDialogs.h"

namespace moxworkspace::workspace {

namespace {
// Every id any menu helper handed out for a workspace, so that the application can tell its own
// commands from workspace commands wherever they arrive.
std::mutex gIdsMutex;
// A function-local static built on first use; every access to it takes gIdsMutex.
std::set<unsigned long>& WorkspaceCommandIds() {
  static std::set<unsigned long> ids;
  return ids;
}

// Restores the manager's own choice after a switch made from the menu.
class SizeMainFrameScope {
 public:
  // Sets the manager's size-main-frame choice for the lifetime of the scope and restores the
  // earlier value on exit, including when the switch throws.
  SizeMainFrameScope(ManagerBase& manager, bool sizeMainFrame)
      : mManager(manager), mBefore(manager.GetSizeMainFrame()) {
    mManager.SetSizeMainFrame(sizeMainFrame);
  }
  ~SizeMainFrameScope() { mManager.SetSizeMainFrame(mBefore); }
  SizeMainFrameScope(SizeMainFrameScope const&) = delete;
  SizeMainFrameScope& operator=(SizeMainFrameScope const&) = delete;

 private:
  ManagerBase& mManager;
  bool mBefore;
};
}  // namespace

// With an id source, no ids exist up front: RebuildMenu asks for them as workspaces appear. A
// switch does not resize the main frame unless SetSizeMainFrame asks for it.
PlatformMenuHelperBase::PlatformMenuHelperBase(MenuHandle menu, ManagerBase& manager, IdSource idSource)
    : mMenu(std::move(menu)), mManager(&manager), mIdSource(std::move(idSource)) {}

// ids is (first, count), so (5000, 3) gives the pool 5000, 5001 and 5002. This form sizes the main
// frame on a switch by default.
PlatformMenuHelperBase::PlatformMenuHelperBase(MenuHandle menu, ManagerBase& manager,
                                               std::pair<unsigned long, unsigned long> ids, bool flag)
    : mMenu(std::move(menu)), mFlag(flag), mManager(&manager), mSizeMainFrame(true) {
  mCommandIds.reserve(ids.second);
  for (unsigned long i = 0; i < ids.second; ++i) mCommandIds.push_back(ids.first + i);
}

PlatformMenuHelperBase::~PlatformMenuHelperBase() = default;

std::unique_ptr<PlatformMenuHelperBase> PlatformMenuHelperBase::NewPlatformMenuHelper(MenuHandle menu,
                                                                                      ManagerBase& manager,
                                                                                      IdSource idSource) {
  return std::make_unique<PlatformMenuHelper>(std::move(menu), manager, std::move(idSource));
}

std::unique_ptr<PlatformMenuHelperBase> PlatformMenuHelperBase::NewPlatformMenuHelper(
    MenuHandle menu, ManagerBase& manager, std::pair<unsigned long, unsigned long> ids, bool flag) {
  return std::make_unique<PlatformMenuHelper>(std::move(menu), manager, ids, flag);
}

void PlatformMenuHelperBase::Init() {
  mInitialItemCount = GetNumberMenuItems();
  mInitialized = true;
}

void PlatformMenuHelperBase::RebuildMenu() {
  // Before Init the number of items to keep is unknown, so nothing is touched. After Init the
  // workspace items sit at the top, so deleting first items until the recorded count remains
  // removes exactly them.
  if (!mInitialized) return;
  while (GetNumberMenuItems() > mInitialItemCount) DeleteFirstItem();
  mCommandNames.clear();
  mCheckedId = 0;

  std::vector<std::u16string> names;
  if (mManager->IsInitialized()) mManager->GetUISortedWorkspaceNames(names);
  if (!names.empty()) {
    // The pool only grows: ids from earlier rebuilds are reused, and the source is asked just for
    // the shortfall, with 0 meaning it has none.
    if (mCommandIds.size() < names.size() && mIdSource && *mIdSource) {
      unsigned long const missing = static_cast<unsigned long>(names.size() - mCommandIds.size());
      if (unsigned long const first = (*mIdSource)(missing); first != 0)
        for (unsigned long i = 0; i < missing; ++i) mCommandIds.push_back(first + i);
    }
    InsertSeparator();
    // Each name goes on top of the one before, so the first name in display order ends up just above the
    // separator; the first name takes the last id of those handed out.
    size_t const listed = std::min(names.size(), mCommandIds.size());
    // Names beyond the pool are not listed. With ids 10, 11 and 12 and names A and B, A gets 11
    // and goes in first, then B gets 10 above it, so the menu reads B, A, separator, application
    // items.
    for (size_t i = 0; i < listed; ++i) {
      unsigned long const id = mCommandIds[listed - 1 - i];
      InsertMenuW(workspaceutils::ShortWorkspaceName(names[i]), id);
      mCommandNames[id] = names[i];
    }
  }
  // The check went with the old items, so the current workspace is checked again.
  if (mManager->HasCurrentWorkspace()) NewActiveWorkspace(mManager->GetCurrentWorkspace());
}

void PlatformMenuHelperBase::NewActiveWorkspace(std::u16string const& name) {
  if (mCheckedId != 0) {
    SetMenuCheck(mCheckedId, false);
    mCheckedId = 0;
  }
  // By the full name, never the shortened text: two long names may be shown alike.
  for (auto const& [id, listed] : mCommandNames) {
    if (listed != name) continue;
    mCheckedId = id;
    SetMenuCheck(id, true);
    break;
  }
}

bool PlatformMenuHelperBase::HandleCommand(unsigned long id) {
  auto it = mCommandNames.find(id);
  if (it == mCommandNames.end()) return false;
  std::u16string const name = it->second;  // the list may be rebuilt during the switch
  SizeMainFrameScope scope(*mManager, mSizeMainFrame);
  mManager->SetCurrentWorkspace(name);
  return true;
}

bool PlatformMenuHelperBase::WorkspaceCmdForName(std::u16string const& name, unsigned long& id) const {
  // If two ids carry the same name, the lowest is returned, since the map iterates in id order.
  for (auto const& [listedId, listed] : mCommandNames) {
    if (listed != name) continue;
    id = listedId;
    return true;
  }
  return false;
}

bool PlatformMenuHelperBase::WorkspaceNameForCmd(unsigned long id, std::u16string& name) const {
  auto it = mCommandNames.find(id);
  if (it == mCommandNames.end()) return false;
  name = it->second;
  return true;
}

// ---------------------------------------------------------------------------------------------------------

bool PlatformMenuHelper::IsAnyWorkspaceCommand(unsigned long id) {
  // Covers ids from every helper in the process, including ids whose items a rebuild has since
  // removed, because ids are only ever added to the set.
  std::lock_guard<std::mutex> lock(gIdsMutex);
  return WorkspaceCommandIds().count(id) != 0;
}

unsigned long PlatformMenuHelper::GetNumberMenuItems() {
  return GetMenu() ? static_cast<unsigned long>(GetMenu()->GetNumberMenuItems()) : 0;
}

void PlatformMenuHelper::InsertMenuW(std::u16string const& label, unsigned long id) {
  if (!GetMenu()) return;
  // Index 0 puts the item at the very top, above anything inserted before it.
  GetMenu()->InsertItem(0, label, static_cast<long>(id));
  std::lock_guard<std::mutex> lock(gIdsMutex);
  WorkspaceCommandIds().insert(id);
}

void PlatformMenuHelper::InsertSeparator() {
  if (!GetMenu()) return;
  // The separator goes in as an empty item with id 0 and is then flagged on the item now at index
  // 0.
  GetMenu()->InsertItem(0, {}, 0);
  GetMenu()->GetItem(0)->separator = true;
}

void PlatformMenuHelper::DeleteFirstItem() {
  if (GetMenu() && GetMenu()->GetNumberMenuItems() > 0) GetMenu()->RemoveItemAt(0);
}

void PlatformMenuHelper::SetMenuCheck(unsigned long id, bool check) {
  if (GetMenu()) GetMenu()->SetMenuCheck(static_cast<long>(id), check);
}

}  // namespace moxworkspace::workspace
