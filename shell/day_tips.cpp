#include "shell/day_tips.h"

#include "core/day_colours.h"
#include "core/hover_areas.h"
#include "shell/window_look.h"

namespace {

constexpr UINT_PTR gridTool = 1;
constexpr UINT_PTR clockTool = 2;

// Wide enough for the longest line at 96 DPI, so that only the line breaks
// break lines: a multi-line tip needs a maximum width.
constexpr int tipWidth = 320;

// Four lines take longer to read than the default five seconds.
constexpr int tipShowsMs = 30'000;

HWND TipWindow(HWND hwnd) { return reinterpret_cast<HWND>(GetWindowLongPtrA(hwnd, tipWindowSlot)); }

// The grid tool's cell is kept one up, so that the zeroed extra bytes mean
// no cell.
std::int32_t HoveredCell(HWND hwnd) {
    return static_cast<std::int32_t>(GetWindowLongPtrA(hwnd, tipCellSlot)) - 1;
}

RECT RectOf(const Box& box) { return {box.left, box.top, box.right, box.bottom}; }

TTTOOLINFOW ToolInfo(HWND hwnd, UINT_PTR id, RECT rect) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // A click on the tip itself goes to the window beneath it. The window
    // relays its mouse messages (RelayToTip): a subclass of the control
    // (TTF_SUBCLASS) would run, under Wine, three property look-ups through
    // the wineserver for every message the window gets, each second's
    // timer and paint too.
    tool.uFlags = TTF_TRANSPARENT;
    tool.hwnd = hwnd;
    tool.uId = id;
    tool.rect = rect;
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    return tool;
}

void SetToolRect(HWND hwnd, UINT_PTR id, RECT rect) {
    TTTOOLINFOW tool = ToolInfo(hwnd, id, rect);
    SendMessageW(TipWindow(hwnd), TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// The grid's tool on a day cell, or on nothing (an empty box).
void SetHoveredCell(HWND hwnd, std::int32_t cell) {
    SetWindowLongPtrA(hwnd, tipCellSlot, cell + 1);
    const PicturePlace place = GetWindowLook(hwnd).place;
    const RECT box =
        cell == noCell ? RECT{} : RectOf(place(DayCellBox(cell, CellLayoutAt(place.scale))));
    SetToolRect(hwnd, gridTool, box);
}

// The tip's text in the window's text font: the look's font with Hangul, or
// the default font the window draws with when that serves.
HFONT TextFont(const WindowLook& look) {
    return look.font != nullptr ? look.font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

void WriteTipText(TipText& text, UINT_PTR tool, std::int32_t cell, const DisplayState& state,
                  const SYSTEMTIME& now) {
    text[0] = u'\0';
    if (tool == clockTool) {
        WriteClockTip(text, {now.wYear, now.wMonth, now.wDay}, &state.userDays);
        return;
    }
    const std::int32_t day = cell == noCell ? 0 : state.dayCells[static_cast<std::size_t>(cell)];
    if (day != 0) {
        WriteDayTip(text, {state.shownYear, state.shownMonth, day}, {now.wYear, now.wMonth, now.wDay},
                    &state.userDays);
    }
}

}  // namespace

void CreateTips(HWND hwnd) {
    const INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    const HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                     WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd, nullptr,
                                     nullptr, nullptr);
    if (tip == nullptr) {
        return;
    }
    SetWindowLongPtrA(hwnd, tipWindowSlot, reinterpret_cast<LONG_PTR>(tip));
    for (const UINT_PTR id : {gridTool, clockTool}) {
        TTTOOLINFOW tool = ToolInfo(hwnd, id, RECT{});
        SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, tipShowsMs);
    FitTipsToLook(hwnd);
}

void FitTipsToLook(HWND hwnd) {
    const HWND tip = TipWindow(hwnd);
    if (tip == nullptr) {
        return;
    }
    const WindowLook look = GetWindowLook(hwnd);
    SendMessageW(tip, WM_SETFONT, reinterpret_cast<WPARAM>(TextFont(look)), FALSE);
    SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, look.place.scale(tipWidth));
    SetToolRect(hwnd, clockTool, RectOf(look.place(clockBox)));
    ForgetHoveredDay(hwnd);
}

void RelayToTip(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND tip = TipWindow(hwnd);
    if (tip == nullptr || message < WM_MOUSEMOVE || message > WM_MBUTTONUP) {
        return;
    }
    const DWORD at = GetMessagePos();
    MSG relayed{hwnd, message, wParam, lParam, 0,
                {static_cast<SHORT>(LOWORD(at)), static_cast<SHORT>(HIWORD(at))}};
    SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

// The control has already seen this move (RelayToTip), with the grid's
// tool still on the old cell: for it the pointer left that tool. Once the
// tool is on the new cell it sees the same move again, entering the tool:
// the tip comes back after the hover time, with the new day's text.
void FollowPointer(HWND hwnd, WPARAM wParam, LPARAM lParam, const DisplayState& state) {
    if (TipWindow(hwnd) == nullptr) {
        return;
    }
    const auto x = static_cast<SHORT>(LOWORD(static_cast<UINT_PTR>(lParam)));
    const auto y = static_cast<SHORT>(HIWORD(static_cast<UINT_PTR>(lParam)));
    std::int32_t cell = DayCellAt(GetWindowLook(hwnd).place, x, y);
    if (cell != noCell && state.dayCells[static_cast<std::size_t>(cell)] == 0) {
        cell = noCell;  // an empty cell has no tip
    }
    if (cell == HoveredCell(hwnd)) {
        return;
    }
    SetHoveredCell(hwnd, cell);
    RelayToTip(hwnd, WM_MOUSEMOVE, wParam, lParam);
}

void HideTip(HWND hwnd) {
    if (const HWND tip = TipWindow(hwnd)) {
        SendMessageW(tip, TTM_POP, 0, 0);
    }
}

void ChangeZOrderWithoutTips(HWND hwnd, HWND insertAfter) {
    const HWND tip = TipWindow(hwnd);
    if (tip != nullptr) {
        SetWindowLongPtrA(hwnd, tipWindowSlot, 0);
        DestroyWindow(tip);
    }
    SetWindowPos(hwnd, insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (tip != nullptr) {
        CreateTips(hwnd);
    }
}

void ForgetHoveredDay(HWND hwnd) {
    if (TipWindow(hwnd) != nullptr) {
        HideTip(hwnd);
        SetHoveredCell(hwnd, noCell);
    }
}

LRESULT OnTipNotify(HWND hwnd, LPARAM lParam, const DisplayState& state, TipText& text,
                    const SYSTEMTIME& now) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr || header->hwndFrom != TipWindow(hwnd) ||
        header->code != TTN_GETDISPINFOW) {
        return 0;
    }
    WriteTipText(text, header->idFrom, HoveredCell(hwnd), state, now);
    reinterpret_cast<NMTTDISPINFOW*>(lParam)->lpszText = reinterpret_cast<LPWSTR>(text.data());
    return 0;
}
