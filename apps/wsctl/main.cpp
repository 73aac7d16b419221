// wsctl: a command-line tool over workspace documents.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "moxcore/config/Error.h"
#include "moxcore/filesupport/Dir.h"
#include "moxcore/filesupport/FileUtils.h"
#include "moxcore/proplist/PropList.h"
#include "moxcore/proplist/PropListPrinter.h"
#include "moxcore/utility/TextConversion.h"

namespace {

using moxcore::proplist::PropList;
using moxcore::proplist::PropListPrinter;

int Usage() {
  std::fprintf(stderr,
               "usage: wsctl version\n"
               "       wsctl print FILE      print a property list file as a tree\n"
               "       wsctl demo OUTDIR     write a sample property list into OUTDIR and read it back\n");
  return 2;
}

int Print(char const* path) {
  PropList list;
  try {
    moxcore::proplist::utils::LoadPropList(std::string(path), list, true);
  } catch (std::exception const& e) {
    std::fprintf(stderr, "wsctl: %s\n", e.what());
    return 1;
  }
  std::fputs(PropListPrinter::Print(list).c_str(), stdout);
  return 0;
}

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
    moxcore::filesupport::Dir dir(moxcore::UTF8to16(outDir));
    dir.Create();
    std::u16string path;
    moxcore::filesupport::FileUtils::BuildPathSpec(dir, u"demo-workspace.xml", path);
    PropList doc = SampleWorkspace();
    moxcore::proplist::utils::SavePropList(path, doc);
    PropList back;
    moxcore::proplist::utils::LoadPropList(path, back, true);
    std::fputs(PropListPrinter::Print(back).c_str(), stdout);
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
  if (argc < 2) return Usage();
  std::string cmd = argv[1];
  if (cmd == "version") {
    std::printf("wsctl 2.0.0\n");
    return 0;
  }
  if (cmd == "print" && argc == 3) return Print(argv[2]);
  if (cmd == "demo" && argc == 3) return Demo(argv[2]);
  return Usage();
}
