// The days window on the host layer: its dialogs made from the resource
// script's templates, driven as a user with the keyboard would, saving
// through the real save on the host's files.
#include <gtest/gtest.h>

#include <string>

#include "shell/days_window_ids.h"
#include "shell/system_menu.h"
#include "tests/shell/dialog_templates.h"
#include "tests/shell/program_run.h"

namespace {

using host::Close;
using host::Do;
using host::PressDialogKey;
using host::TypeText;

const std::u16string appData = u"C:\\Users\\사용자\\AppData\\Roaming";
const std::u16string daysFile = appData + u"\\Sorelan\\days.txt";

class DaysWindow : public ProgramRun {
protected:
    void SetUp() override { dialog_templates::AddAll(); }

    static host::Step OpenList() { return host::ChooseFromSystemMenu(manageUserDaysCommand); }

    // Runs the steps in a program started on 23 April 2009 and closes it.
    void RunSteps(std::vector<host::Step> steps) {
        steps.push_back(Close());
        Run(april23, {Do([steps] { host::AddSteps(steps); })});
        EXPECT_FALSE(host::RanOutOfScript());
    }

    // Checks made while a dialog is open.
    static host::Step Expect(std::function<void()> check) { return Do(std::move(check)); }
};

// The script's dialogs: every control that takes the focus is named for a
// screen reader, by its own text or by the static label just before it, and
// every mnemonic is one letter used once in its dialog.
TEST_F(DaysWindow, EveryControlIsNamedAndEveryMnemonicUnique) {
    const auto dialogs = dialog_templates::Read();
    ASSERT_EQ(dialogs.count(IDD_DAYS), 1u);
    ASSERT_EQ(dialogs.count(IDD_DAY_EDITOR), 1u);
    for (const auto& [id, dialog] : dialogs) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(dialog.caption.empty());
        std::u16string mnemonics;
        const auto& controls = dialog.controls;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const host::TemplateControl& c = controls[i];
            SCOPED_TRACE(c.id);
            const std::size_t amp = c.text.find(u'&');
            if (amp != std::u16string::npos) {
                ASSERT_LT(amp + 1, c.text.size());
                EXPECT_EQ(mnemonics.find(c.text[amp + 1]), std::u16string::npos) << "mnemonic used twice";
                mnemonics += c.text[amp + 1];
            }
            if ((c.style & WS_TABSTOP) == 0) continue;
            const bool namesItself = c.className == "Button" && !c.text.empty();
            const bool labelled = i > 0 && controls[i - 1].className == "Static" && controls[i - 1].id == IDC_LABEL &&
                                  !controls[i - 1].text.empty();
            EXPECT_TRUE(namesItself || labelled) << "a control without a name";
        }
        // Enter and Esc: a default button, and Cancel.
        const auto has = [&](auto test) { return std::any_of(controls.begin(), controls.end(), test); };
        EXPECT_TRUE(has([](const auto& c) { return (c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && c.className == "Button"; }));
        EXPECT_TRUE(has([](const auto& c) { return c.id == IDCANCEL; }));
    }
}

TEST_F(DaysWindow, TheListShowsTheFilesDaysAsWritten) {
    filesAtStart = {{daysFile,
                     "# 우리 집\r\n3-28 결혼기념일 하늘\r\n3일전 음력 3-5 어머니 생신\r\n2-30 틀린 줄\r\n"
                     "음력 윤4-10 할아버지 제사 #FF8000\r\n2027-04-10 이사 파랑\r\n"}};
    std::vector<std::u16string> rows;
    RunSteps({OpenList(), Expect([&] {
                  EXPECT_EQ(host::DialogCaption(), u"기념일");
                  rows = host::ControlItems(IDC_DAYS_LIST);
                  EXPECT_EQ(host::ControlSelection(IDC_DAYS_LIST), 0);
                  EXPECT_TRUE(host::ControlEnabled(IDC_DAYS_EDIT));
                  EXPECT_EQ(host::ControlText(IDC_DAYS_NOTE), u"");
              }),
              PressDialogKey(VK_ESCAPE)});
    EXPECT_EQ(rows, (std::vector<std::u16string>{u"3월 28일\t결혼기념일\t하늘\t1일전", u"음력 3월 5일\t어머니 생신\t빨강\t3일전",
                                                 u"음력 윤4월 10일\t할아버지 제사\t#FF8000\t1일전",
                                                 u"2027년 4월 10일\t이사\t파랑\t1일전"}));
    EXPECT_EQ(host::DialogsOpened(), std::vector<int>{IDD_DAYS});
}

