// Dialogs made from templates, their controls and their modal loop; the
// colour dialog; the pointer's place on the screen.
#include <algorithm>
#include <utility>

#include "platform/host/host_world.h"

namespace host::detail {

// One control's live state beside the template line it came from. The steps and the API functions
// change `text`, `enabled`, `checked` and the list fields, while `made` keeps the id, class and
// style as they were given.
struct Control {
    TemplateControl made;
    HWND handle;
    std::u16string text;
    bool enabled = true;
    bool checked = false;
    int limit = 30000;  // an edit's, as Windows sets it
    std::vector<std::u16string> items;
    // Runs parallel to `items`: each insertion, deletion and reset changes both, so an index
    // checked against `items` is good for this one too.
    std::vector<LPARAM> itemData;
    int selected = -1;
};

struct Dialog {
    int templateId;
    std::u16string caption;
    HWND handle;
    HWND owner;
    DLGPROC proc;
    std::vector<Control> controls;
    int focus = -1;  // index of the control with the focus
    // Empty while the dialog runs. EndDialog fills it, and RunDialogLoop returns it at the start
    // of its next turn.
    std::optional<INT_PTR> result;
};

struct DialogWorld {
    std::deque<Dialog> open;  // innermost last; a dialog stays where it is while others open
    // The slot is the handle's value less controlBase. A closed dialog's slots turn null but stay
    // in place, so later controls get new handles and an old handle finds nothing.
    std::vector<Control*> controlsByHandle;
    std::vector<int> opened;
    std::optional<COLORREF> colourAnswer;
    std::vector<COLORREF> colourDialogs;
};

}  // namespace host::detail

