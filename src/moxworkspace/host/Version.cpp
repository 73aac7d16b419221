/*
 * Joins the version text and the build number with a dot into the one string that GetVersionString
 * returns.
 */
#include "moxworkspace/host/Version.h"

namespace moxworkspace::config {

namespace {
constexpr char16_t kVersion[] = u"2.0.0";
constexpr char16_t kBuildNumber[] = u"420171";
}  // namespace

std::u16string GetVersionString() {
  return std::u16string(kVersion) + u"." + kBuildNumber;
}

}  // namespace moxworkspace::config
