#pragma once

#include <string>
#include <string_view>

namespace moxcore::utility {

// Flags of StringToNumber.
enum StringToNumberFlags : unsigned {
  kNumberStrict = 0,
  kNumberAllowSpace = 1,  // leading and trailing spaces and tabs are skipped
  kNumberAllowHex = 2,    // "0x1F" is read as hexadecimal
};

// Reads a whole decimal number (optional sign) into out. False, with out unchanged, on empty text,
// any character that is not part of the number, or a value outside the range of long.
bool StringToNumber(long& out, std::string_view text, unsigned flags = kNumberStrict);
bool StringToNumber(long& out, std::u16string_view text, unsigned flags = kNumberStrict);

}  // namespace moxcore::utility

namespace moxcore {
using utility::StringToNumber;
}
