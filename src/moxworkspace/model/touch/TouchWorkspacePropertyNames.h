#pragma once

namespace moxworkspace::workspace::TouchWorkspacePropertyNames {

// Names of the touch container properties read and written with GetProperty and SetProperty; their
// values are floats.
inline constexpr char kMinWidthPropertyName[] = "MinWidth";
inline constexpr char kMinHeightPropertyName[] = "MinHeight";

}  // namespace moxworkspace::workspace::TouchWorkspacePropertyNames
