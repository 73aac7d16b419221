#pragma once

#include <cstdint>
#include <string>

#include "moxcore/geom/Rect.h"

typedef struct _cairo_surface cairo_surface_t;

namespace moxui::drawbot {

// A 32-bit ARGB image that windows are drawn into, on screen and headless alike.
class Surface {
 public:
  Surface(int width, int height);
  ~Surface();
  Surface(Surface const&) = delete;
  Surface& operator=(Surface const&) = delete;

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  cairo_surface_t* Cairo() const { return mSurface; }
  // 0xAARRGGBB (premultiplied, as cairo keeps it); 0 outside the image.
  std::uint32_t PixelAt(int x, int y) const;
  void Clear(std::uint32_t argb = 0);
  // Writes the image as PNG, atomically; raises on failure.
  void WritePNG(std::string const& path) const;

 private:
  int mWidth;
  int mHeight;
  cairo_surface_t* mSurface;
};

}  // namespace moxui::drawbot
