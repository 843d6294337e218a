// The framework's standard command, string and window identifiers, shared by resource scripts
// and the framework's code. Also brings the style, key and resource constants scripts use.
#pragma once

#include "platform/win/accel.h"
#include "platform/win/resources.h"
#include "platform/win/styles.h"

// ---- commands: File -------------------------------------------------------------------------
#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101
#define ID_FILE_CLOSE 0xE102
#define ID_FILE_SAVE 0xE103
#define ID_FILE_SAVE_AS 0xE104
// The print and page setup ids sit between Save As and Print in one unbroken run, 0xE100 to
// 0xE109. Command ids have to fit in 16 bits, because WM_COMMAND carries them in the low word of
// wParam.
#define ID_FILE_PAGE_SETUP 0xE105
#define ID_FILE_PRINT_SETUP 0xE106
#define ID_FILE_PRINT 0xE107
#define ID_FILE_PRINT_DIRECT 0xE108
#define ID_FILE_PRINT_PREVIEW 0xE109
// The sixteen recent-file ids must stay consecutive, so that an entry's index is its id minus
// ID_FILE_MRU_FILE1: 0xE112 is index 2, the third file.
#define ID_FILE_MRU_FILE1 0xE110
#define ID_FILE_MRU_FILE2 0xE111
#define ID_FILE_MRU_FILE3 0xE112
#define ID_FILE_MRU_FILE4 0xE113
#define ID_FILE_MRU_FILE5 0xE114
#define ID_FILE_MRU_FILE6 0xE115
#define ID_FILE_MRU_FILE7 0xE116
#define ID_FILE_MRU_FILE8 0xE117
#define ID_FILE_MRU_FILE9 0xE118
#define ID_FILE_MRU_FILE10 0xE119
#define ID_FILE_MRU_FILE11 0xE11A
#define ID_FILE_MRU_FILE12 0xE11B
#define ID_FILE_MRU_FILE13 0xE11C
#define ID_FILE_MRU_FILE14 0xE11D
#define ID_FILE_MRU_FILE15 0xE11E
#define ID_FILE_MRU_FILE16 0xE11F
// Aliases for the two ends of the recent-file run, both inclusive: 0xE11F - 0xE110 + 1 gives 16
// entries. A longer list would have to move ID_FILE_MRU_LAST and still end below ID_EDIT_CLEAR at
// 0xE120.
#define ID_FILE_MRU_FIRST ID_FILE_MRU_FILE1
#define ID_FILE_MRU_LAST ID_FILE_MRU_FILE16

// ---- commands: Edit -------------------------------------------------------------------------
#define ID_EDIT_CLEAR 0xE120
#define ID_EDIT_CLEAR_ALL 0xE121
#define ID_EDIT_COPY 0xE122
#define ID_EDIT_CUT 0xE123
#define ID_EDIT_FIND 0xE124
#define ID_EDIT_PASTE 0xE125
#define ID_EDIT_PASTE_LINK 0xE126
#define ID_EDIT_PASTE_SPECIAL 0xE127
#define ID_EDIT_REPEAT 0xE128
#define ID_EDIT_REPLACE 0xE129
#define ID_EDIT_SELECT_ALL 0xE12A
#define ID_EDIT_UNDO 0xE12B
#define ID_EDIT_REDO 0xE12C

// ---- commands: Window, application, panes ---------------------------------------------------
#define ID_WINDOW_NEW 0xE130
#define ID_WINDOW_ARRANGE 0xE131
#define ID_WINDOW_CASCADE 0xE132
#define ID_WINDOW_TILE_HORZ 0xE133
#define ID_WINDOW_TILE_VERT 0xE134
#define ID_WINDOW_SPLIT 0xE135
#define ID_APP_ABOUT 0xE140
#define ID_APP_EXIT 0xE141
#define ID_NEXT_PANE 0xE150
#define ID_PREV_PANE 0xE151

