#pragma once

#include <cstdint>

namespace moxui::drawbot {

// An RGBA colour with components from 0 to 1 (not premultiplied).
struct Color {
  double r = 0, g = 0, b = 0, a = 1;
  static Color FromRGB(std::uint32_t rgb, double alpha = 1.0) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
  }
  // The colour as 0xAARRGGBB, each channel rounded to the nearest step.
  std::uint32_t ToARGB() const {
    auto c = [](double v) -> std::uint32_t {
      v = v < 0 ? 0 : (v > 1 ? 1 : v);
      return static_cast<std::uint32_t>(v * 255.0 + 0.5);
    };
    return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
  }
  // This colour moved toward `other` by t (0 keeps this colour, 1 gives `other`), per channel.
  Color Mix(Color const& other, double t) const {
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
  }
  bool operator==(Color const&) const = default;
};

// The four-float colour that views store (a panel's tab colour, for example); all zero means "none".
struct ColorRGBA {
  float red = 0, green = 0, blue = 0, alpha = 0;
  constexpr ColorRGBA() = default;
  constexpr ColorRGBA(float r, float g, float b, float a) : red(r), green(g), blue(b), alpha(a) {}
  explicit ColorRGBA(Color const& c)
      : red(static_cast<float>(c.r)),
        green(static_cast<float>(c.g)),
        blue(static_cast<float>(c.b)),
        alpha(static_cast<float>(c.a)) {}
  operator Color() const { return {red, green, blue, alpha}; }
  bool operator==(ColorRGBA const&) const = default;
};

}  // namespace moxui::drawbot
