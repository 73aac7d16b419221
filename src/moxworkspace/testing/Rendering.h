#pragma once

#include <string>
#include <vector>

namespace moxui::ui {
class OS_Window;
}
namespace moxworkspace::workspace {
class Workspace;
}

namespace moxworkspace::testkit {

// Pictures of windows on the headless desktop, and their comparison with reference images.

// Draws the window's client area and writes it as a PNG file (atomically); raises on failure.
void RenderPNG(moxui::ui::OS_Window& window, std::string const& path);

// Renders every shown top-level window of the workspace: the main window to "<stem>.png", floating
// windows to "<stem>-1.png", "<stem>-2.png", … in child order. Answers the paths written.
std::vector<std::string> RenderWorkspacePNGs(workspace::Workspace const& workspace, std::string const& stem);

// How two images differ. A pixel differs when one of its four channels differs by more than the
// tolerance (0 to 255).
struct ImageComparison {
  std::string error;  // why the images could not be compared (unreadable, other size); else empty
  int width = 0;
  int height = 0;
  long differingPixels = 0;
  int largestDifference = 0;  // the largest channel difference found
  bool Matches() const { return error.empty() && differingPixels == 0; }
  // "same", or a sentence with the counts or the error.
  std::string Describe() const;
};

// Compares two PNG files. With a diffPath, an image of the differences is written there when they
// differ: differing pixels red, the rest a faded copy of the expected image.
ImageComparison ComparePNG(std::string const& expectedPath, std::string const& actualPath, int tolerance = 0,
                           std::string const& diffPath = "");

// Renders the window and compares it with a reference image. When the reference does not exist, or the
// environment variable MOX_UPDATE_REFERENCES is set, the rendering becomes the reference and the answer is
// a match. On a mismatch the rendering is kept beside the reference as "<reference>.actual.png" and the
// differences as "<reference>.diff.png".
ImageComparison CompareWithReference(moxui::ui::OS_Window& window, std::string const& referencePath,
                                     int tolerance = 0);

}  // namespace moxworkspace::testkit
