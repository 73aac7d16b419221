/*
 * Writes PNG pictures of windows and compares PNG files pixel by pixel. RenderPNG hands the work
 * to the window renderer, and RenderWorkspacePNGs names one file per shown window. ComparePNG
 * loads both files, checks that their sizes agree and counts the pixels whose worst channel
 * difference exceeds the tolerance; when a diff path is given and pixels differ, it writes a
 * picture of the differences through WriteDiff. CompareWithReference joins these steps: it either
 * records a new reference or compares against the existing one, and it removes its own files when
 * they match.
 */
#include "moxworkspace/testing/Rendering.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <sstream>

#include "moxui/drawbot/FileImage.h"
#include "moxui/drawbot/Surface.h"
#include "moxui/ui/WindowRenderer.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"

namespace moxworkspace::testkit {

namespace ws = moxworkspace::workspace;

void RenderPNG(moxui::ui::OS_Window& window, std::string const& path) {
  moxui::ui::WindowRenderer::WritePNG(window, path);
}

// Unshown and interim windows are skipped before the counter moves, so floating files are numbered
// without gaps: "-1", "-2", …
std::vector<std::string> RenderWorkspacePNGs(ws::Workspace const& workspace, std::string const& stem) {
  std::vector<std::string> written;
  int floating = 0;
  for (ws::TopLevelWindow* window : workspace.GetTopLevelWindows()) {
    if (!window->UI_IsShown() || window->IsInterim()) continue;
    std::string path = window->IsMain() ? stem + ".png" : stem + "-" + std::to_string(++floating) + ".png";
    RenderPNG(*window, path);
    written.push_back(path);
  }
  return written;
}

// An error is reported before any counts. For example, 3 differing pixels in a 10x10 image give "3
// of 100 pixels differ (largest channel difference 12)". The area is multiplied in long.
std::string ImageComparison::Describe() const {
  if (!error.empty()) return error;
  if (differingPixels == 0) return "same";
  std::ostringstream out;
  out << differingPixels << " of " << static_cast<long>(width) * height
      << " pixels differ (largest channel difference " << largestDifference << ")";
  return out.str();
}

namespace {

// Takes the byte at the given shift, e.g. Channel(0x80FF4000, 16) is 0xFF, which is 255.
int Channel(std::uint32_t argb, int shift) {
  return static_cast<int>((argb >> shift) & 0xFF);
}

// Writes the picture of the differences with cairo, as drawbot surfaces hold premultiplied ARGB.
void WriteDiff(moxui::drawbot::FileImage const& expected, moxui::drawbot::FileImage const& actual,
               int tolerance, std::string const& path) {
  // The diff image takes the expected image's size; ComparePNG only calls this after checking that
  // both images have that size.
  moxui::drawbot::Surface diff(expected.Width(), expected.Height());
  cairo_surface_t* s = diff.Cairo();
  // Cairo requires a flush before its pixel data is touched directly, and the mark_dirty at the
  // end tells it the data changed before the surface is written.
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  int const stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < expected.Height(); ++y) {
    // Rows may be padded, so each row starts at y times the stride, not at y times width times 4.
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < expected.Width(); ++x) {
      std::uint32_t const e = expected.PixelAt(x, y), a = actual.PixelAt(x, y);
      bool differs = false;
      for (int shift : {0, 8, 16, 24})
        differs = differs || std::abs(Channel(e, shift) - Channel(a, shift)) > tolerance;
      if (differs) {
        row[x] = 0xFFFF0000u;
      } else {
        // A faded grey copy, so that the red stands out.
        int const grey = 255 - (255 - (Channel(e, 16) + Channel(e, 8) + Channel(e, 0)) / 3) / 4;
        row[x] = 0xFF000000u | static_cast<std::uint32_t>(grey) << 16 |
                 static_cast<std::uint32_t>(grey) << 8 | static_cast<std::uint32_t>(grey);
      }
    }
  }
  cairo_surface_mark_dirty(s);
  diff.WritePNG(path);
}

}  // namespace

// Each file is read in its own try block, so the error names the file that failed.
ImageComparison ComparePNG(std::string const& expectedPath, std::string const& actualPath, int tolerance,
                           std::string const& diffPath) {
  ImageComparison result;
  std::shared_ptr<moxui::drawbot::FileImage> expected, actual;
  try {
    expected = moxui::drawbot::FileImage::FromPNGFile(expectedPath);
  } catch (std::exception const& e) {
    result.error = "cannot read " + expectedPath + ": " + e.what();
    return result;
  }
  try {
    actual = moxui::drawbot::FileImage::FromPNGFile(actualPath);
  } catch (std::exception const& e) {
    result.error = "cannot read " + actualPath + ": " + e.what();
    return result;
  }
  // Width and height are filled in from the expected image even when the sizes then turn out to
  // differ.
  result.width = expected->Width();
  result.height = expected->Height();
  if (actual->Width() != expected->Width() || actual->Height() != expected->Height()) {
    std::ostringstream out;
    out << "the images differ in size: " << expected->Width() << "x" << expected->Height() << " expected, "
        << actual->Width() << "x" << actual->Height() << " found";
    result.error = out.str();
    return result;
  }
  for (int y = 0; y < result.height; ++y) {
    for (int x = 0; x < result.width; ++x) {
      std::uint32_t const e = expected->PixelAt(x, y), a = actual->PixelAt(x, y);
      // A pixel's difference is its worst channel. With tolerance 2, a channel off by 3 counts the
      // pixel, while one off by 2 does not. The largest difference is still tracked across pixels
      // that fall within the tolerance.
      int worst = 0;
      for (int shift : {0, 8, 16, 24})
        worst = std::max(worst, std::abs(Channel(e, shift) - Channel(a, shift)));
      result.largestDifference = std::max(result.largestDifference, worst);
      if (worst > tolerance) ++result.differingPixels;
    }
  }
  if (result.differingPixels != 0 && !diffPath.empty()) WriteDiff(*expected, *actual, tolerance, diffPath);
  return result;
}

ImageComparison CompareWithReference(moxui::ui::OS_Window& window, std::string const& referencePath,
                                     int tolerance) {
  namespace fs = std::filesystem;
  // Any value of the variable counts, even an empty one, because only its presence is tested.
  if (!fs::exists(referencePath) || std::getenv("MOX_UPDATE_REFERENCES") != nullptr) {
    if (fs::path parent = fs::path(referencePath).parent_path(); !parent.empty())
      fs::create_directories(parent);
    RenderPNG(window, referencePath);
    // Comparing the new reference with itself gives a match, unless the file cannot be read back.
    return ComparePNG(referencePath, referencePath);
  }
  std::string const actual = referencePath + ".actual.png";
  RenderPNG(window, actual);
  ImageComparison result = ComparePNG(referencePath, actual, tolerance, referencePath + ".diff.png");
  if (result.Matches()) {
    // The error code keeps the removals from throwing when a file is absent. On a mismatch both
    // files stay for inspection.
    std::error_code ignored;
    fs::remove(actual, ignored);
    fs::remove(referencePath + ".diff.png", ignored);
  }
  return result;
}

}  // namespace moxworkspace::testkit
