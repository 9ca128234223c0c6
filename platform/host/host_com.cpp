// The accessibility objects of COM, as far as the window's own object meets
// them: the system's standard object for the client area (a role, a count
// of references, and the interfaces it answers, among them the children's
// enumerator, which the window's own object must not hand out), WM_GETOBJECT's
// answer kept as a reader holding the object, and BSTR text.
#include <cstring>

#include "platform/host/host_world.h"

namespace host {
namespace detail {
namespace {

constexpr IID iidUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr IID iidDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr IID iidEnumVariant = {0x00020404, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr IID iidAccessible = {
    0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
constexpr LONG roleSystemClient = 10;

// Answers its own role; every other question "nothing here" (S_FALSE).
// Released, never deleted through its interface (World owns it).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class StandardAccessible final : public IAccessible {
public:
    ULONG references = 1;

    HRESULT QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        if (iid == iidUnknown || iid == iidDispatch || iid == iidAccessible || iid == iidEnumVariant) {
            *out = this;
            AddRef();
            return S_OK;
        }
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++references; }
    ULONG Release() override {
        if (references == 0) throw std::logic_error("a standard object released once too often");
        return --references;
    }
    HRESULT GetTypeInfoCount(UINT*) override { return S_FALSE; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return S_FALSE; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return S_FALSE; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return S_FALSE;
    }
    HRESULT get_accParent(IDispatch**) override { return S_FALSE; }
    HRESULT get_accChildCount(LONG* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT get_accChild(VARIANT, IDispatch**) override { return S_FALSE; }
    HRESULT get_accName(VARIANT, BSTR*) override { return S_FALSE; }
    HRESULT get_accValue(VARIANT, BSTR*) override { return S_FALSE; }
    HRESULT get_accDescription(VARIANT, BSTR*) override { return S_FALSE; }
    HRESULT get_accRole(VARIANT, VARIANT* out) override {
        *out = VARIANT{VT_I4, roleSystemClient};
        return S_OK;
    }
    HRESULT get_accState(VARIANT, VARIANT*) override { return S_FALSE; }
    HRESULT get_accHelp(VARIANT, BSTR*) override { return S_FALSE; }
    HRESULT get_accHelpTopic(BSTR*, VARIANT, LONG*) override { return S_FALSE; }
    HRESULT get_accKeyboardShortcut(VARIANT, BSTR*) override { return S_FALSE; }
    HRESULT get_accFocus(VARIANT*) override { return S_FALSE; }
    HRESULT get_accSelection(VARIANT*) override { return S_FALSE; }
    HRESULT get_accDefaultAction(VARIANT, BSTR*) override { return S_FALSE; }
    HRESULT accSelect(LONG, VARIANT) override { return S_FALSE; }
    HRESULT accLocation(LONG*, LONG*, LONG*, LONG*, VARIANT) override { return S_FALSE; }
    HRESULT accNavigate(LONG, VARIANT, VARIANT*) override { return S_FALSE; }
    HRESULT accHitTest(LONG, LONG, VARIANT*) override { return S_FALSE; }
    HRESULT accDoDefaultAction(VARIANT) override { return S_FALSE; }
    HRESULT put_accName(VARIANT, BSTR) override { return S_FALSE; }
    HRESULT put_accValue(VARIANT, BSTR) override { return S_FALSE; }
};
#pragma GCC diagnostic pop

}  // namespace
}  // namespace detail

using namespace detail;

IAccessible* AccessibleObject(HWND hwnd) {
    const LRESULT answer = SendMessageA(hwnd, WM_GETOBJECT, 0, OBJID_CLIENT);
    auto& handed = world().handedToReaders;
    if (answer <= 0 || static_cast<std::size_t>(answer) > handed.size()) return nullptr;
    IUnknown* object = handed[static_cast<std::size_t>(answer - 1)];
    void* accessible = nullptr;
    const HRESULT asked = object->QueryInterface(iidAccessible, &accessible);
    object->Release();  // the reference LresultFromObject gave, now the reader's IAccessible's
    return asked == S_OK ? static_cast<IAccessible*>(accessible) : nullptr;
}

int LiveStandardObjects() {
    int live = 0;
    for (const auto& object : world().standardObjects) {
        live += static_cast<const StandardAccessible&>(*object).references > 0 ? 1 : 0;
    }
    return live;
}

int ComReadied() { return world().comReadied; }

void FreeText(BSTR text) { delete[] text; }

}  // namespace host

using namespace host;
using namespace host::detail;

HRESULT CreateStdAccessibleObject(HWND hwnd, LONG objectId, REFIID iid, void** object) {
    const HostCall inHost("CreateStdAccessibleObject", objectId);
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (FindWindow(hwnd) == nullptr || !(iid == iidAccessible)) return E_INVALIDARG;
    auto made = std::make_shared<StandardAccessible>();
    *object = static_cast<IAccessible*>(made.get());
    world().standardObjects.push_back(std::move(made));
    return S_OK;
}

// The object goes to the asking process with a reference of its own; the
// answer names it for AccessibleObject.
LRESULT LresultFromObject(REFIID, WPARAM, IUnknown* object) {
    const HostCall inHost("LresultFromObject");
    if (object == nullptr) return E_INVALIDARG;
    object->AddRef();
    world().handedToReaders.push_back(object);
    return static_cast<LRESULT>(world().handedToReaders.size());
}

BSTR SysAllocString(const OLECHAR* text) {
    const HostCall inHost;
    if (text == nullptr) return nullptr;
    std::size_t length = 0;
    while (text[length] != 0) ++length;
    auto* copy = new OLECHAR[length + 1];
    std::memcpy(copy, text, (length + 1) * sizeof(OLECHAR));
    return copy;
}
