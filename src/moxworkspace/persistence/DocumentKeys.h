#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace moxcore::proplist {
class PropList;
}

namespace moxworkspace::workspace::dockeys {

// Keys of the workspace document and of the records inside it.
inline constexpr char kVersion[] = "MOX_Wrkspce";
inline constexpr char kVersionValue[] = "1.2";
inline constexpr char kUserName[] = "UserName";
inline constexpr char kMonitorInfo[] = "MonitorInfo";
inline constexpr char kWindowPrefix[] = "TopLevelFrame-";
inline constexpr char kWindowCount[] = "SerCfgMax";
inline constexpr char kInstanceData[] = "WSInstanceData";

// Window record.
inline constexpr char kSizePos[] = "SzPos";
inline constexpr char kWinState[] = "WinState";
inline constexpr char kMaxFramePath[] = "MaxFramePath";
inline constexpr char kSplitter[] = "Splitter";
inline constexpr char kHasToolBar[] = "HasToolBar";
inline constexpr char kToolBarTabType[] = "ToolBarTabType";
inline constexpr char kHasLeftBar[] = "HasLeftBar";
inline constexpr char kLeftBarTabType[] = "LeftBarTabType";
inline constexpr char kHasRightBar[] = "HasRightBar";
inline constexpr char kRightBarTabType[] = "RightBarTabType";
inline constexpr char kHasStatBar[] = "HasStatBar";
inline constexpr char kStatBarTabType[] = "StatBarTabType";

// Splitter and element records.
inline constexpr char kOrient[] = "Orient";
inline constexpr char kPlace[] = "Place";
inline constexpr char kSub1[] = "Sub1";
inline constexpr char kSub2[] = "Sub2";
inline constexpr char kVisSuffix[] = "Vis";
inline constexpr char kFrame[] = "Frame";
inline constexpr char kFrameProxy[] = "FrameProxy";

// Frame and proxy records.
inline constexpr char kVis[] = "Vis";
inline constexpr char kCurrTab[] = "CurrTab";
inline constexpr char kTabIDs[] = "TabIDs";
inline constexpr char kVisTabStatePrefix[] = "VisTabState-";
inline constexpr char kHidTabStatePrefix[] = "HidTabState-";
inline constexpr char kReanimTabs[] = "ReanimTabs";

// Closed-window records inside "WSInstanceData".
inline constexpr char kReanimPrefix[] = "FrameReanim-";
inline constexpr char kReanimCount[] = "FrameReanimMax";
inline constexpr char kRemovedTabs[] = "RemovedTabs";
inline constexpr char kWinSerData[] = "WinSerData";
inline constexpr char kHiddenTabs[] = "HiddenTabs";

// A prefix followed by the decimal digits of a zero-based index: "TopLevelFrame-0", "HidTabState-12".
std::string MakeNumberedKey(std::string_view prefix, std::size_t index);

// The indices below count under which list holds a sub-list keyed prefix + index, read from the keys that
// are really there, so a claimed count costs no more than the records present.
std::set<std::uint32_t> PresentNumberedRecords(moxcore::proplist::PropList const& list, std::string_view prefix,
                                               std::uint32_t count);

}  // namespace moxworkspace::workspace::dockeys
