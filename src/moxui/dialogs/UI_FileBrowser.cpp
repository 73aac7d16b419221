/*
 * Lists one folder and lets the person pick a file from it. SetFolder reads the directory into
 * mEntries: a ".." line, then sorted sub-folders, then the files the patterns select. Drawing,
 * clicks and keys all work from that list, the selected index mSelection and the first visible row
 * mFirstRow. Open takes either the typed name or the selected line and hands it to OpenEntry,
 * which lists a folder or passes a file to the chosen callback. Each callback is moved out and
 * cleared before it runs, so it fires at most once. Every rectangle is computed from the view's
 * current size, so drawing and hit-testing use the same geometry.
 */
#include "moxui/dialogs/UI_FileBrowser.h"

#include <algorithm>
#include <system_error>

#include "moxcore/utility/TextConversion.h"
#include "moxui/dialogs/Dialogs.h"
#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/KeyboardEvent.h"
#include "moxui/ui/MouseEvent.h"
#include "moxui/ui/Theme.h"

namespace moxui::dialogs {

namespace fs = std::filesystem;
using moxcore::geom::PointF;
using moxcore::geom::RectF;

namespace {

// Layout in local units: the outer margin, the height of each of the two top lines (folder path
// and typed-name field), and the size of the Open and Cancel buttons at the bottom right.
constexpr float kMargin = 10.0f;
constexpr float kLineHeight = 24.0f;
constexpr float kButtonWidth = 84.0f;
constexpr float kButtonHeight = 26.0f;

// "*" stands for any run of characters, "?" for one.
bool Matches(std::u16string_view pattern, std::u16string_view name) {
  // p and n walk the pattern and the name. star remembers the last '*' and mark is how far into
  // the name it reaches. On a mismatch the '*' takes one more character and matching resumes after
  // it. Example "*.xml" against "a.xml": '*' sets star=0 and mark=0; '.' fails against 'a', so
  // mark and n become 1; ".xml" then matches to the end and the name is accepted. Characters
  // compare exactly, so matching is case-sensitive.
  size_t p = 0, n = 0, star = std::u16string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      star = p++;
      mark = n;
    } else if (star != std::u16string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

std::u16string NameOf(fs::path const& path) {
  return moxcore::PathToUTF16(path.filename().native());
}

// Every line of the browser uses this font: the theme's family at size 12.
drawbot::Font BrowserFont() {
  drawbot::Font font;
  font.family = ui::GetFontName();
  font.size = 12;
  return font;
}

}  // namespace

// The folder is listed at once, so the entries exist before the first draw or key press.
UI_FileBrowser::UI_FileBrowser(fs::path const& folder, std::vector<std::u16string> patterns)
    : mPatterns(std::move(patterns)) {
  UI_SetNodeID("UI_FileBrowser");
  SetFolder(folder);
}

// With no patterns every file is listed; otherwise a name needs only one matching pattern.
bool UI_FileBrowser::Selects(std::u16string const& name) const {
  if (mPatterns.empty()) return true;
  return std::any_of(mPatterns.begin(), mPatterns.end(),
                     [&](std::u16string const& pattern) { return Matches(pattern, name); });
}

void UI_FileBrowser::SetFolder(fs::path const& folder, fs::path const& select) {
  std::error_code ec;
  // An empty folder means the current one. If absolute() fails, the path is used exactly as given.
  fs::path absolute = fs::absolute(folder.empty() ? fs::path(".") : folder, ec);
  if (ec) absolute = folder;
  // After normalising, a trailing separator leaves an empty filename ("/home/a/" stays
  // "/home/a/"), and the next line drops it to "/home/a". The root has no relative path and is
  // kept as it is.
  mFolder = absolute.lexically_normal();
  if (mFolder.has_relative_path() && !mFolder.has_filename()) mFolder = mFolder.parent_path();  // "a/b/"
  mEntries.clear();
  // Only the root gets no ".." line; every other folder starts with one that points at its parent
  // and is flagged both folder and up.
  if (mFolder.has_relative_path()) mEntries.push_back({mFolder.parent_path(), u"..", true, true});

  std::vector<Entry> folders, files;
  // Entries that deny permission are skipped rather than failing the whole listing. If the folder
  // cannot be opened at all, mReadable is false and the list holds only "..".
  fs::directory_iterator it(mFolder, fs::directory_options::skip_permission_denied, ec);
  mReadable = !ec;
  // An error partway through ends the loop and keeps the entries read so far; mReadable stays true
  // in that case.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    fs::path const& path = it->path();
    std::u16string name = NameOf(path);
    // Dot-files are left out of the list, and so is an empty name.
    if (name.empty() || name[0] == u'.') continue;  // hidden; a typed name still reaches it
    std::error_code typeError;
    // This follows symlinks, so a link to a folder is listed as a folder. If the type cannot be
    // read the result is false, and the entry is treated as a file under the patterns.
    if (it->is_directory(typeError)) {
      // Folders are never filtered by the patterns; their label gets a trailing "/".
      folders.push_back({path, name + u"/", true, false});
    } else if (Selects(name)) {
      files.push_back({path, name, false, false});
    }
  }
  // Plain char16_t comparison, so sorting is case-sensitive: in ASCII, "Zeta" sorts before
  // "alpha".
  auto byName = [](Entry const& a, Entry const& b) { return a.label < b.label; };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  // Final order: "..", then folders, then files.
  mEntries.insert(mEntries.end(), folders.begin(), folders.end());
  mEntries.insert(mEntries.end(), files.begin(), files.end());

