#pragma once

#include <set>
#include <string>
#include <vector>

#include "moxcore/proplist/PropList.h"

namespace wsctl {

// A workspace document read the way a restore reads it, without a workspace: what is wrong with it and
// where, and text pictures of its windows.

// Something found in a document. Errors make a restore refuse the document; warnings are damage that a
// restore gets past, losing only what the warning says.
struct Finding {
  bool error = false;
  std::string where;  // a key path: "TopLevelFrame-0/Splitter/Sub1/Splitter/Orient"
  std::string what;
};

std::vector<Finding> CheckDocument(moxcore::proplist::PropList const& document);

// Windows, splitters, groups and panels as an indented outline.
std::string TreeText(moxcore::proplist::PropList const& document);

// One Graphviz digraph with a cluster per window: splitters as boxes, groups as records listing their
// panels, placeholders dashed.
std::string DotText(moxcore::proplist::PropList const& document);

// Every tab type the document names anywhere (open, closed, bars, closed windows).
std::set<std::string> TabTypes(moxcore::proplist::PropList const& document);

// How many windows, groups and panels the document's window records hold.
struct Counts {
  int windows = 0;
  int groups = 0;
  int panels = 0;
};
Counts CountDocument(moxcore::proplist::PropList const& document);

}  // namespace wsctl
