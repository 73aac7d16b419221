/*
 * Lists the code profiler's entries as console table rows, one formatted summary per name, and
 * takes reset as its only command.
 */
#include "moxui/sharedui/CodeProfilerView.h"

#include <cstdio>

#include "moxcore/utility/TextConversion.h"
#include "moxui/sharedui/CodeProfiler.h"

namespace moxui::sharedui {

CodeProfilerView::CodeProfilerView() {
  UI_SetNodeID("CodeProfilerView");
}

std::u16string CodeProfilerView::Describe(std::uint64_t calls, std::uint64_t totalNanos, std::uint64_t maxNanos) {
  char text[160];
  // Zero calls gives a mean of 0 rather than dividing by zero; e.g. 12 calls totalling 3,400,000
  // ns give a mean of 283,333.3 ns, shown as 283.3 us.
  double mean = calls ? static_cast<double>(totalNanos) / static_cast<double>(calls) : 0.0;
  std::snprintf(text, sizeof text, "%llu calls, total %.3f ms, mean %.1f us, max %.3f ms",
                static_cast<unsigned long long>(calls), static_cast<double>(totalNanos) / 1e6, mean / 1e3,
                static_cast<double>(maxNanos) / 1e6);
  return moxcore::UTF8to16(text);
}

std::vector<ConsoleTableView::Row> CodeProfilerView::GetRows() const {
  std::vector<Row> rows;
  // Rows follow GetEntries' order, the most total time first.
  for (auto const& e : CodeProfiler::Instance().GetEntries())
    rows.emplace_back(moxcore::UTF8to16(e.name), Describe(e.calls, e.totalNanos, e.maxNanos));
  return rows;
}

std::u16string CodeProfilerView::Apply(std::u16string const& line) {
  if (line == u"reset") {
    CodeProfiler::Instance().Reset();
    return u"Measurements cleared.";
  }
  // Any other text, an empty line included, gets the usage text back.
  return Usage();
}

std::u16string CodeProfilerView::EntryForRow(Row const&) const {
  // Every row yields the same entry, since reset is the only command.
  return u"reset";
}

std::u16string CodeProfilerView::Usage() const {
  return u"Type reset to clear the measurements.";
}

}  // namespace moxui::sharedui
