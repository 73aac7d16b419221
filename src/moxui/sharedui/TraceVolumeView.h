#pragma once

#include <string>

#include "moxui/sharedui/ConsoleTableView.h"

namespace moxui::sharedui {

// How much each trace channel tells: a volume from 0 (silent) to kMaxVolume per channel, kept in the
// core debug database as "TraceVolume/<channel>" so that it is read cheaply from any thread and shows
// in the debug database too. The view lists the channels; "channel = volume" changes one.
class TraceVolumeView : public ConsoleTableView {
 public:
  static constexpr long kMaxVolume = 10;
  static constexpr char kPrefix[] = "TraceVolume/";

  TraceVolumeView();

  // The channel's volume; defaultVolume when it was never set.
  static long GetVolume(std::string const& channel, long defaultVolume = 0);
  // Clamped to 0 .. kMaxVolume.
  static void SetVolume(std::string const& channel, long volume);
  // Makes a channel known (at defaultVolume) unless it has a volume already.
  static void RegisterChannel(std::string const& channel, long defaultVolume = 0);

 protected:
  std::vector<Row> GetRows() const override;
  std::u16string Apply(std::u16string const& line) override;
  std::u16string Usage() const override;
};

}  // namespace moxui::sharedui
