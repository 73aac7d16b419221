#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "moxcore/proplist/PropList.h"
#include "moxworkspace/manager/Manager.h"
#include "moxworkspace/manager/MenuHelperBase.h"
#include "moxworkspace/manager/WorkspaceProviderBase.h"
#include "moxworkspace/persistence/WorkspaceBuilder.h"
#include "support/model/ManagerFoldersFixture.h"

namespace moxworkspace::test {

// Built-in layouts given by name (or, when localized, by localisation key), counting builder requests.
class TestBuiltIns : public ws::BuiltInWorkspaceProviderBase {
 public:
  struct Layout {
    std::u16string name;  // when localized: ignored, the key's translation is the name
    std::string key;
    std::function<std::unique_ptr<ws::WorkspaceBuilder>(ws::Workspace&)> make;
  };
  std::vector<Layout> layouts;
  bool localized = false;
  mutable int builderRequests = 0;

  void GetWorkspaces(std::vector<std::u16string>& names) const override;
  bool SupportsLocalizedWorkspaceNames() const override { return localized; }
  void GetWorkspaceStringKeys(std::list<std::string>& keys) const override;
  std::unique_ptr<ws::WorkspaceBuilder> CreateWorkspaceBuilder(std::u16string const& name,
                                                               ws::Workspace& workspace) const override;
};

// A file manager that writes down the files it set aside and how it reads and writes.
class TestManager : public ws::Manager {
 public:
  using ws::Manager::Manager;
  struct SetAside {
    std::u16string name, location, reason;
  };
  std::vector<SetAside> setAside;
  void NotifyWorkspaceSetAside(std::u16string const& name, std::u16string const& location,
                               std::u16string const& reason) override {
    setAside.push_back({name, location, reason});
  }
};

class RecordingMenuHelper : public ws::MenuHelperBase {
 public:
  std::vector<std::string> events;
  // When set, each new active workspace is written down with whether a switch was still loading.
  ws::ManagerBase* manager = nullptr;
  void RebuildMenu() override { events.push_back("Rebuild"); }
  void NewActiveWorkspace(std::u16string const& name) override;
};

// A headless workspace with a real, empty preferences folder in a fresh temporary folder; managers made
// by NewManager work on its "SavedWorkspaces", "ArchivedWorkspaces" and "WSMgrCfg", and on a system
// folder beside them.
class ManagerFixture : public ManagerFoldersFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A manager over the fixture's folders with the built-ins (and the system provider when asked),
  // initialized. Managers made earlier stay alive until the end of the test.
  TestManager& NewManager(bool withSystem = false, bool initialize = true);
  TestManager& Mgr() { return *mManagers.back(); }

  // The two built-ins "Editing" (one group: plain, hiding) and "Color" (plain beside state-saving).
  void UseDefaultBuiltIns();
  // The state text of every open panel, in order.
  std::vector<std::string> States();

  std::vector<std::string> Names(ws::ManagerBase const& manager) const;
  static std::vector<std::string> FilesIn(std::u16string const& folder);
  static void WriteBytes(std::u16string const& path, std::string const& bytes);
  // A workspace document named name holding one group of the given panel types.
  moxcore::proplist::PropList Document(std::u16string const& name, std::list<std::string> const& types);
  // Writes document as a file of the folder.
  static std::u16string WriteDocument(std::u16string const& folder, std::string const& fileName,
                                      moxcore::proplist::PropList const& document);
  moxcore::proplist::PropList Settings();
  // How many files of folder were opened while fn ran.
  static int OpensDuring(std::u16string const& folder, std::function<void()> const& fn);

  TestBuiltIns mBuiltIns;
  std::vector<std::unique_ptr<TestManager>> mManagers;
};

// A file's modification time in the settings' form.
std::string IsoTime(std::u16string const& path);

// Runs fn and answers the error code it raised in domain 102 (0 when it raised nothing).
long WorkspaceErrorOf(std::function<void()> const& fn);

}  // namespace moxworkspace::test
