#pragma once

#include <cstdint>

namespace moxui::ui {

// The handle of a native window as the platform gives it; 0 is no window.
using PlatformWindow = std::uintptr_t;

// Native message numbers. They keep the values of the desktop system the library grew up on, so
// that code reacting to raw messages reads the same on every platform.
namespace msg {
inline constexpr unsigned kMove = 0x03;
inline constexpr unsigned kSize = 0x05;
inline constexpr unsigned kActivate = 0x06;
inline constexpr unsigned kSetFocus = 0x07;
inline constexpr unsigned kKillFocus = 0x08;
inline constexpr unsigned kEnable = 0x0A;
inline constexpr unsigned kPaint = 0x0F;
inline constexpr unsigned kClose = 0x10;
inline constexpr unsigned kShowWindow = 0x18;
inline constexpr unsigned kSettingChange = 0x1A;
inline constexpr unsigned kActivateApp = 0x1C;
inline constexpr unsigned kSetCursor = 0x20;
inline constexpr unsigned kNCActivate = 0x86;
inline constexpr unsigned kKeyDown = 0x100;
inline constexpr unsigned kKeyUp = 0x101;
inline constexpr unsigned kChar = 0x102;
inline constexpr unsigned kTimer = 0x113;
inline constexpr unsigned kMouseMove = 0x200;
inline constexpr unsigned kLButtonDown = 0x201;
inline constexpr unsigned kLButtonUp = 0x202;
inline constexpr unsigned kLButtonDblClk = 0x203;
inline constexpr unsigned kRButtonDown = 0x204;
inline constexpr unsigned kRButtonUp = 0x205;
inline constexpr unsigned kRButtonDblClk = 0x206;
inline constexpr unsigned kMButtonDown = 0x207;
inline constexpr unsigned kMButtonUp = 0x208;
inline constexpr unsigned kMButtonDblClk = 0x209;
inline constexpr unsigned kMouseWheel = 0x20A;
inline constexpr unsigned kCaptureChanged = 0x215;
inline constexpr unsigned kEnterSizeMove = 0x231;
inline constexpr unsigned kExitSizeMove = 0x232;
inline constexpr unsigned kMouseLeave = 0x2A3;
inline constexpr unsigned kDpiChanged = 0x2E0;
// Something dropped on the window from outside: lParam points to a ui::DropData (UI_DragDropHandler.h)
// for the length of the message; the result is 1 when a view took it.
inline constexpr unsigned kDropFiles = 0x233;
}  // namespace msg

// wParam flags of mouse messages: which buttons and modifiers are down.
namespace mk {
inline constexpr std::uintptr_t kLButton = 0x01;
inline constexpr std::uintptr_t kRButton = 0x02;
inline constexpr std::uintptr_t kShift = 0x04;
inline constexpr std::uintptr_t kControl = 0x08;
inline constexpr std::uintptr_t kMButton = 0x10;
inline constexpr std::uintptr_t kAlt = 0x20;  // not a native flag; the platform adds it for Alt
}  // namespace mk

// A raw platform message addressed to one native window, as the window's event function and
// UI_HandleOSEvent receive it. Mouse messages carry the client position as two signed 16-bit
// halves of lParam (x low, y high); key messages carry the key code in wParam and the modifier keys
// in lParam.
struct OS_Event {
  PlatformWindow window = 0;
  unsigned message = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
  std::intptr_t result = 0;
  // Set by a handler that consumed the message; the framework then does not handle it itself.
  bool handled = false;

  static std::intptr_t MakePointParam(long x, long y) {
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16) |
                                      static_cast<std::uint16_t>(x));
  }
  long GetX() const { return static_cast<std::int16_t>(static_cast<std::uint32_t>(lParam) & 0xFFFF); }
  long GetY() const { return static_cast<std::int16_t>((static_cast<std::uint32_t>(lParam) >> 16) & 0xFFFF); }
  // The signed wheel delta of a wheel message (high half of wParam).
  int GetWheelDelta() const { return static_cast<std::int16_t>((wParam >> 16) & 0xFFFF); }
};

}  // namespace moxui::ui
