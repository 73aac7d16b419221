/*
 * Keeps the manager's workspaces as property-list files on disk, with user, archived and system
 * workspaces each in their own folder. Every workspace is listed by name with an entry holding its
 * path and, for names given as a translation key, that key. A settings file caches the list
 * together with modification times. ReadStoredWorkspaceList lists the unchanged files from it and
 * marks them, so the later folder scans read only new or changed files. Every path from the
 * settings or from a scan must pass FolderConfinement for its folder before it is read. The
 * remaining methods create, save, load, delete, set aside and copy the files behind the entries.
 */
#include "moxworkspace/manager/Manager.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <filesystem>
#include <system_error>

#include "moxcore/config/Error.h"
#include "moxcore/config/Localizer.h"
#include "moxcore/filesupport/Dir.h"
#include "moxcore/filesupport/File.h"
#include "moxcore/filesupport/FileUtils.h"
#include "moxcore/utility/TextConversion.h"
#include "moxworkspace/manager/FolderConfinement.h"
#include "moxworkspace/manager/ManagerEntryImplData.h"
#include "moxworkspace/manager/ManagerSettingsKeys.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"
#include "moxworkspace/persistence/WorkspaceErrors.h"

namespace moxworkspace::workspace {

using moxcore::filesupport::Dir;
using moxcore::filesupport::File;
using moxcore::filesupport::FileUtils;
using moxcore::proplist::PropList;
namespace keys = settingskeys;
namespace plutils = moxcore::proplist::utils;

namespace {

// Base names handed to UniqueFileName for new user and archived files; the .xml extension is what
// ScanFolder lists.
constexpr char16_t kUserFileBase[] = u"UserWorkspace";
constexpr char16_t kArchiveFileBase[] = u"ArchivedWorkspace";
constexpr char16_t kWorkspaceExtension[] = u".xml";
// What a damaged file is renamed to: not ".xml", so no scan reads it again.
constexpr char16_t kSetAsideExtension[] = u".damaged";

// Null for entries that are not file entries, including the null placeholders
// PopulateSystemWorkspaces puts in the user map.
ManagerEntryImplData* AsFileEntry(WorkspaceEntryImplData* entry) {
  return dynamic_cast<ManagerEntryImplData*>(entry);
}
ManagerEntryImplData const* AsFileEntry(WorkspaceEntryImplData const* entry) {
  return dynamic_cast<ManagerEntryImplData const*>(entry);
}

// The modification time as the settings keep it: "20261213T055230" and, when the seconds have a fraction,
// a comma and the fraction ("20261213T055230,123456").
std::string ModifiedText(File const& file) {
  // The text is compared whole, so any change of the time, the fraction included, marks a file as
  // changed.
  std::string text = boost::posix_time::to_iso_string(file.Modified());
  if (auto dot = text.find('.'); dot != std::string::npos) text[dot] = ',';
  return text;
}

bool StartsAsKey(std::u16string const& name) {
  // A key is more than four characters and starts with "$$$": "$$$ab" counts, "$$$a" does not.
  return name.size() > 4 && name.compare(0, 3, u"$$$") == 0;
}

}  // namespace

Manager::Manager(Workspace& workspace, std::u16string const& userFolder, std::u16string const& archiveFolder,
                 std::u16string const& settingsFile, BuiltInWorkspaceProviderBase* builtInProvider,
                 SystemWorkspaceProviderBase* systemProvider, bool sizeMainFrame)
    : ManagerBase(workspace, builtInProvider, systemProvider, sizeMainFrame),
      mFolders{userFolder, archiveFolder, settingsFile} {}

// Without a system provider, system folders are never scanned and stored system entries are
// skipped.
Manager::Manager(Workspace& workspace, std::u16string const& userFolder, std::u16string const& archiveFolder,
                 std::u16string const& settingsFile, BuiltInWorkspaceProviderBase* builtInProvider,
                 bool sizeMainFrame)
    : Manager(workspace, userFolder, archiveFolder, settingsFile, builtInProvider, nullptr, sizeMainFrame) {}

Manager::~Manager() = default;

std::u16string Manager::GetWorkspaceFile(std::u16string const& name) const {
  auto it = Workspaces().find(name);
  // Empty both for an unknown name and for a system name that has only a null placeholder in the
  // user map.
  return it != Workspaces().end() && it->second ? it->second->GetLocation() : std::u16string();
}

std::u16string Manager::GetArchivedWorkspaceFile(std::u16string const& name) const {
  auto it = ArchivedWorkspaces().find(name);
  return it != ArchivedWorkspaces().end() && it->second ? it->second->GetLocation() : std::u16string();
}

std::u16string Manager::SystemFolder() const {
  std::u16string folder;
  // Stays empty when there is no system provider.
  if (GetSystemProvider() != nullptr) GetSystemProvider()->GetSystemWorkspaceFolder(folder);
  return folder;
}

std::u16string Manager::FolderOf(Kind kind) const {
  switch (kind) {
    case Kind::Archived:
      return mFolders.archiveFolder;
    case Kind::User:
      return mFolders.userFolder;
    case Kind::System:
      return SystemFolder();
  }
  return {};
}

// ---------------------------------------------------------------------------------------------------------
// Listing

bool Manager::AddEntry(EntryMap& map, std::u16string const& path, std::u16string name) {
  std::u16string key;
  // A key is kept and its translation becomes the listed name; a plain name is listed as it is,
  // with an empty key.
  if (StartsAsKey(name)) {
    key = name;
    name = moxcore::config::Localizer::Get().Localize(moxcore::UTF16to8(key));
  }
  // Covers an empty name and a key without a translation, as well as names nobody could have given.
  if (!IsAcceptableWorkspaceName(name)) return false;
  // A later file with the same listed name replaces the earlier entry.
  map[name] = std::make_unique<ManagerEntryImplData>(path, key);
  return true;
}

void Manager::ScanFolder(std::u16string const& folder, Kind kind, EntryMap& map) {
  std::vector<std::u16string> paths;
  FileUtils::ContainedFiles(folder, paths);
  FolderConfinement confinement(folder);
  for (std::u16string const& path : paths) {
    // Files already listed from the settings with an unchanged time are not read again.
    if (UnchangedFiles().count(path) != 0) continue;
    if (File(path).GetExtension(true) != kWorkspaceExtension) continue;
    // Checked before loading, so a path or link leading out of the folder is never read.
    if (!confinement.Holds(path)) continue;
    PropList document;
    try {
      plutils::LoadPropList(path, document, true);
    } catch (std::exception const&) {
      // A damaged file is left where it is. One the settings knew by name stays listed, so that using it
      // falls back to its archived copy or source and sets the file aside; others stay unlisted.
      auto known = mChangedListedFiles.find(path);
      if (kind == Kind::User && known != mChangedListedFiles.end()) AddEntry(map, path, known->second);
      continue;
    }
    // Empty or incompatible documents are left unlisted without an error.
    if (!document.IsEmpty() && IsCompatibleVersion(document))
      AddEntry(map, path, GetWorkspaceUserName(document));
  }
}

void Manager::ReadStoredWorkspaceList(PropList const& settings) {
  std::string version;
  // A missing or different config version discards the whole stored list.
  if (!settings.GetValue(keys::kConfigVersion, version) || version != keys::kConfigVersionValue) return;
  std::vector<std::string> times;
  std::vector<std::u16string> paths;
  std::vector<std::u16string> names;
  std::vector<long> types;
  settings.GetValue(keys::kModifiedTimes, times);
  settings.GetValue(keys::kFilePaths, paths);
  settings.GetValue(keys::kUserNames, names);
  settings.GetValue(keys::kWorkspaceTypes, types);
  // The four lists are parallel, and any length mismatch discards them all; mChangedListedFiles
  // then keeps what an earlier read left in it.
  if (times.size() != paths.size() || names.size() != paths.size() || types.size() != paths.size()) return;

  mChangedListedFiles.clear();
  // Both arrays share one order, so a stored type value picks the confinement and the map for its
  // kind.
  FolderConfinement confinements[] = {FolderConfinement(FolderOf(Kind::Archived)),
                                      FolderConfinement(FolderOf(Kind::User)),
                                      FolderConfinement(FolderOf(Kind::System))};
  EntryMap* maps[] = {&ArchivedWorkspaces(), &Workspaces(), &SystemWorkspaces()};
  for (size_t i = 0; i < paths.size(); ++i) {
    // Types outside 0 to 2 would index past the arrays, so they are dropped.
    if (types[i] < 0 || types[i] > 2) continue;
    if (types[i] == 2 && GetSystemProvider() == nullptr) continue;
    if (!confinements[types[i]].Holds(paths[i])) continue;
    File const file(paths[i]);
    if (!file.Exists()) continue;
    // A changed file is left for the folder scan to read. User files also keep their stored name,
    // so ScanFolder can still list one that no longer loads.
    if (ModifiedText(file) != times[i]) {
      if (types[i] == static_cast<long>(Kind::User)) mChangedListedFiles[paths[i]] = names[i];
      continue;
    }
    // Marked unchanged only when listed, so a name that AddEntry rejects leaves the file to the
    // scan.
    if (AddEntry(*maps[types[i]], paths[i], names[i])) UnchangedFiles().insert(paths[i]);
  }
}

void Manager::WriteStoredWorkspaceList(PropList& settings) {
  std::vector<std::string> times;
  std::vector<std::u16string> paths;
  std::vector<std::u16string> names;
  std::vector<long> types;
  auto list = [&](EntryMap const& map, Kind kind) {
    for (auto const& [name, entry] : map) {
      ManagerEntryImplData const* fileEntry = AsFileEntry(entry.get());
      // Null placeholders and other kinds of entry are not stored.
      if (fileEntry == nullptr) continue;
      File const file(fileEntry->GetPath());
      // Files gone from disk drop out of the stored list.
      if (!file.Exists()) continue;
      times.push_back(ModifiedText(file));
      paths.push_back(fileEntry->GetPath());
      // The key, not its translation, so that the name follows the user's language at the next start.
      names.push_back(fileEntry->GetKey().empty() ? name : fileEntry->GetKey());
      types.push_back(static_cast<long>(kind));
    }
  };
  list(ArchivedWorkspaces(), Kind::Archived);
  list(Workspaces(), Kind::User);
  list(SystemWorkspaces(), Kind::System);
  settings.SetValue(keys::kModifiedTimes, std::move(times));
  settings.SetValue(keys::kFilePaths, std::move(paths));
  settings.SetValue(keys::kUserNames, std::move(names));
  settings.SetValue(keys::kWorkspaceTypes, std::move(types));
}

void Manager::PopulateSystemWorkspaces(EntryMap& workspaces, EntryMap& systemWorkspaces) {
  // The system name list is not updated on this path.
  if (GetSystemProvider() == nullptr) {
    systemWorkspaces.clear();
    return;
  }
  std::u16string const folder = SystemFolder();
  if (!folder.empty() && FileUtils::DirectoryExists(folder))
    ScanFolder(folder, Kind::System, systemWorkspaces);
  std::vector<std::u16string> names;
  for (auto const& entry : systemWorkspaces) {
    names.push_back(entry.first);
    // A system name gets a null placeholder in the user map unless a user workspace already has
    // that name; that workspace then keeps its own entry.
    if (workspaces.find(entry.first) == workspaces.end()) workspaces.emplace(entry.first, nullptr);
  }
  SetSystemWorkspaceNames(names);
}

void Manager::PopulateUserWorkspaces(EntryMap& workspaces, EntryMap& archivedWorkspaces) {
  ScanFolder(mFolders.userFolder, Kind::User, workspaces);
  ScanFolder(mFolders.archiveFolder, Kind::Archived, archivedWorkspaces);
}

// ---------------------------------------------------------------------------------------------------------
// Workspace files

std::unique_ptr<WorkspaceEntryImplData> Manager::DoCreateUserWorkspace(std::u16string const& name) {
  // A new unused name in the user folder. The file is created empty now, and null is returned if
  // that fails.
  std::u16string const path =
      FileUtils::UniqueFileName(Dir(mFolders.userFolder), kUserFileBase, kWorkspaceExtension);
  if (!FileUtils::CreateNewFile(path)) return nullptr;
  // The key from BuiltInKeyForName is stored, so saves write the key rather than the name.
  return std::make_unique<ManagerEntryImplData>(path, BuiltInKeyForName(name));
}

std::unique_ptr<WorkspaceEntryImplData> Manager::DoArchiveWorkspace(std::u16string const& name) {
  std::u16string const path =
      FileUtils::UniqueFileName(Dir(mFolders.archiveFolder), kArchiveFileBase, kWorkspaceExtension);
  if (!FileUtils::CreateNewFile(path)) return nullptr;
  // The copy carries its workspace's key, so both are listed under the same name in every language.
  auto it = Workspaces().find(name);
  // Archiving a name that is not in the user map gives a copy without a key.
  std::u16string key = it != Workspaces().end() ? GetEntryKey(it->second.get()) : std::u16string();
  return std::make_unique<ManagerEntryImplData>(path, std::move(key));
}

void Manager::DoSaveWorkspace(std::u16string const& name, WorkspaceEntryImplData* entry) {
  ManagerEntryImplData const* fileEntry = AsFileEntry(entry);
  // Entries without a file are skipped without any error.
  if (fileEntry == nullptr) return;
  PropList document;
  workspace::SaveWorkspace(GetWorkspace(), document,
                           fileEntry->GetKey().empty() ? name : fileEntry->GetKey());
  plutils::SavePropList(fileEntry->GetPath(), document);
}

void Manager::DoStoreWorkspaceDocument(std::u16string const&, WorkspaceEntryImplData* entry,
                                       PropList const& document) {
  if (ManagerEntryImplData const* fileEntry = AsFileEntry(entry))
    plutils::SavePropList(fileEntry->GetPath(), document);
}

void Manager::DoLoadWorkspace(std::u16string const&, WorkspaceEntryImplData* entry, PropList& document) {
  ManagerEntryImplData const* fileEntry = AsFileEntry(entry);
  if (fileEntry == nullptr) {
    // A non-file entry raises the unknown-workspace error instead of loading.
    errors::RaiseWorkspaceError(errors::kUnknownWorkspace, errors::kUnknownWorkspaceCode);
  }
  plutils::LoadPropList(fileEntry->GetPath(), document, true);
}

bool Manager::DoDeleteWorkspace(std::u16string const&, WorkspaceEntryImplData* entry) {
  ManagerEntryImplData const* fileEntry = AsFileEntry(entry);
  if (fileEntry == nullptr) return false;
  if (FileUtils::RemoveFile(fileEntry->GetPath())) return true;
  // A file that is already gone counts as deleted.
  std::error_code error;
  // symlink_status does not follow links, so a link left at the path, even a dangling one, still
  // counts as present.
  return !std::filesystem::exists(
      std::filesystem::symlink_status(moxcore::UTF16to8(fileEntry->GetPath()), error));
}

std::u16string Manager::DoSetAsideWorkspace(std::u16string const&, WorkspaceEntryImplData* entry) {
  ManagerEntryImplData const* fileEntry = AsFileEntry(entry);
  if (fileEntry == nullptr) return {};
  File const file(fileEntry->GetPath());
  // The folder part is the full path minus the file name, with the trailing separator included.
  std::u16string const folder = file.FullPath().substr(0, file.FullPath().size() - file.GetName().size());
  // The set-aside name is made unique in the same folder, from the file name and the .damaged
  // extension.
  std::u16string const aside = FileUtils::UniqueFileName(Dir(folder), file.GetName(), kSetAsideExtension);
  std::error_code error;
  std::filesystem::rename(moxcore::UTF16to8(file.FullPath()), moxcore::UTF16to8(aside), error);
  // Empty when the rename fails; the file then stays where it was.
  return error ? std::u16string() : aside;
}

WorkspaceEntryImplData* Manager::DoCopySystemWorkspace(std::u16string const& name) {
  auto system = SystemWorkspaces().find(name);
  ManagerEntryImplData const* source =
      system != SystemWorkspaces().end() ? AsFileEntry(system->second.get()) : nullptr;
  // Only system entries backed by a file can be copied.
  if (source == nullptr) return nullptr;
  File const sourceFile(source->GetPath());
  std::u16string const fileName = sourceFile.GetName();
  if (fileName.empty()) return nullptr;
  // By default the copy keeps the system file's name in the user folder.
  std::u16string destination = File(Dir(mFolders.userFolder), fileName).FullPath();
  // A user file of the same name that belongs to another workspace is never taken over.
  for (EntryMap const* map : {&Workspaces(), &ArchivedWorkspaces()}) {
    for (auto const& [other, entry] : *map) {
      // An entry of this same name may already point there from an earlier copy; it does not force
      // a new name.
      if (other != name && entry && entry->GetLocation() == destination) {
        std::u16string const extension = sourceFile.GetExtension(true);
        destination = FileUtils::UniqueFileName(
            Dir(mFolders.userFolder), fileName.substr(0, fileName.size() - extension.size()), extension);
      }
    }
  }
  // A file already at the destination is reused as it is and not overwritten.
  if (!FileUtils::FileExists(destination)) {
    try {
      FileUtils::Copy(source->GetPath(), destination);
    } catch (moxcore::config::Error const&) {
      // A failed copy leaves the maps unchanged.
      return nullptr;
    }
  }
  auto stored = std::make_unique<ManagerEntryImplData>(destination, source->GetKey());
  WorkspaceEntryImplData* result = stored.get();
  // Replaces whatever the name had, such as its null placeholder; the returned pointer stays owned
  // by the map.
  Workspaces()[name] = std::move(stored);
  // Also run on a reused file, so the user copy can be saved over later.
  FileUtils::RemoveReadOnlyAttribute(destination);
  return result;
}

std::u16string Manager::GetEntryKey(WorkspaceEntryImplData const* entry) const {
  ManagerEntryImplData const* fileEntry = AsFileEntry(entry);
  // Empty for non-file entries and for entries listed by a plain name.
  return fileEntry != nullptr ? fileEntry->GetKey() : std::u16string();
}

// ---------------------------------------------------------------------------------------------------------
// Settings file

bool Manager::LoadManagerSettings(PropList& settings) {
  // Cleared first, so every false return leaves settings empty.
  settings.Clear();
  if (!FileUtils::FileExists(mFolders.settingsFile)) return false;
  try {
    plutils::LoadPropList(mFolders.settingsFile, settings, true);
    return true;
  } catch (moxcore::config::Error const&) {
    // Damaged settings count as none; the file is kept beside under another name, since the next write
    // replaces it.
    settings.Clear();
    File const file(mFolders.settingsFile);
    std::u16string const folder = file.FullPath().substr(0, file.FullPath().size() - file.GetName().size());
    std::u16string const aside = FileUtils::UniqueFileName(Dir(folder), file.GetName(), kSetAsideExtension);
    std::error_code error;
    // A failed rename is ignored; the damaged file then stays and is replaced by the next save.
    std::filesystem::rename(moxcore::UTF16to8(file.FullPath()), moxcore::UTF16to8(aside), error);
    return false;
  }
}

void Manager::SaveManagerSettings(PropList& settings) {
  plutils::SavePropList(mFolders.settingsFile, settings);
}

void Manager::ClearManagerSettings() {
  // A missing file is no error, and a failed removal is ignored.
  if (FileUtils::FileExists(mFolders.settingsFile)) FileUtils::RemoveFile(mFolders.settingsFile);
}

}  // namespace moxworkspace::workspace
