// Device contexts and GDI objects. A window's device context exists from
// BeginPaint to EndPaint; memory device contexts from CreateCompatibleDC to
// DeleteDC. Every drawing call is recorded with the state it was made in,
// in the frame of the paint under way: calls on memory device contexts as
// the off-screen picture, calls on the window's as what reached the window.
#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/host/host_world.h"

namespace host {
namespace detail {
namespace {

// The platform's stock white brush, black pen, a memory device context's
// first bitmap (one monochrome pixel) and the default font: the first objects.
enum StockObject : std::size_t { whiteBrush, blackPen, firstBitmap, systemFont, stockObjectCount };
HGDIOBJ Stock(StockObject which) { return MakeHandle<HGDIOBJ>(gdiBase, which); }

constexpr int defaultFontHeightAt96 = 16;
constexpr char defaultFontFace[] = "System";
constexpr char mapperHangulFace[] = "(the mapper's Hangul font)";
constexpr char mapperDefaultFace[] = "(the mapper's default font)";

bool IsHangulSyllable(char16_t c) { return c >= 0xAC00 && c <= 0xD7A3; }

// Windows' default limit of GDI objects a process may hold at once, device
// contexts included: past it every creation fails, which makes a leak
// show in a long run as it would on the platform.
constexpr int gdiQuota = 10000;

bool GdiQuotaReached() {
    const int live = world().liveGdiObjects + static_cast<int>(world().liveDeviceContexts.size());
    return live >= gdiQuota && Failed(ERROR_NOT_ENOUGH_MEMORY, true);
}

HGDIOBJ AddObject(GdiKind kind, bool stock, COLORREF colour, int width, int height, int style) {
    if (!stock && GdiQuotaReached()) return nullptr;
    world().liveGdiObjects += stock ? 0 : 1;
    auto& objects = world().gdiObjects;
    const HGDIOBJ handle = MakeHandle<HGDIOBJ>(gdiBase, objects.size());
    const int frame = world().paintFrame.value_or(-1);
    objects.push_back({handle, kind, stock, colour, width, height, style, frame, -1, false, false,
                       {}, 0, false});
    return handle;
}

DcState DefaultDcState(bool memory) {
    return {RGB(0, 0, 0), RGB(255, 255, 255), OPAQUE, Stock(blackPen), Stock(whiteBrush),
            memory ? Stock(firstBitmap) : nullptr, {0, 0}, Stock(systemFont)};
}

HDC AddDeviceContext(bool memory) {
    if (GdiQuotaReached()) return nullptr;
    auto& contexts = world().deviceContexts;
    const HDC handle = MakeHandle<HDC>(dcBase, contexts.size());
    world().liveDeviceContexts.push_back(contexts.size());
    contexts.push_back({handle, memory, world().paintFrame.value_or(-1), DefaultDcState(memory)});
    return handle;
}

DeviceContext* FindDc(HDC hdc) {
    DeviceContext* dc = Lookup(world().deviceContexts, hdc, dcBase);
    return dc != nullptr && !dc->released ? dc : nullptr;
}

// The font selected into a live device context.
const GdiObject* FontOf(HDC hdc) {
    const DeviceContext* dc = FindDc(hdc);
    return dc != nullptr ? FindObject(dc->state.font) : nullptr;
}

bool HoldsOwnObjects(const DcState& state) {
    return state.pen != Stock(blackPen) || state.brush != Stock(whiteBrush) ||
           state.font != Stock(systemFont) ||
           (state.bitmap != nullptr && state.bitmap != Stock(firstBitmap));
}

// Releases a device context, noting whether the paint left objects of its
// own selected into it.
void Release(DeviceContext& dc) {
    if (dc.frame >= 0 && static_cast<std::size_t>(dc.frame) < world().frames.size() &&
        HoldsOwnObjects(dc.state)) {
        world().frames[static_cast<std::size_t>(dc.frame)].endedWithOwnObjectsSelected = true;
    }
    dc.released = true;
    auto& live = world().liveDeviceContexts;
    std::erase(live, static_cast<std::size_t>(&dc - world().deviceContexts.data()));
}

bool SelectedAnywhere(HGDIOBJ object) {
    for (const std::size_t index : world().liveDeviceContexts) {
        const DcState& state = world().deviceContexts[index].state;
        if (state.pen == object || state.brush == object || state.bitmap == object ||
            state.font == object) {
            return true;
        }
    }
    return false;
}

void RecordCall(HDC hdc, DrawCall call) {
    const DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || dc->frame < 0 || !world().recordDrawing) return;
    call.state = dc->state;
    Frame& frame = world().frames[static_cast<std::size_t>(dc->frame)];
    (dc->memory ? frame.calls : frame.windowCalls).push_back(std::move(call));
}

// Sets one setting of a device context and returns what it replaced, or
// `failure` for a handle that is not a live device context.
template <typename T>
T ExchangeSetting(HDC hdc, T DcState::*setting, T value, T failure) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return failure;
    const T previous = dc->state.*setting;
    dc->state.*setting = value;
    return previous;
}

}  // namespace

