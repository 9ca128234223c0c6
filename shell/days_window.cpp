#include "shell/days_window.h"

#include "core/colour_names.h"
#include "core/day_editing.h"
#include "core/hover_areas.h"
#include "core/labels.h"
#include "shell/days_window_ids.h"
#include "shell/draw_text.h"
#include "shell/program_state.h"
#include "shell/window_look.h"

namespace {

// A row of the list, a field of the editor, a sentence: small texts.
using RowText = std::array<char16_t, 160>;
using FieldText = std::array<char16_t, 64>;

// The combo box's item that opens the colour dialog holds no colour.
constexpr LPARAM otherColourItem = -1;

// Columns of the list's rows (date, name, colour), in dialog units.
constexpr int listTabStops[] = {72, 160, 190};

ProgramState& State() { return MainProgramState(); }
DaysWindowState& Window() { return State().daysWindow; }
DayEditorState& Editor() { return Window().editor; }

void SayOver(HWND dialog, const char16_t* text) {
    MessageBoxW(dialog, AsWide(text), AsWide(daysFileTitle), MB_OK | MB_ICONWARNING);
}

bool SameReading(const DaysFileState& a, const DaysFileState& b) {
    return a.present == b.present && a.writeTime == b.writeTime && a.size == b.size;
}

bool SameDay(const UserDay& a, const UserDay& b) {
    return a.calendar == b.calendar && a.leapMonth == b.leapMonth && a.year == b.year &&
           a.month == b.month && a.day == b.day && a.colour == b.colour &&
           std::u16string_view(a.name.data(), a.nameLength) == std::u16string_view(b.name.data(), b.nameLength);
}

// ----- The list -----

void EnableRowButtons(HWND dialog) {
    const bool chosen = SendDlgItemMessageW(dialog, IDC_DAYS_LIST, LB_GETCURSEL, 0, 0) != LB_ERR;
    EnableWindow(GetDlgItem(dialog, IDC_DAYS_EDIT), chosen);
    EnableWindow(GetDlgItem(dialog, IDC_DAYS_DELETE), chosen);
}

// The rows from the reading in use, each holding its day's index there;
// `select` chosen (clamped), the note below saying where there is no file.
void FillDaysList(HWND dialog, LRESULT select) {
    const UserDayList& days = State().display.userDays;
    Window().shownFile = State().daysFile;
    SendDlgItemMessageW(dialog, IDC_DAYS_LIST, LB_RESETCONTENT, 0, 0);
    RowText row;
    const std::size_t count = days.fromFile ? days.count : 0;
    for (std::size_t i = 0; i < count; ++i) {
        WriteDayRow(row, days.days[i]);
        const LRESULT at = SendDlgItemMessageW(dialog, IDC_DAYS_LIST, LB_ADDSTRING, 0,
                                               reinterpret_cast<LPARAM>(row.data()));
        SendDlgItemMessageW(dialog, IDC_DAYS_LIST, LB_SETITEMDATA, static_cast<WPARAM>(at),
                            static_cast<LPARAM>(i));
    }
    if (count > 0) {
        const LRESULT last = static_cast<LRESULT>(count) - 1;
        SendDlgItemMessageW(dialog, IDC_DAYS_LIST, LB_SETCURSEL,
                            static_cast<WPARAM>(select < 0 ? 0 : select > last ? last : select), 0);
    }
    SetDlgItemTextW(dialog, IDC_DAYS_NOTE, AsWide(days.fromFile ? u"" : noDaysFileNote));
    EnableRowButtons(dialog);
}

// The file read again where it changed, the list (where open) with it.
void Reload() {
    CheckUserDaysFile(Window().mainWindow, State());
    Window().shownFile = State().daysFile;
    if (Window().list != nullptr) FillDaysList(Window().list, 0);
}

// The edit saved, asking before a file in a code page becomes UTF-8. Where
// the file changed since it was read, it is read again and nothing is
// written; any other failure is told and the user's change kept.
bool Save(HWND dialog, const DaysEdit& edit) {
    bool rewriteAsUtf8 = false;
    for (;;) {
        const SaveOutcome outcome = SaveDaysEdit(edit, Window().shownFile, rewriteAsUtf8, State());
        switch (outcome) {
            case SaveOutcome::saved:
                Window().shownFile = State().daysFile;
                InvalidateRect(Window().mainWindow, nullptr, FALSE);
                return true;
            case SaveOutcome::changedOnDisk:
                Reload();
                SayOver(dialog, SaveOutcomeText(SaveOutcome::changedOnDisk));
                return false;
            case SaveOutcome::needsUtf8:
                if (rewriteAsUtf8 ||
                    MessageBoxW(dialog, AsWide(SaveOutcomeText(outcome)), AsWide(daysFileTitle),
                                MB_YESNO | MB_ICONQUESTION) != IDYES) {
                    return false;
                }
                rewriteAsUtf8 = true;
                break;
            default:
                SayOver(dialog, SaveOutcomeText(outcome));
                return false;
        }
    }
}

INT_PTR RunEditor(HWND owner, DaysChange change, const UserDay& day);

// The day of the row chosen, or null. A list older than the reading in use
// (the tick read a change meanwhile) is filled again first, and says so.
const UserDay* ChosenDay(HWND dialog) {
    if (!SameReading(Window().shownFile, State().daysFile)) {
        FillDaysList(dialog, 0);
        SayOver(dialog, SaveOutcomeText(SaveOutcome::changedOnDisk));
        return nullptr;
    }
    const LRESULT row = SendDlgItemMessageW(dialog, IDC_DAYS_LIST, LB_GETCURSEL, 0, 0);
    if (row == LB_ERR) return nullptr;
    const auto index = static_cast<std::size_t>(
        SendDlgItemMessageW(dialog, IDC_DAYS_LIST, LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
    const UserDayList& days = State().display.userDays;
    return index < days.count ? &days.days[index] : nullptr;
}

UserDay DayOn(CivilDate date) {
    UserDay day{};
    day.calendar = DayCalendar::solar;
    day.year = static_cast<std::int16_t>(date.year);
    day.month = static_cast<std::int8_t>(date.month);
    day.day = static_cast<std::int8_t>(date.day);
    day.colour = red;
    return day;
}

CivilDate Today() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay};
}

void AddDay(HWND dialog) {
    if (RunEditor(dialog, DaysChange::add, DayOn(Today())) == IDOK) {
        FillDaysList(dialog, State().display.userDays.count);  // the new day, the last
    } else {
        FillDaysList(dialog, SendDlgItemMessageW(dialog, IDC_DAYS_LIST, LB_GETCURSEL, 0, 0));
    }
}

void EditChosenDay(HWND dialog) {
    const LRESULT row = SendDlgItemMessageW(dialog, IDC_DAYS_LIST, LB_GETCURSEL, 0, 0);
    if (const UserDay* day = ChosenDay(dialog)) {
        RunEditor(dialog, DaysChange::replace, *day);
        FillDaysList(dialog, row);
    }
}

void DeleteChosenDay(HWND dialog) {
    const LRESULT row = SendDlgItemMessageW(dialog, IDC_DAYS_LIST, LB_GETCURSEL, 0, 0);
    const UserDay* day = ChosenDay(dialog);
    if (day == nullptr) return;
    RowText question;
    TextWriter out(question);
    out.Text(deleteDayQuestion);
    WriteDayDate(out, *day);
    out.Text(u" ").Text({day->name.data(), day->nameLength});
    if (MessageBoxW(dialog, AsWide(question.data()), AsWide(daysFileTitle), MB_YESNO | MB_ICONQUESTION) !=
        IDYES) {
        return;
    }
    if (Save(dialog, DaysEdit{DaysChange::remove, day->line, *day})) FillDaysList(dialog, row);
}

INT_PTR OnListCommand(HWND dialog, int id, WORD code) {
    switch (id) {
        case IDC_DAYS_ADD: AddDay(dialog); return TRUE;
        // Enter is the default button's, 편집.
        case IDOK:
        case IDC_DAYS_EDIT: EditChosenDay(dialog); return TRUE;
        case IDC_DAYS_DELETE: DeleteChosenDay(dialog); return TRUE;
        case IDC_DAYS_LIST:
            if (code == LBN_DBLCLK) EditChosenDay(dialog);
            if (code == LBN_SELCHANGE) EnableRowButtons(dialog);
            return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        default: return FALSE;
    }
}

INT_PTR CALLBACK DaysListProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            Window().list = dialog;
            SendDlgItemMessageW(dialog, IDC_DAYS_LIST, LB_SETTABSTOPS, std::size(listTabStops),
                                reinterpret_cast<LPARAM>(listTabStops));
            FillDaysList(dialog, 0);
            return TRUE;
        case WM_COMMAND: return OnListCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        default: return FALSE;
    }
}

