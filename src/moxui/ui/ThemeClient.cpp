/*
 * Theme-changed registrations tied to an object's life.
 */
#include "moxui/ui/ThemeClient.h"

#include "moxui/ui/Theme.h"

namespace moxui::ui {

// The handle keeps the function installed until this object's members are destroyed.
ThemeClient::ThemeClient() : mRegistration(InstallThemeChangedFunction([this] { ThemeChanged(); })) {}

ThemeClient::~ThemeClient() = default;

// mSkinSet is set before registering, so the first notification compares against the set at
// construction.
SkinSetClient::SkinSetClient() : mSkinSet(GetIconType()) {
  mRegistration = InstallThemeChangedFunction([this] {
    int const now = GetIconType();
    // Theme changes that leave the icon type alone are not passed on.
    if (now == mSkinSet) return;
    mSkinSet = now;
    SkinSetChanged(now);
  });
}

SkinSetClient::~SkinSetClient() = default;

}  // namespace moxui::ui
