#pragma once

#include <map>

#include "moxworkspace/sharedui/Tool.h"
#include "moxworkspace/sharedui/ToolPictureButton.h"

namespace moxworkspace::sharedui {

class ToolsTab;

// The index from tool and tool-button identifiers to the buttons and palettes that show them. The
// application adds each button to a palette through it, then finds tools by identifier. Asking for an
// identifier that is not in the map raises "Invalid tool map access." (108, 20).
class ToolMap {
 public:
  static constexpr long kErrorDomain = 108;
  static constexpr long kInvalidToolMapAccess = 20;
  static constexpr char kInvalidToolMapAccessKey[] =
      "$$$/moxworkspace/sharedui/Error/InvalidToolMapAccess=Invalid tool map access.";

  // Adds the button to the palette's row (AddItem) and records it and every tool it holds.
  void AddButtonToToolTab(ToolsTab* tab, ToolPictureButtonPtr const& button);
  // Empties the palette's row and forgets its buttons and their tools.
  void RemoveAllButtonsFromToolTab(ToolsTab* tab);

  ToolPtr GetToolFromToolID(long toolID) const;
  long GetToolIndexFromToolID(long toolID) const;
  ToolPictureButtonPtr GetToolButtonFromToolID(long toolID) const;
  long GetToolButtonIDFromToolID(long toolID) const;
  ToolPictureButtonPtr GetToolButtonFromToolButtonID(long buttonID) const;
  ToolsTab* GetToolsTabFromToolID(long toolID) const;
  ToolsTab* GetToolsTabFromToolButtonID(long buttonID) const;
  // Answers false for an unknown identifier instead of raising.
  bool IsToolButtonFromToolID(long toolID) const;

 private:
  struct ToolPlace {
    long index;
    ToolPictureButtonPtr button;
    ToolsTab* tab;
  };
  struct ButtonPlace {
    ToolPictureButtonPtr button;
    ToolsTab* tab;
  };
  ToolPlace const& FindTool(long toolID) const;
  ButtonPlace const& FindButton(long buttonID) const;

  std::map<long, ToolPlace> mTools;
  std::map<long, ButtonPlace> mButtons;
};

}  // namespace moxworkspace::sharedui
