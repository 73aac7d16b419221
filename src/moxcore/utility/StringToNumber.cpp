/*
 * Parses a long from text, with optional space trimming and hexadecimal prefix; the UTF-16 form
 * narrows ASCII text and calls the narrow form.
 */
#include "moxcore/utility/StringToNumber.h"

#include <charconv>

namespace moxcore::utility {

bool StringToNumber(long& out, std::string_view text, unsigned flags) {
  if (flags & kNumberAllowSpace) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return false;
    // Trimming happens only around the whole text, so "- 5" still fails at the space after the
    // sign.
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  }
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  // The size check needs at least one digit after "0x"; a bare "0x" stays decimal and fails
  // because "x" is left over.
  if ((flags & kNumberAllowHex) && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  // This rejects a second sign, as in "--5" or "0x-5", which the magnitude parse must not see.
  if (text.empty() || text[0] == '+' || text[0] == '-') return false;
  unsigned long magnitude = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  // Failure also covers overflow of unsigned long and trailing characters; out has not been
  // touched yet.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  constexpr unsigned long kMaxPositive = static_cast<unsigned long>(__LONG_MAX__);
  if (negative) {
    if (magnitude > kMaxPositive + 1) return false;
    // A magnitude of kMaxPositive + 1 is the most negative long, which cannot be built by negating
    // a long, so it is written directly.
    out = magnitude == kMaxPositive + 1 ? (-__LONG_MAX__ - 1) : -static_cast<long>(magnitude);
  } else {
    if (magnitude > kMaxPositive) return false;
    out = static_cast<long>(magnitude);
  }
  return true;
}

bool StringToNumber(long& out, std::u16string_view text, unsigned flags) {
  std::string narrow;
  narrow.reserve(text.size());
  for (char16_t c : text) {
    // Any non-ASCII character, such as a full-width digit, makes the whole text fail.
    if (c > 0x7F) return false;
    narrow += static_cast<char>(c);
  }
  return StringToNumber(out, narrow, flags);
}

}  // namespace moxcore::utility
