/*
 * Owns a cairo ARGB32 image surface of fixed size and offers pixel reads, clearing to one colour
 * and saving as PNG.
 */
#include "moxui/drawbot/Surface.h"

#include <cairo.h>

#include <cstdio>
#include <string>
#include <vector>

#include "moxcore/config/Error.h"

namespace moxui::drawbot {

// Sizes below 1 are raised to 1. mSurface is created from the clamped mWidth and mHeight, which
// works because those two members are declared before it in the class.
Surface::Surface(int width, int height)
    : mWidth(width < 1 ? 1 : width),
      mHeight(height < 1 ? 1 : height),
      mSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, mWidth, mHeight)) {}

Surface::~Surface() {
  cairo_surface_destroy(mSurface);
}

std::uint32_t Surface::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return 0;
  // Flushing makes pending drawing visible in the surface's memory before the read.
  cairo_surface_flush(mSurface);
  unsigned char const* data = cairo_image_surface_get_data(mSurface);
  int stride = cairo_image_surface_get_stride(mSurface);
  return *reinterpret_cast<std::uint32_t const*>(data + y * stride + x * 4);
}

void Surface::Clear(std::uint32_t argb) {
  cairo_t* cr = cairo_create(mSurface);
  // The SOURCE operator replaces every pixel, alpha included, instead of blending over what was
  // there, so a transparent colour really clears the surface.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  // The channels are split out of 0xAARRGGBB: 0x80FF0000 gives red 1.0 and alpha of about 0.5.
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                        (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
}

namespace {
cairo_status_t AppendBytes(void* closure, unsigned char const* data, unsigned int length) {
  auto* out = static_cast<std::vector<unsigned char>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}
}  // namespace

void Surface::WritePNG(std::string const& path) const {
  std::vector<unsigned char> bytes;
  cairo_surface_flush(mSurface);
  // The PNG is encoded into memory first, so a failing encode leaves no file behind.
  if (cairo_surface_write_to_png_stream(mSurface, AppendBytes, &bytes) != CAIRO_STATUS_SUCCESS) {
    moxcore::config::ThrowErrorWithDetail(
        1, "$$$/moxui/drawbot/Error/CannotWriteImage=Cannot write the image.", 110, 20, path);
  }
  // The bytes go to a side file that is then renamed over path, so readers see either the old file
  // or the complete new one. A failed write, close or rename removes the side file and raises.
  std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (f) ok = (std::fclose(f) == 0) && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    moxcore::config::ThrowErrorWithDetail(
        1, "$$$/moxui/drawbot/Error/CannotWriteImage=Cannot write the image.", 110, 20, path);
  }
}

}  // namespace moxui::drawbot
