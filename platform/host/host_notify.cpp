// The notification area as the program meets it: Shell_NotifyIconW's icons
// (added, changed, deleted, with their tips and versions) and balloons,
// the registered "TaskbarCreated" message Explorer sends when it starts
// again, a machine without a notification area that gets one later; the
// icons the program draws for it, and its popup menus.
#include <algorithm>

#include "platform/host/host_world.h"

namespace host {
namespace detail {
namespace {

constexpr UINT firstRegisteredMessage = 0xC000;
constexpr std::u16string_view taskbarCreated = u"TaskbarCreated";

// The text of a fixed-size field: up to its first NUL, never past its end.
template <std::size_t N>
std::string FieldText(const WCHAR (&field)[N]) {
    std::size_t length = 0;
    while (length < N && field[length] != u'\0') ++length;
    return Utf8(std::u16string_view(field, length));
}

// A field the system would read past its end: no NUL within it.
template <std::size_t N>
bool Terminated(const WCHAR (&field)[N]) {
    return std::find(field, field + N, u'\0') != field + N;
}

NotifyIconRecord* FindIcon(HWND owner, UINT id) {
    for (NotifyIconRecord& icon : world().notifyIcons) {
        if (icon.owner == owner && icon.id == id) return &icon;
    }
    return nullptr;
}

bool LiveIcon(HICON icon) {
    const IconRecord* made = IconOf(icon);
    return made != nullptr && !made->destroyed;
}

// The fields NIF_* name, as the system takes them; false for a field it
// would refuse (a tip or balloon text without its NUL, a destroyed icon).
bool TakeFields(NotifyIconRecord& icon, const NOTIFYICONDATAW& data) {
    if (((data.uFlags & NIF_TIP) != 0 && !Terminated(data.szTip)) ||
        ((data.uFlags & NIF_INFO) != 0 && (!Terminated(data.szInfo) || !Terminated(data.szInfoTitle))) ||
        ((data.uFlags & NIF_ICON) != 0 && !LiveIcon(data.hIcon))) {
        return false;
    }
    if ((data.uFlags & NIF_MESSAGE) != 0) icon.callbackMessage = data.uCallbackMessage;
    if ((data.uFlags & NIF_ICON) != 0) icon.icon = data.hIcon;
    if ((data.uFlags & NIF_TIP) != 0) icon.tip = FieldText(data.szTip);
    icon.showTip = (data.uFlags & NIF_SHOWTIP) != 0;
    if ((data.uFlags & NIF_INFO) != 0 && data.szInfo[0] != u'\0') {
        world().balloons.push_back({FieldText(data.szInfoTitle), FieldText(data.szInfo), data.dwInfoFlags});
    }
    return true;
}

// Explorer tells every top-level window that the taskbar is there (anew).
void BroadcastTaskbarCreated() {
    const UINT message = RegisterWindowMessageW(taskbarCreated.data());
    for (const Window& window : world().windows) {
        if (!window.record.destroyed && window.record.className != "tooltips_class32") {
            Post(window.record.handle, message);
        }
    }
}

PopupMenu* FindPopup(HMENU menu) {
    PopupMenu* popup = Lookup(world().popupMenus, menu, popupMenuBase);
    return popup != nullptr && !popup->destroyed ? popup : nullptr;
}

}  // namespace

std::vector<MenuItem>* PopupMenuItems(HMENU menu) {
    PopupMenu* popup = FindPopup(menu);
    return popup != nullptr ? &popup->items : nullptr;
}

}  // namespace detail

using namespace detail;

std::vector<NotifyIconRecord> NotifyIcons() { return world().notifyIcons; }
const std::vector<Balloon>& Balloons() { return world().balloons; }

const IconRecord* IconOf(HICON icon) { return Lookup(world().icons, icon, madeIconBase); }

int LiveIcons() {
    return static_cast<int>(std::count_if(world().icons.begin(), world().icons.end(),
                                          [](const IconRecord& icon) { return !icon.destroyed; }));
}

int LivePopupMenus() {
    return static_cast<int>(std::count_if(world().popupMenus.begin(), world().popupMenus.end(),
                                          [](const PopupMenu& menu) { return !menu.destroyed; }));
}

const std::vector<PopupMenuRecord>& PopupMenus() { return world().trackedMenus; }

void ChooseFromNextPopupMenu(UINT_PTR id) { world().nextPopupChoice = id; }

Step RestartExplorer() {
    return [] {
        world().notifyIcons.clear();
        BroadcastTaskbarCreated();
    };
}

Step NotificationAreaAppears() {
    return [] {
        world().notificationArea = true;
        BroadcastTaskbarCreated();
    };
}

Step ActOnNotifyIcon(UINT event, int x, int y) {
    return [=] {
        if (world().notifyIcons.empty()) {
            Say("no notification icon");
            return;
        }
        const NotifyIconRecord& icon = world().notifyIcons.front();
        if (icon.version >= NOTIFYICON_VERSION_4) {
            Post(icon.owner, icon.callbackMessage, static_cast<WPARAM>(PackPoint(x, y)),
                 static_cast<LPARAM>((static_cast<std::uint32_t>(icon.id) << 16) | event));
            return;
        }
        const UINT old = event == NIN_SELECT ? WM_LBUTTONUP : event == WM_CONTEXTMENU ? WM_RBUTTONUP : event;
        world().lastMessagePos = static_cast<DWORD>(PackPoint(x, y));
        Post(icon.owner, icon.callbackMessage, icon.id, static_cast<LPARAM>(old));
    };
}

}  // namespace host

using namespace host;
using namespace host::detail;

