/*
 * Implements the tools-palette button: stack selection, press-and-hold timing, the tools pop-up
 * menu, tooltips and icon lookup. An enabled left single click goes from UI_DoMouseEvent to
 * SendButtonChangedMessage, where ChangeButton makes the button active. For a stack, a hold
 * capture and a timer then start, and either the release or the timer finishes the press through
 * PopupTool. One timer identifier, mTimerID, serves both the hold and the close after a menu
 * choice, and mTimerUse tells them apart. Tooltips use a separate timer. The palette's active
 * button and tool are updated before the application gets the changed message.
 */
#include "moxworkspace/sharedui/ToolPictureButton.h"

#include <cmath>

#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/PointerCapture.h"
#include "moxui/ui/RefCountedObject.h"
#include "moxui/ui/Theme.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxworkspace/sharedui/ToolPopupMenu.h"
#include "moxworkspace/sharedui/ToolTipPopup.h"
#include "moxworkspace/sharedui/ToolsTab.h"

namespace moxworkspace::sharedui {

using moxcore::geom::RectF;
namespace ui = moxui::ui;

// Holds a press on a stacked button: a release before the button's timer fires is a plain press; a
// press still held when it fires opens the stack's menu, and the capture then follows the held pointer
// over the menu, so that a release over a tool chooses it. Every event goes to it meanwhile.
class PopupToolDelayCapture : public ui::PointerCapture {
 public:
  // The button owns this capture through mDelayCapture. The capture keeps only a plain pointer
  // back to it.
  PopupToolDelayCapture(ToolPictureButton& button, bool changed) : mButton(&button), mChanged(changed) {}

  void DoMouseEvent(ui::MouseEvent const& event) override {
    ToolPictureButton* button = mButton;  // this capture goes when the hold ends
    auto keep = ui::KeepAlive(button);
    bool release = event.GetAction() == ui::MouseAction::kUp && event.GetButton() == ui::MouseButton::kLeft;
    if (!mTracking) {
      // Before the timer fires, moves and other presses are swallowed; only a left release ends
      // the hold.
      if (!release) return;
      // Copied first: EndHoldCapture moves mDelayCapture into a local that dies on return,
      // destroying this capture, so its members cannot be read afterwards.
      bool changed = mChanged;
      button->EndHoldCapture();
      button->PopupTool(changed, true);
      return;
    }
    ToolPopupMenu* menu = button->GetPopupMenu();
    if (!release) {
      // While tracking, pointer moves pass to the menu at global coordinates.
      if (menu) menu->TrackHeldPointer(event.GetGlobalPosition());
      return;
    }
    // The item is looked up before EndHoldCapture destroys this capture. A negative item chooses
    // nothing, and the menu stays open.
    long item = menu ? menu->ItemAtGlobal(event.GetGlobalPosition()) : -1;
    auto keepMenu = ui::KeepAlive(menu);
    button->EndHoldCapture();
    if (menu && item >= 0) menu->Choose(item);
  }
  void DoKeyboardEvent(ui::KeyboardEvent const& event) override {
    // Escape matters only while the menu is being tracked; it dismisses the menu with a choice of
    // -1.
    if (!mTracking || event.GetAction() != ui::KeyAction::kDown || event.GetKey() != ui::Keys::kEscape)
      return;
    ToolPictureButton* button = mButton;
    auto keep = ui::KeepAlive(button);
    ToolPopupMenu* menu = button->GetPopupMenu();
    auto keepMenu = ui::KeepAlive(menu);
    button->EndHoldCapture();
    if (menu) menu->Choose(-1);
  }
  // Read by the button's timer handler when the hold delay runs out.
  bool Changed() const { return mChanged; }
  // Switches from waiting for the release to following the held pointer over the menu.
  void StartTracking() { mTracking = true; }

