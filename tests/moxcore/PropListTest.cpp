/*
 * Tests PropList, an ordered key-value tree, and its XML form. The first group checks key order,
 * replacement, typed reads, deep copies and bit-exact float equality. The second group pins the
 * written text byte for byte and round-trips hostile and seeded-random values. It also checks that
 * bad text raises the core error with a code and a line number while leaving the target list
 * empty. ExpectReadersAgree runs ReadPropList, the full reader and the direct reader on one text:
 * ReadPropList must match the full reader, and the direct reader either takes the text and gives
 * the same list, or declines and leaves its list empty.
 */
#include "moxcore/proplist/PropList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "moxcore/config/Error.h"

using moxcore::config::Error;
using moxcore::proplist::PropList;
using moxcore::proplist::Value;
using moxcore::proplist::ValueKind;
using moxcore::proplist::utils::ReadPropList;

namespace {

// Builds a float from an exact bit pattern; memcpy avoids the aliasing rule that a pointer cast
// would break.
float FloatFromBits(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

std::uint32_t BitsOf(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, 4);
  return b;
}

// Writes the one-line fragment and reads it into a fresh list. ReadPropList raises on bad text, so
// a write that cannot be read back fails the calling test.
PropList RoundTrip(PropList const& list) {
  std::string text;
  list.OutputAsXMLFragment(text);
  PropList back;
  ReadPropList(text, back);
  return back;
}

TEST(PropList, ValuesKeepFirstWriteOrderAndReplaceInPlace) {
  PropList list;
  list.SetValue("b", true);
  list.SetValue("a", 1.5f);
  list.SetValue("c", std::uint32_t{7});
  list.SetValue("a", "now text");
  // A replaced key keeps its first position even when its kind changes: "a" stays second although
  // it is now a string.
  EXPECT_EQ(list.Keys(), (std::vector<std::string>{"b", "a", "c"}));
  std::string s;
  EXPECT_TRUE(list.GetValue("a", s));
  EXPECT_EQ(s, "now text");
  ValueKind kind;
  ASSERT_TRUE(list.GetKind("a", kind));
  EXPECT_EQ(kind, ValueKind::String);
  EXPECT_TRUE(list.RemoveValue("b"));
  EXPECT_FALSE(list.RemoveValue("b"));
  EXPECT_EQ(list.Keys(), (std::vector<std::string>{"a", "c"}));
}

TEST(PropList, GetValueLeavesOutUnchangedWhenAbsentOrOfAnotherForm) {
  PropList list;
  list.SetValue("n", std::uint32_t{3});
  list.SetValue("sub", true);
  // NewSubList on an existing key replaces the value there, whatever its kind.
  list.NewSubList("sub");  // replaces the bool
  std::vector<long> longs{9};
  EXPECT_FALSE(list.GetValue("missing", longs));
  // A read of the wrong kind returns false and leaves the output as it was, here {9} and, below,
  // 2.0f.
  EXPECT_FALSE(list.GetValue("n", longs));
  EXPECT_EQ(longs, std::vector<long>{9});
  float f = 2.0f;
  EXPECT_FALSE(list.GetValue("n", f));
  EXPECT_EQ(f, 2.0f);
  bool b = false;
  EXPECT_FALSE(list.GetValue("sub", b));
  EXPECT_NE(list.GetSubList("sub"), nullptr);
  EXPECT_EQ(list.GetSubList("n"), nullptr);
  EXPECT_EQ(list.GetSubList("missing"), nullptr);
}

TEST(PropList, ManyKeysUseTheIndexAndStayConsistentAcrossRemovals) {
  PropList list;
  for (std::uint32_t i = 0; i < 100; ++i) list.SetValue("k" + std::to_string(i), i);
  // Removes every third key, 34 in all (0, 3, …, 99), so the lookups must stay right after entries
  // in between are gone.
  for (std::uint32_t i = 0; i < 100; i += 3) EXPECT_TRUE(list.RemoveValue("k" + std::to_string(i)));
  for (std::uint32_t i = 0; i < 100; ++i) {
    std::uint32_t v = 12345;
    // Keys that remain must still give their own value; removed ones must return false.
    EXPECT_EQ(list.GetValue("k" + std::to_string(i), v), i % 3 != 0) << i;
    if (i % 3 != 0) {
      EXPECT_EQ(v, i);
    }
  }
  // Setting a removed key again appends it at the end instead of restoring its old place.
  list.SetValue("k0", std::uint32_t{1});
  EXPECT_EQ(list.KeyAt(list.Size() - 1), "k0");
}

TEST(PropList, CopiesAreDeepAndSetSubListMayCopyItsOwnList) {
  PropList list;
  list.NewSubList("a")->SetValue("x", u"wide");
  // The copy owns separate sublists, so changing its "a" leaves the original's "a" untouched and
  // the two lists differ.
  PropList copy = list;
  copy.GetSubList("a")->SetValue("x", u"changed");
  std::u16string w;
  ASSERT_TRUE(list.GetSubList("a")->GetValue("x", w));
  EXPECT_EQ(w, u"wide");
  EXPECT_NE(list, copy);
  // SetSubList copies the list as it was before the call, so "self" holds "a" but has no "self" of
  // its own.
  list.SetSubList("self", list);
  ASSERT_NE(list.GetSubList("self"), nullptr);
  EXPECT_NE(list.GetSubList("self")->GetSubList("a"), nullptr);
  EXPECT_EQ(list.GetSubList("self")->GetSubList("self"), nullptr);
}

TEST(PropList, FloatsCompareByBitPattern) {
  PropList a, b;
  // Under == on floats 0.0f equals -0.0f, yet the lists must differ because the bit patterns
  // differ.
  a.SetValue("f", 0.0f);
  b.SetValue("f", -0.0f);
  EXPECT_NE(a, b);
  // Both lists hold one identical bit pattern, so they must compare equal whatever == on the two
  // floats would give.
  a.SetValue("f", FloatFromBits(0x7FC00001));
  b.SetValue("f", FloatFromBits(0x7FC00001));
  EXPECT_EQ(a, b);
}

// Values that XML cannot carry as they stand, or that a careless escaping loses.
TEST(PropListXML, NastyValuesRoundTripExactly) {
  // All 256 byte values, including NUL and bytes that are not valid UTF-8 on their own.
  std::string allBytes;
  for (int i = 0; i < 256; ++i) allBytes += static_cast<char>(i);
  // Surrogate units with no partner, which UTF-8 cannot encode as they stand, followed by one
  // properly paired surrogate.
  std::u16string lone = {0xD800, u'a', 0xDFFF, 0xDBFF};
  lone += std::u16string{0xDC00, 0xD83D, 0xDE00};  // lone low, then a real pair
  std::u16string controls = {0, 1, u'\t', u'\r', u'\n', 0x7F, 0xFFFE, 0xFFFF, u'%', u'&', u'<', u'"'};
  struct Case {
    char const* name;
    std::string s;
    std::u16string w;
  } cases[] = {
      {"empty", "", u""},
      {"every byte", allBytes, u"plain"},
      {"nul inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"escape lookalikes", "%41 %u0041 &amp; %%", u"%41 %u0041 &amp; %%"},
      {"only spaces", "   ", u"   "},
      {"line ends", "a\r\nb\rc\n", u"a\r\nb\rc\n"},
      {"broken utf-8", "\xC3\x28 \xE2\x82 \xF0\x9F\x98 \xED\xA0\x80 \xC0\xAF \xF5\x80\x80\x80", u"x"},
      {"valid utf-8", "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x98\x80", u"Gr\u00FC\u00DF \u20AC"},
      {"surrogates", "x", lone},
      {"controls", "\x01\x1F\x7F", controls},
      {"markup", "<plist version=\"1\"><str k=\"a\" v=\"b\"/></plist>", u"]]><!-- -->"},
  };
  PropList list;
  for (auto const& c : cases) {
    PropList* sub = list.NewSubList(c.name);
    sub->SetValue("s", c.s);
    sub->SetValue("w", c.w);
    sub->SetValue("sl", std::vector<std::string>{c.s, "", c.s});
    sub->SetValue("wl", std::vector<std::u16string>{c.w, u"", c.w});
    // Each value is also used as a key, so keys must survive the same escaping as values.
    sub->SetValue(c.s, std::uint32_t{1});  // the value as a key too
  }
  // Edge-case bit patterns, checked bit for bit after the round trip.
  std::uint32_t floatBits[] = {0x00000000, 0x80000000, 0x7F800000, 0xFF800000, 0x7FC00000,
                               0x7F800001, 0xFFFFFFFF, 0x00000001, 0x7F7FFFFF, 0x3F800000};
  PropList* floats = list.NewSubList("floats");
  for (auto bits : floatBits) floats->SetValue(std::to_string(bits), FloatFromBits(bits));
  list.SetValue("longs",
                std::vector<long>{std::numeric_limits<long>::min(), -1, 0, std::numeric_limits<long>::max()});
  list.SetValue("no longs", std::vector<long>{});
  list.SetValue("no strings", std::vector<std::string>{});
  list.SetValue("uint max", std::numeric_limits<std::uint32_t>::max());
  list.SetValue("false", false);
  list.NewSubList("empty list");

  // A list stored as a string value of another list, as panel states are.
  std::string fragment;
  list.OutputAsXMLFragment(fragment);
  PropList outer;
  outer.SetValue("state", fragment);
  outer.SetSubList("inner", list);

  PropList back = RoundTrip(outer);
  ASSERT_EQ(back, outer);
  std::string stored;
  ASSERT_TRUE(back.GetValue("state", stored));
  // The stored text must come back byte for byte and still read as the original list.
  EXPECT_EQ(stored, fragment);
  PropList innerBack;
  ReadPropList(stored, innerBack);
  EXPECT_EQ(innerBack, list);
  float f = 0;
  // Reads one pattern back through GetValue and checks its bits directly, so this check does not
  // rely on how list equality treats floats.
  ASSERT_TRUE(back.GetSubList("inner")->GetSubList("floats")->GetValue(std::to_string(0x7F800001u), f));
  EXPECT_EQ(BitsOf(f), 0x7F800001u);
}

TEST(PropListXML, PlainTextStaysReadable) {
  PropList list;
  list.SetValue("Name", u"Editing \u2014 Colour");
  list.SetValue("Path", "C:/Work files/a.xml");
  list.SetValue("Scale", 1.5f);
  std::string text;
  list.OutputAsXMLFragment(text);
  // Printable text, non-ASCII UTF-8 included, is written as it stands, and the float is written in
  // its short decimal form.
  EXPECT_NE(text.find("v=\"Editing \u2014 Colour\""), std::string::npos) << text;
  EXPECT_NE(text.find("v=\"C:/Work files/a.xml\""), std::string::npos) << text;
  EXPECT_NE(text.find("v=\"1.5\""), std::string::npos) << text;
  EXPECT_EQ(text.find('\n'), std::string::npos) << "a fragment is one line";
}

// The written form of every kind of value, byte for byte, in the one-line and the indented form: files
// written before must be written the same again, whatever is done to the writer.
TEST(PropListXML, EveryKindOfValueIsWrittenAsItsPinnedText) {
  struct Case {
    char const* name;
    std::function<void(PropList&)> set;
    char const* fragment;            // the one-line form
    char const* indented = nullptr;  // the form of files, where it differs by more than line breaks
  };
  // NUL, tab, line feed, carriage return and other control bytes; the pinned text shows each one
  // as a %XX escape.
  std::string const controls = std::string("\0\x01\t\n\r\x1F\x7F", 7);
  std::vector<Case> const cases = {
      {"booleans",
       [](PropList& l) {
         l.SetValue("t", true);
         l.SetValue("f", false);
       },
       "<plist version=\"1\"><bool k=\"t\" v=\"true\"/><bool k=\"f\" v=\"false\"/></plist>"},
      {"unsigned",
       [](PropList& l) {
         l.SetValue("0", std::uint32_t{0});
         l.SetValue("42", std::uint32_t{42});
         l.SetValue("max", std::numeric_limits<std::uint32_t>::max());
       },
       "<plist version=\"1\"><uint k=\"0\" v=\"0\"/><uint k=\"42\" v=\"42\"/>"
       "<uint k=\"max\" v=\"4294967295\"/></plist>"},
      {"floats",
       [](PropList& l) {
         // Each float is written as a readable v plus its exact bits in eight hex digits. v alone
         // cannot restore every pattern: 7FC00000 and 7F800001 are both written as "nan".
         for (std::uint32_t bits :
              {0x00000000u, 0x80000000u, 0x3F800000u, 0x3F000000u, 0x3DCCCCCDu, 0x3F0030FBu, 0x00000001u,
               0x007FFFFFu, 0x7F7FFFFFu, 0xC2F6E979u, 0x4CEB79A3u, 0x3727C5ACu, 0x7F800000u, 0xFF800000u,
               0x7FC00000u, 0xFFFFFFFFu, 0x7F800001u})
           l.SetValue(std::to_string(bits), FloatFromBits(bits));
       },
       "<plist version=\"1\"><float k=\"0\" v=\"0\" bits=\"00000000\"/>"
       "<float k=\"2147483648\" v=\"-0\" bits=\"80000000\"/>"
       "<float k=\"1065353216\" v=\"1\" bits=\"3F800000\"/>"
       "<float k=\"1056964608\" v=\"0.5\" bits=\"3F000000\"/>"
       "<float k=\"1036831949\" v=\"0.100000001\" bits=\"3DCCCCCD\"/>"
       "<float k=\"1056977147\" v=\"0.500747383\" bits=\"3F0030FB\"/>"
       "<float k=\"1\" v=\"1.40129846e-45\" bits=\"00000001\"/>"
       "<float k=\"8388607\" v=\"1.17549421e-38\" bits=\"007FFFFF\"/>"
       "<float k=\"2139095039\" v=\"3.40282347e+38\" bits=\"7F7FFFFF\"/>"
       "<float k=\"3270961529\" v=\"-123.456001\" bits=\"C2F6E979\"/>"
       "<float k=\"1290500515\" v=\"123456792\" bits=\"4CEB79A3\"/>"
       "<float k=\"925353388\" v=\"9.99999975e-06\" bits=\"3727C5AC\"/>"
       "<float k=\"2139095040\" v=\"inf\" bits=\"7F800000\"/>"
       "<float k=\"4286578688\" v=\"-inf\" bits=\"FF800000\"/>"
       "<float k=\"2143289344\" v=\"nan\" bits=\"7FC00000\"/>"
       "<float k=\"4294967295\" v=\"-nan\" bits=\"FFFFFFFF\"/>"
       "<float k=\"2139095041\" v=\"nan\" bits=\"7F800001\"/></plist>"},
      {"longs",
       [](PropList& l) {
         l.SetValue("some", std::vector<long>{std::numeric_limits<long>::min(), -1, 0, 7,
                                              std::numeric_limits<long>::max()});
         l.SetValue("none", std::vector<long>{});
       },
       "<plist version=\"1\">"
       "<longs k=\"some\" v=\"-9223372036854775808 -1 0 7 9223372036854775807\"/>"
       "<longs k=\"none\" v=\"\"/></plist>"},
      {"strings",
       [&controls](PropList& l) {
         // '%' becomes %25 and markup characters become entities. Control bytes and bytes that are
         // not valid UTF-8 become %XX, and valid UTF-8 stays raw; keys follow the same rules.
         l.SetValue("empty", std::string());
         l.SetValue("markup", std::string("<a b=\"c\">&amp; 100% 'q'</a>"));
         l.SetValue("controls", controls);
         l.SetValue("utf-8", std::string("Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x98\x80"));
         l.SetValue("broken", std::string("\xC3\x28 \xE2\x82 \xED\xA0\x80 \xC0\xAF \xF5\x80 \xFF"));
         l.SetValue("key <&\">%", std::string("k"));
       },
       "<plist version=\"1\"><str k=\"empty\" v=\"\"/>"
       "<str k=\"markup\" v=\"&lt;a b=&quot;c&quot;&gt;&amp;amp; 100%25 'q'&lt;/a&gt;\"/>"
       "<str k=\"controls\" v=\"%00%01%09%0A%0D%1F%7F\"/>"
       "<str k=\"utf-8\" v=\"Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x98\x80\"/>"
       "<str k=\"broken\" v=\"%C3( %E2%82 %ED%A0%80 %C0%AF %F5%80 %FF\"/>"
       "<str k=\"key &lt;&amp;&quot;&gt;%25\" v=\"k\"/></plist>"},
      {"wide strings",
       [](PropList& l) {
         // Paired surrogates become UTF-8 and lone ones become %uXXXX. Control units use %XX,
         // while U+FFFF is written as its three UTF-8 bytes.
         l.SetValue("plain", std::u16string(u"Colour \u2014 <x> & \"y\" 5%"));
         l.SetValue("pairs", std::u16string(u"\U0001F3AC\u00E9"));
         l.SetValue("lone", std::u16string{0xD800, u'a', 0xDFFF, 0xDBFF});
         l.SetValue("controls", std::u16string{0, 1, u'\t', u'\n', 0x7F, 0xFFFF});
       },
       "<plist version=\"1\">"
       "<wstr k=\"plain\" v=\"Colour \xE2\x80\x94 &lt;x&gt; &amp; &quot;y&quot; 5%25\"/>"
       "<wstr k=\"pairs\" v=\"\xF0\x9F\x8E\xAC\xC3\xA9\"/>"
       "<wstr k=\"lone\" v=\"%uD800a%uDFFF%uDBFF\"/>"
       "<wstr k=\"controls\" v=\"%00%01%09%0A%7F\xEF\xBF\xBF\"/></plist>"},
      {"lists of strings",
       [&controls](PropList& l) {
         l.SetValue("some", std::vector<std::string>{"a", "", "<&>", controls});
         l.SetValue("none", std::vector<std::string>{});
         l.SetValue("wide", std::vector<std::u16string>{u"\u00E9", u"", std::u16string{0xDC00}});
         l.SetValue("no wide", std::vector<std::u16string>{});
       },
       "<plist version=\"1\"><strs k=\"some\"><i v=\"a\"/><i v=\"\"/><i v=\"&lt;&amp;&gt;\"/>"
       "<i v=\"%00%01%09%0A%0D%1F%7F\"/></strs><strs k=\"none\"/><wstrs k=\"wide\">"
       "<i v=\"\xC3\xA9\"/><i v=\"\"/><i v=\"%uDC00\"/></wstrs><wstrs k=\"no wide\"/></plist>",
       "<plist version=\"1\">\n  <strs k=\"some\">\n    <i v=\"a\"/>\n    <i v=\"\"/>\n"
       "    <i v=\"&lt;&amp;&gt;\"/>\n    <i v=\"%00%01%09%0A%0D%1F%7F\"/>\n  </strs>\n"
       "  <strs k=\"none\"/>\n  <wstrs k=\"wide\">\n    <i v=\"\xC3\xA9\"/>\n"
       "    <i v=\"\"/>\n    <i v=\"%uDC00\"/>\n  </wstrs>\n  <wstrs k=\"no wide\"/>\n"
       "</plist>\n"},
      {"nested lists",
       [](PropList& l) {
         // Empty lists are written as self-closing elements, and non-empty ones enclose their
         // entries.
         l.NewSubList("empty");
         PropList* outer = l.NewSubList("outer");
         outer->SetValue("n", std::uint32_t{1});
         outer->NewSubList("inner")->SetValue("s", std::string("x"));
         outer->NewSubList("also empty");
       },
       "<plist version=\"1\"><list k=\"empty\"/><list k=\"outer\"><uint k=\"n\" v=\"1\"/>"
       "<list k=\"inner\"><str k=\"s\" v=\"x\"/></list><list k=\"also empty\"/></list></plist>",
       "<plist version=\"1\">\n  <list k=\"empty\"/>\n  <list k=\"outer\">\n"
       "    <uint k=\"n\" v=\"1\"/>\n    <list k=\"inner\">\n      <str k=\"s\" v=\"x\"/>\n"
       "    </list>\n    <list k=\"also empty\"/>\n  </list>\n</plist>\n"},
  };
  for (Case const& c : cases) {
    PropList list;
    c.set(list);
    std::string fragment, indented;
    list.OutputAsXMLFragment(fragment);
    // The last argument true selects the indented form that files use.
    moxcore::proplist::utils::WritePropListXML(list, indented, true);
    EXPECT_EQ(fragment, c.fragment) << c.name;
    if (c.indented != nullptr) {
      EXPECT_EQ(indented, c.indented) << c.name;
    }
    // Without a pinned indented form, it is the one-line form with each entry on a line of its own.
    if (c.indented != nullptr) continue;
    std::string joined;
    // Drops each line feed together with the spaces after it, which undoes the indentation: "\n
    // <str" becomes "<str", and the final "\n" disappears.
    for (std::size_t i = 0; i < indented.size(); ++i) {
      if (indented[i] != '\n') {
        joined += indented[i];
        continue;
      }
      while (i + 1 < indented.size() && indented[i + 1] == ' ') ++i;
    }
    EXPECT_EQ(joined, c.fragment) << c.name;
  }
}

TEST(PropListXML, HandWrittenTextIsRead) {
  PropList list;
  // A byte-order mark, a declaration, a comment, CRLF line ends, a missing version and floats
  // without bits are all accepted.
  ReadPropList(
      "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<!-- edited by hand -->\r\n<plist>\r\n"
      "  <float k=\"x\" v=\"0.25\"/>\r\n  <float k=\"y\" v=\"-inf\"/>\r\n</plist>\r\n",
      list);
  float x = 0, y = 0;
  ASSERT_TRUE(list.GetValue("x", x));
  ASSERT_TRUE(list.GetValue("y", y));
  EXPECT_EQ(x, 0.25f);
  EXPECT_TRUE(std::isinf(y) && y < 0);
}

// ---- seeded random round trip ----

class RandomLists {
 public:
  // Seeded, so a failing run can be replayed exactly with the same seed.
  explicit RandomLists(std::uint64_t seed) : mRng(seed) {}

  PropList Make(int depth) {
    PropList list;
    // The top level gets up to 12 entries and deeper levels up to 6.
    int n = Int(0, depth == 0 ? 12 : 6);
    for (int i = 0; i < n; ++i) {
      // One key in four is 12 random bytes and the rest are 4. A repeated key simply replaces the
      // earlier value, as SetValue does.
      std::string key = Bytes(Int(0, 3) == 0 ? 12 : 4);
      switch (Int(0, 9)) {
        case 0:
          list.SetValue(key, Int(0, 1) == 1);
          break;
        case 1:
          // Any 32-bit pattern may appear, so the writer must carry every float exactly.
          list.SetValue(key, FloatFromBits(static_cast<std::uint32_t>(mRng())));
          break;
        case 2:
          list.SetValue(key, static_cast<std::uint32_t>(mRng()));
          break;
        case 3:
          list.SetValue(key, Bytes(Int(0, 40)));
          break;
        case 4:
          list.SetValue(key, Units(Int(0, 40)));
          break;
        case 5: {
          std::vector<long> v(static_cast<size_t>(Int(0, 6)));
          for (auto& x : v) x = static_cast<long>(mRng());
          list.SetValue(key, v);
          break;
        }
        case 6: {
          std::vector<std::string> v(static_cast<size_t>(Int(0, 4)));
          for (auto& x : v) x = Bytes(Int(0, 10));
          list.SetValue(key, v);
          break;
        }
        case 7: {
          std::vector<std::u16string> v(static_cast<size_t>(Int(0, 4)));
          for (auto& x : v) x = Units(Int(0, 10));
          list.SetValue(key, v);
          break;
        }
        case 8: {
          std::string fragment;
          // Stores a whole list as text in a string value, as panel states are stored. depth + 2
          // keeps these inner lists to at most 6 entries and lets their own sublists reach depth 5
          // sooner.
          Make(depth + 2).OutputAsXMLFragment(fragment);
          list.SetValue(key, fragment);
          break;
        }
        default:
          // Sublists stop below depth 5, far inside the reader's limit of 256 levels.
          if (depth < 5) list.SetSubList(key, Make(depth + 1));
          break;
      }
    }
    return list;
  }

 private:
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(mRng); }
  std::string Bytes(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
      // One pick in four is any byte, one is a character that XML or the escaping must handle, and
      // two are plain letters.
      int pick = Int(0, 3);
      s += static_cast<char>(pick == 0   ? Int(0, 255)
                             : pick == 1 ? "%&<>\"' \t\r\n"[Int(0, 10)]
                                         : Int('a', 'z'));
    }
    return s;
  }
  std::u16string Units(int n) {
    std::u16string s;
    for (int i = 0; i < n; ++i) {
      // Likewise for code units: any unit, a surrogate (which is usually left unpaired), or a
      // letter.
      int pick = Int(0, 3);
      s += static_cast<char16_t>(pick == 0   ? Int(0, 0xFFFF)
                                 : pick == 1 ? Int(0xD800, 0xDFFF)
                                             : Int('a', 'z'));
    }
    return s;
  }
  std::mt19937_64 mRng;
};

