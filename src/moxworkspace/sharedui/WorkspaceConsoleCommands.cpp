/*
 * Registers five console commands over a workspace with the process-wide command registry, and
 * unregisters the ones it registered when destroyed. Each command checks its arguments, writes its
 * answer to the output string, and raises std::invalid_argument with a usage or reason text on a
 * wrong call. Save and restore pass the name through PathFor, which keeps every file directly
 * inside one folder. The windows and layout commands print the texts built by DescribeWindows and
 * DescribeLayout.
 */
#include "moxworkspace/sharedui/WorkspaceConsoleCommands.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "moxcore/proplist/PropList.h"
#include "moxcore/utility/StringToNumber.h"
#include "moxcore/utility/TextConversion.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/model/WorkspaceUtils.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"

namespace moxworkspace::sharedui {

namespace {
// PathFor refuses longer names.
constexpr std::size_t kMaxNameLength = 64;

// Left, top, width and height in that order, separated by single spaces.
std::string RectText(moxcore::geom::Rect const& r) {
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.width) + " " +
         std::to_string(r.height);
}

// Any other argument count fails with the usage text, so callers may index args up to count - 1.
void ExpectArgs(moxcore::console::CommandArgs const& args, std::size_t count, char const* usage) {
  if (args.size() != count) throw std::invalid_argument(std::string("usage: ") + usage);
}
}  // namespace

WorkspaceConsoleCommands::WorkspaceConsoleCommands(workspace::Workspace& ws, std::u16string folder)
    : mWorkspace(ws), mFolder(std::move(folder)) {
  using Args = moxcore::console::CommandArgs;
  Register(kWindows, "lists the windows, their panel groups and panels",
           [this](Args const&, std::string& out) { out = DescribeWindows(); });
  Register(kLayout, "prints a window's layout tree: ws.layout [window index]", [this](Args const& args, std::string& out) {
    // The index is optional and defaults to window 0. Two or more arguments, text that is not a
    // number, or a negative number are all refused.
    long index = 0;
    if (args.size() > 1 || (args.size() == 1 && !moxcore::utility::StringToNumber(index, args[0])) || index < 0)
      throw std::invalid_argument("usage: ws.layout [window index]");
    // An index past the last window is refused inside DescribeLayout.
    out = DescribeLayout(static_cast<std::size_t>(index));
  });
  Register(kSave, "writes the arrangement to a named file: ws.save <name>", [this](Args const& args, std::string& out) {
    ExpectArgs(args, 1, "ws.save <name>");
    // The name is checked before any file system work, so a refused name creates no folder.
    std::u16string path = PathFor(args[0]);
    // Made on every save; create_directories leaves an existing folder as it is.
    std::filesystem::create_directories(std::filesystem::path(moxcore::UTF16to8(mFolder)));
    moxcore::proplist::PropList document;
    workspace::SaveWorkspace(mWorkspace, document, moxcore::UTF8to16(args[0]));
    moxcore::proplist::utils::SavePropList(path, document);
    out = "Saved " + args[0] + " to " + moxcore::UTF16to8(path) + ".";
  });
  Register(kRestore, "brings back an arrangement saved with ws.save: ws.restore <name>",
           [this](Args const& args, std::string& out) {
             ExpectArgs(args, 1, "ws.restore <name>");
             std::u16string path = PathFor(args[0]);
             moxcore::proplist::PropList document;
             // A file that cannot be loaded is reported as no saved workspace of that name,
             // whatever the cause.
             if (!moxcore::proplist::utils::LoadPropList(path, document, false))
               throw std::invalid_argument("no saved workspace named " + args[0]);
             workspace::RestoreWorkspace(mWorkspace, document, false, true, true);
             out = "Restored " + args[0] + ".";
           });
  Register(kToggle, "shows or hides the panel of a type: ws.toggle <tab type>", [this](Args const& args, std::string& out) {
    ExpectArgs(args, 1, "ws.toggle <tab type>");
    // An unregistered type is refused before anything is toggled.
    if (!mWorkspace.FindCreator(args[0])) throw std::invalid_argument("no panel type " + args[0]);
    workspace::WorkspaceUtils::ToggleTabState(mWorkspace, args[0], false);
    // The reported state is read back after the toggle rather than assumed. front receives a
    // second answer that is not used.
    bool front = false;
    out = args[0] + (workspace::WorkspaceUtils::TabIsShown(mWorkspace, args[0], front) ? " shown." : " hidden.");
  });
}

