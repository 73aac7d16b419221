#pragma once

// GoogleTest assertions over one layout tree (the layout engine alone, no UI). Header-only: include it
// in a test program that links GoogleTest.

#include <gtest/gtest.h>

#include <sstream>

#include "moxworkspace/layout/LayoutManager.h"

namespace moxworkspace::testkit {

// Passes when the tree is well formed; otherwise fails with the faults found and the tree's dump.
//   EXPECT_TRUE(StructureOK(layout));
inline ::testing::AssertionResult StructureOK(moxworkspace::workspace::LayoutManager& lm) {
  std::string faults = lm.CheckStructure();
  if (faults.empty()) return ::testing::AssertionSuccess();
  std::ostringstream dump;
  lm.DumpToGraphvis(dump);
  return ::testing::AssertionFailure() << faults << dump.str();
}

}  // namespace moxworkspace::testkit
