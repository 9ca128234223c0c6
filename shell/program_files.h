// The program's own path, and its files (the cursor, the sound) found from
// whatever folder it was started in.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "platform/win32.h"

// The longest path Windows allows, in UTF-16 words, without its NUL.
inline constexpr std::size_t longestPath = 32767;

// Room for the longest path in quotes, with its NUL.
using PathBuffer = std::array<char16_t, longestPath + 3>;

// The program's full path (wide characters: any folder name), into as much
// of `path` as the longest path needs. False where Windows cannot give it
// whole.
bool GetProgramPath(std::span<char16_t> path);

// A file of the program named relative to its folder ("Sound\\Sound.wav"):
// in the current directory where it is there (".\\Sound\\Sound.wav");
// else beside the program itself, where it is there; else the current
// directory's name, whose use then fails (no cursor, no sound).
void FindProgramFile(std::u16string_view name, PathBuffer& found);
