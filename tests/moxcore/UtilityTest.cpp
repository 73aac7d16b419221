/*
 * Tests text helpers: truncating UTF-16 UI strings in the middle, strict string-to-number parsing,
 * stream formatting that ignores the global locale, @n placeholder replacement, Localizer keys and
 * translation tables, and UTF-8 encoding. Localizer is reached through Localizer::Get(), so the
 * LocalizerTest fixture clears its translations after each test to keep a loaded table from
 * reaching later tests. The StringToNumber cases treat long as 64 bits wide. Each parse starts
 * from a sentinel value so that a failed parse can be shown to leave its output untouched.
 */
#include <gtest/gtest.h>

#include <limits>

#include "moxcore/config/Error.h"
#include "moxcore/config/Localizer.h"
#include "moxcore/utility/Locale.h"
#include "moxcore/utility/ReplaceInString.h"
#include "moxcore/utility/StringToNumber.h"
#include "moxcore/utility/TextConversion.h"
#include "moxcore/utility/TruncateUIStringInMiddle.h"
#include "moxcore/utility/oUTF8StringStream.h"

using namespace moxcore::utility;
using moxcore::config::Localizer;

namespace {

TEST(TruncateUIStringInMiddle, KeepsBothEndsAroundAnEllipsis) {
  // 100 pixels at 7 px * 0.25 per character: 57 characters fit.
  std::u16string shortName = u"Editing";
  // A string that already fits is returned unchanged.
  EXPECT_EQ(TruncateUIStringInMiddle(shortName, 100, 0.25f), shortName);
  // 80 characters with "Start" and "Final" as markers at the two ends, so the test can check that
  // both ends survive the cut.
  std::u16string longName(80, u'a');
  longName.replace(0, 5, u"Start");
  longName.replace(75, 5, u"Final");
  std::u16string cut = TruncateUIStringInMiddle(longName, 100, 0.25f);
  // The result fills exactly the 57 characters that fit, the ellipsis included.
  EXPECT_EQ(cut.size(), 57u);
  EXPECT_EQ(cut.substr(0, 5), u"Start");
  EXPECT_EQ(cut.substr(cut.size() - 5), u"Final");
  EXPECT_NE(cut.find(u'\u2026'), std::u16string::npos);
  // With a width of 0 only the ellipsis remains.
  EXPECT_EQ(TruncateUIStringInMiddle(u"abcdef", 0, 1), u"\u2026");
  EXPECT_EQ(TruncateUIStringInMiddle(u"abc", 100, 0), u"abc") << "scale 0 counts as 1";
  // 7 characters fit: a surrogate pair at the cut is kept whole or dropped whole.
  std::u16string pairs = u"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600";
  // Five emoji make 10 UTF-16 units, so a 7-character cut falls inside a pair.
  std::u16string cutPairs = TruncateUIStringInMiddle(pairs, 49, 1);
  for (size_t i = 0; i < cutPairs.size(); ++i) {
    char16_t c = cutPairs[i];
    // Each high surrogate must be followed by a low one, and the else branch catches a low
    // surrogate that stands alone.
    if (c >= 0xD800 && c <= 0xDBFF) {
      ASSERT_LT(i + 1, cutPairs.size());
      EXPECT_TRUE(cutPairs[i + 1] >= 0xDC00 && cutPairs[i + 1] <= 0xDFFF);
      ++i;
    } else {
      EXPECT_FALSE(c >= 0xDC00 && c <= 0xDFFF) << "lone low surrogate at " << i;
    }
  }
}

TEST(StringToNumber, AcceptsWholeNumbersAndRefusesEverythingElse) {
  struct Case {
    std::string text;
    unsigned flags;
    bool ok;
    long value;
  } cases[] = {
      {"0", 0, true, 0},
      {"42", 0, true, 42},
      {"-17", 0, true, -17},
      {"+5", 0, true, 5},
      {"9223372036854775807", 0, true, std::numeric_limits<long>::max()},
      {"-9223372036854775808", 0, true, std::numeric_limits<long>::min()},
      {"9223372036854775808", 0, false, 0},
      {"-9223372036854775809", 0, false, 0},
      {"99999999999999999999999", 0, false, 0},
      {"", 0, false, 0},
      {"-", 0, false, 0},
      {"+-1", 0, false, 0},
      {"12abc", 0, false, 0},
      {"1.5", 0, false, 0},
      {" 12", 0, false, 0},
      {" 12\t", kNumberAllowSpace, true, 12},
      {"   ", kNumberAllowSpace, false, 0},
      {"0x1F", 0, false, 0},
      {"0x1F", kNumberAllowHex, true, 31},
      {"-0x10", kNumberAllowHex, true, -16},
  };
  for (auto const& c : cases) {
    // The sentinel 123 shows, at the next check, that a failed parse leaves out unchanged.
    long out = 123;
    EXPECT_EQ(StringToNumber(out, c.text, c.flags), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(out, c.ok ? c.value : 123) << '"' << c.text << '"';
  }
  long out = 0;
  // The u16string_view overload accepts a sign in the same way as the narrow one.
  EXPECT_TRUE(StringToNumber(out, std::u16string_view(u"-8")));
  EXPECT_EQ(out, -8);
  EXPECT_FALSE(StringToNumber(out, std::u16string_view(u"\uFF18")));  // a full-width digit is not a digit
}

TEST(oUTF8StringStream, FormatsNumberedKeysTheSameWhateverTheGlobalLocale) {
  // std::locale::global returns the previous global locale, which is kept so that it can be
  // restored.
  std::locale old = std::locale::global(Locale::Native().StdLocale());
  oUTF8StringStream key;
  key << "Window" << 12345 << "_" << 1.5;
  // Restored before any check, so that a failed check cannot leave the native locale in place for
  // later tests.
  std::locale::global(old);
  // There is no digit grouping and the decimal mark is '.', even while the native locale was
  // global.
  EXPECT_EQ(key.str(), "Window12345_1.5");
  EXPECT_FALSE(Locale::Native().Name().empty());
  EXPECT_EQ(Locale::Classic().Language(), "en");
  // The language is the part of the name before '_'.
  EXPECT_EQ(Locale("de_DE.UTF-8").Language(), "de");
}

TEST(ReplaceInString, ReplacesEachPlaceholderOnce) {
  EXPECT_EQ(ReplaceInString(u"@0 and @1", u"A", u"B"), u"A and B");
  EXPECT_EQ(ReplaceInString(u"@1@0@1", std::vector<std::u16string>{u"x", u"y"}), u"yxy");
  EXPECT_EQ(ReplaceInString(u"@0", u"@1"), u"@1") << "replaced text is not scanned again";
  // A placeholder with no matching argument (@2), and an '@' with no digit after it, are left as
  // they are.
  EXPECT_EQ(ReplaceInString(u"@2 stays, 100@", u"v"), u"@2 stays, 100@");
  std::vector<std::u16string> ten;
  for (int i = 0; i < 10; ++i) ten.push_back(std::u16string(1, static_cast<char16_t>(u'a' + i)));
  // @9 selects the tenth argument, so a single digit reaches every index up to 9.
  EXPECT_EQ(ReplaceInString(u"@9@0", ten), u"ja");
}

class LocalizerTest : public ::testing::Test {
 protected:
  // Localizer is shared across tests, so a table loaded by one test would otherwise still apply in
  // the next.
  void TearDown() override { Localizer::Get().ClearTranslations(); }
};

TEST_F(LocalizerTest, DefaultTextWithoutATable) {
  auto& loc = Localizer::Get();
  // With no table loaded, a key returns its default text, which is everything after the first '='.
  EXPECT_EQ(loc.Localize("$$$/test/Greeting=Hello"), u"Hello");
  // Only the first '=' separates the key from its default, so the default can itself contain '='.
  EXPECT_EQ(loc.Localize("$$$/test/Equals=x=y"), u"x=y");
  EXPECT_EQ(loc.Localize("Plain text"), u"Plain text");
  EXPECT_EQ(Localizer::KeyPath("$$$/a/b=Text"), "$$$/a/b");
  // "$$$" with no path after it is not a key.
  EXPECT_FALSE(Localizer::IsKey("$$$"));
}

TEST_F(LocalizerTest, LoadsATranslationTable) {
  auto& loc = Localizer::Get();
  // Returns the number of entries read from the table.
  EXPECT_EQ(loc.LoadTranslations(MOX_TEST_DATA_DIR "/translations-fr.txt"), 3u);
  EXPECT_EQ(loc.Localize("$$$/test/Greeting=Hello"), u"Bonjour");
  // A translated text can contain '=', just as a default can.
  EXPECT_EQ(loc.Localize("$$$/test/Equals=x"), u"a=b");
  // The translation reverses the placeholders, so @1 comes out first.
  EXPECT_EQ(ReplaceInString(loc.Localize("$$$/test/WithArgs=@0 then @1"), u"un", u"deux"), u"deux puis un")
      << "the line's carriage return is dropped";
  // A key that the table does not list falls back to its default text.
  EXPECT_EQ(loc.Localize("$$$/test/Untranslated=Kept"), u"Kept");
  try {
    loc.LoadTranslations(MOX_TEST_DATA_DIR "/no-such-table.txt");
    // Reached only if loading a missing file does not throw.
    FAIL();
  } catch (moxcore::config::Error const& e) {
    EXPECT_EQ(e.Domain(), 101);
    EXPECT_EQ(e.Code(), 21);
  }
}

}  // namespace

// Each case sits on the first or last code point of a UTF-8 length, so every change from 1 to 4
// bytes is covered.
TEST(AppendUTF8, WritesEachCodePointInTheShortestFormAtEveryLengthBoundary) {
  struct Case {
    char32_t codePoint;
    std::string bytes;
  };
  Case const cases[] = {
      {U'\0', std::string(1, '\0')},
      {0x41, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (Case const& c : cases) {
    // The "x" already in the string shows that AppendUTF8 appends and does not overwrite.
    std::string out = "x";
    moxcore::AppendUTF8(out, c.codePoint);
    EXPECT_EQ(out, "x" + c.bytes) << "U+" << std::hex << static_cast<unsigned long>(c.codePoint);
    // The decoder takes the bytes as one well-formed character.
    EXPECT_EQ(moxcore::UTF16to8(moxcore::UTF8to16(c.bytes)), c.bytes);
  }
}
