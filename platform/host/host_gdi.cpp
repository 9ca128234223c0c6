// Device contexts and GDI objects. A window's device context exists from
// BeginPaint to EndPaint, or from GetDC to ReleaseDC; memory device
// contexts from CreateCompatibleDC to DeleteDC. Every drawing call is
// recorded with the state it was made in, in the frame of the paint under
// way: calls on memory device contexts as the off-screen picture, calls on
// the window's as what reached the window. A window's device context from
// GetDC outside a paint opens a frame as BeginPaint does; one that drew
// nothing (taken to measure text) leaves none behind.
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

// The window's own device context's kept state, where its class has one.
std::optional<DcState>* OwnDcStateOf(HWND hwnd) {
    Window* window = hwnd != nullptr ? FindWindow(hwnd) : nullptr;
    return window != nullptr && (window->windowClass.style & CS_OWNDC) != 0 ? &window->ownDcState
                                                                             : nullptr;
}

HDC AddDeviceContext(bool memory, HWND window = nullptr) {
    if (GdiQuotaReached()) return nullptr;
    auto& contexts = world().deviceContexts;
    const HDC handle = MakeHandle<HDC>(dcBase, contexts.size());
    world().liveDeviceContexts.push_back(contexts.size());
    const std::optional<DcState>* own = OwnDcStateOf(window);
    const DcState state = own != nullptr && *own ? **own : DefaultDcState(memory);
    contexts.push_back({handle, memory, world().paintFrame.value_or(-1), state, false, window});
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
    if (std::optional<DcState>* own = OwnDcStateOf(dc.window)) *own = dc.state;
    dc.released = true;
    auto& live = world().liveDeviceContexts;
    std::erase(live, static_cast<std::size_t>(&dc - world().deviceContexts.data()));
}

bool Holds(const DcState& state, HGDIOBJ object) {
    return state.pen == object || state.brush == object || state.bitmap == object ||
           state.font == object;
}

// In a live device context, or kept selected in a window's own one.
bool SelectedAnywhere(HGDIOBJ object) {
    for (const std::size_t index : world().liveDeviceContexts) {
        if (Holds(world().deviceContexts[index].state, object)) return true;
    }
    for (const Window& window : world().windows) {
        if (window.ownDcState && Holds(*window.ownDcState, object)) return true;
    }
    return false;
}

// The pixels a device context draws on, and their row length: its
// bitmap's, or its window's client area's (made anew for a new size).
std::vector<std::uint64_t>* PixelsOf(const DeviceContext& dc, int& width) {
    if (dc.memory) {
        const GdiObject* bitmap = FindObject(dc.state.bitmap);
        const auto found = world().bitmapPixels.find(dc.state.bitmap);
        if (bitmap == nullptr || found == world().bitmapPixels.end()) return nullptr;
        width = bitmap->width;
        return &found->second;
    }
    Window* window = FindWindow(dc.window);
    if (window == nullptr) return nullptr;
    const RECT client = ClientRectOf(*window);
    width = client.right;
    window->pixels.resize(static_cast<std::size_t>(client.right) * client.bottom);
    return &window->pixels;
}

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    return (hash ^ value) * 0x100000001B3ULL + 0x9E3779B97F4A7C15ULL;
}

// What a call draws, from its numbers and the settings and objects it
// draws with (by what they are, not their handles): a text its colours and
// font, a shape or a line its pen and brush.
std::uint64_t Fingerprint(const DrawCall& call) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const int value : {static_cast<int>(call.op), call.x1, call.y1, call.x2, call.y2}) {
        hash = Mix(hash, static_cast<std::uint64_t>(value));
    }
    hash = Mix(hash, call.colour);
    const bool text = call.op == Op::TextOut;
    if (text) {
        const bool opaque = call.state.bkMode == OPAQUE;
        hash = Mix(Mix(Mix(hash, call.state.textColor), opaque), opaque ? call.state.bkColor : 0);
    }
    const bool shape = call.op == Op::Rectangle || call.op == Op::Ellipse;
    for (const HGDIOBJ handle : {text ? call.state.font : nullptr,
                                 shape || call.op == Op::LineTo ? call.state.pen : nullptr,
                                 shape ? call.state.brush : nullptr}) {
        if (const GdiObject* object = FindObject(handle)) {
            hash = Mix(Mix(Mix(hash, object->colour), static_cast<std::uint64_t>(object->width)),
                       static_cast<std::uint64_t>(object->height * 131 + object->style));
            for (const char c : object->face) hash = Mix(hash, static_cast<unsigned char>(c));
        }
    }
    for (const char c : call.text) hash = Mix(hash, static_cast<unsigned char>(c));
    return hash;
}

