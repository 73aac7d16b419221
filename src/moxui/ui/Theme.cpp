#include "moxui/ui/Theme.h"

#include "moxui/drawbot/TextLayout.h"

#include <algorithm>

namespace moxui::ui {

namespace {

using drawbot::Color;

Color Grey(double level, double alpha = 1.0) {
  level = std::clamp(level, 0.0, 1.0);
  return {level, level, level, alpha};
}

// Neutral colours are offsets from a ground grey that follows the brightness, so that the whole
// palette keeps its contrasts from the darkest to the lightest setting.
struct NeutralEntry {
  int key;
  double offset;
};
constexpr NeutralEntry kNeutrals[] = {
    {theme::kTouchContainerBorder, -0.11},
    {theme::kPanelBackground, 0.0},
    {theme::kFrameBorder, -0.08},
    {theme::kWindowBackground, -0.09},
    {theme::kBarGradientTop, 0.05},
    {theme::kBarGradientBottom, -0.02},
    {theme::kTabWellBackground, -0.05},
    {theme::kTabFace, -0.02},
    {theme::kTabFaceHover, 0.03},
    {theme::kTabFaceFront, 0.0},
    {theme::kTabCloseHover, 0.14},
    {theme::kTabSeparator, -0.08},
    {theme::kEditBackground, -0.08},
    {theme::kEditBorder, -0.12},
    {theme::kButtonFace, 0.06},
    {theme::kButtonFaceHover, 0.10},
    {theme::kButtonFacePressed, -0.04},
    {theme::kButtonBorder, -0.10},
    {theme::kPopupFace, 0.04},
    {theme::kMenuBackground, 0.02},
    {theme::kDivider, -0.08},
    {theme::kGripperDots, 0.20},
};

constexpr std::uint32_t kAccent = 0x2D8CEB;

}  // namespace

Theme& Theme::Get() {
  static Theme theme;
  return theme;
}

Theme::Theme() {
  ResetDefaults();
}

void Theme::ResetDefaults() {
  mOverrides.clear();
  mBrightness = 0.2;
  mFontName = "DejaVu Sans";
  mFontSize = 12.0;
  mIconType = 2;
  SetBrightness(mBrightness);
}

drawbot::Color Theme::GetColor(int key) const {
  auto o = mOverrides.find(key);
  if (o != mOverrides.end()) return o->second;
  auto it = mColors.find(key);
  // An unknown number gets the ground colour: a view asking for a colour never draws garbage.
  if (it == mColors.end()) return mColors.at(theme::kPanelBackground);
  return it->second;
}

void Theme::SetColor(int key, drawbot::Color const& color) {
  mOverrides[key] = color;
  NotifyChanged();
}

bool Theme::HasColor(int key) const {
  return mOverrides.count(key) || mColors.count(key);
}

double Theme::GetBrightness() {
  return Get().mBrightness;
}

void Theme::SetBrightness(double brightness) {
  mBrightness = std::clamp(brightness, 0.0, 1.0);
  double ground = 0.06 + 0.7 * mBrightness;
  bool dark = ground < 0.5;
  for (NeutralEntry const& e : kNeutrals) mColors[e.key] = Grey(ground + e.offset);
  Color accent = Color::FromRGB(kAccent);
  mColors[theme::kFrameBorderFocused] = accent;
  mColors[theme::kEditBorderFocused] = accent;
  mColors[theme::kMenuHighlight] = accent;
  mColors[theme::kSelection] = Color::FromRGB(kAccent, 0.5);
  mColors[theme::kText] = Grey(dark ? 0.80 : 0.10);
  mColors[theme::kCaret] = Grey(dark ? 0.90 : 0.05);
  mColors[theme::kTextDisabled] = Grey(dark ? 0.45 : 0.55);
  mColors[theme::kTabText] = Grey(dark ? 0.62 : 0.30);
  mColors[theme::kTabTextFront] = Grey(dark ? 0.92 : 0.02);
  mIconType = dark ? 2 : 1;
  NotifyChanged();
}

std::string Theme::GetFontName(int) const {
  return mFontName;
}
double Theme::GetFontSize(int key) const {
  return key == 1 ? mFontSize - 1 : mFontSize;
}

void Theme::SetFont(std::string name, double size) {
  if (!name.empty()) mFontName = std::move(name);
  if (size > 0) mFontSize = size;
  NotifyChanged();
}

void Theme::SetIconType(int type) {
  mIconType = type == 2 ? 2 : 1;
  NotifyChanged();
}

void Theme::NotifyChanged() {
  // Fonts or their look may have changed: text is measured afresh.
  if (!mKeepMeasurements) drawbot::TextLayout::ForgetMeasurements();
  // Copy first: a function may install or drop registrations while it runs.
  auto functions = mChanged;
  for (auto& [id, f] : functions) {
    if (mChanged.count(id) && f) f();
  }
}

void Theme::Terminate() {
  Theme& t = Get();
  t.mChanged.clear();
  // Text measurements are kept per font and scale; a framework that is started again with the fonts it
  // had (a host that restarts its interface, or one test after another) keeps what it measured.
  std::string const fontName = t.mFontName;
  double const fontSize = t.mFontSize;
  t.mKeepMeasurements = true;
  t.ResetDefaults();
  t.mKeepMeasurements = false;
  if (t.mFontName != fontName || t.mFontSize != fontSize) drawbot::TextLayout::ForgetMeasurements();
}

std::shared_ptr<void> Theme::InstallChangedFunction(ChangedFunction f) {
  long id = mNextChangedId++;
  mChanged[id] = std::move(f);
  return std::shared_ptr<void>(nullptr, [id](void*) { Get().mChanged.erase(id); });
}

drawbot::Color GetColor(int key) {
  return Theme::Get().GetColor(key);
}
std::string GetFontName(int key) {
  return Theme::Get().GetFontName(key);
}
double GetFontSize(int key) {
  return Theme::Get().GetFontSize(key);
}
int GetIconType() {
  return Theme::Get().GetIconType();
}
std::shared_ptr<void> InstallThemeChangedFunction(std::function<void()> f) {
  return Theme::Get().InstallChangedFunction(std::move(f));
}

}  // namespace moxui::ui
