// The record's operations live with the workspace document that they read and write
// (persistence/WorkspaceReanimation.cpp).
#include "moxworkspace/model/WindowReanimateData.h"
