// Windows, classes, the message queue, input and the default handling.
#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/host/host_world.h"

namespace host {
namespace detail {
namespace {

// A frame of 8 pixels on each side and a 31-pixel caption at 96 DPI: the
// client area of a 490 x 280 window is 474 x 241, as on Windows 10. The
// frame grows with the DPI it is drawn for.
constexpr int frameSide = 8;
constexpr int frameTop = 31;

int ScaledFrame(int pixels, int dpi) { return (pixels * dpi + 48) / 96; }

// What a window rectangle needs around a client area at a DPI.
void AddFrame(RECT* rect, int dpi) {
    rect->left -= ScaledFrame(frameSide, dpi);
    rect->right += ScaledFrame(frameSide, dpi);
    rect->top -= ScaledFrame(frameTop, dpi);
    rect->bottom += ScaledFrame(frameSide, dpi);
}

}  // namespace

// Reached only through GetProcAddress, as on Windows, where they are
// missing before Windows 10.
UINT WINAPI HostGetDpiForWindow(HWND hwnd) {
    const HostCall inHost;
    const Window* window = FindWindow(hwnd);
    return window != nullptr ? static_cast<UINT>(window->dpi) : 0;
}

BOOL WINAPI HostAdjustWindowRectExForDpi(RECT* rect, DWORD, BOOL, DWORD, UINT dpi) {
    const HostCall inHost;
    if (rect == nullptr) return FALSE;
    AddFrame(rect, static_cast<int>(dpi));
    return TRUE;
}

std::optional<MSG> DuePaint() {
    for (const Window& window : world().windows) {
        if (!window.record.destroyed && window.record.visible && window.invalid) {
            return MSG{window.record.handle, WM_PAINT, 0, 0, 0, {0, 0}};
        }
    }
    return std::nullopt;
}

namespace {

// The key state the thread sees follows the key messages as it takes them.
void FollowKeyState(const MSG& msg) {
    if (msg.wParam != VK_CONTROL) return;
    if (msg.message == WM_KEYDOWN) world().controlDown = true;
    if (msg.message == WM_KEYUP) world().controlDown = false;
}

// A message box's own loop while the user reads it: posted messages,
// paints and due timers go to their windows, and time passes until the
// box is dismissed.
void RunModalLoop(std::int64_t ms) {
    World& w = world();
    const std::function<void()> whileOpen = std::move(w.whileMessageBoxOpen);
    w.whileMessageBoxOpen = {};
    if (whileOpen) whileOpen();
    const std::int64_t end = w.monotonicUs + ms * 1000;
    const std::int64_t outerUntil = w.advanceUntilUs;
    for (;;) {
        std::optional<MSG> msg;
        if (!w.queue.empty()) {
            msg = w.queue.front();
            w.queue.pop_front();
        } else if (!(msg = DuePaint()) && !(msg = TakeDueTimer())) {
            w.advanceUntilUs = end;
            const bool passed = LetTimePass();
            w.advanceUntilUs = std::max(outerUntil, w.monotonicUs);
            if (!passed) return;
            continue;
        }
        Deliver(msg->hwnd, msg->message, msg->wParam, msg->lParam, false);
    }
}

}  // namespace

// The window needs painting again when its size changes, and is told its
// new client area.
void Move(Window& window, int x, int y, int width, int height) {
    const bool resized = width != window.record.width || height != window.record.height;
    window.record.x = x;
    window.record.y = y;
    window.record.width = width;
    window.record.height = height;
    if (!resized) return;
    if (window.windowClass.style & (CS_HREDRAW | CS_VREDRAW)) {
        window.invalid = true;
        window.invalidPart.reset();
        window.eraseRequested = true;
    }
    const RECT client = ClientRectOf(window);
    const WPARAM type = window.showState == SW_SHOWMAXIMIZED   ? SIZE_MAXIMIZED
                        : window.showState == SW_SHOWMINIMIZED ? SIZE_MINIMIZED
                                                               : SIZE_RESTORED;
    Say("WM_SIZE", client.right, client.bottom);
    Deliver(window.record.handle, WM_SIZE, type, PackPoint(client.right, client.bottom), true);
}

void Move(Window& window, const RECT& rect) {
    Move(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

Window* FindWindow(HWND hwnd) { return Lookup(world().windows, hwnd, windowBase); }

HWND MainWindow() {
    for (const Window& window : world().windows) {
        if (!window.record.destroyed) return window.record.handle;
    }
    return nullptr;
}

Step WithMainWindow(std::function<void(Window&)> action) {
    return [action = std::move(action)] {
        if (Window* window = FindWindow(MainWindow())) action(*window);
    };
}

// Before Windows 10 1703 the frame keeps the system DPI's size on a monitor
// of any DPI.
int FrameDpi(const Window& window) {
    const Machine& machine = world().machine;
    return machine.dpiApis == DpiApis::perWindow ? window.dpi : machine.systemDpi;
}

RECT ClientRectOf(const Window& window) {
    if (window.showState == SW_SHOWMINIMIZED) return RECT{0, 0, 0, 0};
    const int side = ScaledFrame(frameSide, FrameDpi(window));
    const int top = ScaledFrame(frameTop, FrameDpi(window));
    return RECT{0, 0, std::max(window.record.width - 2 * side, 0),
                std::max(window.record.height - top - side, 0)};
}

POINT ClientOriginOf(const Window& window) {
    return {window.record.x + ScaledFrame(frameSide, FrameDpi(window)),
            window.record.y + ScaledFrame(frameTop, FrameDpi(window))};
}

void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    world().queue.push_back({hwnd, message, wParam, lParam, 0, {0, 0}});
}

LRESULT Deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool sent) {
    const HostCall inHost;
    Window* window = FindWindow(hwnd);
    if (window == nullptr || window->record.destroyed) return 0;
    SeeSubclassedMouse(hwnd, message, lParam);
    const std::size_t index = world().deliveries.size();
    world().deliveries.push_back(
        {message, wParam, lParam, 0, sent, world().monotonicUs, LocalUs()});
    LRESULT result;
    {
        const ProgramCall program;
        result = window->windowClass.lpfnWndProc(hwnd, message, wParam, lParam);
    }
    world().deliveries[index].result = result;
    return result;
}

}  // namespace detail

using namespace detail;

namespace {

// A dragged size kept within the window's limits: the system's own (no
// smaller than the caption's buttons, no larger than a screen's worth of
// coordinates) as the window changes them.
POINT WithinLimits(HWND hwnd, LONG width, LONG height) {
    MINMAXINFO limits{{136, 39}, {32767, 32767}};
    Deliver(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits), true);
    return {std::clamp(width, limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x),
            std::clamp(height, limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y)};
}

}  // namespace

