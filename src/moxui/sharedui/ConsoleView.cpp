/*
 * Hosts the command console and switches among it, the output alone and three inspection tables,
 * all children laid out over this view. A typed line goes through ProcessCommand, which keeps the
 * history, to RunLine. RunLine echoes the line, tries the built-in commands and then the core
 * command registry, and appends their output. Append feeds mOutput and the open log file, for
 * direct writes, the mOut stream, and text posted from other threads through the shared
 * PostedText. Each view-state change calls ShowChildren, which also lays the children out again.
 */
#include "moxui/sharedui/ConsoleView.h"

#include <mutex>

#include "moxcore/config/Error.h"
#include "moxcore/console/CommandRegistry.h"
#include "moxcore/utility/TextConversion.h"
#include "moxui/drawbot/DrawContext.h"
#include "moxui/sharedui/CodeProfilerView.h"
#include "moxui/sharedui/DebugDatabaseView.h"
#include "moxui/sharedui/TraceVolumeView.h"
#include "moxui/ui/Theme.h"

namespace moxui::sharedui {

using moxcore::geom::RectF;

namespace {
constexpr float kInputHeight = 22.0f;

std::u16string TrimLine(std::u16string s) {
  auto space = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  while (!s.empty() && space(s.back())) s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && space(s[i])) ++i;
  return s.substr(i);
}
}  // namespace

// Held by a shared_ptr. Delivery jobs keep only a weak_ptr, and the destructor clears view under
// the mutex.
struct ConsoleView::PostedText {
  std::mutex mutex;
  std::string pending;
  ConsoleView* view = nullptr;  // touched on the main thread only
};

// An initial view outside 1..5 falls back to the console. Text written to mOut reaches the output
// through Append.
ConsoleView::ConsoleView(drawbot::SupplierInterface* supplier, unsigned long availableViews, ViewState initialView)
    : mSupplier(supplier),
      mAvailableViews(availableViews),
      mViewState(IsViewState(initialView) ? initialView : kConsoleView),
      mOut([this](std::u16string const& text) { Append(text); }),
      mPosted(std::make_shared<PostedText>()),
      mPostJob(moxcore::threads::NewMainThreadJobId()) {
  UI_SetNodeID("ConsoleView");
  mPosted->view = this;
  mOutput.reset(new ConsoleOutputView());
  mInput.reset(new ConsoleInputLine());
  ChildPushBack(mOutput);
  ChildPushBack(mInput);
  mTables[0].reset(new DebugDatabaseView());
  mTables[1].reset(new TraceVolumeView());
  mTables[2].reset(new CodeProfilerView());
  // Every table starts hidden and ShowChildren shows the one the view state names.
  for (auto& table : mTables) {
    table->UI_Show(false);
    ChildPushBack(table);
  }
  mInput->SetEnterFunction([this](std::u16string const& line) { ProcessCommand(line); });
  // A negative step walks back through the history and any other step walks forward.
  mInput->SetHistoryFunction([this](int step) { step < 0 ? GotoPreviousCommand() : GotoNextCommand(); });
  ShowChildren();
}

// Cancels the pending delivery and then, under the lock, clears the pointer a delivery job reads,
// so a job that still runs appends nothing.
ConsoleView::~ConsoleView() {
  moxcore::threads::CancelMainThreadJob(mPostJob);
  std::lock_guard lock(mPosted->mutex);
  mPosted->view = nullptr;
}

drawbot::SupplierInterface* ConsoleView::UI_GetDrawSupplier() const {
  return mSupplier ? mSupplier : UI_SubView::UI_GetDrawSupplier();
}

void ConsoleView::Append(std::u16string const& text) {
  if (text.empty()) return;
  mOutput->Append(text);
  // The log gets UTF-8 and is flushed after each write, so the file keeps up with the screen.
  if (mLog.is_open()) {
    mLog << moxcore::UTF16to8(text);
    mLog.flush();
  }
}

// Flushes the stream first, so its unfinished text lands before the line is ended.
void ConsoleView::StartLine() {
  mOut.Flush();
  if (mOutput->IsLastLineOpen()) Append(u"\n");
}

void ConsoleView::Echo(std::u16string const& text) {
  StartLine();
  Append(text + u"\n");
}

void ConsoleView::PostBuffer(std::string const& text) {
  if (text.empty()) return;
  {
    std::lock_guard lock(mPosted->mutex);
    // Posts accumulate in pending until a job swaps them out, so one job can deliver several
    // posts.
    mPosted->pending += text;
  }
  std::weak_ptr<PostedText> weak = mPosted;
  moxcore::threads::AsyncCallFromMainThreadOnce(mPostJob, [weak] {
    auto posted = weak.lock();
    if (!posted) return;
    std::string text;
    ConsoleView* view;
    {
      std::lock_guard lock(posted->mutex);
      // Takes the text and the view pointer under the lock, then converts and appends outside it.
      text.swap(posted->pending);
      view = posted->view;
    }
    if (view) view->Append(moxcore::UTF8to16(text));
  });
}

