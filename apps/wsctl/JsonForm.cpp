/*
 * Converts a property list to and from a JSON text. Writing walks the list recursively: AppendList
 * emits each key in order, and AppendValue picks either a plain JSON form or a one-member tagged
 * object for each value kind. It throws JsonError without a position when a key or a text-list
 * entry is not UTF-8. Reading is a single-pass Reader with one cursor, mPos, over a string_view.
 * It fills the list as it goes, tells a tagged object from a sub-list by the object's first member
 * name, and raises JsonError with the line and column of the fault. FromJson clears the list both
 * before reading and after a failed read.
 */
#include "JsonForm.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>

#include "moxcore/utility/TextConversion.h"

namespace wsctl {

using moxcore::proplist::PropList;
using moxcore::proplist::Value;

namespace {

// The deepest nesting read, as for the XML form.
constexpr size_t kMaxDepth = moxcore::proplist::utils::kMaxDepth;

// Member names that mark a tagged value. The reader tests the first member of every object against
// this set, and the writer wraps any sub-list whose first key is in it. std::less<> allows lookup
// by any type comparable with std::string.
const std::set<std::string, std::less<>> kTags = {"$real",  "$wide",  "$numbers", "$texts",
                                                  "$wides", "$bytes", "$list"};

// ---- Writing ----

void AppendHex4(std::string& out, unsigned v) {
  static char const digits[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += digits[(v >> shift) & 0xF];
}

// Length of the UTF-8 sequence starting at s[i] when it is well formed, else 0.
size_t Utf8Length(std::string_view s, size_t i) {
  // The lead byte picks the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three, 11110xxx
  // four. A continuation byte (10xxxxxx), or a byte of 0xF8 and above, gives 0. So does a sequence
  // that would run past the end.
  auto b = static_cast<unsigned char>(s[i]);
  size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  // The lead byte's payload bits start the code point, and each continuation byte must be 10xxxxxx
  // and adds six bits. For C3 A9 this gives (0x03 << 6) | 0x29 = 0xE9.
  std::uint32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
  for (size_t k = 1; k < n; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c >> 6) != 0x2) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  static std::uint32_t const kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  // kMin[n] is the smallest code point that needs n bytes. For example, C0 80 decodes to 0, which
  // is below kMin[2] = 0x80, so it is rejected.
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

// True for an empty string. Otherwise it steps through whole sequences and stops at the first
// malformed one.
bool IsUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    size_t n = Utf8Length(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

void AppendEscapedAscii(std::string& out, char c) {
  switch (c) {
    case '"':
      out += "\\\"";
      break;
    case '\\':
      out += "\\\\";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    case '\b':
      out += "\\b";
      break;
    case '\f':
      out += "\\f";
      break;
    default:
      if (static_cast<unsigned char>(c) < 0x20)
        AppendHex4(out, static_cast<unsigned char>(c));
      else
        out += c;
  }
}

// A UTF-8 text as a JSON string.
void AppendString(std::string& out, std::string_view s) {
  // Works byte by byte. Every caller checks IsUtf8 first, so multibyte sequences pass through
  // unchanged between the quotes.
  out += '"';
  for (char c : s) AppendEscapedAscii(out, c);
  out += '"';
}

// A wide text as a JSON string: UTF-8, with a lone surrogate kept as a \u escape.
void AppendWide(std::string& out, std::u16string_view s) {
  out += '"';
  for (size_t i = 0; i < s.size(); ++i) {
    char16_t c = s[i];
    std::uint32_t cp = c;
    // A high surrogate followed by a low one is joined into one code point, and both units are
    // consumed. For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((c - 0xD800u) << 10) + (s[i + 1] - 0xDC00u);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // ReadUnits keeps such an escape as the single unit it names, so a $wide value holding a
      // lone surrogate reads back unchanged.
      AppendHex4(out, c);
      continue;
    }
    // ASCII goes through the same escaping as 8-bit texts, so a wide newline is written as \n.
    if (cp < 0x80) {
      AppendEscapedAscii(out, static_cast<char>(cp));
    } else {
      moxcore::AppendUTF8(out, cp);
    }
  }
  out += '"';
}

void AppendText(std::string& out, std::string const& s) {
  // Anything else is written byte for byte, two lowercase hex digits per byte. For example, the
  // bytes 00 and FF give {"$bytes": "00ff"}.
  if (IsUtf8(s)) return AppendString(out, s);
  static char const digits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : s) {
    hex += digits[c >> 4];
    hex += digits[c & 0xF];
  }
  out += "{\"$bytes\": \"" + hex + "\"}";
}

void AppendReal(std::string& out, float f) {
  // NaN and the infinities have no JSON number form. They are written as text inside the tag, and
  // ReadReal accepts those three words back.
  if (std::isnan(f)) return void(out += "{\"$real\": \"nan\"}");
  if (std::isinf(f)) return void(out += f > 0 ? "{\"$real\": \"inf\"}" : "{\"$real\": \"-inf\"}");
  char buf[64];
  // to_chars with no format gives the shortest text that reads back as the same float. So 1.0f
  // gives "1", which becomes "1.0", while 1e20f gives "1e+20", which already has an exponent and
  // is left alone.
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  std::string num(buf, res.ptr);
  // A decimal point tells a real from a count when it is read back.
  if (num.find_first_of(".eE") == std::string::npos) num += ".0";
  out += "{\"$real\": " + num + "}";
}

void Indent(std::string& out, int depth) {
  out += '\n';
  out.append(static_cast<size_t>(depth) * 2, ' ');
}

void AppendList(std::string& out, PropList const& list, int depth);

template <class T, class F>
void AppendArray(std::string& out, char const* tag, std::vector<T> const& items, F each) {
  out += "{\"";
  out += tag;
  out += "\": [";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += ", ";
    each(items[i]);
  }
  out += "]}";
}

// The case numbers are the positions of the alternatives in Value, and each must match the type
// given to std::get. A mismatch would make std::get throw std::bad_variant_access.
void AppendValue(std::string& out, Value const& v, int depth) {
  switch (v.index()) {
    case 0:
      out += std::get<bool>(v) ? "true" : "false";
      break;
    case 1:
      AppendReal(out, std::get<float>(v));
      break;
    case 2:
      // Written as a plain JSON number, which ReadCount reads back as a count.
      out += std::to_string(std::get<std::uint32_t>(v));
      break;
    case 3:
      AppendText(out, std::get<std::string>(v));
      break;
    case 4:
      out += "{\"$wide\": ";
      AppendWide(out, std::get<std::u16string>(v));
      out += "}";
      break;
    case 5:
      AppendArray(out, "$numbers", std::get<std::vector<long>>(v), [&](long n) { out += std::to_string(n); });
      break;
    case 6:
      AppendArray(out, "$texts", std::get<std::vector<std::string>>(v), [&](std::string const& s) {
        // A text list has no per-entry bytes form, so one entry that is not UTF-8 stops the whole
        // conversion. The 0, 0 position leaves the message without a location.
        if (!IsUtf8(s))
          throw JsonError("a text list holds a text that is not UTF-8, which the JSON form cannot keep", 0,
                          0);
        AppendString(out, s);
      });
      break;
    case 7:
      AppendArray(out, "$wides", std::get<std::vector<std::u16string>>(v),
                  [&](std::u16string const& s) { AppendWide(out, s); });
      break;
    case 8: {
      PropList const& sub = *std::get<std::unique_ptr<PropList>>(v);
      // A list whose first key looks like a tag is wrapped, so that it is read back as a list.
      bool const wrap = !sub.IsEmpty() && kTags.count(sub.KeyAt(0)) != 0;
      if (wrap) out += "{\"$list\": ";
      AppendList(out, sub, depth);
      if (wrap) out += "}";
      break;
    }
  }
}

void AppendList(std::string& out, PropList const& list, int depth) {
  // An empty list is written as {} on one line. A non-empty list puts each member on its own line,
  // one level deeper than its braces, with a comma after every member but the last.
  if (list.IsEmpty()) return void(out += "{}");
  out += '{';
  for (size_t i = 0; i < list.Size(); ++i) {
    if (i) out += ',';
    Indent(out, depth + 1);
    if (!IsUtf8(list.KeyAt(i))) throw JsonError("a key is not UTF-8, which the JSON form cannot keep", 0, 0);
    AppendString(out, list.KeyAt(i));
    out += ": ";
    AppendValue(out, list.ValueAt(i), depth + 1);
  }
  Indent(out, depth);
  out += '}';
}

// ---- Reading ----

class Reader {
 public:
  // Holds only a view, so the text must outlive the Reader. FromJson uses it within a single call.
  explicit Reader(std::string_view text) : mText(text) {}

