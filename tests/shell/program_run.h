// Runs the whole program on the host layer: a fresh world at a chosen local
// time, a script of what the user and the clock do, and WinMain to the end.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host/host_control.h"
#include "shell/program_state.h"
#include "shell/window_proc.h"
#include "tests/core/test_time.h"

class ProgramRun : public testing::Test {
protected:
    // Starts the program at `start`, runs the steps, and returns WinMain's
    // exit code. The steps should end with host::Close(). A start on a whole
    // second (as MakeTime gives) is moved half a second on, so that each
    // host::Advance(1000) crosses exactly one turn of the second: one tick.
    int Run(const SYSTEMTIME& start, std::initializer_list<host::Step> steps,
            host::Failure failure = host::Failure::None) {
        SYSTEMTIME at = start;
        if (at.wMilliseconds == 0) at.wMilliseconds = 500;
        host::Reset(at, machine);
        host::ModelPixels(modelPixels);
        for (const auto& [path, bytes] : filesAtStart) {
            if (path.ends_with(u'\\')) {
                host::PutFolder(path.substr(0, path.size() - 1));
            } else {
                host::PutFile(path, bytes);
            }
        }
        host::SetTimerModel(timerModel);
        host::Fail(failure);
        host::Script(steps);
        MainProgramState() = ProgramState{};
        char commandLine[] = "";
        const int exitCode = WinMain(nullptr, nullptr, commandLine, showCommand);
        ExpectNothingLeft();
        return exitCode;
    }

    // A program whose window was made and has closed leaves no GDI object
    // and no device context behind.
    static void ExpectNothingLeft() {
        if (host::Windows().empty() || !host::Windows()[0].destroyed) return;
        EXPECT_EQ(host::LiveGdiObjects(), 0) << "GDI objects left at the end of the run";
        EXPECT_EQ(host::LiveDeviceContexts(), 0) << "device contexts left at the end of the run";
    }

    // How the program's starter asks for its window to show (WinMain's).
    int showCommand = SW_SHOWNORMAL;
    // How the platform's timers fire in the runs: Windows' default tick.
    host::TimerModel timerModel;
    // The machine the runs meet: a Korean Windows 10 at 96 DPI.
    host::Machine machine;
    // Whether the host layer models the pixels of bitmaps and windows.
    bool modelPixels = false;
    // Files on it when the program starts: path and bytes; a path that
    // ends in a backslash is a folder.
    std::vector<std::pair<std::u16string, std::string>> filesAtStart;

    static const host::Frame& LastFrame() { return host::Frames().back(); }

    // The size of the picture a frame copied to the window: its bitmap's,
    // the client area's.
    static std::pair<int, int> PictureSize(const host::Frame& frame) {
        const host::DrawCall& copy = frame.windowCalls.at(0);
        EXPECT_EQ(copy.op, host::Op::BitBlt);
        const host::GdiObject& bitmap = ObjectOf(copy.sourceBitmap);
        return {bitmap.width, bitmap.height};
    }

    static const host::GdiObject& ObjectOf(HGDIOBJ handle) {
        for (const auto& object : host::GdiObjects()) {
            if (object.handle == handle) return object;
        }
        throw std::runtime_error("unknown GDI object");
    }

    static std::vector<host::DrawCall> CallsOf(const host::Frame& frame, host::Op op) {
        std::vector<host::DrawCall> calls;
        for (const host::DrawCall& call : frame.calls) {
            if (call.op == op) calls.push_back(call);
        }
        return calls;
    }

    static int Count(const std::string& logPrefix) {
        int count = 0;
        for (const std::string& line : host::Log()) {
            if (line.rfind(logPrefix, 0) == 0) ++count;
        }
        return count;
    }

    // The heading among drawing calls, as "year month".
    static std::string HeadingOf(const std::vector<host::DrawCall>& calls) {
        for (const host::DrawCall& call : calls) {
            if (call.op == host::Op::TextOut && call.x1 == 50 && call.y1 == 10) return call.text;
        }
        return "(no heading)";
    }

    static std::string HeadingOf(const host::Frame& frame) { return HeadingOf(frame.calls); }

    // Starts at 14:42:09.5 on 23 April 2009 (or `start`), gives the input,
    // checks that it repainted nothing, lets the next tick come and closes.
    // Navigation then shows in the second frame.
    void RunInputThenTick(const std::vector<host::Step>& input,
                          const SYSTEMTIME& start = MakeTime(2009, 4, 23, 14, 42, 9)) {
        std::size_t framesBefore = 0;
        Run(start,
            {host::Do([&] {
                framesBefore = host::Frames().size();
                host::AddSteps(input);
                host::AddSteps({host::Do([&] { EXPECT_EQ(host::Frames().size(), framesBefore); }),
                                host::Advance(1000), host::Close()});
            })});
        EXPECT_FALSE(host::RanOutOfScript());
    }

    static std::string Heading(int year, int month) {
        const std::string y = std::to_string(year);
        const std::string m = std::to_string(month);
        return std::string(6 - y.size(), ' ') + y + " [년]  " + std::string(3 - m.size(), ' ') +
               m + "[월]";
    }
};
