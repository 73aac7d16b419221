#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "moxcore/geom/Rect.h"
#include "moxui/platform/sdl/SdlPlatform.h"

namespace moxui::platform::sdl {

// A modal dialog of our own drawing: a caption, the message, a text field for input boxes and file
// requests, and a row of buttons. Return presses the default (first) button, Escape dismisses.
class SdlDialog : public ModalClient {
 public:
  // Centred over the rectangle given (the owner window, else the work area).
  SdlDialog(SdlPlatform& platform, DialogRequest const& request, moxcore::geom::Rect const& over);
  ~SdlDialog() override;
  SdlDialog(SdlDialog const&) = delete;
  SdlDialog& operator=(SdlDialog const&) = delete;

  bool OnEvent(SDL_Event const& event) override;
  bool Done() const override { return mDone; }
  DialogAnswer Answer() const { return mAnswer; }

 private:
  bool HasTextField() const;
  void Draw();
  void Press(long button);
  moxcore::geom::Point Local(Uint32 windowID, int x, int y) const;

  SdlPlatform& mPlatform;
  DialogRequest mRequest;
  std::vector<std::u16string> mButtons;
  long mImpliedCancel = -1;  // a Cancel button we added, which answers as a dismissal
  std::u16string mText;
  SDL_Window* mWindow = nullptr;
  moxcore::geom::Rect mRect;
  moxcore::geom::Rect mField;
  std::vector<moxcore::geom::Rect> mButtonRects;
  long mPressed = -1;
  bool mDone = false;
  DialogAnswer mAnswer;
};

}  // namespace moxui::platform::sdl
