#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "moxui/drawbot/Color.h"

namespace moxui::ui {

// Colour numbers of the theme. The library's views ask for the numbered colours; the framework's
// own controls use the named ones below.
namespace theme {
inline constexpr int kTouchContainerBorder = 177;  // frame around a touch container
inline constexpr int kPanelBackground = 277;       // panel and bar ground, gripper face, tab strip base line
inline constexpr int kFrameBorder = 284;           // edge of a panel group without keyboard focus
inline constexpr int kFrameBorderFocused = 290;    // edge of the panel group with keyboard focus
inline constexpr int kWindowBackground = 293;      // gaps between groups, empty window
inline constexpr int kBarGradientTop = 295;        // border bars: top of the gradient
inline constexpr int kBarGradientBottom = 296;     // border bars: bottom of the gradient

inline constexpr int kTabWellBackground = 300;
inline constexpr int kTabFace = 301;
inline constexpr int kTabFaceHover = 302;
inline constexpr int kTabFaceFront = 303;
inline constexpr int kTabText = 304;
inline constexpr int kTabTextFront = 305;
inline constexpr int kTabCloseHover = 306;
inline constexpr int kTabSeparator = 307;
inline constexpr int kText = 310;
inline constexpr int kTextDisabled = 311;
inline constexpr int kEditBackground = 312;
inline constexpr int kEditBorder = 313;
inline constexpr int kEditBorderFocused = 314;
inline constexpr int kCaret = 315;
inline constexpr int kSelection = 316;
inline constexpr int kButtonFace = 320;
inline constexpr int kButtonFaceHover = 321;
inline constexpr int kButtonFacePressed = 322;
inline constexpr int kButtonBorder = 323;
inline constexpr int kPopupFace = 324;
inline constexpr int kMenuBackground = 325;
inline constexpr int kMenuHighlight = 326;
inline constexpr int kDivider = 327;
inline constexpr int kGripperDots = 328;
inline constexpr int kUnknown = -1;
}  // namespace theme

// The process-wide look: numbered colours, the theme's brightness, the interface font and the kind
// of icons. The default is a dark theme for media applications; hosts may change colours at run
// time, which tells every registered theme-changed function.
class Theme {
 public:
  static Theme& Get();

  drawbot::Color GetColor(int key) const;
  void SetColor(int key, drawbot::Color const& color);
  bool HasColor(int key) const;

  // From 0 (darkest) to 1 (lightest); the default dark theme is 0.2.
  static double GetBrightness();
  // Stores the brightness (clamped to 0..1) and re-derives the neutral colours from it.
  void SetBrightness(double brightness);

  std::string GetFontName(int key) const;
  double GetFontSize(int key) const;
  void SetFont(std::string name, double size);

  // 1 for the normal icon set, 2 for the icon set of dark themes (image names take "_D").
  int GetIconType() const { return mIconType; }
  void SetIconType(int type);

  // Calls every installed theme-changed function.
  void NotifyChanged();

  // Returns the theme to its defaults and forgets installed functions; the workspace calls it when it
  // goes away.
  static void Terminate();

  using ChangedFunction = std::function<void()>;
  // Keeps f installed while the returned handle (or a copy) lives.
  std::shared_ptr<void> InstallChangedFunction(ChangedFunction f);

 private:
  Theme();
  void ResetDefaults();

  std::map<int, drawbot::Color> mColors;
  std::map<int, drawbot::Color> mOverrides;  // colours set by the host, kept over brightness changes
  double mBrightness = 0.2;
  std::string mFontName;
  double mFontSize = 12.0;
  int mIconType = 2;
  // Set while a reset leaves the fonts as they were: text measurements stay valid.
  bool mKeepMeasurements = false;
  std::map<long, ChangedFunction> mChanged;
  long mNextChangedId = 1;
};

drawbot::Color GetColor(int key);
std::string GetFontName(int key = 0);
double GetFontSize(int key = 0);
int GetIconType();
// Installs f as a theme-changed function; it stays installed while the returned handle lives.
std::shared_ptr<void> InstallThemeChangedFunction(std::function<void()> f);

}  // namespace moxui::ui
