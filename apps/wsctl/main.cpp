// wsctl: a command-line tool over workspace documents.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DocumentView.h"
#include "HeadlessRestore.h"
#include "JsonForm.h"
#include "moxcore/config/Error.h"
#include "moxcore/filesupport/Dir.h"
#include "moxcore/filesupport/FileUtils.h"
#include "moxcore/filesupport/WriteFileAtomically.h"
#include "moxcore/proplist/PropList.h"
#include "moxcore/proplist/PropListPrinter.h"
#include "moxcore/utility/TextConversion.h"
#include "moxworkspace/persistence/DocumentKeys.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"

namespace {

using moxcore::proplist::PropList;
using moxcore::proplist::PropListPrinter;

// Exit codes, the same for every command.
constexpr int kOK = 0;
constexpr int kRefused = 1;     // the document is not a workspace document that restores
constexpr int kUsage = 2;       // the command line is wrong
constexpr int kUnreadable = 3;  // the input file is missing or is not a property list (XML or JSON form)
constexpr int kUnwritable = 4;  // the output cannot be written

// Each entry holds the name as typed, the synopsis shown in the usage lines, and the text printed
// for COMMAND --help.
struct Command {
  char const* name;
  char const* synopsis;
  char const* help;
};

// The order here is the order of the usage lines. Help and the fallback at the end of main look
// commands up here by name, so a new command needs an entry here as well as a branch in main.
constexpr Command kCommands[] = {
    {"validate", "validate FILE",
     "Checks that FILE is a workspace document that restores. On success prints what it holds and any damage "
     "a\n"
     "restore gets past (as warnings). Otherwise prints the library's error code and message and where in "
     "the\n"
     "document the fault lies, and exits 1."},
    {"print", "print FILE", "Prints a property list file (XML or JSON form) as a tree of keys and values."},
    {"tree", "tree FILE",
     "Prints the windows, splitters, groups and panels of a workspace document as an indented outline."},
    {"dot", "dot FILE",
     "Prints every window's layout tree as one Graphviz digraph (a cluster per window):\n"
     "  wsctl dot workspace.xml | dot -Tpng -o tree.png"},
    {"render", "render FILE OUT.png [--size WxH]",
     "Restores the document on the headless platform, with a placeholder showing each panel's type, and "
     "draws\n"
     "each window: the main window into OUT.png, floating windows into OUT-1.png, OUT-2.png, ...\n"
     "--size WxH gives the main window that size (at its stored position) instead of its stored size."},
    {"convert", "convert FILE --to json|xml [--output OUT]",
     "Writes the document in the other form: JSON for people who script their layouts, or the XML of\n"
     "property list files. Either form is read as input; the JSON form read back gives the same document.\n"
     "Writes to standard output, or atomically to OUT."},
    {"version", "version", "Prints the tool's version."},
    {"demo", "demo OUTDIR", "Writes a sample property list into OUTDIR and reads it back."},
};

// Prints to stderr for a wrong command line and returns 2. Prints to stdout when help was asked
// for and returns 0.
int Usage(FILE* to = stderr) {
  std::fprintf(to, "usage:\n");
  for (Command const& c : kCommands) std::fprintf(to, "  wsctl %s\n", c.synopsis);
  std::fprintf(
      to,
      "  wsctl COMMAND --help\n"
      "exit codes: 0 done, 1 the document is refused, 2 wrong command line, 3 the input cannot be read,\n"
      "            4 the output cannot be written\n");
  return to == stderr ? kUsage : kOK;
}

// An unknown name gets a message followed by the usage on stderr, which gives exit 2.
int Help(std::string const& name) {
  for (Command const& c : kCommands) {
    if (name == c.name) {
      std::printf("usage: wsctl %s\n\n%s\n", c.synopsis, c.help);
      return kOK;
    }
  }
  std::fprintf(stderr, "wsctl: unknown command \"%s\"\n", name.c_str());
  return Usage();
}

// Returns code so that callers can write return Fail(...) and set their exit status in one step.
int Fail(int code, std::string const& message) {
  std::fprintf(stderr, "wsctl: %s\n", message.c_str());
  return code;
}

// Reads FILE in either form: JSON when its first character is '{', else a property list file.
bool Load(std::string const& path, PropList& list, int& rc) {
  // Opened in binary mode so the bytes reach the JSON reader unchanged.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    rc = Fail(kUnreadable, "cannot read " + path + ": " + std::strerror(errno));
    return false;
  }
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::string const text = bytes.str();
  // Leading whitespace is skipped before deciding, so a file starting with a newline and then '{'
  // is read as JSON. An empty or whitespace-only file goes to the property list reader.
  size_t const first = text.find_first_not_of(" \t\r\n");
  try {
    if (first != std::string::npos && text[first] == '{') {
      wsctl::FromJson(text, list);
    } else {
      // This reader opens the file again by path. The bytes read above are used only for JSON.
      moxcore::proplist::utils::LoadPropList(path, list, true);
    }
    return true;
  } catch (std::exception const& e) {
    rc = Fail(kUnreadable, path + " is not a property list: " + e.what());
    return false;
  }
}

