/*
 * Gives the list panel a fixed table of sixteen effects, each a name paired with a category. Rows
 * returns the names in table order, and RowDetail returns the category of the row with the same
 * index.
 */
#include "panels/EffectsPanel.h"

#include <array>

namespace studio {

namespace {
constexpr std::array<std::pair<char16_t const*, char16_t const*>, 16> kEffects{{
    {u"Brightness & Contrast", u"Video"}, {u"Colour Balance", u"Video"}, {u"Curves", u"Video"},
    {u"Gaussian Blur", u"Video"},       {u"Sharpen", u"Video"},        {u"Crop", u"Video"},
    {u"Transform", u"Video"},           {u"Cross Dissolve", u"Trans."}, {u"Dip to Black", u"Trans."},
    {u"Wipe", u"Trans."},               {u"Parametric EQ", u"Audio"},  {u"Compressor", u"Audio"},
    {u"Noise Gate", u"Audio"},          {u"Reverb", u"Audio"},         {u"Constant Power", u"Trans."},
    {u"Limiter", u"Audio"},
}};
}  // namespace

EffectsPanel::EffectsPanel(moxworkspace::workspace::Workspace* workspace,
                           moxworkspace::workspace::WorkspaceFrameBase* frame)
    : ListPanel(workspace, frame, kType, u"Effects") {}

std::vector<std::u16string> EffectsPanel::Rows() const {
  std::vector<std::u16string> rows;
  for (auto const& e : kEffects) rows.emplace_back(e.first);
  return rows;
}

// The row indexes the same table that Rows reads, so row 7, Cross Dissolve, shows "Trans.".
std::u16string EffectsPanel::RowDetail(long row) const { return kEffects[static_cast<size_t>(row)].second; }

}  // namespace studio
