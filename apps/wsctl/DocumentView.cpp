/*
 * Reads a workspace document's property list the way a restore reads it, without building a
 * workspace. CheckDocument checks the version and the window count, then each numbered window
 * record through Checker (rectangle, splitter tree, groups, maximized path), then closed windows
 * stored as text. It collects errors and warnings under key paths and returns at the first error
 * that would make a restore refuse the document. TreeText, DotText and CountDocument all walk the
 * layout tree with Walk, which hands each splitter, group and placeholder to a TreeVisitor
 * together with its depth, the root splitter being depth 1. TabTypes scans every key instead,
 * including the parsed text of closed windows. Each recursion stops at kMaxDepth.
 */
#include "DocumentView.h"

#include <functional>
#include <sstream>

#include "moxcore/utility/TextConversion.h"
#include "moxworkspace/persistence/DocumentKeys.h"

namespace wsctl {

using moxcore::proplist::PropList;
using moxcore::proplist::ValueKind;
namespace keys = moxworkspace::workspace::dockeys;

namespace {

constexpr size_t kMaxDepth = moxcore::proplist::utils::kMaxDepth;

// An empty parent gives the key alone; the header's example path is built by repeated joins
// starting from "TopLevelFrame-0".
std::string Join(std::string const& where, std::string const& key) {
  return where.empty() ? key : where + "/" + key;
}

// False both when the key is absent and when it holds another kind.
bool Is(PropList const& list, char const* key, ValueKind kind) {
  ValueKind k;
  return list.GetKind(key, k) && k == kind;
}

std::string VisKey(char const* side) {
  return std::string(side) + keys::kVisSuffix;
}

// The window records the document holds, in the order a restore reads them, with the count it claims.
std::vector<std::pair<std::uint32_t, PropList const*>> WindowRecords(PropList const& document,
                                                                     std::uint32_t& count) {
  // The count stays 0 unless the document supplies one.
  count = 0;
  document.GetValue(keys::kWindowCount, count);
  std::vector<std::pair<std::uint32_t, PropList const*>> out;
  // Keeps only the numbers that PresentNumberedRecords reports for the claimed count, each paired
  // with its sub-list.
  for (std::uint32_t i : keys::PresentNumberedRecords(document, keys::kWindowPrefix, count))
    out.emplace_back(i, document.GetSubList(keys::MakeNumberedKey(keys::kWindowPrefix, i)));
  return out;
}

// ---- Checking ----

class Checker {
 public:
  // Kept in the order found; error is true for errors and false for warnings.
  std::vector<Finding> findings;

  void Error(std::string where, std::string what) {
    findings.push_back({true, std::move(where), std::move(what)});
  }
  void Warn(std::string where, std::string what) {
    findings.push_back({false, std::move(where), std::move(what)});
  }

  // Answers false when the record would make a restore refuse the document.
  bool WindowRecord(PropList const& record, std::string const& where) {
    // The checks run in order: rectangle, then presence of the tree, then validity of the tree.
    // Any of these fails the record, while a bad maximized path only warns.
    std::vector<long> sizePos;
    if (!record.GetValue(keys::kSizePos, sizePos)) {
      Error(Join(where, keys::kSizePos), "the window record has no rectangle (four numbers)");
      return false;
    }
    // More than four numbers are accepted; Rect reads only the first four.
    if (sizePos.size() < 4) {
      Error(Join(where, keys::kSizePos),
            "the rectangle holds " + std::to_string(sizePos.size()) + " numbers, not four");
      return false;
    }
    if (record.GetSubList(keys::kSplitter) == nullptr) {
      Error(Join(where, keys::kSplitter), "the window record has no layout tree");
      return false;
    }
    // Passed the window record itself, because Splitter looks up the "Splitter" sub-list of its
    // parent; the root counts as depth 1.
    if (!Splitter(record, Join(where, keys::kSplitter), 1)) return false;
    std::string path;
    if (record.GetValue(keys::kMaxFramePath, path) && !PathLeadsToGroup(record, path))
      Warn(Join(where, keys::kMaxFramePath), "\"" + path + "\" leads to no group; nothing is maximized");
    return true;
  }