// ----- The editor -----

DayCalendar ChosenCalendar(HWND dialog) {
    if (IsDlgButtonChecked(dialog, IDC_DAY_LUNAR) == BST_CHECKED) return DayCalendar::lunar;
    if (IsDlgButtonChecked(dialog, IDC_DAY_ONCE) == BST_CHECKED) return DayCalendar::once;
    return DayCalendar::solar;
}

// The named colours, the day's own where it is none of them, then the item
// that opens the colour dialog; `colour` chosen.
void FillColours(HWND dialog, Colour colour) {
    SendDlgItemMessageW(dialog, IDC_DAY_COLOUR, CB_RESETCONTENT, 0, 0);
    const auto add = [&](const char16_t* text, LPARAM data) {
        const LRESULT at = SendDlgItemMessageW(dialog, IDC_DAY_COLOUR, CB_ADDSTRING, 0,
                                               reinterpret_cast<LPARAM>(text));
        SendDlgItemMessageW(dialog, IDC_DAY_COLOUR, CB_SETITEMDATA, static_cast<WPARAM>(at), data);
        if (data == static_cast<LPARAM>(colour)) {
            SendDlgItemMessageW(dialog, IDC_DAY_COLOUR, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
        }
    };
    bool named = false;
    FieldText word;
    for (const NamedColour& choice : namedColours) {
        TextWriter(word).Text(choice.name);
        add(word.data(), static_cast<LPARAM>(choice.colour));
        named = named || choice.colour == colour;
    }
    if (!named) {
        TextWriter out(word);
        WriteColourWord(out, colour);
        add(word.data(), static_cast<LPARAM>(colour));
    }
    TextWriter(word).Text(otherColourLabel);
    add(word.data(), otherColourItem);
}

// The colour dialog, from the colour chosen; cancelled, that colour stays.
void ChooseOtherColour(HWND dialog) {
    CHOOSECOLORW choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = dialog;
    choose.rgbResult = Editor().colour;
    choose.lpCustColors = Window().customColours.data();
    choose.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (ChooseColorW(&choose)) Editor().colour = choose.rgbResult & 0xFFFFFF;
    FillColours(dialog, Editor().colour);
}

struct FieldTexts {
    FieldText year, month, day, name;
};

// The controls' contents; `texts` holds their words.
DayFields ReadFields(HWND dialog, FieldTexts& texts) {
    const auto read = [&](int id, FieldText& text) {
        const UINT length = GetDlgItemTextW(dialog, id, AsWide(text.data()), static_cast<int>(text.size()));
        return std::u16string_view(text.data(), length);
    };
    return DayFields{ChosenCalendar(dialog),
                     IsDlgButtonChecked(dialog, IDC_DAY_LEAP) == BST_CHECKED,
                     read(IDC_DAY_YEAR, texts.year),
                     read(IDC_DAY_MONTH, texts.month),
                     read(IDC_DAY_DAY, texts.day),
                     read(IDC_DAY_NAME, texts.name),
                     Editor().colour};
}

// The control of each field the editor checks, in DayField's order.
constexpr int fieldControls[] = {IDC_DAY_SOLAR, IDC_DAY_YEAR, IDC_DAY_MONTH,
                                 IDC_DAY_DAY,   IDC_DAY_LEAP, IDC_DAY_NAME};

constexpr int FieldControl(DayField field) { return fieldControls[static_cast<int>(field)]; }

// After each change of a control: the year only for a one-off day, the
// leap month only for a lunar one, what cannot be saved beside the date,
// and where the day falls.
DayCheck FollowEditor(HWND dialog, UserDay& day) {
    const DayCalendar calendar = ChosenCalendar(dialog);
    EnableWindow(GetDlgItem(dialog, IDC_DAY_YEAR), calendar == DayCalendar::once);
    EnableWindow(GetDlgItem(dialog, IDC_DAY_LEAP), calendar == DayCalendar::lunar);
    FieldTexts texts;
    const DayCheck check = CheckDayFields(ReadFields(dialog, texts), day);
    SetDlgItemTextW(dialog, IDC_DAY_PROBLEM, AsWide(DayFieldProblemText(check.problem).data()));
    RowText preview{};
    if (check.problem == DayFieldProblem::none) WriteDayPreview(preview, day, Today().year);
    SetDlgItemTextW(dialog, IDC_DAY_PREVIEW, AsWide(preview.data()));
    return check;
}

void SetNumber(HWND dialog, int id, std::int32_t value) {
    FieldText text;
    TextWriter(text).Int(value);
    SetDlgItemTextW(dialog, id, AsWide(text.data()));
}

void FillEditor(HWND dialog) {
    const DayEditorState& editor = Editor();
    const UserDay& day = editor.day;
    SetWindowTextW(dialog, AsWide(editor.change == DaysChange::add ? newDayCaption : editDayCaption));
    constexpr int radios[] = {IDC_DAY_SOLAR, IDC_DAY_LUNAR, IDC_DAY_ONCE};
    CheckRadioButton(dialog, IDC_DAY_SOLAR, IDC_DAY_ONCE, radios[static_cast<int>(day.calendar)]);
    CheckDlgButton(dialog, IDC_DAY_LEAP, day.leapMonth ? BST_CHECKED : BST_UNCHECKED);
    SetNumber(dialog, IDC_DAY_YEAR, day.year != 0 ? day.year : Today().year);
    SetNumber(dialog, IDC_DAY_MONTH, day.month);
    SetNumber(dialog, IDC_DAY_DAY, day.day);
    SendDlgItemMessageW(dialog, IDC_DAY_NAME, EM_LIMITTEXT, maxDayNameLength, 0);
    FieldText name{};
    TextWriter(name).Text({day.name.data(), day.nameLength});
    SetDlgItemTextW(dialog, IDC_DAY_NAME, AsWide(name.data()));
    FillColours(dialog, editor.colour);
}

// Where the file changed under an edit of a day, the same day is looked for
// in the new reading; gone, the edit becomes an addition.
void FindEditedDayAgain(HWND dialog) {
    DayEditorState& editor = Editor();
    if (editor.change != DaysChange::replace) return;
    const UserDayList& days = State().display.userDays;
    for (std::size_t i = 0; i < days.count; ++i) {
        if (SameDay(days.days[i], editor.day)) {
            editor.day.line = days.days[i].line;
            return;
        }
    }
    editor.change = DaysChange::add;
    editor.day.line = 0;
    SetWindowTextW(dialog, AsWide(newDayCaption));
    SayOver(dialog, editedDayGoneText);
}

// Enter: what cannot be saved keeps the editor open, the focus on the
// control that says why; saved, the editor closes.
void SaveEditor(HWND dialog) {
    UserDay day{};
    const DayCheck check = FollowEditor(dialog, day);
    if (check.problem != DayFieldProblem::none) {
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, FieldControl(check.field))),
                     TRUE);
        return;
    }
    DayEditorState& editor = Editor();
    day.line = editor.day.line;
    day.lead = editor.day.lead;  // the window has no control for it: the line's own is kept
    if (Save(dialog, DaysEdit{editor.change, editor.day.line, day})) {
        EndDialog(dialog, IDOK);
        return;
    }
    FindEditedDayAgain(dialog);
}