TEST(PropListXML, SeededRandomListsRoundTrip) {
  // A fresh seed is used on each run unless MOX_PROPLIST_SEED is set, and the trace prints the
  // seed on failure so the run can be replayed.
  std::uint64_t seed = std::random_device()();
  if (char const* env = std::getenv("MOX_PROPLIST_SEED")) seed = std::strtoull(env, nullptr, 10);
  SCOPED_TRACE("replay with MOX_PROPLIST_SEED=" + std::to_string(seed));
  RandomLists gen(seed);
  for (int round = 0; round < 200; ++round) {
    PropList list = gen.Make(0);
    std::string text;
    list.OutputAsXMLFragment(text);
    PropList back;
    ASSERT_NO_THROW(ReadPropList(text, back)) << "round " << round << "\n" << text;
    ASSERT_EQ(back, list) << "round " << round << "\n" << text;
    std::string again;
    back.OutputAsXMLFragment(again);
    // Writing the read list again must give the same text, so writing is deterministic and reading
    // loses nothing.
    ASSERT_EQ(again, text) << "round " << round;
  }
}

// ---- errors ----

std::string Nested(int depth) {
  // The root plist counts as level 1: Nested(3) is <plist><list k="d"><list
  // k="d"></list></list></plist>. Each key sits at a different level, so no key repeats.
  std::string text = "<plist>";
  for (int i = 1; i < depth; ++i) text += "<list k=\"d\">";
  for (int i = 1; i < depth; ++i) text += "</list>";
  return text + "</plist>";
}

