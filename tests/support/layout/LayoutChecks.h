#pragma once

#include <gtest/gtest.h>

#include <sstream>

#include "moxworkspace/layout/LayoutManager.h"

namespace moxtest {

// Passes when the tree is well formed; otherwise fails with the faults found and the tree's dump.
inline ::testing::AssertionResult StructureOK(moxworkspace::workspace::LayoutManager& lm) {
  std::string faults = lm.CheckStructure();
  if (faults.empty()) return ::testing::AssertionSuccess();
  std::ostringstream dump;
  lm.DumpToGraphvis(dump);
  return ::testing::AssertionFailure() << faults << dump.str();
}

}  // namespace moxtest
