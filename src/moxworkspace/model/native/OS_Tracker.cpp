#include "moxworkspace/model/native/OS_Tracker.h"

#include "moxui/ui/UI_NodeManager.h"

namespace moxworkspace::workspace {

namespace {
// The exclamation sound of the platform.
constexpr unsigned kExclamationBeep = 0x30;
}  // namespace

void OS_Tracker::WarningBeep() {
  if (moxui::ui::UI_NodeManager* manager = moxui::ui::UI_NodeManager::Get(false)) {
    manager->GetPlatform().Beep(kExclamationBeep);
  }
}

}  // namespace moxworkspace::workspace
