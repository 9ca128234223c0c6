// The current user's registry and the program's own path.
#include <algorithm>
#include <cstring>

#include "platform/host/host_world.h"

namespace host {
namespace detail {

std::u16string Folded(std::u16string_view text) {
    std::u16string folded(text);
    for (char16_t& c : folded) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return folded;
}

Registry FoldedRegistry(const Registry& registry) {
    Registry folded;
    for (const auto& [key, values] : registry) {
        for (const auto& [name, value] : values) folded[Folded(key)][Folded(name)] = value;
    }
    return folded;
}

namespace {

std::u16string_view TextOf(LPCWSTR text) { return text ? std::u16string_view(text) : u""; }

// The RRF_RT_ flag that admits a type.
DWORD RestrictionFor(DWORD type) {
    switch (type) {
        case REG_SZ: return RRF_RT_REG_SZ;
        case REG_BINARY: return RRF_RT_REG_BINARY;
        case REG_DWORD: return RRF_RT_REG_DWORD;
        default: return 0;
    }
}

bool EndsWithNul(const std::vector<std::uint8_t>& data) {
    return data.size() >= 2 && data[data.size() - 1] == 0 && data[data.size() - 2] == 0;
}

// A key that a test made read-only.
bool ReadOnly(const std::u16string& key) {
    const auto& keys = world().machine.readOnlyKeys;
    return std::any_of(keys.begin(), keys.end(),
                       [&](const std::u16string& denied) { return Folded(denied) == key; });
}

}  // namespace
}  // namespace detail

using namespace detail;

RegistryValue DwordValue(DWORD value) {
    std::vector<std::uint8_t> data(sizeof value);
    std::memcpy(data.data(), &value, sizeof value);
    return {REG_DWORD, data};
}

RegistryValue StringValue(std::u16string_view text) {
    std::vector<std::uint8_t> data;
    for (const char16_t c : std::u16string(text) + u'\0') {
        data.push_back(static_cast<std::uint8_t>(c & 0xFF));
        data.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return {REG_SZ, data};
}

RegistryValue BinaryValue(std::vector<std::uint8_t> bytes) { return {REG_BINARY, std::move(bytes)}; }

const RegistryValue* RegistryValueAt(std::u16string_view key, std::u16string_view name) {
    const auto found = world().registry.find(Folded(key));
    if (found == world().registry.end()) return nullptr;
    const auto value = found->second.find(Folded(name));
    return value == found->second.end() ? nullptr : &value->second;
}

const Registry& RegistryNow() { return world().registry; }

void SetRegistryValue(std::u16string_view key, std::u16string_view name, RegistryValue value) {
    world().registry[Folded(key)][Folded(name)] = std::move(value);
}

void DeleteRegistryValue(std::u16string_view key, std::u16string_view name) {
    if (const auto found = world().registry.find(Folded(key)); found != world().registry.end()) {
        found->second.erase(Folded(name));
    }
}

}  // namespace host

using namespace host;
using namespace host::detail;

// Only the current user's keys are modelled. As on the platform, a string is
// given back with its terminating NUL even where it was stored without one,
// and a DWORD must be four bytes. The program always gives room for the data.
LSTATUS RegGetValueW(HKEY key, LPCWSTR subKey, LPCWSTR value, DWORD flags, DWORD* type,
                     void* data, DWORD* size) {
    const HostCall inHost("RegGetValueW", subKey, value);
    const RegistryValue* found = key == HKEY_CURRENT_USER
                                     ? RegistryValueAt(TextOf(subKey), TextOf(value))
                                     : nullptr;
    if (found == nullptr) return ERROR_FILE_NOT_FOUND;
    if ((flags & RestrictionFor(found->type)) == 0) return ERROR_UNSUPPORTED_TYPE;
    if (found->type == REG_DWORD && found->data.size() != sizeof(DWORD)) return ERROR_DATATYPE_MISMATCH;
    std::vector<std::uint8_t> given = found->data;
    if (found->type == REG_SZ && !EndsWithNul(given)) given.resize(given.size() + 2, 0);
    if (type != nullptr) *type = found->type;
    const auto needed = static_cast<DWORD>(given.size());
    if (data == nullptr || size == nullptr) return ERROR_INVALID_PARAMETER;
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (!given.empty()) std::memcpy(data, given.data(), given.size());  // an empty value has no data
    *size = needed;
    return ERROR_SUCCESS;
}

// Makes the key where it is missing, as the platform does.
LSTATUS RegSetKeyValueW(HKEY key, LPCWSTR subKey, LPCWSTR value, DWORD type, const void* data,
                        DWORD size) {
    const HostCall inHost("RegSetKeyValueW", subKey, value);
    const std::u16string path = Folded(TextOf(subKey));
    if (key != HKEY_CURRENT_USER || ReadOnly(path)) return ERROR_ACCESS_DENIED;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    world().registry[path][Folded(TextOf(value))] =
        RegistryValue{type, std::vector<std::uint8_t>(bytes, bytes + (bytes ? size : 0))};
    return ERROR_SUCCESS;
}

LSTATUS RegDeleteKeyValueW(HKEY key, LPCWSTR subKey, LPCWSTR value) {
    const HostCall inHost("RegDeleteKeyValueW", subKey, value);
    const std::u16string path = Folded(TextOf(subKey));
    if (key != HKEY_CURRENT_USER) return ERROR_FILE_NOT_FOUND;
    if (ReadOnly(path)) return ERROR_ACCESS_DENIED;
    const auto found = world().registry.find(path);
    if (found == world().registry.end() || found->second.erase(Folded(TextOf(value))) == 0) {
        return ERROR_FILE_NOT_FOUND;
    }
    return ERROR_SUCCESS;
}

// Too small a buffer gets as much of the path as fits, NUL-terminated, the
// buffer's size as the result and ERROR_INSUFFICIENT_BUFFER, as on Windows
// since XP.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR path, DWORD size) {
    const HostCall inHost;
    if (module != nullptr || path == nullptr || size == 0) return 0;
    const std::u16string& own = world().machine.programPath;
    const std::size_t copied = std::min<std::size_t>(own.size(), size - 1);
    *std::copy_n(own.begin(), copied, path) = u'\0';
    if (own.size() >= size) return Failed(ERROR_INSUFFICIENT_BUFFER, size);
    return static_cast<DWORD>(own.size());
}

int lstrcmpiW(LPCWSTR a, LPCWSTR b) {
    const HostCall inHost;
    return Folded(TextOf(a)).compare(Folded(TextOf(b)));
}