WorkspaceConsoleCommands::~WorkspaceConsoleCommands() {
  // Only names whose registration succeeded are in mRegistered, so a command registered by someone
  // else under the same name is left alone.
  for (auto const& name : mRegistered) moxcore::console::CommandRegistry::Instance().UnregisterCommand(name);
}

void WorkspaceConsoleCommands::Register(char const* name, char const* help, moxcore::console::CommandFunction fn) {
  if (moxcore::console::CommandRegistry::Instance().RegisterCommand(name, help, std::move(fn)))
    mRegistered.emplace_back(name);
}

std::u16string WorkspaceConsoleCommands::PathFor(std::string const& name) const {
  // A name must be non-empty, at most 64 characters, and must not start with '.', which also rules
  // out "." and "..".
  bool plain = !name.empty() && name.size() <= kMaxNameLength && name[0] != '.';
  // Every character must be a letter, digit, space, '-', '_' or '.', so no separator or drive
  // colon can reach the path. For example, "../x" fails on its first character, while "my layout"
  // gives mFolder + "/my layout.xml".
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
              c == '_' || c == '.';
    plain = plain && ok;
  }
  if (!plain)
    throw std::invalid_argument("a workspace name is a plain file name (letters, digits, space, - _ .), not " +
                                std::string("\"") + name + "\"");
  // The file sits directly in mFolder with ".xml" added to the name.
  return mFolder + u"/" + moxcore::UTF8to16(name) + u".xml";
}

std::string WorkspaceConsoleCommands::DescribeWindows() const {
  std::ostringstream out;
  auto windows = mWorkspace.GetTopLevelWindows();
  // Each window gets its index, main or floating, its global rectangle and its group count, e.g.
  // "1 group" or "2 groups". Then each group gets one line.
  for (std::size_t wi = 0; wi < windows.size(); ++wi) {
    workspace::TopLevelWindow* window = windows[wi];
    auto frames = window->GetFrames();
    out << "window " << wi << (window->IsMain() ? " main" : " floating") << " at "
        << RectText(window->UI_GetGlobalStructureRect()) << ", " << frames.size()
        << (frames.size() == 1 ? " group" : " groups") << "\n";
    for (std::size_t fi = 0; fi < frames.size(); ++fi) {
      out << "  group " << fi << ":";
      workspace::TabPanel* front = frames[fi]->GetFrontTabPanel();
      for (unsigned long ti = 0; ti < frames[fi]->GetTabCount(); ++ti) {
        workspace::TabPanel* tab = frames[fi]->GetTabPanel(ti);
        // The first panel follows a space and the rest follow commas. Each reads as display name,
        // "*" for the front panel, then the type in parentheses, e.g. " Tools* (ToolsTab)".
        out << (ti ? ", " : " ") << moxcore::UTF16to8(tab->GetDisplayName()) << (tab == front ? "*" : "") << " ("
            << tab->GetTabType() << ")";
      }
      out << "\n";
    }
  }
  // An empty workspace still prints a line.
  if (windows.empty()) out << "no windows\n";
  return out.str();
}

std::string WorkspaceConsoleCommands::DescribeLayout(std::size_t windowIndex) const {
  auto windows = mWorkspace.GetTopLevelWindows();
  // The error names how many windows exist.
  if (windowIndex >= windows.size())
    throw std::invalid_argument("no window " + std::to_string(windowIndex) + " (there are " +
                                std::to_string(windows.size()) + ")");
  workspace::LayoutManager* lm = windows[windowIndex]->GetLayoutManager();
  // A window without a layout manager gets an answer text, not an error.
  if (!lm) return "window " + std::to_string(windowIndex) + " has no layout\n";
  std::ostringstream out;
  std::string faults = lm->CheckStructure();
  // An empty result from the structure check prints "ok"; otherwise its text is printed as it is.
  // The layout manager's dump follows.
  out << "structure: " << (faults.empty() ? std::string("ok") : faults) << "\n";
  lm->DumpToGraphvis(out);
  return out.str();
}

}  // namespace moxworkspace::sharedui
