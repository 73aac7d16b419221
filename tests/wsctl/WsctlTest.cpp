// wsctl driven as a person runs it: each command on the studio's own saved file, on a richer document
// made by gestures on the headless desktop, and on damaged input, checking output and exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

#include "moxcore/proplist/PropList.h"
#include "moxworkspace/model/TabCreator.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/model/WorkspaceUtils.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"
#include "moxworkspace/testing/HeadlessDesktop.h"
#include "moxworkspace/testing/Input.h"
#include "moxworkspace/testing/LayoutDump.h"
#include "support/core/TempDir.h"

namespace {

namespace ws = moxworkspace::workspace;
namespace kit = moxworkspace::testkit;
using moxcore::proplist::PropList;

// The studio's saved workspace, found under the test data directory set at build time.
std::string const kStudioFile = std::string(MOX_TEST_DATA_DIR) + "/studio-workspace.xml";

// One run of the tool. The tests expect these exit codes: 0 done, 1 document refused, 2 bad
// command line, 3 unreadable input, 4 cannot write or draw; code is -1 when the process did not
// exit normally.
struct Result {
  int code = -1;
  std::string out;
  std::string err;
};

// Wraps the text in single quotes and turns each quote into '\'' (close, escaped quote, reopen),
// so the shell passes any argument as one word; for example it's becomes 'it'\''s'.
std::string Quote(std::string const& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

class WsctlTest : public ::testing::Test {
 protected:
  // Runs the tool through the shell with every word quoted, and captures its output in two files
  // in the test's directory.
  Result Run(std::vector<std::string> const& args) {
    std::string command = Quote(MOX_WSCTL);
    for (auto const& a : args) command += " " + Quote(a);
    // The same two files are used for every run, so each run overwrites the last one's output; the
    // files also show up in dir.Entries().
    std::string const out = dir.File("stdout"), err = dir.File("stderr");
    command += " >" + Quote(out) + " 2>" + Quote(err);
    int status = std::system(command.c_str());
    Result r;
    // A run ended by a signal has no exit status, so it is recorded as -1.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = moxtest::ReadFileBytes(out);
    r.err = moxtest::ReadFileBytes(err);
    return r;
  }
  // Loads a fresh copy on each call, so damage made in one case does not carry into the next.
  PropList Studio() {
    PropList doc;
    moxcore::proplist::utils::LoadPropList(kStudioFile, doc, true);
    return doc;
  }
  std::string Write(std::string const& name, PropList const& doc) {
    std::string const path = dir.File(name);
    moxcore::proplist::utils::SavePropList(path, doc);
    return path;
  }
  std::string WriteText(std::string const& name, std::string const& text) {
    std::string const path = dir.File(name);
    moxtest::WriteFileBytes(path, text);
    return path;
  }
  // Width and height of a PNG file from its header; zeros when it is none.
  static std::pair<long, long> PngSize(std::string const& path) {
    std::string const bytes = moxtest::ReadFileBytes(path);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
      long v = 0;
      for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
      return v;
    };
    return {be32(16), be32(20)};
  }
  static bool Has(std::string const& text, std::string const& part) {
    return text.find(part) != std::string::npos;
  }

  moxtest::TempDir dir;
};

// ---- A document with everything the format holds: floating and closed windows, closed panels, a
// maximized group, a bar; made the way a person makes it.

class Panel : public ws::TabPanel {
 public:
  // Every panel is titled "P" and saves a Zoom of 2.5, so the document carries panel state.
  Panel(ws::Workspace* w, ws::WorkspaceFrameBase* f, std::string const& type)
      : ws::TabPanel(w, f, true, type, u"P") {}
  void DoSaveStateData(PropList* state) override { state->SetValue("Zoom", 2.5f); }
};
class Creator : public ws::TabCreator {
 public:
  Creator(std::string type, bool hides) : ws::TabCreator(std::move(type)), mHides(hides) {}
  ws::TabPanel* CreateTabPanel(ws::Workspace* w, ws::WorkspaceFrameBase* f) const override {
    return new Panel(w, f, GetTabType());
  }
  bool HidesWhenClosed() const override { return mHides; }

