// Our own small stand-in for the Win32 names the shell uses, so that the
// shell builds and runs on Linux under test. It is written from the effects
// the program relies on, not from the platform's headers: the types, the
// constants and the calls, with only the fields the program reads or sets.
// The calls live in host_*.cpp, split by concern (README.md, platform/);
// what a test scripts and inspects is namespace host (host_control.h).
#pragma once

#include <cstdint>

#include "platform/systemtime.h"

using BYTE = std::uint8_t;
using UINT = unsigned int;
using BOOL = int;
using ATOM = std::uint16_t;
using LONG = std::int32_t;
using DWORD = std::uint32_t;
using ULONG = std::uint32_t;
using COLORREF = DWORD;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LPCSTR = const char*;
using LPSTR = char*;
using WCHAR = char16_t;  // a UTF-16 word
using LPCWSTR = const WCHAR*;
using LPWSTR = WCHAR*;
using SHORT = std::int16_t;
using HANDLE = void*;
using HRESULT = std::int32_t;
using LPDWORD = DWORD*;
using LPCVOID = const void*;

#define WINAPI
#define CALLBACK

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// Handles are opaque pointers of distinct types, as on the platform.
#define HOST_HANDLE(name) \
    struct name##__;      \
    using name = name##__*
HOST_HANDLE(HWND);
HOST_HANDLE(HINSTANCE);
HOST_HANDLE(HICON);
HOST_HANDLE(HCURSOR);
HOST_HANDLE(HBRUSH);
HOST_HANDLE(HPEN);
HOST_HANDLE(HBITMAP);
HOST_HANDLE(HDC);
HOST_HANDLE(HMENU);
HOST_HANDLE(HFONT);
HOST_HANDLE(HMONITOR);
HOST_HANDLE(HKEY);
#undef HOST_HANDLE
using HGDIOBJ = void*;  // any pen, brush or bitmap converts to it, as on the platform
using HMODULE = HINSTANCE;
using LPVOID = void*;
using LONG_PTR = std::intptr_t;
using FARPROC = std::intptr_t (*)();  // any procedure, cast to its real type

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

struct POINT {
    LONG x;
    LONG y;
};
using LPPOINT = POINT*;

