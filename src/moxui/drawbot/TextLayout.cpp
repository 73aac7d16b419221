/*
 * Wraps a pango layout for one piece of UTF-16 text in one font, answering its size, baseline,
 * caret positions and hit tests, and drawing it onto a cairo context. Every layout comes from one
 * shared pango context with metric hinting off. Callers use UTF-16 indices while pango counts
 * UTF-8 bytes, so each layout keeps both forms of the text and converts prefixes between them.
 * Measure adds a process-wide cache of single-line sizes keyed by text, font and scale.
 * ForgetMeasurements empties that cache and advances a generation number that other code can
 * compare against.
 */
#include "moxui/drawbot/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <unordered_map>

#include "moxcore/utility/TextConversion.h"

namespace moxui::drawbot {

namespace {

// One pango context for all layouts: layouts are made on the UI thread only.
PangoContext* SharedContext() {
  static PangoContext* context = [] {
    PangoContext* c = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* options = cairo_font_options_create();
    // With metric hinting off, measured sizes keep fractional pixel widths instead of being
    // rounded to whole pixels.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(c, options);
    cairo_font_options_destroy(options);
    return c;
  }();
  return context;
}

PangoFontDescription* Describe(Font const& font) {
  PangoFontDescription* d = pango_font_description_new();
  // An empty family falls back to Sans, and a size of zero or less falls back to 12. Sizes are
  // absolute pixels, multiplied into pango units by PANGO_SCALE.
  pango_font_description_set_family(d, font.family.empty() ? "Sans" : font.family.c_str());
  double size = font.size > 0 ? font.size : 12.0;
  pango_font_description_set_absolute_size(d, size * PANGO_SCALE);
  pango_font_description_set_weight(d, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(d, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return d;
}

}  // namespace

TextLayout::TextLayout(std::u16string const& text, Font const& font)
    : mText(text), mUtf8(moxcore::UTF16to8(text)), mLayout(pango_layout_new(SharedContext())) {
  PangoFontDescription* d = Describe(font);
  pango_layout_set_font_description(mLayout, d);
  pango_font_description_free(d);
  pango_layout_set_text(mLayout, mUtf8.data(), static_cast<int>(mUtf8.size()));
}

TextLayout::~TextLayout() {
  g_object_unref(mLayout);
}

void TextLayout::SetWidth(double width) {
  // A width of zero or less sets -1, which is pango's value for no width limit.
  pango_layout_set_width(mLayout, width > 0 ? static_cast<int>(width * PANGO_SCALE) : -1);
}

void TextLayout::SetEllipsize(Ellipsize mode) {
  // The table is indexed by the enum's numeric value, so its order must follow the order of
  // Ellipsize's members.
  static constexpr PangoEllipsizeMode kModes[] = {PANGO_ELLIPSIZE_NONE, PANGO_ELLIPSIZE_START,
                                                  PANGO_ELLIPSIZE_MIDDLE, PANGO_ELLIPSIZE_END};
  pango_layout_set_ellipsize(mLayout, kModes[static_cast<int>(mode)]);
}

void TextLayout::SetAlignment(TextAlign align) {
  // Indexed by TextAlign's numeric value, so the order here must follow the enum's.
  static constexpr PangoAlignment kAligns[] = {PANGO_ALIGN_LEFT, PANGO_ALIGN_CENTER, PANGO_ALIGN_RIGHT};
  pango_layout_set_alignment(mLayout, kAligns[static_cast<int>(align)]);
}

void TextLayout::SetSingleLine(bool single) {
  pango_layout_set_single_paragraph_mode(mLayout, single);
  // A height of 0 asks pango for at most one line when ellipsizing.
  if (single) pango_layout_set_height(mLayout, 0);
}

moxcore::geom::PointF TextLayout::Size() const {
  PangoRectangle logical;
  pango_layout_get_extents(mLayout, nullptr, &logical);
  return {static_cast<float>(logical.width) / PANGO_SCALE, static_cast<float>(logical.height) / PANGO_SCALE};
}

double TextLayout::Baseline() const {
  return static_cast<double>(pango_layout_get_baseline(mLayout)) / PANGO_SCALE;
}

bool TextLayout::IsEllipsized() const {
  return pango_layout_is_ellipsized(mLayout);
}

std::size_t TextLayout::ByteFromIndex(std::size_t index) const {
  // Indices past the end are clamped, and only the prefix is converted: index 1 of u"éx" gives
  // byte 2, the UTF-8 length of é.
  index = std::min(index, mText.size());
  return moxcore::UTF16to8(std::u16string_view(mText).substr(0, index)).size();
}

std::size_t TextLayout::IndexFromByte(std::size_t byte) const {
  byte = std::min(byte, mUtf8.size());
  return moxcore::UTF8to16(std::string_view(mUtf8).substr(0, byte)).size();
}

double TextLayout::XFromIndex(std::size_t index) const {
  PangoRectangle strong;
  pango_layout_get_cursor_pos(mLayout, static_cast<int>(ByteFromIndex(index)), &strong, nullptr);
  return static_cast<double>(strong.x) / PANGO_SCALE;
}

std::size_t TextLayout::IndexFromX(double x) const {
  int byte = 0, trailing = 0;
  // trailing is nonzero when x falls in the second half of a character, meaning the caret belongs
  // after that character.
  pango_layout_xy_to_index(mLayout, static_cast<int>(x * PANGO_SCALE), 0, &byte, &trailing);
  std::size_t index = IndexFromByte(static_cast<std::size_t>(byte));
  if (trailing > 0 && index < mText.size()) {
    // Step over the whole character (a surrogate pair is two units).
    bool pair = mText[index] >= 0xD800 && mText[index] <= 0xDBFF && index + 1 < mText.size();
    index += pair ? 2 : 1;
  }
  return std::min(index, mText.size());
}

void TextLayout::Draw(cairo_t* cr, PointF origin, Color const& color) const {
  // Save and restore keep the colour and current point set here from leaking into later drawing on
  // cr.
  cairo_save(cr);
  cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
  cairo_move_to(cr, origin.x, origin.y);
  pango_cairo_show_layout(cr, mLayout);
  cairo_restore(cr);
}

namespace {
// Measurements are made on the UI thread only, like the layouts themselves.
struct MeasureCache {
  std::unordered_map<std::u16string, moxcore::geom::PointF> sizes;
  unsigned long generation = 1;
};
MeasureCache& Measurements() {
  static MeasureCache cache;
  return cache;
}
// Bounds the cache for hosts that measure ever new texts (names typed by users).
constexpr std::size_t kMaxMeasurements = 4096;

std::u16string MeasureKey(std::u16string const& text, Font const& font, double scale) {
  std::u16string key;
  key.reserve(text.size() + font.family.size() + 16);
  // Each double goes into the key as its raw 64 bits, split into four 16-bit units, so sizes or
  // scales that differ in any bit get different keys.
  auto put64 = [&key](double v) {
    auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 4; ++i) key.push_back(static_cast<char16_t>((bits >> (16 * i)) & 0xFFFF));
  };
  put64(font.size);
  put64(scale);
  key.push_back(static_cast<char16_t>((font.bold ? 1 : 0) | (font.italic ? 2 : 0)));
  for (char c : font.family) key.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  // The zero unit ends the family name, so a family and a text cannot run together into another
  // pair's key.
  key.push_back(u'\0');
  key += text;
  return key;
}
}  // namespace

moxcore::geom::PointF TextLayout::Measure(std::u16string const& text, Font const& font, double scale) {
  MeasureCache& cache = Measurements();
  std::u16string key = MeasureKey(text, font, scale);
  // A hit answers the stored size without building a layout.
  if (auto it = cache.sizes.find(key); it != cache.sizes.end()) return it->second;
  TextLayout layout(text, font);
  layout.SetSingleLine(true);
  PointF size = layout.Size();
  // Once the cache holds kMaxMeasurements entries it is emptied all at once rather than trimmed,
  // and the new size starts it afresh.
  if (cache.sizes.size() >= kMaxMeasurements) cache.sizes.clear();
  cache.sizes.emplace(std::move(key), size);
  return size;
}

void TextLayout::ForgetMeasurements() {
  MeasureCache& cache = Measurements();
  cache.sizes.clear();
  // The generation rises on each call, letting anything derived from earlier measurements see that
  // it is stale.
  ++cache.generation;
}

unsigned long TextLayout::MeasurementGeneration() {
  return Measurements().generation;
}

}  // namespace moxui::drawbot

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps its font patterns for the life of the process, and the shared pango context
// above holds on to them; the leak checker of sanitizer builds is told so, instead of failing every
// program that draws text.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