 private:
  bool mHides;
};

// Builds a document by gestures. bins gets a viewer tab, scopes goes to its right, timeline below
// it and history to its right. history and timeline are torn off into floating windows, the viewer
// is closed (it hides), and timeline's window is removed while keeping its data. bins is then
// maximized. The saved result has two windows, main and history, plus one closed-window record.
PropList RichDocument() {
  // The desktop lives only inside this function; the document returned is a separate PropList.
  kit::HeadlessDesktop desk;
  boost::intrusive_ptr<ws::Workspace> workspace(new ws::Workspace);
  for (auto const& [type, hides] : std::vector<std::pair<std::string, bool>>{
           {"bins", false}, {"viewer", true}, {"timeline", false}, {"history", false}, {"scopes", false}})
    workspace->RegisterTabCreator(new Creator(type, hides));
  desk.AttachWorkspace(*workspace);
  ws::TopLevelWindow* main = workspace->GetMainTopLevelWindow();
  auto bins = main->CreateRootFrame("bins", true, false);
  bins->AddTab("viewer", false);
  main->AddTabbedFrame(bins.get(), "scopes", ws::LayoutManager::InsertionRight);
  main->AddTabbedFrame(bins.get(), "timeline", ws::LayoutManager::InsertionBottom);
  main->AddTabbedFrame(bins.get(), "history", ws::LayoutManager::InsertionRight);
  kit::Input input(desk.platform(), *workspace);
  // TearOff returns an empty string when the drag worked.
  EXPECT_EQ(input.TearOff("history", {1500, 900}), "");
  EXPECT_EQ(input.TearOff("timeline", {1400, 200}), "");
  // The viewer hides when closed; closing the timeline's window keeps a closed-window record.
  ws::WorkspaceUtils::CloseTab(*workspace, kit::FindPanel(*workspace, "viewer"));
  ws::WorkspaceFrame* timeline = kit::FindGroup(*workspace, "timeline");
  // Keeping the reanimation data is what leaves the closed-window record that the tree test
  // expects.
  workspace->RemoveWindow(timeline->GetTopLevelWindow(), /*keepReanimationData=*/true);
  EXPECT_TRUE(
      ws::WorkspaceUtils::ToggleThisFrameMaximizationState(*workspace, kit::FindGroup(*workspace, "bins")));
  PropList doc;
  // The é in the title checks that text outside ASCII survives saving and printing.
  ws::SaveWorkspace(*workspace, doc, u"Rich \u00e9dition");
  return doc;
}

// ---- validate ----

TEST_F(WsctlTest, ValidateAcceptsTheStudiosOwnFileAndSaysWhatItHolds) {
  Result r = Run({"validate", kStudioFile});
  EXPECT_EQ(r.code, 0) << r.err;
  // The counts of the studio's file as shipped.
  EXPECT_TRUE(Has(r.out, "a workspace document that restores: 1 window, 6 groups, 9 panels")) << r.out;
}

TEST_F(WsctlTest, ValidateAcceptsFloatingClosedAndMaximizedParts) {
  Result r = Run({"validate", Write("rich.xml", RichDocument())});
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_TRUE(Has(r.out, "2 windows")) << r.out;
  EXPECT_FALSE(Has(r.out, "warning")) << r.out;
}

TEST_F(WsctlTest, ValidateRefusesDamagedDocumentsWithTheLibrarysCodeAndWhereTheFaultLies) {
  struct Case {
    char const* name;
    std::function<void(PropList&)> damage;
    char const* code;
    char const* where;
  };
  // The top splitter list of the main window. Every case damages the document below this list or
  // at its top.
  auto root = [](PropList& d) -> PropList& {
    return *d.GetSubList("TopLevelFrame-0")->GetSubList("Splitter");
  };
  // A version that is present but different gives 102/23; every other damage here gives 102/22.
  // The location is the slash path of keys leading to the fault.
  Case const cases[] = {
      {"no version", [](PropList& d) { d.RemoveValue("MOX_Wrkspce"); }, "error 102/22", "at MOX_Wrkspce:"},
      {"another version", [](PropList& d) { d.SetValue("MOX_Wrkspce", "1.1"); }, "error 102/23",
       "at MOX_Wrkspce:"},
      {"three numbers",
       [](PropList& d) {
         d.GetSubList("TopLevelFrame-0")->SetValue("SzPos", std::vector<long>{1, 2, 3});
       },
       "error 102/22", "at TopLevelFrame-0/SzPos: the rectangle holds 3 numbers"},
      {"no tree", [](PropList& d) { d.GetSubList("TopLevelFrame-0")->RemoveValue("Splitter"); },
       "error 102/22", "at TopLevelFrame-0/Splitter:"},
      {"deep splitter without orientation",
       [&](PropList& d) {
         root(d)
             .GetSubList("Sub1")
             ->GetSubList("Splitter")
             ->GetSubList("Sub1")
             ->GetSubList("Splitter")
             ->RemoveValue("Orient");
       },
       "error 102/22", "at TopLevelFrame-0/Splitter/Sub1/Splitter/Sub1/Splitter/Orient:"},
      {"flag of the wrong form", [&](PropList& d) { root(d).SetValue("Sub2Vis", "no"); }, "error 102/22",
       "at TopLevelFrame-0/Splitter/Sub2Vis:"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh studio copy and overwrites the same damaged.xml.
    PropList doc = Studio();
    c.damage(doc);
    Result r = Run({"validate", Write("damaged.xml", doc)});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Has(r.out, std::string("refused: ") + c.code)) << r.out;
    EXPECT_TRUE(Has(r.out, c.where)) << r.out;
  }
}

// Damage that a restore gets past still exits 0, with warnings: SerCfgMax claims 3 windows while
// one is stored, and the path "0111" leads to no group.
TEST_F(WsctlTest, ValidateWarnsOfDamageThatARestoreGetsPast) {
  PropList doc = Studio();
  doc.SetValue("SerCfgMax", std::uint32_t{3});
  doc.GetSubList("TopLevelFrame-0")->SetValue("MaxFramePath", "0111");
  Result r = Run({"validate", Write("warned.xml", doc)});
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_TRUE(Has(r.out, "warning at SerCfgMax: 3 windows are claimed, 1 recorded")) << r.out;
  EXPECT_TRUE(Has(r.out, "warning at TopLevelFrame-0/MaxFramePath: \"0111\" leads to no group")) << r.out;
}

TEST_F(WsctlTest, UnreadableInputIsExitThreeWithTheReaderSayingWhere) {
  std::string const studio = moxtest::ReadFileBytes(kStudioFile);
  struct Case {
    std::string name, path, message;
  } const cases[] = {
      {"missing", dir.File("nothing.xml"), "cannot read " + dir.File("nothing.xml")},
      {"truncated XML", WriteText("cut.xml", studio.substr(0, studio.size() / 2)), "is not a property list"},
      {"not a property list", WriteText("html.xml", "<html><body/></html>"), "is not a property list"},
      {"broken JSON", WriteText("broken.json", "{\n  \"MOX_Wrkspce\": \"1.2\",\n  \"SerCfgMax\": -1\n}"),
       "a count cannot be negative (line 3, column 16)"},
  };
  for (auto const& c : cases) {
    for (char const* command : {"validate", "print", "tree", "dot", "convert"}) {
      SCOPED_TRACE(c.name + " / " + command);
      std::vector<std::string> args{command, c.path};
      // convert without --to is a command-line error, exit 2, so the format is given to make sure
      // the failure comes from the input.
      if (std::string(command) == "convert") args.insert(args.end(), {"--to", "json"});
      Result r = Run(args);
      EXPECT_EQ(r.code, 3);
      EXPECT_TRUE(Has(r.err, c.message)) << r.err;
      EXPECT_TRUE(r.out.empty()) << r.out;
    }
  }
}

// ---- print, tree, dot ----

TEST_F(WsctlTest, PrintShowsEveryKeyOfTheFile) {
  Result r = Run({"print", kStudioFile});
  EXPECT_EQ(r.code, 0) << r.err;
  for (char const* key : {"MOX_Wrkspce", "TopLevelFrame-0", "SzPos", "VisTabState-2", "WSInstanceData"})
    EXPECT_TRUE(Has(r.out, key)) << key;
}

TEST_F(WsctlTest, TreeOutlinesWindowsGroupsPanelsBarsAndClosedWindows) {
  Result studio = Run({"tree", kStudioFile});
  EXPECT_EQ(studio.code, 0) << studio.err;
  // The studio's main window is stored at 20,20 with size 1600 x 1000; nesting is shown by
  // indentation.
  EXPECT_TRUE(Has(studio.out, "window 0 (main) at 20,20 1600x1000\n")) << studio.out;
  EXPECT_TRUE(Has(studio.out,
                  "    side by side at 0.5\n      group: studio.timeline*\n      group: studio.meters*\n"))
      << studio.out;

  Result rich = Run({"tree", Write("rich.xml", RichDocument())});
  EXPECT_EQ(rich.code, 0) << rich.err;
  EXPECT_TRUE(Has(rich.out, "workspace \"Rich \u00e9dition\", version 1.2, 2 windows")) << rich.out;
  EXPECT_TRUE(Has(rich.out, "maximized group at \"")) << rich.out;
  // The hidden viewer is listed with its group; a trailing * marks the group's current panel in
  // the outline.
  EXPECT_TRUE(Has(rich.out, "group: bins*  (closed: viewer)")) << rich.out;
  EXPECT_TRUE(Has(rich.out, "window 1 (floating)")) << rich.out;
  EXPECT_TRUE(Has(rich.out, "closed window 0: timeline")) << rich.out;

  PropList notAWorkspace;
  notAWorkspace.SetValue("Colour", "red");
  // A property list with no workspace keys is refused with exit 1.
  Result refused = Run({"tree", Write("other.xml", notAWorkspace)});
  EXPECT_EQ(refused.code, 1);
  EXPECT_TRUE(Has(refused.err, "is not a workspace document")) << refused.err;
}

TEST_F(WsctlTest, DotGivesOneClusterPerWindowAndANodePerSplitterAndGroup) {
  Result r = Run({"dot", Write("rich.xml", RichDocument())});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out.rfind("digraph workspace {", 0), 0u) << r.out;
  EXPECT_TRUE(Has(r.out, "subgraph cluster_0")) << r.out;
  EXPECT_TRUE(Has(r.out, "subgraph cluster_1")) << r.out;
  EXPECT_TRUE(Has(r.out, "label=\"{history}\"")) << r.out;
  // Every edge joins two declared nodes.
  std::istringstream lines(r.out);
  std::set<std::string> nodes;
  std::string line;
  int edges = 0;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string a, arrow, b;
    words >> a >> arrow >> b;
    if (arrow == "[shape=box," || arrow == "[shape=record,") nodes.insert(a);
    if (arrow == "->") {
      ++edges;
      EXPECT_TRUE(nodes.count(a) && nodes.count(b.substr(0, b.size() - 1))) << line;
    }
  }
  // A tree of n nodes has n − 1 edges, so two windows give nodes = edges + 2.
  EXPECT_EQ(static_cast<int>(nodes.size()), edges + 2);  // a tree per window
}