// The box a call draws in, and whether it covers all of it.
RECT BoxOf(const DrawCall& call, bool& covers) {
    covers = call.op == Op::FillRect || call.op == Op::Rectangle ||
             call.op == Op::SetPixel;
    if (call.op == Op::SetPixel) return {call.x1, call.y1, call.x1 + 1, call.y1 + 1};
    if (call.op == Op::LineTo) {
        const GdiObject* pen = FindObject(call.state.pen);
        const int reach = (pen != nullptr ? pen->width : 1) / 2 + 1;
        return {std::min(call.x1, call.x2) - reach, std::min(call.y1, call.y2) - reach,
                std::max(call.x1, call.x2) + reach + 1, std::max(call.y1, call.y2) + reach + 1};
    }
    if (call.op == Op::TextOut) {
        const GdiObject* font = FindObject(call.state.font);
        const int height = font != nullptr ? font->height : 16;
        int width = 0;
        for (std::size_t i = 0; i < call.text.size(); ++i) {
            const auto byte = static_cast<unsigned char>(call.text[i]);
            if ((byte & 0xC0) == 0x80) continue;  // a UTF-8 continuation
            width += byte >= 0xE0 ? height : height / 2;
        }
        return {call.x1, call.y1, call.x1 + width, call.y1 + height};
    }
    return {call.x1, call.y1, call.x2, call.y2};
}

void DrawPixels(const DeviceContext& dc, const DrawCall& call) {
    int width = 0;
    std::vector<std::uint64_t>* pixels = PixelsOf(dc, width);
    if (pixels == nullptr || call.op == Op::MoveTo || width == 0) return;
    const int height = static_cast<int>(pixels->size()) / width;
    bool covers = false;
    const RECT box = BoxOf(call, covers);
    const std::uint64_t print = Fingerprint(call);
    for (int y = std::max(0, static_cast<int>(box.top)); y < std::min(height, static_cast<int>(box.bottom)); ++y) {
        for (int x = std::max(0, static_cast<int>(box.left)); x < std::min(width, static_cast<int>(box.right)); ++x) {
            std::uint64_t& pixel = (*pixels)[static_cast<std::size_t>(y) * width + x];
            pixel = covers ? print : Mix(pixel, print);
        }
    }
}

// A copy of a box of pixels, from the source's point, within both.
void CopyPixels(const DeviceContext& to, const DeviceContext& from, const DrawCall& call) {
    int toWidth = 0, fromWidth = 0;
    std::vector<std::uint64_t>* target = PixelsOf(to, toWidth);
    const std::vector<std::uint64_t>* source = PixelsOf(from, fromWidth);
    if (target == nullptr || source == nullptr || toWidth == 0 || fromWidth == 0) return;
    const int toHeight = static_cast<int>(target->size()) / toWidth;
    const int fromHeight = static_cast<int>(source->size()) / fromWidth;
    const int dx = call.sourceAt.x - call.x1, dy = call.sourceAt.y - call.y1;
    for (int y = std::max(0, call.y1); y < std::min(toHeight, call.y2); ++y) {
        for (int x = std::max(0, call.x1); x < std::min(toWidth, call.x2); ++x) {
            if (x + dx < 0 || x + dx >= fromWidth || y + dy < 0 || y + dy >= fromHeight) continue;
            (*target)[static_cast<std::size_t>(y) * toWidth + x] =
                (*source)[static_cast<std::size_t>(y + dy) * fromWidth + x + dx];
        }
    }
}

