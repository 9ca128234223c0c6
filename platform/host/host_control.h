// The test side of the host layer: start a world at a local time, script
// what the user and the clock do while the program waits for messages, and
// read back what the program did.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/win32_host.h"

namespace host {

// The state a drawing call was made in.
struct DcState {
    COLORREF textColor;
    COLORREF bkColor;
    int bkMode;
    HGDIOBJ pen;
    HGDIOBJ brush;
    HGDIOBJ bitmap;  // a memory device context's bitmap; none for a window's
    POINT position;
    HGDIOBJ font;
};

enum class Op { FillRect, Rectangle, Ellipse, SetPixel, MoveTo, LineTo, TextOut, BitBlt };

struct DrawCall {
    Op op;
    int x1, y1, x2, y2;  // a point in x1, y1; a box in all four
    COLORREF colour;     // SetPixel's colour; FillRect's brush colour
    std::string text;    // TextOut: exactly the UTF-16 words passed, written as UTF-8
    DcState state;       // before the call
    // BitBlt: the source device context's bitmap, the point copied from, the raster operation.
    HGDIOBJ sourceBitmap = nullptr;
    POINT sourceAt{0, 0};
    DWORD rop = 0;
};

struct Frame {
    SYSTEMTIME time;  // local time at BeginPaint, or at GetDC
    // The off-screen picture the window was copied from: the calls that
    // made what its bitmap holds, also those of earlier paints it kept. A
    // fill of the whole bitmap starts it anew; a copy into a part of it
    // replaces the calls that lie within that part by the source's there.
    std::vector<DrawCall> calls;
    std::vector<DrawCall> drawn;        // on memory device contexts during this paint
    std::vector<DrawCall> windowCalls;  // on the window's own device context
    bool endedWithOwnObjectsSelected = false;  // at DeleteDC or EndPaint
    bool painted = true;  // from BeginPaint; else drawn through GetDC outside a paint
};

enum class GdiKind { Brush, Pen, Bitmap, Font };

struct GdiObject {
    HGDIOBJ handle;
    GdiKind kind;
    bool stock;
    COLORREF colour;
    int width;   // a pen's width, a bitmap's width
    int height;  // a bitmap's height; a font's cell height in pixels
    int style;
    int createdInFrame;  // -1 outside a paint
    int deletedInFrame;  // -1 while alive or when deleted outside a paint
    bool deleted;
    bool deletedWhileSelected;
    // A font: the face and character set the mapper gave, and whether that
    // face has glyphs for Hangul.
    std::string face;
    int charSet = 0;
    bool hasHangul = false;
    // A font the program gave the tooltip control (WM_SETFONT), which is
    // the tips', not the picture's.
    bool givenToTip = false;
};

// A message box the program showed (dismissed at once, or see KeepMessageBoxesOpen).
struct MessageBoxRecord {
    std::string text;  // UTF-8
    std::string caption;
    UINT type;
    bool fromWorkerThread;  // shown by a thread other than the window's
};

struct Sound {
    std::string path;
    HMODULE module;
    DWORD flags;
};

// A message as the window procedure received it.
struct Delivery {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
    bool sent;  // through SendMessageA (or by the system) rather than the loop
    std::int64_t monotonicUs;  // when it was delivered, on the timers' clock
    std::int64_t localUs;      // the local time GetLocalTime read then, in µs
};

struct WindowRecord {
    HWND handle;
    std::string className;
    std::string title;
    DWORD style;
    int x, y, width, height;  // on the screen (a minimised window is at -32000, -32000)
    bool visible;
    bool destroyed;
    int showCommand;
    DWORD exStyle = 0;
    bool placedBySystem = false;  // made at CW_USEDEFAULT: the system chose the place
};

// A monitor: its rectangle on the virtual screen, its work area (less the taskbar), its DPI.
struct Monitor {
    RECT area;
    RECT work;
    int dpi;
};

// The current user's registry: keys by their path under HKEY_CURRENT_USER
// ("Software\\Sorelan"), values by name; both compared without case (the
// registry a run leaves holds them in lower case).
struct RegistryValue {
    DWORD type;
    std::vector<std::uint8_t> data;
    bool operator==(const RegistryValue&) const = default;
};
using RegistryKey = std::map<std::u16string, RegistryValue>;
using Registry = std::map<std::u16string, RegistryKey>;

RegistryValue DwordValue(DWORD value);
RegistryValue StringValue(std::u16string_view text);  // REG_SZ with its terminating NUL
RegistryValue BinaryValue(std::vector<std::uint8_t> bytes);
// A value of the registry as it is now, or null; the whole registry, to start a next run with.
const RegistryValue* RegistryValueAt(std::u16string_view key, std::u16string_view name);
const Registry& RegistryNow();
// The user changes the registry elsewhere while the program runs.
void SetRegistryValue(std::u16string_view key, std::u16string_view name, RegistryValue value);
void DeleteRegistryValue(std::u16string_view key, std::u16string_view name);

// An item of a window's system menu.
struct MenuItem {
    UINT flags;  // MF_STRING or MF_SEPARATOR
    UINT_PTR id;
    std::string text;  // UTF-8
    bool checked;
};

// Tooltip: the common controls' tooltip cannot be made (CreateWindowExW fails).
enum class Failure { None, RegisterClass, CreateWindow, GetMessage, LoadCursor, OffscreenBitmap, Tooltip };

// Another Sorelan already running in the program's session when it
// starts, owning the mutex `mutexName` (made with initialOwner). Its window
// of the class `className` is there from `windowFromMs` until
// `windowUntilMs` after the start (-1: never, and not to the end); it
// releases the mutex at `releasesAtMs` and ends at `endsAtMs` (-1: never),
// abandoning the mutex if it still owns it. A hung copy's thread takes no
// message: a call that waits for its window's answer (ShowWindow,
// SendMessage) throws, as the program would block there forever; a show
// command posted to it stays unanswered.
struct OtherCopy {
    std::u16string mutexName;
    std::string className;
    std::int64_t windowFromMs = 0;
    std::int64_t windowUntilMs = -1;
    std::int64_t releasesAtMs = -1;
    std::int64_t endsAtMs = -1;
    bool minimised = false;
    bool hung = false;
};
inline constexpr DWORD programProcessId = 4100;
inline constexpr DWORD otherCopyProcessId = 5120;

// The machine the program meets. The default is a Korean Windows 10 at
// 100 %: the default font is 16 pixels high at 96 DPI, with the Hangul
// character set and glyphs under code page 949, and with neither under any
// other code page.
// What the machine's Windows knows of DPI. Windows 7: the system's only,
// every window's. Windows 8.1 and 10 before 1607: a monitor's too
// (shcore's GetDpiForMonitor), a window having its monitor's and
// WM_DPICHANGED when that changes, but its frame stays the system DPI's.
// Windows 10 from 1703: the calls for a window's DPI (GetDpiForWindow,
// AdjustWindowRectExForDpi, SystemParametersInfoForDpi), the frame at the
// window's DPI, and WM_GETDPISCALEDSIZE before WM_DPICHANGED.
enum class DpiApis { systemOnly, perMonitor, perWindow };

struct Machine {
    int systemDpi = 96;   // what GetDeviceCaps says, and what the default font is made for
    int monitorDpi = 96;  // the DPI of the window's monitor
    unsigned codePage = 949;
    DpiApis dpiApis = DpiApis::perWindow;
    // The faces installed that have Hangul glyphs. A request for a face the
    // machine lacks gets the mapper's choice for the character set: a
    // Hangul font with glyphs when `mapperFindsHangul`, else (as Wine did
    // here) one that claims the character set and draws boxes.
    std::vector<std::string> hangulFaces{"Malgun Gothic", "Gulim"};
    bool mapperFindsHangul = true;
    // The status bars' and tooltips' font (NONCLIENTMETRICS' lfStatusFont):
    // its face and its height at 96 DPI (negative: the characters' height),
    // scaled to the DPI asked for. Korean Windows 10's; Wine's is Tahoma,
    // -11, without Hangul.
    std::u16string statusFontFace = u"Malgun Gothic";
    int statusFontHeightAt96 = -12;
    // The monitors, the primary first. None listed: one 1920 x 1080 monitor
    // at `monitorDpi` with a 40-pixel taskbar at its bottom.
    std::vector<Monitor> monitors;
    Registry registry;
    // Keys (and everything under them) the program may read but not write.
    std::set<std::u16string> readOnlyKeys;
    std::u16string programPath = u"C:\\Program Files\\Sorelan\\Sorelan.exe";
    // The files that exist at the start, empty, as the program names them:
    // relative to the current directory or in full; a name ending in a
    // backslash is a folder. It was started from its own folder.
    std::set<std::u16string> files{
        u".\\Cursor\\Busy.ani", u".\\Sound\\Sound.wav",
        u"C:\\Program Files\\Sorelan\\Cursor\\Busy.ani",
        u"C:\\Program Files\\Sorelan\\Sound\\Sound.wav"};
    // %APPDATA%, made at the start; whether the environment has it (else
    // only the shell knows it); whether the user may write there; whether a
    // text editor is registered for the shell's "open".
    std::u16string appData = u"C:\\Users\\사용자\\AppData\\Roaming";
    bool appDataInEnvironment = true;
    bool appDataWritable = true;
    bool textEditor = true;
    // The whole command line, as GetCommandLineW gives it; the user's
    // Documents (made at the start); folders where no file may be made;
    // how far UTC is behind the local time (Korea: 9 hours).
    std::u16string commandLine = u"\"C:\\Program Files\\Sorelan\\Sorelan.exe\"";
    std::u16string documents = u"C:\\Users\\사용자\\Documents";
    std::set<std::u16string> readOnlyFolders;
    std::int64_t utcOffsetMinutes = 540;
    // The program's session, and the named objects (mutexes) other
    // processes hold at its start: each one's session and name as given.
    int session = 1;
    std::vector<std::pair<int, std::u16string>> namedObjects;
    std::optional<OtherCopy> otherCopy;
    // Windows' build number (10.0.19045: 22H2): dwmapi's dark title bar is
    // attribute 20 from 18985 on, 19 from 17763, none before; Windows 7
    // (7601) has dwmapi without it.
    int windowsBuild = 19045;
    // High contrast on, and the system's colours for it (the theme "High Contrast Black").
    bool highContrast = false;
    // A notification area (Explorer's taskbar) is there from the start, and
    // takes version 4's behaviour (Windows Vista on; not Wine 8's own tray).
    bool notificationArea = true;
    bool notifyVersion4 = true;
    std::map<int, COLORREF> highContrastColours{
        {COLOR_WINDOW, 0x000000}, {COLOR_WINDOWTEXT, 0xFFFFFF}, {COLOR_HIGHLIGHT, 0xFFEB1A},
        {COLOR_HIGHLIGHTTEXT, 0x000000}, {COLOR_GRAYTEXT, 0x3FF23F}, {COLOR_HOTLIGHT, 0x00FFFF}};
    // Calls that fail as on a machine out of resources (the session's
    // desktop heap or GDI objects used up): the next this-many SetTimer
    // calls make no timer (ERROR_NOT_ENOUGH_MEMORY), and every SelectObject
    // of a bitmap fails.
    int setTimerFailures = 0;
    bool bitmapSelectFails = false;
};

// The monitors of the machine (the default one where none are listed).
std::vector<Monitor> MonitorsOf(const Machine& machine);

// Starts a fresh world on the machine, its local clock reading `start`.
void Reset(const SYSTEMTIME& start, const Machine& machine = Machine{});
void Fail(Failure failure);

// How timers fire: `elapse` ms (at least 10) after they were set or last
// fired, at the first system clock tick at or after that (ticks every
// `granularityUs` from `tickOriginUs`; 0: exact), plus the lateness
// `latenessUs` gives (a busy queue). One WM_TIMER a timer at the most waits.
struct TimerModel {
    std::int64_t granularityUs = 15'625;
    std::int64_t tickOriginUs = 0;  // relative to the start of the world
    std::function<std::int64_t()> latenessUs;  // none: never late
};
void SetTimerModel(TimerModel model);

// What happens, a step each time the program waits and no message is due.
// A run that waits with no step left ends as if the program quit, and
// RanOutOfScript() tells.
using Step = std::function<void()>;
void Script(std::initializer_list<Step> steps);
void AddSteps(const std::vector<Step>& steps);
bool RanOutOfScript();

enum class Button { Left, Right, Middle };
Step Click(Button button, int x = 100, int y = 100);
Step DoubleClick(Button button, int x = 100, int y = 100);
// A key pressed and released; with `ctrl`, while Ctrl is held. `repeats`
// more WM_KEYDOWN messages follow the first, as when the key is held down.
Step Key(unsigned virtualKey, bool ctrl = false, int repeats = 0);
Step Wheel(int delta);  // one WM_MOUSEWHEEL; WHEEL_DELTA is one notch up (away from the user)
Step Advance(std::int64_t ms);  // time passes; every timer fires when it is due
// The machine sleeps: PBT_APMSUSPEND, time jumps, due timers coalesce, PBT_APMRESUMEAUTOMATIC.
Step Sleep(std::int64_t ms);
// The user moves the wall clock (WM_TIMECHANGE), or picks another time
// zone (WM_SETTINGCHANGE); timers run on.
Step SetLocalClock(std::int64_t shiftMs);
Step ChangeTimeZone(std::int64_t shiftMs);
Step Close();                   // what the close box or alt+F4 does
// The size set from outside, without the window's limits: WM_SIZE.
Step Resize(int width, int height);
// The user drags an edge or corner (WMSZ_*) by dx, dy: kept within the
// window's limits (WM_GETMINMAXINFO), then WM_SIZING, then WM_SIZE.
Step DragEdge(WPARAM edge, int dx, int dy);
// The window lands on a monitor of another DPI: WM_DPICHANGED with the
// rectangle scaled to it, as the system suggests (the log gives the DPI and
// the suggested width and height).
Step ChangeDpi(int dpi);
Step Do(std::function<void()> action);
// The pointer moves to a client point (WM_MOUSEMOVE); one outside leaves
// the window. RestPointer then keeps it there while time passes.
Step MovePointer(int x, int y);
Step RestPointer(int x, int y, std::int64_t ms = 1000);

// The tooltip control as the user sees it.
struct ShownTip {
    UINT_PTR toolId;
    std::vector<std::string> lines;  // UTF-8; one line only unless the tip is multi-line
    HGDIOBJ font;                    // WM_SETFONT's font; null: the control's own
    bool fontDeleted;                // the font was already deleted when the tip showed
    int maxWidth;                    // TTM_SETMAXTIPWIDTH; -1: never set
};
bool TipWindowExists();
std::optional<ShownTip> Tip();  // on the screen now
// The user drags the window so that its top-left corner is at (x, y).
Step MoveWindowTo(int x, int y);
// The caption's buttons: the window fills its monitor's work area, goes to
// the taskbar, or comes back to its normal rectangle; WM_SIZE follows.
Step Maximize();
Step Minimize();
Step Restore();
// The system menu opens (WM_INITMENUPOPUP) and stays open; choosing an
// item opens it, then sends the item's command.
Step OpenSystemMenu();
Step ChooseFromSystemMenu(UINT_PTR id);
// The user logs off: WM_ENDSESSION, and the program ends there without
// WM_DESTROY, as Windows ends it.
Step EndSession();
// The machine has these monitors now (the primary first): WM_DISPLAYCHANGE
// follows, and windows stay where they were.
Step ChangeMonitors(std::vector<Monitor> monitors);
// The window SetForegroundWindow last brought to the front, if any.
HWND ForegroundWindow();
// The other copy's window (also once it is gone); the show commands posted
// to it, in order; the process last allowed to take the foreground (0:
// none); whether the program's thread owns the mutex named `name` in its
// session.
HWND OtherCopyWindow();
const std::vector<int>& ShowsPostedToOtherCopy();
DWORD ForegroundAllowedTo();
bool ProgramOwnsMutex(std::u16string_view name);
// Runs `run` as another process of the program (a second start): the
// mutexes its calls own are that process's, not the first one's.
void AsAnotherProcess(const std::function<void()>& run);
// High contrast on or off: WM_SETTINGCHANGE (SPI_SETHIGHCONTRAST), then
// WM_SYSCOLORCHANGE. The apps theme: AppsUseLightTheme written, then
// WM_SETTINGCHANGE ("ImmersiveColorSet").
Step SetHighContrast(bool on);
Step SetAppsTheme(bool dark);
// What DwmSetWindowAttribute last accepted for the dark title bar.
struct TitleBar {
    DWORD attribute;
    bool dark;
};
std::optional<TitleBar> TitleBarTheme();

// The file system (host_files.cpp). A file put or replaced by another
// program (an editor saving), with its folders; a folder with its parents.
void PutFile(const std::u16string& path, const std::string& bytes);
void PutFolder(const std::u16string& path);
void RemoveFile(const std::u16string& path);
std::optional<std::string> FileBytes(const std::u16string& path);
// Opening the file fails: another program holds it, sharing nothing, or
// the user may not read it (access denied).
void HoldFile(const std::u16string& path, bool held);
void DenyReading(const std::u16string& path);
// The user marks a file read-only (FILE_ATTRIBUTE_READONLY): opening it to
// write, replacing and deleting it are denied (ERROR_ACCESS_DENIED).
void MakeReadOnly(const std::u16string& path, bool readOnly);
// The disk's free bytes: a WriteFile past them writes what fits and fails
// with ERROR_DISK_FULL. None: no limit.
void SetDiskRoom(std::optional<std::size_t> bytes);
// ReplaceFileW fails with `error` (0: works again), leaving the files as
// Windows documents it: ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 after the
// replaced file was renamed to the backup's name (the replacement keeps
// its own), any other error with nothing moved.
void FailReplaceFile(DWORD error);
// MoveFileExW fails with `error` (0: works again), nothing moved.
void FailMove(DWORD error);
// FlushFileBuffers fails with `error` (0: works again); `action` runs at
// each FlushFileBuffers (another program, say, saves a file meanwhile).
void FailFlush(DWORD error);
void WhenFlushed(std::function<void()> action);
// The names of the files (not folders) in a folder, as the file system
// compares them (ASCII in lower case), UTF-8.
std::vector<std::string> FilesIn(const std::u16string& folder);
// What the shell was asked to open (UTF-8), with the mask and whether the
// calling thread had readied COM.
struct ShellOpen {
    std::string verb;
    std::string file;
    ULONG mask;
    bool comReady;
};
const std::vector<ShellOpen>& ShellOpens();

// The Save As dialog (host_files.cpp): what the user does when it opens
// next: picks a file (its path and the file type, from 1) or cancels (no
// answer given: cancels). What the program asked the dialog, as UTF-8:
// the filter's texts joined by '|'.
struct SaveAsAnswer {
    std::u16string path;
    DWORD filterIndex = 1;
};
void AnswerSaveAs(std::optional<SaveAsAnswer> answer);
struct SaveAsDialog {
    HWND owner;
    std::string initialDir, file, filter, defaultExtension;
    DWORD flags;
    DWORD filterIndex;
};
const std::vector<SaveAsDialog>& SaveAsDialogs();
// The files there are now, folders left out, by their path as the file
// system compares it (upper-case ASCII letters folded).
std::vector<std::string> FileNames();

// Message boxes stay open for `ms`, their modal loop dispatching timers,
// paints and posted messages as Windows' does; `whileOpen` runs once, when
// the next box opens.
void KeepMessageBoxesOpen(std::int64_t ms, std::function<void()> whileOpen = {});

// The clocks: the monotonic one timers run on, and the local wall clock.
std::int64_t NowMs();
std::int64_t MsSinceStart();  // the monotonic clock's, since Reset
std::int64_t LocalNowUs();

// What the program did.
const std::vector<Frame>& Frames();
// Each rectangle InvalidateRect was given, in order; the whole client
// area for a null one.
const std::vector<RECT>& InvalidatedRects();
const std::vector<GdiObject>& GdiObjects();
const std::vector<Sound>& Sounds();
const std::vector<MessageBoxRecord>& MessageBoxes();
// A screen reader's view: WM_GETOBJECT sent for the client area, and the
// IAccessible the answer handed out, which the caller then holds (Release
// it); nullptr where the window answered without an object. Text it gets
// is freed with FreeText.
IAccessible* AccessibleObject(HWND hwnd);
void FreeText(BSTR text);
int LiveStandardObjects();  // standard objects made and not released to nothing
int ComReadied();           // CoInitializeEx calls not yet undone on the program's thread
const std::vector<Delivery>& Deliveries();
const std::vector<std::string>& Log();  // platform calls in order, e.g. "SetTimer 1 1000"
const std::vector<WindowRecord>& Windows();
const WNDCLASSA* RegisteredClass(const std::string& name);
std::string CursorFile();  // the file LoadCursorFromFileW was given, as UTF-8
// The main window's system menu now, also once the window is gone.
std::vector<MenuItem> SystemMenu();
int ActiveTimers();
int LiveDeviceContexts();  // made and not yet released (EndPaint or DeleteDC)
int LiveFonts();           // fonts made and not yet deleted
int LiveGdiObjects();      // pens, brushes, fonts and bitmaps made and not yet deleted
// The stock default font's handle, which every new device context holds.
HGDIOBJ DefaultFont();

// True while this layer's own code runs (script steps included), false in
// the program's code, also when this layer calls the window procedure.
bool InHostCode();

// For long measurements: forgets frames, log, deliveries and sounds (and
// GDI objects and device contexts once all are released); stops or starts
// recording drawing calls (frames still are).
void ClearRecords();
void RecordDrawing(bool on);

// Pixels, when a test asks for them (they cost time and memory): each
// pixel of a bitmap and of a window's client area is a fingerprint of the
// drawing calls that made it. A call that covers its box wholly (a fill, a
// rectangle, a pixel) sets the box's pixels to its own fingerprint; any
// other (a line, text, an ellipse) is added to those of its box; a copy
// copies them. Two pictures with the same pixels were drawn alike where it
// shows. A text's box is as high as its font and each character half as
// wide, a Hangul syllable as wide (a font's advances are not modelled); a
// line's box reaches its pen's width around it.
void ModelPixels(bool on);
// The pixels of a window's client area, row by row; those of the bitmap
// selected into a memory device context.
std::vector<std::uint64_t> WindowPixels(HWND hwnd);
std::vector<std::uint64_t> BitmapPixels(HDC memoryDc);

// The notification area (host_notify.cpp): the icons in it now, the
// balloons shown, the icons the program drew, its popup menus.
struct NotifyIconRecord {
    HWND owner;
    UINT id;
    UINT callbackMessage;
    UINT version;      // NIM_SETVERSION's; 0 before
    std::string tip;   // UTF-8
    bool showTip;      // NIF_SHOWTIP
    HICON icon;
};
struct Balloon {
    std::string title;  // UTF-8
    std::string text;
    DWORD flags;
};
// An icon CreateIcon made: its size, its pixels' colours (COLORREF, rows
// from the top), whether every pixel is opaque (its mask all 0 and, for 32
// bits a pixel, every alpha 255).
struct IconRecord {
    int width;
    int height;
    std::vector<COLORREF> pixels;
    bool opaque;
    bool destroyed;
};
struct PopupMenuRecord {
    std::vector<MenuItem> items;
    UINT defaultItem;          // SetMenuDefaultItem's; 0 for none
    bool ownerInFront;         // the owner was the foreground window (else the menu never closes)
    bool returnsCommand;       // TPM_RETURNCMD
    POINT at;
};
std::vector<NotifyIconRecord> NotifyIcons();
const std::vector<Balloon>& Balloons();
const IconRecord* IconOf(HICON icon);
int LiveIcons();
int LivePopupMenus();
const std::vector<PopupMenuRecord>& PopupMenus();  // each menu tracked, in order
// The item the next popup menu is closed with (0: dismissed without a choice).
void ChooseFromNextPopupMenu(UINT_PTR id);
// Explorer ends and starts again: the icons go, then the registered
// "TaskbarCreated" message reaches every top-level window.
Step RestartExplorer();
// A machine started without a notification area gets one now, with the
// same message.
Step NotificationAreaAppears();
// The user acts on the program's icon: `event` as version 4 names it
// (NIN_SELECT, NIN_KEYSELECT, WM_CONTEXTMENU), sent as the icon's version
// sends it (before version 4: a click's WM_LBUTTONUP, a right click's
// WM_RBUTTONUP; the keyboard's NIN_KEYSELECT stays).
Step ActOnNotifyIcon(UINT event, int x = 1800, int y = 1060);

}  // namespace host