void Reset(const SYSTEMTIME& start, const Machine& machine) {
    world() = World{};
    world().machine = machine;
    world().registry = FoldedRegistry(machine.registry);
    world().monitors = MonitorsOf(machine);
    world().notificationArea = machine.notificationArea;
    StartClocks(start);
    AddStockObjects();
    AddMachineFiles();
    AddMachineObjects();
}

void Fail(Failure failure) { world().failure = failure; }

bool InHostCode() { return hostDepth > 0; }

void ClearRecords() {
    World& w = world();
    w.frames.clear();
    w.log.clear();
    w.deliveries.clear();
    w.sounds.clear();
    ForgetReleasedGdi();
}

void Script(std::initializer_list<Step> steps) { world().script.assign(steps); }

void AddSteps(const std::vector<Step>& steps) {
    world().script.insert(world().script.end(), steps.begin(), steps.end());
}

bool RanOutOfScript() { return world().ranOutOfScript; }

Step Click(Button button, int x, int y) {
    return [=] {
        constexpr UINT downs[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
        constexpr UINT ups[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
        const auto index = static_cast<std::size_t>(button);
        if (TipTakesClick(x, y)) return;
        Post(MainWindow(), downs[index], 0, PackPoint(x, y));
        Post(MainWindow(), ups[index], 0, PackPoint(x, y));
    };
}

// Without the class's double-click style a double click is two plain clicks.
Step DoubleClick(Button button, int x, int y) {
    return [=] {
        Click(button, x, y)();
        Click(button, x, y)();
    };
}

// lParam as the platform fills it: repeat count 1, bit 30 for a key that was
// already down, bit 31 for a release.
Step Key(unsigned virtualKey, bool ctrl, int repeats) {
    return [=] {
        constexpr LPARAM firstPress = 1;
        constexpr LPARAM repeat = 1 | (LPARAM{1} << 30);
        constexpr LPARAM release = 1 | (LPARAM{1} << 30) | (LPARAM{1} << 31);
        const HWND hwnd = MainWindow();
        if (ctrl) Post(hwnd, WM_KEYDOWN, VK_CONTROL, firstPress);
        Post(hwnd, WM_KEYDOWN, virtualKey, firstPress);
        for (int i = 0; i < repeats; ++i) Post(hwnd, WM_KEYDOWN, virtualKey, repeat);
        Post(hwnd, WM_KEYUP, virtualKey, release);
        if (ctrl) Post(hwnd, WM_KEYUP, VK_CONTROL, release);
    };
}

Step Wheel(int delta) {
    return [=] {
        const auto high = static_cast<std::uint16_t>(static_cast<SHORT>(delta));
        Post(MainWindow(), WM_MOUSEWHEEL, static_cast<WPARAM>(high) << 16, PackPoint(300, 200));
    };
}

Step Close() {
    return [] { SendMessageA(MainWindow(), WM_CLOSE, 0, 0); };
}

Step Resize(int width, int height) {
    return WithMainWindow([=](Window& window) {
        Move(window, window.record.x, window.record.y, width, height);
    });
}

Step DragEdge(WPARAM edge, int dx, int dy) {
    return WithMainWindow([=](Window& window) {
        const HWND hwnd = window.record.handle;
        RECT rect = RectOf(window.record);
        // The sides each edge moves, from WMSZ_LEFT (1) to WMSZ_BOTTOMRIGHT (8):
        // left, right, top, bottom as bits 0 to 3.
        constexpr unsigned sides[] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
        const unsigned moved = edge < std::size(sides) ? sides[edge] : 0;
        const bool left = moved & 1, top = moved & 4;
        if (left) rect.left += dx;
        if (moved & 2) rect.right += dx;
        if (top) rect.top += dy;
        if (moved & 8) rect.bottom += dy;
        // The dragged edge stops where the window would be too small or large.
        const POINT size = WithinLimits(hwnd, rect.right - rect.left, rect.bottom - rect.top);
        if (left) rect.left = rect.right - size.x; else rect.right = rect.left + size.x;
        if (top) rect.top = rect.bottom - size.y; else rect.bottom = rect.top + size.y;
        Say("WM_SIZING", edge);
        Deliver(hwnd, WM_SIZING, edge, reinterpret_cast<LPARAM>(&rect), true);
        Move(*FindWindow(hwnd), rect);
    });
}

// A maximised window keeps filling its monitor's work area. From Windows 10
// 1703 the window may answer WM_GETDPISCALEDSIZE with the size it wants
// at the new DPI (given the one it has); else the size scales linearly.
Step ChangeDpi(int dpi) {
    return WithMainWindow([=](Window& window) {
        const WindowRecord& r = window.record;
        RECT suggested{r.x, r.y, r.x + r.width * dpi / window.dpi,
                       r.y + r.height * dpi / window.dpi};
        if (window.showState == SW_SHOWMAXIMIZED) {
            suggested = RectOf(r);
        } else if (world().machine.dpiApis == DpiApis::perWindow) {
            SIZE size{r.width, r.height};
            Say("WM_GETDPISCALEDSIZE", dpi);
            if (SendMessageA(r.handle, WM_GETDPISCALEDSIZE, static_cast<WPARAM>(dpi),
                             reinterpret_cast<LPARAM>(&size)) != FALSE) {
                suggested.right = r.x + size.cx;
                suggested.bottom = r.y + size.cy;
            }
        }
        window.dpi = dpi;
        Say("WM_DPICHANGED", dpi, suggested.right - suggested.left, suggested.bottom - suggested.top);
        const WPARAM both = static_cast<WPARAM>(dpi) << 16 | static_cast<WPARAM>(dpi);
        SendMessageA(r.handle, WM_DPICHANGED, both, reinterpret_cast<LPARAM>(&suggested));
    });
}

Step Do(std::function<void()> action) { return action; }

void KeepMessageBoxesOpen(std::int64_t ms, std::function<void()> whileOpen) {
    world().messageBoxOpenMs = ms;
    world().whileMessageBoxOpen = std::move(whileOpen);
}

const std::vector<Sound>& Sounds() { return world().sounds; }
const std::vector<MessageBoxRecord>& MessageBoxes() { return world().messageBoxes; }
const std::vector<Delivery>& Deliveries() { return world().deliveries; }
const std::vector<std::string>& Log() { return world().log; }
std::string CursorFile() { return world().cursorFile; }

const std::vector<WindowRecord>& Windows() {
    static std::vector<WindowRecord> records;
    records.clear();
    for (const Window& window : world().windows) records.push_back(window.record);
    return records;
}

const WNDCLASSA* RegisteredClass(const std::string& name) {
    const auto found = world().classes.find(name);
    return found == world().classes.end() ? nullptr : &found->second;
}

}  // namespace host

using namespace host;
using namespace host::detail;

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
    const HostCall inHost("RegisterClassA");
    if (world().failure == Failure::RegisterClass || windowClass->lpfnWndProc == nullptr) {
        return Failed(ERROR_NOT_ENOUGH_MEMORY, ATOM{0});
    }
    world().classes[windowClass->lpszClassName] = *windowClass;
    return static_cast<ATOM>(0xC000 + world().classes.size());
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND, HMENU, HINSTANCE, LPVOID param) {
    const HostCall inHost("CreateWindowExA");
    const WNDCLASSA* windowClass = RegisteredClass(className);
    if (windowClass == nullptr) return Failed(ERROR_CANNOT_FIND_WND_CLASS, HWND{});
    if (world().failure == Failure::CreateWindow) return Failed(ERROR_NOT_ENOUGH_MEMORY, HWND{});
    const HWND hwnd = MakeHandle<HWND>(windowBase, world().windows.size());
    Window window;
    // At CW_USEDEFAULT the system cascades it on the primary monitor.
    const bool placedBySystem = x == CW_USEDEFAULT;
    if (placedBySystem) {
        x = world().monitors.front().work.left + 26;
        y = world().monitors.front().work.top + 26;
    }
    window.record = {hwnd, className, windowName, style, x, y, width, height, false, false, 0,
                     exStyle, placedBySystem};
    window.windowClass = *windowClass;
    // On Windows 7 a window has the system's DPI, wherever it is; since 8.1,
    // that of the monitor it is made on.
    const Machine& machine = world().machine;
    const RECT rect{x, y, x + width, y + height};
    window.dpi = machine.dpiApis != DpiApis::systemOnly ? MonitorOfRect(rect, MONITOR_DEFAULTTONEAREST)->dpi
                                                         : machine.systemDpi;
    window.extra.assign(static_cast<std::size_t>(std::max(windowClass->cbWndExtra, 0)) /
                            sizeof(LONG_PTR),
                        0);
    world().windows.push_back(window);
    CREATESTRUCTA create{param};
    Deliver(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create), true);
    return hwnd;
}