struct SIZE {
    LONG cx;
    LONG cy;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

// WM_GETMINMAXINFO: the system's limits of a size dragged, which the window
// may change.
struct MINMAXINFO {
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct WIN32_FILE_ATTRIBUTE_DATA {
    DWORD dwFileAttributes;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
};

enum GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard };

struct SECURITY_ATTRIBUTES;
struct OVERLAPPED;

struct TEXTMETRICW {
    LONG tmHeight;
    BYTE tmCharSet;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

// Messages.
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_GETMINMAXINFO = 0x0024;
inline constexpr UINT WM_SIZING = 0x0214;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_DPICHANGED = 0x02E0;
inline constexpr UINT WM_GETDPISCALEDSIZE = 0x02E4;
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_NOTIFY = 0x004E;
inline constexpr UINT WM_NOTIFYFORMAT = 0x0055;
inline constexpr UINT WM_USER = 0x0400;

// WM_NOTIFYFORMAT: the question, and the answer for UTF-16 notifications.
inline constexpr LPARAM NF_QUERY = 3;
inline constexpr LRESULT NFR_UNICODE = 2;
inline constexpr UINT WM_ENDSESSION = 0x0016;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_INITMENUPOPUP = 0x0117;
inline constexpr UINT WM_APP = 0x8000;
// The system's news: the clock set, a setting or the system colours
// changed, the displays changed, the machine suspending or resuming.
inline constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
inline constexpr UINT WM_SETTINGCHANGE = 0x001A;
inline constexpr UINT WM_TIMECHANGE = 0x001E;
inline constexpr UINT WM_DISPLAYCHANGE = 0x007E;
inline constexpr UINT WM_POWERBROADCAST = 0x0218;
inline constexpr WPARAM PBT_APMSUSPEND = 0x0004;
inline constexpr WPARAM PBT_APMRESUMEAUTOMATIC = 0x0012;
// Accessibility: the object asked for, and the events for screen readers.
inline constexpr UINT WM_GETOBJECT = 0x003D;
inline constexpr LONG OBJID_CLIENT = -4;
inline constexpr LONG CHILDID_SELF = 0;
inline constexpr DWORD EVENT_OBJECT_NAMECHANGE = 0x800C;
inline constexpr DWORD EVENT_OBJECT_VALUECHANGE = 0x800E;
inline constexpr UINT SPI_GETHIGHCONTRAST = 0x0042;
inline constexpr UINT SPI_SETHIGHCONTRAST = 0x0043;
inline constexpr DWORD HCF_HIGHCONTRASTON = 0x00000001;
struct HIGHCONTRASTW {
    UINT cbSize;
    DWORD dwFlags;
};
// The system's metrics of window parts and their fonts; the program reads
// the status bars' and tooltips' font.
inline constexpr UINT SPI_GETNONCLIENTMETRICS = 0x0029;
struct LOGFONTW {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[32];
};
struct NONCLIENTMETRICSW {
    UINT cbSize;
    int iBorderWidth;
    int iScrollWidth;
    int iScrollHeight;
    int iCaptionWidth;
    int iCaptionHeight;
    LOGFONTW lfCaptionFont;
    int iSmCaptionWidth;
    int iSmCaptionHeight;
    LOGFONTW lfSmCaptionFont;
    int iMenuWidth;
    int iMenuHeight;
    LOGFONTW lfMenuFont;
    LOGFONTW lfStatusFont;
    LOGFONTW lfMessageFont;
    int iPaddedBorderWidth;
};
// The system's colours.
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_HOTLIGHT = 26;

// WM_SIZE: how the window is shown now, in wParam; the client area's width
// and height in lParam's words.
inline constexpr WPARAM SIZE_RESTORED = 0;
inline constexpr WPARAM SIZE_MINIMIZED = 1;
inline constexpr WPARAM SIZE_MAXIMIZED = 2;
// WM_SIZING: the edge or corner dragged, in wParam; lParam points at the
// window's rectangle, which the window may change.
inline constexpr WPARAM WMSZ_LEFT = 1;
inline constexpr WPARAM WMSZ_RIGHT = 2;
inline constexpr WPARAM WMSZ_TOP = 3;
inline constexpr WPARAM WMSZ_TOPLEFT = 4;
inline constexpr WPARAM WMSZ_TOPRIGHT = 5;
inline constexpr WPARAM WMSZ_BOTTOM = 6;
inline constexpr WPARAM WMSZ_BOTTOMLEFT = 7;
inline constexpr WPARAM WMSZ_BOTTOMRIGHT = 8;

inline constexpr WORD LOWORD(std::uintptr_t value) { return static_cast<WORD>(value & 0xFFFF); }
inline constexpr WORD HIWORD(std::uintptr_t value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }

// Virtual keys.
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_PRIOR = 0x21;  // Page Up
inline constexpr int VK_NEXT = 0x22;   // Page Down
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_F4 = 0x73;

// One notch of a mouse wheel; finer wheels send parts of it.
inline constexpr int WHEEL_DELTA = 120;
inline SHORT GET_WHEEL_DELTA_WPARAM(WPARAM wParam) {
    return static_cast<SHORT>(static_cast<std::uint16_t>(wParam >> 16));
}

// Window and class styles.
inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_OWNDC = 0x0020;
inline constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_EX_TOPMOST = 0x00000008;
inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWDEFAULT = 10;  // as the program's starter asked
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_ICONERROR = 0x0010;
inline constexpr UINT MB_ICONWARNING = 0x0030;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_MAXIMIZE = 3;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;
inline constexpr int GWL_EXSTYLE = -20;
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);

// GDI.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int BLACK_PEN = 7;
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_INSIDEFRAME = 6;
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE HANGUL_CHARSET = 129;
inline constexpr int FW_NORMAL = 400;
inline constexpr DWORD OUT_DEFAULT_PRECIS = 0;
inline constexpr DWORD CLIP_DEFAULT_PRECIS = 0;
inline constexpr DWORD NONANTIALIASED_QUALITY = 3;
inline constexpr DWORD DEFAULT_PITCH = 0;
inline constexpr DWORD FF_DONTCARE = 0;
inline constexpr DWORD GGI_MARK_NONEXISTING_GLYPHS = 0x0001;
inline constexpr DWORD GDI_ERROR = 0xFFFFFFFF;

// Files, folders and text.
inline constexpr DWORD GENERIC_READ = 0x80000000;
inline constexpr DWORD GENERIC_WRITE = 0x40000000;
inline constexpr DWORD FILE_SHARE_READ = 0x1;
inline constexpr DWORD FILE_SHARE_WRITE = 0x2;
inline constexpr DWORD FILE_SHARE_DELETE = 0x4;
inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(std::intptr_t{-1});
inline constexpr UINT CP_ACP = 0;
inline constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x400;
inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
inline constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x8;
inline constexpr DWORD REPLACEFILE_IGNORE_MERGE_ERRORS = 0x2;
inline constexpr int MAX_PATH = 260;
inline constexpr int CSIDL_APPDATA = 0x001A;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr bool SUCCEEDED(HRESULT result) { return result >= 0; }
inline constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;
inline constexpr DWORD COINIT_DISABLE_OLE1DDE = 0x4;
inline constexpr ULONG SEE_MASK_NOASYNC = 0x100;
inline constexpr ULONG SEE_MASK_FLAG_NO_UI = 0x400;
struct SHELLEXECUTEINFOW {
    DWORD cbSize;
    ULONG fMask;
    HWND hwnd;
    LPCWSTR lpVerb;
    LPCWSTR lpFile;
    int nShow;
};

// Sound.
inline constexpr DWORD SND_ASYNC = 0x0001;
inline constexpr DWORD SND_FILENAME = 0x00020000;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r | (g << 8) | (b << 16));
}

