// One Sorelan per user session: starting it again brings the running one's
// window to the front instead of opening a second. Another user's session
// has its own.
#pragma once

#include "platform/win32.h"

// Whether Sorelan already runs in this session. If it does, its window (of
// the class `className`) is restored when minimised and brought to the
// front, and this start should end. The first start keeps its mutex until
// it ends.
bool HandedToRunningInstance(LPCSTR className);

// Named in the session's own namespace, so each session has its own.
inline constexpr char16_t runningMutexName[] = u"Local\\Sorelan.Running";
