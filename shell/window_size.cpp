#include "shell/window_size.h"

#include "core/picture_place.h"
#include "shell/program_state.h"
#include "shell/window_dpi.h"
#include "shell/window_look.h"

namespace {

// What the frame adds to a client area at a DPI, across and down.
Size FrameSize(DpiScale dpi) {
    const RECT frame = WindowRectForClient({0, 0}, dpi);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// The DPI the window was last on: kept from its creation and each change,
// since during WM_DPICHANGED the system already gives the new one.
DpiScale LastMonitorDpi(HWND hwnd) {
    const std::int32_t dpi = MainProgramState().look.monitorDpi;
    return dpi > 0 ? DpiScale{dpi} : WindowDpi(hwnd);
}

}  // namespace

Size ScaledWindowSize(Size window, DpiScale from, DpiScale to) {
    const Size fromFrame = FrameSize(from);
    const Size client{ClientSide(window.width - fromFrame.width),
                      ClientSide(window.height - fromFrame.height)};
    const DpiScale picture = FitPicture(client).scale;
    Size scaled = PictureSize(DpiScale{MulDivRounded(picture.dpi, to.dpi, from.dpi)});
    if (!(PictureSize(picture) == client)) {
        scaled = {MulDivRounded(client.width, to.dpi, from.dpi),
                  MulDivRounded(client.height, to.dpi, from.dpi)};
    }
    const Size toFrame = FrameSize(to);
    return {scaled.width + toFrame.width, scaled.height + toFrame.height};
}

void KeepProportions(HWND hwnd, WPARAM edge, RECT* window) {
    if (window == nullptr || edge < WMSZ_LEFT || edge > WMSZ_BOTTOMRIGHT) {
        return;
    }
    const Box kept = ProportionalWindow(static_cast<SizingEdge>(edge),
                                        {window->left, window->top, window->right, window->bottom},
                                        FrameSize(WindowDpi(hwnd)));
    *window = {kept.left, kept.top, kept.right, kept.bottom};
}

void SetMinimumSize(HWND hwnd, MINMAXINFO* info) {
    if (info == nullptr) {
        return;
    }
    const RECT least = WindowRectForDpi(WindowDpi(hwnd));
    info->ptMinTrackSize = {least.right - least.left, least.bottom - least.top};
}

void RestoreDefaultSize(HWND hwnd) {
    if (IsZoomed(hwnd)) {
        ShowWindow(hwnd, SW_RESTORE);
    }
    FitWindowToDpi(hwnd);
}

bool ScaleSizeForDpi(HWND hwnd, int newDpi, SIZE* size) {
    if (size == nullptr || IsZoomed(hwnd)) {
        return false;
    }
    const Size scaled = ScaledWindowSize({size->cx, size->cy}, LastMonitorDpi(hwnd), DpiScale{newDpi});
    *size = {scaled.width, scaled.height};
    return true;
}

void FollowDpiChange(HWND hwnd, int newDpi, const RECT* suggested) {
    const DpiScale oldDpi = LastMonitorDpi(hwnd);
    MainProgramState().look.monitorDpi = newDpi;
    if (suggested == nullptr) {
        return;
    }
    // From the window's size at the old DPI: the system may already measure
    // the frame at the new DPI.
    RECT window = *suggested;
    RECT old{};
    if (!IsZoomed(hwnd) && GetWindowRect(hwnd, &old)) {
        const Size scaled =
            ScaledWindowSize({old.right - old.left, old.bottom - old.top}, oldDpi, DpiScale{newDpi});
        window.right = window.left + scaled.width;
        window.bottom = window.top + scaled.height;
    }
    SetWindowPos(hwnd, nullptr, window.left, window.top, window.right - window.left,
                 window.bottom - window.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void SizeNewWindow(HWND hwnd, std::int32_t sizedForDpi) {
    const std::int32_t dpi = WindowDpi(hwnd).dpi;
    MainProgramState().look.monitorDpi = dpi;
    if (sizedForDpi != dpi) {
        FitWindowToDpi(hwnd);
    }
}
