#include "shell/window_look.h"

#include <array>

#include "core/calendar_grid.h"
#include "core/labels.h"
#include "shell/draw_text.h"
#include "shell/program_state.h"
#include "shell/window_dpi.h"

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

// The height wanted at the picture's scale: the default font's, which is
// made for the system's DPI, taken back to 96 DPI and scaled.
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

HFONT MakeTextFont(HWND hwnd, DpiScale scale, FontNeed need) {
    const HDC hdc = GetDC(hwnd);
    if (hdc == nullptr) {
        return nullptr;
    }
    HFONT font = nullptr;
    TEXTMETRICW metrics{};
    if (GetTextMetricsW(hdc, &metrics)) {
        const int systemDpi = GetDeviceCaps(hdc, LOGPIXELSY);
        const int height = WantedHeight(metrics, systemDpi, scale);
        const bool showsHangul = ShowsAllHangul(hdc);
        // Away from 96 DPI the default font is not trusted for its shape:
        // Wine's keeps the width of its 96-DPI version (8 pixels) at every
        // DPI, so its text is squeezed. A font made for the height has the
        // face's own widths, the same font a larger window makes.
        if (need == FontNeed::always || height != metrics.tmHeight || systemDpi != layoutDpi ||
            !showsHangul) {
            std::array<WCHAR, 32> face{};
            const bool named =
                showsHangul && GetTextFaceW(hdc, static_cast<int>(face.size()), face.data()) > 0;
            font = ChooseHangulFont(hdc, height, named ? face.data() : nullptr);
        }
    }
    ReleaseDC(hwnd, hdc);
    return font;
}

namespace {

LookState& Look() { return MainProgramState().look; }

void DeleteFont(HFONT& font) {
    if (font != nullptr) {
        DeleteObject(font);
        font = nullptr;
    }
}

// The system's tooltip font at the window's DPI, or a Hangul face of its
// height where its face shows no Hangul (a Windows not set to Korean, or
// Wine, whose Tahoma has none).
HFONT MakeTipFont(HWND hwnd, DpiScale dpi) {
    LOGFONTW wanted{};
    if (!TipFontForDpi(dpi, wanted)) {
        return nullptr;
    }
    const HDC hdc = GetDC(hwnd);
    if (hdc == nullptr) {
        return nullptr;
    }
    HFONT font = CreateFontIndirectW(&wanted);
    bool showsHangul = false;
    if (font != nullptr) {
        const HGDIOBJ previous = SelectObject(hdc, font);
        showsHangul = ShowsAllHangul(hdc);
        SelectObject(hdc, previous);
    }
    if (!showsHangul) {
        DeleteFont(font);
        font = ChooseHangulFont(hdc, wanted.lfHeight, nullptr);
    }
    ReleaseDC(hwnd, hdc);
    return font;
}

}  // namespace

void SetWindowLook(HWND hwnd, DpiScale scale) {
    LookState& look = Look();
    DeleteFont(look.font);
    DeleteFont(look.noteFont);
    look.font = MakeTextFont(hwnd, scale, FontNeed::unlessDefaultServes);
    // The notes' font is always made, even where its height could be the
    // default font's: a picture at twice the scale is then the same on a
    // system at 96 DPI, whose default font would serve, and on one at 192,
    // whose default font is not trusted for its shape.
    if (ShowsCellNotes(scale)) {
        const DpiScale noteScale{scale.dpi * cellNoteTypeSixteenths / 16};
        look.noteFont = MakeTextFont(hwnd, noteScale, FontNeed::always);
    }
    look.scaleDpi = scale.dpi;
}

HFONT FitTipFont(HWND hwnd) {
    LookState& look = Look();
    const DpiScale dpi = WindowDpi(hwnd);
    if (look.tipFontDpi != dpi.dpi) {
        DeleteFont(look.tipFont);
        look.tipFont = MakeTipFont(hwnd, dpi);
        look.tipFontDpi = dpi.dpi;
    }
    return look.tipFont;
}

