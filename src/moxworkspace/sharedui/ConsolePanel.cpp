/*
 * Hosts the framework's console view in a workspace tab panel and lets the user switch its views
 * from the panel's flyout menu. The constructor records the panel in a file-wide pointer that
 * GetInstance returns, creates the console view over the content rect and adds it as a child. Size
 * and focus changes are passed on to that view. A view value serves as the menu item id, the
 * command and the saved state alike.
 */
#include "moxworkspace/sharedui/ConsolePanel.h"

#include "moxcore/config/Localizer.h"
#include "moxcore/proplist/PropList.h"
#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/Theme.h"
#include "moxui/utility/OS_Menu.h"

namespace moxworkspace::sharedui {

using moxui::sharedui::ConsoleView;

namespace {
// Each constructor sets this, so it names the console panel made most recently; only that panel's
// destructor clears it.
ConsolePanel* gInstance = nullptr;

// The flyout menu's views in menu order.
struct MenuView {
  ConsoleView::ViewState view;
  char const* text;
};
// Items are offered in this order, and only for views whose flag is in the panel's available-views
// mask.
constexpr MenuView kMenuViews[] = {
    {ConsoleView::kOutputView, "$$$/moxworkspace/sharedui/ConsolePanel/Output=Output View"},
    {ConsoleView::kConsoleView, "$$$/moxworkspace/sharedui/ConsolePanel/ConsoleView=Console View"},
    {ConsoleView::kDebugDatabaseView, "$$$/moxworkspace/sharedui/ConsolePanel/DebugDatabaseView=Debug Database View"},
    {ConsoleView::kTraceVolumeView, "$$$/moxworkspace/sharedui/ConsolePanel/TraceVolumeView=Trace Volume View"},
    {ConsoleView::kCodeProfilerView, "$$$/moxworkspace/sharedui/ConsolePanel/CodeProfilerView=Code Profiler View"},
};
}  // namespace

workspace::TabPanel* ConsolePanel::TabCreator::CreateTabPanel(workspace::Workspace* workspace,
                                                             workspace::WorkspaceFrameBase* frame) const {
  return new ConsolePanel(
      workspace, frame,
      moxcore::config::Localizer::Get().Localize("$$$/moxworkspace/sharedui/ConsolePanel/PanelConsoleTitle=Console"),
      nullptr, kDefaultAvailableViews, ConsoleView::kConsoleView);
}

ConsolePanel::ConsolePanel(workspace::Workspace* workspace, workspace::WorkspaceFrameBase* frame,
                           std::u16string const& name, void (*eventFunction)(moxui::ui::OS_Event*),
                           unsigned long availableViews, ViewState initialView)
    : TabPanel(workspace, frame, true, GetTabType(), name, eventFunction), mAvailableViews(availableViews) {
  gInstance = this;
  mConsoleView.reset(new ConsoleView(UI_GetDrawSupplier(), availableViews, initialView));
  mConsoleView->UI_SetLocalRectF(GetContentRect());
  ChildPushBack(mConsoleView);
}

ConsolePanel::~ConsolePanel() {
  // Only the panel the pointer names clears it: an older console going away leaves the newest one.
  if (gInstance == this) gInstance = nullptr;
}

ConsolePanel* ConsolePanel::GetInstance() {
  return gInstance;
}

void ConsolePanel::PopulateFlyoutMenu(moxui::utility::OS_Menu& menu) {
  // The group's own commands stay in the menu above ours.
  if (menu.GetNumberMenuItems() > 0) menu.AppendSeparator();
  auto& localizer = moxcore::config::Localizer::Get();
  for (MenuView const& v : kMenuViews) {
    if ((mAvailableViews & ConsoleView::ViewFlag(v.view)) == 0) continue;
    // The item id is the view value itself and the current view is checked, which lets
    // DoFlyoutMenuCommand hand the id straight to SetViewState.
    menu.AppendItem(localizer.Localize(v.text), static_cast<long>(v.view), true,
                    mConsoleView->GetViewState() == v.view);
  }
}

bool ConsolePanel::DoFlyoutMenuCommand(unsigned long id) {
  // Every command that reaches this panel is taken as a view choice and reported as handled.
  mConsoleView->SetViewState(id);
  return true;
}

void ConsolePanel::DoSaveStateData(moxcore::proplist::PropList* state) {
  if (!state) return;
  state->SetValue("ConsoleViewState", static_cast<std::uint32_t>(mConsoleView->GetViewState()));
}

void ConsolePanel::DoLoadStateData(moxcore::proplist::PropList* state) {
  if (!state) return;
  std::uint32_t view = 0;
  bool displayConsole = true;
  // A saved view value wins. Otherwise a boolean DisplayConsoleView picks the console view when
  // true and the debug database view when false. With neither key the current view stays.
  if (state->GetValue("ConsoleViewState", view))
    mConsoleView->SetViewState(view);
  else if (state->GetValue("DisplayConsoleView", displayConsole))
    mConsoleView->SetViewState(displayConsole ? ConsoleView::kConsoleView : ConsoleView::kDebugDatabaseView);
}

void ConsolePanel::UI_Draw(moxui::drawbot::DrawContext& dc) {
  dc.FillRect(UI_GetLocalRectF(false), moxui::ui::GetColor(moxui::ui::theme::kPanelBackground));
}

void ConsolePanel::UI_SizeChanged(moxcore::geom::RectF const& oldRect) {
  TabPanel::UI_SizeChanged(oldRect);
  // The console view always fills the content rect; the check skips the resize while no view is
  // held.
  if (mConsoleView) mConsoleView->UI_SetLocalRectF(GetContentRect());
}

void ConsolePanel::UI_FocusChanged(moxui::ui::FocusChangeReason reason) {
  // Focus that arrives at the panel is passed to the console view. This is skipped when it comes
  // from window activation or restore, or when the view already has it.
  if (UI_HasKeyboardFocus(false) && mConsoleView && reason != moxui::ui::FocusChangeReason::kWindowActivation &&
      reason != moxui::ui::FocusChangeReason::kRestore && !mConsoleView->UI_HasKeyboardFocus(false))
    mConsoleView->UI_GainKeyboardFocus(reason);
  TabPanel::UI_FocusChanged(reason);
}

}  // namespace moxworkspace::sharedui