// ---- render ----

TEST_F(WsctlTest, RenderDrawsEveryWindowAtItsStoredSizeOrTheGivenOne) {
  std::string const out = dir.File("studio.png");
  Result r = Run({"render", kStudioFile, out});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "wrote " + out)) << r.out;
  auto [w, h] = PngSize(out);
  // The client area of a 1600 x 1000 window.
  EXPECT_GT(w, 1500);
  EXPECT_LE(w, 1600);
  EXPECT_GT(h, 900);
  EXPECT_LE(h, 1000);

  Result sized =
      Run({"render", Write("rich.xml", RichDocument()), dir.File("rich.png"), "--size", "800x500"});
  EXPECT_EQ(sized.code, 0) << sized.err;
  EXPECT_LE(PngSize(dir.File("rich.png")).first, 800);
  EXPECT_GT(PngSize(dir.File("rich.png")).first, 700);
  // Every window after the first gets its own picture, with the window index added to the name,
  // here rich-1.png.
  EXPECT_GT(PngSize(dir.File("rich-1.png")).first, 0) << sized.out;
}

TEST_F(WsctlTest, RenderRefusesADamagedDocumentBadArgumentsAndAnUnwritablePicture) {
  PropList doc = Studio();
  doc.SetValue("MOX_Wrkspce", "9.9");
  Result refused = Run({"render", Write("old.xml", doc), dir.File("old.png")});
  EXPECT_EQ(refused.code, 1);
  EXPECT_TRUE(Has(refused.err, "error 102/23")) << refused.err;
  // A size that is too small, a size that is not a size, a non-PNG name and a missing output path
  // all exit 2.
  for (auto const& args :
       std::vector<std::vector<std::string>>{{"render", kStudioFile, dir.File("a.png"), "--size", "80x60"},
                                             {"render", kStudioFile, dir.File("a.png"), "--size", "wide"},
                                             {"render", kStudioFile, dir.File("a.jpg")},
                                             {"render", kStudioFile}}) {
    Result bad = Run(args);
    EXPECT_EQ(bad.code, 2) << args.back();
  }
  // Only the document and the two capture files remain, so no refused run left a picture behind.
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"old.xml", "stderr", "stdout"}));
  // A document may claim a window of any size; the tool draws none larger than an 8K screen.
  PropList huge = Studio();
  huge.GetSubList("TopLevelFrame-0")->SetValue("SzPos", std::vector<long>{0, 0, 16000, 16000});
  huge.GetSubList("TopLevelFrame-0")
      ->GetSubList("WinState")
      ->SetValue("NormalPos", std::vector<long>{0, 0, 16000, 16000});
  std::string const hugeFile = Write("huge.xml", huge);
  Result tooLarge = Run({"render", hugeFile, dir.File("huge.png")});
  EXPECT_EQ(tooLarge.code, 4);
  EXPECT_TRUE(Has(tooLarge.err, "is larger than the 7680 x 4320 drawn at most")) << tooLarge.err;
  EXPECT_FALSE(std::filesystem::exists(dir.File("huge.png")));
  EXPECT_EQ(Run({"render", hugeFile, dir.File("huge.png"), "--size", "1000x700"}).code, 0);
  // With --size 1000x700 the picture is 990 wide, again smaller than the size given.
  EXPECT_EQ(PngSize(dir.File("huge.png")).first, 990);
  Result unwritable = Run({"render", kStudioFile, dir.File("no/such/folder/a.png")});
  EXPECT_EQ(unwritable.code, 4);
  EXPECT_TRUE(Has(unwritable.err, "cannot draw " + dir.File("no/such/folder/a.png"))) << unwritable.err;
}

