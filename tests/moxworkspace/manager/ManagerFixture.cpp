/*
 * Helpers for the manager tests: a built-in provider that counts builder requests, a menu helper
 * that records its calls, and a fixture that creates managers over temporary folders. The fixture
 * also writes workspace documents and raw bytes, lists folders and counts file opens through
 * inotify. SetUp creates the folders after the base fixture's setup, and TearDown destroys the
 * managers before it clears translations and removes the folders.
 */
#include "ManagerFixture.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <fstream>
#include <sstream>

#include "moxcore/config/Error.h"
#include "moxcore/config/Localizer.h"
#include "moxcore/filesupport/Dir.h"
#include "moxcore/filesupport/File.h"
#include "moxcore/utility/TextConversion.h"
#include "moxworkspace/manager/WorkspaceDirs.h"
#include "moxworkspace/persistence/FrameBuilder.h"
#include "moxworkspace/persistence/SplitterBuilder.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"

namespace moxworkspace::test {

namespace fs = std::filesystem;
using moxcore::proplist::PropList;

// Names are appended in the order of layouts, translated from the key when localized, so index i
// of a freshly filled list matches layouts[i].
void TestBuiltIns::GetWorkspaces(std::vector<std::u16string>& names) const {
  for (Layout const& layout : layouts)
    names.push_back(localized ? moxcore::config::Localizer::Get().Localize(layout.key) : layout.name);
}

void TestBuiltIns::GetWorkspaceStringKeys(std::list<std::string>& keys) const {
  for (Layout const& layout : layouts) keys.push_back(layout.key);
}

// Every call is counted, found or not. The first layout with the requested name and a maker builds
// the workspace. A name that matches nothing, or matches only layouts without a maker, gives null.
std::unique_ptr<ws::WorkspaceBuilder> TestBuiltIns::CreateWorkspaceBuilder(std::u16string const& name,
                                                                           ws::Workspace& workspace) const {
  ++builderRequests;
  std::vector<std::u16string> names;
  GetWorkspaces(names);
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name && layouts[i].make) return layouts[i].make(workspace);
  }
  return nullptr;
}

void RecordingMenuHelper::NewActiveWorkspace(std::u16string const& name) {
  events.push_back("Active " + moxcore::UTF16to8(name) +
                   (manager != nullptr && manager->CheckWorkspaceLoading() ? " (loading)" : ""));
}

// Boost's ISO text separates fractional seconds with a dot; the first dot is turned into a comma
// to match the settings' form.
std::string IsoTime(std::u16string const& path) {
  std::string text = boost::posix_time::to_iso_string(moxcore::filesupport::File(path).Modified());
  if (auto dot = text.find('.'); dot != std::string::npos) text[dot] = ',';
  return text;
}

// An error in domain 102 answers its code. An error of another domain fails the expectation and
// answers the negated code, so it cannot equal an expected positive code. Exceptions of other
// types pass through to the caller.
long WorkspaceErrorOf(std::function<void()> const& fn) {
  try {
    fn();
  } catch (moxcore::config::Error const& error) {
    EXPECT_EQ(error.Domain(), 102) << error.what();
    return error.Domain() == 102 ? error.Code() : -error.Code();
  }
  return 0;
}

// ASSERT_NO_FATAL_FAILURE ends SetUp when folder creation failed fatally, so gtest skips the test
// body.
void ManagerFixture::SetUp() {
  PersistenceFixture::SetUp();
  ASSERT_NO_FATAL_FAILURE(CreateManagerFolders("mox-manager"));
}

void ManagerFixture::TearDown() {
  // The managers go first, while their folders still exist. Translations are cleared so that those
  // added by one test do not reach the next.
  mManagers.clear();
  moxcore::config::Localizer::Get().ClearTranslations();
  RemoveManagerFolders();
  PersistenceFixture::TearDown();
}

