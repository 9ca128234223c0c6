#include "shell/program_files.h"

#include "core/text_format.h"
#include "shell/draw_text.h"

namespace {

bool IsFile(const PathBuffer& path) {
    const DWORD attributes = GetFileAttributesW(AsWide(path.data()));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void NameInCurrentDirectory(std::u16string_view name, PathBuffer& path) {
    TextWriter(path).Text(u".\\").Text(name);
}

// The program's folder, with its last backslash, then the name.
bool NameBesideProgram(std::u16string_view name, PathBuffer& path) {
    if (!GetProgramPath(path)) {
        return false;
    }
    const std::size_t folderEnd = std::u16string_view(path.data()).rfind(u'\\') + 1;
    return TextWriter(std::span<char16_t>(path).subspan(folderEnd)).Text(name).Fits();
}

}  // namespace

bool GetProgramPath(std::span<char16_t> path) {
    const auto size = static_cast<DWORD>(path.size() < longestPath + 1 ? path.size() : longestPath + 1);
    const DWORD length = GetModuleFileNameW(nullptr, AsWide(path.data()), size);
    return length > 0 && length < size;
}

void FindProgramFile(std::u16string_view name, PathBuffer& found) {
    NameInCurrentDirectory(name, found);
    if (IsFile(found)) {
        return;
    }
    if (NameBesideProgram(name, found) && IsFile(found)) {
        return;
    }
    NameInCurrentDirectory(name, found);
}