// The default font is made for the system DPI; under the Korean code page it
// is a Hangul font, under any other it has neither the character set nor
// the glyphs.
void AddStockObjects() {
    AddObject(GdiKind::Brush, true, RGB(255, 255, 255), 0, 0, 0);
    AddObject(GdiKind::Pen, true, RGB(0, 0, 0), 1, 0, PS_SOLID);
    AddObject(GdiKind::Bitmap, true, 0, 1, 1, 0);
    const Machine& machine = world().machine;
    AddObject(GdiKind::Font, true, 0, 0, defaultFontHeightAt96 * machine.systemDpi / 96, 0);
    GdiObject& font = world().gdiObjects.back();
    font.face = defaultFontFace;
    const bool korean = machine.codePage == 949;
    font.charSet = korean ? HANGUL_CHARSET : ANSI_CHARSET;
    font.hasHangul = korean;
}

GdiObject* FindObject(HGDIOBJ object) { return Lookup(world().gdiObjects, object, gdiBase); }

void Record(HDC hdc, Op op, int x1, int y1, int x2, int y2, COLORREF colour, std::string text) {
    if (!world().recordDrawing) return;
    RecordCall(hdc, DrawCall{op, x1, y1, x2, y2, colour, std::move(text), {}, nullptr, {0, 0}, 0});
}

// A lone surrogate, which no text of the program should hold, becomes
// U+FFFD, so that a test sees it rather than a wrong character.
std::string Utf8(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        const bool high = c >= 0xD800 && c < 0xDC00;
        const bool lowNext = i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
        if (high && lowNext) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        // The lead byte holds the top bits, behind one 1 bit per byte to come;
        // each of the `tail` bytes after it holds six bits.
        const int tail = c < 0x80 ? 0 : c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
        const unsigned lead = tail == 0 ? 0 : (0xFF00u >> (tail + 1)) & 0xFF;
        out += static_cast<char>(lead | (c >> (6 * tail)));
        for (int k = tail - 1; k >= 0; --k) {
            out += static_cast<char>(0x80 | ((c >> (6 * k)) & 0x3F));
        }
    }
    return out;
}

void ForgetReleasedGdi() {
    World& w = world();
    bool allReleased = !w.paintFrame;
    for (const GdiObject& object : w.gdiObjects) allReleased = allReleased && (object.stock || object.deleted);
    allReleased = allReleased && w.liveDeviceContexts.empty();
    if (allReleased) {
        w.gdiObjects.resize(stockObjectCount);
        w.deviceContexts.clear();
    }
}

}  // namespace detail

using namespace detail;

const std::vector<Frame>& Frames() { return world().frames; }
const std::vector<GdiObject>& GdiObjects() { return world().gdiObjects; }
void RecordDrawing(bool on) { world().recordDrawing = on; }

int LiveDeviceContexts() { return static_cast<int>(world().liveDeviceContexts.size()); }

int LiveGdiObjects() { return world().liveGdiObjects; }

int LiveFonts() {
    return static_cast<int>(std::ranges::count_if(world().gdiObjects, [](const GdiObject& object) {
        return object.kind == GdiKind::Font && !object.stock && !object.deleted;
    }));
}

HGDIOBJ DefaultFont() { return Stock(systemFont); }

}  // namespace host

using namespace host;
using namespace host::detail;

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    const HostCall inHost("BeginPaint");
    Window* window = FindWindow(hwnd);
    SYSTEMTIME now;
    GetLocalTime(&now);
    world().frames.push_back(Frame{now, {}, {}, false});
    world().paintFrame = static_cast<int>(world().frames.size() - 1);
    const HDC hdc = AddDeviceContext(false);
    *paint = PAINTSTRUCT{};
    paint->hdc = hdc;
    if (window != nullptr) {
        paint->rcPaint = ClientRectOf(*window);
        const bool erase = window->eraseRequested;
        window->invalid = false;
        window->eraseRequested = false;
        if (erase) {
            paint->fErase = SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) == 0;
        }
    }
    return hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
    const HostCall inHost("EndPaint");
    DeviceContext* dc = FindDc(paint->hdc);
    if (dc == nullptr || dc->memory) return FALSE;
    Release(*dc);
    world().paintFrame.reset();
    return TRUE;
}

