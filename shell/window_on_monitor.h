// After the displays change: a window left on no monitor comes back.
#pragma once

#include "platform/win32.h"

// Where a window of `window`'s size goes inside `work`: as near its old
// place as fits, its top-left corner inside when it is larger than `work`.
POINT PlaceWithin(const RECT& window, const RECT& work);

// A window shown normally that is now on no monitor moves, at its size,
// into the work area of the nearest one. A minimised or maximised window
// is left to the system.
void BringOntoNearestMonitor(HWND hwnd);
