#pragma once

// The headless desktop lives in the test kit hosts use (moxworkspace/testing/); this name stays for the
// tests written against it.
#include "moxworkspace/testing/HeadlessDesktop.h"

namespace moxtest {
using HeadlessDesktop = moxworkspace::testkit::HeadlessDesktop;
}  // namespace moxtest
