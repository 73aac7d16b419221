#include "moxui/ui/UI_Window.h"

namespace moxui::ui {

UI_Window::UI_Window() {
  UI_SetNodeID("UI_Window");
}

UI_Window::~UI_Window() = default;

void UI_Window::SetOwner(UI_Window* owner) {
  // An owner chain must not loop back to this window.
  for (UI_Window* w = owner; w; w = w->GetOwner())
    if (w == this) ThrowInvalidTypeConversion();
  mOwner.reset(owner);
}

}  // namespace moxui::ui
