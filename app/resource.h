// Identifiers of Pellorin's own resources, commands and dialog controls. The framework's
// identifiers are in platform/fw/afxres.h.
#pragma once

#define IDR_CNTR_INPLACE 6
#define IDD_ABOUTBOX 100
#define IDS_OLE_INIT_FAILED 100
#define IDD_WINDOWS 101
#define IDD_FORMAT_FONT 102
#define IDD_FORMAT_PARAGRAPH 103
#define IDD_FORMAT_TABS 104
#define IDS_CREATE_OBJECT_FAILED 102
#define IDR_MAINFRAME 128
#define IDR_DOCTYPE 129
#define IDR_FORMATBAR 130

#define IDC_SAVE 1000
#define IDC_ABOUT_COMBO 1000
#define IDC_CLOSE_WINDOWS 1001
#define IDC_WINDOW_LIST 1002
#define IDC_CASCADE 1003
#define IDC_TILE_HORZ 1004
#define IDC_TILE_VERT 1005
#define IDC_MINIMIZE 1006
// The format bar's boxes: the font name and the size.
#define IDC_FONTNAME 1001
#define IDC_FONTSIZE 1002
// The Font, Paragraph and Tabs dialogs.
#define IDC_FONT_FACE 1010
#define IDC_FONT_STYLE 1011
#define IDC_FONT_SIZE 1012
#define IDC_FONT_STRIKEOUT 1013
#define IDC_FONT_UNDERLINE 1014
#define IDC_FONT_COLOR 1015
#define IDC_FONT_SAMPLE 1016
#define IDC_PARA_LEFT 1020
#define IDC_PARA_RIGHT 1021
#define IDC_PARA_FIRST 1022
#define IDC_PARA_BEFORE 1023
#define IDC_PARA_AFTER 1024
#define IDC_PARA_LINE 1025
#define IDC_PARA_ALIGN 1026
#define IDC_TABS_POSITION 1030
#define IDC_TABS_LIST 1031
#define IDC_TABS_SET 1032
#define IDC_TABS_CLEAR 1033
#define IDC_TABS_CLEAR_ALL 1034

// The drop-down arrows send the 16-bit negation of their button's command.
#define ID_EDIT_UNDO_DROPDOWN 7893 // 65536 - ID_EDIT_UNDO (57643)
#define ID_DATE_DROPDOWN 32763     // 65536 - ID_DATE
#define ID_CANCEL_INPLACE_EDIT 32768
#define ID_DATE 32773

// The Format menu and the format bar.
#define ID_FORMAT_FONT 32800
#define ID_CHAR_BOLD 32801
#define ID_CHAR_ITALIC 32802
#define ID_CHAR_UNDERLINE 32803
#define ID_PARA_LEFT 32804
#define ID_PARA_CENTER 32805
#define ID_PARA_RIGHT 32806
#define ID_PARA_JUSTIFY 32807
#define ID_INSERT_BULLET 32808
#define ID_FORMAT_PARAGRAPH 32809
#define ID_FORMAT_TABS 32810
#define ID_CHAR_COLOR 32811
#define ID_CHAR_COLOR_DROPDOWN 32725 // 65536 - ID_CHAR_COLOR
#define ID_FONT_GROW 32812
#define ID_FONT_SHRINK 32813
#define ID_CHAR_PLAIN 32814
// The format bar, a control bar whose id is also its View menu command.
#define ID_VIEW_FORMATBAR 59400
// The tenth identifier of the MDI client's window entries: "&Windows..." ends the Window menu.
#define ID_WINDOWS_DIALOG 65289