HDC CreateCompatibleDC(HDC) {
    const HostCall inHost;
    return AddDeviceContext(true);
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    const HostCall inHost;
    if (world().failure == Failure::OffscreenBitmap || width <= 0 || height <= 0) return nullptr;
    return static_cast<HBITMAP>(AddObject(GdiKind::Bitmap, false, 0, width, height, 0));
}

BOOL DeleteDC(HDC hdc) {
    const HostCall inHost;
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || !dc->memory) return FALSE;
    Release(*dc);
    return TRUE;
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    const HostCall inHost;
    return static_cast<HBRUSH>(AddObject(GdiKind::Brush, false, colour, 0, 0, 0));
}

HPEN CreatePen(int style, int width, COLORREF colour) {
    const HostCall inHost;
    return static_cast<HPEN>(AddObject(GdiKind::Pen, false, colour, width, 0, style));
}

HGDIOBJ GetStockObject(int object) {
    const HostCall inHost;
    if (object == WHITE_BRUSH) return Stock(whiteBrush);
    if (object == BLACK_PEN) return Stock(blackPen);
    if (object == SYSTEM_FONT) return Stock(systemFont);
    return nullptr;
}

HDC GetDC(HWND hwnd) {
    const HostCall inHost("GetDC");
    // No window: the screen's device context.
    return hwnd == nullptr || FindWindow(hwnd) != nullptr ? AddDeviceContext(false) : nullptr;
}

int ReleaseDC(HWND, HDC hdc) {
    const HostCall inHost("ReleaseDC");
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || dc->memory) return 0;
    Release(*dc);
    return 1;
}

// Every device context reports the system DPI, which the default font is
// made for, whatever the DPI of the window's monitor.
int GetDeviceCaps(HDC hdc, int index) {
    const HostCall inHost;
    if (FindDc(hdc) == nullptr) return 0;
    return index == LOGPIXELSX || index == LOGPIXELSY ? world().machine.systemDpi : 0;
}

// The mapper: a face the machine has is given as asked, with Hangul; for
// any other face the character set decides.
HFONT CreateFontW(int height, int, int, int, int, DWORD, DWORD, DWORD, DWORD charSet, DWORD,
                  DWORD, DWORD, DWORD, LPCWSTR face) {
    const HostCall inHost;
    const Machine& machine = world().machine;
    const std::string asked = face != nullptr ? Utf8(face) : std::string();
    const int cellHeight = height != 0 ? (height < 0 ? -height : height)
                                       : defaultFontHeightAt96 * machine.systemDpi / 96;
    const HGDIOBJ handle = AddObject(GdiKind::Font, false, 0, 0, cellHeight, 0);
    if (handle == nullptr) return nullptr;
    GdiObject& font = world().gdiObjects.back();
    // Under the Korean code page the default font's own face has Hangul too.
    bool installed = asked == defaultFontFace && machine.codePage == 949;
    for (const std::string& name : machine.hangulFaces) installed = installed || name == asked;
    if (installed) {
        font.face = asked;
        font.charSet = HANGUL_CHARSET;
        font.hasHangul = true;
    } else if (charSet == HANGUL_CHARSET) {
        font.face = mapperHangulFace;
        font.charSet = HANGUL_CHARSET;
        font.hasHangul = machine.mapperFindsHangul;
    } else {
        font.face = mapperDefaultFace;
        font.charSet = machine.codePage == 949 ? HANGUL_CHARSET : ANSI_CHARSET;
        font.hasHangul = machine.codePage == 949;
    }
    Say("CreateFontW", cellHeight, charSet, "'" + asked + "'");
    return static_cast<HFONT>(handle);
}

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics) {
    const HostCall inHost;
    const GdiObject* font = FontOf(hdc);
    if (font == nullptr || metrics == nullptr) return FALSE;
    *metrics = TEXTMETRICW{};
    metrics->tmHeight = font->height;
    metrics->tmCharSet = static_cast<BYTE>(font->charSet);
    return TRUE;
}

// The face the mapper gave, as UTF-16, cut to fit; the count copied.
int GetTextFaceW(HDC hdc, int count, WCHAR* face) {
    const HostCall inHost;
    const GdiObject* font = FontOf(hdc);
    if (font == nullptr || face == nullptr || count <= 0) return 0;
    int copied = 0;
    for (const char c : font->face) {  // the faces here are ASCII
        if (copied + 1 >= count) break;
        face[copied++] = static_cast<WCHAR>(c);
    }
    face[copied] = u'\0';
    return copied;
}

