#pragma once

#include <string>

namespace moxworkspace::workspace {
class Workspace;
}

namespace moxworkspace::test {

// Everything that must hold of a workspace between two operations, as text: one line per fault, empty
// when sound. Used by the tests after each step, by the soak and by the restore fuzzer, so it depends on
// nothing but the library.
//
// - every window's layout tree passes its structure check;
// - no interim window, no floating window without groups, no group without panels;
// - the groups of a window are exactly the frames of its tree, and each points at its window;
// - every panel object is in exactly one place: open in one group (and pointing at it), hidden in one
//   group, kept by one closed-window record, or standing as one fixed bar.
std::string CheckWorkspaceSoundness(moxworkspace::workspace::Workspace const& workspace);

// A dump of every window's tree for a failure message.
std::string DumpWorkspace(moxworkspace::workspace::Workspace const& workspace);

}  // namespace moxworkspace::test
