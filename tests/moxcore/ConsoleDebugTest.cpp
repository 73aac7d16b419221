/*
 * Tests the command registry and the debug database through their process-wide Instance objects:
 * registering, running and removing console commands, typed settings with a generation counter,
 * cached settings and debug categories. Because the instances are shared, whatever one test leaves
 * registered or set is still there for the tests that run after it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "moxcore/console/CommandRegistry.h"
#include "moxcore/debug/DebugDatabase.h"

using moxcore::console::CommandArgs;
using moxcore::console::CommandRegistry;
using moxcore::debug::DebugDatabase;
using moxcore::debug::DebugSetting;

namespace {

TEST(CommandRegistry, RegisterRunListAndUnregister) {
  auto& reg = CommandRegistry::Instance();
  ASSERT_TRUE(reg.RegisterCommand("test.echo", "Repeats its arguments.",
                                  [](CommandArgs const& args, std::string& out) {
                                    for (auto const& a : args) out += "[" + a + "]";
                                  }));
  // A second registration under the same name is refused, and the first command stays: the later
  // calls still echo.
  EXPECT_FALSE(reg.RegisterCommand("test.echo", "again", [](CommandArgs const&, std::string&) {}));
  std::string out;
  // The line is split into arguments, where double quotes keep "two words" together and a
  // backslash keeps the space in "three four", which gives three arguments.
  EXPECT_TRUE(reg.ExecuteLine("test.echo one \"two words\" three\\ four", out));
  EXPECT_EQ(out, "[one][two words][three four]");
  out.clear();
  EXPECT_TRUE(reg.Execute("test.echo", {"x"}, out));
  EXPECT_EQ(out, "[x]");
  // Both an unknown name and a line with nothing but spaces answer false.
  EXPECT_FALSE(reg.ExecuteLine("test.nothing", out));
  EXPECT_FALSE(reg.ExecuteLine("   ", out));
  auto list = reg.ListCommands();
  auto it = std::find_if(list.begin(), list.end(), [](auto const& c) { return c.name == "test.echo"; });
  ASSERT_NE(it, list.end());
  EXPECT_EQ(it->help, "Repeats its arguments.");
  EXPECT_TRUE(reg.UnregisterCommand("test.echo"));
  EXPECT_FALSE(reg.UnregisterCommand("test.echo"));
  EXPECT_FALSE(reg.Execute("test.echo", {}, out));
}

// The command removes itself while it is running; the call still answers true, its output is kept,
// and the name is gone afterwards.
TEST(CommandRegistry, ACommandMayUnregisterItself) {
  auto& reg = CommandRegistry::Instance();
  reg.RegisterCommand("test.once", "", [&reg](CommandArgs const&, std::string& out) {
    out = "bye";
    reg.UnregisterCommand("test.once");
  });
  std::string out;
  EXPECT_TRUE(reg.Execute("test.once", {}, out));
  EXPECT_EQ(out, "bye");
  EXPECT_FALSE(reg.HasCommand("test.once"));
}

TEST(DebugDatabase, DefaultsFormsAndGeneration) {
  auto& db = DebugDatabase::Instance();
  EXPECT_EQ(db.GetLong("test.interval", 100), 100);
  auto gen = db.Generation();
  db.SetLong("test.interval", 250);
  EXPECT_NE(db.Generation(), gen);
  EXPECT_EQ(db.GetLong("test.interval", 100), 250);
  EXPECT_EQ(db.GetDouble("test.interval", 1.0), 250.0);
  // Reading a setting in a form other than the one it was stored in answers the default.
  EXPECT_FALSE(db.GetBool("test.interval", false)) << "another form answers the default";
  gen = db.Generation();
  db.SetLong("test.interval", 250);
  EXPECT_NE(db.Generation(), gen) << "every write counts, even of the same value";
  // Each text value comes back in the form it reads as: "true" as a bool, "0.5" as a double,
  // anything else as a string.
  db.SetFromText("test.flag", "true");
  db.SetFromText("test.ratio", "0.5");
  db.SetFromText("test.name", "left pane");
  EXPECT_TRUE(db.GetBool("test.flag", false));
  EXPECT_EQ(db.GetDouble("test.ratio", 0), 0.5);
  EXPECT_EQ(db.GetString("test.name", ""), "left pane");
  gen = db.Generation();
  // Removing a setting also changes the generation, and the setting then answers its default
  // again.
  EXPECT_TRUE(db.Remove("test.name"));
  EXPECT_NE(db.Generation(), gen);
  EXPECT_EQ(db.GetString("test.name", "gone"), "gone");
}

// The cached setting sees the write of 40, and after the removal it goes back to its own default
// of 100.
TEST(DebugDatabase, CachedSettingRereadsOnlyAfterAWrite) {
  auto& db = DebugDatabase::Instance();
  DebugSetting<long> interval("test.cached", 100);
  EXPECT_EQ(interval.Get(), 100);
  db.SetLong("test.cached", 40);
  EXPECT_EQ(interval.Get(), 40);
  db.Remove("test.cached");
  EXPECT_EQ(interval.Get(), 100);
}

TEST(DebugDatabase, CategoriesGiveTheirInformation) {
  auto& db = DebugDatabase::Instance();
  int calls = 0;
  // The callback runs on every request, so the count rises from one query to the next.
  db.RegisterCategory("Test Category", [&] { return "calls " + std::to_string(++calls); });
  auto cats = moxcore::debug::GetDebugMonitorCategories();
  EXPECT_TRUE(std::is_sorted(cats.begin(), cats.end()));
  EXPECT_NE(std::find(cats.begin(), cats.end(), "Test Category"), cats.end());
  EXPECT_EQ(moxcore::debug::GetDebugInformation("Test Category"), "calls 1");
  EXPECT_EQ(moxcore::debug::GetDebugInformation("Test Category"), "calls 2");
  db.SetLong("test.shown", 7);
  // The built-in "Debug Database" category lists the settings as "name = value".
  EXPECT_NE(moxcore::debug::GetDebugInformation("Debug Database").find("test.shown = 7"), std::string::npos);
  EXPECT_TRUE(db.UnregisterCategory("Test Category"));
  EXPECT_EQ(moxcore::debug::GetDebugInformation("Test Category"), "");
  // Removed so that the setting does not stay behind in the shared database.
  db.Remove("test.shown");
}

}  // namespace
