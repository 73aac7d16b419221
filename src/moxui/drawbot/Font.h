#pragma once

#include <string>

namespace moxui::drawbot {

// A font request: family name and size in pixels. The theme supplies the defaults
// (ui::GetFontName, ui::GetFontSize).
struct Font {
  std::string family = "Sans";
  double size = 12.0;
  bool bold = false;
  bool italic = false;

  bool operator==(Font const&) const = default;
};

}  // namespace moxui::drawbot