// Formats a domain D and a code C as "error D/C".
std::string Code(moxcore::config::Error const& e) {
  return "error " + std::to_string(e.Domain()) + "/" + std::to_string(e.Code());
}

// Runs two separate checks. CheckDocument reports findings without restoring, and then a real
// restore on the headless desktop decides acceptance. When the document is refused, only findings
// marked as errors are printed as locations. On success every finding is printed as a warning,
// including those marked as errors.
int Validate(std::string const& path) {
  PropList document;
  int rc = kOK;
  if (!Load(path, document, rc)) return rc;
  std::vector<wsctl::Finding> const findings = wsctl::CheckDocument(document);
  std::string refusal;
  try {
    // Building the session and restoring may both throw, and either case counts as a refusal.
    wsctl::HeadlessRestore session(document);
    session.Restore(document);
  } catch (moxcore::config::Error const& e) {
    refusal = Code(e) + ": " + moxcore::UTF16to8(e.Message());
  } catch (std::exception const& e) {
    refusal = e.what();
  }
  if (!refusal.empty()) {
    std::printf("%s: refused: %s\n", path.c_str(), refusal.c_str());
    bool located = false;
    for (wsctl::Finding const& f : findings) {
      if (!f.error) continue;
      std::printf("  at %s: %s\n", f.where.c_str(), f.what.c_str());
      located = true;
    }
    if (!located) std::printf("  at the document as a whole\n");
    return kRefused;
  }
  wsctl::Counts const counts = wsctl::CountDocument(document);
  // The plural is chosen per count: 1 window but 2 groups.
  std::printf("%s: a workspace document that restores: %d window%s, %d group%s, %d panel%s\n", path.c_str(),
              counts.windows, counts.windows == 1 ? "" : "s", counts.groups, counts.groups == 1 ? "" : "s",
              counts.panels, counts.panels == 1 ? "" : "s");
  for (wsctl::Finding const& f : findings)
    std::printf("  warning at %s: %s\n", f.where.c_str(), f.what.c_str());
  return kOK;
}

// Accepts any property list, whether or not it is a workspace document.
int Print(std::string const& path) {
  PropList list;
  int rc = kOK;
  if (!Load(path, list, rc)) return rc;
  std::fputs(PropListPrinter::Print(list).c_str(), stdout);
  return kOK;
}

// tree and dot read only the window records, but a file that is no workspace document is refused.
bool LoadWorkspace(std::string const& path, PropList& document, int& rc) {
  if (!Load(path, document, rc)) return false;
  // Only the presence of the version key is checked, not its value.
  if (!document.HasKey(moxworkspace::workspace::dockeys::kVersion)) {
    rc = Fail(kRefused, path + " is not a workspace document (it has no \"MOX_Wrkspce\" key)");
    return false;
  }
  return true;
}

int Tree(std::string const& path) {
  PropList document;
  int rc = kOK;
  if (!LoadWorkspace(path, document, rc)) return rc;
  std::fputs(wsctl::TreeText(document).c_str(), stdout);
  return kOK;
}

int Dot(std::string const& path) {
  PropList document;
  int rc = kOK;
  if (!LoadWorkspace(path, document, rc)) return rc;
  std::fputs(wsctl::DotText(document).c_str(), stdout);
  return kOK;
}

