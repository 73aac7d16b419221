/*
 * Builds a tool's icon resource names and tooltip text, and passes hint and width changes on to
 * the button that currently shows the tool.
 */
#include "moxworkspace/sharedui/Tool.h"

#include "moxcore/config/Localizer.h"
#include "moxcore/utility/ReplaceInString.h"
#include "moxui/ui/Theme.h"
#include "moxworkspace/sharedui/ToolPictureButton.h"

namespace moxworkspace::sharedui {

namespace {
constexpr char kToolTipHintFormat[] =
    "$$$/moxworkspace/sharedui/Tools/ToolButton/ToolTipHintFormatString=@0: @1 (@2)";
constexpr char kToolTipFormat[] = "$$$/moxworkspace/sharedui/Tools/ToolButton/ToolTipFormatString=@0 (@1)";
constexpr int kDarkIconType = 2;
}  // namespace

Tool::Tool(long id, std::u16string const& name, std::string const& basePNGName)
    : mID(id), mName(name), mBasePNGName(basePNGName) {}

void Tool::SetToolTipHintString(std::u16string const& hint) {
  mHint = hint;
  UpdateToolTip();
}

void Tool::SetToolTipWidth(long width) {
  mToolTipWidth = width;
  UpdateToolTip();
}

void Tool::UpdateToolTip() {
  // A tool with no parent button only keeps the new value; nothing is refreshed.
  if (mParentButton) mParentButton->UpdateToolTip();
}

std::string Tool::GetPNGName(unsigned long state) const {
  // Rollover counts only while the button is enabled, so state 6 (2|4) gives "_N". Example: stem
  // "brush", state 2, dark icon set gives "brush_R_D".
  bool rollover = (state & kStateRollover) && !(state & kStateDisabled);
  std::string name = mBasePNGName + (rollover ? "_R" : "_N");
  if (moxui::ui::GetIconType() == kDarkIconType) name += "_D";
  return name;
}

std::u16string Tool::GetToolTipString() const {
  // Without a shortcut only the name is shown, even when a hint is set.
  if (mShortcut.empty()) return mName;
  auto& localizer = moxcore::config::Localizer::Get();
  // With both, the format takes name, hint and shortcut in that order. Name "Brush", hint
  // "paints", shortcut "B" gives "Brush: paints (B)".
  if (!mHint.empty())
    return moxcore::utility::ReplaceInString(localizer.Localize(kToolTipHintFormat),
                                             {mName, mHint, mShortcut});
  return moxcore::utility::ReplaceInString(localizer.Localize(kToolTipFormat), {mName, mShortcut});
}

}  // namespace moxworkspace::sharedui
