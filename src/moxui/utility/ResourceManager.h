#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "moxcore/geom/Point.h"
#include "moxui/drawbot/FileImage.h"

namespace moxui::utility {

// Raised for every resource that cannot be found or read.
inline constexpr char kUnableToAccessResource[] =
    "$$$/moxworkspace/utility/Error/ResourceUtils/UnableToAccessResource=Unable to access resource.";
inline constexpr long kResourceDomain = 105;
inline constexpr long kUnableToAccessResourceCode = 20;

// Cursor ids of the library's cursors.
namespace cursors {
inline constexpr int kDefault = 0;
inline constexpr int kVerticalSplit = 10;    // over a vertical dividing line: drag left and right
inline constexpr int kHorizontalSplit = 11;  // over a horizontal dividing line: drag up and down
inline constexpr int kCrossSplit = 12;       // where dividing lines cross
inline constexpr int kTabDrag = 19;          // while a tab is dragged
inline constexpr int kGroupDrag = 20;        // while a whole panel group is dragged
}  // namespace cursors

// A cursor: its image and the point of the image that is the pointer's position.
struct Cursor {
  int id = 0;
  drawbot::FileImageP image;
  moxcore::geom::Point hotSpot;
};

// A module's resources: binary data by name and type, PNG images and cursors. Setting a cursor shows
// it through the handler the platform installs; the current cursor id is kept for everyone to read.
class ResourceManager {
 public:
  virtual ~ResourceManager() = default;

  // The bytes of a resource; raises kUnableToAccessResource (105, 20) when there is none.
  virtual std::vector<unsigned char> GetResource(std::u16string const& name,
                                                 std::u16string const& type) const = 0;
  virtual bool HasResource(std::u16string const& name, std::u16string const& type) const = 0;
  // The cursor with that id; raises kUnableToAccessResource for an unknown id.
  virtual Cursor const& GetCursor(int id) const = 0;

  // The PNG resource of that name, decoded (a new image on every call; see DrawbotImageResourceCache).
  drawbot::FileImageP GetImage(std::string const& name) const;

  // Shows the cursor with that id; an unknown id raises and leaves the current cursor as it was.
  void SetCursor(int id) const;
  // The id of the cursor shown last (0 before any was set).
  static int GetCurrentCursorID();
  using CursorHandler = std::function<void(Cursor const&)>;
  // The platform's way of showing a cursor; an empty handler only records the id.
  static void SetCursorHandler(CursorHandler handler);
};

}  // namespace moxui::utility
