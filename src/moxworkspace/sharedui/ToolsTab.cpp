/*
 * Lays out and runs a tools palette panel. When wider than tall, it is a row of optional parts:
 * workspace label and popup, dividers, the tool container, tool options, a service button and a
 * search box. When taller than wide, it is a column holding the tool buttons alone. Items are
 * appended left to right as mNextItemPosition advances, and most changes to items, sizes or shown
 * parts call RelayoutControls, which places each part from GetControlRect and hides any part given
 * an empty rectangle. The panel also keeps the active and previous tool identifiers, turns
 * unmodified letter and digit keys into tool shortcuts, and saves and restores each stack's
 * selected tool and the active tool.
 */
#include "moxworkspace/sharedui/ToolsTab.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "moxcore/config/Error.h"
#include "moxcore/config/Localizer.h"
#include "moxcore/proplist/PropList.h"
#include "moxui/drawbot/DrawContext.h"
#include "moxui/drawbot/TextLayout.h"
#include "moxui/ui/KeyboardEvent.h"
#include "moxui/ui/Theme.h"
#include "moxui/utility/OS_ResourceManager.h"
#include "moxworkspace/model/DefaultDrawGripperFace.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/sharedui/ToolWorkspacesPopup.h"

namespace moxworkspace::sharedui {

using moxcore::geom::RectF;
namespace ui = moxui::ui;
namespace controls = moxui::controls;

namespace {
constexpr float kMargin = 4;
constexpr float kControlHeight = 22;
constexpr float kSearchBoxWidth = 150;
constexpr float kBeaconSize = 22;
constexpr float kDividerWidth = 2;
// Persisted keys of the palette's state.
constexpr char kActiveToolKey[] = "ActiveToolID";
constexpr char kSelectedToolsKey[] = "SelectedToolIndexes";
constexpr char kSearchHint[] = "$$$/moxworkspace/sharedui/ToolsTab/SearchHint=Search";
constexpr char kBeaconToolTip[] = "$$$/moxworkspace/sharedui/ToolsTab/BeaconToolTip=Help and services";

// This gives the top that centres a height in the bounds, floored to a whole pixel; e.g. bounds
// top 0 and height 30 with a 22-pixel control give 4.
float CentredTop(RectF const& bounds, float height) {
  return bounds.top + std::floor((bounds.height - height) / 2);
}
}  // namespace

// The gripper of the palette standing as a bar: the plain face with a column of dots.
class ToolTabDrawGripperFace : public workspace::DefaultDrawGripperFace {
 public:
  void Draw(moxui::drawbot::DrawContext* dc, RectF const& rect) const override {
    DefaultDrawGripperFace::Draw(dc, rect);
    if (!dc) return;
    // The dots are 2 by 2 pixels every 4 pixels down the middle, kept 4 pixels from both ends; the
    // loop stops once the next dot would pass the lower limit.
    float cx = rect.left + std::floor(rect.width / 2);
    for (float y = rect.top + 4; y + 2 <= rect.Bottom() - 4; y += 4)
      dc->FillRect(RectF(cx - 1, y, 2, 2), ui::GetColor(ui::theme::kGripperDots));
  }
};

ToolsTab::ToolsTab(workspace::Workspace* workspace, workspace::WorkspaceFrameBase* frame,
                   bool wantsKeyboardFocus, std::string const& tabType, std::u16string const& name,
                   void (*osEventFunc)(ui::OS_Event*))
    : TabPanel(workspace, frame, wantsKeyboardFocus, tabType, name, osEventFunc) {
  UI_SetNodeID("ToolsTab");
  // The workspace's resources when it has them (a host may restyle the icons there), else the library's own.
  if (workspace) {
    // A workspace that throws a config error here counts as having no resources, so the palette
    // falls back to its own manager.
    try {
      mResources = workspace->GetResourceManager();
    } catch (moxcore::config::Error const&) {
      mResources = nullptr;
    }
  }
  // This covers both no workspace and a workspace that answered null.
  if (!mResources) {
    mOwnResources = std::make_unique<moxui::utility::OS_ResourceManager>();
    mResources = mOwnResources.get();
  }
  // The cache is built only after mResources is settled, because it is made over it; the service
  // button's image function reads this cache.
  mImageCache = std::make_unique<moxui::utility::DrawbotImageResourceCache>(*mResources, nullptr);
  // Each index of the enumeration gets a control. A null control is skipped, and its member stays
  // null, as it also does when the dynamic_cast finds a control of another type.
  for (int i = 0; i < kControlCount; ++i) {
    boost::intrusive_ptr<ui::UI_Node> control = CreateControl(static_cast<ControlIndexType>(i));
    if (!control) continue;
    ChildPushBack(control);
    switch (i) {
      case kWorkspacePopup:
        mWorkspacePopup = dynamic_cast<controls::UI_InteractiveControlView*>(control.get());
        break;
      case kSearchBox:
        mSearchBox = dynamic_cast<controls::UI_SearchBox*>(control.get());
        break;
      case kWorkspaceStaticText:
        mWorkspaceLabel = dynamic_cast<controls::UI_StaticText*>(control.get());
        break;
      case kBeaconButton:
        mBeaconButton = dynamic_cast<controls::UI_PictureButton*>(control.get());
        break;
      case kDivider1:
      case kDivider2:
        mDividers[i - kDivider1] = dynamic_cast<controls::UI_Divider*>(control.get());
        break;
      case kToolsContainer:
        mToolsContainer = dynamic_cast<ToolsContainer*>(control.get());
        break;
      case kToolOptionsContainer:
        mToolOptionsContainer = dynamic_cast<ui::UI_SubView*>(control.get());
        break;
    }
  }
  // AddItem, AddSeparator and the item accessors use mToolsContainer without a null check, so one
  // is made when CreateControl gave none or gave another type.
  if (!mToolsContainer) {
    mToolsContainer = new ToolsContainer();
    ChildPushBack(mToolsContainer);
  }
  // One layout pass here places or hides every part according to the initial flags and size.
  RelayoutControls(UI_GetLocalRectF(false));
}

ToolsTab::~ToolsTab() {
  // The tooltip is its own window, so the panel closes it explicitly.
  if (mToolTip) mToolTip->UI_Close();
}

boost::intrusive_ptr<ui::UI_Node> ToolsTab::CreateControl(ControlIndexType index) {
  auto& localizer = moxcore::config::Localizer::Get();
  switch (index) {
    case kWorkspacePopup:
      return CreateToolsWorkspacesPopup(GetWorkspace());
    case kSearchBox: {
      boost::intrusive_ptr<controls::UI_SearchBox> box(new controls::UI_SearchBox());
      box->SetHint(localizer.Localize(kSearchHint));
      return box;
    }
    case kWorkspaceStaticText:
      return new controls::UI_StaticText(localizer.Localize(kWorkspaceStatic));
    case kBeaconButton: {
      boost::intrusive_ptr<controls::UI_PictureButton> beacon(new controls::UI_PictureButton());
      beacon->SetToolTip(localizer.Localize(kBeaconToolTip));
      // The lambda captures this and picks the hover or the normal image from the state bits it is
      // given.
      beacon->SetImageSupplyFunction([this](unsigned state) {
        std::string name =
            (state & controls::UI_PictureButton::kStateHover) ? "tools_beacon_R" : "tools_beacon_N";
        return mImageCache->FindImage(name);
      });
      return beacon;
    }
    case kDivider1:
    case kDivider2:
      return new controls::UI_Divider();
    case kToolsContainer:
      return new ToolsContainer();
    case kToolOptionsContainer:
      return new ui::UI_SubView();
    case kControlCount:
      break;
  }
  // kControlCount, or any value outside the enumeration, gives null, which the constructor skips.
  return nullptr;
}

ui::UI_Node* ToolsTab::GetControl(ControlIndexType index) const {
  switch (index) {
    case kWorkspacePopup:
      return mWorkspacePopup.get();
    case kSearchBox:
      return mSearchBox.get();
    case kWorkspaceStaticText:
      return mWorkspaceLabel.get();
    case kBeaconButton:
      return mBeaconButton.get();
    case kDivider1:
    case kDivider2:
      return mDividers[index - kDivider1].get();
    case kToolsContainer:
      return mToolsContainer.get();
    case kToolOptionsContainer:
      return mToolOptionsContainer.get();
    case kControlCount:
      break;
  }
  return nullptr;
}

// ---- Items ----

void ToolsTab::AddItem(boost::intrusive_ptr<controls::UI_InteractiveControlView> const& control) {
  if (!control) return;
  // Each button gets 1 pixel before it and then its tool width; e.g. from the start position 3
  // with width 24, the first button goes at x 4 and the next item starts at 28.
  mNextItemPosition += 1;
  mToolsContainer->AddItem(control, RectF(mNextItemPosition, 1, mToolWidth, mToolHeight));
  mNextItemPosition += mToolWidth;
  RelayoutControls(UI_GetLocalRectF(false));
}

void ToolsTab::AddSeparator() {
  boost::intrusive_ptr<controls::UI_Divider> divider(new controls::UI_Divider());
  // A divider takes 7 pixels: 3 of space, 2 of line and 2 after; e.g. from 28 it stands at 31 and
  // the next item starts at 35.
  mToolsContainer->AddItem(divider, RectF(mNextItemPosition + 3, 2, kDividerWidth, 21));
  mNextItemPosition += 7;
  RelayoutControls(UI_GetLocalRectF(false));
}

// The return value is where the space starts, so the caller can place something there. There is no
// relayout here, so the wider extent appears at the next relayout.
float ToolsTab::AddSpace(float width) {
  float before = mNextItemPosition;
  mNextItemPosition += width;
  return before;
}

void ToolsTab::RemoveAllItems() {
  // This runs while the buttons are still children of the container, before they are removed.
  ToolPictureButton::DeactivateSelectedButton(this);
  mToolsContainer->RemoveAllItems();
  // The position goes back to the start offset that AddItem and AddSeparator count from.
  mNextItemPosition = 3.0f;
  RelayoutControls(UI_GetLocalRectF(false));
}

ToolPictureButton* ToolsTab::GetToolPictureButton(long index) const {
  // Indexes count dividers too, so a divider's index gives null.
  if (index < 0 || index >= mToolsContainer->ChildSize()) return nullptr;
  return dynamic_cast<ToolPictureButton*>(mToolsContainer->ChildGet(index));
}

std::vector<ToolPictureButton*> ToolsTab::GetToolPictureButtons() const {
  std::vector<ToolPictureButton*> buttons;
  for (long i = 0; i < mToolsContainer->ChildSize(); ++i)
    if (ToolPictureButton* b = GetToolPictureButton(i)) buttons.push_back(b);
  return buttons;
}

// ---- Active button and tool ----

void ToolsTab::SetActiveButtonIndex(long index) {
  if (index != mActiveButtonIndex) mActiveButtonIndex = index;
}

void ToolsTab::SetActiveToolID(long id) {
  if (id == mActiveToolID) return;
  // Only a real change moves the old identifier into the previous slot, so setting the same tool
  // twice keeps the previous one.
  mPreviouslyActiveToolID = mActiveToolID;
  mActiveToolID = id;
}

void ToolsTab::SetPreviouslyActiveToolID(long id) {
  if (id != mPreviouslyActiveToolID) mPreviouslyActiveToolID = id;
}

bool ToolsTab::DoToolShortcut(char16_t letter) {
  // Shortcuts compare without regard to case through towupper, and only one-character shortcuts
  // count.
  auto upper = [](char16_t c) { return static_cast<char16_t>(std::towupper(static_cast<wint_t>(c))); };
  struct Place {
    ToolPictureButton* button;
    long index;
  };
  std::vector<Place> matches;
  long current = -1;
  for (ToolPictureButton* button : GetToolPictureButtons()) {
    for (long i = 0; i < button->GetSubToolSize(); ++i) {
      std::u16string const& shortcut = button->GetTool(i)->GetShortcutString();
      if (shortcut.size() != 1 || upper(shortcut[0]) != upper(letter)) continue;
      // current ends as the position of the last match that is the active tool, or -1 when the
      // active tool does not use this letter.
      if (button->GetTool(i)->GetID() == mActiveToolID) current = static_cast<long>(matches.size());
      matches.push_back({button, i});
    }
  }
  if (matches.empty()) return false;
  // Pressing the letter of the active tool again steps on to the next tool with the same letter.
  Place next = matches[static_cast<size_t>((current + 1) % static_cast<long>(matches.size()))];
  next.button->ChooseTool(next.index);
  return true;
}

bool ToolsTab::UI_DoKeyboardEvent(ui::UI_Node* target, ui::KeyboardEvent const& event) {
  // Only key codes A to Z and 0 to 9, pressed with no modifier and not repeating, are tried as
  // shortcuts. Any other key, or a letter no tool uses, goes on to TabPanel.
  bool letter =
      (event.GetKey() >= 'A' && event.GetKey() <= 'Z') || (event.GetKey() >= '0' && event.GetKey() <= '9');
  if (event.GetAction() == ui::KeyAction::kDown && letter && event.GetModKeys() == 0 && !event.IsRepeat() &&
      DoToolShortcut(static_cast<char16_t>(event.GetKey())))
    return true;
  return TabPanel::UI_DoKeyboardEvent(target, event);
}

// ---- Sizes and parts ----

void ToolsTab::SetToolWidthHeight(float width, float height) {
  // There is no relayout here and existing items stay where they are; the sizes apply to items
  // added afterwards and to the extent GetControlRect computes.
  mToolWidth = width;
  mToolHeight = height;
}

void ToolsTab::SetWorkspacePopupWidth(float width) {
  mWorkspacePopupWidth = width;
  RelayoutControls(UI_GetLocalRectF(false));
}

void ToolsTab::SetToolOptionsView(boost::intrusive_ptr<ui::UI_SubView> const& view, float width) {
  mToolOptionsContainer->DeleteChildren();
  // The old view is always removed. A null view sets the width to 0, which GetControlRect treats
  // as no options part and no second divider.
  mToolOptionsWidth = view ? width : 0.0f;
  if (view) {
    // The view gets the tool height plus 2, the same height GetControlRect gives the options part.
    view->UI_SetLocalRectF(RectF(0, 0, width, mToolHeight + 2));
    mToolOptionsContainer->ChildPushBack(view);
  }
  RelayoutControls(UI_GetLocalRectF(false));
}

void ToolsTab::ShowWorkspacePopup(bool show) {
  mShowWorkspacePopup = show;
  RelayoutControls(UI_GetLocalRectF(false));
}

void ToolsTab::ShowSearchBox(bool show) {
  mShowSearchBox = show;
  RelayoutControls(UI_GetLocalRectF(false));
}

void ToolsTab::ShowBeaconButton(bool show) {
  mShowBeaconButton = show;
  RelayoutControls(UI_GetLocalRectF(false));
}

void ToolsTab::ShowToolContainer(bool show) {
  mShowToolContainer = show;
  RelayoutControls(UI_GetLocalRectF(false));
}

ToolTipPopup& ToolsTab::GetToolTipPopup() {
  // The popup is created on the first request, with the panel's top-level window at that moment as
  // its owner.
  if (!mToolTip) mToolTip = new ToolTipPopup(UI_GetTopLevelWindow());
  return *mToolTip;
}

// ---- Layout ----

float ToolsTab::WorkspaceLabelWidth() const {
  if (!mWorkspaceLabel) return 0;
  moxui::drawbot::Font font{ui::GetFontName(), ui::GetFontSize(), false, false};
  // The width is the text width rounded up plus 2 pixels. Without a label it is 0, and the popup
  // still follows a margin.
  return std::ceil(moxui::drawbot::TextLayout::Measure(mWorkspaceLabel->GetText(), font).x) + 2;
}

RectF ToolsTab::GetControlRect(ControlIndexType index, RectF const& bounds) const {
  // Taller than wide means a column, so a square panel lays out as a row.
  bool vertical = bounds.height > bounds.width;
  // mNextItemPosition + 1 spans the items appended so far; the height is the tool height with 1
  // pixel above and below.
  moxcore::geom::PointF extent{mNextItemPosition + 1, mToolHeight + 2};
  if (vertical) {
    // A column holds the tool buttons alone, centred across it.
    if (index != kToolsContainer || !mShowToolContainer) return {};
    float width = mToolWidth + 2;
    // The column is centred across the bounds and never starts left of them; e.g. a 40-wide panel
    // with tool width 24 puts it at floor((40 - 26) / 2) = 7.
    return {bounds.left + std::max(0.0f, std::floor((bounds.width - width) / 2)), bounds.top + kMargin, width,
            extent.x};
  }
  // A row, from the left: label, workspaces popup, divider, tools, divider, tool options; from the right:
  // service button, search box.
  float x = bounds.left + kMargin;
  // Parts not computed below stay empty and so end up hidden.
  RectF label, popup, divider1, tools, divider2, options, beacon, search;
  if (mShowWorkspacePopup) {
    float labelWidth = WorkspaceLabelWidth();
    label = {x, CentredTop(bounds, 18), labelWidth, 18};
    popup = {label.Right() + kMargin, CentredTop(bounds, kControlHeight), mWorkspacePopupWidth,
             kControlHeight};
    // Dividers span the bounds' height less 3 pixels at each end, and never less than 0.
    divider1 = {popup.Right() + kMargin, bounds.top + 3, kDividerWidth, std::max(0.0f, bounds.height - 6)};
    x = divider1.Right() + kMargin;
  }
  if (mShowToolContainer) {
    tools = {x, CentredTop(bounds, extent.y), extent.x, extent.y};
    x = tools.Right();
  }
  if (mToolOptionsWidth > 0) {
    divider2 = {x + kMargin, bounds.top + 3, kDividerWidth, std::max(0.0f, bounds.height - 6)};
    options = {divider2.Right() + kMargin, CentredTop(bounds, mToolHeight + 2), mToolOptionsWidth,
               mToolHeight + 2};
    x = options.Right();
  }
  // The right side fills inward from the right edge. E.g. with bounds right 600, the service
  // button covers 574 to 596, and the search box spans 420 to 570 only if the left side ended at
  // 416 or less.
  float right = bounds.Right() - kMargin;
  if (mShowBeaconButton) {
    beacon = {right - kBeaconSize, CentredTop(bounds, kBeaconSize), kBeaconSize, kBeaconSize};
    right = beacon.left - kMargin;
  }
  // The search box gives way when the row is too short for it.
  if (mShowSearchBox && right - kSearchBoxWidth >= x + kMargin)
    search = {right - kSearchBoxWidth, CentredTop(bounds, kControlHeight), kSearchBoxWidth, kControlHeight};
  switch (index) {
    case kWorkspacePopup:
      return popup;
    case kSearchBox:
      return search;
    case kWorkspaceStaticText:
      return label;
    case kBeaconButton:
      return beacon;
    case kDivider1:
      return divider1;
    case kDivider2:
      return divider2;
    case kToolsContainer:
      return tools;
    case kToolOptionsContainer:
      return options;
    case kControlCount:
      break;
  }
  return {};
}

void ToolsTab::RelayoutControls(RectF const& bounds) {
  // mVertical is recomputed from the bounds on each pass, and the container is rearranged before
  // the parts get their rectangles.
  mVertical = bounds.height > bounds.width;
  if (mToolsContainer) mToolsContainer->Arrange(mVertical);
  for (int i = 0; i < kControlCount; ++i) {
    ui::UI_Node* control = GetControl(static_cast<ControlIndexType>(i));
    if (!control) continue;
    RectF r = GetControlRect(static_cast<ControlIndexType>(i), bounds);
    // A part with an empty rectangle keeps its old rectangle and is hidden; UI_Show is called only
    // when visibility changes.
    bool shown = r.width > 0 && r.height > 0;
    if (shown) control->UI_SetLocalRectF(r);
    if (control->UI_IsShown() != shown) control->UI_Show(shown);
  }
  UI_Invalidate();
}

void ToolsTab::UI_SizeChanged(RectF const& oldRect) {
  TabPanel::UI_SizeChanged(oldRect);
  // The base class handles the size change first, then the parts are laid out for the new local
  // rectangle.
  RelayoutControls(UI_GetLocalRectF(false));
}

void ToolsTab::UI_Draw(moxui::drawbot::DrawContext& dc) {
  dc.FillRect(UI_GetLocalRectF(false), ui::GetColor(ui::theme::kPanelBackground));
}

// ---- Border element ----

void ToolsTab::ConvertToBorderElement() {
  mRegularTab = false;
  RelayoutControls(UI_GetLocalRectF(false));
}

void ToolsTab::ConvertToRegularTab() {
  mRegularTab = true;
  RelayoutControls(UI_GetLocalRectF(false));
}

std::unique_ptr<workspace::DrawGripperFace> ToolsTab::GetGripperFaceDrawer() const {
  return std::make_unique<ToolTabDrawGripperFace>();
}

// ---- State ----

void ToolsTab::DoSaveStateData(moxcore::proplist::PropList* state) {
  if (!state) return;
  std::vector<long> selected;
  for (ToolPictureButton* button : GetToolPictureButtons())
    selected.push_back(button->GetSelectedToolIndex());
  state->SetValue(kSelectedToolsKey, selected);
  // The active tool is stored as a one-element list, and DoLoadStateData accepts only exactly one
  // element.
  state->SetValue(kActiveToolKey, std::vector<long>{mActiveToolID});
}

void ToolsTab::DoLoadStateData(moxcore::proplist::PropList* state) {
  if (!state) return;
  std::vector<ToolPictureButton*> buttons = GetToolPictureButtons();
  std::vector<long> selected;
  state->GetValue(kSelectedToolsKey, selected);
  // Extra saved entries or extra buttons are ignored, so a palette with fewer or more buttons
  // restores the leading ones.
  for (size_t i = 0; i < selected.size() && i < buttons.size(); ++i)
    buttons[i]->SetSelectedToolIndex(selected[i]);
  std::vector<long> active;
  // A missing key, or a list of any other length, leaves the active tool as it is, after the
  // selections have been restored.
  if (!state->GetValue(kActiveToolKey, active) || active.size() != 1) return;
  // Only a tool the palette holds becomes active; an unknown identifier leaves the palette as it is.
  for (ToolPictureButton* button : buttons)
    for (long i = 0; i < button->GetSubToolSize(); ++i)
      if (button->GetTool(i)->GetID() == active[0]) {
        // The first button holding that identifier, searched in button order and then stack order,
        // is activated at that tool.
        button->ActivateButton(i);
        return;
      }
}

}  // namespace moxworkspace::sharedui