TestManager& ManagerFixture::NewManager(bool withSystem, bool initialize) {
  // The vector holds unique_ptrs, so growing it moves no TestManager, and references handed out
  // earlier stay valid until TearDown.
  mManagers.push_back(std::make_unique<TestManager>(Ws(), mUser, mArchive, mSettingsFile, &mBuiltIns,
                                                    withSystem ? &mSystemProvider : nullptr, true));
  if (initialize) mManagers.back()->Initialize();
  return *mManagers.back();
}

void ManagerFixture::UseDefaultBuiltIns() {
  mBuiltIns.layouts = {
      {u"Editing", "$$$/test/Editing=Editing",
       [](ws::Workspace& w) {
         return GroupsBuilder(w, {{kPlainPanel, kHidingPanel}});
       }},
      {u"Color", "$$$/test/Color=Color",
       [](ws::Workspace& w) {
         return GroupsBuilder(w, {{kPlainPanel}, {kStateSavingPanel}});
       }},
  };
}

std::vector<std::string> ManagerFixture::States() {
  std::vector<std::string> states;
  for (ws::TabPanel* panel : OpenPanels()) {
    auto* test = dynamic_cast<TestPanel*>(panel);
    states.push_back(test != nullptr ? test->state : "?");
  }
  return states;
}

std::vector<std::string> ManagerFixture::Names(ws::ManagerBase const& manager) const {
  std::vector<std::u16string> names;
  manager.GetWorkspaces(names);
  std::vector<std::string> out;
  for (auto const& name : names) out.push_back(moxcore::UTF16to8(name));
  return out;
}

std::vector<std::string> ManagerFixture::FilesIn(std::u16string const& folder) {
  std::vector<std::string> names;
  // With the error_code overload, a missing folder yields an empty list instead of an exception.
  std::error_code error;
  for (auto const& entry : fs::directory_iterator(moxcore::UTF16to8(folder), error))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void ManagerFixture::WriteBytes(std::u16string const& path, std::string const& bytes) {
  std::ofstream out(moxcore::UTF16to8(path), std::ios::binary | std::ios::trunc);
  out << bytes;
}

PropList ManagerFixture::Document(std::u16string const& name, std::list<std::string> const& types) {
  // The live arrangement is saved first and restored at the end, so making a document leaves the
  // workspace as it was.
  PropList before = Save();
  GroupsBuilder(Ws(), {types})->BuildWorkspace();
  PropList document = Save(name);
  ws::RestoreWorkspace(Ws(), before, true, true, false);
  return document;
}

std::u16string ManagerFixture::WriteDocument(std::u16string const& folder, std::string const& fileName,
                                             PropList const& document) {
  std::u16string path = folder + u"/" + moxcore::UTF8to16(fileName);
  moxcore::proplist::utils::SavePropList(path, document);
  return path;
}

PropList ManagerFixture::Settings() {
  PropList settings;
  moxcore::proplist::utils::LoadPropList(mSettingsFile, settings, false);
  return settings;
}

int ManagerFixture::OpensDuring(std::u16string const& folder, std::function<void()> const& fn) {
  // The descriptor is non-blocking, so read stops returning data once the queued events are
  // drained, and the loop ends.
  int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  EXPECT_GE(fd, 0);
  EXPECT_GE(::inotify_add_watch(fd, moxcore::UTF16to8(folder).c_str(), IN_OPEN), 0);
  fn();
  int opens = 0;
  // Each inotify event is a fixed header followed by len bytes of name, so the inner loop advances
  // by both. alignas makes the cast at the buffer's start valid.
  alignas(inotify_event) char buffer[8192];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    for (char* p = buffer; p < buffer + n;) {
      auto* event = reinterpret_cast<inotify_event*>(p);
      // Events without a name are the folder itself being listed.
      if (event->len > 0) ++opens;
      p += sizeof(inotify_event) + event->len;
    }
  }
  ::close(fd);
  return opens;
}

}  // namespace moxworkspace::test
