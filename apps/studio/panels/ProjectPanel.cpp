/*
 * Supplies the project bin's rows to ListPanel from a fixed table of 18 clips. Each clip has a
 * name, a colour label and a duration text, and ListPanel draws and selects the rows.
 */
#include "panels/ProjectPanel.h"

#include <array>

namespace studio {

namespace {
struct Clip {
  char16_t const* name;
  std::uint32_t color;
  char16_t const* duration;
};
// Row i, its swatch and its detail all come from entry i, so the order of this table is the order
// on screen.
constexpr std::array<Clip, 18> kClips{{
    {u"Interview_A.mov", 0xE0A040, u"00:04:12"}, {u"Interview_B.mov", 0xE0A040, u"00:03:55"},
    {u"Harbour_wide.mov", 0x4FA3E0, u"00:00:18"}, {u"Harbour_close.mov", 0x4FA3E0, u"00:00:09"},
    {u"Market_crowd.mov", 0x6CC070, u"00:00:27"}, {u"Market_stall.mov", 0x6CC070, u"00:00:14"},
    {u"Drone_coast.mov", 0x4FA3E0, u"00:01:02"}, {u"Title_card.png", 0xB07CE0, u"00:00:05"},
    {u"Lower_third.png", 0xB07CE0, u"00:00:05"}, {u"Music_bed.wav", 0xE06A6A, u"00:03:30"},
    {u"Room_tone.wav", 0xE06A6A, u"00:00:40"}, {u"Voiceover_take3.wav", 0xE06A6A, u"00:02:11"},
    {u"Night_street.mov", 0x6CC070, u"00:00:33"}, {u"Sunrise_timelapse.mov", 0x4FA3E0, u"00:00:20"},
    {u"Workshop_hands.mov", 0x6CC070, u"00:00:16"}, {u"Archive_1987.mov", 0xA0A0A0, u"00:01:45"},
    {u"Logo_sting.mov", 0xB07CE0, u"00:00:04"}, {u"Credits.png", 0xB07CE0, u"00:00:12"},
}};
}  // namespace

ProjectPanel::ProjectPanel(moxworkspace::workspace::Workspace* workspace,
                           moxworkspace::workspace::WorkspaceFrameBase* frame)
    : ListPanel(workspace, frame, kType, u"Project") {}

std::vector<std::u16string> ProjectPanel::Rows() const {
  std::vector<std::u16string> rows;
  for (auto const& c : kClips) rows.emplace_back(c.name);
  return rows;
}

moxui::drawbot::Color ProjectPanel::RowSwatch(long row) const {
  // ListPanel only asks about rows below Rows().size(), which equals the table size, so the index
  // stays in range.
  return moxui::drawbot::Color::FromRGB(kClips[static_cast<size_t>(row)].color);
}

std::u16string ProjectPanel::RowDetail(long row) const { return kClips[static_cast<size_t>(row)].duration; }

}  // namespace studio