// The common controls' tooltip.
struct INITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
};
inline constexpr DWORD ICC_BAR_CLASSES = 0x0004;  // toolbars, status bars, trackbars, tooltips
inline constexpr WCHAR TOOLTIPS_CLASSW[] = u"tooltips_class32";
inline constexpr DWORD TTS_ALWAYSTIP = 0x01;
inline constexpr DWORD TTS_NOPREFIX = 0x02;
inline constexpr UINT TTF_SUBCLASS = 0x0010;
inline constexpr UINT TTF_TRANSPARENT = 0x0100;
inline constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
inline constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
inline constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;
inline constexpr UINT TTM_POP = WM_USER + 28;
inline constexpr UINT TTM_ADDTOOLW = WM_USER + 50;
inline constexpr UINT TTM_NEWTOOLRECTW = WM_USER + 52;
inline constexpr WPARAM TTDT_AUTOPOP = 2;
inline constexpr UINT TTN_GETDISPINFOW = 0U - 530U;
// A tool's text asked for when it is to be shown, through WM_NOTIFY.
inline const LPWSTR LPSTR_TEXTCALLBACKW = reinterpret_cast<LPWSTR>(static_cast<std::intptr_t>(-1));

struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};

struct TTTOOLINFOW {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;
    RECT rect;
    LPWSTR lpszText;
};

struct NMTTDISPINFOW {
    NMHDR hdr;
    LPWSTR lpszText;
    WCHAR szText[80];
};

// Resource identifiers travel in the low word of a name pointer.
inline LPCSTR MAKEINTRESOURCEA(std::uintptr_t id) { return reinterpret_cast<LPCSTR>(id); }

// Monitors, window placement and menus.
struct MONITORINFO {
    DWORD cbSize;
    RECT rcMonitor;
    RECT rcWork;  // the monitor less the taskbar and docked bars
};
inline constexpr DWORD MONITOR_DEFAULTTONULL = 0;
inline constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
inline constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;

// The normal rectangle is in workspace coordinates: from the top-left
// corner of the work area of the window's monitor.
struct WINDOWPLACEMENT {
    UINT length;
    UINT flags;
    UINT showCmd;
    RECT rcNormalPosition;
};
// Minimised from maximised: restoring it maximises it.
inline constexpr UINT WPF_RESTORETOMAXIMIZED = 0x0002;

// WM_CREATE's lParam, of which the program reads the parameter it gave
// CreateWindowExA.
struct CREATESTRUCTA {
    LPVOID lpCreateParams;
};

inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_CHECKED = 0x0008;
// System commands of the default system menu.
inline constexpr WPARAM SC_SIZE = 0xF000;
inline constexpr WPARAM SC_MOVE = 0xF010;
inline constexpr WPARAM SC_MINIMIZE = 0xF020;
inline constexpr WPARAM SC_MAXIMIZE = 0xF030;
inline constexpr WPARAM SC_CLOSE = 0xF060;
inline constexpr WPARAM SC_RESTORE = 0xF120;