void ConsoleView::ProcessCommand(std::u16string const& line) {
  std::u16string trimmed = TrimLine(line);
  if (trimmed.empty()) return;
  // A repeat of the newest entry is not stored again. Past kMaxHistory (500) entries the oldest
  // one is dropped.
  if (mHistory.empty() || mHistory.back() != trimmed) {
    mHistory.push_back(trimmed);
    if (mHistory.size() > kMaxHistory) mHistory.erase(mHistory.begin());
  }
  // Index equal to the size means the history walk starts from the line being typed.
  mHistoryIndex = mHistory.size();
  mDraft.clear();
  RunLine(trimmed);
}

void ConsoleView::RunLine(std::u16string const& line) {
  // A command may close the panel this view is in (restoring a workspace, toggling panels): the view
  // stays whole until the command's output is written.
  boost::intrusive_ptr<ConsoleView> self = ui::KeepAlive(this);
  // The command is echoed as "> line" on a line of its own before its output.
  StartLine();
  Append(u"> " + line + u"\n");
  std::string line8 = moxcore::UTF16to8(line);
  auto words = moxcore::console::CommandRegistry::SplitLine(line8);
  if (words.empty()) return;
  std::string name = words.front();
  words.erase(words.begin());
  std::string output;
  try {
    // Built-in names are checked before the registry, so they win over registry commands of the
    // same name.
    if (RunBuiltIn(name, words)) return;
    if (!moxcore::console::CommandRegistry::Instance().Execute(name, words, output)) {
      Append(u"Unknown command: " + moxcore::UTF8to16(name) + u". Type help for the list of commands.\n");
      return;
    }
  } catch (moxcore::config::Error const& e) {
    output += "Error: " + moxcore::UTF16to8(e.Message()) + "\n";
  } catch (std::exception const& e) {
    output += std::string("Error: ") + e.what() + "\n";
  }
  // Output always ends with a line break, so the next echo starts a line of its own.
  if (!output.empty() && output.back() != '\n') output += '\n';
  Append(moxcore::UTF8to16(output));
}

bool ConsoleView::RunBuiltIn(std::string const& name, std::vector<std::string> const& args) {
  if (name == "help") {
    std::u16string text = u"Commands of the console: help, clear, echo <text>, run <batch file>, log [<file>]\n";
    for (auto const& info : moxcore::console::CommandRegistry::Instance().ListCommands())
      text += moxcore::UTF8to16("  " + info.name + (info.help.empty() ? "" : " - " + info.help) + "\n");
    Append(text);
  } else if (name == "clear") {
    ClearOutput();
  } else if (name == "echo") {
    std::string text;
    // Arguments are joined with single spaces.
    for (auto const& a : args) text += (text.empty() ? "" : " ") + a;
    Append(moxcore::UTF8to16(text + "\n"));
  } else if (name == "run") {
    // Takes exactly one argument. Otherwise the usage is shown.
    if (args.size() != 1)
      Append(u"Usage: run <batch file>\n");
    else
      ExecuteBatchFile(moxcore::UTF8to16(args[0]));
  } else if (name == "log") {
    // "log" without an argument closes the log.
    if (args.empty()) {
      CloseLog();
      Append(u"Log closed.\n");
    } else if (OpenLog(moxcore::UTF8to16(args[0]))) {
      Append(u"Logging to " + moxcore::UTF8to16(args[0]) + u".\n");
    } else {
      Append(u"Error: cannot open the log file " + moxcore::UTF8to16(args[0]) + u".\n");
    }
  } else {
    return false;
  }
  return true;
}

void ConsoleView::ExecuteBatchFile(std::u16string const& path) {
  // Limits nesting at kMaxBatchDepth (8), since a batch file can contain run lines, including one
  // that runs itself.
  if (mBatchDepth >= kMaxBatchDepth) {
    Append(u"Error: batch files nested too deeply at " + path + u".\n");
    return;
  }
  std::ifstream file(moxcore::UTF16to8(path), std::ios::binary);
  if (!file) {
    Append(u"Error: cannot read the batch file " + path + u".\n");
    return;
  }
  ++mBatchDepth;
  std::string line;
  // Each line goes to RunLine instead of ProcessCommand, so batch lines never join the history.
  // The depth counter is raised for the whole loop.
  while (std::getline(file, line)) {
    std::u16string trimmed = TrimLine(moxcore::UTF8to16(line));
    // Blank lines and lines starting with '#' after trimming are skipped.
    if (trimmed.empty() || trimmed[0] == u'#') continue;
    RunLine(trimmed);
  }
  --mBatchDepth;
}

bool ConsoleView::OpenLog(std::u16string const& path) {
  CloseLog();
  // Append mode keeps earlier content. Binary mode writes line breaks unchanged.
  mLog.open(moxcore::UTF16to8(path), std::ios::binary | std::ios::app);
  return mLog.is_open();
}