// ---- the direct reader against the full one ----

// What reading a text gives: the list, or the error's code and message.
struct Outcome {
  // After an Error, ok stays false and code and message are set; otherwise list holds what was
  // read.
  bool ok = false;
  PropList list;
  long code = 0;
  std::u16string message;
  // Two outcomes match only with the same success, list, error code and message, so the readers
  // must even word their errors alike.
  bool operator==(Outcome const& o) const {
    return ok == o.ok && list == o.list && code == o.code && message == o.message;
  }
};

template <typename Read>
Outcome Outcome_(std::string_view text, Read read) {
  Outcome out;
  try {
    read(text, out.list);
    out.ok = true;
  } catch (Error const& e) {
    out.code = e.Code();
    out.message = e.Message();
  }
  return out;
}

// ReadPropList gives what the full reader gives, and where the direct reader takes the text it gives the
// same list.
void ExpectReadersAgree(std::string_view text, bool direct) {
  // The full reader is the reference that the other two are measured against.
  Outcome const full = Outcome_(text, moxcore::proplist::utils::ReadPropListFully);
  Outcome const both = Outcome_(text, ReadPropList);
  EXPECT_TRUE(both == full) << "full reader " << (full.ok ? "read it" : "failed with " + std::to_string(full.code))
                            << ", ReadPropList " << (both.ok ? "read it" : "failed with " + std::to_string(both.code));
  PropList plain;
  // The stale entry shows whether the direct reader empties the list when it declines the text.
  plain.SetValue("old", true);
  // true means the direct reader took the text; false leaves it to the full reader.
  bool const took = moxcore::proplist::utils::ReadPlainPropList(text, plain);
  if (took) {
    EXPECT_TRUE(full.ok && plain == full.list) << "the direct reader read what the full reader reads otherwise";
  } else {
    EXPECT_TRUE(plain.IsEmpty());
  }
  // Text known to be in the plain form must be taken; any other text may be declined.
  if (direct) {
    EXPECT_TRUE(took) << "the plain form was left to the full reader";
  }
}