// The notification area (SHELL32's Shell_NotifyIconW): an icon of the
// program with its tip, and a balloon (a toast on Windows 10 and 11).
struct NOTIFYICONDATAW {
    DWORD cbSize;
    HWND hWnd;
    UINT uID;
    UINT uFlags;
    UINT uCallbackMessage;
    HICON hIcon;
    WCHAR szTip[128];
    DWORD dwState;
    DWORD dwStateMask;
    WCHAR szInfo[256];
    UINT uVersion;  // with NIM_SETVERSION; shares its place with the balloon's timeout
    WCHAR szInfoTitle[64];
    DWORD dwInfoFlags;
};
inline constexpr DWORD NIM_ADD = 0;
inline constexpr DWORD NIM_MODIFY = 1;
inline constexpr DWORD NIM_DELETE = 2;
inline constexpr DWORD NIM_SETVERSION = 4;
inline constexpr UINT NIF_MESSAGE = 0x01;
inline constexpr UINT NIF_ICON = 0x02;
inline constexpr UINT NIF_TIP = 0x04;
inline constexpr UINT NIF_INFO = 0x10;
inline constexpr UINT NIF_SHOWTIP = 0x80;  // version 4: the standard tip from szTip
inline constexpr DWORD NIIF_INFO = 0x1;
inline constexpr UINT NOTIFYICON_VERSION_4 = 4;
// Version 4's events, in the callback message's low word of lParam (the
// icon's id in its high word, the point in wParam): a click or Enter/Space
// (NIN_SELECT, NIN_KEYSELECT), a right click or Shift+F10 or the menu key
// (WM_CONTEXTMENU). Before version 4 lParam is the mouse message itself.
inline constexpr UINT NIN_SELECT = WM_USER + 0;
inline constexpr UINT NIN_KEYSELECT = WM_USER + 1;
inline constexpr UINT WM_CONTEXTMENU = 0x007B;
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_COMMAND = 0x0111;
// Popup menus.
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_RETURNCMD = 0x0100;
inline constexpr UINT TPM_BOTTOMALIGN = 0x0020;
inline constexpr int SM_CXSMICON = 49;
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 5;

// The registry.
using LSTATUS = LONG;
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u));
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD RRF_RT_REG_SZ = 0x0002;
inline constexpr DWORD RRF_RT_REG_BINARY = 0x0008;
inline constexpr DWORD RRF_RT_REG_DWORD = 0x0010;

// Error codes, as GetLastError and the registry's calls give them: those
// the program tells apart and those this layer reports.
inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
inline constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
inline constexpr DWORD ERROR_ACCESS_DENIED = 5;
inline constexpr DWORD ERROR_INVALID_HANDLE = 6;
inline constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr DWORD ERROR_SHARING_VIOLATION = 32;
inline constexpr DWORD ERROR_LOCK_VIOLATION = 33;
inline constexpr DWORD ERROR_WRITE_PROTECT = 19;
inline constexpr DWORD ERROR_HANDLE_DISK_FULL = 39;
inline constexpr DWORD ERROR_FILE_EXISTS = 80;
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_DISK_FULL = 112;
inline constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr DWORD ERROR_ALREADY_EXISTS = 183;
inline constexpr DWORD ERROR_ENVVAR_NOT_FOUND = 203;
inline constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
inline constexpr DWORD ERROR_MORE_DATA = 234;
inline constexpr DWORD ERROR_NO_ASSOCIATION = 1155;
inline constexpr DWORD ERROR_UNABLE_TO_REMOVE_REPLACED = 1175;
inline constexpr DWORD ERROR_UNABLE_TO_MOVE_REPLACEMENT = 1176;
inline constexpr DWORD ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 = 1177;
inline constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;
inline constexpr DWORD ERROR_DATATYPE_MISMATCH = 1629;
inline constexpr DWORD ERROR_UNSUPPORTED_TYPE = 1630;

// Files and modules.
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
inline constexpr DWORD LOAD_LIBRARY_SEARCH_SYSTEM32 = 0x0800;

