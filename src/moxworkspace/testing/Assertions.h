#pragma once

// GoogleTest assertions over a live workspace and its pictures. Header-only: include it in a test
// program that links GoogleTest and mox::testing.
//   EXPECT_TRUE(testkit::WorkspaceIsSound(*workspace));
//   EXPECT_TRUE(testkit::LooksLike(*workspace->GetMainTopLevelWindow(), "refs/main.png", 2));

#include <gtest/gtest.h>

#include <string>

#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/testing/LayoutAssertions.h"
#include "moxworkspace/testing/LayoutDump.h"
#include "moxworkspace/testing/Rendering.h"

namespace moxworkspace::testkit {

// Passes when CheckWorkspace finds nothing; otherwise fails with its findings and the layout's picture.
inline ::testing::AssertionResult WorkspaceIsSound(workspace::Workspace const& workspace) {
  std::string const faults = CheckWorkspace(workspace);
  if (faults.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << faults << "\n" << DumpLayout(workspace);
}

// Passes when the window renders like the reference image (see CompareWithReference).
inline ::testing::AssertionResult LooksLike(moxui::ui::OS_Window& window, std::string const& referencePath,
                                            int tolerance = 0) {
  ImageComparison const result = CompareWithReference(window, referencePath, tolerance);
  if (result.Matches()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << referencePath << ": " << result.Describe();
}

}  // namespace moxworkspace::testkit