TEST(PropListXML, TheDirectReaderReadsWhatTheWriterWritesAsTheFullReaderDoes) {
  std::uint64_t seed = std::random_device()();
  if (char const* env = std::getenv("MOX_PROPLIST_SEED")) seed = std::strtoull(env, nullptr, 10);
  SCOPED_TRACE("replay with MOX_PROPLIST_SEED=" + std::to_string(seed));
  RandomLists gen(seed);
  for (int round = 0; round < 100; ++round) {
    PropList list = gen.Make(0);
    // Both forms the writer makes, with the declaration files begin with and without it, must be
    // taken by the direct reader.
    for (bool indented : {false, true}) {
      std::string text;
      moxcore::proplist::utils::WritePropListXML(list, text, indented);
      SCOPED_TRACE(text);
      ExpectReadersAgree(text, true);
      // As a file starts.
      ExpectReadersAgree("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + text, true);
    }
  }
}

TEST(PropListXML, TextOutsideThePlainFormReadsAsTheFullReaderReadsIt) {
  // Each case states whether the direct reader must take the text. Either way, the three readers
  // must agree.
  struct Case {
    char const* what;
    std::string text;
    bool direct;  // the plain form: the direct reader must take it
  } cases[] = {
      {"white space everywhere it may stand",
       " \r\n\t<plist version=\"1\" >\n\t<str   k=\"a\"\n v=\"b\"  />\r\n<list k=\"l\" >\n</list>\n\t</plist>\n\n",
       true},
      {"attributes in another order and unknown ones", "<plist><str v=\"b\" x=\"y\" k=\"a\"/></plist>", true},
      {"the named entities", "<plist><str k=\"&lt;&amp;&gt;\" v=\"&quot;&apos;&amp;amp;\"/></plist>", true},
      {"value elements with white space inside", "<plist><uint k=\"a\" v=\"7\">\n  </uint></plist>", true},
      {"no version", "<plist><bool k=\"a\" v=\"true\"/></plist>", true},
      {"empty list items", "<plist><strs k=\"a\"/><wstrs k=\"b\"></wstrs></plist>", true},
      {"single quotes", "<plist><str k='a' v='b'/></plist>", false},
      {"spaces around the equals sign", "<plist><str k = \"a\" v=\"b\"/></plist>", false},
      {"character references", "<plist><str k=\"a\" v=\"&#65;&#x42;\"/></plist>", false},
      {"an unknown entity", "<plist><str k=\"a\" v=\"&nbsp;x\"/></plist>", false},
      {"a raw '<' in a value", "<plist><str k=\"a\" v=\"1<2\"/></plist>", false},
      {"raw tab, line feed and carriage return in a value", "<plist><str k=\"a\" v=\"x\ty\nz\rw\"/></plist>", false},
      {"raw control characters in a key and a value", "<plist><str k=\"a\x01\" v=\"\x1f\x7f\"/></plist>", false},
      {"more attributes than the plain form has", "<plist><str k=\"a\" v=\"b\" x=\"1\" y=\"2\" z=\"3\"/></plist>", false},
      {"a comment", "<plist><!-- note --><str k=\"a\" v=\"b\"/></plist>", false},
      {"another declaration", "<?xml version=\"1.0\"?><plist/>", false},
      {"a processing instruction", "<plist><?pi data?><str k=\"a\" v=\"b\"/></plist>", false},
      {"a doctype", "<!DOCTYPE plist><plist/>", false},
      {"CDATA", "<plist><![CDATA[x]]></plist>", false},
      {"a byte-order mark", "\xEF\xBB\xBF<plist/>", false},
      {"upper-case names", "<PLIST><STR K=\"a\" V=\"b\"/></PLIST>", false},
      {"an end tag with white space", "<plist><list k=\"a\"></list ></plist>", false},
      {"attributes run together", "<plist><str k=\"a\"v=\"b\"/></plist>", false},
      {"a repeated attribute", "<plist><str k=\"a\" k=\"b\" v=\"1\" v=\"2\"/></plist>", false},
      {"the version repeated", "<plist version=\"1\" version=\"2\"/>", false},
      {"an attribute without a value", "<plist><str k v=\"b\"/></plist>", false},
      {"a mismatched end tag", "<plist><list k=\"a\"></lisp></plist>", false},
      {"an unclosed value", "<plist><str k=\"a\" v=\"b/></plist>", false},
      {"eight-byte runs of spaces then the end", "<plist>                </plist>                ", true},
      {"spaces up to the end", "<plist/>       ", true},
      {"percent escapes", "<plist><str k=\"%41b\" v=\"%00%FF%25\"/><strs k=\"s\"><i v=\"%41\"/></strs></plist>", true},
      {"a cut percent escape in a key", "<plist><str k=\"a%4\" v=\"1\"/></plist>", false},
      {"a cut percent escape in an item", "<plist><strs k=\"s\"><i v=\"%4\"/></strs></plist>", false},
      {"numbers with signs and spaces", "<plist><longs k=\"a\" v=\" -1  +2 3 \"/><uint k=\"b\" v=\"+1\"/></plist>",
       false},
      {"a float without bits", "<plist><float k=\"a\" v=\"1e-3\"/></plist>", true},
      {"an item with content", "<plist><strs k=\"a\"><i v=\"x\">y</i></strs></plist>", false},
      {"an item of another name", "<plist><strs k=\"a\"><j v=\"x\"/></strs></plist>", false},
      {"text after the root", "<plist/>x", false},
      {"an element after the root", "<plist/><plist/>", false},
      {"deepest", Nested(256), true},
      {"one too deep", Nested(257), false},
  };
  // Each text, accepted or refused, must give the same outcome from ReadPropList and the full
  // reader.
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectReadersAgree(c.text, c.direct);
  }
}