// USER32
ATOM RegisterClassA(const WNDCLASSA* windowClass);  // 0 on failure
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param);
// Only the tooltip control's class is made this way here (host_tooltip.cpp).
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param);
BOOL ShowWindow(HWND hwnd, int cmdShow);
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);  // modal: returns when dismissed
BOOL DestroyWindow(HWND hwnd);
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
BOOL GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
DWORD GetMessagePos();  // the screen point of the last message taken, x in the low word
BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC timerProc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value);  // the class's extra bytes
LONG_PTR GetWindowLongPtrA(HWND hwnd, int index);
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
SHORT GetKeyState(int virtualKey);
HCURSOR LoadCursorFromFileW(LPCWSTR fileName);
HMONITOR MonitorFromRect(const RECT* rect, DWORD flags);
BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info);
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
HMENU GetSystemMenu(HWND hwnd, BOOL revert);
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR id, LPCWSTR text);
DWORD CheckMenuItem(HMENU menu, UINT id, UINT check);  // the previous state, or -1 for no such item
// Windows of the current session's desktop only, by class name.
HWND FindWindowA(LPCSTR className, LPCSTR windowName);
BOOL IsIconic(HWND hwnd);  // minimised
BOOL IsZoomed(HWND hwnd);  // maximised
// Does not wait for the window's thread: it changes the foreground even
// when that thread answers no message.
BOOL SetForegroundWindow(HWND hwnd);
// The process allowed to take the foreground next (ASFW_ANY: any); only a
// process that may take it itself can pass it on.
BOOL AllowSetForegroundWindow(DWORD processId);
inline constexpr DWORD ASFW_ANY = 0xFFFFFFFF;
// The thread that made the window, and its process in *processId.
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId);
// Posts the show command to the window's thread and returns at once,
// whether or not that thread ever answers (ShowWindow waits for it).
BOOL ShowWindowAsync(HWND hwnd, int cmdShow);
BOOL GetWindowRect(HWND hwnd, RECT* rect);  // on the screen
// SPI_GETHIGHCONTRAST and SPI_GETNONCLIENTMETRICS (at the system's DPI) only.
BOOL SystemParametersInfoW(UINT action, UINT param, void* value, UINT winIni);
DWORD GetSysColor(int index);
void NotifyWinEvent(DWORD event, HWND hwnd, LONG objectId, LONG childId);

// Popup menus; TrackPopupMenuEx with TPM_RETURNCMD returns the command
// chosen, 0 when none was.
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND hwnd, void* params);
UINT RegisterWindowMessageW(LPCWSTR name);  // the same number for the same name, across programs
int GetSystemMetrics(int index);            // SM_CXSMICON at the system's DPI
// An icon from its AND mask (1 bit a pixel) and its colours (here 32 bits
// a pixel, 0xAARRGGBB), rows from the top, each row of whole 16-bit words.
HICON CreateIcon(HINSTANCE instance, int width, int height, BYTE planes, BYTE bitsPerPixel,
                 const BYTE* andBits, const BYTE* xorBits);
BOOL DestroyIcon(HICON icon);
BOOL IsWindowVisible(HWND hwnd);

// GDI32
HBRUSH CreateSolidBrush(COLORREF colour);
HPEN CreatePen(int style, int width, COLORREF colour);
HGDIOBJ GetStockObject(int object);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour);
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT oldPoint);
BOOL LineTo(HDC hdc, int x, int y);
BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int length);
COLORREF SetTextColor(HDC hdc, COLORREF colour);
COLORREF SetBkColor(HDC hdc, COLORREF colour);
int SetBkMode(HDC hdc, int mode);
HDC CreateCompatibleDC(HDC hdc);
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
BOOL DeleteDC(HDC hdc);
int GetDeviceCaps(HDC hdc, int index);
HFONT CreateFontIndirectW(const LOGFONTW* font);
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight,
                  DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                  DWORD outPrecision, DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily,
                  LPCWSTR face);
BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics);
DWORD GetGlyphIndicesW(HDC hdc, LPCWSTR text, int count, WORD* glyphs, DWORD flags);
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size);
int GetTextFaceW(HDC hdc, int count, WCHAR* face);
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
            int sourceY, DWORD rop);

