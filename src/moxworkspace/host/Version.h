#pragma once

#include <string>

namespace moxworkspace::config {

// The library's version and build number as one wide text ("2.0.0.420171").
std::u16string GetVersionString();

}  // namespace moxworkspace::config