namespace {

Palette PaletteOf(Theme theme) {
    switch (theme) {
        case Theme::Dark: return darkPalette;
        case Theme::HighContrast: return HighContrastPalette();
        case Theme::Light: return lightPalette;
    }
    return lightPalette;
}

// The title bar's dark look, where Windows has it (Windows 10 1809 on):
// found by name, so that the program still starts where dwmapi lacks the
// call. The attribute is 20 from build 18985 on and 19 before it, where
// 20 is refused.
void SetDarkTitleBar(HWND hwnd, bool dark) {
    constexpr DWORD immersiveDarkMode = 20;
    constexpr DWORD immersiveDarkModeBefore18985 = 19;
    const HMODULE dwmapi = LoadLibraryExA("dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (dwmapi == nullptr) {
        return;
    }
    using SetAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
    if (const auto set = reinterpret_cast<SetAttribute>(
            reinterpret_cast<void*>(GetProcAddress(dwmapi, "DwmSetWindowAttribute")))) {
        const BOOL value = dark ? TRUE : FALSE;
        if (set(hwnd, immersiveDarkMode, &value, sizeof value) != S_OK) {
            set(hwnd, immersiveDarkModeBefore18985, &value, sizeof value);
        }
    }
    FreeLibrary(dwmapi);
}

Size ClientSize(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    return {client.right - client.left, client.bottom - client.top};
}

DpiScale LookScale() {
    const std::int32_t dpi = Look().scaleDpi;
    return {dpi > 0 ? dpi : layoutDpi};
}

}  // namespace

bool FitWindowLook(HWND hwnd) {
    const DpiScale fitted = FitPicture(ClientSize(hwnd)).scale;
    if (Look().scaleDpi == fitted.dpi) {
        return false;
    }
    SetWindowLook(hwnd, fitted);
    return true;
}

WindowLook GetWindowLook(HWND hwnd) {
    const LookState& look = Look();
    return {PlacePicture(LookScale(), ClientSize(hwnd)), look.font, look.noteFont,
            PaletteOf(look.theme)};
}

Theme ReadTheme() {
    HIGHCONTRASTW highContrast{};
    highContrast.cbSize = sizeof highContrast;
    if (SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof highContrast, &highContrast, 0) &&
        (highContrast.dwFlags & HCF_HIGHCONTRASTON) != 0) {
        return Theme::HighContrast;
    }
    DWORD light = 1;
    DWORD size = sizeof light;
    const bool dark = RegGetValueW(HKEY_CURRENT_USER, AsWide(personalizeKey),
                                   AsWide(appsUseLightThemeValue), RRF_RT_REG_DWORD, nullptr,
                                   &light, &size) == ERROR_SUCCESS &&
                      light == 0;
    return dark ? Theme::Dark : Theme::Light;
}

// The title bar, which starts light, changes only with the theme; the
// picture is painted again in any case, as the system's colours may have
// changed within high contrast.
void FollowTheme(HWND hwnd) {
    const Theme theme = ReadTheme();
    const bool wasDark = Look().theme == Theme::Dark;
    Look().theme = theme;
    if (wasDark != (theme == Theme::Dark)) {
        SetDarkTitleBar(hwnd, theme == Theme::Dark);
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Window text on the window's colour; the red days in the hot-track
// colour (links' colour), today in the selection's colours.
Palette HighContrastPalette() {
    const Colour window = GetSysColor(COLOR_WINDOW);
    const Colour text = GetSysColor(COLOR_WINDOWTEXT);
    const Colour highlight = GetSysColor(COLOR_HIGHLIGHT);
    return Palette{
        .background = window,
        .text = text,
        .note = text,
        .barFill = window,
        .outline = text,
        .redDay = GetSysColor(COLOR_HOTLIGHT),
        .saturday = text,
        .todayFill = highlight,
        .todayCell = highlight,
        .todayText = GetSysColor(COLOR_HIGHLIGHTTEXT),
        .dial = text,
        .hourHand = text,
        .minuteHand = text,
        .secondHand = highlight,
        .userDays = UserDayColours::AsText,
        .boldRedDays = true,
        .underlineUserDays = true,
    };
}

void ReleaseWindowLook() {
    LookState& look = Look();
    DeleteFont(look.font);
    DeleteFont(look.noteFont);
    DeleteFont(look.tipFont);
    look = LookState{};
}