 private:
  ToolPictureButton* mButton;
  bool mChanged;
  bool mTracking = false;
};

ToolPictureButton::ToolPictureButton(long buttonID, ToolPtr tool,
                                     moxui::utility::ResourceManager const& resources,
                                     moxui::utility::DrawbotImageResourceCache const& cache,
                                     bool showStackMark)
    : mID(buttonID),
      mResources(resources),
      mCache(cache),
      mShowStackMark(showStackMark),
      mTimerID(ui::UI_NodeManager::Get()->GetUniqueTimerID()) {
  UI_SetNodeID("ToolPictureButton");
  // The tool is added before UpdateToolTip so that index 0 is selected and present. A null tool
  // leaves an empty button with no tooltip.
  AddSubTool(std::move(tool));
  // The supplied image follows whichever tool is selected at each redraw.
  SetImageSupplyFunction([this](unsigned state) { return GetPictureButtonImage(state); });
  UpdateToolTip();
}

ToolPictureButton::~ToolPictureButton() {
  mDelayCapture.reset();
  if (mMenu) {
    mMenu->Detach();
    mMenu->UI_Close();
  }
  // Only tools still pointing at this button are cleared, so a tool later added to another button
  // keeps that button as parent.
  for (auto const& tool : mTools)
    if (tool->GetParentButton() == this) tool->SetParentButton(nullptr);
}

void ToolPictureButton::AddSubTool(ToolPtr tool) {
  if (!tool) return;
  tool->SetParentButton(this);
  mTools.push_back(std::move(tool));
  UI_Invalidate();
}

Tool* ToolPictureButton::GetTool(long index) const {
  // An empty button answers null even for its default selection, 0.
  if (index < 0 || index >= GetSubToolSize()) return nullptr;
  return mTools[static_cast<size_t>(index)].get();
}

ToolsTab* ToolPictureButton::GetToolsTab() const {
  // Walks up through all ancestors, because the button sits inside the palette's tools container
  // rather than directly in the palette.
  for (ui::UI_Node* n = UI_GetParentNode(); n; n = n->UI_GetParentNode())
    if (auto* tab = dynamic_cast<ToolsTab*>(n)) return tab;
  return nullptr;
}

long ToolPictureButton::GetIndexInPalette() const {
  ToolsTab* tab = GetToolsTab();
  // -1 unless the button is a direct child of the palette's tools container.
  if (!tab || UI_GetParentNode() != tab->GetToolsContainer()) return -1;
  return UI_GetIndex();
}

// ---- Selection ----

bool ToolPictureButton::ChangeButton() {
  // An independent toggle goes down without touching the palette's active index, and reports a
  // change on every press.
  if (mIndependentToggle) {
    SetDown(true);
    return true;
  }
  ToolsTab* tab = GetToolsTab();
  long index = GetIndexInPalette();
  // Example: the active index is 2 and this button is at 4. Button 2 goes up, this one goes down,
  // the active index becomes 4, and the call answers true. Re-pressing the active button, or a
  // button outside any palette, answers false.
  if (tab && tab->GetActiveButtonIndex() != index) {
    DeactivateSelectedButton(tab);
    SetDown(true);
    tab->SetActiveButtonIndex(index);
    return true;
  }
  SetDown(true);
  return false;
}

void ToolPictureButton::DeactivateSelectedButton(ToolsTab* tab) {
  if (!tab) return;
  long active = tab->GetActiveButtonIndex();
  if (active >= 0) {
    // The active index may no longer name a button, so a null result is skipped.
    if (auto* button = tab->GetToolPictureButton(active)) button->SetDown(false);
  }
  tab->SetActiveButtonIndex(-1);
}

void ToolPictureButton::SetSelectedToolIndex(long index) {
  // Out-of-range indices and repeats are ignored, so the tooltip refresh and redraw happen only on
  // a real change.
  if (index < 0 || index >= GetSubToolSize() || index == mSelected) return;
  mSelected = index;
  UpdateToolTip();
  UI_Invalidate();
}

void ToolPictureButton::UpdateToolTip() {
  if (Tool* tool = GetSelectedTool()) SetToolTip(tool->GetToolTipString(), tool->GetToolTipWidth());
}

void ToolPictureButton::ToolChanged() {
  if (mIndependentToggle) return;
  ToolsTab* tab = GetToolsTab();
  // An independent toggle never sets the palette's active tool.
  if (tab && GetSelectedTool()) tab->SetActiveToolID(GetSelectedTool()->GetID());
}

void ToolPictureButton::UserChangedTool() {
  auto keep = ui::KeepAlive(this);
  ToolChanged();
  // Calls the base class version explicitly, because this class's own override would run
  // ChangeButton and the hold logic again.
  UI_Button::SendButtonChangedMessage(mFlags);
}

void ToolPictureButton::ActivateButton(long toolIndex) {
  bool changed = ChangeButton();
  // Computed before SetSelectedToolIndex changes mSelected. No changed message is sent here,
  // unlike ChooseTool.
  bool toolChanged = toolIndex >= 0 && toolIndex < GetSubToolSize() && toolIndex != mSelected;
  if (toolChanged) SetSelectedToolIndex(toolIndex);
  if ((changed || toolChanged) && !mIndependentToggle) {
    ToolsTab* tab = GetToolsTab();
    if (tab && GetSelectedTool()) tab->SetActiveToolID(GetSelectedTool()->GetID());
  }
}

void ToolPictureButton::ChooseTool(long toolIndex, unsigned modKeys) {
  auto keep = ui::KeepAlive(this);
  mFlags = static_cast<unsigned char>(modKeys);
  bool changed = ChangeButton();
  bool toolChanged = toolIndex >= 0 && toolIndex < GetSubToolSize() && toolIndex != mSelected;
  if (toolChanged) SetSelectedToolIndex(toolIndex);
  ToolsTab* tab = GetToolsTab();
  // Also reports when button and tool are unchanged but the palette's active tool identifier
  // differs from the selected tool.
  bool activeDiffers = tab && GetSelectedTool() && tab->GetActiveToolID() != GetSelectedTool()->GetID();
  if (changed || toolChanged || activeDiffers) UserChangedTool();
}

// ---- Pressing ----

void ToolPictureButton::SendButtonChangedMessage(unsigned modKeys) {
  auto keep = ui::KeepAlive(this);
  HideToolTip();
  mFlags = static_cast<unsigned char>(modKeys);
  bool changed = ChangeButton();
  // mMouseEvent is set only inside UI_DoMouseEvent. Calls from elsewhere skip the hold and report
  // at once.
  bool leftSingleClick =
      mMouseEvent && mMouseEvent->GetButton() == ui::MouseButton::kLeft && mMouseEvent->GetClickCount() == 1;
  // A stack defers the changed message until the release or the hold timer decides between a plain
  // press and the menu.
  if (HasSubTools() && leftSingleClick) {
    StartHoldCapture(changed);
    return;
  }
  if (changed) UserChangedTool();
}

void ToolPictureButton::StartHoldCapture(bool changed) {
  // Any earlier hold is ended first, so at most one capture and one hold timer exist.
  EndHoldCapture();
  mDelayCapture = std::make_unique<PopupToolDelayCapture>(*this, changed);
  mHoldChanged = changed;
  auto* nm = ui::UI_NodeManager::Get();
  nm->BeginInputCapture(mDelayCapture.get(), UI_GetTopLevelWindow());
  // The tag tells UI_DoTimerNotify that the shared timer is now timing a hold.
  mTimerUse = TimerUse::kHold;
  nm->InstallTimer(this, mTimerID, kPopupDelay, false);
}

void ToolPictureButton::EndHoldCapture() {
  // Only a hold timer is removed here; a pending release timer keeps running.
  if (mTimerUse == TimerUse::kHold) {
    ui::UI_NodeManager::Get()->RemoveTimer(mTimerID);
    mTimerUse = TimerUse::kNone;
  }
  if (!mDelayCapture) return;
  // mDelayCapture is cleared before EndInputCapture runs. The capture is destroyed on return, even
  // when this is called from that capture's own handler.
  std::unique_ptr<PopupToolDelayCapture> capture = std::move(mDelayCapture);
  if (capture->IsCapturing()) ui::UI_NodeManager::Get()->EndInputCapture(capture.get());
}

void ToolPictureButton::PopupTool(bool changed, bool released) {
  auto keep = ui::KeepAlive(this);
  if (!released) {
    // The press is still held: the capture stays to follow the pointer over the menu.
    if (mDelayCapture) mDelayCapture->StartTracking();
    PopupToolMenu();
    return;
  }
  // Exact match: Alt alone cycles, Alt with Shift does not. Example: with 3 tools and tool 2
  // selected, (2+1)%3 selects tool 0 and the change is reported even if the button was already
  // active.
  if (HasSubTools() && ui::GetCurrentModKeys() == kCycleModKeys) {
    SetSelectedToolIndex((mSelected + 1) % GetSubToolSize());
    UserChangedTool();
    return;
  }
  if (changed) UserChangedTool();
}

void ToolPictureButton::PopupToolMenu() {
  // Any menu already open is closed before the new one is made.
  DropMenu();
  // Beside the button: to its right in a column, below it in a row.
  ToolsTab* tab = GetToolsTab();
  moxcore::geom::Rect r = UI_LocalToGlobal(UI_GetLocalRect(false));
  // The menu starts one unit past the button's right edge in a vertical palette, or one unit below
  // its bottom edge otherwise.
  moxcore::geom::Point topLeft = (tab && tab->IsVertical()) ? moxcore::geom::Point(r.Right() + 1, r.top)
                                                            : moxcore::geom::Point(r.left, r.Bottom() + 1);
  mMenu = new ToolPopupMenu(*this, topLeft);
}

void ToolPictureButton::ClosePopupMenu() {
  EndHoldCapture();
  DropMenu();
}

void ToolPictureButton::DropMenu() {
  if (!mMenu) return;
  // Moved out first, so GetPopupMenu answers null while the menu detaches and closes.
  boost::intrusive_ptr<ToolPopupMenu> menu = std::move(mMenu);
  menu->Detach();
  menu->UI_Close();
}

void ToolPictureButton::PopupToolMenuChanged(long index) {
  auto keep = ui::KeepAlive(this);
  // A dismissal (-1) or a choice of the selected tool sends nothing, but still schedules the
  // close.
  if (index >= 0 && index < GetSubToolSize() && index != mSelected) {
    // There is no mouse event at hand, so the modifiers are read now.
    mFlags = static_cast<unsigned char>(ui::GetCurrentModKeys());
    SetSelectedToolIndex(index);
    UserChangedTool();
  }
  // The menu may be reporting from inside its own event handling: it is closed a moment later.
  mTimerUse = TimerUse::kRelease;
  // Reuses mTimerID: once the menu is open, the hold timer has already fired, so the identifier is
  // free.
  ui::UI_NodeManager::Get()->InstallTimer(this, mTimerID, kReleaseDelay, false);
}

void ToolPictureButton::UI_DoTimerNotify(unsigned long timerID) {
  auto keep = ui::KeepAlive(this);
  if (timerID == mToolTipTimer) {
    ui::UI_NodeManager::Get()->RemoveTimer(mToolTipTimer);
    mToolTipTimer = 0;
    ToolsTab* tab = GetToolsTab();
    // No tooltip while the menu is open, while a hold is in progress, after the pointer has left,
    // or when the text is empty.
    if (!tab || !IsHovered() || mMenu || mDelayCapture || GetToolTip().empty()) return;
    moxcore::geom::Rect r = UI_LocalToGlobal(UI_GetLocalRect(false));
    // Placed 4 units right of and below the button's bottom-left corner. A button with left 100
    // and bottom 30 shows its tip at (104, 34).
    tab->GetToolTipPopup().ShowText(GetToolTip(), GetToolTipWidth(), {r.left + 4, r.Bottom() + 4});
    mToolTipShown = true;
    return;
  }
  // Any timer that is neither of this button's two goes to the base class.
  if (timerID != mTimerID) return UI_PictureButton::UI_DoTimerNotify(timerID);
  ui::UI_NodeManager::Get()->RemoveTimer(mTimerID);
  // The tag is read and reset before acting, so a timer installed during the handling keeps its
  // own tag.
  TimerUse use = mTimerUse;
  mTimerUse = TimerUse::kNone;
  if (use == TimerUse::kHold && mDelayCapture) {
    bool changed = mDelayCapture->Changed();
    // PopupTool with released false only opens the menu, so the press's deferred change is
    // reported here.
    PopupTool(changed, false);
    if (changed) UserChangedTool();
  } else if (use == TimerUse::kRelease) {
    EndHoldCapture();
    // The release timer closes the menu after a choice has been reported.
    ClosePopupMenu();
  }
}

bool ToolPictureButton::UI_DoMouseEvent(ui::UI_Node* target, ui::MouseEvent const& event) {
  auto keep = ui::KeepAlive(this);
  bool wasHovered = IsHovered();
  // Only enabled left single clicks take this path; double clicks and other buttons fall through
  // to the base class.
  if (event.GetAction() == ui::MouseAction::kDown && event.GetButton() == ui::MouseButton::kLeft &&
      event.GetClickCount() == 1 && UI_IsEnabled()) {
    // Points at the event only for the duration of this call.
    mMouseEvent = &event;
    SendButtonChangedMessage(event.GetModKeys());
    mMouseEvent = nullptr;
    return true;
  }
  bool handled = UI_PictureButton::UI_DoMouseEvent(target, event);
  // Hover changes start or hide the tooltip: entering starts the delay, leaving cancels it or
  // hides the tip.
  if (IsHovered() && !wasHovered) StartToolTipTimer();
  if (!IsHovered() && wasHovered) HideToolTip();
  return handled;
}

void ToolPictureButton::StartToolTipTimer() {
  auto* nm = ui::UI_NodeManager::Get();
  // Restarting removes the old timer, so at most one tooltip timer is pending.
  if (mToolTipTimer) nm->RemoveTimer(mToolTipTimer);
  mToolTipTimer = nm->GetUniqueTimerID();
  nm->InstallTimer(this, mToolTipTimer, kToolTipDelay, false);
}

void ToolPictureButton::HideToolTip() {
  if (mToolTipTimer) {
    ui::UI_NodeManager::Get()->RemoveTimer(mToolTipTimer);
    mToolTipTimer = 0;
  }
  // The shared popup is hidden only if this button showed it.
  if (!mToolTipShown) return;
  mToolTipShown = false;
  if (ToolsTab* tab = GetToolsTab())
    if (ToolTipPopup* tip = tab->FindToolTipPopup()) tip->Hide();
}

// ---- Images and drawing ----

std::string ToolPictureButton::GetImageName(Tool const& tool, unsigned state, float scale) {
  std::string name;
  // Disabled wins over down or pressed, which wins over rollover. Example: stem "brush", down and
  // disabled at scale 2 gives "brush_X@2x". A scale of exactly 1.5 gets no suffix.
  if (state & kStateDisabled) {
    name = tool.GetBasePNGName() + "_X";
  } else if (state & (kStateDown | kStatePressed)) {
    name = tool.GetBasePNGName() + "_P";
  } else {
    name = tool.GetPNGName(state);
  }
  if (scale > 1.5f) name += "@2x";
  return name;
}

moxui::drawbot::FileImageP ToolPictureButton::GetToolImage(Tool const& tool, unsigned state) const {
  std::string name = GetImageName(tool, state, GetViewScaleFactor());
  // Without a dark variant the plain icon serves both icon sets; without an "@2x" image the scale-1 one
  // serves every scale.
  std::string scaleSuffix;
  // The "@2x" suffix is split off so the fallback names can be built with and without it.
  if (auto at = name.find("@2x"); at != std::string::npos) {
    scaleSuffix = name.substr(at);
    name.erase(at);
  }
  std::string plain = name;
  if (plain.size() > 2 && plain.compare(plain.size() - 2, 2, "_D") == 0) plain.erase(plain.size() - 2);
  // Example: "brush_R_D@2x", "brush_R@2x", "brush_R_D", "brush_R". Without "_D", plain equals name
  // and each name is tried twice.
  for (std::string const& candidate : {name + scaleSuffix, plain + scaleSuffix, name, plain})
    if (auto image = mCache.FindImage(candidate)) return image;
  return nullptr;
}

moxui::drawbot::FileImageP ToolPictureButton::GetPictureButtonImage(unsigned state) const {
  Tool* tool = GetSelectedTool();
  return tool ? GetToolImage(*tool, state) : nullptr;
}

void ToolPictureButton::UI_Draw(moxui::drawbot::DrawContext& dc) {
  // The face is drawn only while the button is down, pressed, or hovered while enabled.
  if (IsDown() || IsPressed() || (IsHovered() && UI_IsEnabled())) DrawFace(dc);
  if (auto image = GetCurrentImage()) {
    float s = kIconSize;
    // The icon is centred and floored: a 31-unit-wide button gives (31-20)/2 = 5.5, floored to 5.
    // Disabled buttons draw it at half opacity.
    dc.DrawImage(*image, RectF(std::floor((mRect.width - s) / 2), std::floor((mRect.height - s) / 2), s, s),
                 UI_IsEnabled() ? 1.0 : 0.5);
  }
  if (HasSubTools() && mShowStackMark) {
    // A small triangle in the lower right corner tells that more tools lie under this one.
    float r = mRect.width - 2, b = mRect.height - 2;
    // For a 28 by 28 button, the points are (21,26), (26,26) and (26,21).
    dc.FillPolygon({{r - 5, b}, {r, b}, {r, b - 5}}, ui::GetColor(ui::theme::kText));
  }
}

}  // namespace moxworkspace::sharedui
