// The XML form of property lists: writing, reading and the file operations.
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <pugixml.hpp>

#include "moxcore/config/Error.h"
#include "moxcore/filesupport/ReadRegularFile.h"
#include "moxcore/filesupport/WriteFileAtomically.h"
#include "moxcore/proplist/PropList.h"
#include "moxcore/utility/TextConversion.h"

namespace moxcore::proplist {

namespace {

namespace errs = config::errors;

// Hex digits for every escape the writers produce are upper case; HexValue reads either case back.
constexpr char kHex[] = "0123456789ABCDEF";

// How each byte is written: 0 as it is, 1 as an XML entity, 2 percent-escaped, 3 start of a
// multi-byte UTF-8 sequence that is kept when valid.
struct ByteClasses {
  unsigned char c[256];
  // Evaluated at compile time. Control bytes and DEL are class 2, bytes from 0x80 are class 3 and
  // the rest class 0; then the four XML specials become 1 and '%' becomes 2. '%' begins every
  // escape, so it must be escaped itself for decoding to be unambiguous.
  constexpr ByteClasses() : c() {
    for (int i = 0; i < 256; ++i) c[i] = i < 0x20 || i == 0x7F ? 2 : (i >= 0x80 ? 3 : 0);
    c['&'] = c['<'] = c['>'] = c['"'] = 1;
    c['%'] = 2;
  }
};
constexpr ByteClasses kClasses;

// The writers below put their text straight into room made for it beforehand (see Writer::Room): each
// answers where its text ends. A byte takes at most 6 characters ("&quot;"), a UTF-16 unit at most 6
// ("%uD800").
constexpr size_t kMaxEscapedPerUnit = 6;

// Always three characters: byte 0x0A becomes "%0A".
char* PutPercent(char* o, unsigned b) {
  o[0] = '%';
  o[1] = kHex[(b >> 4) & 15];
  o[2] = kHex[b & 15];
  return o + 3;
}

char* PutText(char* o, char const* text, size_t n) {
  std::memcpy(o, text, n);
  return o + n;
}

// A piece of text of any length; most are a few characters (the runs between characters to escape), for
// which a call to copy costs more than the copy.
char* PutRun(char* o, char const* text, size_t n) {
  // From 8 to 16 characters, two 8-byte copies taken from each end overlap in the middle and
  // together cover exactly n characters. With n = 11 they write 0 to 7 and 3 to 10. Nothing past o
  // + n is touched.
  if (n > 16) return PutText(o, text, n);
  if (n >= 8) {
    std::memcpy(o, text, 8);
    std::memcpy(o + n - 8, text + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(o, text, 4);
    std::memcpy(o + n - 4, text + n - 4, 4);
  } else {
    for (size_t i = 0; i < n; ++i) o[i] = text[i];
  }
  return o + n;
}

char* PutEntity(char* o, char c) {
  // Only the four class-1 characters reach here, so the default case stands for '"'.
  switch (c) {
    case '&':
      return PutText(o, "&amp;", 5);
    case '<':
      return PutText(o, "&lt;", 4);
    case '>':
      return PutText(o, "&gt;", 4);
    default:
      return PutText(o, "&quot;", 6);
  }
}

// Length of the well-formed UTF-8 sequence at p (2 to 4), or 0.
size_t Utf8SequenceLength(unsigned char const* p, size_t n) {
  unsigned char b = p[0];
  size_t len;
  std::uint32_t cp;
  // Leads 0xC0 and 0xC1 can only start overlong two-byte forms, so starting at 0xC2 rejects them.
  if (b >= 0xC2 && b <= 0xDF)
    len = 2, cp = b & 0x1F;
  else if (b >= 0xE0 && b <= 0xEF)
    len = 3, cp = b & 0x0F;
  else if (b >= 0xF0 && b <= 0xF4)
    len = 4, cp = b & 0x07;
  else
    return 0;
  if (n < len) return 0;
  for (size_t i = 1; i < len; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  // Rejects overlong three- and four-byte forms and anything above U+10FFFF. The next line rejects
  // UTF-16 surrogate code points, which are not valid in UTF-8.
  if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
  if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
  return len;
}

// Class-0 bytes are not copied one by one. They accumulate in a run from run to i, which is
// flushed with one PutRun before each byte that needs treatment. Example: "a<b" becomes "a&lt;b",
// "%" becomes "%25", the well-formed pair C3 A9 stays as it is, and a lone C3 becomes "%C3". The
// output is therefore valid UTF-8 that DecodeString8 turns back into the exact bytes.
char* PutString8(char* o, std::string_view s) {
  auto const* p = reinterpret_cast<unsigned char const*>(s.data());
  size_t n = s.size(), i = 0, run = 0;
  while (i < n) {
    // Plain characters four at a time, then one at a time.
    while (i + 4 <= n &&
           (kClasses.c[p[i]] | kClasses.c[p[i + 1]] | kClasses.c[p[i + 2]] | kClasses.c[p[i + 3]]) == 0)
      i += 4;
    if (i == n) break;
    unsigned char cls = kClasses.c[p[i]];
    if (cls == 0) {
      ++i;
      continue;
    }
    o = PutRun(o, s.data() + run, i - run);
    if (cls == 1) {
      o = PutEntity(o, s[i]);
      ++i;
    } else if (cls == 2) {
      o = PutPercent(o, p[i]);
      ++i;
    } else if (size_t len = Utf8SequenceLength(p + i, n - i)) {
      o = PutRun(o, s.data() + i, len);
      i += len;
    } else {
      o = PutPercent(o, p[i]);
      ++i;
    }
    run = i;
  }
  // The final run, which is the whole string when nothing needed escaping.
  return PutRun(o, s.data() + run, n - run);
}

// UTF-16 units are turned straight into UTF-8 with no intermediate string. Units below 0x80 follow
// the same byte classes as 8-bit strings, and a well-formed surrogate pair becomes one four-byte
// sequence. A lone surrogate, which UTF-8 cannot hold, becomes %uXXXX so DecodeString16 can
// restore the exact unit.
char* PutString16(char* o, std::u16string_view s) {
  size_t n = s.size();
  for (size_t i = 0; i < n; ++i) {
    std::uint32_t u = s[i];
    if (u < 0x80) {
      unsigned char cls = kClasses.c[u];
      if (cls == 0)
        *o++ = static_cast<char>(u);
      else if (cls == 1)
        o = PutEntity(o, static_cast<char>(u));
      else
        o = PutPercent(o, u);
    } else if (u < 0x800) {
      *o++ = static_cast<char>(0xC0 | (u >> 6));
      *o++ = static_cast<char>(0x80 | (u & 0x3F));
    } else if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // Example: the pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and the low
      // unit is consumed with ++i.
      std::uint32_t cp = 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
      *o++ = static_cast<char>(0xF0 | (cp >> 18));
      *o++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      // Example: a lone 0xDC00 is written as "%uDC00".
      char buf[6] = {'%', 'u', kHex[u >> 12], kHex[(u >> 8) & 15], kHex[(u >> 4) & 15], kHex[u & 15]};
      o = PutText(o, buf, 6);
    } else {
      *o++ = static_cast<char>(0xE0 | (u >> 12));
      *o++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return o;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Both decoders answer the offset of the first fault in s, or npos.
size_t DecodeString8(char const* s, std::string& out) {
  // s ends with a NUL, as attribute values from pugixml do. Text with no '%' is assigned in one
  // step. The answer is the offset of the first '%' not followed by two hex digits: "a%2" gives 1.
  char const* pct = std::strchr(s, '%');
  if (!pct) {
    out.assign(s);
    return std::string::npos;
  }
  out.clear();
  char const* run = s;
  for (char const* p = pct; p; p = std::strchr(run, '%')) {
    out.append(run, static_cast<size_t>(p - run));
    int hi = HexValue(p[1]);
    // The second digit is read only when the first is valid, so a '%' just before the terminator
    // never reads past it.
    int lo = hi < 0 ? -1 : HexValue(p[2]);
    if (lo < 0) return static_cast<size_t>(p - s);
    out += static_cast<char>(hi * 16 + lo);
    run = p + 3;
  }
  out.append(run);
  return std::string::npos;
}

// Reverses PutString16. %uXXXX yields one unit as written, lone surrogates included. %XX is
// accepted only below 0x80, and other bytes from 0x80 must form well-formed UTF-8, which becomes
// one unit or a surrogate pair. The answer is the byte offset of the first fault.
size_t DecodeString16(char const* s, std::u16string& out) {
  out.clear();
  auto const* p = reinterpret_cast<unsigned char const*>(s);
  size_t n = std::strlen(s);
  out.reserve(n);
  for (size_t i = 0; i < n;) {
    unsigned char b = p[i];
    if (b == '%') {
      // When s ends right after '%', p[i + 1] is the terminator, which fails both this test and
      // HexValue below, so reading never passes the end.
      if (p[i + 1] == 'u') {
        int v = 0;
        for (size_t k = 2; k < 6; ++k) {
          int h = HexValue(static_cast<char>(p[i + k]));
          if (h < 0) return i;
          v = v * 16 + h;
        }
        out += static_cast<char16_t>(v);
        i += 6;
      } else {
        int hi = HexValue(static_cast<char>(p[i + 1]));
        int lo = hi < 0 ? -1 : HexValue(static_cast<char>(p[i + 2]));
        // The writer percent-escapes only bytes below 0x80 in wide strings, so a wide string
        // containing "%C3" is a fault rather than a byte.
        if (lo < 0 || hi >= 8) return i;
        out += static_cast<char16_t>(hi * 16 + lo);
        i += 3;
      }
    } else if (b < 0x80) {
      out += static_cast<char16_t>(b);
      ++i;
    } else {
      size_t len = Utf8SequenceLength(p + i, n - i);
      if (!len) return i;
      std::uint32_t cp = b & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
      for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (p[i + k] & 0x3F);
      // Code points above the BMP are split back into a pair: 0x1F600 becomes D83D DE00.
      if (cp >= 0x10000) {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
      } else {
        out += static_cast<char16_t>(cp);
      }
      i += len;
    }
  }
  return std::string::npos;
}

// ---- writing ----

// Writes each piece straight into room made for it beforehand in a buffer of its own (growing by
// doubling, and never filled before it is written), and hands the text over when done.
class Writer {
 public:
  explicit Writer(bool indented) : mIndented(indented) {}
  Writer(Writer const&) = delete;
  Writer& operator=(Writer const&) = delete;

  // The whole text of a list.
  void WriteDocument(PropList const& list, std::string& text) {
    // The first Room only sizes the buffer from the estimate. mLength stays 0 and nothing is
    // marked done, so the next Room starts writing at the same place.
    Room(64 + Estimate(list, 1));
    // 32 characters cover the 18 of the tag plus "/>" or ">" and a newline.
    char* o = Put(Room(32), "<plist version=\"1\"");
    if (list.IsEmpty()) {
      o = Put(o, "/>");
      Done(EndLine(o));
    } else {
      *o++ = '>';
      Done(EndLine(o));
      WriteList(list, 1);
      o = Put(Room(16), "</plist>");
      Done(EndLine(o));
    }
    // Only the mLength characters marked by Done are text; the rest of the buffer was never
    // written.
    text.assign(mBuffer.get(), mLength);
  }

  void WriteList(PropList const& list, size_t depth) {
    // The outermost list is depth 1, so a list nested inside the 256th level raises. The check
    // comes before any entry of that list is written.
    if (depth > utils::kMaxDepth) {
      config::ThrowErrorWithDetail(
          1, errs::kTooDeep, errs::kCoreDomain, errs::kTooDeepCode,
          "(while writing; at most " + std::to_string(utils::kMaxDepth) + " levels)");
    }
    for (size_t i = 0; i < list.Size(); ++i) WriteEntry(list.KeyAt(i), list.ValueAt(i), depth);
  }

 private:
  // Room for n more characters at the end of the text written so far; Done says where the piece ended.
  char* Room(size_t n) {
    // Growth takes the largest of double the capacity, the exact need and 1024: with capacity
    // 1024, length 1000 and n = 100 the new capacity is 2048. Growth invalidates every pointer
    // from an earlier Room, so each piece is written from a single Room and ended with Done before
    // the next Room.
    if (mCapacity - mLength < n) {
      size_t const capacity = std::max({mCapacity * 2, mLength + n, size_t{1024}});
      std::unique_ptr<char[]> grown(new char[capacity]);
      if (mLength != 0) std::memcpy(grown.get(), mBuffer.get(), mLength);
      mBuffer = std::move(grown);
      mCapacity = capacity;
    }
    return mBuffer.get() + mLength;
  }
  void Done(char* end) { mLength = static_cast<size_t>(end - mBuffer.get()); }

  // About how long the text of a list at depth is, worked out from the lengths of its keys and values
  // (a little escaping included), so that the buffer is made once at about its final size rather than
  // copied as it grows. Room still grows it when the guess falls short.
  size_t Estimate(PropList const& list, size_t depth) const {
    // Each entry costs a fixed 24 plus its key, and when indented also its indentation and
    // newline. Strings count 5/4 of their size, wide strings 3/2 and longs 8 each. Example: an
    // unindented str entry "k" with value "hello" counts 24 + 1 + 6 = 31. Sub-lists recurse only
    // to kMaxDepth, so estimating a deeper tree stops before WriteList raises.
    size_t const line = 24 + (mIndented ? depth * 2 + 1 : 0);
    size_t total = 0;
    for (size_t i = 0; i < list.Size(); ++i) {
      total += line + list.KeyAt(i).size();
      Value const& value = list.ValueAt(i);
      switch (static_cast<ValueKind>(value.index())) {
        case ValueKind::String:
          total += std::get<std::string>(value).size() * 5 / 4;
          break;
        case ValueKind::WString:
          total += std::get<std::u16string>(value).size() * 3 / 2;
          break;
        case ValueKind::LongList:
          total += std::get<std::vector<long>>(value).size() * 8;
          break;
        case ValueKind::StringList:
          for (std::string const& item : std::get<std::vector<std::string>>(value))
            total += line + item.size() * 5 / 4;
          break;
        case ValueKind::WStringList:
          for (std::u16string const& item : std::get<std::vector<std::u16string>>(value))
            total += line + item.size() * 3 / 2;
          break;
        case ValueKind::SubList:
          if (PropList const* sub = std::get<std::unique_ptr<PropList>>(value).get();
              sub != nullptr && depth < utils::kMaxDepth)
            total += line + Estimate(*sub, depth + 1);
          break;
        default:
          // bool, float and uint values: 16 each.
          total += 16;
          break;
      }
    }
    return total;
  }

  template <size_t N>
  static char* Put(char* o, char const (&literal)[N]) {
    // N - 1 leaves out the NUL that ends the literal.
    return PutText(o, literal, N - 1);
  }

  // The indentation of a line at depth, or nothing when the text is one line.
  char* Indent(char* o, size_t depth) {
    if (!mIndented) return o;
    std::memset(o, ' ', depth * 2);
    return o + depth * 2;
  }
  char* EndLine(char* o) {
    if (mIndented) *o++ = '\n';
    return o;
  }
  // Room for an opening tag at depth with its escaped key, and extra characters more.
  char* OpenRoom(std::string const& key, size_t depth, size_t extra) {
    // The fixed 16 covers '<', a name of up to 5 characters, ' k="' and the closing quote (11 in
    // all). Each key byte may grow to kMaxEscapedPerUnit characters, and extra covers the rest of
    // the element and its newline.
    return Room(depth * 2 + 16 + key.size() * kMaxEscapedPerUnit + extra);
  }
  // The tag is left open so the caller can add value attributes and then "/>" or ">".
  char* Open(char* o, char const* name, size_t nameLength, std::string const& key, size_t depth) {
    o = Indent(o, depth);
    *o++ = '<';
    o = PutRun(o, name, nameLength);
    o = Put(o, " k=\"");
    o = PutString8(o, key);
    *o++ = '"';
    return o;
  }
  void Close(char const* name, size_t nameLength, size_t depth) {
    // The 4 extra characters are "</", ">" and the newline.
    char* o = Room(depth * 2 + nameLength + 4);
    o = Indent(o, depth);
    o = Put(o, "</");
    o = PutRun(o, name, nameLength);
    *o++ = '>';
    Done(EndLine(o));
  }

  template <typename T, typename Size, typename F>
  void WriteItems(char const* name, size_t nameLength, std::string const& key, std::vector<T> const& items,
                  size_t depth, Size itemRoom, F put) {
    // Each item becomes a child <i v="..."/>. An empty vector is written as one self-closing
    // element with no children.
    char* o = Open(OpenRoom(key, depth, 4), name, nameLength, key, depth);
    if (items.empty()) {
      o = Put(o, "/>");
      Done(EndLine(o));
      return;
    }
    *o++ = '>';
    Done(EndLine(o));
    for (auto const& item : items) {
      // The 12 cover '<i v="', '"/>' and the newline, with the escaped item counted by itemRoom.
      o = Room((depth + 1) * 2 + 12 + itemRoom(item));
      o = Indent(o, depth + 1);
      o = Put(o, "<i v=\"");
      o = put(o, item);
      o = Put(o, "\"/>");
      Done(EndLine(o));
    }
    Close(name, nameLength, depth);
  }

  void WriteEntry(std::string const& key, Value const& value, size_t depth) {
    char* o = nullptr;
    switch (static_cast<ValueKind>(value.index())) {
      case ValueKind::Bool:
        o = Open(OpenRoom(key, depth, 16), "bool", 4, key, depth);
        o = std::get<bool>(value) ? Put(o, " v=\"true\"/>") : Put(o, " v=\"false\"/>");
        break;
      case ValueKind::Float: {
        // The shortest text that names the value is not enough for a NaN's payload: the bits go too.
        float f = std::get<float>(value);
        std::uint32_t bits;
        std::memcpy(&bits, &f, 4);
        o = Open(OpenRoom(key, depth, 64), "float", 5, key, depth);
        o = Put(o, " v=\"");
        // Nine significant digits tell any two floats apart. to_chars is bounded by 32 characters,
        // which OpenRoom's 64 include.
        o = std::to_chars(o, o + 32, static_cast<double>(f), std::chars_format::general, 9).ptr;
        o = Put(o, "\" bits=\"");
        // Eight hex digits, most significant first, which is what both readers expect.
        for (int shift = 28; shift >= 0; shift -= 4) *o++ = kHex[(bits >> shift) & 15];
        o = Put(o, "\"/>");
        break;
      }
      case ValueKind::UInt32:
        o = Open(OpenRoom(key, depth, 24), "uint", 4, key, depth);
        o = Put(o, " v=\"");
        o = std::to_chars(o, o + 16, std::get<std::uint32_t>(value)).ptr;
        o = Put(o, "\"/>");
        break;
      case ValueKind::String: {
        std::string const& text = std::get<std::string>(value);
        o = Open(OpenRoom(key, depth, 8 + text.size() * kMaxEscapedPerUnit), "str", 3, key, depth);
        o = Put(o, " v=\"");
        o = PutString8(o, text);
        o = Put(o, "\"/>");
        break;
      }
      case ValueKind::WString: {
        std::u16string const& text = std::get<std::u16string>(value);
        o = Open(OpenRoom(key, depth, 8 + text.size() * kMaxEscapedPerUnit), "wstr", 4, key, depth);
        o = Put(o, " v=\"");
        o = PutString16(o, text);
        o = Put(o, "\"/>");
        break;
      }
      case ValueKind::LongList: {
        std::vector<long> const& longs = std::get<std::vector<long>>(value);
        // A long takes at most 20 characters, and one more is counted for the separating space.
        o = Open(OpenRoom(key, depth, 8 + longs.size() * 21), "longs", 5, key, depth);
        o = Put(o, " v=\"");
        bool first = true;
        for (long l : longs) {
          if (!first) *o++ = ' ';
          first = false;
          o = std::to_chars(o, o + 20, l).ptr;
        }
        o = Put(o, "\"/>");
        break;
      }
      case ValueKind::StringList:
        WriteItems(
            "strs", 4, key, std::get<std::vector<std::string>>(value), depth,
            [](std::string const& s) { return s.size() * kMaxEscapedPerUnit; },
            [](char* out, std::string const& s) { return PutString8(out, s); });
        // WriteItems has ended its own lines, so the Done below must not run again.
        return;
      case ValueKind::WStringList:
        WriteItems(
            "wstrs", 5, key, std::get<std::vector<std::u16string>>(value), depth,
            [](std::u16string const& s) { return s.size() * kMaxEscapedPerUnit; },
            [](char* out, std::u16string const& s) { return PutString16(out, s); });
        return;
      case ValueKind::SubList: {
        PropList const* sub = std::get<std::unique_ptr<PropList>>(value).get();
        if (!sub || sub->IsEmpty()) {
          // A null or empty sub-list is written self-closing without WriteList. WriteList is
          // called on an empty list only past the depth limit, so an empty list raises the same
          // TooDeep error a filled one would at that level.
          if (depth + 1 > utils::kMaxDepth) WriteList(PropList(), depth + 1);
          o = Open(OpenRoom(key, depth, 4), "list", 4, key, depth);
          o = Put(o, "/>");
          break;
        }
        o = Open(OpenRoom(key, depth, 4), "list", 4, key, depth);
        *o++ = '>';
        Done(EndLine(o));
        WriteList(*sub, depth + 1);
        Close("list", 4, depth);
        return;
      }
    }
    // Every single-element form reaches here with its element complete and ends its line.
    Done(EndLine(o));
  }

  bool mIndented;
  // Storage owned by the writer and never initialised; only the first mLength characters hold
  // text.
  std::unique_ptr<char[]> mBuffer;
  size_t mCapacity = 0;
  size_t mLength = 0;
};

// ---- reading ----

class Reader {
 public:
  // The text is kept only so Fail can turn an offset into a line and column.
  explicit Reader(std::string_view text) : mText(text) {}

  [[noreturn]] void Fail(char const* key, long code, std::ptrdiff_t offset, std::string const& what) {
    std::string detail = what;
    if (offset >= 0) {
      size_t line = 1, column = 1;
      size_t end = std::min(static_cast<size_t>(offset), mText.size());
      for (size_t i = 0; i < end; ++i) {
        if (mText[i] == '\n')
          ++line, column = 1;
        else
          ++column;
      }
      detail += " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
    }
    config::ThrowErrorWithDetail(1, key, errs::kCoreDomain, code, detail);
  }

  [[noreturn]] void FailAt(char const* key, long code, pugi::xml_node node, std::string const& what) {
    // node.offset_debug() is the offset of the element in the text, so the message points at its
    // start.
    Fail(key, code, node.offset_debug(), what + " in <" + node.name() + ">");
  }

  // Elements are entries, and text or CDATA inside a list is a fault. Other node kinds are
  // skipped.
  void ReadList(pugi::xml_node node, PropList& list, size_t depth) {
    list.Reserve(8);  // most lists are small; larger ones grow as usual
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
          FailAt(errs::kUnknownElement, errs::kUnknownElementCode, node, "unexpected text");
        continue;
      }
      ReadEntry(child, list, depth);
    }
  }

 private:
  // Names here are a few characters long: comparing inline beats calling strcmp.
  static bool Is(char const* a, char const* b) {
    while (*a && *a == *b) ++a, ++b;
    // Equal only when both strings end at the same place, so "str" does not match "strs".
    return *a == *b;
  }

  void NoChildren(pugi::xml_node node) {
    if (node.first_child()) FailAt(errs::kBadValue, errs::kBadValueCode, node, "unexpected content");
  }

  // The first attribute with the name wins. A missing required attribute raises, because FailAt
  // never returns; an optional one gives null.
  char const* Attr(pugi::xml_node node, char const* name, bool required = true) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
      if (Is(a.name(), name)) return a.value();
    if (!required) return nullptr;
    FailAt(errs::kBadValue, errs::kBadValueCode, node, std::string("missing attribute \"") + name + "\"");
  }

  void Decode8(pugi::xml_node node, char const* s, std::string& out, char const* what) {
    size_t bad = DecodeString8(s, out);
    if (bad != std::string::npos)
      FailAt(errs::kBadValue, errs::kBadValueCode, node,
             std::string("bad escape in ") + what + " at character " + std::to_string(bad + 1));
  }

  void Decode16(pugi::xml_node node, char const* s, std::u16string& out, char const* what) {
    size_t bad = DecodeString16(s, out);
    if (bad != std::string::npos)
      FailAt(errs::kBadValue, errs::kBadValueCode, node,
             std::string("bad escape or UTF-8 in ") + what + " at byte " + std::to_string(bad + 1));
  }

  template <typename T, typename F>
  void ReadItems(pugi::xml_node node, std::vector<T>& items, F decode) {
    for (pugi::xml_node item = node.first_child(); item; item = item.next_sibling()) {
      if (item.type() != pugi::node_element || !Is(item.name(), "i"))
        FailAt(errs::kUnknownElement, errs::kUnknownElementCode, node, "list item other than <i>");
      NoChildren(item);
      // The element is added first and decoded in place, which spares a copy of the decoded text.
      items.emplace_back();
      decode(item, Attr(item, "v"), items.back());
    }
  }

  void ReadEntry(pugi::xml_node node, PropList& list, size_t depth) {
    // Checked as optional so a missing key raises MissingKey instead of the generic
    // missing-attribute error. The decoded key stays in mKey for ReadValue to store under.
    char const* rawKey = Attr(node, "k", false);
    if (!rawKey) FailAt(errs::kMissingKey, errs::kMissingKeyCode, node, "no attribute \"k\"");
    Decode8(node, rawKey, mKey, "key");
    // A repeated key replaces the earlier value instead of adding an entry; the list is dropped then.
    size_t before = list.Size();
    ReadValue(node, list, depth);
    if (list.Size() == before)
      FailAt(errs::kDuplicateKey, errs::kDuplicateKeyCode, node, "key \"" + mKey + "\" repeated");
  }

  enum class Form { List, Str, WStr, Bool, UInt, Float, Longs, Strs, WStrs, Unknown };

  // Switching on the first letter leaves at most two comparisons for each name.
  static Form Classify(char const* name) {
    switch (name[0]) {
      case 'l':
        return Is(name, "list") ? Form::List : Is(name, "longs") ? Form::Longs : Form::Unknown;
      case 's':
        return Is(name, "str") ? Form::Str : Is(name, "strs") ? Form::Strs : Form::Unknown;
      case 'w':
        return Is(name, "wstr") ? Form::WStr : Is(name, "wstrs") ? Form::WStrs : Form::Unknown;
      case 'b':
        return Is(name, "bool") ? Form::Bool : Form::Unknown;
      case 'u':
        return Is(name, "uint") ? Form::UInt : Form::Unknown;
      case 'f':
        return Is(name, "float") ? Form::Float : Form::Unknown;
      default:
        return Form::Unknown;
    }
  }

  void ReadValue(pugi::xml_node node, PropList& list, size_t depth) {
    Form form = Classify(node.name());
    if (form == Form::List) {
      // A list at depth 256 cannot hold another list, so any deeper nesting raises.
      if (depth + 1 > utils::kMaxDepth)
        FailAt(errs::kTooDeep, errs::kTooDeepCode, node,
               "more than " + std::to_string(utils::kMaxDepth) + " levels");
      // The sub-list is put in place before its entries are read, so mKey may be overwritten by
      // the nested entries without harm.
      ReadList(node, *list.NewSubList(mKey), depth + 1);
    } else if (form == Form::Str) {
      NoChildren(node);
      std::string v;
      Decode8(node, Attr(node, "v"), v, "value");
      list.SetValue(mKey, std::move(v));
    } else if (form == Form::WStr) {
      NoChildren(node);
      std::u16string v;
      Decode16(node, Attr(node, "v"), v, "value");
      list.SetValue(mKey, std::move(v));
    } else if (form == Form::Bool) {
      NoChildren(node);
      char const* v = Attr(node, "v");
      if (Is(v, "true"))
        list.SetValue(mKey, true);
      else if (Is(v, "false"))
        list.SetValue(mKey, false);
      else
        FailAt(errs::kBadValue, errs::kBadValueCode, node, "not true or false");
    } else if (form == Form::UInt) {
      NoChildren(node);
      char const* v = Attr(node, "v");
      unsigned long long n = 0;
      char const* p = v;
      // The loop stops once n passes the 32-bit maximum, so n can never overflow. "4294967296"
      // reads as 4294967296, fails the test below and raises. An empty value, a sign, spaces or
      // any trailing character also raise.
      for (; *p >= '0' && *p <= '9' && n <= 0xFFFFFFFFull; ++p) n = n * 10 + static_cast<unsigned>(*p - '0');
      if (p == v || *p || n > 0xFFFFFFFFull)
        FailAt(errs::kBadValue, errs::kBadValueCode, node, "not an unsigned 32-bit number");
      list.SetValue(mKey, static_cast<std::uint32_t>(n));
    } else if (form == Form::Float) {
      NoChildren(node);
      list.SetValue(mKey, ReadFloat(node));
    } else if (form == Form::Longs) {
      NoChildren(node);
      list.SetValue(mKey, ReadLongs(node));
    } else if (form == Form::Strs) {
      std::vector<std::string> items;
      ReadItems(node, items,
                [this](pugi::xml_node n, char const* s, std::string& o) { Decode8(n, s, o, "item"); });
      list.SetValue(mKey, std::move(items));
    } else if (form == Form::WStrs) {
      std::vector<std::u16string> items;
      ReadItems(node, items,
                [this](pugi::xml_node n, char const* s, std::u16string& o) { Decode16(n, s, o, "item"); });
      list.SetValue(mKey, std::move(items));
    } else {
      FailAt(errs::kUnknownElement, errs::kUnknownElementCode, node, "unknown value form");
    }
  }

  float ReadFloat(pugi::xml_node node) {
    // The bit pattern is authoritative; the readable value serves text written by hand.
    if (char const* bits = Attr(node, "bits", false)) {
      std::uint32_t b = 0;
      size_t n = 0;
      for (; bits[n]; ++n) {
        int h = HexValue(bits[n]);
        // The n >= 8 test raises on a ninth digit before another shift could run b past 32 bits.
        if (h < 0 || n >= 8) FailAt(errs::kBadValue, errs::kBadValueCode, node, "bits are not 8 hex digits");
        b = b * 16 + static_cast<std::uint32_t>(h);
      }
      if (n != 8) FailAt(errs::kBadValue, errs::kBadValueCode, node, "bits are not 8 hex digits");
      float f;
      std::memcpy(&f, &b, 4);
      return f;
    }
    char const* v = Attr(node, "v");
    char* end = nullptr;
    // The whole value must be consumed: "1.5x" stops at 'x' and raises.
    float f = std::strtof(v, &end);
    if (end == v || *end) FailAt(errs::kBadValue, errs::kBadValueCode, node, "not a number");
    return f;
  }

  std::vector<long> ReadLongs(pugi::xml_node node) {
    char const* p = Attr(node, "v");
    std::vector<long> out;
    for (;;) {
      while (*p == ' ') ++p;
      if (!*p) break;
      char* end = nullptr;
      errno = 0;
      // Numbers are separated by spaces only. "1 -2  3" reads as {1, -2, 3}, an empty value as an
      // empty list, and a value out of range sets ERANGE and raises.
      long l = std::strtol(p, &end, 10);
      if (end == p || errno == ERANGE || (*end && *end != ' '))
        FailAt(errs::kBadValue, errs::kBadValueCode, node, "not a list of whole numbers");
      out.push_back(l);
      p = end;
    }
    return out;
  }

  std::string_view mText;
  // The key of the entry being read, reused for each entry so its storage is kept.
  std::string mKey;
};

// Reads the plain form WritePropListXML writes straight from the text into a list, without building a
// document tree first: elements with lower-case names, attributes in double quotes with the five named
// entities, white space between elements, and the declaration files start with. Anything else (comments,
// other declarations, character references, text between elements) and every fault make it give up, and
// the tree reader above then reads the text, so that every text reads as it always did and every fault
// is reported the same way.
class DirectReader {
 public:
  // mP moves forward through the text and never passes mEnd, which is the only bound; the text
  // need not end with a NUL.
  explicit DirectReader(std::string_view text) : mP(text.data()), mEnd(text.data() + text.size()) {}

  bool Read(PropList& list) {
    SkipSpace();
    // Only the exact declaration SavePropList writes is skipped. Any other declaration leaves '<'
    // followed by '?', which is not a name, so the full reader takes over.
    static constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    if (std::string_view(mP, static_cast<size_t>(mEnd - mP)).substr(0, kDeclaration.size()) == kDeclaration) {
      mP += kDeclaration.size();
      SkipSpace();
    }
    Tag root;
    if (!OpenTag(root) || root.name != "plist") return false;
    if (Attribute const* version = root.Find("version"); version && version->value() != "1") return false;
    // A self-closing <plist/> reads as an empty list.
    if (!root.empty && !ReadList(list, "plist", 1)) return false;
    SkipSpace();
    // Only white space may follow the root element.
    return mP == mEnd;
  }

 private:
  struct Attribute {
    std::string_view name;
    // The value in the text, or in storage where entities were replaced.
    std::string_view raw;
    // Filled only when the value holds entities, so most values cost no copy and raw points into
    // the text.
    std::string storage;
    bool stored = false;
    std::string_view value() const { return stored ? std::string_view(storage) : raw; }
  };
  struct Tag {
    std::string_view name;
    // Attributes in their order; count says how many of the slots hold this tag's. The plain form has
    // three at most.
    std::array<Attribute, 4> attributes;
    size_t count = 0;
    bool empty = false;  // written as <name .../>
    Attribute const* Find(std::string_view n) const {
      for (size_t i = 0; i < count; ++i)
        if (attributes[i].name == n) return &attributes[i];
      return nullptr;
    }
  };

  // The white space XML allows between elements.
  static bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }
  // Only lower-case letters, which are all the plain form uses. Any other name makes the reader
  // give up.
  static bool IsNameChar(char c) { return c >= 'a' && c <= 'z'; }
  void SkipSpace() {
    // Indented text is mostly runs of spaces: those go eight at a time.
    static constexpr std::uint64_t kSpaces = 0x2020202020202020ull;
    for (;;) {
      while (mEnd - mP >= 8) {
        std::uint64_t word;
        // memcpy reads the eight bytes without regard to alignment.
        std::memcpy(&word, mP, 8);
        if (word != kSpaces) break;
        mP += 8;
      }
      if (mP == mEnd || !IsSpace(*mP)) return;
      ++mP;
    }
  }
  bool Next(std::string_view s) {
    // The length is checked before comparing, so the comparison never reads past mEnd.
    if (static_cast<size_t>(mEnd - mP) < s.size() || std::memcmp(mP, s.data(), s.size()) != 0) return false;
    mP += s.size();
    return true;
  }
  std::string_view Name() {
    char const* start = mP;
    while (mP != mEnd && IsNameChar(*mP)) ++mP;
    return std::string_view(start, static_cast<size_t>(mP - start));
  }

  // An attribute value up to its closing quote, the named entities replaced.
  bool Value(Attribute& a) {
    auto const* quote = static_cast<char const*>(std::memchr(mP, '"', static_cast<size_t>(mEnd - mP)));
    if (quote == nullptr) return false;
    size_t const length = static_cast<size_t>(quote - mP);
    // A raw '<' (never written) is left to the full reader.
    if (std::memchr(mP, '<', length) != nullptr) return false;
    auto const* amp = static_cast<char const*>(std::memchr(mP, '&', length));
    if (amp == nullptr) {
      a.raw = std::string_view(mP, length);
      a.stored = false;
      mP = quote + 1;
      return true;
    }
    std::string& out = a.storage;
    // Replacing an entity never makes the text longer, so a buffer of the raw length is enough and
    // is cut to size at the end. "a&amp;b" has raw length 7 and becomes "a&b".
    out.resize(length);
    char* w = out.data();
    char const* r = mP;
    while (amp != nullptr) {
      std::memcpy(w, r, static_cast<size_t>(amp - r));
      w += amp - r;
      r = amp;
      std::string_view const rest(r, static_cast<size_t>(quote - r));
      if (rest.starts_with("&lt;")) {
        *w++ = '<', r += 4;
      } else if (rest.starts_with("&gt;")) {
        *w++ = '>', r += 4;
      } else if (rest.starts_with("&amp;")) {
        *w++ = '&', r += 5;
      } else if (rest.starts_with("&quot;")) {
        *w++ = '"', r += 6;
      } else if (rest.starts_with("&apos;")) {
        *w++ = '\'', r += 6;
      } else {
        // Numeric character references and any other use of '&' are left to the full reader.
        return false;
      }
      amp = static_cast<char const*>(std::memchr(r, '&', static_cast<size_t>(quote - r)));
    }
    std::memcpy(w, r, static_cast<size_t>(quote - r));
    w += quote - r;
    out.resize(static_cast<size_t>(w - out.data()));
    a.stored = true;
    mP = quote + 1;
    return true;
  }

  // A value as text with an end, for the conversions that read up to one; one at a time.
  char const* Terminated(std::string_view v) {
    // The answer points into mScratch and lasts only until the next call, so each caller uses one
    // value before asking for another.
    mScratch.assign(v);
    return mScratch.c_str();
  }

  // As DecodeString8 does for the full reader.
  static bool Decode8(std::string_view s, std::string& out) {
    char const* pct = static_cast<char const*>(std::memchr(s.data(), '%', s.size()));
    if (!pct) {
      out.assign(s);
      return true;
    }
    char const* const end = s.data() + s.size();
    out.assign(s.data(), static_cast<size_t>(pct - s.data()));
    char const* run = pct;
    while (run != end) {
      if (*run != '%') {
        char const* next = static_cast<char const*>(std::memchr(run, '%', static_cast<size_t>(end - run)));
        if (!next) next = end;
        out.append(run, static_cast<size_t>(next - run));
        run = next;
        continue;
      }
      if (end - run < 3) return false;
      int hi = HexValue(run[1]);
      int lo = hi < 0 ? -1 : HexValue(run[2]);
      if (lo < 0) return false;
      out += static_cast<char>(hi * 16 + lo);
      run += 3;
    }
    return true;
  }

  // A start tag with its attributes; the '<' is next.
  bool OpenTag(Tag& tag) {
    if (!Next("<")) return false;
    tag.name = Name();
    if (tag.name.empty()) return false;
    // Slots are reused per depth, so attributes left from an earlier tag must be forgotten.
    tag.count = 0;
    for (;;) {
      char const* before = mP;
      SkipSpace();
      if (mP == mEnd) return false;
      if (*mP == '>') {
        ++mP;
        tag.empty = false;
        return true;
      }
      if (Next("/>")) {
        tag.empty = true;
        return true;
      }
      if (mP == before) return false;  // attributes are set apart by white space
      // A fifth attribute does not fit in the slots and makes the reader give up.
      if (tag.count == tag.attributes.size()) return false;
      Attribute& a = tag.attributes[tag.count++];
      a.name = Name();
      if (a.name.empty() || !Next("=\"") || !Value(a)) return false;
    }
  }

  // White space only, then the end tag of name.
  bool CloseTag(std::string_view name) {
    // The end tag must match exactly, with no white space inside it.
    SkipSpace();
    return Next("</") && Next(name) && Next(">");
  }

  // The entries of a list element up to its end tag.
  bool ReadList(PropList& list, std::string_view name, size_t depth) {
    list.Reserve(8);
    for (;;) {
      SkipSpace();
      if (mP == mEnd) return false;
      // Any end tag closes the list, and CloseTag then requires it to be this list's own.
      if (mP + 1 < mEnd && mP[0] == '<' && mP[1] == '/') return CloseTag(name);
      if (!ReadEntry(list, depth)) return false;
    }
  }

  bool ReadEntry(PropList& list, size_t depth) {
    // Each depth has its own slot, which stays valid while deeper levels are read.
    if (depth >= mTags.size()) mTags.resize(depth + 1);
    Tag& tag = mTags[depth];
    if (!OpenTag(tag)) return false;
    Attribute const* key = tag.Find("k");
    if (!key || !Decode8(key->value(), mKey)) return false;
    size_t const before = list.Size();
    if (!ReadValue(tag, list, depth)) return false;
    return list.Size() != before;  // a repeated key
  }

  char const* Attr(Tag const& tag, std::string_view name) {
    Attribute const* a = tag.Find(name);
    return a ? Terminated(a->value()) : nullptr;
  }

  // A value element has no content but white space.
  bool EndOfValue(Tag const& tag) { return tag.empty || CloseTag(tag.name); }

  bool ReadValue(Tag& tag, PropList& list, size_t depth) {
    std::string_view const n = tag.name;
    if (n == "list") {
      // Same limit as the full reader; here the reader gives up so the full reader can report it.
      if (depth + 1 > utils::kMaxDepth) return false;
      PropList* sub = list.NewSubList(mKey);
      // NewSubList runs even for <list .../>, so an empty sub-list is stored rather than left out.
      return tag.empty || ReadList(*sub, "list", depth + 1);
    }
    if (n == "strs" || n == "wstrs") return ReadItems(tag, list, depth, n == "wstrs");
    if (n == "str") {
      Attribute const* a = tag.Find("v");
      std::string value;
      if (!a || !Decode8(a->value(), value) || !EndOfValue(tag)) return false;
      list.SetValue(mKey, std::move(value));
      return true;
    }
    // ReadFloat looks up its own attributes, and a copy made here would be overwritten in
    // mScratch.
    char const* v = n == "float" ? nullptr : Attr(tag, "v");
    if (n == "wstr") {
      std::u16string value;
      // DecodeString16 needs a terminated string, which Attr has made in mScratch.
      if (!v || DecodeString16(v, value) != std::string::npos || !EndOfValue(tag)) return false;
      list.SetValue(mKey, std::move(value));
    } else if (n == "bool") {
      if (!v || !EndOfValue(tag)) return false;
      if (std::strcmp(v, "true") == 0) {
        list.SetValue(mKey, true);
      } else if (std::strcmp(v, "false") == 0) {
        list.SetValue(mKey, false);
      } else {
        return false;
      }
    } else if (n == "uint") {
      if (!v || !EndOfValue(tag)) return false;
      unsigned long long number = 0;
      char const* p = v;
      // Same bounded loop as the full reader, so the two accept the same numbers.
      for (; *p >= '0' && *p <= '9' && number <= 0xFFFFFFFFull; ++p)
        number = number * 10 + static_cast<unsigned>(*p - '0');
      if (p == v || *p || number > 0xFFFFFFFFull) return false;
      list.SetValue(mKey, static_cast<std::uint32_t>(number));
    } else if (n == "float") {
      float f = 0;
      if (!ReadFloat(tag, f) || !EndOfValue(tag)) return false;
      list.SetValue(mKey, f);
    } else if (n == "longs") {
      std::vector<long> out;
      if (!v || !ReadLongs(v, out) || !EndOfValue(tag)) return false;
      list.SetValue(mKey, std::move(out));
    } else {
      return false;
    }
    return true;
  }

  bool ReadItems(Tag& tag, PropList& list, size_t depth, bool wide) {
    std::vector<std::string> items;
    std::vector<std::u16string> wideItems;
    if (!tag.empty) {
      // The items use the slot one level down, which leaves this entry's tag intact.
      if (depth + 1 >= mTags.size()) mTags.resize(depth + 2);
      Tag& item = mTags[depth + 1];
      for (;;) {
        SkipSpace();
        if (mP + 1 < mEnd && mP[0] == '<' && mP[1] == '/') {
          if (!CloseTag(wide ? "wstrs" : "strs")) return false;
          break;
        }
        if (!OpenTag(item) || item.name != "i" || !EndOfValue(item)) return false;
        Attribute const* v = item.Find("v");
        if (!v) return false;
        // Each item is decoded straight into a new element: wide items from a terminated copy,
        // 8-bit items from the view.
        bool const good = wide ? DecodeString16(Terminated(v->value()), wideItems.emplace_back()) == std::string::npos
                               : Decode8(v->value(), items.emplace_back());
        if (!good) return false;
      }
    }
    if (wide) {
      list.SetValue(mKey, std::move(wideItems));
    } else {
      list.SetValue(mKey, std::move(items));
    }
    return true;
  }

  bool ReadFloat(Tag const& tag, float& f) {
    // The bits pointer is used up before Attr is called again for "v", as Terminated requires.
    if (char const* bits = Attr(tag, "bits")) {
      std::uint32_t b = 0;
      size_t n = 0;
      for (; bits[n]; ++n) {
        int h = HexValue(bits[n]);
        if (h < 0 || n >= 8) return false;
        b = b * 16 + static_cast<std::uint32_t>(h);
      }
      if (n != 8) return false;
      std::memcpy(&f, &b, 4);
      return true;
    }
    char const* v = Attr(tag, "v");
    if (!v) return false;
    char* end = nullptr;
    f = std::strtof(v, &end);
    return end != v && !*end;
  }

  // Same rules as Reader::ReadLongs, so both readers accept the same lists.
  static bool ReadLongs(char const* p, std::vector<long>& out) {
    for (;;) {
      while (*p == ' ') ++p;
      if (!*p) return true;
      char* end = nullptr;
      errno = 0;
      long l = std::strtol(p, &end, 10);
      if (end == p || errno == ERANGE || (*end && *end != ' ')) return false;
      out.push_back(l);
      p = end;
    }
  }

  char const* mP;
  char const* mEnd;
  std::string mKey;
  // Holds the one terminated copy Terminated hands out.
  std::string mScratch;
  // One tag slot for each depth, reused for every element at that depth; a deque, so that growing it for
  // a deeper level never moves the tags of the levels still being read.
  std::deque<Tag> mTags;
};

// Both reading and saving convert a UTF-16 path to the 8-bit form the file functions take, and
// messages show that same form.
std::string PathForMessage(std::u16string const& path) {
  return PathFromUTF16(path);
}

}  // namespace

void PropList::OutputAsXMLFragment(std::string& text) const {
  // One line and no declaration, which is what ReadPropList reads directly.
  utils::WritePropListXML(*this, text, false);
}

namespace utils {

void WritePropListXML(PropList const& list, std::string& text, bool indented) {
  // Each call has its own Writer and buffer, and the text is assigned to text only once writing
  // has finished.
  Writer(indented).WriteDocument(list, text);
}

bool ReadPlainPropList(std::string_view text, PropList& list) {
  // The result goes into a separate list and is moved into list only on success, so list is left
  // empty whenever the answer is false.
  list.Clear();
  PropList direct;
  // A NUL anywhere is given up here; ReadPropListFully reports it with its position.
  if (std::memchr(text.data(), 0, text.size()) != nullptr || !DirectReader(text).Read(direct)) return false;
  list = std::move(direct);
  return true;
}

void ReadPropList(std::string_view text, PropList& list) {
  // Text as the writer gives it is read directly; anything else, and every fault, by the full reader.
  if (!ReadPlainPropList(text, list)) ReadPropListFully(text, list);
}

void ReadPropListFully(std::string_view text, PropList& list) {
  list.Clear();
  Reader reader(text);
  // The check runs before pugixml sees the text, so a NUL is reported as such with its line and
  // column.
  if (void const* nul = std::memchr(text.data(), 0, text.size()))
    reader.Fail(errs::kMalformedXML, errs::kMalformedXMLCode, static_cast<char const*>(nul) - text.data(),
                "NUL character in text");
  pugi::xml_document doc;
  // With parse_escapes set, entity and character references in attribute values are expanded
  // before Reader sees them.
  pugi::xml_parse_result result =
      doc.load_buffer(text.data(), text.size(), pugi::parse_escapes, pugi::encoding_utf8);
  if (!result) reader.Fail(errs::kMalformedXML, errs::kMalformedXMLCode, result.offset, result.description());
  pugi::xml_node root;
  // Exactly one element may sit at the top, and text there is a fault. Other node kinds are passed
  // over.
  for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
      reader.Fail(errs::kNotAPropList, errs::kNotAPropListCode, n.offset_debug(), "text outside <plist>");
    if (n.type() != pugi::node_element) continue;
    if (root)
      reader.Fail(errs::kNotAPropList, errs::kNotAPropListCode, n.offset_debug(),
                  "more than one root element");
    root = n;
  }
  // An empty document has no root and is reported at offset 0.
  if (!root || std::strcmp(root.name(), "plist") != 0)
    reader.Fail(errs::kNotAPropList, errs::kNotAPropListCode, root ? root.offset_debug() : 0,
                "the root element is not <plist>");
  // A missing version is accepted; any value other than "1" raises.
  if (pugi::xml_attribute version = root.attribute("version");
      version && std::strcmp(version.value(), "1") != 0)
    reader.Fail(errs::kUnsupportedVersion, errs::kUnsupportedVersionCode, root.offset_debug(),
                std::string("version \"") + version.value() + "\"");
  PropList result_list;
  // Reading goes into a local list, so when Reader raises, list keeps the cleared state from
  // above.
  reader.ReadList(root, result_list, 1);
  list = std::move(result_list);
}

namespace {
// Atomic, so a host may change the limit while other threads load files.
std::atomic<std::size_t> gMaxFileSize{kDefaultMaxFileSize};
}

std::size_t GetMaxFileSize() {
  return gMaxFileSize.load();
}

void SetMaxFileSize(std::size_t bytes) {
  gMaxFileSize.store(bytes);
}

bool LoadPropList(std::string const& path, PropList& list, bool mustExist) {
  // list is cleared first, so every failure below leaves it empty.
  list.Clear();
  std::string bytes;
  filesupport::ReadFileResult read = filesupport::ReadRegularFile(path, bytes, GetMaxFileSize());
  if (!read.ok) {
    // Only a missing file is excused. Every other failure raises CannotReadFile with the path and
    // the reason ReadRegularFile gave.
    if (read.missing && !mustExist) return false;
    config::ThrowErrorWithDetail(1, errs::kCannotReadFile, errs::kCoreDomain, errs::kCannotReadFileCode,
                                 path + ": " + read.problem);
  }
  try {
    ReadPropList(bytes, list);
  } catch (config::Error const& e) {
    // A parse error is raised again with the same level, key, domain and code, and the path
    // appended to its message, so callers can still tell faults apart by code.
    throw config::Error(e.Level(), e.Key(), e.Domain(), e.Code(), e.Message() + u" in " + UTF8to16(path));
  }
  return true;
}

bool LoadPropList(std::u16string const& path, PropList& list, bool mustExist) {
  return LoadPropList(PathForMessage(path), list, mustExist);
}

void SavePropList(std::string const& path, PropList const& list) {
  // The same declaration DirectReader skips, followed by an indented body, so saved files go
  // through the fast reader. If writing raises TooDeep, nothing reaches the file.
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  std::string body;
  WritePropListXML(list, body, true);
  text += body;
  // WriteFileAtomically replaces the old file only once the whole text is on disk.
  filesupport::WriteFileAtomically(path, text);
}

void SavePropList(std::u16string const& path, PropList const& list) {
  SavePropList(PathForMessage(path), list);
}

}  // namespace utils

}  // namespace moxcore::proplist