// KERNEL32
void GetLocalTime(SYSTEMTIME* time);
DWORD GetLastError();  // the error of the last call that failed on this thread
HMODULE GetModuleHandleA(LPCSTR name);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
HMODULE LoadLibraryExA(LPCSTR name, void* file, DWORD flags);
BOOL FreeLibrary(HMODULE module);
DWORD GetModuleFileNameW(HMODULE module, LPWSTR path, DWORD size);
DWORD GetFileAttributesW(LPCWSTR path);
int lstrcmpiW(LPCWSTR a, LPCWSTR b);
HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security,
                   DWORD creation, DWORD flags, HANDLE templateFile);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, OVERLAPPED* overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, OVERLAPPED* overlapped);
BOOL CloseHandle(HANDLE handle);
// A named mutex: "Local\\" (or no prefix) names it in the session's own
// namespace, "Global\\" in the machine's. A name that exists already gives
// a handle to that mutex and ERROR_ALREADY_EXISTS.
// With `initialOwner`, the calling thread owns the mutex it made (not one
// that existed). A thread that ends owning a mutex abandons it: the next
// wait for it gets WAIT_ABANDONED, and that waiter owns it.
HANDLE CreateMutexW(SECURITY_ATTRIBUTES* security, BOOL initialOwner, LPCWSTR name);
// For a mutex: WAIT_OBJECT_0 once the calling thread owns it (free, or
// released by its owner), WAIT_ABANDONED once it owns it after the owner
// ended without releasing it, WAIT_TIMEOUT after `ms` without either.
DWORD WaitForSingleObject(HANDLE handle, DWORD ms);
// Only the owning thread may release a mutex (else ERROR_NOT_OWNER).
BOOL ReleaseMutex(HANDLE mutex);
inline constexpr DWORD ERROR_NOT_OWNER = 288;
inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_ABANDONED = 0x80;
inline constexpr DWORD WAIT_TIMEOUT = 258;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
BOOL DeleteFileW(LPCWSTR name);
BOOL FlushFileBuffers(HANDLE file);
// The replacement takes the replaced file's name; the replaced file, when
// a backup is named, takes the backup's (an old backup replaced).
BOOL ReplaceFileW(LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD flags, void* exclude,
                  void* reserved);
BOOL MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags);
BOOL GetFileAttributesExW(LPCWSTR name, GET_FILEEX_INFO_LEVELS level, LPVOID information);
BOOL CreateDirectoryW(LPCWSTR name, SECURITY_ATTRIBUTES* security);
DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size);
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* text, int length, LPWSTR wide,
                        int wideLength);
// A character the code page lacks becomes the default character ('?', or
// the one given) and sets *usedDefault; without WC_NO_BEST_FIT_CHARS a
// "best fit" look-alike may be written instead, unannounced.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideLength, char* text, int length,
                        const char* defaultChar, BOOL* usedDefault);
// Run to its end before CreateThread returns: the thread's work is the
// same, only its order with the message loop differs.
HANDLE CreateThread(SECURITY_ATTRIBUTES* security, std::size_t stackSize,
                    LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags, DWORD* threadId);

// ADVAPI32
LSTATUS RegGetValueW(HKEY key, LPCWSTR subKey, LPCWSTR value, DWORD flags, DWORD* type,
                     void* data, DWORD* size);
LSTATUS RegSetKeyValueW(HKEY key, LPCWSTR subKey, LPCWSTR value, DWORD type, const void* data,
                        DWORD size);
LSTATUS RegDeleteKeyValueW(HKEY key, LPCWSTR subKey, LPCWSTR value);

// COMCTL32
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls);

// SHELL32
HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path);
BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info);
BOOL Shell_NotifyIconW(DWORD message, NOTIFYICONDATAW* data);

// OLE32: each thread readies COM for itself before the shell's verbs.
HRESULT CoInitializeEx(void* reserved, DWORD flags);
void CoUninitialize();

// COM and OLEACC, as far as the window's accessible object needs them: the
// interfaces' identifiers, IUnknown, IDispatch and IAccessible with their
// methods in the platform's order, a VARIANT that carries a child's number,
// and text handed out as a BSTR.
struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
using IID = GUID;
using REFIID = const IID&;
constexpr bool operator==(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i) {
        if (a.Data4[i] != b.Data4[i]) return false;
    }
    return true;
}
#define STDMETHODCALLTYPE
using LCID = DWORD;
using DISPID = LONG;
using OLECHAR = WCHAR;
using BSTR = OLECHAR*;
using LPOLESTR = OLECHAR*;
inline constexpr WORD VT_EMPTY = 0;
inline constexpr WORD VT_I4 = 3;
struct VARIANT {
    WORD vt;
    LONG lVal;
};
struct DISPPARAMS;
struct EXCEPINFO;
struct ITypeInfo;
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT RPC_E_DISCONNECTED = static_cast<HRESULT>(0x80010108u);
inline constexpr HRESULT CO_E_OBJNOTCONNECTED = static_cast<HRESULT>(0x800401FDu);

