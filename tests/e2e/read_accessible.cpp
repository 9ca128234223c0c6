// A test-side Windows program for the end-to-end cases: reads what a
// screen reader reads of the Sorelan window's client area, its accessible
// name and value, through AccessibleObjectFromWindow, and prints them as
// two lines, "name: ..." and "value: ...", in ASCII with every other
// UTF-16 unit (and CR, LF) as \uXXXX. Exit code 1 where there is no window
// or no object. Run it in the program's own Wine session.
#include <windows.h>
#include <oleacc.h>

#include <cstdio>

namespace {

// Written out: MinGW's import libraries can resolve IID_IAccessible to the
// bytes of an import thunk, which no object answers to.
const IID iidAccessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

void Print(const char* label, BSTR text) {
    std::printf("%s: ", label);
    for (const wchar_t* c = text; c != nullptr && *c != 0; ++c) {
        if (*c >= 0x20 && *c < 0x7F && *c != L'\\') {
            std::putchar(static_cast<char>(*c));
        } else {
            std::printf("\\u%04x", static_cast<unsigned>(*c));
        }
    }
    std::putchar('\n');
}

}  // namespace

int main() {
    const HWND window = FindWindowW(L"Sorelan", L"Sorelan");
    if (window == nullptr) {
        std::puts("no Sorelan window");
        return 1;
    }
    CoInitialize(nullptr);
    IAccessible* accessible = nullptr;
    const HRESULT got = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                                   iidAccessible, reinterpret_cast<void**>(&accessible));
    if (got != S_OK || accessible == nullptr) {
        std::printf("no accessible object: %08lx\n", static_cast<unsigned long>(got));
        return 1;
    }
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    BSTR value = nullptr;
    const HRESULT gotName = accessible->get_accName(self, &name);
    const HRESULT gotValue = accessible->get_accValue(self, &value);
    Print("name", name);
    Print("value", value);
    if (gotName != S_OK || gotValue != S_OK) {
        std::printf("get_accName %08lx, get_accValue %08lx\n", static_cast<unsigned long>(gotName),
                    static_cast<unsigned long>(gotValue));
        return 1;
    }
    // The reading is done: the object's proxy and COM go with the process.
    std::fflush(stdout);
    return 0;
}