namespace host {
namespace detail {
namespace {

// Controls' handles: a kind of their own, far from the others'.
constexpr std::uintptr_t controlBase = 40 * handleRange;

// The program's resources: they outlast a world's reset, as the program's
// file does.
std::map<int, DialogTemplate>& Templates() {
    static std::map<int, DialogTemplate> templates;
    return templates;
}

// Made at first use and held by the world, so recorded dialogs and the colour answer last only as
// long as the world's pointer to them.
DialogWorld& Dialogs() {
    if (!world().dialogs) world().dialogs = std::make_shared<DialogWorld>();
    return *world().dialogs;
}

// Null for any window that is no dialog. A dialog that has had EndDialog called is still found,
// until DialogBoxParamW takes it out of the deque.
Dialog* FindDialog(HWND hwnd) {
    for (Dialog& dialog : Dialogs().open) {
        if (dialog.handle == hwnd) return &dialog;
    }
    return nullptr;
}

Dialog* Innermost() { return Dialogs().open.empty() ? nullptr : &Dialogs().open.back(); }

// Takes a null dialog, so callers can pass the result of Innermost or FindDialog straight on.
// Where several controls share an id, the first in tab order is found.
Control* FindControl(Dialog* dialog, int id) {
    if (dialog == nullptr) return nullptr;
    for (Control& control : dialog->controls) {
        if (control.made.id == id) return &control;
    }
    return nullptr;
}

Control* ControlOf(HWND hwnd) {
    std::vector<Control*>& all = Dialogs().controlsByHandle;
    const auto value = reinterpret_cast<std::uintptr_t>(hwnd);
    // The lower bound is tested first because the subtraction is unsigned: a smaller handle, such
    // as another window's, would wrap to a huge value.
    if (value < controlBase || value - controlBase >= all.size()) return nullptr;
    return all[value - controlBase];
}

// Compares addresses, not ids, since two open dialogs may use the same id.
Dialog* DialogOfControl(const Control* control) {
    for (Dialog& dialog : Dialogs().open) {
        for (Control& c : dialog.controls) {
            if (&c == control) return &dialog;
        }
    }
    return nullptr;
}

bool Is(const Control& control, std::string_view className) { return control.made.className == className; }
// The button's kind is in the low four bits: 0x00010009, a tab stop, gives 0x0009, a radio button.
// In other classes these bits mean other things, so test for "Button" first.
DWORD ButtonType(const Control& control) { return control.made.style & BS_TYPEMASK; }

// The control's notification to its dialog, as WM_COMMAND.
void Notify(Dialog& dialog, const Control& control, WORD code) {
    // The id is cut to 16 bits and the code goes above it: id 1001 (0x03E9) with EN_CHANGE makes
    // 0x030003E9. The dialog procedure may well call back into this layer while this runs, so a
    // caller sets its control's state before it notifies.
    Deliver(dialog.handle, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(control.made.id), code),
            reinterpret_cast<LPARAM>(control.handle), true);
}

// An automatic radio button checked: the others of its group (from the
// control with WS_GROUP to the next) unchecked.
void CheckInGroup(Dialog& dialog, Control& checked) {
    auto at = std::find_if(dialog.controls.begin(), dialog.controls.end(),
                           [&](const Control& c) { return &c == &checked; });
    // Walks back to the nearest WS_GROUP, or to the dialog's first control if there is none. With
    // radios A (WS_GROUP), B and C and a box D (WS_GROUP), checking C starts at A, clears A, B and
    // C, and stops at D.
    auto first = at;
    while (first != dialog.controls.begin() && (first->made.style & WS_GROUP) == 0) --first;
    for (auto c = first; c != dialog.controls.end(); ++c) {
        // The first control usually carries WS_GROUP itself, so without the exception for it the
        // loop would stop before clearing anything.
        if (c != first && (c->made.style & WS_GROUP) != 0) break;
        if (Is(*c, "Button") && ButtonType(*c) == BS_AUTORADIOBUTTON) c->checked = false;
    }
    // Must follow the loop, which clears this button with the rest of its group.
    checked.checked = true;
}

// What a click does to a button before it tells its dialog.
void Press(Dialog& dialog, Control& control) {
    // The check changes before the notification, so a procedure that asks IsDlgButtonChecked on
    // BN_CLICKED reads the new state. Push buttons have no check to change and only notify.
    if (ButtonType(control) == BS_AUTORADIOBUTTON) CheckInGroup(dialog, control);
    if (ButtonType(control) == BS_AUTOCHECKBOX) control.checked = !control.checked;
    Notify(dialog, control, BN_CLICKED);
}

// A null control, or one of another dialog, leaves the focus where it was. Callers rely on this
// when they pass on a NextTabStop that found nothing. No notification is sent.
void Focus(Dialog& dialog, const Control* control) {
    for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
        if (&dialog.controls[i] == control) dialog.focus = static_cast<int>(i);
    }
}

// The first control after `from` that takes the focus by Tab.
const Control* NextTabStop(const Dialog& dialog, std::size_t from) {
    // The search includes `from` itself, so a caller that wants the control after index i passes i
    // + 1. It ends at the last control and does not wrap round to the first.
    for (std::size_t i = from; i < dialog.controls.size(); ++i) {
        const Control& c = dialog.controls[i];
        if ((c.made.style & WS_TABSTOP) != 0 && c.enabled) return &c;
    }
    return nullptr;
}

// The dialog manager around the program's dialog procedure: what the
// procedure leaves (returns FALSE for) gets the default handling.
LRESULT DialogWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Dialog* dialog = FindDialog(hwnd);
    if (dialog == nullptr) return 0;
    // A nonzero lParam means wParam is the handle of the control to focus. That form is settled
    // here and the program's procedure does not see it; with lParam 0 the message goes on to the
    // procedure.
    if (message == WM_NEXTDLGCTL && lParam != 0) {
        const HostCall inHost("WM_NEXTDLGCTL");
        Focus(*dialog, ControlOf(reinterpret_cast<HWND>(wParam)));
        return 0;
    }
    // The procedure may open another dialog in here. `dialog` stays valid meanwhile, because
    // adding at the end of a deque does not move its elements.
    const INT_PTR handled = dialog->proc(hwnd, message, wParam, lParam);
    // Closing does not end the dialog by itself. It queues the IDCANCEL command, and the procedure
    // decides what to do when the loop delivers it.
    if (handled == FALSE && message == WM_CLOSE) {
        const HostCall inHost;
        Post(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
    // DialogBoxParamW reads this value for WM_INITDIALOG, to learn whether to set the default
    // focus.
    return handled;
}

// Null also serves as the test for "not a list": ControlMessage and SelectItem use it that way.
std::vector<std::u16string>* ItemsOf(Control& control) {
    return Is(control, "ListBox") || Is(control, "ComboBox") ? &control.items : nullptr;
}

// Serves list boxes and combo boxes with one body. Each test picks the LB_ or CB_ number by the
// control's class, so a message of the wrong family matches nothing and reaches the throw at the
// end.
LRESULT ListMessage(Control& control, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool list = Is(control, "ListBox");
    std::vector<std::u16string>& items = control.items;
    // A wParam of -1 becomes the largest size_t here, so it fails each `index < items.size()` test
    // without a check of its own.
    const auto index = static_cast<std::size_t>(wParam);
    const LRESULT error = -1;
    // Inserts the text with item data 0 and returns its position. A position past the end is
    // brought back to the end, so with 3 items a request for 9 gives 3.
    const auto add = [&](std::size_t at) -> LRESULT {
        const auto* text = reinterpret_cast<LPCWSTR>(lParam);
        at = std::min(at, items.size());
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), text);
        control.itemData.insert(control.itemData.begin() + static_cast<std::ptrdiff_t>(at), 0);
        return static_cast<LRESULT>(at);
    };
    if (message == (list ? LB_ADDSTRING : CB_ADDSTRING)) return add(items.size());
    // For a combo box -1 means append, not an error.
    if (!list && message == CB_INSERTSTRING) return add(wParam == WPARAM(-1) ? items.size() : index);
    if (!list && message == CB_DELETESTRING) {
        if (index >= items.size()) return error;
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
        control.itemData.erase(control.itemData.begin() + static_cast<std::ptrdiff_t>(index));
        // Keeps the selection on the same item. With item 3 selected, deleting item 1 makes it 2;
        // deleting item 3 itself makes it -1, which the next test then leaves alone.
        if (control.selected == static_cast<int>(index)) control.selected = -1;
        if (control.selected > static_cast<int>(index)) --control.selected;
        return static_cast<LRESULT>(items.size());
    }
    if (message == (list ? LB_RESETCONTENT : CB_RESETCONTENT)) {
        items.clear();
        control.itemData.clear();
        control.selected = -1;
        return 0;
    }
    if (message == (list ? LB_GETCOUNT : CB_GETCOUNT)) return static_cast<LRESULT>(items.size());
    if (message == (list ? LB_GETCURSEL : CB_GETCURSEL)) return control.selected;
    if (message == (list ? LB_SETCURSEL : CB_SETCURSEL)) {
        // -1 clears the selection; an index past the end clears it and fails.
        control.selected = index < items.size() ? static_cast<int>(index) : -1;
        return index < items.size() ? static_cast<LRESULT>(index) : error;
    }
    // Item data of -1 reads the same as the error for a bad index.
    if (message == (list ? LB_GETITEMDATA : CB_GETITEMDATA)) {
        return index < items.size() ? control.itemData[index] : error;
    }
    if (message == (list ? LB_SETITEMDATA : CB_SETITEMDATA)) {
        if (index >= items.size()) return error;
        control.itemData[index] = lParam;
        return TRUE;
    }
    // Accepted with no effect: the model keeps no tab stops, and the items' text keeps its tab
    // characters.
    if (list && message == LB_SETTABSTOPS) return TRUE;
    // A message without a model stops the run here, where returning 0 could pass for a real
    // answer.
    throw std::logic_error("host layer: a list message it does not model");
}