bool Within(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool SameCall(const DrawCall& a, const DrawCall& b) {
    return a.op == b.op && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 &&
           a.colour == b.colour && a.text == b.text && a.state.textColor == b.state.textColor;
}

// The calls of a bitmap's picture after a call on it. A copy into a part
// replaces the calls within the part by the source's there; those it had
// already (as a picture copied from the same source has) keep their place,
// so that the order stays that of the drawing.
void FollowPicture(const DeviceContext& dc, const DrawCall& call, const DeviceContext* source) {
    const GdiObject* bitmap = FindObject(dc.state.bitmap);
    if (!dc.memory || bitmap == nullptr || bitmap->stock) return;
    std::vector<DrawCall>& picture = world().bitmapCalls[dc.state.bitmap];
    bool covers = false;
    const RECT box = BoxOf(call, covers);
    if (covers && Within(RECT{0, 0, bitmap->width, bitmap->height}, box)) picture.clear();
    if (source == nullptr) {
        picture.push_back(call);
        return;
    }
    const POINT shift{call.x1 - call.sourceAt.x, call.y1 - call.sourceAt.y};
    std::vector<DrawCall> copied;
    for (const DrawCall& from : world().bitmapCalls[source->state.bitmap]) {
        const RECT at = BoxOf(from, covers);
        if (Within({at.left + shift.x, at.top + shift.y, at.right + shift.x, at.bottom + shift.y},
                   box)) {
            copied.push_back(from);
        }
    }
    std::size_t next = 0;
    std::erase_if(picture, [&](const DrawCall& kept) {
        if (!Within(BoxOf(kept, covers), box)) return false;
        if (next < copied.size() && SameCall(kept, copied[next])) {
            ++next;
            return false;
        }
        return true;
    });
    picture.insert(picture.end(), copied.begin() + static_cast<std::ptrdiff_t>(next), copied.end());
}

// A call on a memory device context belongs to the paint under way (one
// made in an earlier paint and kept included), one on a window's device
// context to its paint; outside a paint none is recorded.
void RecordCall(HDC hdc, DrawCall call, const DeviceContext* source = nullptr) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return;
    dc->drew = true;
    if (!world().recordDrawing) return;
    call.state = dc->state;
    if (world().modelPixels) {
        if (source != nullptr) {
            CopyPixels(*dc, *source, call);
        } else {
            DrawPixels(*dc, call);
        }
    }
    FollowPicture(*dc, call, source);
    const int paint = dc->memory ? world().paintFrame.value_or(-1) : dc->frame;
    if (paint < 0) return;
    Frame& frame = world().frames[static_cast<std::size_t>(paint)];
    if (!dc->memory && source != nullptr && source->memory) {
        frame.calls = world().bitmapCalls[source->state.bitmap];
    }
    (dc->memory ? frame.drawn : frame.windowCalls).push_back(std::move(call));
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

// A frame for the drawing that starts now on a window's device context.
void OpenFrame(bool painted) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    world().frames.push_back(Frame{now, {}, {}, {}, false, painted});
    world().paintFrame = static_cast<int>(world().frames.size() - 1);
}

// Takes back the frame just opened: what was made or deleted meanwhile
// counts as made or deleted outside a paint.
void TakeBackOpenFrame() {
    World& w = world();
    w.paintFrame.reset();
    const int last = static_cast<int>(w.frames.size()) - 1;
    w.frames.pop_back();
    for (GdiObject& object : w.gdiObjects) {
        if (object.createdInFrame == last) object.createdInFrame = -1;
        if (object.deletedInFrame == last) object.deletedInFrame = -1;
    }
    for (DeviceContext& context : w.deviceContexts) {
        if (context.frame == last) context.frame = -1;
    }
}