 private:
  // The parent must hold a "Splitter" sub-list, since record is dereferenced without a check; both
  // callers check it first.
  bool Splitter(PropList const& parent, std::string const& where, size_t depth) {
    PropList const* record = parent.GetSubList(keys::kSplitter);
    // Depth counts splitters from 1 at the root, so kMaxDepth nested splitters pass and the next
    // one is an error.
    if (depth > kMaxDepth) {
      Error(where, "the layout tree is nested deeper than " + std::to_string(kMaxDepth) + " splitters");
      return false;
    }
    // All three booleans are required, and the first one missing ends the check.
    for (std::string const& flag : {std::string(keys::kOrient), VisKey(keys::kSub1), VisKey(keys::kSub2)}) {
      if (!Is(*record, flag.c_str(), ValueKind::Bool)) {
        Error(Join(where, flag), "the splitter record lacks its \"" + flag + "\" flag");
        return false;
      }
    }
    // A missing side is skipped without a finding. Splitter takes precedence over Frame, and Frame
    // over FrameProxy, the same order Walk uses; a placeholder side is accepted unchecked.
    for (char const* side : {keys::kSub1, keys::kSub2}) {
      PropList const* element = record->GetSubList(side);
      if (element == nullptr) continue;
      std::string const at = Join(where, side);
      if (element->GetSubList(keys::kSplitter) != nullptr) {
        // A nested failure returns false all the way up, which ends the window's check.
        if (!Splitter(*element, Join(at, keys::kSplitter), depth + 1)) return false;
      } else if (PropList const* frame = element->GetSubList(keys::kFrame)) {
        // Group problems are only warnings, so Group returns nothing.
        Group(*frame, Join(at, keys::kFrame));
      } else if (element->GetSubList(keys::kFrameProxy) == nullptr) {
        Warn(at, "holds no \"Splitter\", \"Frame\" or \"FrameProxy\"; that side stays empty");
      }
    }
    return true;
  }

  void Group(PropList const& frame, std::string const& where) {
    std::vector<std::string> types;
    if (!frame.GetValue(keys::kTabIDs, types)) {
      Warn(Join(where, keys::kTabIDs), "the group lists no panels; it is dropped");
      return;
    }
    std::uint32_t current = 0;
    // An empty list skips the range check; with three panels, a front tab of 3 warns and a front
    // tab of 2 does not.
    if (frame.GetValue(keys::kCurrTab, current) && !types.empty() && current >= types.size())
      Warn(Join(where, keys::kCurrTab),
           "the front tab " + std::to_string(current) + " is past the last; the last is used");
  }