LRESULT ControlMessage(Control& control, UINT message, WPARAM wParam, LPARAM lParam) {
    if (ItemsOf(control) != nullptr) return ListMessage(control, message, wParam, lParam);
    if (Is(control, "Button") && message == BM_GETCHECK) return control.checked ? BST_CHECKED : BST_UNCHECKED;
    // Sets this one check only: no notification, and the other radio buttons of the group keep
    // theirs. CheckInGroup is for the user's clicks.
    if (Is(control, "Button") && message == BM_SETCHECK) {
        control.checked = wParam == BST_CHECKED;
        return 0;
    }
    if (Is(control, "Edit") && message == EM_LIMITTEXT) {
        // Zero asks for the largest limit, not for an empty edit. Text already in the control is
        // not shortened; TypeText applies the limit to what comes later.
        control.limit = wParam == 0 ? 0x7FFFFFFE : static_cast<int>(wParam);
        return 0;
    }
    throw std::logic_error("host layer: a control message it does not model");
}

// The dialog's own loop: as a message box's, and the script's next step
// when nothing is due, until EndDialog. Out of script, the dialog is
// cancelled and the run ends as GetMessageA's would.
INT_PTR RunDialogLoop(HWND hwnd) {
    World& w = world();
    for (;;) {
        Dialog* dialog = FindDialog(hwnd);
        // Tested before anything is taken, so once EndDialog has been called no further message or
        // step is used up here: what is left goes to the loop that runs next. It also ends a
        // dialog whose WM_INITDIALOG called EndDialog.
        if (dialog->result) return *dialog->result;
        std::optional<MSG> msg;
        // The order is posted messages, then a due paint, then a due timer. Only when all three
        // have nothing is time let pass or a script step run.
        if (!w.queue.empty()) {
            msg = w.queue.front();
            w.queue.pop_front();
        } else if (!(msg = DuePaint()) && !(msg = TakeDueTimer())) {
            if (LetTimePass()) continue;
            if (w.script.empty() || w.sessionEnded) {
                // The procedure is not told of this ending: no IDCANCEL command is sent, and only
                // the return value says it.
                w.ranOutOfScript = true;
                return IDCANCEL;
            }
            // Copied and removed before it runs. The step may open a dialog inside this one, whose
            // own loop takes steps from the same script; a step still at the front would run again
            // there.
            const Step step = w.script.front();
            w.script.pop_front();
            step();
            continue;
        }
        // The key state follows the keys taken, as GetMessageA's does.
        if (msg->wParam == VK_CONTROL && (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP)) {
            w.controlDown = msg->message == WM_KEYDOWN;
        }
        Deliver(msg->hwnd, msg->message, msg->wParam, msg->lParam, false);
    }
}