BOOL ShowWindow(HWND hwnd, int cmdShow) {
    const HostCall inHost("ShowWindow", cmdShow);
    if (IsOtherCopyWindow(hwnd)) return ShowOtherCopyWindow(cmdShow);
    Window* window = FindWindow(hwnd);
    if (window == nullptr) return FALSE;
    const bool wasVisible = window->record.visible;
    window->record.visible = cmdShow != SW_HIDE;
    if (cmdShow == SW_HIDE) return wasVisible ? TRUE : FALSE;
    window->record.showCommand = cmdShow;
    ShowAs(*window, cmdShow);
    return wasVisible ? TRUE : FALSE;
}

BOOL DestroyWindow(HWND hwnd) {
    const HostCall inHost("DestroyWindow");
    if (IsTipWindow(hwnd)) {
        DestroyOwnedTip(world().tooltip->owner);
        return TRUE;
    }
    Window* window = FindWindow(hwnd);
    if (window == nullptr || window->record.destroyed) return FALSE;
    DestroyOwnedTip(hwnd);  // owned windows go first
    Deliver(hwnd, WM_DESTROY, 0, 0, true);
    window->record.destroyed = true;
    window->record.visible = false;
    window->ownDcState.reset();  // its own device context goes with it
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    const HostCall inHost;
    const Window* window = FindWindow(hwnd);
    if (window == nullptr || rect == nullptr) return FALSE;
    *rect = ClientRectOf(*window);
    return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    const HostCall inHost("SetWindowPos", width, height);
    Window* window = FindWindow(hwnd);
    if (window == nullptr) return FALSE;
    DWORD& exStyle = window->record.exStyle;
    if ((flags & SWP_NOZORDER) == 0 && insertAfter == HWND_TOPMOST) exStyle |= WS_EX_TOPMOST;
    if ((flags & SWP_NOZORDER) == 0 && insertAfter == HWND_NOTOPMOST) exStyle &= ~WS_EX_TOPMOST;
    const bool keepPlace = (flags & SWP_NOMOVE) != 0;
    const bool keepSize = (flags & SWP_NOSIZE) != 0;
    const WindowRecord& now = window->record;
    Move(*window, keepPlace ? now.x : x, keepPlace ? now.y : y, keepSize ? now.width : width,
         keepSize ? now.height : height);
    return TRUE;
}

