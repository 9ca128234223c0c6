#include "core/command_line.h"

#include "core/text_format.h"

namespace {

constexpr bool IsBlank(char16_t c) noexcept { return c == u' ' || c == u'\t'; }

// Takes the arguments one at a time off the rest of the line.
class Arguments {
public:
    explicit Arguments(std::u16string_view rest) noexcept : rest_(rest) {}

    // The next argument into `out` (NUL-terminated); false when there is
    // none. `fits` says whether it fitted whole.
    bool Next(std::span<char16_t> out, bool& fits) noexcept {
        while (!rest_.empty() && IsBlank(rest_.front())) rest_.remove_prefix(1);
        if (rest_.empty()) return false;
        std::size_t length = 0;
        fits = !out.empty();
        const auto put = [&](char16_t c) {
            if (length + 1 < out.size()) {
                out[length++] = c;
            } else {
                fits = false;
            }
        };
        bool quoted = false;
        while (!rest_.empty() && (quoted || !IsBlank(rest_.front()))) {
            std::size_t backslashes = 0;
            while (backslashes < rest_.size() && rest_[backslashes] == u'\\') ++backslashes;
            if (backslashes < rest_.size() && rest_[backslashes] == u'"') {
                for (std::size_t i = 0; i < backslashes / 2; ++i) put(u'\\');
                if (backslashes % 2 == 1) {
                    put(u'"');
                } else {
                    quoted = !quoted;
                }
                rest_.remove_prefix(backslashes + 1);
            } else if (backslashes > 0) {
                for (std::size_t i = 0; i < backslashes; ++i) put(u'\\');
                rest_.remove_prefix(backslashes);
            } else {
                put(rest_.front());
                rest_.remove_prefix(1);
            }
        }
        if (!out.empty()) out[length] = u'\0';
        return true;
    }

private:
    std::u16string_view rest_;
};

// The program's own name: up to the closing quote, or to a blank.
std::u16string_view AfterProgramName(std::u16string_view line) noexcept {
    if (!line.empty() && line.front() == u'"') {
        const std::size_t close = line.find(u'"', 1);
        return close == std::u16string_view::npos ? std::u16string_view{} : Slice(line, close + 1);
    }
    std::size_t end = 0;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    return Slice(line, end);
}

constexpr char16_t AsciiLower(char16_t c) noexcept {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

bool IsSwitch(const char16_t* argument, std::u16string_view name) noexcept {
    std::size_t i = 0;
    for (; i < name.size(); ++i) {
        if (AsciiLower(argument[i]) != name[i]) return false;  // also at the argument's NUL
    }
    return argument[i] == u'\0';
}

}  // namespace

CommandLine ReadCommandLine(std::u16string_view line, std::span<char16_t> path) noexcept {
    constexpr CommandLine bad{StartRequest::badArguments, false};
    if (path.empty()) return bad;
    path[0] = u'\0';
    Arguments arguments(AfterProgramName(line));
    // Room for a switch and a little more: a longer word is no switch.
    char16_t word[16];
    bool fits = true;
    bool exporting = false;
    bool holidays = true;
    bool any = false;
    bool good = true;
    while (good && arguments.Next(word, fits)) {
        any = true;
        if (fits && IsSwitch(word, u"/noholidays") && holidays) {
            holidays = false;
        } else if (fits && IsSwitch(word, u"/export") && !exporting) {
            exporting = true;
            bool pathFits = true;
            good = arguments.Next(path, pathFits) && pathFits && path[0] != u'\0';
        } else {
            good = false;
        }
    }
    if (!any) return {StartRequest::window, false};
    if (good && exporting) return {StartRequest::exportFile, holidays};
    path[0] = u'\0';
    return bad;
}