// A step on the innermost dialog's control, where it exists and is enabled.
Step OnControl(int id, std::function<void(Dialog&, Control&)> action) {
    // The dialog and control are looked up when the step runs, not when it is made, so a script
    // can be written before its dialog opens.
    return [id, action = std::move(action)] {
        Dialog* dialog = Innermost();
        Control* control = FindControl(dialog, id);
        if (control != nullptr && control->enabled) action(*dialog, *control);
    };
}

}  // namespace
}  // namespace detail

using namespace detail;

// Replaces an earlier template of the same number. Dialogs already open have their own copies and
// do not change.
void AddDialogTemplate(int id, DialogTemplate dialogTemplate) {
    Templates()[id] = std::move(dialogTemplate);
}

std::optional<int> OpenDialog() {
    const Dialog* dialog = Innermost();
    return dialog != nullptr ? std::optional<int>(dialog->templateId) : std::nullopt;
}

std::u16string DialogCaption() {
    const Dialog* dialog = Innermost();
    return dialog != nullptr ? dialog->caption : u"";
}

// Returned as stored, so a label or button still has the '&' of its mnemonic.
std::u16string ControlText(int id) {
    const Control* control = FindControl(Innermost(), id);
    return control != nullptr ? control->text : u"";
}

bool ControlEnabled(int id) {
    const Control* control = FindControl(Innermost(), id);
    return control != nullptr && control->enabled;
}

bool ControlChecked(int id) {
    const Control* control = FindControl(Innermost(), id);
    return control != nullptr && control->checked;
}

