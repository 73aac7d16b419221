#pragma once

#include <string>

#include "moxcore/proplist/PropList.h"

namespace moxcore::proplist {

// A readable dump of a list, one entry per line, sub-lists indented under their key. Strings are
// quoted, with bytes and units that would not show as \xNN and \uNNNN.
class PropListPrinter {
 public:
  static std::string Print(PropList const& list);
  static std::string Quote(std::string const& s);
  static std::string Quote(std::u16string const& s);
};

}  // namespace moxcore::proplist
