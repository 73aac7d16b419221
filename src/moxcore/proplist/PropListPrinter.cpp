/*
 * Produces a readable dump of a property list for people rather than for reading back. Print hands
 * the root to PrintList, which writes one line per entry: the quoted key, a short type word and
 * the value. For a sub-list it writes a header with the entry count and recurses one level deeper,
 * indenting two spaces per level. Both Quote overloads keep printable characters and well-formed
 * UTF-8, and turn everything else into backslash escapes so each entry stays on one line.
 */
#include "moxcore/proplist/PropListPrinter.h"

#include <cstdio>
#include <cstring>

#include "moxcore/utility/TextConversion.h"

namespace moxcore::proplist {

namespace {

void AppendEscape(std::string& out, char const* format, unsigned v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, format, v);
  out += buf;
}

// The lead byte alone fixes the length (2 to 4), and each following byte must be a continuation
// byte. len is set even when the answer is false, but the caller then escapes only the lead byte.
bool IsWellFormedUtf8At(std::string const& s, size_t i, size_t& len) {
  auto b = static_cast<unsigned char>(s[i]);
  len = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
  if (!len || i + len > s.size()) return false;
  for (size_t k = 1; k < len; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
  // Round-trip through the converter to refuse overlong forms and surrogates.
  return UTF16to8(UTF8to16(s.substr(i, len))) == s.substr(i, len) && UTF8to16(s.substr(i, len)) != u"\uFFFD";
}

void Indent(std::string& out, int depth) {
  // Two spaces per level of nesting.
  out.append(static_cast<size_t>(depth) * 2, ' ');
}

void PrintList(std::string& out, PropList const& list, int depth) {
  for (size_t i = 0; i < list.Size(); ++i) {
    Indent(out, depth);
    out += PropListPrinter::Quote(list.KeyAt(i));
    Value const& v = list.ValueAt(i);
    switch (static_cast<ValueKind>(v.index())) {
      case ValueKind::Bool:
        out += std::get<bool>(v) ? ": bool true" : ": bool false";
        break;
      case ValueKind::Float: {
        float f = std::get<float>(v);
        std::uint32_t bits;
        std::memcpy(&bits, &f, 4);
        char buf[64];
        // %.9g gives enough digits to tell any two floats apart, and the hex bits also show what
        // text cannot, such as the sign of zero or a NaN's payload.
        std::snprintf(buf, sizeof buf, ": float %.9g (0x%08X)", static_cast<double>(f), bits);
        out += buf;
        break;
      }
      case ValueKind::UInt32:
        out += ": uint " + std::to_string(std::get<std::uint32_t>(v));
        break;
      case ValueKind::String:
        out += ": str " + PropListPrinter::Quote(std::get<std::string>(v));
        break;
      case ValueKind::WString:
        out += ": wstr " + PropListPrinter::Quote(std::get<std::u16string>(v));
        break;
      case ValueKind::LongList: {
        out += ": longs [";
        bool first = true;
        for (long l : std::get<std::vector<long>>(v)) {
          if (!first) out += ", ";
          first = false;
          out += std::to_string(l);
        }
        out += "]";
        break;
      }
      case ValueKind::StringList: {
        out += ": strs [";
        bool first = true;
        for (auto const& s : std::get<std::vector<std::string>>(v)) {
          if (!first) out += ", ";
          first = false;
          out += PropListPrinter::Quote(s);
        }
        out += "]";
        break;
      }
      case ValueKind::WStringList: {
        out += ": wstrs [";
        bool first = true;
        for (auto const& s : std::get<std::vector<std::u16string>>(v)) {
          if (!first) out += ", ";
          first = false;
          out += PropListPrinter::Quote(s);
        }
        out += "]";
        break;
      }
      case ValueKind::SubList: {
        PropList const* sub = std::get<std::unique_ptr<PropList>>(v).get();
        // A null sub-list prints as "list (0 entries)" with nothing under it.
        size_t n = sub ? sub->Size() : 0;
        out += ": list (" + std::to_string(n) + (n == 1 ? " entry)\n" : " entries)\n");
        if (sub) PrintList(out, *sub, depth + 1);
        // Skips the newline below, because the header already ended its line and each nested entry
        // ends its own.
        continue;
      }
    }
    out += '\n';
  }
}

}  // namespace

// Bytes are looked at one at a time, except that a well-formed multi-byte UTF-8 sequence is copied
// whole. Example: the bytes 0x01, 'a', '"' quote as "\x01a\"", and a lone 0x80 becomes \x80.
std::string PropListPrinter::Quote(std::string const& s) {
  std::string out = "\"";
  for (size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    size_t len = 0;
    if (b == '"' || b == '\\') {
      out += '\\';
      out += static_cast<char>(b);
      ++i;
    } else if (b >= 0x20 && b < 0x7F) {
      out += static_cast<char>(b);
      ++i;
    } else if (b >= 0x80 && IsWellFormedUtf8At(s, i, len)) {
      out.append(s, i, len);
      i += len;
    } else {
      AppendEscape(out, "\\x%02X", b);
      ++i;
    }
  }
  return out + "\"";
}

std::string PropListPrinter::Quote(std::u16string const& s) {
  std::string out = "\"";
  for (size_t i = 0; i < s.size(); ++i) {
    char16_t u = s[i];
    // Only a high surrogate directly followed by a low one forms a pair. The pair is converted
    // together into one four-byte UTF-8 character and both units are consumed.
    bool pair = u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF;
    if (pair) {
      out += UTF16to8(s.substr(i, 2));
      ++i;
    } else if (u == u'"' || u == u'\\') {
      out += '\\';
      out += static_cast<char>(u);
    } else if (u < 0x20 || u == 0x7F || (u >= 0xD800 && u <= 0xDFFF)) {
      AppendEscape(out, "\\u%04X", u);
    } else {
      out += UTF16to8(std::u16string(1, u));
    }
  }
  return out + "\"";
}

std::string PropListPrinter::Print(PropList const& list) {
  std::string out;
  PrintList(out, list, 0);
  return out;
}

}  // namespace moxcore::proplist
