// One Sorelan per user session: starting it again brings the running one's
// window to the front instead of opening a second. Another user's session
// has its own.
#pragma once

#include "platform/win32.h"

// How a start goes on: as the session's one Sorelan (its thread owns the
// mutex, `mutex`, until its window goes); handed over, the running one's
// window (of the class `className`) asked to come to the front, restored
// when minimised; or, the running one showing no window in time, with the
// user told so.
enum class InstanceStart { theOne, handedOver, noWindowInTime };
InstanceStart StartOneInstance(LPCSTR className, HANDLE& mutex);

// Named in the session's own namespace, so each session has its own.
inline constexpr char16_t runningMutexName[] = u"Local\\Sorelan.Running";