// ---- commands: OLE ------------------------------------------------------------------------
#define ID_OLE_INSERT_NEW 0xE200
#define ID_OLE_EDIT_LINKS 0xE201
#define ID_OLE_EDIT_CONVERT 0xE202
#define ID_OLE_EDIT_CHANGE_ICON 0xE203
#define ID_OLE_EDIT_PROPERTIES 0xE204
// An inclusive range of 16 ids for an object's verbs; verb n maps to 0xE210 + n, so n runs from 0
// to 15.
#define ID_OLE_VERB_FIRST 0xE210
#define ID_OLE_VERB_LAST 0xE21F

// ---- commands: the print preview's bar ------------------------------------------------------
#define AFX_ID_PREVIEW_CLOSE 0xE300
#define AFX_ID_PREVIEW_NUMPAGE 0xE301
#define AFX_ID_PREVIEW_NEXT 0xE302
#define AFX_ID_PREVIEW_PREV 0xE303
#define AFX_ID_PREVIEW_PRINT 0xE304
#define AFX_ID_PREVIEW_ZOOMIN 0xE305
#define AFX_ID_PREVIEW_ZOOMOUT 0xE306

// ---- commands: View and status-bar indicators ------------------------------------------------
#define ID_SEPARATOR 0
// These ids name status-bar panes, and in the framework's convention the same number is also the
// id of the string a pane shows.
#define ID_INDICATOR_EXT 0xE700
#define ID_INDICATOR_CAPS 0xE701
#define ID_INDICATOR_NUM 0xE702
#define ID_INDICATOR_SCRL 0xE703
#define ID_INDICATOR_OVR 0xE704
#define ID_INDICATOR_REC 0xE705
// The same value as AFX_IDW_TOOLBAR, as ID_VIEW_STATUS_BAR is the same as AFX_IDW_STATUS_BAR. The
// framework's show/hide command finds its bar by using the command id as a window id, so each pair
// must change together.
#define ID_VIEW_TOOLBAR 0xE800
#define ID_VIEW_STATUS_BAR 0xE801

// ---- MDI window entries ----------------------------------------------------------------------
// The MDI client numbers the Window menu's document entries from here upwards.
#define AFX_IDM_FIRST_MDICHILD 0xFF00

// ---- control-bar window identifiers ----------------------------------------------------------
#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_CONTROLBAR_LAST 0xE8FF
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801
// The four docking sides are consecutive, in the order top, left, right, bottom, and the floating
// one follows; all five lie inside the control-bar range.
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#define AFX_IDW_DOCKBAR_FLOAT 0xE81F
// Room for 256 panes. AFX_IDW_PANE_SAVE lies outside this range, so a pane set aside cannot be
// taken for one in use.
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_PANE_LAST 0xE9FF
#define AFX_IDW_PANE_SAVE 0xEA21 // the pane's id while print preview takes its place
#define AFX_IDW_PREVIEW_BAR 0xE805

// ---- strings ------------------------------------------------------------------------------
#define AFX_IDS_APP_TITLE 0xE000
#define AFX_IDS_IDLEMESSAGE 0xE001
#define AFX_IDS_HELPMODEMESSAGE 0xE002
// The system-menu prompts follow the SC_ command values: the id is 0xEF00 + (SC_ value - 0xF000) /
// 16. SC_CLOSE, 0xF060, gives 0xEF06 and SC_RESTORE, 0xF120, gives 0xEF12, which is why the
// numbers jump between those two.
#define AFX_IDS_SCSIZE 0xEF00
#define AFX_IDS_SCMOVE 0xEF01
#define AFX_IDS_SCMINIMIZE 0xEF02
#define AFX_IDS_SCMAXIMIZE 0xEF03
#define AFX_IDS_SCNEXTWINDOW 0xEF04
#define AFX_IDS_SCPREVWINDOW 0xEF05
#define AFX_IDS_SCCLOSE 0xEF06
#define AFX_IDS_SCRESTORE 0xEF12
#define AFX_IDS_SCTASKLIST 0xEF13
#define AFX_IDS_MDICHILD 0xEF1F
#define AFX_IDS_PREVIEW_CLOSE 0xF005
