/*
 * Compile-time string constants that name the entries of the workspace manager's settings,
 * together with the one fixed value written under the version entry.
 */
#pragma once

namespace moxworkspace::workspace::settingskeys {

// The keys of the workspace manager's settings file.
inline constexpr char kConfigVersion[] = "WorkspaceConfigVersion";
// The value stored under kConfigVersion.
inline constexpr char kConfigVersionValue[] = "1.1";
inline constexpr char kMainWndPos[] = "MainWndPos";
inline constexpr char kModifiedTimes[] = "ModifiedTimes";
inline constexpr char kFilePaths[] = "FilePaths";
inline constexpr char kUserNames[] = "UserNames";
inline constexpr char kWorkspaceTypes[] = "WorkspaceTypes";
inline constexpr char kBuiltInKeys[] = "BuiltInKeys";
inline constexpr char kBuiltIns[] = "BuiltIns";

}  // namespace moxworkspace::workspace::settingskeys