std::vector<std::u16string> ControlItems(int id) {
    const Control* control = FindControl(Innermost(), id);
    return control != nullptr ? control->items : std::vector<std::u16string>{};
}

int ControlSelection(int id) {
    const Control* control = FindControl(Innermost(), id);
    return control != nullptr ? control->selected : -1;
}

int ControlLimit(int id) {
    const Control* control = FindControl(Innermost(), id);
    return control != nullptr ? control->limit : 0;
}

// Gives 0 both when no dialog is open and when the open one has no focus yet.
int FocusedControl() {
    const Dialog* dialog = Innermost();
    if (dialog == nullptr || dialog->focus < 0) return 0;
    return dialog->controls[static_cast<std::size_t>(dialog->focus)].made.id;
}

const std::vector<int>& DialogsOpened() { return Dialogs().opened; }

Step TypeText(int id, std::u16string text) {
    return OnControl(id, [text = std::move(text)](Dialog& dialog, Control& control) {
        if (!Is(control, "Edit")) return;
        std::u16string typed;
        // Characters are refused before the limit is applied. In a number's box with limit 3,
        // "1a234" becomes "1234" and then "123".
        for (const char16_t c : text) {
            // A number's box refuses other keys.
            if ((control.made.style & ES_NUMBER) == 0 || (c >= u'0' && c <= u'9')) typed += c;
        }
        control.text = typed.substr(0, static_cast<std::size_t>(control.limit));
        Focus(dialog, &control);
        Notify(dialog, control, EN_CHANGE);
    });
}

Step ClickButton(int id) {
    return OnControl(id, [](Dialog& dialog, Control& control) {
        if (!Is(control, "Button")) return;
        // Focus comes before the press because the procedure may disable this button, which moves
        // the focus on. Set afterwards, it would return to a disabled control.
        Focus(dialog, &control);
        Press(dialog, control);
    });
}

Step SelectItem(int id, int index) {
    return OnControl(id, [index](Dialog& dialog, Control& control) {
        if (ItemsOf(control) == nullptr || index < 0 || index >= static_cast<int>(control.items.size())) return;
        Focus(dialog, &control);
        // Stored before the notification, so the procedure's LB_GETCURSEL or CB_GETCURSEL already
        // gives the new item. Choosing the item already selected notifies as well.
        control.selected = index;
        Notify(dialog, control, Is(control, "ListBox") ? LBN_SELCHANGE : CBN_SELCHANGE);
    });
}

Step DoubleClickItem(int id, int index) {
    return OnControl(id, [index](Dialog& dialog, Control& control) {
        if (!Is(control, "ListBox") || index < 0 || index >= static_cast<int>(control.items.size())) return;
        Focus(dialog, &control);
        control.selected = index;
        Notify(dialog, control, LBN_SELCHANGE);
        if (FindDialog(dialog.handle) != nullptr) Notify(dialog, control, LBN_DBLCLK);
    });
}

// Enter goes to the focused push button, else to the default one (its
// style), else as IDOK; Esc is IDCANCEL, with the Cancel button's handle
// where there is one.
Step PressDialogKey(int virtualKey) {
    return [virtualKey] {
        Dialog* dialog = Innermost();
        if (dialog == nullptr) return;
        int id = virtualKey == VK_ESCAPE ? IDCANCEL : IDOK;
        if (virtualKey == VK_RETURN) {
            const Control* focused =
                dialog->focus >= 0 ? &dialog->controls[static_cast<std::size_t>(dialog->focus)] : nullptr;
            // Kinds 0 and 1, plain and default, count as push buttons. With the focus on a check
            // box or radio button, Enter goes to the default button instead.
            const auto isPush = [](const Control& c) {
                return Is(c, "Button") && ButtonType(c) <= BS_DEFPUSHBUTTON;
            };
            if (focused != nullptr && isPush(*focused)) {
                id = focused->made.id;
            } else {
                for (const Control& c : dialog->controls) {
                    // The search goes on after a match, so the last default button in tab order
                    // wins. With none, the id stays IDOK.
                    if (Is(c, "Button") && ButtonType(c) == BS_DEFPUSHBUTTON) id = c.made.id;
                }
            }
        }
        const Control* button = FindControl(dialog, id);
        // A disabled button swallows the key. An id with no control at all still sends its
        // command, with a null handle, so Esc works in a dialog without a Cancel button.
        if (button != nullptr && !button->enabled) return;
        Deliver(dialog->handle, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                reinterpret_cast<LPARAM>(button != nullptr ? button->handle : nullptr), true);
    };
}

