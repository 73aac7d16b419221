#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "moxcore/proplist/PropList.h"

namespace moxworkspace::testkit {
class HeadlessDesktop;
}
namespace moxworkspace::workspace {
class Workspace;
}

namespace wsctl {

// A workspace on the headless desktop with a placeholder panel for every tab type a document names, so
// that the document restores as it would in its application: each placeholder shows its tab type.
class HeadlessRestore {
 public:
  // The largest window drawn, and the largest desktop made.
  static constexpr long kMaxPictureWidth = 7680;
  static constexpr long kMaxPictureHeight = 4320;

  // The desktop is large enough for every window the document records.
  explicit HeadlessRestore(moxcore::proplist::PropList const& document);
  ~HeadlessRestore();

  // Restores the document; raises the library's error (moxcore::config::Error) when it refuses it.
  void Restore(moxcore::proplist::PropList const& document);
  // Renders every shown window: the main window to stem + ".png", floating ones to stem + "-<n>.png".
  // Raises std::runtime_error, before writing anything, when a window is larger than the limits above.
  std::vector<std::string> Render(std::string const& stem);
  moxworkspace::workspace::Workspace& Workspace() { return *mWorkspace; }

 private:
  std::unique_ptr<moxworkspace::testkit::HeadlessDesktop> mDesktop;
  boost::intrusive_ptr<moxworkspace::workspace::Workspace> mWorkspace;
};

}  // namespace wsctl
