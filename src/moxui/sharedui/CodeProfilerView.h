#pragma once

#include "moxui/sharedui/ConsoleTableView.h"

namespace moxui::sharedui {

// The measurements of the code profiler, the most time first: calls, total and mean time, longest
// call. "reset" clears them.
class CodeProfilerView : public ConsoleTableView {
 public:
  CodeProfilerView();

  // "12 calls, total 3.400 ms, mean 283.3 us, max 1.200 ms"
  static std::u16string Describe(std::uint64_t calls, std::uint64_t totalNanos, std::uint64_t maxNanos);

 protected:
  std::vector<Row> GetRows() const override;
  std::u16string Apply(std::u16string const& line) override;
  std::u16string Usage() const override;
  std::u16string EntryForRow(Row const& row) const override;
};

}  // namespace moxui::sharedui
