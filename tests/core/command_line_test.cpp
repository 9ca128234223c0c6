#include "core/command_line.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

TEST(ReadCommandLine, SplitsAsWindowsDoesAndKnowsItsSwitches) {
    using enum StartRequest;
    struct Case {
        std::u16string line;
        StartRequest request;
        bool holidays;
        std::u16string path;
    };
    const Case cases[] = {
        {u"\"C:\\Program Files\\Sorelan\\Sorelan.exe\"", window, false, u""},
        {u"\"C:\\Program Files\\Sorelan\\Sorelan.exe\"   \t", window, false, u""},
        {u"Sorelan.exe", window, false, u""},
        {u"", window, false, u""},
        {u"Sorelan.exe /export out.ics", exportFile, true, u"out.ics"},
        {u"Sorelan.exe /EXPORT out.ics /NoHolidays", exportFile, false, u"out.ics"},
        {u"Sorelan.exe /noholidays /export out.ics", exportFile, false, u"out.ics"},
        {u"\"C:\\a b\\Sorelan.exe\" /export \"C:\\내 문서\\가족 달력.ics\"", exportFile, true,
         u"C:\\내 문서\\가족 달력.ics"},
        {u"S.exe /export C:\\a\" b\"\\c.ics", exportFile, true, u"C:\\a b\\c.ics"},
        {u"S.exe /export \"C:\\dir\\\\\"", exportFile, true, u"C:\\dir\\"},  // 2 backslashes, quote
        {u"S.exe /export a\\\\\\\"b", exportFile, true, u"a\\\"b"},           // 3 backslashes, quote
        {u"S.exe /export a\\\\b", exportFile, true, u"a\\\\b"},               // no quote after
        {u"S.exe\t/export\tx.ics", exportFile, true, u"x.ics"},
        {u"S.exe /export \"unclosed name.ics", exportFile, true, u"unclosed name.ics"},
        {u"S.exe /export", badArguments, false, u""},
        {u"S.exe /export \"\"", badArguments, false, u""},
        {u"S.exe /noholidays", badArguments, false, u""},
        {u"S.exe /export a.ics /noholidays /noholidays", badArguments, false, u""},
        {u"S.exe /export a.ics /export b.ics", badArguments, false, u""},
        {u"S.exe /export a.ics extra", badArguments, false, u""},
        {u"S.exe /exportx a.ics", badArguments, false, u""},
        {u"S.exe -export a.ics", badArguments, false, u""},
        {u"S.exe /noholidaysandmoreandmore", badArguments, false, u""},
        {u"S.exe hello", badArguments, false, u""},
        {u"\"unclosed program name /export a.ics", window, false, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line.begin(), c.line.end()));
        std::array<char16_t, 64> path;
        path.fill(u'x');
        const CommandLine read = ReadCommandLine(c.line, path);
        EXPECT_EQ(read.request, c.request);
        EXPECT_EQ(read.holidays, c.holidays);
        EXPECT_EQ(std::u16string(path.data()), c.path);
    }
}

TEST(ReadCommandLine, TakesNoPathThatDoesNotFitWhole) {
    std::array<char16_t, 8> path;
    EXPECT_EQ(ReadCommandLine(u"S.exe /export 1234567", path).request, StartRequest::exportFile);
    EXPECT_EQ(std::u16string(path.data()), u"1234567");
    const CommandLine tooLong = ReadCommandLine(u"S.exe /export 12345678", path);
    EXPECT_EQ(tooLong.request, StartRequest::badArguments);
    EXPECT_EQ(path[0], u'\0') << "no cut name is left for anyone to use";
}

}  // namespace
