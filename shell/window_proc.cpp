#include "shell/window_proc.h"

#include "core/labels.h"
#include "core/navigation.h"
#include "core/refresh_schedule.h"
#include "shell/accessible.h"
#include "shell/app_window.h"
#include "shell/day_tips.h"
#include "shell/days_window.h"
#include "shell/draw_text.h"
#include "shell/notify_icon.h"
#include "shell/paint_frame.h"
#include "shell/program_state.h"
#include "shell/system_menu.h"
#include "shell/user_days_file.h"
#include "shell/window_dpi.h"
#include "shell/window_look.h"
#include "shell/window_on_monitor.h"
#include "shell/window_settings.h"
#include "shell/window_size.h"

namespace {

ProgramState programState{};
// Its part that the refresh, the navigation and the painters share.
DisplayState& displayState = programState.display;

// The refresh timer runs at whole seconds while its refreshes come on time
// and is set anew for just after the next second when one comes late
// (RefreshTimerPeriodMs), so the display stays on the wall clock's second,
// where a period left to run on would drift through the second and now and
// then skip one or show one twice. Windows can refuse a timer (its
// resources used up): tried once more, and where it still refuses, said,
// rather than a clock that stops without a word.
void ScheduleNextRefresh(HWND hwnd, const SYSTEMTIME& now) {
    const UINT period = RefreshTimerPeriodMs(now);
    if (period == programState.refreshPeriodMs) {
        return;  // the timer runs on, on time
    }
    if (SetTimer(hwnd, refreshTimerId, period, nullptr) == 0 &&
        SetTimer(hwnd, refreshTimerId, period, nullptr) == 0) {
        ReportFailure(hwnd, noTimerText, GetLastError());
        return;
    }
    programState.refreshPeriodMs = period;
}

// The window takes its size first (the start place's, CreateWindowEx's
// parameter, where it is for the window's DPI) and the font for that size;
// the first refresh runs at once, before the first paint, and starts the
// timer for the next second. The tooltips come last: they take the look and
// the refreshed grid.
LRESULT OnCreate(HWND hwnd, LPARAM lParam) {
    const auto* start =
        static_cast<const StartPlace*>(reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams);
    programState.look = LookState{};
    programState.tips = TipsState{nullptr, noCell};
    programState.refreshPeriodMs = 0;  // no timer yet: the first refresh sets it
    SizeNewWindow(hwnd, start != nullptr ? start->sizedForDpi : 0);
    FitWindowLook(hwnd);
    FollowTheme(hwnd);
    AddSystemMenuItems(hwnd);
    SendMessageW(hwnd, WM_TIMER, refreshTimerId, 0);
    CreateTips(hwnd);
    SYSTEMTIME now;
    GetLocalTime(&now);
    StartNotifyIcon(hwnd, programState, now);
    return 0;
}

LRESULT OnDestroy(HWND hwnd) {
    SaveWindowSettings(hwnd);
    // Its settings saved, the window going: a start made now goes on as the
    // one Sorelan instead of bringing forward a window about to go.
    ReleaseMutex(programState.runningMutex);
    EndNotifyIcon(hwnd, programState);
    KillTimer(hwnd, refreshTimerId);
    ReleaseKeptFrame(programState.keptFrame);
    ReleaseWindowLook();
    programState.tips = TipsState{nullptr, noCell};
    ReleaseAccessible();
    PostQuitMessage(0);
    return 0;
}

// The window is now on a monitor of another DPI (both words of wParam hold
// it): at the place the system suggests, which keeps it where the user put
// it, and as large against the default size as it was. The new size brings
// the look for it (WM_SIZE).
LRESULT OnDpiChanged(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    FollowDpiChange(hwnd, LOWORD(wParam), reinterpret_cast<const RECT*>(lParam));
    FitTipsToLook(hwnd);
    DrawNotifyIconAgain(programState);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

// A new size: the picture's scale and font for it, and the tips' boxes
// where the picture now is. A minimised window keeps its look, and frees
// its kept picture until it shows again.
LRESULT OnSize(HWND hwnd, WPARAM type) {
    if (type == SIZE_MINIMIZED) {
        ReleaseKeptFrame(programState.keptFrame);
        HideWhenMinimized(hwnd, programState);
        return 0;
    }
    FitWindowLook(hwnd);
    FitTipsToLook(hwnd);
    return 0;
}

// The client area's still part as it would be drawn now.
StillKey StillKeyNow(HWND hwnd, const SYSTEMTIME& now, const WindowLook& look) {
    RECT client;
    GetClientRect(hwnd, &client);
    return StillKeyOf({client.right, client.bottom}, displayState, now, look);
}

// The new second drawn straight on the window from the kept picture: the
// time text and the hands that moved, and nothing else, without a paint
// message.
void ShowNewSecond(HWND hwnd, const SYSTEMTIME& now) {
    const WindowLook look = GetWindowLook(hwnd);
    ShowMovingParts(hwnd, StillKeyNow(hwnd, now, look), displayState, now, look,
                    programState.keptFrame);
}

// Only the time text and the hands change with the second; a paint that
// finds more changed widens that to the whole client area. The days file
// is looked at first, so that the first frame already shows the user's
// days and a saved change shows at the next tick. A tip over the grid goes
// when the grid shows another month.
LRESULT OnTimer(HWND hwnd, const SYSTEMTIME& now) {
    CheckUserDaysFile(hwnd, programState);
    const YearMonth shown{displayState.shownYear, displayState.shownMonth};
    RefreshDisplayState(displayState, now);
    const bool monthChanged =
        shown.year != displayState.shownYear || shown.month != displayState.shownMonth;
    if (monthChanged) {
        ForgetHoveredDay(hwnd);
    }
    AnnounceChanges(hwnd, programState, now, monthChanged);
    FollowNotifyIcon(hwnd, programState, now);
    ScheduleNextRefresh(hwnd, now);
    ShowNewSecond(hwnd, now);
    return 0;
}

// The wall clock jumped (set by the user, another time zone, a wake from
// sleep): the refresh runs at once with the new time and sets the timer
// for the new second (the one running keeps the old second's time), so no
// stale second, day or month stays on show; the notification area's icon
// is drawn again with it.
LRESULT OnClockChanged(HWND hwnd, const SYSTEMTIME& now) {
    DrawNotifyIconAgain(programState);
    programState.refreshPeriodMs = 0;
    return OnTimer(hwnd, now);
}

// Resuming from sleep is a clock change; the answer grants any request.
LRESULT OnPowerBroadcast(HWND hwnd, WPARAM event, const SYSTEMTIME& now) {
    if (event == PBT_APMRESUMEAUTOMATIC) {
        OnClockChanged(hwnd, now);
    }
    return TRUE;
}

// High contrast, the apps theme ("ImmersiveColorSet") or the time zone
// may be what changed: the theme and the clock are read again.
LRESULT OnSettingChange(HWND hwnd, const SYSTEMTIME& now) {
    FollowTheme(hwnd);
    return OnClockChanged(hwnd, now);
}

// The background is part of the off-screen frame: erasing the window first
// would show white between the erase and the copy.
LRESULT OnEraseBackground() { return 1; }

// Where the kept still part no longer shows what this frame would (a new
// day, month, days file, theme, scale or size), all of the window is
// painted, whatever was invalidated.
LRESULT OnPaint(HWND hwnd, const SYSTEMTIME& now) {
    const WindowLook look = GetWindowLook(hwnd);
    KeptFrame& kept = programState.keptFrame;
    const StillKey key = StillKeyNow(hwnd, now, look);
    if (!SameStill(key, kept.key)) {
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    PAINTSTRUCT paint;
    const HDC hdc = BeginPaint(hwnd, &paint);
    PaintFrame(hdc, paint.rcPaint, key, displayState, now, look, kept);
    EndPaint(hwnd, &paint);
    return 0;
}

// A logoff ends a program still running without destroying its window:
// the settings are saved here then.
LRESULT OnEndSession(HWND hwnd, WPARAM ending) {
    if (ending) {
        SaveWindowSettings(hwnd);
    }
    return 0;
}

// The check marks of the program's items follow the window and the registry.
LRESULT OnInitMenuPopup(HWND hwnd, WPARAM menu, LPARAM lParam) {
    if (HIWORD(static_cast<std::uintptr_t>(lParam)) != 0) {
        RefreshSystemMenuChecks(hwnd, reinterpret_cast<HMENU>(menu));
    }
    return 0;
}

LRESULT OnSysCommand(HWND hwnd, WPARAM command, LPARAM lParam) {
    return RunSystemMenuCommand(hwnd, command) ? 0
                                               : DefWindowProcA(hwnd, WM_SYSCOMMAND, command, lParam);
}

// Navigation only moves the offsets; the new month shows at the next tick.
// Each step plays the click sound (its file was found at the start:
// program_files.h) and hides a tip, which is of the month being left.
void StepTaken() {
    PlaySoundW(AsWide(programState.paths.soundFile.data()), nullptr, SND_FILENAME | SND_ASYNC);
    HideTip();
}

LRESULT OnLeftButtonDown(const SYSTEMTIME& now) {
    if (ShowPreviousMonth(displayState, now)) StepTaken();
    return 0;
}

LRESULT OnRightButtonDown(const SYSTEMTIME& now) {
    if (ShowNextMonth(displayState, now)) StepTaken();
    return 0;
}

// The middle button goes back to the current month.
LRESULT OnMiddleButtonDown() {
    ShowCurrentMonth(displayState);
    StepTaken();
    return 0;
}

// A month per notch: away from the user goes back, towards the user forward.
LRESULT OnMouseWheel(WPARAM wParam, const SYSTEMTIME& now) {
    const std::int32_t months = ScrollMonths(displayState, now, GET_WHEEL_DELTA_WPARAM(wParam));
    for (std::int32_t i = 0; i < months; ++i) StepTaken();
    return 0;
}

// Left and Page Up go a month back, Right and Page Down a month forward, a
// year with Ctrl on the page keys; Home comes back to the current month. A
// held key repeats, each repeat a step; a step past the calendar's first or
// last month does nothing. Ctrl+N opens the editor for a new day of the
// user's. Other keys get the default handling.
LRESULT OnKeyDown(HWND hwnd, WPARAM key, LPARAM lParam, const SYSTEMTIME& now) {
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    if (ctrl && key == 'N') {
        OpenNewDayEditor(hwnd);
        return 0;
    }
    DisplayState& state = displayState;
    bool moved = true;
    switch (key) {
        case VK_LEFT: moved = ShowPreviousMonth(state, now); break;
        case VK_RIGHT: moved = ShowNextMonth(state, now); break;
        case VK_PRIOR: moved = ctrl ? ShowPreviousYear(state, now) : ShowPreviousMonth(state, now); break;
        case VK_NEXT: moved = ctrl ? ShowNextYear(state, now) : ShowNextMonth(state, now); break;
        case VK_HOME: ShowCurrentMonth(state); break;
        default: return DefWindowProcA(hwnd, WM_KEYDOWN, key, lParam);
    }
    if (moved) StepTaken();
    return 0;
}

}  // namespace

ProgramState& MainProgramState() { return programState; }

DisplayState& MainDisplayState() { return displayState; }

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    RelayToTip(hwnd, message, wParam, lParam);
    switch (message) {
        case WM_CREATE: return OnCreate(hwnd, lParam);
        case WM_DESTROY: return OnDestroy(hwnd);
        case WM_ERASEBKGND: return OnEraseBackground();
        case WM_PAINT: return OnPaint(hwnd, now);
        case WM_TIMER: return OnTimer(hwnd, now);
        case WM_LBUTTONDOWN: return OnLeftButtonDown(now);
        case WM_RBUTTONDOWN: return OnRightButtonDown(now);
        case WM_MBUTTONDOWN: return OnMiddleButtonDown();
        case WM_MOUSEWHEEL: return OnMouseWheel(wParam, now);
        case WM_MOUSEMOVE: FollowPointer(hwnd, wParam, lParam, displayState); return 0;
        case WM_NOTIFY: return OnTipNotify(lParam, displayState, programState.tipText, now);
        // The tooltip's notifications in UTF-16, although the class is ANSI.
        case WM_NOTIFYFORMAT: return NFR_UNICODE;
        case WM_KEYDOWN: return OnKeyDown(hwnd, wParam, lParam, now);
        case WM_DPICHANGED: return OnDpiChanged(hwnd, wParam, lParam);
        case WM_GETDPISCALEDSIZE:
            return ScaleSizeForDpi(hwnd, LOWORD(wParam), reinterpret_cast<SIZE*>(lParam)) ? TRUE : FALSE;
        case WM_SIZE: return OnSize(hwnd, wParam);
        case WM_SIZING: KeepProportions(hwnd, wParam, reinterpret_cast<RECT*>(lParam)); return TRUE;
        case WM_GETMINMAXINFO: SetMinimumSize(hwnd, reinterpret_cast<MINMAXINFO*>(lParam)); return 0;
        case WM_ENDSESSION: return OnEndSession(hwnd, wParam);
        case WM_INITMENUPOPUP: return OnInitMenuPopup(hwnd, wParam, lParam);
        case WM_SYSCOMMAND: return OnSysCommand(hwnd, wParam, lParam);
        case WM_TIMECHANGE: return OnClockChanged(hwnd, now);
        case WM_POWERBROADCAST: return OnPowerBroadcast(hwnd, wParam, now);
        case WM_SETTINGCHANGE: return OnSettingChange(hwnd, now);
        case WM_SYSCOLORCHANGE: FollowTheme(hwnd); DrawNotifyIconAgain(programState); return 0;
        case WM_GETOBJECT: return OnGetObject(hwnd, wParam, lParam);
        case WM_DISPLAYCHANGE: BringOntoNearestMonitor(hwnd); return 0;
        case tellDayProblemsMessage: TellDayProblems(hwnd, programState); return 0;
        case editorFailedMessage: TellEditorFailed(hwnd, static_cast<DWORD>(wParam)); return 0;
        case notifyIconMessage: return OnNotifyIcon(hwnd, programState, wParam, lParam);
        default:
            if (message != 0 && message == programState.notifyIcon.taskbarCreatedMessage) {
                OnTaskbarCreated(hwnd, programState, now);
                return 0;
            }
            return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}
