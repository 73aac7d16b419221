/*
 * Shortens UI text by keeping its start and end around an ellipsis, with the kept count sized from
 * the width over an average glyph width.
 */
#include "moxcore/utility/TruncateUIStringInMiddle.h"

#include <cmath>

namespace moxcore::utility {

namespace {
bool IsHigh(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}
}  // namespace

std::u16string TruncateUIStringInMiddle(std::u16string const& text, float width, float scale) {
  float glyph = kAverageGlyphWidth * (scale > 0 ? scale : 1.0f);
  float fit = std::floor(width / glyph);
  size_t maxChars = !(fit > 0) ? 0 : fit > 1e6f ? 1000000 : static_cast<size_t>(fit);
  if (text.size() <= maxChars) return text;
  if (maxChars <= 1) return u"\u2026";
  size_t keep = maxChars - 1;  // one character for the ellipsis
  // Example: width 70 at scale 1 fits 10 characters, so 9 are kept: head 5 and tail 4. A surrogate
  // pair at either cut is dropped whole.
  size_t head = (keep + 1) / 2;
  size_t tail = keep - head;
  if (head > 0 && IsHigh(text[head - 1])) --head;
  size_t tailStart = text.size() - tail;
  if (tail > 0 && IsLow(text[tailStart])) ++tailStart;
  return text.substr(0, head) + u"\u2026" + text.substr(tailStart);
}

}  // namespace moxcore::utility