  mFirstRow = 0;
  // The selection defaults to the first line, which is ".." when present. A non-".." line whose
  // path equals select takes the selection instead; GoUp relies on this to re-select the folder it
  // came from.
  mSelection = mEntries.empty() ? -1 : 0;
  for (size_t i = 0; !select.empty() && i < mEntries.size(); ++i) {
    if (!mEntries[i].up && mEntries[i].path == select) mSelection = static_cast<long>(i);
  }
  // The list scrolls back to the top, then only as far as needed to show the selected line.
  KeepSelectionInSight();
  UI_Invalidate();
}

void UI_FileBrowser::SetSelection(long index) {
  // With an empty list the selection stays -1. Otherwise any index is clamped: with 5 entries,
  // SetSelection(8) selects 4 and SetSelection(-3) selects 0.
  if (mEntries.empty()) return;
  mSelection = std::clamp(index, 0L, static_cast<long>(mEntries.size()) - 1);
  KeepSelectionInSight();
  UI_Invalidate();
}

void UI_FileBrowser::SetTypedName(std::u16string const& name) {
  mTyped = name;
  UI_Invalidate();
}

// The root does nothing. Otherwise the parent is listed with the folder just left selected:
// leaving /a/b lists /a with "b/" selected.
void UI_FileBrowser::GoUp() {
  if (!mFolder.has_relative_path()) return;
  fs::path const from = mFolder;
  SetFolder(from.parent_path(), from);
}

// ".." goes up and a folder is listed. A file goes to the chosen callback, which is cleared before
// it runs so it cannot fire twice. With no callback set, a file does nothing.
void UI_FileBrowser::OpenEntry(Entry const& entry) {
  if (entry.up) {
    GoUp();
  } else if (entry.folder) {
    SetFolder(entry.path);
  } else if (mChosen) {
    auto chosen = std::move(mChosen);
    mChosen = nullptr;
    chosen(entry.path);
  }
}

void UI_FileBrowser::Open() {
  if (!mTyped.empty()) {
    // The typed text becomes a file-system path; a relative one lies inside the listed folder, so
    // "notes.xml" typed in /home/a becomes /home/a/notes.xml.
    fs::path typed(moxcore::PathFromUTF16(ExpandHome(mTyped)));
    if (typed.is_relative()) typed = mFolder / typed;
    std::error_code ec;
    // A name that does not exist is not a directory either, so it is passed on as a file; the
    // caller must cope with files that are missing or unreadable.
    bool const folder = fs::is_directory(typed, ec);
    // The field is cleared before OpenEntry, so it is empty whether a folder is then listed or the
    // callback runs.
    mTyped.clear();
    OpenEntry({typed, {}, folder, false});
    UI_Invalidate();
    return;
  }
  if (mSelection >= 0 && mSelection < static_cast<long>(mEntries.size())) {
    // This is a copy because opening a folder calls SetFolder, which clears mEntries; a reference
    // into it would dangle.
    Entry const entry = mEntries[static_cast<size_t>(mSelection)];
    OpenEntry(entry);
  }
}

// Nothing happens without a cancelled callback, whether it was never set or has already fired.
// Both callbacks are dropped before it runs, so a later Open cannot choose a file.
void UI_FileBrowser::Cancel() {
  if (!mCancelled) return;
  auto cancelled = std::move(mCancelled);
  mCancelled = nullptr;
  mChosen = nullptr;
  cancelled();
}

// ---------------------------------------------------------------------------------------------------------
// Geometry

RectF UI_FileBrowser::GetListRect() const {
  RectF const r = UI_GetLocalRectF(false);
  // The list starts below the folder line and the typed-name field plus a 6-unit gap (10 + 48 + 6
  // = 64) and ends 8 above the buttons. In a 400-high view the bottom is 400 - 10 - 26 - 8 = 356,
  // so the list is 292 high; sizes never go below zero.
  float const top = kMargin + 2 * kLineHeight + 6;
  float const bottom = r.height - kMargin - kButtonHeight - 8;
  return RectF(kMargin, top, std::max(0.0f, r.width - 2 * kMargin), std::max(0.0f, bottom - top));
}

long UI_FileBrowser::VisibleRows() const {
  // The number of whole rows that fit, but never fewer than one: a 292-high list holds 14 rows of
  // 20.
  return std::max(1L, static_cast<long>(GetListRect().height / kRowHeight));
}

RectF UI_FileBrowser::GetRowRect(long index) const {
  long const row = index - mFirstRow;
  // A line that is out of range or scrolled out of sight gives an empty rectangle with zero width;
  // the draw and click loops stop when they see it.
  if (index < 0 || index >= static_cast<long>(mEntries.size()) || row < 0 || row >= VisibleRows()) return {};
  RectF const list = GetListRect();
  return RectF(list.left, list.top + static_cast<float>(row) * kRowHeight, list.width, kRowHeight);
}

RectF UI_FileBrowser::GetOpenButtonRect() const {
  RectF const r = UI_GetLocalRectF(false);
  // Both buttons sit 10 from the bottom edge. Cancel is at the right margin, and Open is one
  // button width plus 8 to its left.
  return RectF(r.width - kMargin - 2 * kButtonWidth - 8, r.height - kMargin - kButtonHeight, kButtonWidth,
               kButtonHeight);
}

RectF UI_FileBrowser::GetCancelButtonRect() const {
  RectF const r = UI_GetLocalRectF(false);
  return RectF(r.width - kMargin - kButtonWidth, r.height - kMargin - kButtonHeight, kButtonWidth, kButtonHeight);
}

void UI_FileBrowser::KeepSelectionInSight() {
  if (mSelection < 0) return;
  long const rows = VisibleRows();
  // A selection above the top scrolls up to it. One below the view scrolls just far enough to make
  // it the last visible row: with 14 rows and selection 20, the first row becomes 7.
  if (mSelection < mFirstRow) mFirstRow = mSelection;
  if (mSelection >= mFirstRow + rows) mFirstRow = mSelection - rows + 1;
}

// ---------------------------------------------------------------------------------------------------------
// Drawing and input

void UI_FileBrowser::UI_Draw(drawbot::DrawContext& dc) {
  drawbot::Font const font = BrowserFont();
  RectF const all = UI_GetLocalRectF(false);
  drawbot::Color const text = ui::GetColor(ui::theme::kText);
  dc.FillRect(all, ui::GetColor(ui::theme::kPanelBackground));
  // The folder path is elided at its start, so the end of a long path stays visible.
  dc.DrawText(moxcore::PathToUTF16(mFolder.native()), RectF(kMargin, kMargin, all.width - 2 * kMargin, kLineHeight),
              font, text, drawbot::TextAlign::kLeft, drawbot::Ellipsize::kStart);

  RectF const field(kMargin, kMargin + kLineHeight, all.width - 2 * kMargin, kLineHeight);
  dc.FillRect(field, ui::GetColor(ui::theme::kEditBackground));
  dc.StrokeRect(RectF(field.left + 0.5f, field.top + 0.5f, field.width - 1, field.height - 1),
                ui::GetColor(ui::theme::kButtonBorder));
  dc.DrawText(mTyped, RectF(field.left + 6, field.top, field.width - 12, field.height), font, text,
              drawbot::TextAlign::kLeft, drawbot::Ellipsize::kStart);

  RectF const list = GetListRect();
  dc.FillRect(list, ui::GetColor(ui::theme::kEditBackground));
  // Drawing starts at mFirstRow and stops at the first row GetRowRect reports as out of sight.
  for (long i = mFirstRow; i < static_cast<long>(mEntries.size()); ++i) {
    RectF const row = GetRowRect(i);
    if (row.width <= 0) break;
    if (i == mSelection) dc.FillRect(row, ui::GetColor(ui::theme::kSelection));
    dc.DrawText(mEntries[static_cast<size_t>(i)].label, RectF(row.left + 6, row.top, row.width - 12, row.height),
                font, text);
  }
  // An unreadable folder gets a note on the list's bottom row, under the lone ".." line.
  if (!mReadable) {
    dc.DrawText(u"This folder cannot be read.", RectF(list.left + 6, list.Bottom() - kRowHeight, list.width - 12,
                                                       kRowHeight),
                font, ui::GetColor(ui::theme::kTextDisabled));
  }
  // The buttons are drawn from the same rectangles the mouse handler tests.
  for (auto const& [rect, label] : {std::pair{GetOpenButtonRect(), u"Open"}, std::pair{GetCancelButtonRect(), u"Cancel"}}) {
    dc.FillRect(rect, ui::GetColor(ui::theme::kButtonFace));
    dc.StrokeRect(RectF(rect.left + 0.5f, rect.top + 0.5f, rect.width - 1, rect.height - 1),
                  ui::GetColor(ui::theme::kButtonBorder));
    dc.DrawText(label, rect, font, text, drawbot::TextAlign::kCenter);
  }
}

bool UI_FileBrowser::UI_DoMouseEvent(ui::UI_Node*, ui::MouseEvent const& event) {
  PointF const p = event.GetLocalPosition();
  if (event.GetAction() == ui::MouseAction::kWheel) {
    // The list scrolls by whole rows, 40 units of wheel delta to a row; a positive delta moves up.
    // mFirstRow stays between 0 and the last start that still fills the list: 30 entries and 14
    // rows allow 0 to 16. The selection does not move.
    long const last = std::max(0L, static_cast<long>(mEntries.size()) - VisibleRows());
    mFirstRow = std::clamp(mFirstRow - event.GetWheelDelta() / 40, 0L, last);
    UI_Invalidate();
    return true;
  }
  // Only a left-button press acts; every other mouse event is still reported as handled.
  if (event.GetAction() != ui::MouseAction::kDown || event.GetButton() != ui::MouseButton::kLeft) return true;
  // Clicking anywhere gives the browser the keyboard, so typing and arrow keys reach it
  // afterwards.
  UI_GainKeyboardFocus(ui::FocusChangeReason::kMouse);
  if (GetOpenButtonRect().Contains(p)) {
    Open();
  } else if (GetCancelButtonRect().Contains(p)) {
    Cancel();
  } else {
    for (long i = mFirstRow; i < static_cast<long>(mEntries.size()); ++i) {
      RectF const row = GetRowRect(i);
      if (row.width <= 0) break;
      if (!row.Contains(p)) continue;
      SetSelection(i);
      // On a double click the second press re-selects the same line, then opens it.
      if (event.GetClickCount() >= 2) Open();
      break;
    }
  }
  return true;
}

bool UI_FileBrowser::UI_DoKeyboardEvent(ui::UI_Node*, ui::KeyboardEvent const& event) {
  if (event.GetAction() == ui::KeyAction::kChar) {
    char16_t const c = event.GetChar();
    // Only printable characters are typed. Characters below 0x20, DEL and anything typed with
    // Control or Alt held are ignored, but the event is still reported as handled.
    if (c >= 0x20 && c != 0x7F && (event.GetModKeys() & (ui::ModKeys::kControl | ui::ModKeys::kAlt)) == 0) {
      SetTypedName(mTyped + c);
    }
    return true;
  }
  if (event.GetAction() != ui::KeyAction::kDown) return true;
  // A page is one row less than fits, so a line from the old view stays visible: 14 rows give a
  // page of 13.
  long const page = std::max(1L, VisibleRows() - 1);
  switch (event.GetKey()) {
    case ui::Keys::kUp: SetSelection(mSelection - 1); break;
    case ui::Keys::kDown: SetSelection(mSelection + 1); break;
    case ui::Keys::kPageUp: SetSelection(mSelection - page); break;
    case ui::Keys::kPageDown: SetSelection(mSelection + page); break;
    case ui::Keys::kHome: SetSelection(0); break;
    case ui::Keys::kEnd: SetSelection(static_cast<long>(mEntries.size()) - 1); break;
    case ui::Keys::kReturn: Open(); break;
    case ui::Keys::kEscape: Cancel(); break;
    case ui::Keys::kBackspace:
      // With nothing typed, Backspace goes up a folder instead of editing.
      if (mTyped.empty()) {
        GoUp();
      } else {
        // A whole character: a surrogate pair goes at once.
        size_t cut = mTyped.size() - 1;
        if (cut > 0 && mTyped[cut] >= 0xDC00 && mTyped[cut] <= 0xDFFF && mTyped[cut - 1] >= 0xD800 &&
            mTyped[cut - 1] <= 0xDBFF) {
          --cut;
        }
        SetTypedName(mTyped.substr(0, cut));
      }
      break;
    // Every other key is reported as not handled.
    default: return false;
  }
  return true;
}

}  // namespace moxui::dialogs
