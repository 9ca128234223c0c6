/* The days window's dialogs and their controls: one list of numbers that
   the resource script (res/sorelan.rc) and the code (shell/days_window.cpp)
   both include. Plain #defines, since the resource compiler's preprocessor
   reads this file too. */
#ifndef SORELAN_DAYS_WINDOW_IDS_H
#define SORELAN_DAYS_WINDOW_IDS_H

/* The list of the user's days, and the editor of one day. */
#define IDD_DAYS 201
#define IDD_DAY_EDITOR 202

/* A static label: it names the control after it for screen readers and
   takes its mnemonic; the code never asks for it. */
#define IDC_LABEL (-1)

#define IDC_DAYS_LIST 1001
#define IDC_DAYS_ADD 1002
#define IDC_DAYS_EDIT 1003
#define IDC_DAYS_DELETE 1004
#define IDC_DAYS_NOTE 1005

#define IDC_DAY_SOLAR 1101
#define IDC_DAY_LUNAR 1102
#define IDC_DAY_ONCE 1103
#define IDC_DAY_YEAR 1104
#define IDC_DAY_MONTH 1105
#define IDC_DAY_DAY 1106
#define IDC_DAY_LEAP 1107
#define IDC_DAY_PROBLEM 1108
#define IDC_DAY_NAME 1109
#define IDC_DAY_COLOUR 1110
#define IDC_DAY_PREVIEW 1111

#endif
