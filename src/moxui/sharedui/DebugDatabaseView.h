#pragma once

#include "moxui/sharedui/ConsoleTableView.h"

namespace moxui::sharedui {

// The settings of the core debug database, by name, with their values. "name = value" stores a value
// (true/false, a number or text, as the database reads text); "name =" removes the setting.
class DebugDatabaseView : public ConsoleTableView {
 public:
  DebugDatabaseView();

 protected:
  std::vector<Row> GetRows() const override;
  std::u16string Apply(std::u16string const& line) override;
  std::u16string Usage() const override;
};

}  // namespace moxui::sharedui
