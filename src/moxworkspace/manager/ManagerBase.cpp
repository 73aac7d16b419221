/*
 * Implements the workspace manager's rules on top of the storage hooks that a derived class
 * supplies. Initialize fills three maps in order: stored workspaces from the settings, then
 * built-in names, then system workspaces, then user workspaces. The public operations check that
 * the manager is initialized, then work through FindEntry and the Do… hooks on the maps and
 * mCurrentName. Two helpers keep failures from leaving half-made state. CreateFilledEntry deletes
 * new storage when filling it throws, and ChangeLiveArrangement puts the previous live arrangement
 * back. Menu helpers hear about list and current-name changes through RebuildMenus and
 * NewActiveWorkspace.
 */
#include "moxworkspace/manager/ManagerBase.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "moxcore/config/Error.h"
#include "moxcore/config/Localizer.h"
#include "moxcore/utility/TextConversion.h"
#include "moxworkspace/manager/ManagerSettingsKeys.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/persistence/WorkspaceBuilder.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"
#include "moxworkspace/persistence/WorkspaceErrors.h"

namespace moxworkspace::workspace {

using moxcore::proplist::PropList;
namespace keys = settingskeys;

namespace {

// Keeps the loading depth raised for the duration of a switch, however it ends.
class LoadingScope {
 public:
  // The depth is a counter, so nested switches keep CheckWorkspaceLoading true until the outermost
  // scope ends, including when it ends by an exception.
  explicit LoadingScope(int& depth) : mDepth(depth) { ++mDepth; }
  ~LoadingScope() { --mDepth; }
  LoadingScope(LoadingScope const&) = delete;
  LoadingScope& operator=(LoadingScope const&) = delete;

