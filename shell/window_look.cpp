#include "shell/window_look.h"

#include <array>

#include "core/labels.h"
#include "shell/draw_text.h"

namespace {

// Where the default font has the glyphs but not the height, its own face
// first; then the Korean faces of Windows (Vista on, and before), the free
// Korean face most Linux systems have, and last whatever the font mapper
// picks for the character set.
constexpr const char16_t* preferredFaces[] = {nullptr, u"Malgun Gothic", u"Gulim", u"NanumGothic",
                                              u""};
constexpr std::size_t defaultFaceIndex = 0;

bool ShowsAllHangul(HDC hdc) {
    std::array<WORD, hangulInLabels.size()> glyphs{};
    const DWORD got = GetGlyphIndicesW(hdc, AsWide(hangulInLabels.data()),
                                       static_cast<int>(hangulInLabels.size()), glyphs.data(),
                                       GGI_MARK_NONEXISTING_GLYPHS);
    if (got != hangulInLabels.size()) {
        return false;
    }
    for (const WORD glyph : glyphs) {
        if (glyph == 0xFFFF) {
            return false;
        }
    }
    return true;
}

// The height wanted at the window's DPI: the default font's, which is made
// for the system's DPI, taken back to 96 DPI and scaled to the window's.
int WantedHeight(const TEXTMETRICW& metrics, int systemDpi, DpiScale scale) {
    const int dpi = systemDpi > 0 ? systemDpi : layoutDpi;
    return scale((metrics.tmHeight * layoutDpi + dpi / 2) / dpi);
}

// Normal weight: the default font of a Windows not set to Korean is bold,
// that of a Korean one (and Wine's in the Korean locale) is not.
HFONT CreateHangulFont(int height, LPCWSTR face) {
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, HANGUL_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, face);
}

// Whether the font selected into the device context has the face asked for:
// a missing face gets the font mapper's choice, which is no preference.
bool HasFace(HDC hdc, const WCHAR* face) {
    std::array<WCHAR, 32> got{};
    if (GetTextFaceW(hdc, static_cast<int>(got.size()), got.data()) <= 0) {
        return false;
    }
    std::size_t i = 0;
    for (; face[i] != 0 && i + 1 < got.size(); ++i) {
        if (got[i] != face[i]) {
            return false;
        }
    }
    return face[i] == got[i];
}

// The first preferred face that is installed and has the glyphs, or else
// the mapper's choice for the Hangul character set; when no font has the
// glyphs, the last tried, which at least has the height.
HFONT ChooseHangulFont(HDC hdc, int height, LPCWSTR defaultFace) {
    HFONT chosen = nullptr;
    for (std::size_t i = 0; i < std::size(preferredFaces); ++i) {
        const LPCWSTR face = i == defaultFaceIndex ? defaultFace : AsWide(preferredFaces[i]);
        if (face == nullptr) {
            continue;
        }
        const HFONT font = CreateHangulFont(height, face);
        if (font == nullptr) {
            continue;
        }
        const HGDIOBJ previous = SelectObject(hdc, font);
        const bool mapperChoice = face[0] == 0;
        const bool showsHangul = (mapperChoice || HasFace(hdc, face)) && ShowsAllHangul(hdc);
        SelectObject(hdc, previous);
        if (chosen != nullptr) {
            DeleteObject(chosen);
        }
        chosen = font;
        if (showsHangul) {
            break;
        }
    }
    return chosen;
}

}  // namespace

HFONT MakeTextFont(HWND hwnd, DpiScale scale) {
    const HDC hdc = GetDC(hwnd);
    if (hdc == nullptr) {
        return nullptr;
    }
    HFONT font = nullptr;
    TEXTMETRICW metrics{};
    if (GetTextMetricsW(hdc, &metrics)) {
        const int height = WantedHeight(metrics, GetDeviceCaps(hdc, LOGPIXELSY), scale);
        const bool showsHangul = ShowsAllHangul(hdc);
        if (height != metrics.tmHeight || !showsHangul) {
            std::array<WCHAR, 32> face{};
            const bool named =
                showsHangul && GetTextFaceW(hdc, static_cast<int>(face.size()), face.data()) > 0;
            font = ChooseHangulFont(hdc, height, named ? face.data() : nullptr);
        }
    }
    ReleaseDC(hwnd, hdc);
    return font;
}

void SetWindowLook(HWND hwnd, DpiScale scale) {
    ReleaseWindowLook(hwnd);
    SetWindowLongPtrA(hwnd, lookFontSlot, reinterpret_cast<LONG_PTR>(MakeTextFont(hwnd, scale)));
    SetWindowLongPtrA(hwnd, lookDpiSlot, scale.dpi);
}

WindowLook GetWindowLook(HWND hwnd) {
    const LONG_PTR dpi = GetWindowLongPtrA(hwnd, lookDpiSlot);
    return {DpiScale{dpi > 0 ? static_cast<std::int32_t>(dpi) : layoutDpi},
            reinterpret_cast<HFONT>(GetWindowLongPtrA(hwnd, lookFontSlot))};
}

void ReleaseWindowLook(HWND hwnd) {
    if (const HFONT font = reinterpret_cast<HFONT>(SetWindowLongPtrA(hwnd, lookFontSlot, 0))) {
        DeleteObject(font);
    }
}
