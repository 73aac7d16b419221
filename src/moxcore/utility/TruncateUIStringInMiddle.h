#pragma once

#include <string>

namespace moxcore::utility {

// The average advance of one character at scale 1, in pixels. Labels are shortened by character count
// against this width, which is close enough for menus and popups without a font at hand.
inline constexpr float kAverageGlyphWidth = 7.0f;

// Shortens text to fit width pixels when each character takes kAverageGlyphWidth * scale pixels (a scale
// of 0 or less counts as 1), by replacing its middle with "…". Text that fits is returned unchanged;
// surrogate pairs are never split.
std::u16string TruncateUIStringInMiddle(std::u16string const& text, float width, float scale);

}  // namespace moxcore::utility
