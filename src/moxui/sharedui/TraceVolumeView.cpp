/*
 * Keeps each trace channel's volume as a long in the debug database under kPrefix plus the channel
 * name, and lists and edits those volumes as a table view. The static helpers read a volume, write
 * it clamped, and register a channel only when it has no entry. GetRows takes every database name
 * that carries the prefix.
 */
#include "moxui/sharedui/TraceVolumeView.h"

#include <algorithm>

#include "moxcore/debug/DebugDatabase.h"
#include "moxcore/utility/StringToNumber.h"
#include "moxcore/utility/TextConversion.h"

namespace moxui::sharedui {

namespace {
moxcore::debug::DebugDatabase& Db() {
  return moxcore::debug::DebugDatabase::Instance();
}
}  // namespace

TraceVolumeView::TraceVolumeView() {
  UI_SetNodeID("TraceVolumeView");
}

long TraceVolumeView::GetVolume(std::string const& channel, long defaultVolume) {
  return Db().GetLong(kPrefix + channel, defaultVolume);
}

void TraceVolumeView::SetVolume(std::string const& channel, long volume) {
  // Example: 15 is stored as 10 and -3 as 0.
  Db().SetLong(kPrefix + channel, std::clamp(volume, 0L, kMaxVolume));
}

void TraceVolumeView::RegisterChannel(std::string const& channel, long defaultVolume) {
  moxcore::debug::DebugValue existing;
  // Writes only when no entry exists, so a volume set earlier survives registration.
  if (!Db().Get(kPrefix + channel, existing)) SetVolume(channel, defaultVolume);
}

std::vector<ConsoleTableView::Row> TraceVolumeView::GetRows() const {
  std::vector<Row> rows;
  std::string const prefix = kPrefix;
  for (auto const& name : Db().Names()) {
    // Skips names without the prefix and the bare prefix itself, which would give an empty channel
    // name.
    if (name.compare(0, prefix.size(), prefix) != 0 || name.size() == prefix.size()) continue;
    std::string channel = name.substr(prefix.size());
    rows.emplace_back(moxcore::UTF8to16(channel), moxcore::UTF8to16(std::to_string(GetVolume(channel))));
  }
  return rows;
}

std::u16string TraceVolumeView::Apply(std::u16string const& line) {
  std::u16string name, value;
  long volume = 0;
  // Out-of-range input is rejected rather than clamped. "12" brings back the usage text.
  if (!SplitAssignment(line, name, value) ||
      !moxcore::utility::StringToNumber(volume, moxcore::UTF16to8(value)) || volume < 0 || volume > kMaxVolume)
    return Usage();
  SetVolume(moxcore::UTF16to8(name), volume);
  // The answer repeats the value as typed, which has already been checked to lie in range.
  return u"Volume of " + name + u" set to " + value + u".";
}

std::u16string TraceVolumeView::Usage() const {
  return u"Type channel = volume, the volume from 0 to 10.";
}

}  // namespace moxui::sharedui
