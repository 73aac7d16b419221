/*
 * Turns PNG bytes, from memory or from a file, into a cairo image surface that a FileImage owns
 * and destroys. FromPNGFile reads the whole file and hands the bytes to FromPNG. FromPNG checks
 * the PNG signature itself before letting cairo decode through ReadBytes, and either failure
 * raises the same decode error. PixelAt reads single pixels back from the decoded surface.
 */
#include "moxui/drawbot/FileImage.h"

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "moxcore/config/Error.h"

namespace moxui::drawbot {

namespace {

constexpr char kCannotDecodeImage[] =
    "$$$/moxui/drawbot/Error/CannotDecodeImage=The image cannot be decoded.";
constexpr long kDrawbotDomain = 110;
constexpr long kCannotDecodeImageCode = 21;

// Cursor over the caller's bytes for cairo's stream reader; pos only advances after a successful
// copy, so it never passes size.
struct ReadState {
  unsigned char const* data;
  std::size_t size;
  std::size_t pos;
};

cairo_status_t ReadBytes(void* closure, unsigned char* out, unsigned int length) {
  auto* st = static_cast<ReadState*>(closure);
  // A short read fails the whole decode: with size 100 and pos 96, a request for 8 bytes finds
  // only 4 left and answers a read error.
  if (st->size - st->pos < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, st->data + st->pos, length);
  st->pos += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

FileImage::FileImage(cairo_surface_t* surface)
    : mSurface(surface),
      mWidth(cairo_image_surface_get_width(surface)),
      mHeight(cairo_image_surface_get_height(surface)) {}

FileImage::~FileImage() {
  cairo_surface_destroy(mSurface);
}

std::shared_ptr<FileImage> FileImage::FromPNG(unsigned char const* data, std::size_t size) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Checking the eight signature bytes first turns null, short or non-PNG input into the decode
  // error before cairo sees it.
  if (!data || size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) {
    moxcore::config::ThrowError(1, kCannotDecodeImage, kDrawbotDomain, kCannotDecodeImageCode);
  }
  ReadState st{data, size, 0};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(ReadBytes, &st);
  // On failure cairo answers an error surface, not null, and that surface still has to be
  // destroyed before raising.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    moxcore::config::ThrowError(1, kCannotDecodeImage, kDrawbotDomain, kCannotDecodeImageCode);
  }
  return std::shared_ptr<FileImage>(new FileImage(s));
}

std::shared_ptr<FileImage> FileImage::FromPNGFile(std::string const& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    moxcore::config::ThrowErrorWithDetail(1, kCannotDecodeImage, kDrawbotDomain, kCannotDecodeImageCode,
                                          path);
  }
  // An empty file gives size 0, which FromPNG rejects at the signature check.
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromPNG(bytes.data(), bytes.size());
}

std::uint32_t FileImage::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return 0;
  // Flushing makes any pending drawing on the surface visible in its memory before the read.
  cairo_surface_flush(mSurface);
  unsigned char const* data = cairo_image_surface_get_data(mSurface);
  int stride = cairo_image_surface_get_stride(mSurface);
  return *reinterpret_cast<std::uint32_t const*>(data + y * stride + x * 4);
}

}  // namespace moxui::drawbot
