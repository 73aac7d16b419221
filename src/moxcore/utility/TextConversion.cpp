/*
 * Converts between UTF-8 and UTF-16 in two modes chosen by a template flag. Text mode turns each
 * ill-formed byte or lone surrogate into U+FFFD. Path mode turns each stray byte into the one unit
 * U+DC00 + byte and back again, so bytes that are not UTF-8 survive a round trip. Decode and
 * Encode hold the logic, the public functions only pick the mode, and AppendUTF8 writes each code
 * point that Encode produces.
 */
#include "moxcore/utility/TextConversion.h"

namespace moxcore {

namespace {

// Paths keep each byte that is not part of a UTF-8 character as the lone surrogate U+DC00 + byte, so that
// they come back byte for byte; text replaces it with U+FFFD.
constexpr bool kText = false;
constexpr bool kPath = true;

template <bool kEscape>
std::u16string Decode(std::string_view s) {
  std::u16string out;
  // UTF-16 never needs more units than UTF-8 has bytes (a 4-byte character gives two units), so
  // this reserve is enough.
  out.reserve(s.size());
  size_t i = 0;
  auto const n = s.size();
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  while (i < n) {
    unsigned char c = byte(i);
    char32_t cp = 0;
    size_t len = 0;
    if (c < 0x80) {
      cp = c;
      len = 1;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      len = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      len = 3;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      len = 4;
    } else {
      // Only bytes 0x80 and above reach an escape, so escaped units fall in U+DC80..U+DCFF, the
      // range Encode turns back into bytes.
      out += kEscape ? static_cast<char16_t>(0xDC00 + c) : u'\uFFFD';
      ++i;
      continue;
    }
    // A lead byte with too few bytes after it is escaped alone, and the bytes after it are decoded
    // afresh.
    if (i + len > n) {
      out += kEscape ? static_cast<char16_t>(0xDC00 + c) : u'\uFFFD';
      ++i;
      continue;
    }
    bool ok = true;
    for (size_t k = 1; k < len; ++k) {
      unsigned char cc = byte(i + k);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // Only the lead byte is consumed on failure. For example, C0 80 gives cp 0, below kMin[2] =
    // 0x80, so C0 is escaped and 80 is read again on the next pass.
    if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out += kEscape ? static_cast<char16_t>(0xDC00 + c) : u'\uFFFD';
      ++i;
      continue;
    }
    // Example: U+1F600 minus 0x10000 is 0xF600, which gives the units D83D and DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    i += len;
  }
  return out;
}

template <bool kEscape>
std::string Encode(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (kEscape && cp >= 0xDC80 && cp <= 0xDCFF) {
      out += static_cast<char>(cp - 0xDC00);
      continue;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    AppendUTF8(out, cp);
  }
  return out;
}

}  // namespace

void AppendUTF8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::u16string UTF8to16(std::string_view s) {
  return Decode<kText>(s);
}

std::string UTF16to8(std::u16string_view s) {
  return Encode<kText>(s);
}

std::u16string PathToUTF16(std::string_view path) {
  return Decode<kPath>(path);
}

std::string PathFromUTF16(std::u16string_view path) {
  return Encode<kPath>(path);
}

std::u16string AsciiToUTF16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (char c : s) out += static_cast<char16_t>(static_cast<unsigned char>(c));
  return out;
}

}  // namespace moxcore
