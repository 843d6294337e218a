// The dialog manager's API: dialogs from templates, modal loops, keyboard navigation between
// controls, dialog items, and message boxes.
#pragma once

#include "platform/win/window.h"

// The fixed head of a binary DIALOG template; the variable parts (menu, class, caption, font,
// items) follow it in memory. Functions taking one read the whole template from that address.
#pragma pack(push, 2)
typedef struct DLGTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    WORD cdit;
    short x;
    short y;
    short cx;
    short cy;
} DLGTEMPLATE;
#pragma pack(pop)
typedef const DLGTEMPLATE* LPCDLGTEMPLATEA;
typedef LPCDLGTEMPLATEA LPCDLGTEMPLATE;

HWND CreateDialogIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATEA lpTemplate, HWND hWndParent,
                                DLGPROC lpDialogFunc, LPARAM dwInitParam);
HWND CreateDialogParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                        DLGPROC lpDialogFunc, LPARAM dwInitParam);
INT_PTR DialogBoxIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATEA hDialogTemplate,
                                HWND hWndParent, DLGPROC lpDialogFunc, LPARAM dwInitParam);
INT_PTR DialogBoxParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                        DLGPROC lpDialogFunc, LPARAM dwInitParam);
#define CreateDialogIndirectParam CreateDialogIndirectParamA
#define CreateDialogParam CreateDialogParamA
#define DialogBoxIndirectParam DialogBoxIndirectParamA
#define DialogBoxParam DialogBoxParamA
#define CreateDialogA(inst, name, parent, proc) CreateDialogParamA(inst, name, parent, proc, 0)
#define CreateDialog CreateDialogA
#define CreateDialogIndirectA(inst, tmpl, parent, proc)                                            \
    CreateDialogIndirectParamA(inst, tmpl, parent, proc, 0)
#define CreateDialogIndirect CreateDialogIndirectA
#define DialogBoxA(inst, name, parent, proc) DialogBoxParamA(inst, name, parent, proc, 0)
#define DialogBox DialogBoxA
#define DialogBoxIndirectA(inst, tmpl, parent, proc)                                               \
    DialogBoxIndirectParamA(inst, tmpl, parent, proc, 0)
#define DialogBoxIndirect DialogBoxIndirectA

BOOL EndDialog(HWND hDlg, INT_PTR nResult);
BOOL IsDialogMessageA(HWND hDlg, LPMSG lpMsg);
#define IsDialogMessage IsDialogMessageA
LRESULT DefDlgProcA(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);
#define DefDlgProc DefDlgProcA

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);

BOOL SetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPCSTR lpString);
UINT GetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax);
BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);
UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned);
LRESULT SendDlgItemMessageA(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);
#define SetDlgItemText SetDlgItemTextA
#define GetDlgItemText GetDlgItemTextA
#define SendDlgItemMessage SendDlgItemMessageA
BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
UINT IsDlgButtonChecked(HWND hDlg, int nIDButton);
BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);

// Dialog units to pixels with the dialog's font.
BOOL MapDialogRect(HWND hDlg, LPRECT lpRect);
// The base units of the system font: width in the low word, height in the high word.
LONG GetDialogBaseUnits();

int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
#define MessageBox MessageBoxA

namespace pl::res {
struct DialogTemplate;
}

namespace pl {

// Registers the standard window classes (Button, Static, Edit, ListBox, ComboBox, ScrollBar, the
// combo's list and the dialog class) and the non-client scroll-bar hooks. InitPlatform runs it.
void RegisterStandardClasses();

// The dialog manager's entry points for a template already read into memory.
HWND CreateDialogFromTemplate(const res::DialogTemplate& tmpl, HINSTANCE instance, HWND parent,
                              DLGPROC proc, LPARAM param);
INT_PTR DialogBoxFromTemplate(const res::DialogTemplate& tmpl, HINSTANCE instance, HWND parent,
                              DLGPROC proc, LPARAM param);

// The dialog whose modal loop runs innermost (a message box counts), or null.
HWND ActiveModalDialog();
// True when hwnd is a message box made by MessageBox.
bool IsMessageBox(HWND hwnd);

} // namespace pl