// A label's mnemonic gives the focus to the next control that takes it; a
// button's clicks it.
Step PressMnemonic(char16_t letter) {
    return [letter] {
        Dialog* dialog = Innermost();
        if (dialog == nullptr) return;
        // Only a to z are raised to capitals; other letters are compared as given.
        const char16_t upper = letter >= u'a' && letter <= u'z' ? static_cast<char16_t>(letter - 32) : letter;
        for (std::size_t i = 0; i < dialog->controls.size(); ++i) {
            Control& c = dialog->controls[i];
            const std::size_t amp = c.text.find(u'&');
            if (amp == std::u16string::npos || amp + 1 >= c.text.size() || c.text[amp + 1] != upper) continue;
            // The first control with this mnemonic settles the step, even when it is disabled; a
            // later one with the same letter is not tried.
            if (!c.enabled) return;
            if (Is(c, "Static")) {
                // A label cannot take the focus, so the search starts behind it: for a label at
                // index 4 with an edit at 5, the edit gets it.
                Focus(*dialog, NextTabStop(*dialog, i + 1));
            } else {
                Focus(*dialog, &c);
                if (Is(c, "Button")) Press(*dialog, c);
            }
            return;
        }
    };
}

void AnswerMessageBoxes(std::vector<int> answers) {
    // Replaces the answers still waiting rather than adding to them.
    world().messageBoxAnswers.assign(answers.begin(), answers.end());
}

// The answer is not used up: it serves each later colour dialog until it is set again.
void AnswerColourDialog(std::optional<COLORREF> colour) { Dialogs().colourAnswer = colour; }

const std::vector<COLORREF>& ColourDialogsOpened() { return Dialogs().colourDialogs; }

}  // namespace host

using namespace host;
using namespace host::detail;

