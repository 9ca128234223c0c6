// libFuzzer target: the command line, any UTF-16 units (the input's bytes
// in pairs), into a path buffer of a size the first byte chooses. What the
// program is asked to do must be one of the three, the path NUL-terminated
// within its buffer and set exactly when a file is to be written.
#include <cstdint>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::size_t room = input.Take<std::uint8_t>() % 40;
    const std::span<const std::uint8_t> rest = input.Rest();
    std::u16string line(rest.size() / 2, u'\0');
    for (std::size_t i = 0; i < line.size(); ++i) {
        line[i] = static_cast<char16_t>(rest[2 * i] | rest[2 * i + 1] << 8);
    }
    // The buffer on the heap, its exact size, so that AddressSanitizer
    // sees any write past it.
    std::vector<char16_t> path(room, u'x');
    const CommandLine read = ReadCommandLine(line, path);
    Expect(read.request == StartRequest::window || read.request == StartRequest::exportFile ||
               read.request == StartRequest::badArguments,
           "one of the three requests");
    if (room == 0) {
        Expect(read.request == StartRequest::badArguments, "no room: no file");
        return 0;
    }
    std::size_t length = 0;
    while (length < room && path[length] != u'\0') ++length;
    Expect(length < room, "the path ends in NUL within its buffer");
    Expect((read.request == StartRequest::exportFile) == (length > 0),
           "a path exactly when a file is to be written");
    Expect(read.request == StartRequest::exportFile || !read.holidays, "holidays only for a file");
    const CommandLine again = ReadCommandLine(line, path);
    Expect(again.request == read.request && again.holidays == read.holidays, "the same line reads alike");
    return 0;
}