// Without a notification area every call fails, as it does on Windows
// while Explorer is not running.
BOOL Shell_NotifyIconW(DWORD message, NOTIFYICONDATAW* data) {
    const HostCall inHost("Shell_NotifyIconW", message);
    if (!world().notificationArea || data == nullptr || data->cbSize != sizeof(NOTIFYICONDATAW) ||
        FindWindow(data->hWnd) == nullptr) {
        return FALSE;
    }
    NotifyIconRecord* icon = FindIcon(data->hWnd, data->uID);
    switch (message) {
        case NIM_ADD: {
            if (icon != nullptr) return FALSE;
            NotifyIconRecord added{data->hWnd, data->uID, 0, 0, "", false, nullptr};
            if (!TakeFields(added, *data)) return FALSE;
            world().notifyIcons.push_back(added);
            return TRUE;
        }
        case NIM_MODIFY: return icon != nullptr && TakeFields(*icon, *data) ? TRUE : FALSE;
        case NIM_DELETE:
            if (icon == nullptr) return FALSE;
            world().notifyIcons.erase(world().notifyIcons.begin() + (icon - world().notifyIcons.data()));
            return TRUE;
        case NIM_SETVERSION:
            if (icon == nullptr || (data->uVersion == NOTIFYICON_VERSION_4 && !world().machine.notifyVersion4)) {
                return FALSE;
            }
            icon->version = data->uVersion;
            return TRUE;
        default: return FALSE;
    }
}

UINT RegisterWindowMessageW(LPCWSTR name) {
    const HostCall inHost;
    if (name == nullptr || name[0] == u'\0') return 0;
    std::vector<std::u16string>& names = world().registeredMessages;
    auto found = std::find(names.begin(), names.end(), std::u16string_view(name));
    if (found == names.end()) found = names.insert(names.end(), std::u16string(name));
    return firstRegisteredMessage + static_cast<UINT>(found - names.begin());
}

int GetSystemMetrics(int index) {
    const HostCall inHost;
    return index == SM_CXSMICON ? 16 * world().machine.systemDpi / 96 : 0;
}

HMENU CreatePopupMenu() {
    const HostCall inHost("CreatePopupMenu");
    world().popupMenus.emplace_back();
    return MakeHandle<HMENU>(popupMenuBase, world().popupMenus.size() - 1);
}

BOOL DestroyMenu(HMENU menu) {
    const HostCall inHost("DestroyMenu");
    PopupMenu* popup = FindPopup(menu);
    if (popup == nullptr) return FALSE;
    popup->destroyed = true;
    return TRUE;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition) {
    const HostCall inHost;
    PopupMenu* popup = FindPopup(menu);
    if (popup == nullptr || byPosition != FALSE) return FALSE;
    popup->defaultItem = item;
    return TRUE;
}

// The menu shows until the user chooses (the choice the test set, then
// none) or clicks elsewhere; it closes on a click elsewhere only where its
// owner was brought to the front first.
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND hwnd, void*) {
    const HostCall inHost("TrackPopupMenuEx");
    const PopupMenu* popup = FindPopup(menu);
    if (popup == nullptr || FindWindow(hwnd) == nullptr) return FALSE;
    world().trackedMenus.push_back(
        {popup->items, popup->defaultItem, world().foreground == hwnd, (flags & TPM_RETURNCMD) != 0, {x, y}});
    const UINT_PTR choice = world().nextPopupChoice;
    world().nextPopupChoice = 0;
    const bool offered = std::any_of(popup->items.begin(), popup->items.end(), [&](const MenuItem& item) {
        return item.flags != MF_SEPARATOR && item.id == choice;
    });
    if (!offered) return FALSE;
    if ((flags & TPM_RETURNCMD) != 0) return static_cast<BOOL>(choice);
    Post(hwnd, WM_COMMAND, choice, 0);
    return TRUE;
}

// Icons of 32 bits a pixel, as the program makes them.
HICON CreateIcon(HINSTANCE, int width, int height, BYTE planes, BYTE bitsPerPixel, const BYTE* andBits,
                 const BYTE* xorBits) {
    const HostCall inHost("CreateIcon", width, height);
    if (width <= 0 || height <= 0 || planes != 1 || bitsPerPixel != 32 || andBits == nullptr ||
        xorBits == nullptr) {
        return nullptr;
    }
    IconRecord icon{width, height, {}, true, false};
    const std::size_t maskRow = static_cast<std::size_t>((width + 15) / 16 * 2);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const BYTE* pixel = xorBits + (static_cast<std::size_t>(y) * width + x) * 4;
            icon.pixels.push_back(RGB(pixel[2], pixel[1], pixel[0]));  // stored B, G, R, A
            const bool maskBit = (andBits[y * maskRow + static_cast<std::size_t>(x / 8)] >> (7 - x % 8) & 1) != 0;
            icon.opaque = icon.opaque && pixel[3] == 0xFF && !maskBit;
        }
    }
    world().icons.push_back(std::move(icon));
    return MakeHandle<HICON>(madeIconBase, world().icons.size() - 1);
}

BOOL DestroyIcon(HICON icon) {
    const HostCall inHost("DestroyIcon");
    if (!LiveIcon(icon)) return FALSE;
    world().icons[reinterpret_cast<std::uintptr_t>(icon) - madeIconBase].destroyed = true;
    return TRUE;
}

BOOL IsWindowVisible(HWND hwnd) {
    const HostCall inHost;
    const Window* window = FindWindow(hwnd);
    return window != nullptr && window->record.visible ? TRUE : FALSE;
}
