#pragma once

#include <memory>

#include "moxui/platform/Platform.h"

namespace moxui::ui {

class UI_NodeManager;

// The framework started on a platform for as long as the object lives: a host makes one before its first
// window and keeps it until its last window is gone. Its destruction ends the framework that it started,
// and nothing else (a framework started meanwhile by somebody else is left running).
class OS_NodeManager {
 public:
  explicit OS_NodeManager(std::shared_ptr<platform::Platform> platform);
  virtual ~OS_NodeManager();
  OS_NodeManager(OS_NodeManager const&) = delete;
  OS_NodeManager& operator=(OS_NodeManager const&) = delete;

  // The running framework that this object started; null once another one replaced it.
  UI_NodeManager* GetNodeManager() const;

 private:
  // The platform it started the framework on tells its framework from a later one at the same address.
  std::shared_ptr<platform::Platform> mPlatform;
  UI_NodeManager* mStarted;
};

}  // namespace moxui::ui
