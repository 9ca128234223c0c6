// The dialogs of the resource script (res/sorelan.rc), read as the
// resource compiler reads them, for the host layer to make: the tests run
// the program's dialog code against the very controls, numbers, texts and
// styles Windows gets.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "platform/host/host_control.h"
#include "tests/shell/utf16_of.h"

namespace dialog_templates {

inline std::string ReadSource(const std::string& path) {
    std::ifstream in(std::string(SORELAN_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The numbers the script's names stand for: the dialogs' own header, the
// system's button numbers, and the styles the host layer models (others
// count as 0 here).
inline std::map<std::string, long> Names() {
    std::map<std::string, long> names{
        {"IDOK", IDOK}, {"IDCANCEL", IDCANCEL}, {"WS_TABSTOP", WS_TABSTOP}, {"WS_GROUP", WS_GROUP},
        {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON}, {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX},
        {"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON}, {"ES_NUMBER", ES_NUMBER}};
    const std::string ids = ReadSource("shell/days_window_ids.h");
    const std::regex define(R"(#define\s+(\w+)\s+\(?(-?\d+)\)?)");
    for (std::sregex_iterator it(ids.begin(), ids.end(), define), end; it != end; ++it) {
        names[(*it)[1]] = std::stol((*it)[2]);
    }
    return names;
}

inline long ValueOf(const std::map<std::string, long>& names, const std::string& expression) {
    long value = 0;
    const std::regex word(R"([\w-]+)");
    for (std::sregex_iterator it(expression.begin(), expression.end(), word), end; it != end; ++it) {
        const std::string name = it->str();
        const auto found = names.find(name);
        if (found != names.end()) {
            value |= found->second;
        } else if (std::isdigit(static_cast<unsigned char>(name[0])) || name[0] == '-') {
            value |= std::stol(name, nullptr, 0);
        }
    }
    return value;
}

// Every DIALOGEX of the script, by number: its caption and its CONTROL
// lines in order.
inline std::map<int, host::DialogTemplate> Read() {
    const std::map<std::string, long> names = Names();
    const std::string script = ReadSource("res/sorelan.rc");
    std::map<int, host::DialogTemplate> dialogs;
    const std::regex header(R"((\w+)\s+DIALOGEX)");
    const std::regex caption(R"re(CAPTION\s+"([^"]*)")re");
    const std::regex control(R"re(CONTROL\s+"([^"]*)"\s*,\s*([\w()-]+)\s*,\s*"(\w+)"\s*,\s*([^,]+),)re");
    std::istringstream lines(script);
    std::string line;
    host::DialogTemplate* current = nullptr;
    std::smatch match;
    while (std::getline(lines, line)) {
        if (std::regex_search(line, match, header)) {
            current = &dialogs[static_cast<int>(ValueOf(names, match[1]))];
        } else if (current != nullptr && std::regex_search(line, match, caption)) {
            current->caption = Utf16Of(match[1]);
        } else if (current != nullptr && std::regex_search(line, match, control)) {
            current->controls.push_back({static_cast<int>(ValueOf(names, match[2])), match[3],
                                         Utf16Of(match[1]), static_cast<DWORD>(ValueOf(names, match[4]))});
        } else if (line.rfind("END", 0) == 0) {
            current = nullptr;
        }
    }
    return dialogs;
}

// Gives the host layer every dialog of the script.
inline void AddAll() {
    for (auto& [id, dialog] : Read()) host::AddDialogTemplate(id, dialog);
}

}  // namespace dialog_templates