// ---- convert ----

TEST_F(WsctlTest, ConvertingToJsonAndBackGivesTheSameDocument) {
  // Both sources go to JSON and back; the loaded lists must be equal.
  for (std::string const& source : {kStudioFile, Write("rich.xml", RichDocument())}) {
    SCOPED_TRACE(source);
    Result json = Run({"convert", source, "--to", "json", "--output", dir.File("doc.json")});
    ASSERT_EQ(json.code, 0) << json.err;
    Result back = Run({"convert", dir.File("doc.json"), "--to", "xml", "--output", dir.File("back.xml")});
    ASSERT_EQ(back.code, 0) << back.err;
    PropList original, roundTrip;
    moxcore::proplist::utils::LoadPropList(source, original, true);
    moxcore::proplist::utils::LoadPropList(dir.File("back.xml"), roundTrip, true);
    EXPECT_TRUE(original == roundTrip);
    // The XML text is the same too, so the round trip changes nothing a diff could see.
    Result direct = Run({"convert", source, "--to", "xml"});
    EXPECT_EQ(direct.out, moxtest::ReadFileBytes(dir.File("back.xml")));
  }
}

// Values that plain JSON would lose or change: the largest 32-bit count, a whole real, NaN,
// negative infinity, a lone surrogate, bytes including a NUL, control characters, empty lists, a
// character outside the BMP, and a sublist whose key looks like a tag. The tag forms keep them
// apart, for example 3.0 stays a real through {"$real": 3.0}.
TEST_F(WsctlTest, TheJsonFormKeepsValuesThatPlainJsonCannot) {
  PropList doc;
  doc.SetValue("count", std::uint32_t{4294967295u});
  doc.SetValue("whole real", 3.0f);
  doc.SetValue("nan", std::numeric_limits<float>::quiet_NaN());
  doc.SetValue("minus inf", -std::numeric_limits<float>::infinity());
  doc.SetValue("lone surrogate", std::u16string(u"a\xD800z"));
  doc.SetValue("bytes", std::string("\xff\x00\x01", 3));
  doc.SetValue("control", "tab\there \"quoted\" \\ \x01");
  doc.SetValue("empty numbers", std::vector<long>{});
  doc.SetValue("wides", std::vector<std::u16string>{u"\U0001F3AC", u""});
  doc.NewSubList("looks tagged")->SetValue("$real", "not a real");
  doc.NewSubList("empty");
  Result json = Run({"convert", Write("odd.xml", doc), "--to", "json", "--output", dir.File("odd.json")});
  ASSERT_EQ(json.code, 0) << json.err;
  std::string const text = moxtest::ReadFileBytes(dir.File("odd.json"));
  EXPECT_TRUE(Has(text, "\"whole real\": {\"$real\": 3.0}")) << text;
  EXPECT_TRUE(Has(text, "\"looks tagged\": {\"$list\": {")) << text;
  ASSERT_EQ(Run({"convert", dir.File("odd.json"), "--to", "xml", "--output", dir.File("odd-back.xml")}).code,
            0);
  PropList back;
  moxcore::proplist::utils::LoadPropList(dir.File("odd-back.xml"), back, true);
  EXPECT_TRUE(back == doc);
}

