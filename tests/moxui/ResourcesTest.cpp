#include <gtest/gtest.h>

#include <cairo.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "moxcore/config/Error.h"
#include "moxcore/utility/TextConversion.h"
#include "moxui/drawbot/Surface.h"
#include "moxui/utility/DrawbotImageResourceCache.h"
#include "moxui/utility/OS_ResourceManager.h"

using namespace moxui::utility;

namespace {

// True when at least one pixel is opaque and at least one is transparent: a drawn shape, not a
// blank or filled square.
bool HasShape(moxui::drawbot::FileImage const& img) {
  bool opaque = false, clear = false;
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) {
      std::uint32_t a = img.PixelAt(x, y) >> 24;
      opaque = opaque || a > 200;
      clear = clear || a == 0;
    }
  return opaque && clear;
}

void ExpectResourceError(std::function<void()> const& f) {
  try {
    f();
    ADD_FAILURE() << "no error raised";
  } catch (moxcore::config::Error const& e) {
    EXPECT_EQ(e.Domain(), 105);
    EXPECT_EQ(e.Code(), 20);
    EXPECT_EQ(
        e.Key(),
        "$$$/moxworkspace/utility/Error/ResourceUtils/UnableToAccessResource=Unable to access resource.");
    EXPECT_STREQ(e.what(), "Unable to access resource.");
  }
}

std::vector<unsigned char> SolidPng(int w, int h) {
  moxui::drawbot::Surface s(w, h);
  s.Clear(0xFF336699);
  std::vector<unsigned char> bytes;
  cairo_surface_write_to_png_stream(
      s.Cairo(),
      [](void* c, unsigned char const* d, unsigned int n) {
        static_cast<std::vector<unsigned char>*>(c)->insert(
            static_cast<std::vector<unsigned char>*>(c)->end(), d, d + n);
        return CAIRO_STATUS_SUCCESS;
      },
      &bytes);
  return bytes;
}

}  // namespace

TEST(Resources, LibraryImagesDecodeWithTheirSizes) {
  OS_ResourceManager rm;
  struct Case {
    char const* name;
    int w, h;
  } cases[] = {{"closebox", 10, 10}, {"gripper", 6, 14}, {"DownArrow", 9, 5}};
  for (Case const& c : cases) {
    EXPECT_TRUE(rm.HasResource(moxcore::UTF8to16(c.name), u"png")) << c.name;
    auto img = rm.GetImage(c.name);
    ASSERT_TRUE(img) << c.name;
    EXPECT_EQ(img->Width(), c.w) << c.name;
    EXPECT_EQ(img->Height(), c.h) << c.name;
    EXPECT_TRUE(HasShape(*img)) << c.name;
  }
}

TEST(Resources, CursorsHaveImagesAndHotSpotsInside) {
  OS_ResourceManager rm;
  for (int id : {0, 10, 11, 12, 19, 20}) {
    Cursor const& c = rm.GetCursor(id);
    EXPECT_EQ(c.id, id);
    ASSERT_TRUE(c.image) << id;
    EXPECT_EQ(c.image->Width(), 24) << id;
    EXPECT_TRUE(HasShape(*c.image)) << id;
    EXPECT_GE(c.hotSpot.x, 0);
    EXPECT_LT(c.hotSpot.x, c.image->Width());
    EXPECT_LT(c.hotSpot.y, c.image->Height());
    // The hot spot lies on the drawn shape, where the pointer visibly is.
    EXPECT_GT(c.image->PixelAt(static_cast<int>(c.hotSpot.x), static_cast<int>(c.hotSpot.y)) >> 24, 0u) << id;
  }
  EXPECT_EQ(&rm.GetCursor(10), &rm.GetCursor(10));  // decoded once
}

TEST(Resources, SetCursorShowsThroughTheHandlerAndUnknownIdsRaise) {
  OS_ResourceManager rm;
  std::vector<int> shown;
  ResourceManager::SetCursorHandler([&](Cursor const& c) { shown.push_back(c.id); });
  rm.SetCursor(19);
  rm.SetCursor(11);
  EXPECT_EQ(ResourceManager::GetCurrentCursorID(), 11);
  ExpectResourceError([&] { rm.SetCursor(7); });
  EXPECT_EQ(ResourceManager::GetCurrentCursorID(), 11);
  EXPECT_EQ(shown, (std::vector<int>{19, 11}));
  rm.SetCursor(0);
  ResourceManager::SetCursorHandler(nullptr);
}

TEST(Resources, UnknownResourcesRaiseUnableToAccess) {
  OS_ResourceManager rm;
  EXPECT_FALSE(rm.HasResource(u"nothing", u"png"));
  ExpectResourceError([&] { rm.GetResource(u"nothing", u"png"); });
  ExpectResourceError([&] { rm.GetImage("nothing"); });
  ExpectResourceError([&] { rm.GetResource(u"closebox", u"bin"); });  // right name, wrong type
  ExpectResourceError([&] { rm.GetCursor(-1); });
}

TEST(Resources, AddedAndFolderResourcesComeFirstAndNamesCannotEscapeTheFolder) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("moxui_res_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    std::ofstream(dir / "settings.bin", std::ios::binary) << "abc";
    auto png = SolidPng(3, 5);
    std::ofstream(dir / "closebox.png", std::ios::binary)
        .write(reinterpret_cast<char const*>(png.data()), png.size());
    std::ofstream(dir.parent_path() / "outside.bin", std::ios::binary) << "secret";
  }
  OS_ResourceManager rm(dir.string());
  EXPECT_EQ(rm.GetResource(u"settings", u"bin"), (std::vector<unsigned char>{'a', 'b', 'c'}));
  EXPECT_EQ(rm.GetImage("closebox")->Width(), 3);  // the folder restyles the library image
  EXPECT_EQ(rm.GetImage("gripper")->Width(), 6);   // the rest still comes from the library
  ExpectResourceError([&] { rm.GetResource(u"../outside", u"bin"); });
  ExpectResourceError([&] { rm.GetResource(u"settings", u"/../bin"); });

  rm.AddResource(u"tool_brush_N", u"png", SolidPng(24, 23));
  EXPECT_EQ(rm.GetImage("tool_brush_N")->Height(), 23);
  rm.AddResource(u"broken", u"png", {1, 2, 3});
  EXPECT_THROW(rm.GetImage("broken"), moxcore::config::Error);
  fs::remove_all(dir);
  fs::remove(dir.parent_path() / "outside.bin");
}

TEST(Resources, ImageCacheDecodesOnceAndFindsOptionalImages) {
  OS_ResourceManager rm;
  DrawbotImageResourceCache cache(rm, nullptr);
  auto const& a = cache.GetImage("DownArrow");
  auto const& b = cache.GetImage("DownArrow");
  EXPECT_EQ(a.get(), b.get());
  EXPECT_EQ(cache.FindImage("missing_D"), nullptr);
  EXPECT_EQ(cache.FindImage("closebox")->Width(), 10);
  ExpectResourceError([&] { cache.GetImage("missing"); });
}
