#pragma once

#include <string>

#include <boost/noncopyable.hpp>

namespace moxworkspace::workspace {

class TabPanel;
class Workspace;
class WorkspaceFrameBase;

// The factory a host registers for one panel type. Its answers decide what closing a panel of the type
// does: hide it, discard it (with or without keeping its state) or keep its state for bringing it back.
class TabCreator : private boost::noncopyable {
 public:
  explicit TabCreator(std::string tabType) : mTabType(std::move(tabType)) {}
  virtual ~TabCreator() = default;

  // A new panel of this type for the given group; the caller takes it into a reference-counted pointer.
  virtual TabPanel* CreateTabPanel(Workspace* workspace, WorkspaceFrameBase* frame) const = 0;
  virtual bool HidesWhenClosed() const { return false; }
  virtual bool ObliteratesWhenClosed() const { return false; }
  virtual bool SavesStateWhenObliterated() const { return false; }

  std::string GetTabType() const { return mTabType; }

 private:
  std::string mTabType;
};

}  // namespace moxworkspace::workspace
