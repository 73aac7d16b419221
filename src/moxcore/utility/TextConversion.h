#pragma once

#include <string>
#include <string_view>

namespace moxcore {

// UTF-8 <-> UTF-16. Ill-formed input never fails: each invalid byte or lone surrogate becomes U+FFFD.
std::u16string UTF8to16(std::string_view s);
std::string UTF16to8(std::u16string_view s);
// Paths of the file system are bytes, not always UTF-8. PathToUTF16 keeps each byte that is not part of a
// UTF-8 character as the lone surrogate U+DC00 + byte, and PathFromUTF16 turns those back into the
// bytes, so that a path given by the user or the system travels through wide text unchanged.
std::u16string PathToUTF16(std::string_view path);
std::string PathFromUTF16(std::u16string_view path);
// Appends the UTF-8 form of one code point (up to U+10FFFF); a surrogate value is written as it is.
void AppendUTF8(std::string& out, char32_t codePoint);
// Each byte becomes one UTF-16 unit (for plain ASCII text).
std::u16string AsciiToUTF16(std::string_view s);

}  // namespace moxcore
