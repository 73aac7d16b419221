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

  // For a menu of a menu bar: answers the title under a global point (other than the open one), to
  // which the session then switches; -1 when none.
  void SetMenuBarSwitch(std::function<long(moxcore::geom::Point)> titleAt) { mTitleAt = std::move(titleAt); }
  long SwitchTo() const { return mSwitchTo; }

  static constexpr long kItemHeight = 22;
  static constexpr long kSeparatorHeight = 7;

 private:
  struct Level {
    utility::OS_Menu const* menu = nullptr;
    SDL_Window* window = nullptr;
    moxcore::geom::Rect rect;  // global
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
};

}  // namespace moxui::platform::sdl