// Made from the test's template: the dialog as a window of its own with a
// control for each line, WM_INITDIALOG, then the modal loop. The owner is
// disabled meanwhile.
INT_PTR DialogBoxParamW(HINSTANCE, LPCWSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
    const HostCall inHost("DialogBoxParamW", static_cast<int>(reinterpret_cast<std::uintptr_t>(templateName)));
    DialogWorld& dialogs = Dialogs();
    const int id = static_cast<int>(reinterpret_cast<std::uintptr_t>(templateName));
    const auto found = Templates().find(id);
    // An unknown template or a missing procedure fails before the dialog is recorded, so
    // DialogsOpened lists only dialogs that were really made.
    if (found == Templates().end() || proc == nullptr) return Failed(ERROR_INVALID_PARAMETER, INT_PTR{-1});
    dialogs.opened.push_back(id);
    // The handle is numbered by the place the window is about to take in `windows`, so nothing may
    // be added there before the push_back below.
    const HWND hwnd = MakeHandle<HWND>(windowBase, world().windows.size());
    Window window;
    window.record = {hwnd, "#32770", Utf8(found->second.caption), WS_POPUP, 0, 0, 400, 300, true, false,
                     SW_SHOWNORMAL};
    window.windowClass = WNDCLASSA{};
    window.windowClass.lpfnWndProc = DialogWindowProc;
    world().windows.push_back(window);
    Dialog dialog{id, found->second.caption, hwnd, owner, proc, {}, -1, std::nullopt};
    for (const TemplateControl& made : found->second.controls) {
        // Counts the slots already given out plus this dialog's controls so far: with 5 slots in
        // use, its third control gets slot 7. The loop that fills controlsByHandle must add them
        // in the same order.
        const HWND control = MakeHandle<HWND>(controlBase, dialogs.controlsByHandle.size() + dialog.controls.size());
        Control added;
        added.made = made;
        added.handle = control;
        added.text = made.text;
        dialog.controls.push_back(std::move(added));
    }
    // Must come before WM_INITDIALOG is delivered: DialogWindowProc finds the dialog by its handle
    // in this deque and would otherwise drop the message.
    dialogs.open.push_back(std::move(dialog));
    Dialog& opened = dialogs.open.back();
    // Addresses are taken only now that the list of controls is complete and in its final place;
    // growing the vector later would leave them dangling.
    for (Control& control : opened.controls) dialogs.controlsByHandle.push_back(&control);
    // EnableWindow returns whether the window was disabled before, so FALSE means it was enabled.
    // An owner that was already disabled is not enabled at the end.
    const bool ownerWasEnabled = owner != nullptr && EnableWindow(owner, FALSE) == FALSE;
    const Control* first = NextTabStop(opened, 0);
    const LRESULT focusDefault = Deliver(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first ? first->handle : nullptr),
                                         param, true);
    // TRUE asks for the default focus. A procedure that has set the focus itself returns FALSE to
    // keep its choice.
    if (focusDefault != FALSE) Focus(*FindDialog(hwnd), NextTabStop(*FindDialog(hwnd), 0));
    const INT_PTR result = RunDialogLoop(hwnd);
    // Its controls are gone with it.
    Dialog* ended = FindDialog(hwnd);
    for (Control& control : ended->controls) {
        std::replace(dialogs.controlsByHandle.begin(), dialogs.controlsByHandle.end(), &control,
                     static_cast<Control*>(nullptr));
    }
    // Removes this very dialog: one opened inside it ran within a nested DialogBoxParamW call,
    // which has already returned and removed its own.
    dialogs.open.pop_back();
    if (Window* gone = FindWindow(hwnd)) {
        // The window is marked, not erased, since handles are numbered by place in `windows` and
        // erasing one would give its number out again.
        gone->record.destroyed = true;
        gone->record.visible = false;
    }
    if (ownerWasEnabled) EnableWindow(owner, TRUE);
    return result;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    const HostCall inHost("EndDialog", static_cast<std::int64_t>(result));
    Dialog* found = FindDialog(dialog);
    if (found == nullptr) return Failed(ERROR_INVALID_HANDLE, FALSE);
    // Only records the result. The procedure runs on with its controls still readable, and the
    // dialog closes when control is back in its loop. A second call before then replaces the first
    // result.
    found->result = result;
    return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
    const HostCall inHost;
    const Control* control = FindControl(FindDialog(dialog), id);
    return control != nullptr ? control->handle : Failed(ERROR_INVALID_PARAMETER, HWND{});
}

// An edit tells its dialog of any change of its text, the program's too.
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
    const HostCall inHost;
    Dialog* found = FindDialog(dialog);
    Control* control = FindControl(found, id);
    if (control == nullptr) return FALSE;
    // Stored whole: an edit's limit holds for typing, not for the program's own text. Null clears
    // it.
    control->text = text != nullptr ? text : u"";
    // The procedure gets EN_CHANGE before this call returns, so a handler that always sets the
    // same edit again would recurse.
    if (Is(*control, "Edit")) Notify(*found, *control, EN_CHANGE);
    return TRUE;
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int room) {
    const HostCall inHost;
    const Control* control = FindControl(FindDialog(dialog), id);
    if (room <= 0 || text == nullptr) return 0;
    const std::u16string& whole = control != nullptr ? control->text : std::u16string{};
    // `room` counts the terminator: "12345" with room 4 gives "123" and returns 3. A missing
    // control gives an empty string and 0.
    const std::size_t count = std::min(whole.size(), static_cast<std::size_t>(room - 1));
    std::copy_n(whole.begin(), count, text);
    text[count] = u'\0';
    return static_cast<UINT>(count);
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    const HostCall inHost;
    Control* control = FindControl(FindDialog(dialog), id);
    // A missing control answers 0, not LB_ERR or CB_ERR.
    return control != nullptr ? ControlMessage(*control, message, wParam, lParam) : 0;
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int checked) {
    const HostCall inHost;
    Dialog* found = FindDialog(dialog);
    if (found == nullptr) return FALSE;
    for (Control& control : found->controls) {
        // Goes by the range of ids, not by WS_GROUP, and sends no notification. With 10 to 12 and
        // 11 checked, 10 and 12 are cleared; a `checked` outside the range clears them all.
        if (control.made.id >= first && control.made.id <= last) control.checked = control.made.id == checked;
    }
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    const HostCall inHost;
    const Control* control = FindControl(FindDialog(dialog), id);
    return control != nullptr && control->checked ? BST_CHECKED : BST_UNCHECKED;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    const HostCall inHost;
    Control* control = FindControl(FindDialog(dialog), id);
    if (control == nullptr) return FALSE;
    control->checked = check == BST_CHECKED;
    return TRUE;
}

