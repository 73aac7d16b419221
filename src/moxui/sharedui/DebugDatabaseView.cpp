/*
 * Lists the debug database's settings with their values as text, and sets or removes settings from
 * entries of the form "name = value".
 */
#include "moxui/sharedui/DebugDatabaseView.h"

#include "moxcore/debug/DebugDatabase.h"
#include "moxcore/utility/TextConversion.h"

namespace moxui::sharedui {

DebugDatabaseView::DebugDatabaseView() {
  UI_SetNodeID("DebugDatabaseView");
}

std::vector<ConsoleTableView::Row> DebugDatabaseView::GetRows() const {
  auto& db = moxcore::debug::DebugDatabase::Instance();
  std::vector<Row> rows;
  for (auto const& name : db.Names()) {
    moxcore::debug::DebugValue value;
    // Names whose value cannot be read are left out of the list.
    if (db.Get(name, value))
      rows.emplace_back(moxcore::UTF8to16(name), moxcore::UTF8to16(moxcore::debug::DebugDatabase::ToText(value)));
  }
  return rows;
}

std::u16string DebugDatabaseView::Apply(std::u16string const& line) {
  std::u16string name, value;
  if (!SplitAssignment(line, name, value)) return Usage();
  auto& db = moxcore::debug::DebugDatabase::Instance();
  std::string name8 = moxcore::UTF16to8(name);
  // An empty value removes the setting. The answer says whether the setting existed.
  if (value.empty()) return db.Remove(name8) ? u"Removed " + name + u"." : u"No setting " + name + u".";
  db.SetFromText(name8, moxcore::UTF16to8(value));
  return u"Set " + name + u".";
}

std::u16string DebugDatabaseView::Usage() const {
  return u"Type name = value to set, name = to remove.";
}

}  // namespace moxui::sharedui