 private:
  int& mDepth;
};

// Turns a built-in localisation key into the display name for the current language, so the same
// key can give different names on different starts.
std::u16string Translate(std::string const& key) {
  return moxcore::config::Localizer::Get().Localize(key);
}

// Produces the reason text passed to NotifyWorkspaceSetAside. A library Error gives its own
// message, a standard exception gives its UTF-8 what() converted to UTF-16, and anything else
// gives a fixed text.
std::u16string ReasonOf(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (moxcore::config::Error const& error) {
    return error.Message();
  } catch (std::exception const& error) {
    return moxcore::UTF8to16(error.what());
  } catch (...) {
  }
  return u"unknown failure";
}

// Folds only ASCII capitals, so 'B' (0x42) becomes 'b' (0x62); every other unit, accented capitals
// included, compares by its code value.
char16_t LowerForSorting(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Entries, providers and helpers

WorkspaceEntryImplData::~WorkspaceEntryImplData() = default;
// A helper that goes first leaves its manager, so the manager never calls a destroyed helper.
MenuHelperBase::~MenuHelperBase() {
  if (mRegisteredManager != nullptr) mRegisteredManager->RemoveMenuHelper(this);
}
WorkspaceProviderBase::~WorkspaceProviderBase() = default;
BuiltInWorkspaceProviderBase::~BuiltInWorkspaceProviderBase() = default;
SystemWorkspaceProviderBase::~SystemWorkspaceProviderBase() = default;

// Appends to names rather than replacing them, giving exactly the list last passed to
// InitWorkspaceNameList.
void SystemWorkspaceProviderBase::GetWorkspaces(std::vector<std::u16string>& names) const {
  names.insert(names.end(), mNames.begin(), mNames.end());
}

// Exact, case-sensitive linear search over the provider's names.
bool SystemWorkspaceProviderBase::FindWorkspace(std::u16string const& name) const {
  return std::find(mNames.begin(), mNames.end(), name) != mNames.end();
}

// ---------------------------------------------------------------------------------------------------------
// Construction and start-up

ManagerBase::ManagerBase(Workspace& workspace, BuiltInWorkspaceProviderBase* builtInProvider,
                         SystemWorkspaceProviderBase* systemProvider, bool sizeMainFrame)
    : mBuiltInProvider(builtInProvider),
      mSystemProvider(systemProvider),
      mWorkspace(workspace),
      mSizeMainFrame(sizeMainFrame) {}

// Without a system provider, every system-workspace branch below (copying, reverting from,
// recovering from) is skipped.
ManagerBase::ManagerBase(Workspace& workspace, BuiltInWorkspaceProviderBase* builtInProvider,
                         bool sizeMainFrame)
    : ManagerBase(workspace, builtInProvider, nullptr, sizeMainFrame) {}

// Clears each helper's back-pointer, so a helper destroyed after the manager does not call into it
// from its destructor.
ManagerBase::~ManagerBase() {
  for (MenuHelperBase* helper : mMenuHelpers) helper->mRegisteredManager = nullptr;
}

// mInitialized is set only after every step returns, so a step that throws leaves the manager
// uninitialized and public operations keep raising the not-initialized error.
void ManagerBase::Initialize() {
  if (mInitialized) {
    errors::RaiseWorkspaceError(errors::kManagerAlreadyInitialized, errors::kManagerAlreadyInitializedCode);
  }
  PropList settings;
  bool const hasSettings = LoadManagerSettings(settings);
  // The stored list goes in before the built-ins, so a stored file keeps its entry when a built-in
  // has the same name.
  if (hasSettings) ReadStoredWorkspaceList(settings);
  EnterBuiltInNames(hasSettings, settings);
  PopulateSystemWorkspaces(mWorkspaces, mSystemWorkspaces);
  PopulateUserWorkspaces(mWorkspaces, mArchivedWorkspaces);
  mInitialized = true;
}

// Picks the built-in names from one source, in priority order: stored keys (translated), stored
// plain names (only for a provider without localised names), or else the provider's own list,
// which is then written into the settings.
void ManagerBase::EnterBuiltInNames(bool hasSettings, PropList& settings) {
  bool const supportsLocalized =
      mBuiltInProvider != nullptr && mBuiltInProvider->SupportsLocalizedWorkspaceNames();
  // Skips empty and already-listed names, so an existing stored entry is never replaced by a null
  // placeholder.
  auto enter = [this](std::u16string const& name) {
    if (!name.empty() && mWorkspaces.find(name) == mWorkspaces.end()) mWorkspaces.emplace(name, nullptr);
  };

  // Once stored, the built-in list follows the settings alone, so a deleted built-in stays deleted.
  std::vector<std::string> storedKeys;
  // Keys are translated at every start, so a language change renames built-ins without touching
  // the settings.
  if (hasSettings && settings.GetValue(keys::kBuiltInKeys, storedKeys)) {
    for (std::string const& key : storedKeys) enter(Translate(key));
    return;
  }
  std::vector<std::u16string> storedNames;
  // A localising provider ignores stored plain names and falls through, and the code below
  // rewrites the settings with keys.
  if (hasSettings && !supportsLocalized && settings.GetValue(keys::kBuiltIns, storedNames)) {
    for (std::u16string const& name : storedNames) enter(name);
    return;
  }
  if (mBuiltInProvider == nullptr) return;

  std::vector<std::u16string> names;
  mBuiltInProvider->GetWorkspaces(names);
  // Only names actually added go into kBuiltIns; a built-in whose name a stored workspace already
  // took is not recorded.
  std::vector<std::u16string> entered;
  for (std::u16string const& name : names) {
    if (name.empty() || mWorkspaces.find(name) != mWorkspaces.end()) continue;
    mWorkspaces.emplace(name, nullptr);
    entered.push_back(name);
  }
  if (supportsLocalized) {
    std::list<std::string> providerKeys;
    mBuiltInProvider->GetWorkspaceStringKeys(providerKeys);
    // Records every provider key, even for names that were skipped, and empties kBuiltIns so the
    // next start takes the keys branch.
    settings.SetValue(keys::kBuiltInKeys, std::vector<std::string>(providerKeys.begin(), providerKeys.end()));
    settings.SetValue(keys::kBuiltIns, std::vector<std::u16string>());
  } else {
    settings.SetValue(keys::kBuiltIns, entered);
  }
  try {
    SaveManagerSettings(settings);
  } catch (moxcore::config::Error const&) {
    // Settings that cannot be written are written at a later start; the built-ins are listed anyway.
  }
}

// ---------------------------------------------------------------------------------------------------------
// Switching

bool ManagerBase::SetCurrentWorkspace(std::u16string const& name) {
  CheckInitialized();
  LoadingScope loading(mLoadingDepth);
  // Switching to the current name does nothing and does not save.
  if (name == mCurrentName) return true;
  // The outgoing arrangement is stored before anything replaces the live workspace.
  SaveCurrent();

  WorkspaceEntryImplData* entry = FindEntry(mWorkspaces, name);
  // A system workspace not yet in user storage is copied first; a null copy returns false with
  // nothing changed.
  if (entry == nullptr && mSystemProvider != nullptr && FindEntry(mSystemWorkspaces, name) != nullptr) {
    entry = DoCopySystemWorkspace(name);
    if (entry == nullptr) return false;
  }
  if (entry != nullptr) {
    // A false restore leaves mCurrentName as it was.
    if (!RestoreStored(name, entry)) return false;
    MakeCurrent(name);
    return true;
  }

  // A built-in used for the first time: its storage is made before the live arrangement changes, so a
  // failure leaves the previous workspace current with its own arrangement.
  if (mBuiltInProvider == nullptr) return false;
  std::unique_ptr<WorkspaceBuilder> builder = mBuiltInProvider->CreateWorkspaceBuilder(name, mWorkspace);
  if (!builder) return false;
  // Inside the fill, the builder runs and the result is saved under ChangeLiveArrangement. On a
  // throw, the previous arrangement is restored first, then CreateFilledEntry deletes the new
  // storage, and the error passes on.
  std::unique_ptr<WorkspaceEntryImplData> created =
      CreateFilledEntry(name, false, [&](WorkspaceEntryImplData* entry) {
        ChangeLiveArrangement([&] {
          ApplyBuilder(*builder);
          DoSaveWorkspace(name, entry);
        });
      });
  // Replaces the null placeholder entered for the built-in.
  mWorkspaces[name] = std::move(created);
  MakeCurrent(name);
  return true;
}

bool ManagerBase::RestoreStored(std::u16string const& name, WorkspaceEntryImplData* entry) {
  PropList document;
  try {
    DoLoadWorkspace(name, entry, document);
    // The result of RestoreWorkspace is returned as is; only a throw reaches the recovery path
    // below.
    return RestoreWorkspace(mWorkspace, document, mSizeMainFrame, false, false);
  } catch (...) {
    // Only a start-up falls back: later, the person still has the arrangement they are working in.
    if (!mCurrentName.empty()) throw;
    // current_exception is taken inside the handler so the original failure can be rethrown or
    // reported later.
    return RecoverStored(name, entry, std::current_exception());
  }
}

bool ManagerBase::RecoverStored(std::u16string const& name, WorkspaceEntryImplData* entry,
                                std::exception_ptr failure) {
  // Sources are tried in this order: system file, then archived copy, then built-in layout.
  WorkspaceEntryImplData* source = mSystemProvider != nullptr ? FindEntry(mSystemWorkspaces, name) : nullptr;
  if (source == nullptr) source = FindEntry(mArchivedWorkspaces, name);
  std::unique_ptr<WorkspaceBuilder> builder;
  PropList document;
  try {
    if (source != nullptr) {
      DoLoadWorkspace(name, source, document);
      RestoreWorkspace(mWorkspace, document, mSizeMainFrame, false, false);
    } else if (ListsBuiltIn(name) &&
               (builder = mBuiltInProvider->CreateWorkspaceBuilder(name, mWorkspace)) != nullptr) {
      ChangeLiveArrangement([&] { ApplyBuilder(*builder); });
    } else {
      // With no source at all, the catch below rethrows the same original failure.
      std::rethrow_exception(failure);
    }
  } catch (...) {
    // The source is no better: the damaged file stays where it is and its own error is what the host hears.
    std::rethrow_exception(failure);
  }
  // An empty location means the damaged file could not be moved, so the original failure is
  // raised. Otherwise the recovered arrangement is saved into the entry's storage and the host is
  // told.
  std::u16string const setAside = DoSetAsideWorkspace(name, entry);
  if (setAside.empty()) std::rethrow_exception(failure);
  DoSaveWorkspace(name, entry);
  NotifyWorkspaceSetAside(name, setAside, ReasonOf(failure));
  return true;
}

void ManagerBase::ApplyBuilder(WorkspaceBuilder& builder) {
  // A builder either carries a whole document, restored with the constraint-layout flag, or builds
  // the live workspace itself.
  if (builder.UsePropList()) {
    RestoreWorkspace(mWorkspace, builder.GetPropList(), mSizeMainFrame, true, mForceConstraintLayout);
  } else {
    builder.BuildWorkspace();
  }
}

void ManagerBase::ChangeLiveArrangement(std::function<void()> const& change) {
  PropList before;
  // Snapshots the live arrangement as an unnamed document before change runs.
  workspace::SaveWorkspace(mWorkspace, before, u"");
  try {
    change();
  } catch (...) {
    try {
      RestoreWorkspace(mWorkspace, before, mSizeMainFrame, true, false);
    } catch (...) {
      // The first failure is the one worth reporting.
    }
    // A plain rethrow keeps the original exception type and message.
    throw;
  }
}

void ManagerBase::SaveWorkspace(std::u16string const& name) {
  CheckInitialized();
  // A name without storage passes a null entry; the header states that nothing is saved then.
  DoSaveWorkspace(name, FindEntry(mWorkspaces, name));
}

void ManagerBase::RevertWorkspace(std::u16string const& name) {
  CheckInitialized();
  // An empty name is never treated as current.
  bool const isCurrent = !name.empty() && name == mCurrentName;
  WorkspaceEntryImplData* source = mSystemProvider != nullptr ? FindEntry(mSystemWorkspaces, name) : nullptr;
  if (source == nullptr) source = FindEntry(mArchivedWorkspaces, name);
  // For a non-current name without stored storage, a system or archived source changes nothing.
  if (source != nullptr) {
    PropList document;
    DoLoadWorkspace(name, source, document);
    if (isCurrent) {
      RestoreWorkspace(mWorkspace, document, mSizeMainFrame, false, false);
    } else if (WorkspaceEntryImplData* entry = FindEntry(mWorkspaces, name)) {
      // Another workspace is live: only the stored document of name goes back.
      DoStoreWorkspaceDocument(name, entry, document);
    }
    return;
  }

  // With no system or archived source, only a built-in can be reverted; anything else raises
  // UnknownWorkspace.
  if (!ListsBuiltIn(name)) {
    errors::RaiseWorkspaceError(errors::kUnknownWorkspace, errors::kUnknownWorkspaceCode);
  }
  if (isCurrent) {
    std::unique_ptr<WorkspaceBuilder> builder = mBuiltInProvider->CreateWorkspaceBuilder(name, mWorkspace);
    // A built-in that no longer yields a builder is left as it is, without an error.
    if (!builder) return;
    ChangeLiveArrangement([&] { ApplyBuilder(*builder); });
    return;
  }
  // A built-in that is not live is forgotten: its next use builds it afresh.
  auto it = mWorkspaces.find(name);
  // reset() keeps the name listed with a null entry, so the next switch builds it afresh. When the
  // delete fails, the stored entry stays.
  if (it != mWorkspaces.end() && it->second && DoDeleteWorkspace(name, it->second.get())) it->second.reset();
}

// ---------------------------------------------------------------------------------------------------------
// Creating, adding, deleting, resetting

void ManagerBase::CreateUserWorkspace(std::u16string const& name) {
  CheckInitialized();
  // The duplicate check comes first, so a listed name raises WorkspaceAlreadyExists even when it
  // is also unacceptable.
  if (HasNamedWorkspace(name)) {
    errors::RaiseWorkspaceError(errors::kWorkspaceAlreadyExists, errors::kWorkspaceAlreadyExistsCode);
  }
  if (!IsAcceptableWorkspaceName(name)) {
    errors::RaiseWorkspaceError(errors::kCannotCreateWorkspace, errors::kCannotCreateWorkspaceCode);
  }
  // The new workspace takes the live arrangement, so the outgoing one is stored before it is
  // claimed.
  SaveCurrent();
  ListWithArchive(name, CreateFilledEntry(name, false, [&](WorkspaceEntryImplData* entry) {
                    DoSaveWorkspace(name, entry);
                  }));
  // mCurrentName is set directly rather than through MakeCurrent, so menus are rebuilt with the
  // new name before helpers hear of the change.
  mCurrentName = name;
  RebuildMenus();
  // Iterates over a copy, so a helper may remove itself from the manager during the callback.
  for (MenuHelperBase* helper : std::list<MenuHelperBase*>(mMenuHelpers)) helper->NewActiveWorkspace(name);
}

bool ManagerBase::AddWorkspace(std::u16string const& name, PropList& document, bool replace) {
  if (!IsAcceptableWorkspaceName(name)) return false;
  auto it = mWorkspaces.find(name);
  bool const exists = it != mWorkspaces.end();
  // A listed name is replaced only when replace is true; no state has changed before this return.
  if (exists && !replace) return false;
  // The outgoing workspace keeps its own arrangement, whichever way the new one comes in.
  SaveCurrent();

  auto restore = [&] {
    return RestoreWorkspace(mWorkspace, document, mSizeMainFrame, true, mForceConstraintLayout);
  };
  // For a stored entry, the document is restored and saved in place; the file is written only when
  // the restore succeeds.
  if (exists && it->second) {
    WorkspaceEntryImplData* entry = it->second.get();
    bool restored = false;
    ChangeLiveArrangement([&] {
      restored = restore();
      if (restored) DoSaveWorkspace(name, entry);
    });
    if (!restored) return false;
    MakeCurrent(name);
    return true;
  }
  // A listed name without storage is accepted only when the built-in provider gives a builder for
  // it; the builder serves as a check and is dropped.
  if (exists) {
    // A built-in not stored yet: it is replaced by the document, so its own layout is never applied.
    if (mBuiltInProvider == nullptr || !mBuiltInProvider->CreateWorkspaceBuilder(name, mWorkspace))
      return false;
  }

  bool restored = false;
  std::unique_ptr<WorkspaceEntryImplData> created =
      CreateFilledEntry(name, false, [&](WorkspaceEntryImplData* entry) {
        ChangeLiveArrangement([&] {
          restored = restore();
          if (restored) DoSaveWorkspace(name, entry);
        });
      });
  // A restore that returns false without throwing leaves new storage behind, so it is deleted
  // here.
  if (!restored) {
    DoDeleteWorkspace(name, created.get());
    return false;
  }
  // A built-in placeholder is replaced in place; a new name also gets an archived copy, and the
  // menus are rebuilt because the list grew.
  if (exists) {
    mWorkspaces[name] = std::move(created);
  } else {
    ListWithArchive(name, std::move(created));
    RebuildMenus();
  }
  MakeCurrent(name);
  return true;
}

void ManagerBase::DeleteUserWorkspace(std::u16string const& name) {
  CheckInitialized();
  auto it = mWorkspaces.find(name);
  if (it != mWorkspaces.end() && it->second) {
    // A workspace whose file stays keeps its archived copy and stays listed.
    if (!DoDeleteWorkspace(name, it->second.get())) return;
    mWorkspaces.erase(it);
  } else {
    // An unstored name must be a built-in; a system placeholder that is not a built-in raises
    // UnknownWorkspace.
    if (!ListsBuiltIn(name))
      errors::RaiseWorkspaceError(errors::kUnknownWorkspace, errors::kUnknownWorkspaceCode);
    if (it != mWorkspaces.end()) mWorkspaces.erase(it);
  }
  if (name == mCurrentName) mCurrentName.clear();

  auto archived = mArchivedWorkspaces.find(name);
  // The archived copy stays listed when its file cannot be removed.
  if (archived != mArchivedWorkspaces.end() && archived->second &&
      DoDeleteWorkspace(name, archived->second.get())) {
    mArchivedWorkspaces.erase(archived);
  }
  // The list changed whether or not the settings could be written; a failed write is still reported.
  std::exception_ptr settingsFailure;
  try {
    RemoveFromBuiltInSettings(name);
  } catch (...) {
    settingsFailure = std::current_exception();
  }
  RebuildMenus();
  if (settingsFailure) std::rethrow_exception(settingsFailure);
}

// Drops name from the stored built-in list. For example, with keys k1 and k2, where k2 translates
// to name, [k1] is written; with no match, nothing is written.
void ManagerBase::RemoveFromBuiltInSettings(std::u16string const& name) {
  PropList settings;
  if (!LoadManagerSettings(settings)) return;
  std::vector<std::string> storedKeys;
  if (settings.GetValue(keys::kBuiltInKeys, storedKeys)) {
    std::vector<std::string> kept;
    for (std::string const& key : storedKeys)
      if (Translate(key) != name) kept.push_back(key);
    if (kept.size() == storedKeys.size()) return;
    settings.SetValue(keys::kBuiltInKeys, kept);
  } else {
    std::vector<std::u16string> storedNames;
    if (!settings.GetValue(keys::kBuiltIns, storedNames)) return;
    auto end = std::remove(storedNames.begin(), storedNames.end(), name);
    if (end == storedNames.end()) return;
    storedNames.erase(end, storedNames.end());
    settings.SetValue(keys::kBuiltIns, storedNames);
  }
  SaveManagerSettings(settings);
}

void ManagerBase::ResetWorkspaceMgr() {
  // Every stored file is offered for deletion and the maps are cleared whatever the results, so an
  // undeletable file can be listed again by the Initialize below.
  for (EntryMap* map : {&mWorkspaces, &mArchivedWorkspaces}) {
    for (auto& [name, entry] : *map) {
      if (entry) DoDeleteWorkspace(name, entry.get());
    }
    map->clear();
  }
  mSystemWorkspaces.clear();
  // Clearing the unchanged-file set makes the next populate read every file rather than trust the
  // old settings.
  mUnchangedFiles.clear();
  mCurrentName.clear();
  // Reset first so Initialize does not raise the already-initialized error; the settings are
  // cleared so deleted built-ins come back from the provider.
  mInitialized = false;
  ClearManagerSettings();
  Initialize();
  RebuildMenus();
}

void ManagerBase::DefaultingToProjectWorkspace() {
  CheckInitialized();
  SaveCurrent();
  mCurrentName.clear();
  // Helpers hear an empty name, meaning no current workspace.
  for (MenuHelperBase* helper : std::list<MenuHelperBase*>(mMenuHelpers)) helper->NewActiveWorkspace(u"");
}

void ManagerBase::StoreArchive(std::u16string const& name, std::unique_ptr<WorkspaceEntryImplData> entry) {
  auto it = mArchivedWorkspaces.find(name);
  // When the locations match, the new copy already overwrote the old file, so deleting would
  // remove the new copy; the delete result is not checked.
  if (it != mArchivedWorkspaces.end() && it->second && it->second->GetLocation() != entry->GetLocation()) {
    // An older archived copy under the same name would be listed again at the next start.
    DoDeleteWorkspace(name, it->second.get());
  }
  mArchivedWorkspaces[name] = std::move(entry);
}

void ManagerBase::ArchiveLiveArrangement(std::u16string const& name) {
  StoreArchive(name, CreateFilledEntry(name, true, [&](WorkspaceEntryImplData* archive) {
                 DoSaveWorkspace(name, archive);
               }));
}

std::unique_ptr<WorkspaceEntryImplData> ManagerBase::CreateFilledEntry(
    std::u16string const& name, bool archive, std::function<void(WorkspaceEntryImplData*)> const& fill) {
  std::unique_ptr<WorkspaceEntryImplData> created =
      archive ? DoArchiveWorkspace(name) : DoCreateUserWorkspace(name);
  if (!created)
    errors::RaiseWorkspaceError(errors::kCannotCreateWorkspace, errors::kCannotCreateWorkspaceCode);
  try {
    fill(created.get());
  } catch (...) {
    DoDeleteWorkspace(name, created.get());
    throw;
  }
  return created;
}

void ManagerBase::ListWithArchive(std::u16string const& name,
                                  std::unique_ptr<WorkspaceEntryImplData> created) {
  // The raw pointer is kept because created is moved into the map, and the cleanup below needs the
  // entry.
  WorkspaceEntryImplData* stored = created.get();
  mWorkspaces[name] = std::move(created);
  try {
    ArchiveLiveArrangement(name);
  } catch (...) {
    DoDeleteWorkspace(name, stored);
    mWorkspaces.erase(name);
    throw;
  }
}

// ---------------------------------------------------------------------------------------------------------
// Queries

void ManagerBase::GetCurrentWorkspace(PropList& document) const {
  workspace::SaveWorkspace(mWorkspace, document, u"");
}

bool ManagerBase::HasNamedWorkspace(std::u16string const& name) const {
  return mWorkspaces.find(name) != mWorkspaces.end();
}

bool ManagerBase::IsSystemWorkspace(std::u16string const& name) const {
  return mSystemWorkspaces.find(name) != mSystemWorkspaces.end();
}

bool ManagerBase::HasArchivedWorkspace(std::u16string const& name) const {
  return FindEntry(mArchivedWorkspaces, name) != nullptr;
}

void ManagerBase::GetWorkspaces(std::vector<std::u16string>& names) const {
  CheckInitialized();
  // Appends in std::map order, that is by UTF-16 code unit, with placeholders included.
  for (auto const& entry : mWorkspaces) names.push_back(entry.first);
}

void ManagerBase::GetUISortedWorkspaceNames(std::vector<std::u16string>& names) const {
  CheckInitialized();
  GetWorkspaces(names);
  // Ordering "beta", "Alpha", "alpha2" gives "Alpha", "alpha2", "beta": the shorter name comes
  // first when one is a prefix of the other. Names differing only in ASCII case compare equal, so
  // their relative order is unspecified.
  std::sort(names.begin(), names.end(), [](std::u16string const& a, std::u16string const& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char16_t x, char16_t y) {
      return LowerForSorting(x) < LowerForSorting(y);
    });
  });
}

long ManagerBase::GetNumberWorkspaces() const {
  // long may be narrower than size_t, so a count that does not fit raises instead of wrapping.
  if (mWorkspaces.size() > static_cast<size_t>(LONG_MAX)) throw std::overflow_error("too many workspaces");
  return static_cast<long>(mWorkspaces.size());
}

bool ManagerBase::IsAcceptableWorkspaceName(std::u16string const& name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  // Rejects a name longer than four units that starts with "$$$", for example "$$$Edit" (7 units).
  if (name.size() > 4 && name.compare(0, 3, u"$$$") == 0) return false;
  bool onlySpaces = true;
  for (char16_t c : name) {
    if (c < 0x20 || c == 0x7F) return false;
    if (c != u' ' && c != u'\u00A0' && c != u'\u3000') onlySpaces = false;
  }
  return !onlySpaces;
}

// ---------------------------------------------------------------------------------------------------------
// Main window, menu helpers, settings

void ManagerBase::ApplyDefaultMainWindowSize() {
  TopLevelWindow* main = mWorkspace.GetMainTopLevelWindow();
  // Without a main window there is nothing to place and the settings are not read.
  if (main == nullptr) return;
  bool placed = false;
  try {
    PropList settings;
    if (LoadManagerSettings(settings)) {
      if (PropList const* placement = settings.GetSubList(keys::kMainWndPos))
        placed = main->RestoreWindowStateData(*placement);
    }
  } catch (moxcore::config::Error const&) {
    // Unreadable settings place the window as if there were none.
  }
  // A missing placement, a failed restore or unreadable settings all end in the default state.
  if (!placed) main->ApplyDefaultWindowState();
}

void ManagerBase::AddMenuHelper(MenuHelperBase* helper) {
  if (helper == nullptr) return;
  // A helper registered elsewhere is moved here; a helper already registered here is not added a
  // second time, but it is still rebuilt and notified.
  if (helper->mRegisteredManager != nullptr && helper->mRegisteredManager != this)
    helper->mRegisteredManager->RemoveMenuHelper(helper);
  if (helper->mRegisteredManager != this) mMenuHelpers.push_back(helper);
  helper->mRegisteredManager = this;
  helper->RebuildMenu();
  if (!mCurrentName.empty()) helper->NewActiveWorkspace(mCurrentName);
}

void ManagerBase::RemoveMenuHelper(MenuHelperBase* helper) {
  if (helper == nullptr) return;
  mMenuHelpers.remove(helper);
  if (helper->mRegisteredManager == this) helper->mRegisteredManager = nullptr;
}

void ManagerBase::FlushManagerSettings() {
  PropList settings;
  // Without a settings file nothing is written; the file is first made elsewhere, for example by
  // EnterBuiltInNames.
  if (!LoadManagerSettings(settings)) return;
  settings.SetValue(keys::kConfigVersion, keys::kConfigVersionValue);
  PropList* placement = settings.GetSubList(keys::kMainWndPos);
  // Creates the placement sub-list when it is missing, so the window state can always be written.
  if (placement == nullptr) placement = settings.NewSubList(keys::kMainWndPos);
  if (TopLevelWindow* main = mWorkspace.GetMainTopLevelWindow()) main->SaveWindowStateData(*placement);
  WriteStoredWorkspaceList(settings);
  SaveManagerSettings(settings);
}

void ManagerBase::NotifyWorkspaceSetAside(std::u16string const&, std::u16string const&,
                                          std::u16string const&) {}
void ManagerBase::ReadStoredWorkspaceList(PropList const&) {}
void ManagerBase::WriteStoredWorkspaceList(PropList&) {}
WorkspaceEntryImplData* ManagerBase::DoCopySystemWorkspace(std::u16string const&) {
  return nullptr;
}
std::u16string ManagerBase::GetEntryKey(WorkspaceEntryImplData const*) const {
  return {};
}

// Returns the first key whose translation equals name, converted from UTF-8.
std::u16string ManagerBase::BuiltInKeyForName(std::u16string const& name) const {
  if (mBuiltInProvider == nullptr || !mBuiltInProvider->SupportsLocalizedWorkspaceNames()) return {};
  std::list<std::string> providerKeys;
  mBuiltInProvider->GetWorkspaceStringKeys(providerKeys);
  for (std::string const& key : providerKeys)
    if (Translate(key) == name) return moxcore::UTF8to16(key);
  return {};
}

void ManagerBase::SetSystemWorkspaceNames(std::vector<std::u16string> const& names) {
  if (mSystemProvider != nullptr) mSystemProvider->InitWorkspaceNameList(names);
}

// ---------------------------------------------------------------------------------------------------------
// Internal steps

void ManagerBase::CheckInitialized() const {
  if (!mInitialized) {
    errors::RaiseWorkspaceError(errors::kManagerNotInitialized, errors::kManagerNotInitializedCode);
  }
}

bool ManagerBase::ListsBuiltIn(std::u16string const& name) const {
  // Asks the provider each time, so a built-in removed from the settings still counts here.
  if (mBuiltInProvider == nullptr) return false;
  std::vector<std::u16string> names;
  mBuiltInProvider->GetWorkspaces(names);
  return std::find(names.begin(), names.end(), name) != names.end();
}

void ManagerBase::MakeCurrent(std::u16string const& name) {
  mCurrentName = name;
  for (MenuHelperBase* helper : std::list<MenuHelperBase*>(mMenuHelpers))
    helper->NewActiveWorkspace(mCurrentName);
}

void ManagerBase::SaveCurrent() {
  // Nothing is saved when there is no current workspace or when it has no storage yet (a null
  // placeholder).
  if (mCurrentName.empty()) return;
  if (WorkspaceEntryImplData* entry = FindEntry(mWorkspaces, mCurrentName))
    DoSaveWorkspace(mCurrentName, entry);
}

void ManagerBase::RebuildMenus() {
  for (MenuHelperBase* helper : std::list<MenuHelperBase*>(mMenuHelpers)) helper->RebuildMenu();
}

WorkspaceEntryImplData* ManagerBase::FindEntry(EntryMap const& map, std::u16string const& name) const {
  auto it = map.find(name);
  // Returns null both for a missing name and for a placeholder; callers do not tell the two apart.
  return it != map.end() ? it->second.get() : nullptr;
}

}  // namespace moxworkspace::workspace
