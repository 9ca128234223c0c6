#include "shell/day_tips.h"

#include "core/day_colours.h"
#include "core/hover_areas.h"
#include "shell/program_state.h"
#include "shell/window_dpi.h"
#include "shell/window_look.h"

namespace {

constexpr UINT_PTR gridTool = 1;
constexpr UINT_PTR clockTool = 2;

// Wide enough for the longest line at 96 DPI, so that only the line breaks
// break lines: a multi-line tip needs a maximum width. Scaled to the
// window's DPI, as the tips' font is.
constexpr int tipWidth = 320;

// Four lines take longer to read than the default five seconds.
constexpr int tipShowsMs = 30'000;

TipsState& Tips() { return MainProgramState().tips; }

HWND TipWindow() { return Tips().window; }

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
    SendMessageW(TipWindow(), TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// The grid's tool on a day cell, or on nothing (an empty box).
void SetHoveredCell(HWND hwnd, std::int32_t cell) {
    Tips().hoveredCell = cell;
    const PicturePlace place = GetWindowLook(hwnd).place;
    const RECT box =
        cell == noCell ? RECT{} : RectOf(place(DayCellBox(cell, CellLayoutAt(place.scale))));
    SetToolRect(hwnd, gridTool, box);
}

// The tip's text in the system's tooltip font for the window's DPI, or
// where that could not be made in the window's text font.
HFONT TipTextFont(HWND hwnd, const WindowLook& look) {
    if (const HFONT tipFont = FitTipFont(hwnd)) {
        return tipFont;
    }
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
    Tips() = {tip, noCell};
    for (const UINT_PTR id : {gridTool, clockTool}) {
        TTTOOLINFOW tool = ToolInfo(hwnd, id, RECT{});
        SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, tipShowsMs);
    FitTipsToLook(hwnd);
}

void FitTipsToLook(HWND hwnd) {
    const HWND tip = TipWindow();
    if (tip == nullptr) {
        return;
    }
    const WindowLook look = GetWindowLook(hwnd);
    SendMessageW(tip, WM_SETFONT, reinterpret_cast<WPARAM>(TipTextFont(hwnd, look)), FALSE);
    SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, WindowDpi(hwnd)(tipWidth));
    SetToolRect(hwnd, clockTool, RectOf(look.place(clockBox)));
    ForgetHoveredDay(hwnd);
}

void RelayToTip(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND tip = TipWindow();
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
    if (TipWindow() == nullptr) {
        return;
    }
    const auto x = static_cast<SHORT>(LOWORD(static_cast<UINT_PTR>(lParam)));
    const auto y = static_cast<SHORT>(HIWORD(static_cast<UINT_PTR>(lParam)));
    std::int32_t cell = DayCellAt(GetWindowLook(hwnd).place, x, y);
    if (cell != noCell && state.dayCells[static_cast<std::size_t>(cell)] == 0) {
        cell = noCell;  // an empty cell has no tip
    }
    if (cell == Tips().hoveredCell) {
        return;
    }
    SetHoveredCell(hwnd, cell);
    RelayToTip(hwnd, WM_MOUSEMOVE, wParam, lParam);
}

void HideTip() {
    if (const HWND tip = TipWindow()) {
        SendMessageW(tip, TTM_POP, 0, 0);
    }
}

void ChangeZOrderWithoutTips(HWND hwnd, HWND insertAfter) {
    const HWND tip = TipWindow();
    if (tip != nullptr) {
        Tips().window = nullptr;
        DestroyWindow(tip);
    }
    SetWindowPos(hwnd, insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (tip != nullptr) {
        CreateTips(hwnd);
    }
}

void ForgetHoveredDay(HWND hwnd) {
    if (TipWindow() != nullptr) {
        HideTip();
        SetHoveredCell(hwnd, noCell);
    }
}

LRESULT OnTipNotify(LPARAM lParam, const DisplayState& state, TipText& text,
                    const SYSTEMTIME& now) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr || header->hwndFrom != TipWindow() ||
        header->code != TTN_GETDISPINFOW) {
        return 0;
    }
    WriteTipText(text, header->idFrom, Tips().hoveredCell, state, now);
    reinterpret_cast<NMTTDISPINFOW*>(lParam)->lpszText = reinterpret_cast<LPWSTR>(text.data());
    return 0;
}