int Render(std::string const& path, std::string const& out, std::string const& size) {
  // At least one character must come before ".png", so ".png" alone is refused. The comparison is
  // case sensitive, so "a.PNG" is refused too.
  if (out.size() < 5 || out.compare(out.size() - 4, 4, ".png") != 0)
    return Fail(kUsage, "the picture's name must end in .png");
  long width = 0, height = 0;
  if (!size.empty()) {
    char x = 0;
    std::istringstream in(size);
    // "1280x720" parses. Since >> skips spaces, "1280 x 720" parses as well. Trailing text, as in
    // "1280x720px", leaves eof unset and is refused.
    if (!(in >> width >> x >> height) || x != 'x' || !in.eof() || width < 200 || height < 150 ||
        width > wsctl::HeadlessRestore::kMaxPictureWidth ||
        height > wsctl::HeadlessRestore::kMaxPictureHeight)
      return Fail(kUsage, "--size wants WxH, from 200x150 to 7680x4320");
  }
  PropList document;
  int rc = kOK;
  if (!Load(path, document, rc)) return rc;
  try {
    // width stays 0 without --size, which keeps the stored size. With --size, the stored position
    // of record 0 is kept, and a missing record or one holding fewer than two values gives
    // position 0,0 through resize.
    if (width > 0) {
      std::vector<long> at;
      PropList const* main =
          document.GetSubList(moxworkspace::workspace::dockeys::MakeNumberedKey("TopLevelFrame-", 0));
      if (main != nullptr) main->GetValue(moxworkspace::workspace::dockeys::kSizePos, at);
      at.resize(2, 0);
      // The document is changed before the session is built, so the desktop is sized from the new
      // rectangle.
      moxworkspace::workspace::SetMainWindowGlobalRect(document, {at[0], at[1], width, height});
    }
    wsctl::HeadlessRestore session(document);
    session.Restore(document);
    // The stem drops ".png". For example, "out/a.png" becomes "out/a", which yields out/a.png,
    // out/a-1.png and so on.
    for (std::string const& written : session.Render(out.substr(0, out.size() - 4)))
      std::printf("wrote %s\n", written.c_str());
  } catch (moxcore::config::Error const& e) {
    // The library refuses the document before it draws anything; a failure to write says so itself.
    if (e.Domain() == 102)
      return Fail(kRefused, path + ": " + Code(e) + ": " + moxcore::UTF16to8(e.Message()));
    // Errors of any other domain are reported as a failure to draw, with exit 4.
    return Fail(kUnwritable, "cannot draw " + out + ": " + Code(e) + ": " + moxcore::UTF16to8(e.Message()));
  } catch (std::exception const& e) {
    // This includes Render's error for a window larger than the drawing limits.
    return Fail(kUnwritable, std::string("cannot draw ") + out + ": " + e.what());
  }
  return kOK;
}

int Convert(std::string const& path, std::string const& to, std::string const& output) {
  // --to is checked before the file is read, so a wrong value is a usage error even when FILE is
  // missing.
  if (to != "json" && to != "xml") return Fail(kUsage, "--to wants json or xml");
  PropList document;
  int rc = kOK;
  if (!Load(path, document, rc)) return rc;
  std::string text;
  try {
    if (to == "json") {
      text = wsctl::ToJson(document);
    } else {
      // WritePropListXML writes only the body, so the XML declaration is prepended here.
      text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
      std::string body;
      moxcore::proplist::utils::WritePropListXML(document, body, true);
      text += body;
    }
  } catch (std::exception const& e) {
    // ToJson throws here for a key or a text-list entry that is not UTF-8, which gives exit 1.
    return Fail(kRefused, path + " cannot be written as " + to + ": " + e.what());
  }
  if (output.empty()) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    // The fflush result is checked so that a failed write to standard output gives exit 4.
    return std::fflush(stdout) == 0 ? kOK : Fail(kUnwritable, "cannot write to standard output");
  }
  try {
    moxcore::filesupport::WriteFileAtomically(output, text);
  } catch (std::exception const& e) {
    return Fail(kUnwritable, "cannot write " + output + ": " + e.what());
  }
  return kOK;
}

// Holds one value of each of the nine kinds AppendValue handles. It includes a text that is itself
// an XML fragment containing '&' and a tab, which must survive escaping.
PropList SampleWorkspace() {
  PropList doc;
  doc.SetValue("Version", std::uint32_t{1});
  doc.SetValue("Name", u"Demo \u2014 Editing");
  PropList* window = doc.NewSubList("Window0");
  window->SetValue("Rect", std::vector<long>{0, 0, 1280, 800});
  window->SetValue("Floating", false);
  PropList* group = window->NewSubList("Frame0");
  group->SetValue("Tabs", std::vector<std::string>{"Browser", "Properties"});
  group->SetValue("Titles", std::vector<std::u16string>{u"Browser", u"Propri\u00E9t\u00E9s"});
  group->SetValue("Split", 0.35f);
  PropList state;
  state.SetValue("Path", "/media/clips & takes/\tday 1");
  std::string fragment;
  state.OutputAsXMLFragment(fragment);
  group->SetValue("PanelState", fragment);
  return doc;
}