// Interfaces have no virtual destructor: an object is released, never deleted through one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
struct IUnknown {
    virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
};
struct IDispatch : IUnknown {
    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    virtual HRESULT GetTypeInfo(UINT i, LCID locale, ITypeInfo** info) = 0;
    virtual HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                  DISPID* ids) = 0;
    virtual HRESULT Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                           VARIANT* result, EXCEPINFO* exception, UINT* argument) = 0;
};
struct IAccessible : IDispatch {
    virtual HRESULT get_accParent(IDispatch** parent) = 0;
    virtual HRESULT get_accChildCount(LONG* count) = 0;
    virtual HRESULT get_accChild(VARIANT child, IDispatch** out) = 0;
    virtual HRESULT get_accName(VARIANT child, BSTR* name) = 0;
    virtual HRESULT get_accValue(VARIANT child, BSTR* value) = 0;
    virtual HRESULT get_accDescription(VARIANT child, BSTR* out) = 0;
    virtual HRESULT get_accRole(VARIANT child, VARIANT* out) = 0;
    virtual HRESULT get_accState(VARIANT child, VARIANT* out) = 0;
    virtual HRESULT get_accHelp(VARIANT child, BSTR* out) = 0;
    virtual HRESULT get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) = 0;
    virtual HRESULT get_accKeyboardShortcut(VARIANT child, BSTR* out) = 0;
    virtual HRESULT get_accFocus(VARIANT* out) = 0;
    virtual HRESULT get_accSelection(VARIANT* out) = 0;
    virtual HRESULT get_accDefaultAction(VARIANT child, BSTR* out) = 0;
    virtual HRESULT accSelect(LONG flags, VARIANT child) = 0;
    virtual HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                VARIANT child) = 0;
    virtual HRESULT accNavigate(LONG direction, VARIANT start, VARIANT* out) = 0;
    virtual HRESULT accHitTest(LONG x, LONG y, VARIANT* out) = 0;
    virtual HRESULT accDoDefaultAction(VARIANT child) = 0;
    virtual HRESULT put_accName(VARIANT child, BSTR name) = 0;
    virtual HRESULT put_accValue(VARIANT child, BSTR value) = 0;
};
#pragma GCC diagnostic pop

// The system's object for a window's part, with one reference for the caller.
HRESULT CreateStdAccessibleObject(HWND hwnd, LONG objectId, REFIID iid, void** object);
// WM_GETOBJECT's answer: the object handed to the asking process, which
// then holds a reference of its own (the host keeps it for the test).
LRESULT LresultFromObject(REFIID iid, WPARAM flags, IUnknown* object);
BSTR SysAllocString(const OLECHAR* text);

// WINMM
BOOL PlaySoundW(LPCWSTR sound, HMODULE module, DWORD flags);

// The command line, the user's Documents and the Save As dialog
// (host_files.cpp).
inline constexpr int CSIDL_PERSONAL = 0x0005;
inline constexpr DWORD ERROR_WRITE_FAULT = 29;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x2;
inline constexpr DWORD OFN_HIDEREADONLY = 0x4;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x8;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x800;
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;
struct OPENFILENAMEW {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCWSTR lpstrFilter;
    LPWSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    LPWSTR lpstrFile;
    DWORD nMaxFile;
    LPWSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCWSTR lpstrInitialDir;
    LPCWSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCWSTR lpstrDefExt;
};
LPWSTR GetCommandLineW();
void Sleep(DWORD ms);  // the clocks move on
void GetSystemTime(SYSTEMTIME* time);  // UTC
BOOL GetSaveFileNameW(OPENFILENAMEW* dialog);  // modal: returns when the user is done
DWORD CommDlgExtendedError();

// The program's entry point, which the shell defines.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

// Dialogs and their controls (host_dialogs.cpp).
#include "platform/host/host_dialog.h"