// Without the DPI, the system's: what a program that knows no better gets.
BOOL AdjustWindowRectEx(RECT* rect, DWORD, BOOL, DWORD) {
    const HostCall inHost;
    if (rect == nullptr) return FALSE;
    AddFrame(rect, world().machine.systemDpi);
    return TRUE;
}

namespace {

// The window's extra bytes at `index`, a LONG_PTR at a time, or null.
LONG_PTR* ExtraSlot(HWND hwnd, int index) {
    Window* window = FindWindow(hwnd);
    const auto slot = static_cast<std::size_t>(index) / sizeof(LONG_PTR);
    if (window == nullptr || index < 0 || slot >= window->extra.size()) return nullptr;
    return &window->extra[slot];
}

}  // namespace

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    const HostCall inHost;
    LONG_PTR* slot = ExtraSlot(hwnd, index);
    return slot != nullptr ? std::exchange(*slot, value) : 0;
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
    const HostCall inHost;
    const Window* window = FindWindow(hwnd);
    if (window != nullptr && index == GWL_EXSTYLE) return window->record.exStyle;
    const LONG_PTR* slot = ExtraSlot(hwnd, index);
    return slot != nullptr ? *slot : 0;
}

HICON LoadIconA(HINSTANCE, LPCSTR name) {
    const HostCall inHost("LoadIconA", reinterpret_cast<std::uintptr_t>(name));
    return MakeHandle<HICON>(iconBase, reinterpret_cast<std::uintptr_t>(name));
}

