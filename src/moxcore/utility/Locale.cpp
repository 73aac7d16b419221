/*
 * Wraps a locale name with a std::locale built from it, falling back to the classic locale when
 * the name is unknown.
 */
#include "moxcore/utility/Locale.h"

#include <cstdlib>

namespace moxcore::utility {

namespace {
std::locale MakeStdLocale(std::string const& name) {
  try {
    // std::locale throws std::runtime_error for a name the system does not know.
    return std::locale(name.c_str());
  } catch (std::exception const&) {
    return std::locale::classic();
  }
}
}  // namespace

Locale::Locale(std::string name) : mName(std::move(name)), mLocale(MakeStdLocale(mName)) {}

Locale const& Locale::Native() {
  static Locale const native = [] {
    // The first variable that is set and not empty wins, and the result is computed once per
    // process.
    for (char const* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      char const* v = std::getenv(var);
      if (v && *v) return Locale(v);
    }
    return Locale("C");
  }();
  return native;
}

Locale const& Locale::Classic() {
  static Locale const classic("C");
  return classic;
}

std::string Locale::Language() const {
  if (mName == "C" || mName == "POSIX" || mName.empty()) return "en";
  // Cuts at the first of '_', '.', '@': "de_DE.UTF-8" gives "de", and a name with none of them is
  // returned whole.
  return mName.substr(0, mName.find_first_of("_.@"));
}

}  // namespace moxcore::utility