// The end of the frame a window's device context opened; one from GetDC
// that nothing was drawn in is taken back.
void CloseFrame(const DeviceContext& dc) {
    World& w = world();
    const int last = static_cast<int>(w.frames.size()) - 1;
    const Frame& frame = w.frames.back();
    if (frame.painted || dc.frame != last || dc.drew || !frame.drawn.empty()) {
        w.paintFrame.reset();
        return;
    }
    TakeBackOpenFrame();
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
const std::vector<RECT>& InvalidatedRects() { return world().invalidated; }
void ModelPixels(bool on) { world().modelPixels = on; }

std::vector<std::uint64_t> WindowPixels(HWND hwnd) {
    Window* window = FindWindow(hwnd);
    return window != nullptr ? window->pixels : std::vector<std::uint64_t>{};
}

std::vector<std::uint64_t> BitmapPixels(HDC memoryDc) {
    const DeviceContext* dc = FindDc(memoryDc);
    int width = 0;
    const auto* pixels = dc != nullptr && dc->memory ? PixelsOf(*dc, width) : nullptr;
    return pixels != nullptr ? *pixels : std::vector<std::uint64_t>{};
}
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
    OpenFrame(true);
    const HDC hdc = AddDeviceContext(false, hwnd);
    *paint = PAINTSTRUCT{};
    paint->hdc = hdc;
    if (window != nullptr) {
        const RECT client = ClientRectOf(*window);
        const RECT part = window->invalidPart.value_or(client);
        paint->rcPaint = {std::max(part.left, client.left), std::max(part.top, client.top),
                          std::min(part.right, client.right), std::min(part.bottom, client.bottom)};
        const bool erase = window->eraseRequested;
        window->invalid = false;
        window->invalidPart.reset();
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
    CloseFrame(*dc);
    return TRUE;
}

HDC CreateCompatibleDC(HDC) {
    const HostCall inHost;
    return AddDeviceContext(true);
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    const HostCall inHost;
    if (world().failure == Failure::OffscreenBitmap || width <= 0 || height <= 0) return nullptr;
    const HGDIOBJ bitmap = AddObject(GdiKind::Bitmap, false, 0, width, height, 0);
    if (bitmap != nullptr && world().modelPixels) {
        world().bitmapPixels[bitmap].assign(static_cast<std::size_t>(width) * height, 0);
    }
    return static_cast<HBITMAP>(bitmap);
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
    if (hwnd != nullptr && FindWindow(hwnd) == nullptr) return nullptr;
    const bool opensFrame = hwnd != nullptr && !world().paintFrame;
    if (opensFrame) OpenFrame(false);
    const HDC hdc = AddDeviceContext(false, hwnd);
    if (hdc == nullptr && opensFrame) TakeBackOpenFrame();
    return hdc;
}

int ReleaseDC(HWND, HDC hdc) {
    const HostCall inHost("ReleaseDC");
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || dc->memory) return 0;
    Release(*dc);
    if (dc->window != nullptr && dc->frame >= 0 && world().paintFrame == dc->frame) {
        CloseFrame(*dc);
    }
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

// As CreateFontW, from the record's fields.
HFONT CreateFontIndirectW(const LOGFONTW* font) {
    if (font == nullptr) return nullptr;
    return CreateFontW(font->lfHeight, font->lfWidth, font->lfEscapement, font->lfOrientation,
                       font->lfWeight, font->lfItalic, font->lfUnderline, font->lfStrikeOut,
                       font->lfCharSet, font->lfOutPrecision, font->lfClipPrecision,
                       font->lfQuality, font->lfPitchAndFamily, font->lfFaceName);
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

// The font's advance widths, in the proportions of a Korean sans-serif
// face: ASCII (digits, points, brackets, spaces) three tenths of the font's
// height, any other unit (Hangul) seven tenths; the whole text's width is
// rounded down once. The height is the font's.
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size) {
    const HostCall inHost;
    const DeviceContext* dc = FindDc(hdc);
    const GdiObject* font = dc != nullptr ? FindObject(dc->state.font) : nullptr;
    if (font == nullptr || text == nullptr || size == nullptr || count < 0) return FALSE;
    long tenths = 0;
    for (int i = 0; i < count; ++i) tenths += text[i] < 0x80 ? 3 : 7;
    *size = SIZE{static_cast<LONG>(tenths * font->height / 10), font->height};
    return TRUE;
}

// A bitmap can be selected only into a memory device context.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    const HostCall inHost;
    DeviceContext* dc = FindDc(hdc);
    GdiObject* record = FindObject(object);
    if (dc == nullptr || record == nullptr || record->deleted) return nullptr;
    if (record->kind == GdiKind::Bitmap && (!dc->memory || world().machine.bitmapSelectFails)) {
        return nullptr;
    }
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
    world().bitmapPixels.erase(object);
    world().bitmapCalls.erase(object);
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
                                     from->state.bitmap, POINT{sourceX, sourceY}, rop}, from);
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
