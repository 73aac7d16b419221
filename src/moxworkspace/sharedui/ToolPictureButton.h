#pragma once

#include <memory>
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "moxui/controls/UI_PictureButton.h"
#include "moxui/ui/KeyboardEvent.h"
#include "moxui/ui/MouseEvent.h"
#include "moxui/utility/DrawbotImageResourceCache.h"
#include "moxui/utility/ResourceManager.h"
#include "moxworkspace/sharedui/Tool.h"

namespace moxworkspace::sharedui {

class ToolsTab;
class ToolPopupMenu;
class PopupToolDelayCapture;

// A button of a tools palette. It carries one tool, or a stack of alternative tools of which one is
// selected and shown; a stack has a small mark in its lower right corner. A press makes the button the
// palette's active one at once; pressing and holding a stack for a quarter of a second opens a pop-up
// menu of its tools, and Alt-click steps through them. The application hears of a change through the
// button-changed message (SetChangedFunction), after the palette's active tool was updated.
class ToolPictureButton : public moxui::controls::UI_PictureButton {
 public:
  // How long a press is held before the stack's pop-up menu opens, and how long after a choice in the
  // menu the pending press is released.
  static constexpr double kPopupDelay = 0.25;
  static constexpr double kReleaseDelay = 0.1;
  // How long the pointer rests on a button before its tooltip shows.
  static constexpr double kToolTipDelay = 0.5;
  // The modifier keys that make a click on a stack select its next tool.
  static constexpr unsigned kCycleModKeys = moxui::ui::ModKeys::kAlt;
  // Size of a tool icon in view units; the "@2x" images serve views of scale 2.
  static constexpr float kIconSize = 20;

  // showStackMark: whether a button with several tools marks itself as a stack.
  ToolPictureButton(long buttonID, ToolPtr tool, moxui::utility::ResourceManager const& resources,
                    moxui::utility::DrawbotImageResourceCache const& cache, bool showStackMark = true);
  ~ToolPictureButton() override;

  long GetID() const { return mID; }
  // Appends a tool to the stack and makes this button its parent.
  void AddSubTool(ToolPtr tool);
  // Null for an index out of range.
  Tool* GetTool(long index) const;
  Tool* GetSelectedTool() const { return GetTool(mSelected); }
  long GetSelectedToolIndex() const { return mSelected; }
  long GetSubToolSize() const { return static_cast<long>(mTools.size()); }
  bool HasSubTools() const { return mTools.size() > 1; }
  bool IsIndependentToggle() const { return mIndependentToggle; }
  void SetIndependentToggle(bool on) { mIndependentToggle = on; }
  bool ShowsStackMark() const { return mShowStackMark; }

  // The application's way to make a tool active: the button goes down and selects the tool; the palette's
  // active tool follows. No changed message is sent.
  void ActivateButton(long toolIndex);
  void ActivateButton() { ActivateButton(mSelected); }
  // Releases the palette's active button (shown up again); its active index becomes -1.
  static void DeactivateSelectedButton(ToolsTab* tab);

  // A person chose a tool of this button other than by a press (a shortcut): as ActivateButton, then the
  // changed message when the active button or tool changed.
  void ChooseTool(long toolIndex, unsigned modKeys = 0);
  // Selects a tool of the stack (ignored out of range and for the selected one); refreshes the tooltip.
  void SetSelectedToolIndex(long index);
  // Sets the selected tool's tooltip text and width as the button's tooltip.
  void UpdateToolTip();

  // The palette showing the button (null while it is in none) and the button's index among the palette's
  // items (-1 outside one).
  ToolsTab* GetToolsTab() const;
  long GetIndexInPalette() const;
  // The open pop-up menu of the stack, null when none is open.
  ToolPopupMenu* GetPopupMenu() const { return mMenu.get(); }
  // Closes the tools menu, if it is open, as a dismissal.
  void ClosePopupMenu();
  // The icon for a button state: the selected tool's PNG name in normal, rollover, pressed ("_P") and
  // disabled ("_X") form, the "@2x" image in views of scale 2; null when the resource is missing.
  moxui::drawbot::FileImageP GetPictureButtonImage(unsigned state) const;
  // The icon of any tool for a button state, at this button's scale.
  moxui::drawbot::FileImageP GetToolImage(Tool const& tool, unsigned state) const;
  // The resource name looked for first for a tool's icon in a button state at a view scale.
  static std::string GetImageName(Tool const& tool, unsigned state, float scale);

  // The tools menu reports the person's choice here (-1: dismissed).
  void PopupToolMenuChanged(long index);

  void SendButtonChangedMessage(unsigned modKeys) override;
  bool UI_DoMouseEvent(moxui::ui::UI_Node* target, moxui::ui::MouseEvent const& event) override;
  void UI_DoTimerNotify(unsigned long timerID) override;
  void UI_Draw(moxui::drawbot::DrawContext& dc) override;

 protected:
  friend class PopupToolDelayCapture;
  // Makes this button the palette's active one; answers whether the active button changed.
  bool ChangeButton();
  // The press ended (released: before the delay) or was held long enough (not released).
  void PopupTool(bool changed, bool released);
  void PopupToolMenu();
  // The palette's active tool becomes the selected tool; then the application is told.
  void UserChangedTool();
  void ToolChanged();

 private:
  enum class TimerUse { kNone, kHold, kRelease };
  void StartHoldCapture(bool changed);
  void EndHoldCapture();
  void DropMenu();
  void StartToolTipTimer();
  void HideToolTip();

  long mID;
  std::vector<ToolPtr> mTools;
  long mSelected = 0;
  moxui::utility::ResourceManager const& mResources;
  moxui::utility::DrawbotImageResourceCache const& mCache;
  bool mShowStackMark;
  moxui::ui::MouseEvent const* mMouseEvent = nullptr;
  unsigned char mFlags = 0;
  std::unique_ptr<PopupToolDelayCapture> mDelayCapture;
  unsigned long mTimerID;
  bool mIndependentToggle = false;
  TimerUse mTimerUse = TimerUse::kNone;
  unsigned long mToolTipTimer = 0;
  bool mToolTipShown = false;
  bool mHoldChanged = false;
  boost::intrusive_ptr<ToolPopupMenu> mMenu;
};

using ToolPictureButtonPtr = boost::intrusive_ptr<ToolPictureButton>;

}  // namespace moxworkspace::sharedui
