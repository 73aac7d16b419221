#pragma once

// The layout structure assertion lives in the test kit hosts use (moxworkspace/testing/); this name stays
// for the tests written against it.
#include "moxworkspace/testing/LayoutAssertions.h"

namespace moxtest {
using moxworkspace::testkit::StructureOK;
}  // namespace moxtest