  // Each character of the path picks Sub1 for '0' or Sub2 for '1' in the current splitter, and the
  // last step must land on a side holding a "Frame". For "10", the root's Sub2 must hold a
  // splitter whose Sub1 holds a frame. An empty path, or any other character, gives false.
  static bool PathLeadsToGroup(PropList const& record, std::string const& path) {
    PropList const* splitter = record.GetSubList(keys::kSplitter);
    if (path.empty()) return false;
    for (size_t i = 0; i < path.size(); ++i) {
      if (splitter == nullptr || (path[i] != '0' && path[i] != '1')) return false;
      PropList const* element = splitter->GetSubList(path[i] == '0' ? keys::kSub1 : keys::kSub2);
      if (element == nullptr) return false;
      // An intermediate step must reach a nested splitter; otherwise the next pass returns false
      // at the null check.
      if (i + 1 == path.size()) return element->GetSubList(keys::kFrame) != nullptr;
      splitter = element->GetSubList(keys::kSplitter);
    }
    return false;
  }
};

// ---- Walking the tree for pictures ----

struct TreeVisitor {
  // Walk calls all three callbacks without checking them, so every caller sets all three, using
  // no-ops where it needs none.
  std::function<void(PropList const& splitter, int depth)> splitter;
  std::function<void(PropList const& frame, int depth)> group;
  std::function<void(PropList const& proxy, int depth)> placeholder;
};

// Unlike Checker, Walk reports nothing: a missing splitter or one past kMaxDepth just ends that
// branch. Groups and placeholders get the depth of their splitter plus one.
void Walk(PropList const& parent, int depth, TreeVisitor const& v) {
  PropList const* record = parent.GetSubList(keys::kSplitter);
  if (record == nullptr || depth > static_cast<int>(kMaxDepth)) return;
  // A splitter is visited before its sides, and Sub1 before Sub2; DotText's stack of parent nodes
  // depends on this order.
  v.splitter(*record, depth);
  for (char const* side : {keys::kSub1, keys::kSub2}) {
    PropList const* element = record->GetSubList(side);
    if (element == nullptr) continue;
    if (element->GetSubList(keys::kSplitter) != nullptr)
      Walk(*element, depth + 1, v);
    else if (PropList const* frame = element->GetSubList(keys::kFrame))
      v.group(*frame, depth + 1);
    else if (PropList const* proxy = element->GetSubList(keys::kFrameProxy))
      v.placeholder(*proxy, depth + 1);
  }
}

// Marks the front entry with "*": {"a", "b"} with front 1 gives "a, b*". The default front matches
// no index, and an empty list gives "(none)".
std::string Types(std::vector<std::string> const& types, std::uint32_t front = ~0u) {
  std::string out;
  for (size_t i = 0; i < types.size(); ++i) out += (i ? ", " : "") + types[i] + (i == front ? "*" : "");
  return out.empty() ? "(none)" : out;
}

// {10, 20, 800, 600} prints as "10,20 800x600"; a short or missing list gives the placeholder
// text.
std::string Rect(PropList const& record) {
  std::vector<long> r;
  if (!record.GetValue(keys::kSizePos, r) || r.size() < 4) return "(no rectangle)";
  return std::to_string(r[0]) + "," + std::to_string(r[1]) + " " + std::to_string(r[2]) + "x" +
         std::to_string(r[3]);
}

// Pairs the key of a bar's presence flag with the key of its tab type and the label printed for
// it.
struct Bar {
  char const* has;
  char const* type;
  char const* name;
};
constexpr Bar kBars[] = {{keys::kHasToolBar, keys::kToolBarTabType, "top"},
                         {keys::kHasLeftBar, keys::kLeftBarTabType, "left"},
                         {keys::kHasRightBar, keys::kRightBarTabType, "right"},
                         {keys::kHasStatBar, keys::kStatBarTabType, "bottom"}};

// Puts a backslash before quotes, backslashes and the characters Graphviz record labels treat
// specially, so "a|b" becomes "a\|b" and stays one field.
std::string DotEscape(std::string const& s) {
  std::string out;
  for (char c : s) {
    if (c == '"' || c == '\\' || c == '{' || c == '}' || c == '|' || c == '<' || c == '>') out += '\\';
    out += c;
  }
  return out;
}

// Collects text lists under the four tab-list keys and any text value whose key ends in "TabType".
// It recurses into sub-lists and into closed-window text parsed as a property list, and depth
// bounds both kinds of recursion.
void CollectTypes(PropList const& list, std::set<std::string>& out, int depth) {
  if (depth > static_cast<int>(kMaxDepth)) return;
  for (size_t i = 0; i < list.Size(); ++i) {
    std::string const& key = list.KeyAt(i);
    auto const& value = list.ValueAt(i);
    if (auto const* texts = std::get_if<std::vector<std::string>>(&value)) {
      if (key == keys::kTabIDs || key == keys::kReanimTabs || key == keys::kRemovedTabs ||
          key == keys::kHiddenTabs)
        out.insert(texts->begin(), texts->end());
    } else if (auto const* text = std::get_if<std::string>(&value)) {
      // The key must be longer than seven characters, so a key that is exactly "TabType" is not
      // collected.
      if (key.size() > 7 && key.compare(key.size() - 7, 7, "TabType") == 0) out.insert(*text);
      // A closed window's record is a property list written as text.
      if (key == keys::kWinSerData) {
        PropList record;
        // A record that fails to parse adds nothing here; CheckDocument is where it gets reported.
        try {
          moxcore::proplist::utils::ReadPropList(*text, record);
          CollectTypes(record, out, depth + 1);
        } catch (std::exception const&) {
        }
      }
    } else if (auto const* sub = std::get_if<std::unique_ptr<PropList>>(&value)) {
      CollectTypes(**sub, out, depth + 1);
    }
  }
}

}  // namespace

std::vector<Finding> CheckDocument(PropList const& document) {
  Checker check;
  ValueKind kind;
  // Either version failure returns at once, since nothing else in the document can be interpreted.
  if (!document.GetKind(keys::kVersion, kind) || kind != ValueKind::String) {
    check.Error(keys::kVersion, document.HasKey(keys::kVersion)
                                    ? "the version is not a text"
                                    : "there is no version key: this is not a workspace document");
    return check.findings;
  }
  std::string version;
  document.GetValue(keys::kVersion, version);
  if (version != keys::kVersionValue) {
    check.Error(keys::kVersion,
                "the version is \"" + version + "\"; only \"" + keys::kVersionValue + "\" is read");
    return check.findings;
  }
  // This is only a warning: WindowRecords still runs and, with a count of 0, yields no records.
  if (!Is(document, keys::kWindowCount, ValueKind::UInt32))
    check.Warn(keys::kWindowCount, "there is no window count; no window record is read");
  std::uint32_t count = 0;
  auto records = WindowRecords(document, count);
  for (auto const& [index, record] : records) {
    // The first refused window ends the check, and later windows and closed windows are not
    // examined.
    if (!check.WindowRecord(*record, keys::MakeNumberedKey(keys::kWindowPrefix, index)))
      return check.findings;
  }
  // A count of 3 with 2 records warns "3 windows are claimed, 2 recorded".
  size_t const missing = count - records.size();
  if (missing > 0)
    check.Warn(keys::kWindowCount, std::to_string(count) + " windows are claimed, " +
                                       std::to_string(records.size()) +
                                       " recorded; the others are restored empty");
  for (size_t i = 0; i < document.Size(); ++i) {
    std::string const& key = document.KeyAt(i);
    // rfind at position 0 is a prefix test, so only keys starting with the window prefix are
    // considered.
    if (key.rfind(keys::kWindowPrefix, 0) != 0) continue;
    bool read = false;
    for (auto const& r : records) read = read || key == keys::MakeNumberedKey(keys::kWindowPrefix, r.first);
    if (!read)
      check.Warn(key, "this record is not read (its number is past the window count, or it is no sub-list)");
  }
  // Closed windows: a damaged record loses the window's shape, not its panels.
  if (PropList const* instance = document.GetSubList(keys::kInstanceData)) {
    std::uint32_t closed = 0;
    instance->GetValue(keys::kReanimCount, closed);
    for (std::uint32_t i : keys::PresentNumberedRecords(*instance, keys::kReanimPrefix, closed)) {
      std::string const where =
          Join(Join(keys::kInstanceData, keys::MakeNumberedKey(keys::kReanimPrefix, i)), keys::kWinSerData);
      std::string text;
      PropList record;
      instance->GetSubList(keys::MakeNumberedKey(keys::kReanimPrefix, i))->GetValue(keys::kWinSerData, text);
      try {
        moxcore::proplist::utils::ReadPropList(text, record);
      } catch (std::exception const& e) {
        check.Warn(where, std::string("the closed window's record does not parse (") + e.what() +
                              "); its panels come back in a window of the default size");
        continue;
      }
      // A fresh Checker with an empty root gives paths relative to the parsed record, which Join
      // places under where. Its last finding is the error that made WindowRecord return false, and
      // here it is reported only as a warning.
      Checker inner;
      if (!inner.WindowRecord(record, "")) {
        check.Warn(
            Join(where, inner.findings.back().where),
            inner.findings.back().what + "; the closed window comes back in a window of the default size");
      }
    }
  }
  return check.findings;
}

std::string TreeText(PropList const& document) {
  std::ostringstream out;
  std::string version = "(none)";
  document.GetValue(keys::kVersion, version);
  std::u16string name;
  document.GetValue(keys::kUserName, name);
  std::uint32_t count = 0;
  auto records = WindowRecords(document, count);
  out << "workspace" << (name.empty() ? "" : " \"" + moxcore::UTF16to8(name) + "\"") << ", version "
      << version << ", " << records.size() << (records.size() == 1 ? " window" : " windows") << "\n";
  std::string const pad = "  ";
  for (auto const& [index, record] : records) {
    // Window 0 is labelled main and every other window floating.
    out << "window " << index << (index == 0 ? " (main)" : " (floating)") << " at " << Rect(*record);
    std::string path;
    if (record->GetValue(keys::kMaxFramePath, path)) out << ", maximized group at \"" << path << "\"";
    out << "\n";
    TreeVisitor v;
    v.splitter = [&](PropList const& s, int depth) {
      if (depth == 1) return;  // the root holds the tree as its first child
      bool vertical = false;
      float place = 0;
      s.GetValue(keys::kOrient, vertical);
      s.GetValue(keys::kPlace, place);
      std::string indent;
      for (int i = 1; i < depth; ++i) indent += pad;
      // Each depth below the root adds one indent step; a true orientation prints as "side by
      // side".
      out << indent << (vertical ? "side by side" : "one above the other") << " at " << place << "\n";
    };
    v.group = [&](PropList const& f, int depth) {
      std::vector<std::string> types, closed;
      std::uint32_t front = 0;
      f.GetValue(keys::kTabIDs, types);
      f.GetValue(keys::kCurrTab, front);
      f.GetValue(keys::kReanimTabs, closed);
      std::string indent;
      for (int i = 1; i < depth; ++i) indent += pad;
      // The front index is clamped to the last panel, matching the checker's warning; 5 with three
      // panels marks the third.
      out << indent
          << "group: " << Types(types, std::min<std::uint32_t>(front, types.empty() ? 0 : types.size() - 1))
          << (closed.empty() ? "" : "  (closed: " + Types(closed) + ")") << "\n";
    };
    v.placeholder = [&](PropList const& p, int depth) {
      std::vector<std::string> types;
      p.GetValue(keys::kTabIDs, types);
      std::string indent;
      for (int i = 1; i < depth; ++i) indent += pad;
      out << indent << "placeholder: " << Types(types) << "\n";
    };
    Walk(*record, 1, v);
    // Bars are read from the main window's record only, and a bar prints only when its flag is
    // true and its type is present.
    if (index == 0) {
      for (Bar const& bar : kBars) {
        bool has = false;
        std::string type;
        if (record->GetValue(bar.has, has) && has && record->GetValue(bar.type, type))
          out << pad << bar.name << " bar: " << type << "\n";
      }
    }
  }
  if (PropList const* instance = document.GetSubList(keys::kInstanceData)) {
    std::uint32_t closed = 0;
    instance->GetValue(keys::kReanimCount, closed);
    // Each closed window is listed by the panels its record lists as removed.
    for (std::uint32_t i : keys::PresentNumberedRecords(*instance, keys::kReanimPrefix, closed)) {
      std::vector<std::string> types;
      instance->GetSubList(keys::MakeNumberedKey(keys::kReanimPrefix, i))
          ->GetValue(keys::kRemovedTabs, types);
      out << "closed window " << i << ": " << Types(types) << "\n";
    }
  }
  return out.str();
}

std::string DotText(PropList const& document) {
  std::ostringstream out;
  out << "digraph workspace {\n  node [fontname=\"Sans\", fontsize=10];\n";
  std::uint32_t count = 0;
  // Numbering runs across all windows, so node names stay unique in the one digraph.
  int node = 0;
  for (auto const& [index, record] : WindowRecords(document, count)) {
    out << "  subgraph cluster_" << index << " {\n    label=\"window " << index
        << (index == 0 ? " (main)" : "") << " " << Rect(*record) << "\";\n";
    std::vector<int> stack;  // the node of the splitter at each depth
    auto link = [&](int depth, int id) {
      // A node at depth d hangs from the splitter at depth d - 1, which is stack[d - 2]; the root
      // at depth 1 gets no edge.
      if (depth >= 2 && static_cast<size_t>(depth - 2) < stack.size())
        out << "    n" << stack[depth - 2] << " -> n" << id << ";\n";
    };
    TreeVisitor v;
    v.splitter = [&](PropList const& s, int depth) {
      bool vertical = false;
      float place = 0;
      s.GetValue(keys::kOrient, vertical);
      s.GetValue(keys::kPlace, place);
      int const id = node++;
      out << "    n" << id << " [shape=box, label=\"" << (depth == 1 ? "root " : "")
          << (vertical ? "V " : "H ") << place << "\"];\n";
      link(depth, id);
      // Resizing to depth drops splitters left over from an earlier branch before this one is
      // recorded at depth - 1.
      stack.resize(static_cast<size_t>(depth));
      stack[static_cast<size_t>(depth - 1)] = id;
    };
    v.group = [&](PropList const& f, int depth) {
      std::vector<std::string> types;
      f.GetValue(keys::kTabIDs, types);
      int const id = node++;
      std::string label;
      for (auto const& t : types) label += (label.empty() ? "" : "|") + DotEscape(t);
      // Inside braces, the "|"-separated types become the stacked fields of a record node.
      out << "    n" << id << " [shape=record, label=\"{" << (label.empty() ? "(empty)" : label) << "}\"];\n";
      link(depth, id);
    };
    v.placeholder = [&](PropList const& p, int depth) {
      std::vector<std::string> types;
      p.GetValue(keys::kTabIDs, types);
      int const id = node++;
      out << "    n" << id << " [shape=box, style=dashed, label=\"" << DotEscape(Types(types)) << "\"];\n";
      link(depth, id);
    };
    Walk(*record, 1, v);
    out << "  }\n";
  }
  out << "}\n";
  return out.str();
}

std::set<std::string> TabTypes(PropList const& document) {
  std::set<std::string> out;
  CollectTypes(document, out, 1);
  // Empty type names are dropped.
  out.erase("");
  return out;
}

Counts CountDocument(PropList const& document) {
  Counts counts;
  std::uint32_t count = 0;
  // Windows are counted only when they have records, and placeholders are not counted.
  for (auto const& [index, record] : WindowRecords(document, count)) {
    ++counts.windows;
    TreeVisitor v;
    v.splitter = [](PropList const&, int) {};
    v.group = [&](PropList const& f, int) {
      std::vector<std::string> types;
      f.GetValue(keys::kTabIDs, types);
      ++counts.groups;
      counts.panels += static_cast<int>(types.size());
    };
    v.placeholder = [](PropList const&, int) {};
    Walk(*record, 1, v);
  }
  return counts;
}

}  // namespace wsctl
