// The common controls' tooltip, as far as the program uses it: one control
// owned by the window, rectangular tools whose text the owner gives when
// asked (LPSTR_TEXTCALLBACKW), mouse messages seen through the tool's
// subclass or relayed, the tip shown once the pointer has rested on a tool
// for the initial delay, hidden by TTM_POP, when the pointer leaves the
// tool or after the autopop time. As on Windows a tip hidden
// while the pointer stays in its tool does not come back until the pointer
// enters a tool again; an empty text shows nothing; CR LF breaks lines only
// once a maximum width is set.
#include <algorithm>
#include <utility>

#include "platform/host/host_world.h"

namespace host {
namespace detail {
namespace {

const HWND tipHandle = MakeHandle<HWND>(tipBase, 0);
constexpr UINT_PTR showTimerId = 1;

TipControl* LiveTip() { return world().tooltip ? &*world().tooltip : nullptr; }

// How long the pointer rests on a tool before its tip shows: the system's
// double-click time.
constexpr std::int64_t initialDelayUs = 500'000;

bool Inside(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

int ToolAt(const TipControl& tip, HWND hwnd, POINT point) {
    for (std::size_t i = 0; i < tip.tools.size(); ++i) {
        if (tip.tools[i].owner == hwnd && Inside(tip.tools[i].rect, point)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TipTool* FindTool(TipControl& tip, const TTTOOLINFOW* info) {
    for (TipTool& tool : tip.tools) {
        if (info != nullptr && tool.owner == info->hwnd && tool.id == info->uId) return &tool;
    }
    return nullptr;
}

// Hides the tip, and forgets one waiting to show.
void Hide(TipControl& tip) {
    tip.shownTool = -1;
    tip.shownText.clear();
    tip.showDueUs.reset();
}

// A shown tip goes by itself after the autopop time.
void ExpireShownTip(TipControl& tip) {
    const std::int64_t autopopUs = tip.autopopMs * std::int64_t{1000};
    if (tip.shownTool != -1 && world().monotonicUs >= tip.shownAtUs + autopopUs) Hide(tip);
}

// Leaving a tool hides its tip; entering one waits for the pointer to rest,
// and any move before the tip shows starts the wait again.
void SeeMove(TipControl& tip, HWND hwnd, LPARAM lParam) {
    ExpireShownTip(tip);
    const POINT point{static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                      static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
    const int tool = ToolAt(tip, hwnd, point);
    if (tool != tip.pointerTool) {
        Hide(tip);
        if (tool != -1) tip.showDueUs = world().monotonicUs + initialDelayUs;
        tip.pointerTool = tool;
    } else if (tool != -1 && tip.shownTool == -1 && tip.showDueUs) {
        tip.showDueUs = world().monotonicUs + initialDelayUs;
    }
}

// The text, asked of the owner in UTF-16 (TTN_GETDISPINFOW) when it answered
// WM_NOTIFYFORMAT with NFR_UNICODE; else (ANSI, not modelled) none. The
// reply points at the owner's buffer, which must still hold the text.
std::u16string CallbackText(const TipTool& tool) {
    if (!tool.unicodeNotify) return {};
    NMTTDISPINFOW info{};
    info.hdr = {tipHandle, tool.id, TTN_GETDISPINFOW};
    info.lpszText = info.szText;
    Deliver(tool.owner, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&info), true);
    return info.lpszText != nullptr ? std::u16string(info.lpszText) : std::u16string();
}

// The initial delay is over: where the pointer is still on the tool, its
// text is fetched and, unless empty, shown.
void ShowIfResting(TipControl& tip) {
    const int tool = ToolAt(tip, tip.owner, world().pointer);
    if (tool == -1 || tool != tip.pointerTool) return;
    const TipTool& chosen = tip.tools[static_cast<std::size_t>(tool)];
    std::u16string text = CallbackText(chosen);
    if (text.empty()) return;
    tip.shownTool = tool;
    // Below the pointer, clear of the cursor, a line of 16 pixels a line.
    const auto lines = 1 + std::count(text.begin(), text.end(), u'\n');
    const POINT at = world().pointer;
    tip.shownBox = {at.x, at.y + 20, at.x + 160, at.y + 28 + 16 * static_cast<LONG>(lines)};
    tip.shownText = std::move(text);
    tip.shownAtUs = world().monotonicUs;
    const GdiObject* font = FindObject(tip.font);
    tip.fontDeletedAtShow = font != nullptr && font->deleted;
}

LRESULT AddTool(TipControl& tip, const TTTOOLINFOW* info) {
    if (info == nullptr || info->cbSize < sizeof(TTTOOLINFOW) ||
        FindWindow(info->hwnd) == nullptr || info->lpszText != LPSTR_TEXTCALLBACKW) {
        return FALSE;
    }
    TipTool tool{info->hwnd, info->uId, info->uFlags, info->rect, false};
    const LRESULT format = Deliver(info->hwnd, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(tipHandle),
                                   NF_QUERY, true);
    tool.unicodeNotify = format == NFR_UNICODE;
    tip.tools.push_back(std::move(tool));
    return TRUE;
}

}  // namespace

bool IsTipWindow(HWND hwnd) { return hwnd == tipHandle && world().tooltip.has_value(); }

LRESULT TipMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    TipControl* tip = LiveTip();
    if (tip == nullptr) return 0;
    const auto* info = reinterpret_cast<const TTTOOLINFOW*>(lParam);
    switch (message) {
        case TTM_ADDTOOLW:
            Say("Tip TTM_ADDTOOLW", info ? info->uId : 0);
            return AddTool(*tip, info);
        case TTM_NEWTOOLRECTW:
            if (TipTool* tool = FindTool(*tip, info)) {
                tool->rect = info->rect;
                const RECT& r = tool->rect;
                Say("Tip TTM_NEWTOOLRECTW", tool->id, r.left, r.top, r.right, r.bottom);
            }
            return 0;
        case TTM_SETMAXTIPWIDTH:
            Say("Tip TTM_SETMAXTIPWIDTH", lParam);
            return std::exchange(tip->maxWidth, static_cast<int>(lParam));
        case TTM_SETDELAYTIME:
            Say("Tip TTM_SETDELAYTIME", wParam, lParam);
            if (wParam == TTDT_AUTOPOP) tip->autopopMs = static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam)));
            return 0;
        case TTM_POP:
            Say("Tip TTM_POP");
            Hide(*tip);
            return 0;
        case TTM_RELAYEVENT: {
            Say("Tip TTM_RELAYEVENT");
            const MSG* relayed = reinterpret_cast<const MSG*>(lParam);
            if (relayed != nullptr && relayed->message == WM_MOUSEMOVE) {
                SeeMove(*tip, relayed->hwnd, relayed->lParam);
            }
            return 0;
        }
        case WM_SETFONT:
            Say("Tip WM_SETFONT");
            tip->font = reinterpret_cast<HGDIOBJ>(wParam);
            if (GdiObject* font = FindObject(tip->font)) font->givenToTip = true;
            return 0;
        case WM_TIMER:
            if (wParam == showTimerId) ShowIfResting(*tip);
            return 0;
        default:
            return 0;
    }
}

void SeeSubclassedMouse(HWND hwnd, UINT message, LPARAM lParam) {
    TipControl* tip = LiveTip();
    if (tip == nullptr || message != WM_MOUSEMOVE) return;
    const bool subclassed = std::any_of(tip->tools.begin(), tip->tools.end(), [&](const TipTool& tool) {
        return tool.owner == hwnd && (tool.flags & TTF_SUBCLASS) != 0;
    });
    if (subclassed) SeeMove(*tip, hwnd, lParam);
}

bool TipTakesClick(int x, int y) {
    TipControl* tip = LiveTip();
    if (tip == nullptr || tip->shownTool == -1) return false;
    if (!Inside(tip->shownBox, {x, y})) return false;
    if ((tip->tools[static_cast<std::size_t>(tip->shownTool)].flags & TTF_TRANSPARENT) != 0) {
        return false;
    }
    Say("click on the tip");
    Hide(*tip);
    return true;
}

std::optional<std::int64_t> TipDueUs() {
    const TipControl* tip = LiveTip();
    return tip != nullptr ? tip->showDueUs : std::nullopt;
}

std::optional<MSG> TakeDueTip() {
    TipControl* tip = LiveTip();
    if (tip == nullptr || !tip->showDueUs || *tip->showDueUs > world().monotonicUs) {
        return std::nullopt;
    }
    tip->showDueUs.reset();
    return MSG{tipHandle, WM_TIMER, showTimerId, 0, 0, {0, 0}};
}

void DestroyOwnedTip(HWND owner) {
    TipControl* tip = LiveTip();
    if (tip == nullptr || tip->owner != owner) return;
    Say("DestroyWindow tooltip");
    world().tooltip.reset();
}

}  // namespace detail

using namespace detail;

Step MovePointer(int x, int y) {
    return [=] {
        world().pointer = {x, y};
        const HWND hwnd = MainWindow();
        const Window* window = FindWindow(hwnd);
        if (window == nullptr) return;
        const RECT client = ClientRectOf(*window);
        if (Inside(client, world().pointer)) {
            // The screen point: the client area's corner is put at (100, 100).
            world().queue.push_back({hwnd, WM_MOUSEMOVE, 0, PackPoint(x, y), 0, {x + 100, y + 100}});
        } else if (TipControl* tip = LiveTip()) {
            // Gone from the window: the control, which follows the pointer
            // while its tip shows (a timer of its own, whether the tools are
            // subclassed or relayed to it), hides the tip.
            Hide(*tip);
            tip->pointerTool = -1;
        }
    };
}

Step RestPointer(int x, int y, std::int64_t ms) {
    return [=] {
        MovePointer(x, y)();
        Advance(ms)();
    };
}

bool TipWindowExists() { return LiveTip() != nullptr; }

std::optional<ShownTip> Tip() {
    TipControl* tip = LiveTip();
    if (tip == nullptr) return std::nullopt;
    ExpireShownTip(*tip);
    if (tip->shownTool == -1) return std::nullopt;
    ShownTip shown{tip->tools[static_cast<std::size_t>(tip->shownTool)].id, {}, tip->font,
                   tip->fontDeletedAtShow, tip->maxWidth};
    const std::string text = Utf8(tip->shownText);
    if (tip->maxWidth < 0) {
        shown.lines.push_back(text);
        return shown;
    }
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        shown.lines.push_back(text.substr(start, end - start));
    }
    shown.lines.push_back(text.substr(start));
    return shown;
}

}  // namespace host

using namespace host;
using namespace host::detail;

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls) {
    const HostCall inHost("InitCommonControlsEx");
    if (controls == nullptr || controls->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
    if ((controls->dwICC & ICC_BAR_CLASSES) != 0) world().commonControls = true;
    return TRUE;
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR, DWORD style, int, int, int, int,
                     HWND parent, HMENU, HINSTANCE, LPVOID) {
    const HostCall inHost("CreateWindowExW", exStyle, style);
    const bool tooltipClass = className != nullptr &&
                              std::u16string_view(className) == std::u16string_view(TOOLTIPS_CLASSW);
    if (!tooltipClass || !world().commonControls || LiveTip() != nullptr) {
        return Failed(ERROR_CANNOT_FIND_WND_CLASS, HWND{});
    }
    if (world().failure == Failure::Tooltip) return Failed(ERROR_NOT_ENOUGH_MEMORY, HWND{});
    world().tooltip.emplace();
    world().tooltip->owner = parent;
    return tipHandle;
}

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageA(hwnd, message, wParam, lParam);
}

DWORD GetMessagePos() {
    const HostCall inHost;
    return world().lastMessagePos;
}