HCURSOR LoadCursorFromFileW(LPCWSTR fileName) {
    const HostCall inHost("LoadCursorFromFileW", fileName);
    world().cursorFile = Utf8(fileName);
    if (world().failure == Failure::LoadCursor) return nullptr;
    return MakeHandle<HCURSOR>(cursorBase, 0);
}

// Posted messages first, then a paint, then a due timer; when none is
// there, time passes up to the end of the current Advance, and then the
// script's next step runs.
BOOL GetMessageA(MSG* msg, HWND, UINT, UINT) {
    const HostCall inHost;
    for (;;) {
        if (world().failure == Failure::GetMessage) return -1;
        if (world().sessionEnded) return FALSE;
        if (!world().queue.empty()) {
            *msg = world().queue.front();
            world().queue.pop_front();
            world().lastMessagePos = static_cast<DWORD>(PackPoint(msg->pt.x, msg->pt.y));
            FollowKeyState(*msg);
            return TRUE;
        }
        if (world().quitCode) {
            *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(*world().quitCode), 0, 0, {0, 0}};
            return FALSE;
        }
        std::optional<MSG> due = DuePaint();
        if (!due) due = TakeDueTimer();
        if (!due) due = TakeDueTip();
        if (due) {
            *msg = *due;
            return TRUE;
        }
        if (LetTimePass()) continue;
        if (world().script.empty()) {
            world().ranOutOfScript = true;
            *msg = MSG{nullptr, WM_QUIT, 0, 0, 0, {0, 0}};
            return FALSE;
        }
        const Step step = world().script.front();
        world().script.pop_front();
        step();
    }
}

