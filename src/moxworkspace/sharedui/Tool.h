#pragma once

#include <string>

#include <boost/intrusive_ptr.hpp>

#include "moxui/ui/RefCountedObject.h"

namespace moxworkspace::sharedui {

class ToolPictureButton;

// One tool of a tools palette: its identifier (unique within a ToolMap), display name, icon resource stem,
// keyboard shortcut text and tooltip. A tool belongs to at most one button, which shows the tool's tooltip
// while the tool is the button's selected one.
class Tool : public moxui::ui::RefCountedObject {
 public:
  // Icon state flags as the picture button reports them (hover 2, disabled 4).
  static constexpr unsigned long kStateRollover = 2;
  static constexpr unsigned long kStateDisabled = 4;

  Tool(long id, std::u16string const& name, std::string const& basePNGName);

  long GetID() const { return mID; }
  std::u16string const& GetName() const { return mName; }
  std::string const& GetBasePNGName() const { return mBasePNGName; }
  std::u16string const& GetShortcutString() const { return mShortcut; }
  std::u16string const& GetToolTipHintString() const { return mHint; }
  long GetToolTipWidth() const { return mToolTipWidth; }
  ToolPictureButton* GetParentButton() const { return mParentButton; }

  // Stores only: the button's tooltip shows the new shortcut at its next refresh.
  void SetShortcutString(std::u16string const& shortcut) { mShortcut = shortcut; }
  // Store, then refresh the parent button's tooltip.
  void SetToolTipHintString(std::u16string const& hint);
  void SetToolTipWidth(long width);

  // The icon resource name for a button state: the stem with "_R" while the pointer is over an enabled
  // button, "_N" otherwise, and "_D" appended for the dark icon set (icon type 2).
  std::string GetPNGName(unsigned long state) const;
  // "Name", "Name (S)" with a shortcut, "Name: Hint (S)" with a shortcut and a hint.
  std::u16string GetToolTipString() const;

 protected:
  friend class ToolPictureButton;
  void SetParentButton(ToolPictureButton* button) { mParentButton = button; }
  void UpdateToolTip();

 private:
  long mID;
  std::u16string mName;
  std::u16string mShortcut;
  std::u16string mHint;
  long mToolTipWidth = 0;
  std::string mBasePNGName;
  ToolPictureButton* mParentButton = nullptr;
};

using ToolPtr = boost::intrusive_ptr<Tool>;

}  // namespace moxworkspace::sharedui
