#include "shell/accessible.h"

#include "core/civil_date.h"

namespace {

// The minute shown, as one number: a later minute, day or month is
// another number.
std::int64_t MinuteStamp(const SYSTEMTIME& now) {
    const std::int64_t day = (std::int64_t{now.wYear} * 13 + now.wMonth) * 32 + now.wDay;
    return day * 1440 + now.wHour * 60 + now.wMinute;
}

}  // namespace

void AnnounceChanges(HWND hwnd, ProgramState& state, const SYSTEMTIME& now, bool monthChanged) {
    const std::int64_t minute = MinuteStamp(now);
    const bool minuteChanged = minute != state.announcedMinute;
    state.announcedMinute = minute;
    if (monthChanged) {
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
    }
    if (monthChanged || minuteChanged) {
        NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
    }
}

namespace {

// The interfaces' identifiers written out: MinGW's import libraries can
// resolve IID_IAccessible to the bytes of an import thunk.
constexpr IID iidUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr IID iidDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr IID iidAccessible = {
    0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// COM objects are never deleted through their interface, which has no
// virtual destructor by design; this one is never deleted at all.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// The standard object of the window's client area, kept in the program's
// state while the window lives.
IAccessible*& Standard() { return MainProgramState().standardAccessible; }

// The client area's object: its own name and value, the rest from the
// standard object. It lives in read-only static storage for the whole run
// and holds nothing of its own (what it answers from is in the program's
// state), so its count of references is only kept for form, and a screen
// reader may hold it past the window's end: from WM_DESTROY on, when the
// standard object is released, every question is answered
// RPC_E_DISCONNECTED, as COM answers for an object whose server is gone.
class ClientAccessible final : public IAccessible {
public:

    // COM's identity: the three interfaces this object is, nothing else
    // (the standard object's others, its children's enumerator among them,
    // would be another object's).
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) return E_POINTER;
        if (iid == iidUnknown || iid == iidDispatch || iid == iidAccessible) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return Forward(&IAccessible::GetTypeInfoCount, count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT i, LCID locale, ITypeInfo** info) override {
        return Forward(&IAccessible::GetTypeInfo, i, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return Forward(&IAccessible::GetIDsOfNames, iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argument) override {
        return Forward(&IAccessible::Invoke, id, iid, locale, flags, params, result, exception, argument);
    }

    // The month, today and the names are worked out when asked for.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (Standard() == nullptr) return RPC_E_DISCONNECTED;
        if (!IsSelf(child)) return Forward(&IAccessible::get_accName, child, name);
        ProgramState& state = MainProgramState();
        WriteAccessibleName(state.accessibleText, state.display.shownYear,
                            state.display.shownMonth);
        return Answer(state.accessibleText, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (Standard() == nullptr) return RPC_E_DISCONNECTED;
        if (!IsSelf(child)) return Forward(&IAccessible::get_accValue, child, value);
        ProgramState& state = MainProgramState();
        SYSTEMTIME now;
        GetLocalTime(&now);
        WriteAccessibleValue(state.accessibleText, state.display.shownYear,
                             state.display.shownMonth, {now.wYear, now.wMonth, now.wDay},
                             now.wHour, now.wMinute, &state.display.userDays);
        return Answer(state.accessibleText, value);
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return Forward(&IAccessible::get_accParent, parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return Forward(&IAccessible::get_accChildCount, count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return Forward(&IAccessible::get_accChild, child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
        return Forward(&IAccessible::get_accDescription, child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
        return Forward(&IAccessible::get_accRole, child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
        return Forward(&IAccessible::get_accState, child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override {
        return Forward(&IAccessible::get_accHelp, child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return Forward(&IAccessible::get_accHelpTopic, file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
        return Forward(&IAccessible::get_accKeyboardShortcut, child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
        return Forward(&IAccessible::get_accFocus, out);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
        return Forward(&IAccessible::get_accSelection, out);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
        return Forward(&IAccessible::get_accDefaultAction, child, out);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return Forward(&IAccessible::accSelect, flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return Forward(&IAccessible::accLocation, left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* out) override {
        return Forward(&IAccessible::accNavigate, direction, start, out);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* out) override {
        return Forward(&IAccessible::accHitTest, x, y, out);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return Forward(&IAccessible::accDoDefaultAction, child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return Forward(&IAccessible::put_accName, child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return Forward(&IAccessible::put_accValue, child, value);
    }

private:
    // The standard object's answer, while the window lives.
    template <typename Method, typename... Args>
    HRESULT Forward(Method method, Args... args) {
        IAccessible* const standard = Standard();
        return standard != nullptr ? (standard->*method)(args...) : RPC_E_DISCONNECTED;
    }

    static HRESULT Answer(const AccessibleText& text, BSTR* out) {
        if (out == nullptr) return E_INVALIDARG;
        *out = SysAllocString(reinterpret_cast<const OLECHAR*>(text.data()));
        return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    }
};

#pragma GCC diagnostic pop

// Constant: nothing in it ever changes, and so it is read-only data.
const ClientAccessible clientAccessible;

// COM hands the object out as its interface, whose methods change nothing.
IAccessible* ClientObject() { return const_cast<ClientAccessible*>(&clientAccessible); }

}  // namespace

// The standard object is made at the first question and kept; without it
// (out of memory) the window answers as a window without its own object.
LRESULT OnGetObject(HWND hwnd, WPARAM flags, LPARAM objectId) {
    if (static_cast<LONG>(objectId) == OBJID_CLIENT) {
        IAccessible*& standard = Standard();
        if (standard == nullptr &&
            CreateStdAccessibleObject(hwnd, OBJID_CLIENT, iidAccessible,
                                      reinterpret_cast<void**>(&standard)) != S_OK) {
            standard = nullptr;
        }
        if (standard != nullptr) {
            return LresultFromObject(iidAccessible, flags, ClientObject());
        }
    }
    return DefWindowProcA(hwnd, WM_GETOBJECT, flags, objectId);
}

void ReleaseAccessible() {
    IAccessible*& standard = Standard();
    if (standard != nullptr) {
        standard->Release();
        standard = nullptr;
    }
}