BOOL TranslateMessage(const MSG*) {
    const HostCall inHost;
    return FALSE;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (IsTipWindow(msg->hwnd)) {
        const HostCall inHost;
        return TipMessage(msg->message, msg->wParam, msg->lParam);
    }
    // The window procedure is the program's code, not ours: Deliver leaves
    // the host while it runs.
    return Deliver(msg->hwnd, msg->message, msg->wParam, msg->lParam, false);
}

LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    const HostCall inHost;
    switch (message) {
        case WM_ERASEBKGND: {
            // The class's background brush fills the client area first:
            // what a window that erases nothing itself flickers with.
            const Window* window = FindWindow(hwnd);
            if (window == nullptr || window->windowClass.hbrBackground == nullptr) return 0;
            const RECT client = ClientRectOf(*window);
            return FillRect(reinterpret_cast<HDC>(wParam), &client, window->windowClass.hbrBackground);
        }
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_SYSCOMMAND:
            // The system menu's Close, as alt+F4.
            if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageA(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case WM_SYSKEYDOWN:
            // alt+F4 closes the window, as the system menu's Close does.
            if (wParam == VK_F4) SendMessageA(hwnd, WM_CLOSE, 0, 0);
            return 0;
        default:
            return 0;
    }
}

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const HostCall inHost;
    if (IsTipWindow(hwnd)) return TipMessage(message, wParam, lParam);
    if (IsOtherCopyWindow(hwnd)) return SendToOtherCopy();
    return Deliver(hwnd, message, wParam, lParam, true);
}

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const HostCall inHost;
    Post(hwnd, message, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    const HostCall inHost("PostQuitMessage", exitCode);
    world().quitCode = exitCode;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    const HostCall inHost("InvalidateRect", rect == nullptr ? "all" : "part", erase ? "erase" : "");
    Window* window = FindWindow(hwnd);
    if (window == nullptr) return FALSE;
    world().invalidated.push_back(rect != nullptr ? *rect : ClientRectOf(*window));
    if (rect != nullptr && (rect->right <= rect->left || rect->bottom <= rect->top)) return TRUE;
    // The part invalid grows to the box around every part asked for; an
    // empty part adds nothing.
    const RECT& part = window->invalidPart.value_or(rect != nullptr ? *rect : RECT{});
    if (rect == nullptr || (window->invalid && !window->invalidPart)) {
        window->invalidPart.reset();
    } else if (!window->invalid) {
        window->invalidPart = *rect;
    } else {
        window->invalidPart = RECT{std::min(part.left, rect->left), std::min(part.top, rect->top),
                                   std::max(part.right, rect->right),
                                   std::max(part.bottom, rect->bottom)};
    }
    window->invalid = true;
    window->eraseRequested = window->eraseRequested || erase;
    return TRUE;
}

// The high bit tells a key that is down, as on the platform.
SHORT GetKeyState(int virtualKey) {
    const HostCall inHost;
    return virtualKey == VK_CONTROL && world().controlDown ? static_cast<SHORT>(-128) : SHORT{0};
}

int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
    const HostCall inHost("MessageBoxW");
    world().messageBoxes.push_back(
        {Utf8(text), Utf8(caption), type, world().onWorkerThread});
    if (world().messageBoxOpenMs > 0) RunModalLoop(world().messageBoxOpenMs);
    Say("MessageBoxW closed");
    // The answer the test gave, else the first button: OK, or Yes.
    std::deque<int>& answers = world().messageBoxAnswers;
    const int first = (type & 0xF) == MB_YESNO ? IDYES : IDOK;
    const int answer = answers.empty() ? first : answers.front();
    if (!answers.empty()) answers.pop_front();
    return answer;
}

DWORD GetLastError() { return world().lastError; }

BOOL PlaySoundW(LPCWSTR sound, HMODULE module, DWORD flags) {
    const HostCall inHost("PlaySoundW", sound, flags);
    world().sounds.push_back({Utf8(sound), module, flags});
    return TRUE;
}
