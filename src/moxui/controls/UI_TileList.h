#pragma once

#include <functional>
#include <string>
#include <vector>

#include "moxui/controls/UI_InteractiveControlView.h"

namespace moxui::controls {

// A strip of tiles in named groups: the title strip of a touch container, a row of touch buttons.
// Groups follow one another along the list's direction and each group's tiles follow one another the
// same way. RelayoutTileGroups places every tile and sizes the list to hold them; nothing moves until
// it is called. A left press and release on the same enabled tile runs the tile's action (a toggle
// tile flips its down state first).
class UI_TileList : public UI_InteractiveControlView {
 public:
  using RectF = moxcore::geom::RectF;

  struct Tile {
    std::string id;
    std::u16string text;
    // Length along the list; 0 takes the text's width plus a margin.
    float length = 0;
    bool toggle = false;
    bool down = false;
    bool enabled = true;
    // Null for a tile that only shows its text.
    std::function<void(UI_TileList&, Tile const&)> action;
  };

  // horizontal: 1 lays groups out left to right, 0 top to bottom. spacing: the gap between groups.
  // padding: the margin around all tiles.
  UI_TileList(int horizontal, float spacing, float padding);

  // The thickness of every tile across the list (default 22).
  void SetTileThickness(float thickness) { mThickness = thickness; }
  float GetTileThickness() const { return mThickness; }
  bool IsHorizontal() const { return mHorizontal; }

  // Adds an empty group at the end; a group of that name already there is kept.
  void AddTileGroup(std::string const& group);
  // Appends a tile to a group, making the group when missing.
  void AddTile(std::string const& group, Tile tile);
  void RemoveAllTileGroups();
  long GetTileGroupCount() const { return static_cast<long>(mGroups.size()); }

  // Null when no tile has that id.
  Tile const* FindTile(std::string const& id) const;
  // Answer false when no tile has that id.
  bool SetTileText(std::string const& id, std::u16string const& text);
  bool SetTileDown(std::string const& id, bool down);
  bool EnableTile(std::string const& id, bool enable);
  // The tile's rectangle in the list's own coordinates at the last relayout; empty when unknown.
  RectF GetTileRect(std::string const& id) const;
  // The id of the tile at a point of the list's own coordinates; empty when none.
  std::string TileAt(moxcore::geom::PointF const& local) const;

  // Places the tiles and gives the list the size that holds them (padding all round; nothing when
  // there are no tiles). Its position is kept.
  void RelayoutTileGroups();

  void UI_Draw(drawbot::DrawContext& dc) override;

 protected:
  bool OnPress(ui::MouseEvent const& event) override;
  void OnClick(ui::MouseEvent const& event) override;

 private:
  struct Group {
    std::string name;
    std::vector<Tile> tiles;
    std::vector<RectF> rects;
  };
  Tile* Find(std::string const& id);
  float NaturalLength(Tile const& tile) const;

  bool mHorizontal;
  float mSpacing;
  float mPadding;
  float mThickness = 22.0f;
  std::vector<Group> mGroups;
  std::string mPressed;
};

}  // namespace moxui::controls