// Each message is checked on stderr. In `{"a": 1} x` the x is the tenth character, so the error is
// at column 10. 4294967296 is one more than the largest count.
TEST_F(WsctlTest, DamagedJsonIsRefusedWithTheLineAndColumn) {
  struct Case {
    char const* json;
    char const* message;
  } const cases[] = {
      {"{\"a\": 1} x", "unexpected text after the end of the document (line 1, column 10)"},
      {"{\"a\": 1.5}", "a plain number is a count and must be whole"},
      {"{\"a\": 4294967296}", "a count must be a whole number from 0 to 4294967295"},
      {"{\"a\": 1,\n \"a\": 2}", "the key \"a\" appears twice (line 2, column 2)"},
      {"{\"a\": {\"$real\": 1, \"b\": 2}}", "a tagged value holds one member only"},
      {"{\"a\": {\"$numbers\": [1, \"x\"]}}", "a number was expected"},
      {"{\"a\": \"\\ud800\"}", "a text holds a lone surrogate"},
      {"{\"a\": [1]}", "a value must be a string, true, false, a whole number or an object"},
      {"{\"a\": \"open", "a string is not closed"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.json);
    Result r = Run({"convert", WriteText("bad.json", c.json), "--to", "xml"});
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(Has(r.err, c.message)) << r.err;
  }
}

