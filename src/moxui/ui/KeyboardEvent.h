#pragma once

namespace moxui::ui {

// Modifier-key flags as GetCurrentModKeys and the events report them.
namespace ModKeys {
inline constexpr unsigned kShift = 1;
inline constexpr unsigned kAlt = 2;
inline constexpr unsigned kControl = 4;
inline constexpr unsigned kMeta = 8;
}  // namespace ModKeys

// Key codes: the virtual-key numbering of the native layer, letters and digits as their upper-case
// ASCII codes.
namespace Keys {
inline constexpr long kBackspace = 0x08;
inline constexpr long kTab = 0x09;
inline constexpr long kReturn = 0x0D;
inline constexpr long kShift = 0x10;
inline constexpr long kControl = 0x11;
inline constexpr long kAlt = 0x12;
inline constexpr long kEscape = 0x1B;
inline constexpr long kSpace = 0x20;
inline constexpr long kPageUp = 0x21;
inline constexpr long kPageDown = 0x22;
inline constexpr long kEnd = 0x23;
inline constexpr long kHome = 0x24;
inline constexpr long kLeft = 0x25;
inline constexpr long kUp = 0x26;
inline constexpr long kRight = 0x27;
inline constexpr long kDown = 0x28;
inline constexpr long kDelete = 0x2E;
inline constexpr long kF1 = 0x70;
}  // namespace Keys

enum class KeyAction { kDown, kUp, kChar };

// One key event: the key code, the platform's own code of the key, the modifier keys held, and for
// kChar the character typed.
class KeyboardEvent {
 public:
  KeyboardEvent() = default;
  KeyboardEvent(KeyAction action, long key, long osCode, unsigned modKeys, char16_t ch = 0,
                bool repeat = false)
      : mAction(action), mKey(key), mOSCode(osCode), mModKeys(modKeys), mChar(ch), mRepeat(repeat) {}

  KeyAction GetAction() const { return mAction; }
  long GetKey() const { return mKey; }
  long GetOSCode() const { return mOSCode; }
  unsigned GetModKey() const { return mModKeys; }
  unsigned GetModKeys() const { return mModKeys; }
  char16_t GetChar() const { return mChar; }
  bool IsRepeat() const { return mRepeat; }
  bool IsDown() const { return mAction == KeyAction::kDown; }

 private:
  KeyAction mAction = KeyAction::kDown;
  long mKey = 0;
  long mOSCode = 0;
  unsigned mModKeys = 0;
  char16_t mChar = 0;
  bool mRepeat = false;
};

}  // namespace moxui::ui
