#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace moxui::drawbot {

// A decoded bitmap (from PNG bytes) that views draw, scaled or not, with DrawContext::DrawImage.
class FileImage {
 public:
  // Decodes PNG bytes; raises "$$$/moxui/drawbot/Error/CannotDecodeImage=The image cannot be decoded."
  // (domain 110, code 21) when they are not a readable PNG.
  static std::shared_ptr<FileImage> FromPNG(unsigned char const* data, std::size_t size);
  // Reads a PNG file; raises the same error when it cannot be read or decoded.
  static std::shared_ptr<FileImage> FromPNGFile(std::string const& path);

  ~FileImage();
  FileImage(FileImage const&) = delete;
  FileImage& operator=(FileImage const&) = delete;

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  cairo_surface_t* Cairo() const { return mSurface; }
  // 0xAARRGGBB (premultiplied); 0 outside the image.
  std::uint32_t PixelAt(int x, int y) const;

 private:
  explicit FileImage(cairo_surface_t* surface);
  cairo_surface_t* mSurface;
  int mWidth;
  int mHeight;
};

// Images are shared between the caches that load them and the views that draw them.
using FileImageP = std::shared_ptr<FileImage>;

}  // namespace moxui::drawbot