// Whether it was disabled before. Windows of the layer's other kinds (the
// main window) keep their state here.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
    const HostCall inHost("EnableWindow", enable);
    static_cast<void>(Dialogs());
    if (Control* control = ControlOf(hwnd)) {
        const bool wasDisabled = !control->enabled;
        control->enabled = enable != FALSE;
        // A control disabled with the focus loses it to the next.
        Dialog* dialog = DialogOfControl(control);
        // The search starts at the dialog's first control, not after this one. It cannot pick this
        // one again, as `enabled` was cleared above; if no other control can take the focus, it
        // stays here.
        if (!control->enabled && dialog != nullptr && dialog->focus >= 0 &&
            &dialog->controls[static_cast<std::size_t>(dialog->focus)] == control) {
            Focus(*dialog, NextTabStop(*dialog, 0));
        }
        return wasDisabled ? TRUE : FALSE;
    }
    return FALSE;
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
    const HostCall inHost("SetWindowTextW", text);
    Window* window = FindWindow(hwnd);
    if (window == nullptr) return FALSE;
    window->record.title = Utf8(text);
    // A dialog's caption is held twice, in the window's record and in the Dialog that
    // DialogCaption reads, so both are set.
    if (Dialog* dialog = FindDialog(hwnd)) dialog->caption = text != nullptr ? text : u"";
    return TRUE;
}

BOOL GetCursorPos(POINT* point) {
    const HostCall inHost;
    const Window* window = FindWindow(MainWindow());
    if (point == nullptr || window == nullptr) return FALSE;
    // The pointer is kept relative to the main window's client area. With its origin at (100, 50)
    // on the screen, a pointer at (20, 30) gives (120, 80), and ScreenToClient on that window
    // turns it back.
    const POINT origin = ClientOriginOf(*window);
    *point = {origin.x + world().pointer.x, origin.y + world().pointer.y};
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
    const HostCall inHost;
    const Window* window = FindWindow(hwnd);
    if (point == nullptr || window == nullptr) return FALSE;
    const POINT origin = ClientOriginOf(*window);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

BOOL ChooseColorW(CHOOSECOLORW* choose) {
    const HostCall inHost("ChooseColorW");
    DialogWorld& dialogs = Dialogs();
    if (choose == nullptr || choose->lStructSize != sizeof(CHOOSECOLORW) || choose->lpCustColors == nullptr) {
        return FALSE;
    }
    // Recorded even when the answer is to cancel. Without CC_RGBINIT the caller's rgbResult is not
    // a starting colour, so 0 is recorded.
    dialogs.colourDialogs.push_back((choose->Flags & CC_RGBINIT) != 0 ? choose->rgbResult : 0);
    // A cancelled dialog leaves the caller's rgbResult as it was.
    if (!dialogs.colourAnswer) return FALSE;
    choose->rgbResult = *dialogs.colourAnswer;
    return TRUE;
}
