/*
 * Defines the error domain, the message keys and the numeric codes for workspace and
 * workspace-manager errors. Each message constant is followed by its code, and RaiseWorkspaceError
 * takes both together.
 */
#pragma once

namespace moxworkspace::workspace::errors {

// Errors raised by the workspace document and the workspace manager (domain 102).
inline constexpr long kWorkspaceDomain = 102;

// Raised by RestoreWorkspace and SetMainWindowGlobalRect when a document lacks a version or a main
// window record.
inline constexpr char kInvalidWorkspace[] =
    "$$$/moxworkspace/workspace/Error/InvalidWorkspace=Not a valid workspace definition.";
inline constexpr long kInvalidWorkspaceCode = 22;
// Raised by RestoreWorkspace when the version is present but differs.
inline constexpr char kUnableToLoadWorkspace[] =
    "$$$/moxworkspace/workspace/Error/UnableToLoadWorkspace=Unable to load workspace; Incompatible workspace "
    "definition version.";
inline constexpr long kUnableToLoadWorkspaceCode = 23;
// The four manager messages use the longer WorkspaceManager key path, with codes 24 to 27.
inline constexpr char kManagerAlreadyInitialized[] =
    "$$$/moxworkspace/workspace/Error/WorkspaceManager/AlreadyIntialized=Workspaces Manager already "
    "initialized";
inline constexpr long kManagerAlreadyInitializedCode = 24;
inline constexpr char kManagerNotInitialized[] =
    "$$$/moxworkspace/workspace/Error/WorkspaceManager/NotInitialized=Workspaces Manager not initialized";
inline constexpr long kManagerNotInitializedCode = 25;
inline constexpr char kWorkspaceAlreadyExists[] =
    "$$$/moxworkspace/workspace/Error/WorkspaceManager/WorkspaceAlreadyExists=A workspace with this name "
    "already "
    "exists.";
inline constexpr long kWorkspaceAlreadyExistsCode = 26;
inline constexpr char kCannotCreateWorkspace[] =
    "$$$/moxworkspace/workspace/Error/WorkspaceManager/CannotCreateWorkspace=Could not create workspace.";
inline constexpr long kCannotCreateWorkspaceCode = 27;
// Code 28 is the highest in domain 102.
inline constexpr char kUnknownWorkspace[] =
    "$$$/moxworkspace/workspace/Error/WorkspaceManager/UnknownWorkspace=Unknown workspace.";
inline constexpr long kUnknownWorkspaceCode = 28;

// Raises one of the errors above with level 1 and no replacement values.
[[noreturn]] void RaiseWorkspaceError(char const* key, long code);

}  // namespace moxworkspace::workspace::errors
