#include "shell/start_with_windows.h"

#include <span>
#include <string_view>

#include "core/text_format.h"
#include "shell/draw_text.h"
#include "shell/program_files.h"
#include "shell/program_state.h"

namespace {

// The program's path in quotes, so that a folder with spaces is one word.
bool StartCommand(PathBuffer& command) {
    command[0] = u'"';
    if (!GetProgramPath(std::span<char16_t>(command).subspan(1))) {
        return false;
    }
    const std::size_t end = std::u16string_view(command.data()).size();
    return TextWriter(std::span<char16_t>(command).subspan(end)).Text(u"\"").Fits();
}

// A path names the same file whatever the case of its letters.
bool RunValueHolds(const PathBuffer& command) {
    PathBuffer& stored = MainProgramState().paths.stored;
    DWORD size = sizeof stored;
    return RegGetValueW(HKEY_CURRENT_USER, AsWide(runKey), AsWide(runValue), RRF_RT_REG_SZ,
                        nullptr, stored.data(), &size) == ERROR_SUCCESS &&
           lstrcmpiW(AsWide(stored.data()), AsWide(command.data())) == 0;
}

}  // namespace

bool StartsWithWindows(HWND) {
    PathBuffer& command = MainProgramState().paths.path;
    return StartCommand(command) && RunValueHolds(command);
}

void ToggleStartWithWindows(HWND) {
    PathBuffer& command = MainProgramState().paths.path;
    if (!StartCommand(command)) {
        return;
    }
    if (RunValueHolds(command)) {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, AsWide(runKey), AsWide(runValue));
        return;
    }
    const auto bytes = (std::u16string_view(command.data()).size() + 1) * sizeof(char16_t);
    RegSetKeyValueW(HKEY_CURRENT_USER, AsWide(runKey), AsWide(runValue), REG_SZ, command.data(),
                    static_cast<DWORD>(bytes));
}