// Glyphs for ASCII in every font, for Hangul syllables only in a font that
// has them; a missing one is 0xFFFF when asked to mark it, else 0.
DWORD GetGlyphIndicesW(HDC hdc, LPCWSTR text, int count, WORD* glyphs, DWORD flags) {
    const HostCall inHost;
    const GdiObject* font = FontOf(hdc);
    if (font == nullptr || text == nullptr || glyphs == nullptr || count < 0) return GDI_ERROR;
    const WORD missing = (flags & GGI_MARK_NONEXISTING_GLYPHS) != 0 ? WORD{0xFFFF} : WORD{0};
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[i];
        if (c < 0x80) {
            glyphs[i] = static_cast<WORD>(c);
        } else if (IsHangulSyllable(c) && font->hasHangul) {
            glyphs[i] = static_cast<WORD>(c - 0xAC00 + 0x100);
        } else {
            glyphs[i] = missing;
        }
    }
    return static_cast<DWORD>(count);
}

// A bitmap can be selected only into a memory device context.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    const HostCall inHost;
    DeviceContext* dc = FindDc(hdc);
    GdiObject* record = FindObject(object);
    if (dc == nullptr || record == nullptr || record->deleted) return nullptr;
    if (record->kind == GdiKind::Bitmap && !dc->memory) return nullptr;
    HGDIOBJ& slot = record->kind == GdiKind::Pen     ? dc->state.pen
                    : record->kind == GdiKind::Brush ? dc->state.brush
                    : record->kind == GdiKind::Font  ? dc->state.font
                                                     : dc->state.bitmap;
    const HGDIOBJ previous = slot;
    slot = object;
    return previous;
}

BOOL DeleteObject(HGDIOBJ object) {
    const HostCall inHost;
    GdiObject* record = FindObject(object);
    if (record == nullptr || record->deleted) return FALSE;
    if (record->stock) return TRUE;  // deleting a stock object does nothing
    if (SelectedAnywhere(object)) {
        record->deletedWhileSelected = true;
        return FALSE;  // the platform refuses to delete a selected object
    }
    record->deleted = true;
    --world().liveGdiObjects;
    record->deletedInFrame = world().paintFrame.value_or(-1);
    return TRUE;
}

// Fills with the given brush, whatever brush is selected; no outline.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    const HostCall inHost;
    const GdiObject* record = FindObject(brush);
    if (FindDc(hdc) == nullptr || rect == nullptr || record == nullptr ||
        record->kind != GdiKind::Brush) {
        return 0;
    }
    Record(hdc, Op::FillRect, rect->left, rect->top, rect->right, rect->bottom, record->colour);
    return 1;
}

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
            int sourceY, DWORD rop) {
    const HostCall inHost;
    const DeviceContext* from = FindDc(source);
    if (FindDc(destination) == nullptr || from == nullptr) return FALSE;
    RecordCall(destination, DrawCall{Op::BitBlt, x, y, x + width, y + height, 0, {}, {},
                                     from->state.bitmap, POINT{sourceX, sourceY}, rop});
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    const HostCall inHost;
    Record(hdc, Op::Rectangle, left, top, right, bottom);
    return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    const HostCall inHost;
    Record(hdc, Op::Ellipse, left, top, right, bottom);
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour) {
    const HostCall inHost;
    Record(hdc, Op::SetPixel, x, y, x, y, colour);
    return colour;
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT oldPoint) {
    const HostCall inHost;
    Record(hdc, Op::MoveTo, x, y, x, y);
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return FALSE;
    if (oldPoint != nullptr) *oldPoint = dc->state.position;
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    const HostCall inHost;
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return FALSE;
    Record(hdc, Op::LineTo, dc->state.position.x, dc->state.position.y, x, y);
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int length) {
    const HostCall inHost;
    if (text == nullptr || length < 0) return FALSE;
    if (!world().recordDrawing) return TRUE;  // spare the conversion when nothing records
    Record(hdc, Op::TextOut, x, y, x, y, 0,
           Utf8(std::u16string_view(text, static_cast<std::size_t>(length))));
    return TRUE;
}

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
    const HostCall inHost;
    return ExchangeSetting(hdc, &DcState::textColor, colour, COLORREF{0xFFFFFFFF});
}

COLORREF SetBkColor(HDC hdc, COLORREF colour) {
    const HostCall inHost;
    return ExchangeSetting(hdc, &DcState::bkColor, colour, COLORREF{0xFFFFFFFF});
}

int SetBkMode(HDC hdc, int mode) {
    const HostCall inHost;
    return ExchangeSetting(hdc, &DcState::bkMode, mode, 0);
}
