#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "moxcore/proplist/PropList.h"

namespace wsctl {

// The JSON form of a property list, for people who script their layouts. A sub-list is a JSON object
// whose members keep the list's key order. Plain JSON stands for the three most common forms: true and
// false for a flag, a string for a text, a whole number for a count. Every other form is an object with
// one tagged member:
//   {"$real": 0.25}            a real (always written with a decimal point; "nan", "inf", "-inf" as text)
//   {"$wide": "Éditer"}        a wide text
//   {"$numbers": [0, 0, 800, 600]}
//   {"$texts": ["a", "b"]}     a text list
//   {"$wides": ["a", "b"]}     a wide text list
//   {"$bytes": "00ff"}         a text that is not UTF-8, as hexadecimal
//   {"$list": {...}}           a sub-list whose first key is itself one of these tags
// Reading the JSON form back gives the same property list, value for value, in the same order.
std::string ToJson(moxcore::proplist::PropList const& list);

// A JSON text that is not such a form: what is wrong and where (line and column, from 1).
class JsonError : public std::runtime_error {
 public:
  JsonError(std::string const& what, int line, int column);
  int Line() const { return mLine; }
  int Column() const { return mColumn; }

 private:
  int mLine;
  int mColumn;
};

// Reads the JSON form into list (cleared first); raises JsonError. The list is left empty on failure.
void FromJson(std::string_view text, moxcore::proplist::PropList& list);

}  // namespace wsctl