  // The top object counts as depth 1. Only spaces, tabs, CR and LF may surround it.
  void ReadDocument(PropList& list) {
    SkipSpace();
    Expect('{', "a JSON form starts with '{'");
    ReadMembers(list, 1);
    SkipSpace();
    if (mPos != mText.size()) Fail("unexpected text after the end of the document");
  }

 private:
  [[noreturn]] void Fail(std::string const& what) const { FailAt(mPos, what); }
  // Where a token began, so that a fault found after reading it points at its start.
  [[noreturn]] void FailAt(size_t pos, std::string const& what) const {
    int line = 1, column = 1;
    for (size_t i = 0; i < pos && i < mText.size(); ++i) {
      if (mText[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw JsonError(what, line, column);
  }

  void SkipSpace() {
    while (mPos < mText.size() &&
           (mText[mPos] == ' ' || mText[mPos] == '\t' || mText[mPos] == '\n' || mText[mPos] == '\r'))
      ++mPos;
  }
  // Skips spaces even when it returns false, so mPos is left at the next token.
  bool Peek(char c) {
    SkipSpace();
    return mPos < mText.size() && mText[mPos] == c;
  }
  void Expect(char c, char const* what) {
    SkipSpace();
    if (mPos >= mText.size() || mText[mPos] != c) Fail(what);
    ++mPos;
  }

  // Reads the members after '{' up to and including '}'.
  void ReadMembers(PropList& list, size_t depth) {
    // Plain sub-lists and $list sub-lists both add one level per nesting.
    if (depth > kMaxDepth) Fail("the lists are nested too deeply");
    if (Peek('}')) return void(++mPos);
    for (;;) {
      if (!Peek('"')) Fail("a member name (a string) was expected");
      // at is kept so that a duplicate-key error points at the key's opening quote, not at the
      // text after the key.
      size_t const at = mPos;
      std::string key = ReadText();
      // A repeated key is refused rather than overwriting the first value.
      if (list.HasKey(key)) FailAt(at, "the key \"" + key + "\" appears twice");
      Expect(':', "':' was expected after a member name");
      ReadValue(list, key, depth);
      // After a comma the loop requires a member name, so a trailing comma, as in {"a": true,},
      // fails.
      if (Peek(',')) {
        ++mPos;
        continue;
      }
      Expect('}', "',' or '}' was expected");
      return;
    }
  }

  void ReadValue(PropList& list, std::string const& key, size_t depth) {
    SkipSpace();
    if (mPos >= mText.size()) Fail("a value was expected");
    char const c = mText[mPos];
    // The first character chooses the form: a string is a text, t or f is a flag, and '-' or a
    // digit is a count. Negative counts are refused in ReadCount.
    if (c == '"') return list.SetValue(key, ReadText());
    if (c == 't' || c == 'f') return list.SetValue(key, ReadWord(c == 't' ? "true" : "false"));
    if (c == '-' || (c >= '0' && c <= '9')) return list.SetValue(key, ReadCount());
    if (c != '{') Fail("a value must be a string, true, false, a whole number or an object");
    ++mPos;
    // A tagged value is an object whose one member is a tag; anything else is a sub-list.
    size_t const start = mPos;
    // Reading the first name is only a test. When it is not a tag, the cursor returns to just
    // after the brace and the object is read again from its start as a sub-list.
    if (Peek('"')) {
      std::string name = ReadText();
      if (kTags.count(name) != 0) {
        Expect(':', "':' was expected after a member name");
        ReadTagged(list, key, name, depth);
        // For example, {"$real": 1.0, "x": 2} fails here, since only '}' may follow the tagged
        // value.
        Expect('}', "a tagged value holds one member only");
        return;
      }
    }
    mPos = start;
    PropList* sub = list.NewSubList(key);
    ReadMembers(*sub, depth + 1);
  }

  void ReadTagged(PropList& list, std::string const& key, std::string const& tag, size_t depth) {
    // The content of $list must itself be an object, and it nests one level deeper, like any
    // sub-list.
    if (tag == "$list") {
      Expect('{', "\"$list\" holds an object");
      return ReadMembers(*list.NewSubList(key), depth + 1);
    }
    if (tag == "$real") return list.SetValue(key, ReadReal());
    if (tag == "$wide") return list.SetValue(key, ReadWide());
    if (tag == "$bytes") return list.SetValue(key, ReadBytes());
    // Only $numbers, $texts and $wides remain here, and the final else branch means $wides.
    Expect('[', "a list value holds an array");
    std::vector<long> numbers;
    std::vector<std::string> texts;
    std::vector<std::u16string> wides;
    // An empty array gives an empty vector of the tag's type.
    if (!Peek(']')) {
      for (;;) {
        if (tag == "$numbers")
          numbers.push_back(ReadLong());
        else if (tag == "$texts")
          texts.push_back(ReadText());
        else
          wides.push_back(ReadWide());
        if (Peek(',')) {
          ++mPos;
          continue;
        }
        break;
      }
    }
    Expect(']', "',' or ']' was expected");
    // Only the vector that matches the tag has been filled, and only that one is stored.
    if (tag == "$numbers")
      list.SetValue(key, std::move(numbers));
    else if (tag == "$texts")
      list.SetValue(key, std::move(texts));
    else
      list.SetValue(key, std::move(wides));
  }

  bool ReadWord(std::string_view word) {
    // The whole word must match, so "tru" or "fals" fails.
    if (mText.substr(mPos, word.size()) != word) Fail("true or false was expected");
    mPos += word.size();
    return word == "true";
  }

  // Takes the longest run of number characters without checking its grammar. The callers decide
  // with from_chars whether the whole run is one number, and they use mTokenStart so that errors
  // point at the number's first character.
  std::string_view NumberText() {
    SkipSpace();
    size_t const start = mTokenStart = mPos;
    while (mPos < mText.size() &&
           std::string_view("+-0123456789.eE").find(mText[mPos]) != std::string_view::npos)
      ++mPos;
    if (start == mPos) Fail("a number was expected");
    return mText.substr(start, mPos - start);
  }

  // Values such as 1.5 or 1e3 are refused, and so is a leading '-'. from_chars also refuses a
  // leading '+' and anything above 4294967295.
  std::uint32_t ReadCount() {
    std::string_view n = NumberText();
    if (n.find_first_of(".eE") != std::string_view::npos)
      FailAt(mTokenStart, "a plain number is a count and must be whole; write a real as {\"$real\": ...}");
    if (n.front() == '-') FailAt(mTokenStart, "a count cannot be negative");
    std::uint32_t v = 0;
    auto res = std::from_chars(n.data(), n.data() + n.size(), v);
    if (res.ec != std::errc() || res.ptr != n.data() + n.size())
      FailAt(mTokenStart, "a count must be a whole number from 0 to 4294967295");
    return v;
  }

  // Unlike counts, these entries may be negative. Their range is that of long on the platform.
  long ReadLong() {
    std::string_view n = NumberText();
    long v = 0;
    auto res = std::from_chars(n.data(), n.data() + n.size(), v);
    if (res.ec != std::errc() || res.ptr != n.data() + n.size())
      FailAt(mTokenStart, "\"$numbers\" holds whole numbers in the range of a long");
    return v;
  }

  // Takes either a JSON number or one of three quoted words. from_chars refuses values beyond the
  // range of float, such as 1e39.
  float ReadReal() {
    if (Peek('"')) {
      std::string word = ReadText();
      if (word == "nan") return std::numeric_limits<float>::quiet_NaN();
      if (word == "inf") return std::numeric_limits<float>::infinity();
      if (word == "-inf") return -std::numeric_limits<float>::infinity();
      Fail("a real given as text must be \"nan\", \"inf\" or \"-inf\"");
    }
    std::string_view n = NumberText();
    float v = 0;
    auto res = std::from_chars(n.data(), n.data() + n.size(), v);
    if (res.ec != std::errc() || res.ptr != n.data() + n.size())
      FailAt(mTokenStart, "\"$real\" holds a number in the range of a float");
    return v;
  }

  // For example, "00ff" gives the two bytes 0x00 and 0xFF. An odd count such as "0ff" is refused
  // before any byte is read. Each pair must be two hex digits, in either case.
  std::string ReadBytes() {
    std::string hex = ReadText();
    if (hex.size() % 2 != 0) Fail("\"$bytes\" holds an even number of hexadecimal digits");
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) {
      unsigned v = 0;
      auto res = std::from_chars(hex.data() + i, hex.data() + i + 2, v, 16);
      if (res.ec != std::errc() || res.ptr != hex.data() + i + 2)
        Fail("\"$bytes\" holds hexadecimal digits only");
      out += static_cast<char>(v);
    }
    return out;
  }

  // A JSON string as UTF-16 code units; \u escapes are kept as given, lone surrogates included.
  std::u16string ReadUnits() {
    Expect('"', "a string was expected");
    std::u16string out;
    for (;;) {
      if (mPos >= mText.size()) Fail("a string is not closed");
      auto c = static_cast<unsigned char>(mText[mPos]);
      if (c == '"') {
        ++mPos;
        return out;
      }
      // JSON requires raw control bytes below 0x20 to be escaped.
      if (c < 0x20) Fail("a control character must be escaped inside a string");
      if (c == '\\') {
        if (++mPos >= mText.size()) Fail("a string is not closed");
        char e = mText[mPos++];
        switch (e) {
          case '"':
            out += u'"';
            break;
          case '\\':
            out += u'\\';
            break;
          case '/':
            out += u'/';
            break;
          case 'b':
            out += u'\b';
            break;
          case 'f':
            out += u'\f';
            break;
          case 'n':
            out += u'\n';
            break;
          case 'r':
            out += u'\r';
            break;
          case 't':
            out += u'\t';
            break;
          case 'u': {
            unsigned v = 0;
            auto res =
                std::from_chars(mText.data() + mPos, mText.data() + std::min(mPos + 4, mText.size()), v, 16);
            if (res.ec != std::errc() || res.ptr != mText.data() + mPos + 4)
              Fail("\\u is followed by four hexadecimal digits");
            mPos += 4;
            out += static_cast<char16_t>(v);
            break;
          }
          default:
            Fail("unknown escape in a string");
        }
        continue;
      }
      // A raw character is validated and decoded as in Utf8Length. A four-byte character becomes a
      // surrogate pair: U+1F600 gives 0xD800 + 0x3D = D83D and 0xDC00 + 0x200 = DE00.
      size_t n = Utf8Length(mText, mPos);
      if (n == 0) Fail("the text is not UTF-8");
      std::uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
      for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(mText[mPos + k]) & 0x3F);
      mPos += n;
      if (cp >= 0x10000) {
        out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
      } else {
        out += static_cast<char16_t>(cp);
      }
    }
  }

  // A wide text takes the string's UTF-16 units as they are, with no surrogate check.
  std::u16string ReadWide() { return ReadUnits(); }

  // An 8-bit text: the string's characters as UTF-8; a lone surrogate has no UTF-8 form.
  std::string ReadText() {
    // start is kept so that a lone-surrogate error points at the string's opening quote.
    size_t const start = mPos;
    std::u16string units = ReadUnits();
    std::string out;
    for (size_t i = 0; i < units.size(); ++i) {
      std::uint32_t cp = units[i];
      // Pairs are joined exactly as in AppendWide. A surrogate left unpaired cannot be encoded, so
      // reading stops.
      if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
          units[i + 1] <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00u);
        ++i;
      } else if (cp >= 0xD800 && cp <= 0xDFFF) {
        mPos = start;
        Fail("a text holds a lone surrogate; only a \"$wide\" text can");
      }
      moxcore::AppendUTF8(out, cp);
    }
    return out;
  }

  std::string_view mText;
  size_t mPos = 0;
  size_t mTokenStart = 0;
};

}  // namespace

// A line of 0 leaves the message bare. The writer uses 0 because it has no text position, while
// the reader's positions start at 1.
JsonError::JsonError(std::string const& what, int line, int column)
    : std::runtime_error(line > 0 ? what + " (line " + std::to_string(line) + ", column " +
                                        std::to_string(column) + ")"
                                  : what),
      mLine(line),
      mColumn(column) {}

// The result is one object, indented two spaces per level and ending in a newline.
std::string ToJson(PropList const& list) {
  std::string out;
  AppendList(out, list, 0);
  out += '\n';
  return out;
}

// The list is cleared before reading, so its members come only from text. It is cleared again on
// any exception, so no partial list remains, and the exception is rethrown unchanged.
void FromJson(std::string_view text, PropList& list) {
  list.Clear();
  try {
    Reader(text).ReadDocument(list);
  } catch (...) {
    list.Clear();
    throw;
  }
}

}  // namespace wsctl
