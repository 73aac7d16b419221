#pragma once

#include <string>

#include "moxui/drawbot/Color.h"
#include "moxui/drawbot/FileImage.h"
#include "moxui/drawbot/Font.h"
#include "moxui/ui/UI_Node.h"

namespace moxui::controls {

class UI_TabWell;

// One tab of a tab strip: its name, close box, lock and multi-pane marks, colour and icon. The strip
// places the items; an item draws itself along the strip's direction (its text turned a quarter to
// the right in a vertical strip). Parts are laid out in "tab space": u along the tab, v across it.
class UI_TabItem : public ui::UI_Node {
 public:
  using RectF = moxcore::geom::RectF;

  enum class Part { kNone, kBody, kCloseBox, kLock, kMultiPane };

  UI_TabItem(std::u16string name, bool canClose, bool draggable, bool allowTabless, drawbot::FileImageP icon);

  std::u16string const& GetName() const { return mName; }
  bool GetCanClose() const { return mCanClose; }
  bool IsDraggable() const { return mDraggable; }
  bool GetAllowTabless() const { return mAllowTabless; }
  drawbot::ColorRGBA const& GetColor() const { return mColor; }
  bool GetMultitab() const { return mMultitab; }
  bool GetLockable() const { return mLockable; }
  bool GetLocked() const { return mLocked; }

  // The length the tab would like along the strip (name, marks and padding), before shrinking.
  float GetNaturalLength() const;
  // Where the tab can be grabbed: the tab less its close box, in global (screen) coordinates.
  moxcore::geom::Rect GetGlobalGripperRect() const;
  // A part's rectangle in the item's own coordinates; empty when the tab does not show that part.
  RectF GetPartRect(Part part) const;
  // The part under a point of the item's own coordinates.
  Part PartAt(moxcore::geom::PointF const& local) const;

  void UI_Draw(drawbot::DrawContext& dc) override;
  // Clears the hover look when the pointer leaves; every other event goes on to the strip.
  bool UI_DoMouseEvent(ui::UI_Node* target, ui::MouseEvent const& event) override;

 private:
  friend class UI_TabWell;
  UI_TabWell* GetWell() const;
  bool IsVertical() const;
  // Tab-space extent: length along the strip and thickness across it.
  float Length() const;
  float Thickness() const;
  RectF PartInTabSpace(Part part) const;
  RectF TabToLocal(RectF const& r) const;
  // What the face is drawn with, from the theme and the item's state.
  struct Look {
    drawbot::Color face, ink, inkHover, focus, closeHover;
    drawbot::Font font;
    drawbot::FileImageP closeBox;
  };
  Look CurrentLook(bool front, bool focused) const;
  // Draws the face in tab space: (0, 0) to (len, thick).
  void DrawFace(drawbot::DrawContext& dc, Look const& look, bool front, float len, float thick) const;

  std::u16string mName;
  bool mCanClose;
  bool mDraggable;
  bool mAllowTabless;
  drawbot::FileImageP mIcon;
  drawbot::ColorRGBA mColor;
  bool mMultitab = false;
  bool mLockable = false;
  bool mLocked = false;
  Part mHover = Part::kNone;
  Part mPressed = Part::kNone;
  // Measuring the name is the costly part of laying out a strip: kept until the name, the marks or
  // the theme font change.
  mutable float mNaturalLength = -1;
  mutable drawbot::Font mMeasuredFont;
  mutable unsigned long mMeasuredGeneration = 0;
};

}  // namespace moxui::controls
