/*
 * Builds a described splitter. A new Splitter on the window's layout manager is hung on the
 * requested side of the parent, then the first child is built onto its left/top and the second
 * onto its right/bottom.
 */
#include "moxworkspace/persistence/SplitterBuilder.h"

#include "moxworkspace/layout/Splitter.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"

namespace moxworkspace::workspace {

SplitterBuilder::SplitterBuilder(bool vertical) : mVertical(vertical) {}

SplitterBuilder::SplitterBuilder(bool vertical, std::unique_ptr<BuilderBase> first,
                                 std::unique_ptr<BuilderBase> second)
    : mVertical(vertical), mFirst(std::move(first)), mSecond(std::move(second)) {}

SplitterBuilder::~SplitterBuilder() = default;

void SplitterBuilder::AddElement(std::unique_ptr<BuilderBase> child, bool isFirst) {
  (isFirst ? mFirst : mSecond) = std::move(child);
}

void SplitterBuilder::SetSplitVal(float value) {
  mSplitValue = value;
  mHasSplitValue = true;
}

void SplitterBuilder::Build(BuildContext& context, Splitter& parent, bool first) const {
  LayoutManager* layout = context.window.GetLayoutManager();
  // Without a layout manager nothing is built, children included.
  if (layout == nullptr) return;
  auto* splitter = new Splitter(layout, mVertical);
  splitter->SetParent(&parent);
  if (first) {
    parent.SetLeftOrTop(splitter);
  } else {
    parent.SetRightOrBottom(splitter);
  }
  // A missing child leaves that side of the splitter empty.
  if (mFirst) mFirst->Build(context, *splitter, true);
  if (mSecond) mSecond->Build(context, *splitter, false);
  // Placement is applied after both children exist, and only when SetSplitVal was called;
  // otherwise the Splitter keeps whatever placement it was constructed with.
  if (mHasSplitValue) splitter->SetPlacement(mSplitValue);
}

}  // namespace moxworkspace::workspace
