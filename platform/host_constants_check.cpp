// Compiled in the Windows builds only: every constant of the host layer
// (platform/host/win32_host.h) has the value the platform's own headers
// give it, so the shell's host tests run on the numbers Windows uses. A
// constant that differs stops the build, naming it.
//
// The host layer is read first, inside a namespace of its own and as on a
// platform without Windows' headers; then the platform's headers define
// the same names as macros and constants, and each listed name is compared
// with its twin. The list is written from win32_host.h by
// tools/list_host_constants.py, one line a constant.
// The standard headers the host layer's headers include, first, so that
// they stay outside the host layer's namespace.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#pragma push_macro("_WIN32")
#undef _WIN32
namespace host_layer {
#include "platform/host/win32_host.h"
}
#pragma pop_macro("_WIN32")

// The host layer's values under names of their own (host_WM_CREATE), which
// the platform's macros of the same names cannot reach.
#define SORELAN_SAME_VALUE(name) constexpr auto host_##name = host_layer::name;
#define SORELAN_SAME_TEXT(name) constexpr const auto& host_##name = host_layer::name;
#include "platform/host/win32_host_constants.inc"
#undef SORELAN_SAME_VALUE
#undef SORELAN_SAME_TEXT

// Defined empty by the host layer; the platform's headers define them again.
#undef WINAPI
#undef CALLBACK
#undef STDMETHODCALLTYPE

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include "platform/win32.h"
#include <cderr.h>  // the common dialogs' error codes

namespace {

// An enumerator as its number; a small integer promoted to int.
template <typename Value>
constexpr auto AsNumber(Value value) {
    if constexpr (std::is_enum_v<Value>) {
        return +static_cast<std::underlying_type_t<Value>>(value);
    } else {
        return +value;
    }
}

// Integers of any signs compared by value: -4 and 0xFFFFFFFC differ.
template <typename Host, typename Windows>
constexpr bool SameValue(Host host, Windows windows) {
    return std::cmp_equal(AsNumber(host), AsNumber(windows));
}

template <typename HostChar, std::size_t hostLength, typename WindowsChar, std::size_t windowsLength>
constexpr bool SameText(const HostChar (&host)[hostLength], const WindowsChar (&windows)[windowsLength]) {
    if (hostLength != windowsLength) {
        return false;
    }
    for (std::size_t i = 0; i < hostLength; ++i) {
        if (static_cast<std::uint32_t>(host[i]) != static_cast<std::uint32_t>(windows[i])) {
            return false;
        }
    }
    return true;
}

#define SORELAN_SAME_VALUE(name) \
    static_assert(SameValue(host_##name, name), #name " differs from the platform's headers");
#define SORELAN_SAME_TEXT(name) \
    static_assert(SameText(host_##name, name), #name " differs from the platform's headers");
#include "platform/host/win32_host_constants.inc"
#undef SORELAN_SAME_VALUE
#undef SORELAN_SAME_TEXT

}  // namespace
