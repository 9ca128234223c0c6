// The host layer's own state, shared by its parts: windows and messages,
// timers and clocks, device contexts and GDI objects. Not for tests; they
// use host_control.h.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/host/host_control.h"

namespace host::detail {

struct Timer {
    UINT elapseMs;
    std::int64_t fireUs;  // monotonic time of its next WM_TIMER
    bool pending;         // a WM_TIMER is waiting to be taken
};

// A named mutex and its owner: none, the program's thread, another
// process that runs on, or the other copy (which may end: see OtherCopy).
enum class MutexOwner { None, Program, OtherProcess, OtherCopy };
struct NamedMutex {
    std::pair<int, std::u16string> key;
    MutexOwner owner;
    DWORD ownerProcess = 0;  // Program: which process of the program
};

struct Window {
    WindowRecord record;
    int dpi = 96;
    std::vector<LONG_PTR> extra;  // the class's extra bytes, a LONG_PTR at a time
    WNDCLASSA windowClass;
    // A class with CS_OWNDC: the window's one device context keeps its
    // state (colours, mode, selected objects) from ReleaseDC or EndPaint to
    // the next GetDC or BeginPaint, as Windows keeps it; none before the
    // first.
    std::optional<DcState> ownDcState;
    bool invalid = false;
    std::optional<RECT> invalidPart;  // none: all of the client area is invalid
    bool eraseRequested = false;
    std::vector<std::uint64_t> pixels;  // the client area's, when a test models them
    std::map<UINT_PTR, Timer> timers;
    // Minimised or maximised: where it goes back to, on the screen.
    int showState = SW_SHOWNORMAL;
    RECT normalRect{};
    bool restoresMaximized = false;  // minimised from maximised
    bool hasSystemMenu = false;  // made by the first GetSystemMenu
    std::vector<MenuItem> systemMenu;
};

// The tooltip control (host_tooltip.cpp): its tools and what the pointer
// and the timers have made of them.
struct TipTool {
    HWND owner;
    UINT_PTR id;
    UINT flags;
    RECT rect;
    bool unicodeNotify;    // the owner answered WM_NOTIFYFORMAT with NFR_UNICODE
};

struct TipControl {
    HWND owner;
    std::vector<TipTool> tools;
    int pointerTool = -1;  // the tool the pointer was last seen in
    std::optional<std::int64_t> showDueUs;
    int shownTool = -1;
    RECT shownBox{};       // where the tip shows, in the owner's client area
    std::u16string shownText;
    std::int64_t shownAtUs = 0;
    bool fontDeletedAtShow = false;
    HGDIOBJ font = nullptr;
    int maxWidth = -1;
    int autopopMs = 5000;  // the control's default: ten times the initial delay
};

// A file or a folder, by its path as the file system compares it.
struct File {
    bool folder = false;
    std::string bytes;
    std::uint64_t writeTime = 0;  // 100 ns units
    bool held = false;  // open elsewhere, shared with nobody
    bool denied = false;  // the user may not read it
    bool readOnly = false;  // FILE_ATTRIBUTE_READONLY: not to be written, replaced or deleted
};

struct OpenFile {
    std::string path;
    bool forWriting;
    std::size_t position;
};

struct DeviceContext {
    HDC handle;
    bool memory;    // made by CreateCompatibleDC; else a window's, from BeginPaint or GetDC
    int frame;      // the paint it belongs to, -1 outside a paint
    DcState state;
    bool released = false;
    HWND window = nullptr;  // a window's device context: its window
    bool drew = false;      // a drawing call was made on it, recorded or not
};

// A popup menu the program made (host_notify.cpp).
struct PopupMenu {
    std::vector<MenuItem> items;
    UINT defaultItem = 0;
    bool destroyed = false;
};

struct World {
    std::int64_t startUs = 0;      // the monotonic time the world started at
    std::int64_t monotonicUs = 0;  // the clock timers run on
    std::int64_t localShiftUs = 0;  // local time = monotonic time + shift
    std::int64_t advanceUntilUs = 0;  // time keeps passing until here while the program waits
    TimerModel timerModel;
    Machine machine;
    Failure failure = Failure::None;
    std::map<std::string, WNDCLASSA> classes;
    std::vector<Window> windows;
    std::deque<MSG> queue;
    std::optional<int> quitCode;
    std::deque<Step> script;
    bool ranOutOfScript = false;
    bool recordDrawing = true;
    bool controlDown = false;
    std::vector<Frame> frames;
    std::vector<RECT> invalidated;  // every part asked for by InvalidateRect, in order
    std::vector<GdiObject> gdiObjects;
    bool modelPixels = false;
    std::map<HGDIOBJ, std::vector<std::uint64_t>> bitmapPixels;
    std::map<HGDIOBJ, std::vector<DrawCall>> bitmapCalls;  // the calls that made each one's picture
    int liveGdiObjects = 0;  // made, not stock, not yet deleted
    std::vector<DeviceContext> deviceContexts;
    std::vector<std::size_t> liveDeviceContexts;  // indices of those not yet released
    std::optional<int> paintFrame;  // the frame of the paint under way
    std::vector<Sound> sounds;
    std::vector<MessageBoxRecord> messageBoxes;
    DWORD lastError = 0;
    std::vector<Delivery> deliveries;
    std::vector<std::string> log;
    std::string cursorFile;
    bool commonControls = false;  // InitCommonControlsEx registered the tooltip's class
    std::optional<TipControl> tooltip;
    POINT pointer{-1, -1};   // client coordinates of the main window
    DWORD lastMessagePos = 0;
    Registry registry;
    std::vector<Monitor> monitors;
    bool sessionEnded = false;  // the user logged off: the program is ended
    std::map<std::string, File> files;
    std::map<std::uintptr_t, OpenFile> openFiles;
    std::size_t filesOpened = 0;  // the next file handle's index
    std::vector<ShellOpen> shellOpens;
    std::optional<std::size_t> diskRoom;  // bytes still free; none: no limit
    DWORD replaceFileError = 0;           // ReplaceFileW fails with it; 0: it works
    DWORD flushError = 0;                 // FlushFileBuffers fails with it; 0: it works
    DWORD moveError = 0;                  // MoveFileExW fails with it; 0: it works
    std::function<void()> whenFlushed;    // another program's doing, at FlushFileBuffers
    bool onWorkerThread = false;  // inside a thread CreateThread started
    int comReadied = 0;           // CoInitializeEx calls not yet undone, on the running thread
    // The standard accessible objects made, with their counts of
    // references, and the objects WM_GETOBJECT handed to a reader.
    std::vector<std::shared_ptr<IAccessible>> standardObjects;
    std::vector<IUnknown*> handedToReaders;
    std::int64_t messageBoxOpenMs = 0;
    std::function<void()> whileMessageBoxOpen;
    // Named objects (mutexes) by namespace (0: the machine's, else a
    // session's) and folded name, a handle's index here; the foreground window.
    std::vector<NamedMutex> namedObjects;
    // The other copy (Machine::otherCopy): whether its window is minimised
    // now, the show commands posted to it; the process
    // AllowSetForegroundWindow named last.
    bool otherCopyMinimised = false;
    std::vector<int> otherCopyShows;
    DWORD foregroundAllowedTo = 0;
    DWORD programProcess = programProcessId;  // the process of the program calling now
    HWND foreground = nullptr;
    std::optional<TitleBar> titleBar;
    std::optional<SaveAsAnswer> saveAsAnswer;
    std::vector<SaveAsDialog> saveAsDialogs;
    std::u16string commandLine;  // GetCommandLineW's buffer
    // The notification area (host_notify.cpp).
    bool notificationArea = true;
    std::vector<NotifyIconRecord> notifyIcons;
    std::vector<Balloon> balloons;
    std::vector<IconRecord> icons;
    std::vector<PopupMenu> popupMenus;
    std::vector<PopupMenuRecord> trackedMenus;
    UINT_PTR nextPopupChoice = 0;
    std::vector<std::u16string> registeredMessages;
    std::deque<int> messageBoxAnswers;  // the next boxes' answers, in order
    std::shared_ptr<struct DialogWorld> dialogs;  // host_dialogs.cpp's, made when first used
};

inline World& world() {
    static World instance;
    return instance;
}

std::string Utf8(std::u16string_view text);
// The program's UTF-16 text as UTF-8; a null pointer as no text.
inline std::string Utf8(LPCWSTR text) { return text ? Utf8(std::u16string_view(text)) : ""; }

// A part of a log line: text as it is, UTF-16 as UTF-8, a number in decimal.
inline std::string LogPart(std::string_view text) { return std::string(text); }
inline std::string LogPart(const char* text) { return text ? text : "(null)"; }
inline std::string LogPart(LPCWSTR text) { return Utf8(text); }
template <typename Number>
    requires std::is_arithmetic_v<Number>
std::string LogPart(Number number) {
    return std::to_string(number);
}

// Adds a line to the log: the parts that are not empty, a space between each two.
template <typename... Parts>
void Say(const Parts&... parts) {
    std::string line;
    for (const std::string& part : {LogPart(parts)...}) {
        if (!part.empty()) line += (line.empty() ? "" : " ") + part;
    }
    world().log.push_back(std::move(line));
}

// How deep the current call is inside this layer, so that a test can tell
// the program's own work (allocations, say) from ours.
inline int hostDepth = 0;

// Marks a call into this layer; given parts, logs the call as Say does.
struct HostCall {
    template <typename... Parts>
    explicit HostCall(const Parts&... parts) {
        ++hostDepth;
        if constexpr (sizeof...(parts) > 0) Say(parts...);
    }
    ~HostCall() { --hostDepth; }
    HostCall(const HostCall&) = delete;
    HostCall& operator=(const HostCall&) = delete;
};

// Runs program code (a window procedure) from inside this layer.
struct ProgramCall {
    ProgramCall() : saved(hostDepth) { hostDepth = 0; }
    ~ProgramCall() { hostDepth = saved; }
    ProgramCall(const ProgramCall&) = delete;
    ProgramCall& operator=(const ProgramCall&) = delete;

private:
    int saved;
};

// Handles are numbers in pointer clothing, each kind in a range of its own,
// so that a handle of one kind is never taken for another's. MakeHandle
// refuses an index past its kind's range rather than reach the next.
inline constexpr std::uintptr_t handleRange = 0x100000;
enum HandleKind : std::uintptr_t {
    windowBase = 1 * handleRange,
    gdiBase = 2 * handleRange,   // pens, brushes, fonts, bitmaps
    dcBase = 3 * handleRange,    // device contexts
    iconBase = 4 * handleRange,  // plus the resource's number
    cursorBase = 5 * handleRange,
    moduleBase = 6 * handleRange,
    threadBase = 7 * handleRange,
    fileBase = 8 * handleRange,
    monitorBase = 9 * handleRange,
    menuBase = 10 * handleRange,
    mutexBase = 11 * handleRange,
    tipBase = 12 * handleRange,
    popupMenuBase = 13 * handleRange,
    madeIconBase = 14 * handleRange,  // icons CreateIconIndirect made
    otherCopyWindowBase = 15 * handleRange,
};

template <typename Handle>
Handle MakeHandle(std::uintptr_t base, std::size_t index) {
    if (index >= handleRange) throw std::length_error("host layer: out of handles of one kind");
    return reinterpret_cast<Handle>(base + index);
}

// The item a handle of the kind at `base` names, or null for any other handle.
template <typename Items, typename Handle>
auto Lookup(Items& items, Handle handle, std::uintptr_t base) -> decltype(&items[0]) {
    const auto value = reinterpret_cast<std::uintptr_t>(handle);
    return value >= base && value - base < items.size() ? &items[value - base] : nullptr;
}

// How a call fails: the thread's last error set, and `result` returned.
template <typename Result>
Result Failed(DWORD error, Result result) {
    world().lastError = error;
    return result;
}

// A point as mouse messages carry it in lParam: x in the low word.
inline LPARAM PackPoint(int x, int y) {
    return static_cast<LPARAM>((static_cast<std::uint32_t>(y) << 16) |
                               (static_cast<std::uint32_t>(x) & 0xFFFF));
}

Window* FindWindow(HWND hwnd);
// Places and sizes the window; a new size sends WM_SIZE.
void Move(Window& window, int x, int y, int width, int height);
void Move(Window& window, const RECT& rect);
// ShowWindow's maximise, minimise and restore (host_monitors.cpp).
void ShowAs(Window& window, int showCommand);
HWND MainWindow();
// A step that acts on the main window, when there is one.
Step WithMainWindow(std::function<void(Window&)> action);
RECT ClientRectOf(const Window& window);
POINT ClientOriginOf(const Window& window);  // on the screen
void Post(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// A paint for an invalid visible window, when nothing is posted.
std::optional<MSG> DuePaint();
LRESULT Deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool sent);

// The tooltip control (host_tooltip.cpp).
bool IsTipWindow(HWND hwnd);
LRESULT TipMessage(UINT message, WPARAM wParam, LPARAM lParam);
void SeeSubclassedMouse(HWND hwnd, UINT message, LPARAM lParam);  // before the window sees it
// A button pressed at a client point the shown tip covers: the tip takes
// it (and hides) unless its tool passes clicks through (TTF_TRANSPARENT).
bool TipTakesClick(int x, int y);
std::optional<std::int64_t> TipDueUs();
std::optional<MSG> TakeDueTip();
void DestroyOwnedTip(HWND owner);
// Monitors (host_monitors.cpp): the monitor with the largest part of the
// rectangle, or (with none) as the flags say.
const Monitor* MonitorOfRect(const RECT& rect, DWORD flags);
RECT RectOf(const WindowRecord& record);
// A popup menu's items, or null for any other handle (host_notify.cpp).
std::vector<MenuItem>* PopupMenuItems(HMENU menu);

// The named objects of the machine at the start (host_system.cpp).
void AddMachineObjects();
// The other copy's window (Machine::otherCopy): whether `hwnd` is it;
// ShowWindow and SendMessage to it, which wait for its thread's answer.
bool IsOtherCopyWindow(HWND hwnd);
BOOL ShowOtherCopyWindow(int cmdShow);
LRESULT SendToOtherCopy();
// The calls of newer systems, which the program finds with GetProcAddress
// (host_system.cpp).
UINT WINAPI HostGetDpiForWindow(HWND hwnd);
BOOL WINAPI HostSystemParametersInfoForDpi(UINT action, UINT param, void* value, UINT winIni,
                                           UINT dpi);
BOOL WINAPI HostAdjustWindowRectExForDpi(RECT* rect, DWORD style, BOOL menu, DWORD exStyle,
                                         UINT dpi);
HRESULT WINAPI HostGetDpiForMonitor(HMONITOR monitor, int type, UINT* dpiX, UINT* dpiY);

// Text (host_registry.cpp): lower case for ASCII, as the registry and the
// file system compare names.
std::u16string Folded(std::u16string_view text);
Registry FoldedRegistry(const Registry& registry);

// Timers and clocks (host_timers.cpp).
void StartClocks(const SYSTEMTIME& start);
std::int64_t LocalUs();
std::optional<MSG> TakeDueTimer();
std::int64_t TickAtOrBefore(std::int64_t us);
bool LetTimePass();  // moves time to the next event; false when no time is left to pass

// Files (host_files.cpp): the machine's folders at the start.
void AddMachineFiles();

// Device contexts and GDI objects (host_gdi.cpp).
void AddStockObjects();
GdiObject* FindObject(HGDIOBJ object);
void Record(HDC hdc, Op op, int x1, int y1, int x2, int y2, COLORREF colour = 0,
            std::string text = {});
void ForgetReleasedGdi();

}  // namespace host::detail
