#pragma once

#include <memory>

#include "moxworkspace/persistence/BuilderBase.h"

namespace moxworkspace::workspace {

// A splitter of a described layout: an orientation, up to two children it owns, and where the line lies.
class SplitterBuilder : public BuilderBase {
 public:
  explicit SplitterBuilder(bool vertical);
  SplitterBuilder(bool vertical, std::unique_ptr<BuilderBase> first, std::unique_ptr<BuilderBase> second);
  ~SplitterBuilder() override;

  // Takes the child; a child already on that side is destroyed.
  void AddElement(std::unique_ptr<BuilderBase> child, bool isFirst);
  // The placement fraction of the line; 0.5 until set.
  void SetSplitVal(float value);

  bool IsVertical() const { return mVertical; }
  BuilderBase const* GetFirst() const { return mFirst.get(); }
  BuilderBase const* GetSecond() const { return mSecond.get(); }
  bool HasSplitValue() const { return mHasSplitValue; }
  float GetSplitValue() const { return mSplitValue; }

  void Build(BuildContext& context, Splitter& parent, bool first) const override;

 private:
  bool mVertical;
  std::unique_ptr<BuilderBase> mFirst;
  std::unique_ptr<BuilderBase> mSecond;
  bool mHasSplitValue = false;
  float mSplitValue = 0.5f;
};

}  // namespace moxworkspace::workspace
