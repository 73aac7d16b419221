/*
 * Declares the console tab panel, which owns one console view and forwards console operations
 * straight to it, and the tab creator that builds panels of the type GetTabType names. The panel
 * keeps the mask of available views it was made with, and that mask limits its flyout menu items.
 */
#pragma once

#include <string>

#include "moxui/sharedui/ConsoleView.h"
#include "moxworkspace/model/TabCreator.h"
#include "moxworkspace/model/TabPanel.h"

namespace moxworkspace::sharedui {

// The ready-made console panel: the framework's console view filling a panel, its views chosen from
// the panel menu, the view shown kept in the panel's state.
class ConsolePanel : public workspace::TabPanel {
 public:
  using ViewState = moxui::sharedui::ConsoleView::ViewState;
  // The views the tab creator offers: console, debug database, trace volume and code profiler.
  static constexpr unsigned long kDefaultAvailableViews = 23;

  // Registers under GetTabType and builds a panel titled with the localized "Console", showing the
  // default available views and starting on the console view.
  class TabCreator : public workspace::TabCreator {
   public:
    TabCreator() : workspace::TabCreator(ConsolePanel::GetTabType()) {}
    workspace::TabPanel* CreateTabPanel(workspace::Workspace* workspace,
                                        workspace::WorkspaceFrameBase* frame) const override;
  };

  // availableViews is a mask of ConsoleView flags and initialView is the view shown first;
  // constructing also sets the instance pointer.
  ConsolePanel(workspace::Workspace* workspace, workspace::WorkspaceFrameBase* frame, std::u16string const& name,
               void (*eventFunction)(moxui::ui::OS_Event*), unsigned long availableViews, ViewState initialView);
  ~ConsolePanel() override;

  // The console panel made last, while it lives; null otherwise.
  static ConsolePanel* GetInstance();
  static std::string GetTabType() { return "ConsolePanel"; }

  // These calls forward to the owned console view, which the constructor always creates, so they
  // make no null check.
  void Echo(std::u16string const& text) { mConsoleView->Echo(text); }
  void ExecuteBatchFile(std::u16string const& path) { mConsoleView->ExecuteBatchFile(path); }
  void ProcessCommand(std::u16string const& line) { mConsoleView->ProcessCommand(line); }
  void PostBuffer(std::string const& text) { mConsoleView->PostBuffer(text); }
  bool OpenLog(std::u16string const& path) { return mConsoleView->OpenLog(path); }
  void CloseLog() { mConsoleView->CloseLog(); }
  void ClearOutput() { mConsoleView->ClearOutput(); }
  void GotoNextCommand() { mConsoleView->GotoNextCommand(); }
  void GotoPreviousCommand() { mConsoleView->GotoPreviousCommand(); }
  std::u16string GetOutput() const { return mConsoleView->GetOutput(); }
  moxui::sharedui::UTF16OutputStream& Out() { return mConsoleView->Out(); }

  moxui::sharedui::ConsoleView* GetConsoleView() const { return mConsoleView.get(); }
  unsigned long GetAvailableViews() const { return mAvailableViews; }

  void PopulateFlyoutMenu(moxui::utility::OS_Menu& menu) override;
  bool DoFlyoutMenuCommand(unsigned long id) override;
  void UI_Draw(moxui::drawbot::DrawContext& dc) override;
  bool UI_SupportsDrawbot() const override { return true; }
  void UI_SizeChanged(moxcore::geom::RectF const& oldRect) override;
  void UI_FocusChanged(moxui::ui::FocusChangeReason reason) override;

 private:
  void DoSaveStateData(moxcore::proplist::PropList* state) override;
  void DoLoadStateData(moxcore::proplist::PropList* state) override;

  // Held by an intrusive pointer and also added as a child of the panel.
  boost::intrusive_ptr<moxui::sharedui::ConsoleView> mConsoleView;
  // The mask passed at construction; nothing shown here changes it afterwards.
  unsigned long mAvailableViews;
};

}  // namespace moxworkspace::sharedui