int Demo(char const* outDir) {
  try {
    moxcore::filesupport::Dir dir(moxcore::PathToUTF16(outDir));
    dir.Create();
    std::u16string path;
    moxcore::filesupport::FileUtils::BuildPathSpec(dir, u"demo-workspace.xml", path);
    PropList doc = SampleWorkspace();
    moxcore::proplist::utils::SavePropList(path, doc);
    PropList back;
    moxcore::proplist::utils::LoadPropList(path, back, true);
    std::fputs(PropListPrinter::Print(back).c_str(), stdout);
    // Compares the whole lists. A difference, like any exception, gives exit 1.
    if (back != doc) {
      std::fprintf(stderr, "wsctl: the list read back differs from the one written\n");
      return 1;
    }
    std::printf("Wrote %s (read back identical)\n", moxcore::UTF16to8(path).c_str());
    return 0;
  } catch (std::exception const& e) {
    std::fprintf(stderr, "wsctl: %s\n", e.what());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  std::string const cmd = args[0];
  // "wsctl help X" and "wsctl --help X" print the help for command X. Without X, the usage goes to
  // stdout with exit 0.
  if (cmd == "--help" || cmd == "-h" || cmd == "help") return args.size() > 1 ? Help(args[1]) : Usage(stdout);
  // --help anywhere after the command overrides everything else, so "wsctl render a.xml --help"
  // prints render's help.
  for (std::string const& a : args)
    if (a == "--help" || a == "-h") return Help(cmd);

  // Options with a value, then the positional arguments.
  std::string size, to, output;
  std::vector<std::string> positional;
  for (size_t i = 1; i < args.size(); ++i) {
    std::string const& a = args[i];
    // A value option takes the next argument whatever it looks like, so "--output -x" stores "-x".
    // When an option is given twice, the later value wins.
    std::string* value = a == "--size" ? &size : a == "--to" ? &to : a == "--output" ? &output : nullptr;
    if (value != nullptr) {
      if (i + 1 >= args.size()) return Fail(kUsage, a + " wants a value");
      *value = args[++i];
    } else if (a.size() > 1 && a[0] == '-') {
      return Fail(kUsage, "unknown option " + a + " (see wsctl " + cmd + " --help)");
    } else {
      positional.push_back(a);
    }
  }
  // n is the exact number of positional arguments. options says whether value options may appear:
  // render passes to.empty() && output.empty(), so only --size is allowed for it.
  auto wants = [&](size_t n, bool options) {
    return positional.size() == n && (options || (size.empty() && to.empty() && output.empty()));
  };
  if (cmd == "version" && wants(0, false)) {
    std::printf("wsctl 2.0.0\n");
    return kOK;
  }
  if (cmd == "validate" && wants(1, false)) return Validate(positional[0]);
  if (cmd == "print" && wants(1, false)) return Print(positional[0]);
  if (cmd == "tree" && wants(1, false)) return Tree(positional[0]);
  if (cmd == "dot" && wants(1, false)) return Dot(positional[0]);
  if (cmd == "render" && wants(2, to.empty() && output.empty()))
    return Render(positional[0], positional[1], size);
  if (cmd == "convert" && wants(1, size.empty())) {
    // wants lets --to be empty, so its absence is reported separately here.
    if (to.empty()) return Fail(kUsage, "convert wants --to json or --to xml");
    return Convert(positional[0], to, output);
  }
  if (cmd == "demo" && wants(1, false)) return Demo(positional[0].c_str());
  // A known command with the wrong arguments prints its synopsis and gives exit 2.
  for (Command const& c : kCommands)
    if (cmd == c.name)
      return Fail(kUsage, "usage: wsctl " + std::string(c.synopsis) + " (see wsctl " + cmd + " --help)");
  std::fprintf(stderr, "wsctl: unknown command \"%s\"\n", cmd.c_str());
  return Usage();
}
