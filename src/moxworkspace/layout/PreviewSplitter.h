#pragma once

#include <vector>

#include "moxworkspace/layout/Splitter.h"

namespace moxworkspace::workspace {

// A splitter of a preview copy of a tree. It copies its source's subtree (placeholders left out) with
// frames whose hosts only record rectangles, and owns the frames it copied.
class PreviewSplitter : public Splitter {
 public:
  explicit PreviewSplitter(Splitter const& source);
  ~PreviewSplitter() override;

  bool IsPreviewSplitter() const override { return true; }
  std::vector<Frame*> const& GetOwnedFrames() const { return mOwnedFrames; }
  // Hands the copied frames over to the caller, who then deletes them and their hosts.
  std::vector<Frame*> ReleaseOwnedFrames();

 private:
  std::vector<Frame*> mOwnedFrames;
};

}  // namespace moxworkspace::workspace
