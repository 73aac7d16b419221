#pragma once

#include <locale>
#include <sstream>
#include <string>

namespace moxcore::utility {

// An output stream of 8-bit (UTF-8) text that formats numbers with the classic locale, whatever the
// global locale, so that keys such as "Window3" are the same on every machine.
class oUTF8StringStream : public std::ostringstream {
 public:
  oUTF8StringStream() { imbue(std::locale::classic()); }
  explicit oUTF8StringStream(std::string const& start) : std::ostringstream(start, std::ios::ate) {
    imbue(std::locale::classic());
  }
};

}  // namespace moxcore::utility

namespace moxcore {
using utility::oUTF8StringStream;
}