TEST_F(DaysWindow, WithoutAFileTheListIsEmptyAndSaysWhy) {
    RunSteps({OpenList(), Expect([] {
                  EXPECT_TRUE(host::ControlItems(IDC_DAYS_LIST).empty());
                  EXPECT_FALSE(host::ControlEnabled(IDC_DAYS_EDIT));
                  EXPECT_FALSE(host::ControlEnabled(IDC_DAYS_DELETE));
                  EXPECT_NE(host::ControlText(IDC_DAYS_NOTE), u"");
              }),
              PressDialogKey(VK_ESCAPE)});
}

// Ctrl+N opens the editor on the day under the pointer, or today: a solar
// day every year, no name, red; Esc leaves and nothing is written.
TEST_F(DaysWindow, CtrlNOpensTheEditorOnTheDayUnderThePointerOrToday) {
    struct Case {
        const char* what;
        int x, y;
        std::u16string month, day;
    };
    // April 2009 starts on a Wednesday: the 15th is in row 2, column 3.
    const Case cases[] = {
        {"on the 15th", 9 + 28 * 3 + 14, 53 + 20 * 2 + 10, u"4", u"15"},
        {"on the clock", 300, 100, u"4", u"23"},
        {"outside the window", -40, 300, u"4", u"23"},
        {"on an empty cell", 9 + 14, 53 + 10, u"4", u"23"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunSteps({host::MovePointer(c.x, c.y), host::Key('N', true), Expect([&] {
                      EXPECT_EQ(host::OpenDialog(), IDD_DAY_EDITOR);
                      EXPECT_EQ(host::DialogCaption(), u"새 기념일");
                      EXPECT_TRUE(host::ControlChecked(IDC_DAY_SOLAR));
                      EXPECT_FALSE(host::ControlChecked(IDC_DAY_LEAP));
                      EXPECT_FALSE(host::ControlEnabled(IDC_DAY_YEAR));
                      EXPECT_FALSE(host::ControlEnabled(IDC_DAY_LEAP));
                      EXPECT_EQ(host::ControlText(IDC_DAY_YEAR), u"2009");
                      EXPECT_EQ(host::ControlText(IDC_DAY_MONTH), c.month);
                      EXPECT_EQ(host::ControlText(IDC_DAY_DAY), c.day);
                      EXPECT_EQ(host::ControlText(IDC_DAY_NAME), u"");
                      EXPECT_EQ(host::ControlLimit(IDC_DAY_NAME), 32);
                      const auto colours = host::ControlItems(IDC_DAY_COLOUR);
                      ASSERT_EQ(colours.size(), 6u);
                      EXPECT_EQ(colours[host::ControlSelection(IDC_DAY_COLOUR)], u"빨강");
                      EXPECT_EQ(colours.back(), u"다른 색…");
                      EXPECT_EQ(host::ControlText(IDC_DAY_PROBLEM), u"");
                      EXPECT_TRUE(host::ControlText(IDC_DAY_PREVIEW).starts_with(u"올해 2009년 " + c.month + u"월 " + c.day + u"일 "));
                  }),
                  PressDialogKey(VK_ESCAPE), Expect([] { EXPECT_FALSE(host::OpenDialog()); })});
        EXPECT_FALSE(host::FileBytes(daysFile));
    }
}

// What cannot be saved says why beside the date and saves nothing: Enter
// keeps the editor open with the focus on the control at fault.
TEST_F(DaysWindow, ChoicesThatCannotBeSavedSayWhyAndSaveNothing) {
    struct Case {
        const char* what;
        std::vector<host::Step> steps;
        std::u16string problem;
        int focus;
    };
    const Case cases[] = {
        {"30 February", {TypeText(IDC_DAY_MONTH, u"2"), TypeText(IDC_DAY_DAY, u"30")},
         u"그 달에는 그런 날이 없습니다.", IDC_DAY_DAY},
        {"an empty date", {TypeText(IDC_DAY_DAY, u"")}, u"월과 일을 입력하세요.", IDC_DAY_DAY},
        {"letters typed in a number's box are refused", {TypeText(IDC_DAY_MONTH, u"삼")},
         u"월과 일을 입력하세요.", IDC_DAY_MONTH},
        {"a leap month that never occurs",
         {host::ClickButton(IDC_DAY_LUNAR), TypeText(IDC_DAY_MONTH, u"12"), host::ClickButton(IDC_DAY_LEAP)},
         u"그 윤달은 음력표(1900~2100년)에 한 번도 없습니다.", IDC_DAY_LEAP},
        {"a one-off day in a year without 29 February",
         {host::PressMnemonic(u'o'), TypeText(IDC_DAY_YEAR, u"2027"), TypeText(IDC_DAY_MONTH, u"2"),
          TypeText(IDC_DAY_DAY, u"29")},
         u"그 달에는 그런 날이 없습니다.", IDC_DAY_DAY},
        {"a one-off day without its year", {host::ClickButton(IDC_DAY_ONCE), TypeText(IDC_DAY_YEAR, u"")},
         u"한 번뿐인 날은 연도를 입력하세요.", IDC_DAY_YEAR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<host::Step> steps{host::Key('N', true)};
        steps.insert(steps.end(), c.steps.begin(), c.steps.end());
        steps.push_back(Expect([&] { EXPECT_EQ(host::ControlText(IDC_DAY_PROBLEM), c.problem); }));
        steps.push_back(host::PressMnemonic(u'n'));
        steps.push_back(PressDialogKey(VK_RETURN));
        steps.push_back(Expect([&] {
            EXPECT_EQ(host::OpenDialog(), IDD_DAY_EDITOR);
            EXPECT_EQ(host::ControlText(IDC_DAY_PROBLEM), c.problem);
            EXPECT_EQ(host::ControlText(IDC_DAY_PREVIEW), u"");
            EXPECT_EQ(host::FocusedControl(), c.focus);
        }));
        steps.push_back(PressDialogKey(VK_ESCAPE));
        RunSteps(steps);
        EXPECT_FALSE(host::FileBytes(daysFile));
    }
}

// The controls follow the calendar chosen, and the preview the date.
TEST_F(DaysWindow, TheEditorFollowsTheChoicesLive) {
    RunSteps({host::Key('N', true), host::PressMnemonic(u'u'), Expect([] {
                  EXPECT_TRUE(host::ControlChecked(IDC_DAY_LUNAR));
                  EXPECT_FALSE(host::ControlChecked(IDC_DAY_SOLAR));
                  EXPECT_TRUE(host::ControlEnabled(IDC_DAY_LEAP));
                  EXPECT_FALSE(host::ControlEnabled(IDC_DAY_YEAR));
              }),
              TypeText(IDC_DAY_MONTH, u"1"), TypeText(IDC_DAY_DAY, u"1"), Expect([] {
                  // 설날 2009 and 2010 (the official tables).
                  EXPECT_EQ(host::ControlText(IDC_DAY_PREVIEW),
                            u"올해 2009년 1월 26일 월요일\r\n내년 2010년 2월 14일 일요일");
              }),
              host::PressMnemonic(u'o'), Expect([] {
                  EXPECT_TRUE(host::ControlEnabled(IDC_DAY_YEAR));
                  EXPECT_FALSE(host::ControlEnabled(IDC_DAY_LEAP));
                  EXPECT_EQ(host::ControlText(IDC_DAY_PREVIEW), u"2009년 1월 1일 목요일");
              }),
              PressDialogKey(VK_ESCAPE)});
}

// Another colour through the system's colour dialog: shown as #RRGGBB and
// chosen; cancelled, the colour stays.
TEST_F(DaysWindow, AnotherColourComesFromTheColourDialog) {
    std::vector<std::u16string> items;
    RunSteps({host::Key('N', true), Do([] { host::AnswerColourDialog(0x000080FF); }),
              host::SelectItem(IDC_DAY_COLOUR, 5), Expect([&] {
                  items = host::ControlItems(IDC_DAY_COLOUR);
                  EXPECT_EQ(items.at(host::ControlSelection(IDC_DAY_COLOUR)), u"#FF8000");
              }),
              Do([] { host::AnswerColourDialog(std::nullopt); }), host::SelectItem(IDC_DAY_COLOUR, 6),
              Expect([] {
                  const auto now = host::ControlItems(IDC_DAY_COLOUR);
                  EXPECT_EQ(now.at(host::ControlSelection(IDC_DAY_COLOUR)), u"#FF8000");
              }),
              PressDialogKey(VK_ESCAPE)});
    EXPECT_EQ(items.size(), 7u);
    EXPECT_EQ(host::ColourDialogsOpened(), (std::vector<COLORREF>{0x0000FF, 0x000080FF}));
}

// The clock goes on while the window is open: a frame a second.
TEST_F(DaysWindow, TheClockTicksWhileTheWindowIsOpen) {
    std::size_t framesAtOpen = 0;
    RunSteps({OpenList(), Do([&] { framesAtOpen = host::Frames().size(); }), host::Advance(5000),
              host::ClickButton(IDC_DAYS_ADD), host::Advance(5000), PressDialogKey(VK_ESCAPE),
              PressDialogKey(VK_ESCAPE)});
    EXPECT_GE(host::Frames().size(), framesAtOpen + 10);
}

// The whole way of a new lunar day, by the keyboard: 추가 (alt+A), 음력
// (alt+U), the month, the day, a name, a colour, Enter. The file keeps
// every byte it had and ends with the day's line; the list shows it,
// chosen; the calendar colours it at once (lunar 3-14 of 2009: 9 April).
TEST_F(DaysWindow, AddsALunarDayWithTheKeyboardAlone) {
    const std::string before = "\xEF\xBB\xBF# 우리 집\r\n3-28 결혼기념일 하늘\r\n2-30 틀린 줄 # 메모\r\n";
    filesAtStart = {{daysFile, before}};
    std::vector<std::u16string> rows;
    int selected = -1;
    std::size_t framesBeforeSave = 0;
    RunSteps({OpenList(), host::PressMnemonic(u'a'), Expect([] {
                  EXPECT_EQ(host::OpenDialog(), IDD_DAY_EDITOR);
                  EXPECT_EQ(host::DialogCaption(), u"새 기념일");
              }),
              host::PressMnemonic(u'u'), host::PressMnemonic(u'm'), TypeText(IDC_DAY_MONTH, u"3"),
              host::PressMnemonic(u'd'), TypeText(IDC_DAY_DAY, u"14"), host::PressMnemonic(u'n'),
              TypeText(IDC_DAY_NAME, u"어머니 생신"), host::SelectItem(IDC_DAY_COLOUR, 1),
              Do([&] { framesBeforeSave = host::Frames().size(); }), PressDialogKey(VK_RETURN), Expect([&] {
                  EXPECT_EQ(host::OpenDialog(), IDD_DAYS);
                  rows = host::ControlItems(IDC_DAYS_LIST);
                  selected = host::ControlSelection(IDC_DAYS_LIST);
              }),
              host::Advance(100), PressDialogKey(VK_ESCAPE)});
    EXPECT_EQ(host::FileBytes(daysFile), before + "음력 3-14 어머니 생신 파랑\r\n");
    EXPECT_EQ(rows, (std::vector<std::u16string>{u"3월 28일\t결혼기념일\t하늘\t1일전", u"음력 3월 14일\t어머니 생신\t파랑\t1일전"}));
    EXPECT_EQ(selected, 1);
    ASSERT_GT(host::Frames().size(), framesBeforeSave);
    bool blue9 = false;
    for (const host::DrawCall& call : host::Frames()[framesBeforeSave].calls) {
        if (call.op == host::Op::TextOut && call.text == "9" && call.y1 >= 55 && call.x1 < 220) {
            blue9 = call.state.textColor == 0xFF0000;
        }
    }
    EXPECT_TRUE(blue9) << "the first frame after the save colours 9 April";
}

// 편집 (Enter on the list) opens the chosen day; its line is replaced where
// it is. 삭제 asks first: no keeps the file, yes removes the line alone.
TEST_F(DaysWindow, EditsAndDeletesTheChosenDayInPlace) {
    const std::string before = "# 메모\n3-28 결혼기념일 하늘\n\n음력 3-5 어머니 생신\n12-25\n";
    filesAtStart = {{daysFile, before}};
    std::string afterEdit;
    RunSteps({OpenList(), host::SelectItem(IDC_DAYS_LIST, 1), PressDialogKey(VK_RETURN), Expect([] {
                  EXPECT_EQ(host::DialogCaption(), u"기념일 편집");
                  EXPECT_TRUE(host::ControlChecked(IDC_DAY_LUNAR));
                  EXPECT_EQ(host::ControlText(IDC_DAY_MONTH), u"3");
                  EXPECT_EQ(host::ControlText(IDC_DAY_DAY), u"5");
                  EXPECT_EQ(host::ControlText(IDC_DAY_NAME), u"어머니 생신");
              }),
              TypeText(IDC_DAY_NAME, u"엄마 생신"), PressDialogKey(VK_RETURN),
              Do([&] { afterEdit = host::FileBytes(daysFile).value_or(""); }),
              Do([] { host::AnswerMessageBoxes({IDNO}); }), host::SelectItem(IDC_DAYS_LIST, 0),
              host::ClickButton(IDC_DAYS_DELETE), Expect([] {
                  EXPECT_EQ(host::ControlItems(IDC_DAYS_LIST).size(), 3u);
              }),
              Do([] { host::AnswerMessageBoxes({IDYES}); }), host::ClickButton(IDC_DAYS_DELETE),
              Expect([] {
                  EXPECT_EQ(host::ControlItems(IDC_DAYS_LIST),
                            (std::vector<std::u16string>{u"음력 3월 5일\t엄마 생신\t빨강\t1일전", u"12월 25일\t\t빨강\t1일전"}));
              }),
              PressDialogKey(VK_ESCAPE)});
    EXPECT_EQ(afterEdit, "# 메모\n3-28 결혼기념일 하늘\n\n음력 3-5 엄마 생신\n12-25\n");
    EXPECT_EQ(host::FileBytes(daysFile), "# 메모\n\n음력 3-5 엄마 생신\n12-25\n");
    ASSERT_EQ(host::MessageBoxes().size(), 2u);
    EXPECT_NE(host::MessageBoxes()[0].text.find("3월 28일 결혼기념일"), std::string::npos);
    EXPECT_EQ(host::MessageBoxes()[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
}

// The window has no control for a day's reminder lead: editing the day
// keeps the lead its line began with.
TEST_F(DaysWindow, EditingADayKeepsItsReminderLead) {
    for (const std::string lead : {"3일전 ", "당일 ", "알림없음 "}) {
        SCOPED_TRACE(lead);
        filesAtStart = {{daysFile, "# 메모\n" + lead + "음력 3-5 어머니 생신\n"}};
        RunSteps({OpenList(), host::SelectItem(IDC_DAYS_LIST, 0), PressDialogKey(VK_RETURN),
                  TypeText(IDC_DAY_NAME, u"엄마 생신"), PressDialogKey(VK_RETURN), PressDialogKey(VK_ESCAPE)});
        EXPECT_EQ(host::FileBytes(daysFile), "# 메모\n" + lead + "음력 3-5 엄마 생신\n");
    }
}

// Another editor saves the file while a day is being edited: the window
// says so, reads the file again (its list too) and writes nothing; the
// user's change stays in the editor, and the next Enter saves it into the
// new file, on the same day's line wherever it now is.
TEST_F(DaysWindow, AFileChangedMeanwhileIsReadAgainAndTheChangeKept) {
    filesAtStart = {{daysFile, "3-28 결혼기념일 하늘\n음력 3-5 어머니 생신\n"}};
    const std::string theirs = "1-1 설\n3-28 결혼기념일 하늘\n음력 3-5 어머니 생신\n";
    RunSteps({OpenList(), host::SelectItem(IDC_DAYS_LIST, 1), host::ClickButton(IDC_DAYS_EDIT),
              TypeText(IDC_DAY_NAME, u"엄마 생신"), Do([&] { host::PutFile(daysFile, theirs); }),
              PressDialogKey(VK_RETURN), Expect([&] {
                  EXPECT_EQ(host::OpenDialog(), IDD_DAY_EDITOR);
                  EXPECT_EQ(host::ControlText(IDC_DAY_NAME), u"엄마 생신");
                  EXPECT_EQ(host::FileBytes(daysFile), theirs);
                  ASSERT_EQ(host::MessageBoxes().size(), 1u);
                  EXPECT_NE(host::MessageBoxes()[0].text.find("다른 프로그램"), std::string::npos);
              }),
              PressDialogKey(VK_RETURN), Expect([] {
                  EXPECT_EQ(host::OpenDialog(), IDD_DAYS);
                  EXPECT_EQ(host::ControlItems(IDC_DAYS_LIST).size(), 3u);
              }),
              PressDialogKey(VK_ESCAPE)});
    EXPECT_EQ(host::FileBytes(daysFile), "1-1 설\n3-28 결혼기념일 하늘\n음력 3-5 엄마 생신\n");
}

// A save that fails says why over the editor and keeps the change in it;
// once the cause is gone, Enter saves it. Nothing of the file is lost.
TEST_F(DaysWindow, AFailedSaveKeepsTheChangeInTheEditor) {
    struct Case {
        const char* what;
        std::function<void(bool)> cause;
        std::string said;
    };
    const Case cases[] = {
        {"read-only", [](bool on) { host::MakeReadOnly(daysFile, on); }, "읽기 전용"},
        {"held by another program", [](bool on) { host::HoldFile(daysFile, on); }, ""},
        {"a full disk", [](bool on) { host::SetDiskRoom(on ? std::optional<std::size_t>(0) : std::nullopt); },
         "디스크"},
    };
    const std::string before = "3-28 결혼기념일 하늘\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        filesAtStart = {{daysFile, before}};
        std::optional<std::string> during;
        RunSteps({host::Key('N', true), TypeText(IDC_DAY_NAME, u"새 날"), Do([&] { c.cause(true); }),
                  PressDialogKey(VK_RETURN), Expect([&] {
                      EXPECT_EQ(host::OpenDialog(), IDD_DAY_EDITOR);
                      EXPECT_EQ(host::ControlText(IDC_DAY_NAME), u"새 날");
                      during = host::FileBytes(daysFile);
                  }),
                  Do([&] { c.cause(false); }), PressDialogKey(VK_RETURN),
                  Expect([] { EXPECT_FALSE(host::OpenDialog()); })});
        EXPECT_EQ(during, before);
        ASSERT_EQ(host::MessageBoxes().size(), 1u);
        EXPECT_NE(host::MessageBoxes()[0].text.find(c.said), std::string::npos) << host::MessageBoxes()[0].text;
        EXPECT_EQ(host::FileBytes(daysFile), before + "4-23 새 날\r\n");
    }
}

}  // namespace
