#pragma once

#include <list>
#include <string>

#include "moxworkspace/persistence/BuilderBase.h"

namespace moxworkspace::workspace {

// A panel group of a described layout, given by the tab types of its open tabs and of the tabs it keeps
// closed (hidden panels, or records from which they can be brought back).
class FrameBuilder : public BuilderBase {
 public:
  explicit FrameBuilder(std::string const& tabType);
  explicit FrameBuilder(std::list<std::string> const& tabTypes);
  ~FrameBuilder() override;

  void AddTab(std::string const& type, bool hidden);
  void SetFrontTabIdx(unsigned long const& index);

  std::list<std::string> const& GetTabTypes() const { return mTabTypes; }
  std::list<std::string> const& GetHiddenTabTypes() const { return mHiddenTabTypes; }
  unsigned long GetFrontTabIdx() const { return mFrontTabIndex; }

  void Build(BuildContext& context, Splitter& parent, bool first) const override;

 private:
  std::list<std::string> mTabTypes;
  std::list<std::string> mHiddenTabTypes;
  unsigned long mFrontTabIndex = 0;
};

}  // namespace moxworkspace::workspace
