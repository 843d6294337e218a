// Identifiers of Pellorin's own resources, commands and dialog controls. The framework's
// identifiers are in platform/fw/afxres.h.
#pragma once

#define IDR_CNTR_INPLACE 6
#define IDD_ABOUTBOX 100
#define IDS_OLE_INIT_FAILED 100
#define IDD_WINDOWS 101
#define IDS_CREATE_OBJECT_FAILED 102
#define IDR_MAINFRAME 128
#define IDR_DOCTYPE 129

#define IDC_SAVE 1000
#define IDC_ABOUT_COMBO 1000
#define IDC_CLOSE_WINDOWS 1001
#define IDC_WINDOW_LIST 1002
#define IDC_CASCADE 1003
#define IDC_TILE_HORZ 1004
#define IDC_TILE_VERT 1005
#define IDC_MINIMIZE 1006

// The drop-down arrows send the 16-bit negation of their button's command.
#define ID_EDIT_UNDO_DROPDOWN 7893 // 65536 - ID_EDIT_UNDO (57643)
#define ID_DATE_DROPDOWN 32763     // 65536 - ID_DATE
#define ID_CANCEL_INPLACE_EDIT 32768
#define ID_DATE 32773
// The tenth identifier of the MDI client's window entries: "&Windows..." ends the Window menu.
#define ID_WINDOWS_DIALOG 65289
