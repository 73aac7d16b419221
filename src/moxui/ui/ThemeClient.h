#pragma once

#include <memory>

namespace moxui::ui {

// A view that follows the theme at run time: from its construction to its destruction it hears every
// change of the theme's colours, brightness or fonts (a switch between a dark and a light theme among
// them), after the change was made.
class ThemeClient {
 public:
  ThemeClient();
  virtual ~ThemeClient();
  ThemeClient(ThemeClient const&) = delete;
  ThemeClient& operator=(ThemeClient const&) = delete;

  virtual void ThemeChanged() {}

 private:
  std::shared_ptr<void> mRegistration;
};

// A view that follows the skin set, the set of icons drawn on the theme's ground (1 the normal icons,
// 2 those for dark themes): it hears each change of the set, once, with the new set.
class SkinSetClient {
 public:
  SkinSetClient();
  virtual ~SkinSetClient();
  SkinSetClient(SkinSetClient const&) = delete;
  SkinSetClient& operator=(SkinSetClient const&) = delete;

  virtual void SkinSetChanged(int /*skinSet*/) {}
  // The set this client last heard of (the theme's set at construction).
  int GetSkinSet() const { return mSkinSet; }

 private:
  int mSkinSet;
  std::shared_ptr<void> mRegistration;
};

}  // namespace moxui::ui