TEST_F(WsctlTest, ConvertWritesNothingWhenItCannotWrite) {
  // An output folder that does not exist gives exit 4; an unknown format or a missing --to gives
  // exit 2.
  Result r = Run({"convert", kStudioFile, "--to", "json", "--output", dir.File("no/such/folder/out.json")});
  EXPECT_EQ(r.code, 4);
  EXPECT_TRUE(Has(r.err, "cannot write")) << r.err;
  EXPECT_EQ(Run({"convert", kStudioFile, "--to", "yaml"}).code, 2);
  EXPECT_EQ(Run({"convert", kStudioFile}).code, 2);
}

// ---- the command line ----

TEST_F(WsctlTest, EveryCommandExplainsItselfAndWrongCommandLinesAreExitTwo) {
  // Every command answers --help with exit 0, and its text begins with "usage: wsctl" and the
  // command's name.
  for (char const* command : {"validate", "print", "tree", "dot", "render", "convert", "version", "demo"}) {
    Result help = Run({command, "--help"});
    EXPECT_EQ(help.code, 0) << command;
    EXPECT_EQ(help.out.rfind(std::string("usage: wsctl ") + command, 0), 0u) << help.out;
  }
  Result overview = Run({"--help"});
  EXPECT_EQ(overview.code, 0);
  EXPECT_TRUE(Has(overview.out, "exit codes: 0 done, 1 the document is refused")) << overview.out;
  // No arguments, a missing file argument and an unknown option are all command-line errors, exit
  // 2.
  EXPECT_EQ(Run({}).code, 2);
  Result unknown = Run({"frobnicate"});
  EXPECT_EQ(unknown.code, 2);
  EXPECT_TRUE(Has(unknown.err, "unknown command \"frobnicate\"")) << unknown.err;
  EXPECT_EQ(Run({"validate"}).code, 2);
  EXPECT_EQ(Run({"tree", kStudioFile, "--colour"}).code, 2);
}

}  // namespace
