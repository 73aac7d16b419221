#pragma once

#include <string>
#include <string_view>

namespace moxcore {

// UTF-8 <-> UTF-16. Ill-formed input never fails: each invalid byte or lone surrogate becomes U+FFFD.
std::u16string UTF8to16(std::string_view s);
std::string UTF16to8(std::u16string_view s);
// Each byte becomes one UTF-16 unit (for plain ASCII text).
std::u16string AsciiToUTF16(std::string_view s);

}  // namespace moxcore