TEST(PropListXML, StoredDocumentsAndTheirPanelStatesReadAsTheFullReaderReadsThem) {
  // The documents of the workspace tests, damaged ones included, and the panel states inside them.
  std::filesystem::path const dir = std::filesystem::path(MOX_TEST_DATA_DIR) / "../../moxworkspace/persistence/data";
  int files = 0;
  for (auto const& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".xml") continue;
    ++files;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    std::string const text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ExpectReadersAgree(text, false);
    PropList document;
    try {
      moxcore::proplist::utils::ReadPropListFully(text, document);
    } catch (Error const&) {
      continue;
    }
    // Visits every list with an explicit stack and compares each string value starting with '<' as
    // a stored list text.
    std::vector<PropList const*> lists{&document};
    while (!lists.empty()) {
      PropList const* list = lists.back();
      lists.pop_back();
      for (size_t i = 0; i < list->Size(); ++i) {
        Value const& v = list->ValueAt(i);
        if (auto const* sub = std::get_if<std::unique_ptr<PropList>>(&v)) {
          lists.push_back(sub->get());
        } else if (auto const* s = std::get_if<std::string>(&v); s && s->starts_with("<")) {
          ExpectReadersAgree(*s, false);
        }
      }
    }
  }
  // Guards against an empty or wrong data folder letting the test pass without checking anything.
  EXPECT_GT(files, 0) << dir;
}

