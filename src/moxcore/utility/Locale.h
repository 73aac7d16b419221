#pragma once

#include <locale>
#include <string>

namespace moxcore::utility {

// A user locale. Text that is stored (numbered keys, files) is always written with the classic "C"
// locale; Native() tells what the user's environment asks for, for display.
class Locale {
 public:
  // The environment's locale ($LC_ALL, $LC_MESSAGES, $LANG; "C" when none is set or it is unknown).
  static Locale const& Native();
  static Locale const& Classic();

  std::string const& Name() const { return mName; }
  // The language part of the name ("de" for "de_DE.UTF-8"); "en" for "C" and "POSIX".
  std::string Language() const;
  std::locale const& StdLocale() const { return mLocale; }

  explicit Locale(std::string name);

 private:
  std::string mName;
  std::locale mLocale;
};

}  // namespace moxcore::utility

namespace moxcore {
using utility::Locale;
}
