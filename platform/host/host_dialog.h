// Dialogs on the host layer (host_dialogs.cpp): the Win32 names the days
// window uses, and the test's side of an open dialog. A dialog is made from
// a template the test gives (tests/shell/dialog_templates.h reads them from
// res/sorelan.rc), runs its own modal loop, which dispatches the queue,
// paints and timers as Windows' does and runs the script's next step when
// nothing is due, and ends at EndDialog. Its controls keep what the program
// reads: an edit's text and limit, a button's check, a list's items, item
// data and selection, whether each is enabled, and which has the focus. They
// notify the dialog as Windows' do: a user's change always, the program's
// own SetDlgItemTextW on an edit too (EN_CHANGE), never its selections or
// checks.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

using INT_PTR = std::intptr_t;
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_NEXTDLGCTL = 0x0028;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_ESCAPE = 0x1B;

// Control styles the model reads.
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
inline constexpr DWORD BS_TYPEMASK = 0x000F;
inline constexpr DWORD ES_NUMBER = 0x2000;

// Notifications, in the high word of WM_COMMAND's wParam.
inline constexpr WORD BN_CLICKED = 0;
inline constexpr WORD EN_CHANGE = 0x0300;
inline constexpr WORD LBN_SELCHANGE = 1;
inline constexpr WORD LBN_DBLCLK = 2;
inline constexpr WORD CBN_SELCHANGE = 1;

// Buttons, edits, list boxes and combo boxes.
inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr WPARAM BST_UNCHECKED = 0;
inline constexpr WPARAM BST_CHECKED = 1;
inline constexpr UINT EM_LIMITTEXT = 0x00C5;
inline constexpr UINT LB_ADDSTRING = 0x0180;
inline constexpr UINT LB_RESETCONTENT = 0x0184;
inline constexpr UINT LB_SETCURSEL = 0x0186;
inline constexpr UINT LB_GETCURSEL = 0x0188;
inline constexpr UINT LB_GETCOUNT = 0x018B;
inline constexpr UINT LB_SETTABSTOPS = 0x0192;
inline constexpr UINT LB_GETITEMDATA = 0x0199;
inline constexpr UINT LB_SETITEMDATA = 0x019A;
inline constexpr UINT CB_ADDSTRING = 0x0143;
inline constexpr UINT CB_DELETESTRING = 0x0144;
inline constexpr UINT CB_GETCOUNT = 0x0146;
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_INSERTSTRING = 0x014A;
inline constexpr UINT CB_RESETCONTENT = 0x014B;
inline constexpr UINT CB_SETCURSEL = 0x014E;
inline constexpr UINT CB_GETITEMDATA = 0x0150;
inline constexpr UINT CB_SETITEMDATA = 0x0151;
inline constexpr LRESULT LB_ERR = -1;
inline constexpr LRESULT CB_ERR = -1;

inline constexpr WPARAM MAKEWPARAM(WORD low, WORD high) {
    return static_cast<WPARAM>(low) | static_cast<WPARAM>(high) << 16;
}
inline LPCWSTR MAKEINTRESOURCEW(std::uintptr_t id) { return reinterpret_cast<LPCWSTR>(id); }

// The system's colour dialog.
struct CHOOSECOLORW {
    DWORD lStructSize;
    HWND hwndOwner;
    COLORREF rgbResult;
    COLORREF* lpCustColors;  // the 16 colours of its row of the user's own
    DWORD Flags;
};
inline constexpr DWORD CC_RGBINIT = 0x0001;
inline constexpr DWORD CC_FULLOPEN = 0x0002;

// USER32
INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC proc,
                        LPARAM param);
BOOL EndDialog(HWND dialog, INT_PTR result);
HWND GetDlgItem(HWND dialog, int id);
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int room);
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CheckRadioButton(HWND dialog, int first, int last, int checked);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL SetWindowTextW(HWND hwnd, LPCWSTR text);
BOOL GetCursorPos(POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);
// COMDLG32
BOOL ChooseColorW(CHOOSECOLORW* choose);

namespace host {

using Step = std::function<void()>;  // as host_control.h has it

// A dialog's template, as the resource script writes it.
struct TemplateControl {
    int id;
    std::string className;  // "Static", "Button", "Edit", "ListBox", "ComboBox"
    std::u16string text;
    DWORD style;
};
struct DialogTemplate {
    std::u16string caption;
    std::vector<TemplateControl> controls;  // in tab order
};
// The program's dialog resources: kept across Reset, as the program's file.
void AddDialogTemplate(int id, DialogTemplate dialogTemplate);

// The innermost open dialog, as the user sees it (none: nullopt, empty, false).
std::optional<int> OpenDialog();  // its template's number
std::u16string DialogCaption();
std::u16string ControlText(int id);
bool ControlEnabled(int id);
bool ControlChecked(int id);
std::vector<std::u16string> ControlItems(int id);
int ControlSelection(int id);  // -1 for none
int ControlLimit(int id);      // an edit's limit of UTF-16 units
int FocusedControl();          // its id, or 0 for none
// Every dialog the program opened, by template number, in order.
const std::vector<int>& DialogsOpened();

// What the user does in the innermost open dialog; nothing where the
// control is missing or disabled.
Step TypeText(int id, std::u16string text);  // replaces an edit's text, as typed: EN_CHANGE
Step ClickButton(int id);                    // checks a radio button or toggles a box first
Step SelectItem(int id, int index);          // a list's or combo's item: its SELCHANGE
Step DoubleClickItem(int id, int index);     // a list's item: LBN_SELCHANGE, LBN_DBLCLK
Step PressDialogKey(int virtualKey);         // Enter (the focused or default button) or Esc
Step PressMnemonic(char16_t letter);         // alt+letter: the control its '&' names

// The answers of the next message boxes, in order; without one a box is
// answered with its first button (OK, Yes).
void AnswerMessageBoxes(std::vector<int> answers);
// What the colour dialog answers: a colour chosen, or none (cancelled);
// and the colours the program opened it with.
void AnswerColourDialog(std::optional<COLORREF> colour);
const std::vector<COLORREF>& ColourDialogsOpened();

}  // namespace host