void ConsoleView::CloseLog() {
  if (mLog.is_open()) mLog.close();
  // Resets the stream's error flags, so a failed open does not affect the next one.
  mLog.clear();
}

void ConsoleView::ClearOutput() {
  // Flushing first sends the stream's pending text to the output, where Clear then removes it, so
  // it cannot show up after the clear.
  mOut.Flush();
  mOutput->Clear();
}

void ConsoleView::GotoPreviousCommand() {
  if (mHistory.empty() || mHistoryIndex == 0) return;
  // Leaving the line being typed saves it as the draft, so walking forward can bring it back.
  if (mHistoryIndex == mHistory.size()) mDraft = mInput->GetText();
  --mHistoryIndex;
  mInput->SetText(mHistory[mHistoryIndex]);
}

void ConsoleView::GotoNextCommand() {
  if (mHistoryIndex >= mHistory.size()) return;
  ++mHistoryIndex;
  // Example: with history {a, b} at index 2, Up shows "b", Up shows "a", Down shows "b", and Down
  // shows the draft.
  mInput->SetText(mHistoryIndex == mHistory.size() ? mDraft : mHistory[mHistoryIndex]);
}

std::u16string ConsoleView::GetOutput() const {
  return mOutput->GetText();
}

bool ConsoleView::SetViewState(unsigned long view) {
  if (!IsViewState(view)) return false;
  mViewState = static_cast<ViewState>(view);
  ShowChildren();
  return true;
}

ConsoleTableView* ConsoleView::GetTableView(ViewState view) const {
  switch (view) {
    case kDebugDatabaseView: return mTables[0].get();
    case kTraceVolumeView: return mTables[1].get();
    case kCodeProfilerView: return mTables[2].get();
    default: return nullptr;
  }
}

void ConsoleView::ShowChildren() {
  // The output shows in the console and output states. The entry line shows only in the console
  // state.
  bool text = mViewState == kConsoleView || mViewState == kOutputView;
  mOutput->UI_Show(text);
  mInput->UI_Show(mViewState == kConsoleView);
  for (auto const& table : mTables) {
    bool shown = table.get() == GetTableView(mViewState);
    // UI_Show is called only on a real change, so a table refreshes just when it becomes shown.
    if (table->UI_IsShown() != shown) table->UI_Show(shown);
  }
  Layout();
  UI_Invalidate();
}

void ConsoleView::Layout() {
  RectF r = UI_GetLocalRectF(false);
  // Outside the console state the entry line takes no height and the output fills the view.
  float inputHeight = mViewState == kConsoleView ? kInputHeight : 0.0f;
  mOutput->UI_SetLocalRectF(RectF(0, 0, r.width, std::max(0.0f, r.height - inputHeight)));
  mInput->UI_SetLocalRectF(RectF(0, std::max(0.0f, r.height - kInputHeight), r.width, kInputHeight));
  // Each table gets the whole area. Only the shown one is visible.
  for (auto const& table : mTables) table->UI_SetLocalRectF(RectF(0, 0, r.width, r.height));
}

void ConsoleView::UI_SizeChanged(RectF const& oldRect) {
  UI_SubView::UI_SizeChanged(oldRect);
  Layout();
}

void ConsoleView::FocusEntryField(ui::FocusChangeReason reason) {
  // The output state has no entry field. Table states use the table's own entry line.
  ui::UI_Node* field = mViewState == kConsoleView ? static_cast<ui::UI_Node*>(mInput.get()) : nullptr;
  if (ConsoleTableView* table = GetTableView(mViewState)) field = table->GetInputLine();
  // A field that is not visible is skipped, so the focus stays with this view.
  if (field && field->UI_IsVisible()) field->UI_GainKeyboardFocus(reason);
}

void ConsoleView::UI_FocusChanged(ui::FocusChangeReason reason) {
  // Focus given to the view goes on to the field where the user types.
  if (UI_HasKeyboardFocus(true) && reason != ui::FocusChangeReason::kWindowActivation &&
      reason != ui::FocusChangeReason::kRestore)
    FocusEntryField(reason);
  UI_SubView::UI_FocusChanged(reason);
}

bool ConsoleView::UI_DoMouseEvent(ui::UI_Node* target, ui::MouseEvent const& event) {
  // The view kept the focus itself when its field could not take it (it was hidden then): a press
  // anywhere in it hands the focus on now.
  if (event.IsDown() && UI_HasKeyboardFocus(true)) FocusEntryField(ui::FocusChangeReason::kMouse);
  return UI_SubView::UI_DoMouseEvent(target, event);
}

void ConsoleView::UI_Draw(drawbot::DrawContext& dc) {
  dc.FillRect(UI_GetLocalRectF(false), ui::GetColor(ui::theme::kPanelBackground));
}

}  // namespace moxui::sharedui
