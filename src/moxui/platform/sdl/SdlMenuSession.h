#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

#include "moxcore/geom/Rect.h"
#include "moxui/platform/sdl/SdlPlatform.h"

namespace moxui::utility {
class OS_Menu;
}

namespace moxui::platform::sdl {

// One popup menu on screen, with its cascading sub-menus, run modally: the pointer and the arrow,
// Return and Escape keys choose or dismiss; a press outside dismisses and is swallowed.
class SdlMenuSession : public ModalClient {
 public:
  // The menu opens below anchor (or at point for a context menu), kept inside the work area.
  SdlMenuSession(SdlPlatform& platform, utility::OS_Menu const& menu, moxcore::geom::Rect const& anchor,
                 moxcore::geom::Point point, bool contextMenu);
  ~SdlMenuSession() override;
  SdlMenuSession(SdlMenuSession const&) = delete;
  SdlMenuSession& operator=(SdlMenuSession const&) = delete;

  bool OnEvent(SDL_Event const& event) override;
  bool Done() const override { return mDone; }
  // The chosen command, 0 when dismissed.
  long Result() const { return mResult; }

  // For a menu of a menu bar: answers the title under a global point (-1 when none); the session
  // switches to another title the pointer moves or presses on. ownTitle is the open menu's title; a
  // press on it closes the menu, unless the menu was opened by the pointer moving onto that title
  // (the press then only finishes the move to it).
  void SetMenuBarSwitch(std::function<long(moxcore::geom::Point)> titleAt, long ownTitle, bool openedByMove) {
    mTitleAt = std::move(titleAt);
    mOwnTitle = ownTitle;
    mOpenedByMove = openedByMove;
  }
  // Whether the last switch came from a pointer move (not a press or a key).
  bool SwitchedByMove() const { return mSwitchedByMove; }
  long SwitchTo() const { return mSwitchTo; }
  // For a menu of a menu bar: answers the title step (+1 right, -1 left) titles away from the open one,
  // to which Right and Left switch when they have nothing to open or close inside the menu.
  void SetMenuBarStep(std::function<long(int)> titleBeside) { mTitleBeside = std::move(titleBeside); }
  // Whether the session was switched away by the keyboard (the next menu then opens with its first
  // item chosen, as this one did).
  bool SwitchedByKeyboard() const { return mSwitchedByKeyboard; }
  // Chooses the first item, as a menu opened from the keyboard does.
  void SelectFirst() { MoveHot(1); }

  static constexpr long kItemHeight = 22;
  static constexpr long kSeparatorHeight = 7;

 private:
  struct Level {
    utility::OS_Menu const* menu = nullptr;
    SDL_Window* window = nullptr;
    moxcore::geom::Rect rect;                // global
    std::vector<moxcore::geom::Rect> items;  // local
    long hot = -1;
  };

  void Open(utility::OS_Menu const& menu, moxcore::geom::Rect const& anchor, bool beside);
  void CloseAbove(size_t depth);
  void Draw(Level& level);
  // The level and item under a global point; false when the point is over no menu.
  bool Hit(moxcore::geom::Point global, size_t& level, long& item) const;
  void SetHot(size_t level, long item, bool openSub);
  void Activate(size_t level, long item);
  void Finish(long result);
  void MoveHot(int step);

  SdlPlatform& mPlatform;
  std::vector<Level> mLevels;
  bool mDone = false;
  long mResult = 0;
  long mSwitchTo = -1;
  std::function<long(moxcore::geom::Point)> mTitleAt;
  std::function<long(int)> mTitleBeside;
  bool mSwitchedByKeyboard = false;
  bool mSwitchedByMove = false;
  bool mOpenedByMove = false;
  long mOwnTitle = -1;
};

}  // namespace moxui::platform::sdl
