#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "moxcore/threads/MainThread.h"
#include "moxui/sharedui/ConsoleInputLine.h"
#include "moxui/sharedui/ConsoleOutputView.h"
#include "moxui/sharedui/ConsoleTableView.h"
#include "moxui/sharedui/UTF16OutputStream.h"
#include "moxui/ui/UI_SubView.h"

namespace moxui::sharedui {

// A command console: a scroll-back of output above an entry line. A line entered runs as a command of
// the core console command registry (or one of the console's own: help, clear, echo, run <file>,
// log [<file>]), what it writes goes to the output, and the line joins the history that Up and Down walk
// through. Batch files run line by line; a log file receives a copy of all output. Besides the console
// it can show the debug database, the trace volumes and the code profiler, or the output alone.
class ConsoleView : public ui::UI_SubView {
 public:
  // The views, as the panel's flyout menu numbers them.
  enum ViewState : unsigned long {
    kConsoleView = 1,
    kDebugDatabaseView = 2,
    kTraceVolumeView = 3,
    kOutputView = 4,
    kCodeProfilerView = 5,
  };
  // The flag bit that offers a view: bit (view - 1).
  static constexpr unsigned long ViewFlag(ViewState view) { return 1ul << (view - 1); }
  static constexpr unsigned long kAllViews = 31;
  static constexpr std::size_t kMaxHistory = 500;
  static constexpr int kMaxBatchDepth = 8;

  // supplier may be null (the parent's is used then).
  ConsoleView(drawbot::SupplierInterface* supplier, unsigned long availableViews, ViewState initialView);
  ~ConsoleView() override;

  // Writes a line of text to the output.
  void Echo(std::u16string const& text);
  // Runs every line of a UTF-8 text file as if typed (empty lines and lines beginning with '#' are
  // skipped); the lines do not join the history. A file that cannot be read says so in the output.
  void ExecuteBatchFile(std::u16string const& path);
  // Runs one line as if typed and entered.
  void ProcessCommand(std::u16string const& line);
  // Appends UTF-8 text to the output. Safe from any thread: the text is shown by the main thread's
  // event loop, and dropped when the console is gone by then.
  void PostBuffer(std::string const& text);
  // Copies all further output to a file (appending); answers whether it could be opened.
  bool OpenLog(std::u16string const& path);
  void CloseLog();
  bool IsLogOpen() const { return mLog.is_open(); }
  void ClearOutput();
  // Walk the history: the previous or next entry replaces the entry line; past the newest the line
  // being typed before the walk comes back.
  void GotoNextCommand();
  void GotoPreviousCommand();
  std::u16string GetOutput() const;
  std::vector<std::u16string> const& GetHistory() const { return mHistory; }
  // A stream into the output.
  UTF16OutputStream& Out() { return mOut; }

  ViewState GetViewState() const { return mViewState; }
  // Shows one of the five views; an unknown value changes nothing and answers false.
  bool SetViewState(unsigned long view);
  unsigned long GetAvailableViews() const { return mAvailableViews; }
  static bool IsViewState(unsigned long view) { return view >= kConsoleView && view <= kCodeProfilerView; }

  ConsoleInputLine* GetInputLine() const { return mInput.get(); }
  ConsoleOutputView* GetOutputView() const { return mOutput.get(); }
  // The inspection view shown for a view state; null for the console and output views.
  ConsoleTableView* GetTableView(ViewState view) const;

  drawbot::SupplierInterface* UI_GetDrawSupplier() const override;
  void UI_SizeChanged(moxcore::geom::RectF const& oldRect) override;
  void UI_FocusChanged(ui::FocusChangeReason reason) override;
  bool UI_DoMouseEvent(ui::UI_Node* target, ui::MouseEvent const& event) override;
  bool UI_WantsKeyboardFocus() const override { return true; }
  void UI_Draw(drawbot::DrawContext& dc) override;

 private:
  // Shared with the main-thread job that delivers posted text; the job finds no view once it is gone.
  struct PostedText;

  void Append(std::u16string const& text);
  // Flushes the stream and ends an open last line, so that what follows starts a line of its own.
  void StartLine();
  void RunLine(std::u16string const& line);
  bool RunBuiltIn(std::string const& name, std::vector<std::string> const& args);
  void Layout();
  void ShowChildren();
  void FocusEntryField(ui::FocusChangeReason reason);

  drawbot::SupplierInterface* mSupplier;
  unsigned long mAvailableViews;
  ViewState mViewState;
  boost::intrusive_ptr<ConsoleOutputView> mOutput;
  boost::intrusive_ptr<ConsoleInputLine> mInput;
  boost::intrusive_ptr<ConsoleTableView> mTables[3];  // debug database, trace volume, code profiler
  std::vector<std::u16string> mHistory;
  std::size_t mHistoryIndex = 0;  // == size: the line being typed
  std::u16string mDraft;
  std::ofstream mLog;
  int mBatchDepth = 0;
  UTF16OutputStream mOut;
  std::shared_ptr<PostedText> mPosted;
  moxcore::threads::JobId mPostJob;
};

}  // namespace moxui::sharedui