TEST(PropListXML, BadTextRaisesTheCoreErrorAndLeavesTheListEmpty) {
  struct Case {
    char const* what;
    std::string text;
    long code;
  } cases[] = {
      {"empty text", "", 30},
      {"truncated", "<plist version=\"1\"><str k=\"a\" v=\"x\"/><list k=\"b\">", 30},
      {"cut inside a value", "<plist><str k=\"a\" v=\"x", 30},
      {"not xml", "hello", 30},
      {"nul byte", std::string("<plist><str k=\"a\" v=\"\0\"/></plist>", 32), 30},
      {"other root", "<notplist/>", 31},
      {"two roots", "<plist/><plist/>", 31},
      {"unknown form", "<plist><blob k=\"a\" v=\"1\"/></plist>", 32},
      {"text in list", "<plist>loose text</plist>", 32},
      {"odd list item", "<plist><strs k=\"a\"><x v=\"1\"/></strs></plist>", 32},
      {"bad percent escape", "<plist><str k=\"a\" v=\"%G1\"/></plist>", 33},
      {"cut percent escape", "<plist><str k=\"a\" v=\"ab%4\"/></plist>", 33},
      {"bad wide escape", "<plist><wstr k=\"a\" v=\"%uD80\"/></plist>", 33},
      {"raw bad utf-8 in wide", "<plist><wstr k=\"a\" v=\"\xFF\"/></plist>", 33},
      {"uint too large", "<plist><uint k=\"a\" v=\"4294967296\"/></plist>", 33},
      {"negative uint", "<plist><uint k=\"a\" v=\"-1\"/></plist>", 33},
      {"bool word", "<plist><bool k=\"a\" v=\"yes\"/></plist>", 33},
      {"short float bits", "<plist><float k=\"a\" v=\"1\" bits=\"3F80\"/></plist>", 33},
      {"float garbage", "<plist><float k=\"a\" v=\"1.0x\"/></plist>", 33},
      {"long garbage", "<plist><longs k=\"a\" v=\"1 x 3\"/></plist>", 33},
      {"long overflow", "<plist><longs k=\"a\" v=\"99999999999999999999\"/></plist>", 33},
      {"missing value", "<plist><str k=\"a\"/></plist>", 33},
      {"children in a value", "<plist><str k=\"a\" v=\"\"><str k=\"b\" v=\"\"/></str></plist>", 33},
      {"too deep", Nested(257), 34},
      {"far too deep", Nested(100000), 34},
      {"duplicate key", "<plist><str k=\"a\" v=\"1\"/><uint k=\"a\" v=\"2\"/></plist>", 35},
      {"missing key", "<plist><str v=\"1\"/></plist>", 36},
      {"newer version", "<plist version=\"2\"/>", 37},
  };
  // Every case starts from a list holding "old", so the test can show that a failed read leaves it
  // empty. The cases include Nested(100000), which must fail with the same depth code as 257.
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    PropList list;
    list.SetValue("old", true);
    try {
      ReadPropList(c.text, list);
      ADD_FAILURE() << "no error";
    } catch (Error const& e) {
      EXPECT_EQ(e.Domain(), 101);
      EXPECT_EQ(e.Code(), c.code) << e.what();
      // Every message must name a line.
      EXPECT_NE(std::string(e.what()).find("line"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(list.IsEmpty());
  }
}

TEST(PropListXML, ErrorsSayWhere) {
  PropList list;
  try {
    ReadPropList("<plist>\n  <str k=\"a\" v=\"1\"/>\n  <bool k=\"b\" v=\"maybe\"/>\n</plist>", list);
    FAIL();
  } catch (Error const& e) {
    EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("<bool>"), std::string::npos) << e.what();
  }
}

TEST(PropListXML, DepthLimitIsExactOnReadingAndWriting) {
  PropList list;
  EXPECT_NO_THROW(ReadPropList(Nested(256), list));
  PropList deep;
  PropList* at = &deep;
  // 255 nested sublists under the root make 256 levels, the most that Nested(256) also shows the
  // reader accepts.
  for (int i = 1; i < 256; ++i) at = at->NewSubList("d");
  std::string text;
  EXPECT_NO_THROW(deep.OutputAsXMLFragment(text));
  PropList back;
  ReadPropList(text, back);
  EXPECT_EQ(back, deep);
  // One more level makes 257. The writer must refuse it with code 34, the same code the reader
  // uses for depth, so it never writes text it could not read back.
  at->NewSubList("d");
  try {
    deep.OutputAsXMLFragment(text);
    FAIL() << "a list too deep to read back was written";
  } catch (Error const& e) {
    EXPECT_EQ(e.Code(), 34);
  }
}

}  // namespace

#include "moxcore/proplist/PropListPrinter.h"

namespace {

TEST(PropListPrinter, ShowsTheTreeWithUnprintableCharactersEscaped) {
  PropList list;
  list.SetValue("name", std::u16string{u'a', 0xD800, u'\n'});
  list.NewSubList("sub")->SetValue("bytes", std::string("\x01\xFF\"", 3));
  EXPECT_EQ(moxcore::proplist::PropListPrinter::Print(list),
            "\"name\": wstr \"a\\uD800\\u000A\"\n"
            "\"sub\": list (1 entry)\n"
            "  \"bytes\": str \"\\x01\\xFF\\\"\"\n");
}

}  // namespace