INT_PTR OnEditorCommand(HWND dialog, int id, WORD code) {
    switch (id) {
        case IDOK: SaveEditor(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case IDC_DAY_COLOUR: {
            if (code != CBN_SELCHANGE) return TRUE;
            const LRESULT at = SendDlgItemMessageW(dialog, IDC_DAY_COLOUR, CB_GETCURSEL, 0, 0);
            const LRESULT data =
                at == CB_ERR ? otherColourItem
                             : SendDlgItemMessageW(dialog, IDC_DAY_COLOUR, CB_GETITEMDATA, static_cast<WPARAM>(at), 0);
            if (data == otherColourItem) {
                ChooseOtherColour(dialog);
            } else {
                Editor().colour = static_cast<Colour>(data);
            }
            break;
        }
        default: break;
    }
    if (!Editor().filling) {
        UserDay day{};
        FollowEditor(dialog, day);
    }
    return TRUE;
}

INT_PTR CALLBACK DayEditorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            Editor().filling = true;
            FillEditor(dialog);
            Editor().filling = false;
            UserDay day{};
            FollowEditor(dialog, day);
            return TRUE;
        }
        case WM_COMMAND: return OnEditorCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        default: return FALSE;
    }
}

INT_PTR RunEditor(HWND owner, DaysChange change, const UserDay& day) {
    Editor() = DayEditorState{change, day, day.colour, false};
    return DialogBoxParamW(GetModuleHandleA(nullptr), MAKEINTRESOURCEW(IDD_DAY_EDITOR), owner, DayEditorProc, 0);
}

// The day of the cell under the pointer, where it is on one.
std::optional<CivilDate> DateUnderPointer(HWND hwnd) {
    POINT at;
    if (!GetCursorPos(&at) || !ScreenToClient(hwnd, &at)) return std::nullopt;
    const std::int32_t cell = DayCellAt(GetWindowLook(hwnd).place, at.x, at.y);
    const DisplayState& shown = State().display;
    if (cell == noCell || shown.dayCells[static_cast<std::size_t>(cell)] == 0) return std::nullopt;
    return CivilDate{shown.shownYear, shown.shownMonth, shown.dayCells[static_cast<std::size_t>(cell)]};
}

}  // namespace

void OpenDaysWindow(HWND hwnd) {
    Window().mainWindow = hwnd;
    DialogBoxParamW(GetModuleHandleA(nullptr), MAKEINTRESOURCEW(IDD_DAYS), hwnd, DaysListProc, 0);
    Window().list = nullptr;
}

void OpenNewDayEditor(HWND hwnd) {
    Window().mainWindow = hwnd;
    Window().shownFile = State().daysFile;
    RunEditor(hwnd, DaysChange::add, DayOn(DateUnderPointer(hwnd).value_or(Today())));
}
