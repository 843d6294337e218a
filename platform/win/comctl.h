// The common controls of the platform: the toolbar, the status bar and the tooltip window
// classes, their messages, styles, records and notifications, with the platform's values.
#pragma once

#include "platform/win/messages.h"
#include "platform/win/types.h"
#include "platform/win/comctl_treelist.h"

namespace pl {
// Registers "ToolbarWindow32", "msctls_statusbar32" and "tooltips_class32" (once; later calls do
// nothing). InitPlatform calls it; InitCommonControls(Ex) call it too.
void RegisterCommonControlClasses();
} // namespace pl

// ---- initialisation ---------------------------------------------------------------------------
typedef struct tagINITCOMMONCONTROLSEX {
    // The caller sets this to the size of the record before passing it on.
    DWORD dwSize;
    DWORD dwICC;
} INITCOMMONCONTROLSEX, *LPINITCOMMONCONTROLSEX;

#define ICC_LISTVIEW_CLASSES 0x00000001
#define ICC_TREEVIEW_CLASSES 0x00000002
#define ICC_BAR_CLASSES 0x00000004
#define ICC_TAB_CLASSES 0x00000008
// A mask of the low eight bits, so it includes the four classes above.
#define ICC_WIN95_CLASSES 0x000000FF

void InitCommonControls();
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce);

// ---- class names ------------------------------------------------------------------------------
#define TOOLBARCLASSNAMEA "ToolbarWindow32"
// The names without the A suffix are plain aliases here and in the rest of the header; there is no
// wide-character variant to choose.
#define TOOLBARCLASSNAME TOOLBARCLASSNAMEA
#define STATUSCLASSNAMEA "msctls_statusbar32"
#define STATUSCLASSNAME STATUSCLASSNAMEA
#define TOOLTIPS_CLASSA "tooltips_class32"
#define TOOLTIPS_CLASS TOOLTIPS_CLASSA

// ---- styles shared by the bars ----------------------------------------------------------------
#define CCS_TOP 0x00000001L
#define CCS_NOMOVEY 0x00000002L
// The low two bits form one value rather than two flags: 3 is CCS_TOP and CCS_NOMOVEY together.
// Mask with CCS_BOTTOM and compare, since testing the CCS_TOP bit alone also matches a bar at the
// bottom.
#define CCS_BOTTOM 0x00000003L
#define CCS_NORESIZE 0x00000004L
#define CCS_NOPARENTALIGN 0x00000008L
#define CCS_ADJUSTABLE 0x00000020L
#define CCS_NODIVIDER 0x00000040L
#define CCS_VERT 0x00000080L
// The vertical bit turns the three positions on their side: left is 0x81, right is 0x83 and
// NOMOVEX is 0x82. The same mask-and-compare rule applies.
#define CCS_LEFT (CCS_VERT | CCS_TOP)
#define CCS_RIGHT (CCS_VERT | CCS_BOTTOM)
#define CCS_NOMOVEX (CCS_VERT | CCS_NOMOVEY)

// Common notifications the bars send.
#define NM_TOOLTIPSCREATED (NM_FIRST - 19)

// =================================================================================================
// Toolbar
// =================================================================================================
#define TBSTATE_CHECKED 0x01
// States are separate bits in one byte and combine freely: an enabled, checked button has 0x05.
#define TBSTATE_PRESSED 0x02
#define TBSTATE_ENABLED 0x04
#define TBSTATE_HIDDEN 0x08
#define TBSTATE_INDETERMINATE 0x10
#define TBSTATE_WRAP 0x20
#define TBSTATE_ELLIPSES 0x40
#define TBSTATE_MARKED 0x80

// Button styles (the style byte of a button).
#define TBSTYLE_BUTTON 0x0000
#define TBSTYLE_SEP 0x0001
#define TBSTYLE_CHECK 0x0002
#define TBSTYLE_GROUP 0x0004
// Equals 0x0006, so a test for either the check or the group bit also matches a button of this
// style.
#define TBSTYLE_CHECKGROUP (TBSTYLE_GROUP | TBSTYLE_CHECK)
#define TBSTYLE_DROPDOWN 0x0008
#define TBSTYLE_AUTOSIZE 0x0010
#define TBSTYLE_NOPREFIX 0x0020
// A second set of names for the same bits; the two sets can be mixed within one style byte.
#define BTNS_BUTTON TBSTYLE_BUTTON
#define BTNS_SEP TBSTYLE_SEP
#define BTNS_CHECK TBSTYLE_CHECK
#define BTNS_GROUP TBSTYLE_GROUP
#define BTNS_CHECKGROUP TBSTYLE_CHECKGROUP
#define BTNS_DROPDOWN TBSTYLE_DROPDOWN
#define BTNS_AUTOSIZE TBSTYLE_AUTOSIZE
#define BTNS_NOPREFIX TBSTYLE_NOPREFIX
#define BTNS_SHOWTEXT 0x0040
// The highest bit that fits the one-byte fsStyle field. The toolbar's window styles start above it
// at 0x0100, so the two groups do not overlap even though they share the TBSTYLE_ prefix.
#define BTNS_WHOLEDROPDOWN 0x0080

// Window styles of the toolbar.
#define TBSTYLE_TOOLTIPS 0x0100
// These go into the window style beside the CCS_ bits, which lie in the low byte, so both can be
// set in one value.
#define TBSTYLE_WRAPABLE 0x0200
#define TBSTYLE_ALTDRAG 0x0400
#define TBSTYLE_FLAT 0x0800
#define TBSTYLE_LIST 0x1000
#define TBSTYLE_CUSTOMERASE 0x2000
#define TBSTYLE_REGISTERDROP 0x4000
#define TBSTYLE_TRANSPARENT 0x8000

// Extended styles (TB_SETEXTENDEDSTYLE).
#define TBSTYLE_EX_DRAWDDARROWS 0x00000001
// Extended styles are a separate word with numbering of its own: 0x08 is TBSTYLE_EX_MIXEDBUTTONS
// here but TBSTYLE_DROPDOWN in a button's style byte.
#define TBSTYLE_EX_MIXEDBUTTONS 0x00000008
#define TBSTYLE_EX_HIDECLIPPEDBUTTONS 0x00000010

// A button as the toolbar keeps it. The reserved bytes pad the record to the pointer-sized
// fields exactly as the platform lays it out (2 bytes on a 32-bit build, 6 on a 64-bit one).
typedef struct _TBBUTTON {
    int iBitmap;
    int idCommand;
    BYTE fsState;
    BYTE fsStyle;
    // Two 4-byte ints and two single bytes come to 10, so 6 more reach offset 16 on a 64-bit build
    // and 2 reach offset 12 on a 32-bit one.
    BYTE bReserved[sizeof(void*) == 8 ? 6 : 2];
    DWORD_PTR dwData;
    // Pointer-sized because on the platform it holds either a string index or a pointer to the
    // text.
    INT_PTR iString;
} TBBUTTON, *PTBBUTTON, *LPTBBUTTON;
typedef const TBBUTTON* LPCTBBUTTON;
static_assert(offsetof(TBBUTTON, fsState) == 8 && offsetof(TBBUTTON, fsStyle) == 9,
              "TBBUTTON: the state and style bytes follow the two ints");
// Works out as 2 * 8 + 0 = 16 with 8-byte pointers and 2 * 4 + 4 = 12 with 4-byte ones. A field
// added or resized ahead of dwData stops the build here.
static_assert(offsetof(TBBUTTON, dwData) == 2 * sizeof(void*) + (sizeof(void*) == 8 ? 0 : 4),
              "TBBUTTON: dwData follows the padding");

// On the platform nID is a resource id when hInst names a module and a bitmap handle when hInst is
// null, hence its pointer-sized type.
typedef struct tagTBADDBITMAP {
    HINSTANCE hInst;
    UINT_PTR nID;
} TBADDBITMAP, *LPTBADDBITMAP;

// These bits go into dwMask and say which fields of the button info record are to be read or
// filled; the other fields are not taken into account.
#define TBIF_IMAGE 0x00000001
#define TBIF_TEXT 0x00000002
#define TBIF_STATE 0x00000004
#define TBIF_STYLE 0x00000008
#define TBIF_LPARAM 0x00000010
#define TBIF_COMMAND 0x00000020
#define TBIF_SIZE 0x00000040
// Not a field bit: it makes the message's button number a position instead of a command id.
#define TBIF_BYINDEX 0x80000000

// cbSize and dwMask are set by the caller in both directions. For reading text, pszText points to
// the caller's own buffer and cchText gives its size.
typedef struct tagTBBUTTONINFOA {
    UINT cbSize;
    DWORD dwMask;
    int idCommand;
    int iImage;
    BYTE fsState;
    BYTE fsStyle;
    WORD cx;
    DWORD_PTR lParam;
    LPSTR pszText;
    int cchText;
} TBBUTTONINFOA, *LPTBBUTTONINFOA, TBBUTTONINFO, *LPTBBUTTONINFO;

// The header has to stay first, because a WM_NOTIFY handler receives a pointer to NMHDR and casts
// it to this record once it knows the code.
typedef struct tagNMTOOLBARA {
    NMHDR hdr;
    int iItem;
    TBBUTTON tbButton;
    int cchText;
    LPSTR pszText;
    RECT rcButton;
} NMTOOLBARA, *LPNMTOOLBARA, NMTOOLBAR, *LPNMTOOLBAR;

// TBN_HOTITEMCHANGE.
#define HICF_OTHER 0x00000000
#define HICF_MOUSE 0x00000001
#define HICF_ACCELERATOR 0x00000004
#define HICF_LEAVING 0x00000020
typedef struct tagNMTBHOTITEM {
    NMHDR hdr;
    int idOld;
    int idNew;
    DWORD dwFlags;
} NMTBHOTITEM, *LPNMTBHOTITEM;

// Numbers from WM_USER up are private to a window class: WM_USER + 1 is TB_ENABLEBUTTON here,
// SB_SETTEXTA for a status bar and TTM_ACTIVATE for a tooltip. A message sent to the wrong kind of
// window is therefore taken for another one.
#define TB_ENABLEBUTTON (WM_USER + 1)
#define TB_CHECKBUTTON (WM_USER + 2)
#define TB_PRESSBUTTON (WM_USER + 3)
#define TB_HIDEBUTTON (WM_USER + 4)
#define TB_INDETERMINATE (WM_USER + 5)
#define TB_MARKBUTTON (WM_USER + 6)
#define TB_ISBUTTONENABLED (WM_USER + 9)
#define TB_ISBUTTONCHECKED (WM_USER + 10)
#define TB_ISBUTTONPRESSED (WM_USER + 11)
#define TB_ISBUTTONHIDDEN (WM_USER + 12)
#define TB_ISBUTTONINDETERMINATE (WM_USER + 13)
#define TB_ISBUTTONHIGHLIGHTED (WM_USER + 14)
#define TB_SETSTATE (WM_USER + 17)
#define TB_GETSTATE (WM_USER + 18)
#define TB_ADDBITMAP (WM_USER + 19)
#define TB_ADDBUTTONSA (WM_USER + 20)
#define TB_INSERTBUTTONA (WM_USER + 21)
#define TB_DELETEBUTTON (WM_USER + 22)
#define TB_GETBUTTON (WM_USER + 23)
#define TB_BUTTONCOUNT (WM_USER + 24)
// Turns a command id into a position, negative when there is no such button. Messages that work by
// position, such as TB_GETITEMRECT, need this step first; the script's toolbar targets chain the
// two.
#define TB_COMMANDTOINDEX (WM_USER + 25)
#define TB_GETITEMRECT (WM_USER + 29)
// Tells the toolbar the size of the caller's TBBUTTON; on the platform it is sent before any
// buttons are added.
#define TB_BUTTONSTRUCTSIZE (WM_USER + 30)
#define TB_SETBUTTONSIZE (WM_USER + 31)
#define TB_SETBITMAPSIZE (WM_USER + 32)
#define TB_AUTOSIZE (WM_USER + 33)
#define TB_GETTOOLTIPS (WM_USER + 35)
#define TB_SETTOOLTIPS (WM_USER + 36)
#define TB_SETPARENT (WM_USER + 37)
#define TB_SETROWS (WM_USER + 39)
#define TB_GETROWS (WM_USER + 40)
#define TB_SETCMDID (WM_USER + 42)
#define TB_SETINDENT (WM_USER + 47)
#define TB_SETIMAGELIST (WM_USER + 48)
#define TB_GETIMAGELIST (WM_USER + 49)
#define TB_GETRECT (WM_USER + 51)
#define TB_SETSTYLE (WM_USER + 56)
#define TB_GETSTYLE (WM_USER + 57)
#define TB_GETBUTTONSIZE (WM_USER + 58)
#define TB_GETBUTTONINFOA (WM_USER + 65)
#define TB_SETBUTTONINFOA (WM_USER + 66)
#define TB_HITTEST (WM_USER + 69)
#define TB_GETHOTITEM (WM_USER + 71)
#define TB_SETHOTITEM (WM_USER + 72)
#define TB_SETEXTENDEDSTYLE (WM_USER + 84)
#define TB_GETEXTENDEDSTYLE (WM_USER + 85)
#define TB_ADDBUTTONS TB_ADDBUTTONSA
#define TB_INSERTBUTTON TB_INSERTBUTTONA
#define TB_GETBUTTONINFO TB_GETBUTTONINFOA
#define TB_SETBUTTONINFO TB_SETBUTTONINFOA
// With WM_USER at 1024 the offsets 23, 24, 29, 49 and 71 give these numbers. The check guards
// against a changed base or a mistyped offset.
static_assert(TB_GETBUTTON == 1047 && TB_BUTTONCOUNT == 1048 && TB_GETITEMRECT == 1053 &&
                  TB_GETIMAGELIST == 1073 && TB_GETHOTITEM == 1095,
              "toolbar message values");

// Notification codes count down from their base, so each control has its own range below its FIRST
// value. The gaps in the numbering are part of the platform's values and must not be closed up.
#define TBN_GETBUTTONINFOA (TBN_FIRST - 0)
#define TBN_BEGINDRAG (TBN_FIRST - 1)
#define TBN_ENDDRAG (TBN_FIRST - 2)
#define TBN_BEGINADJUST (TBN_FIRST - 3)
#define TBN_ENDADJUST (TBN_FIRST - 4)
#define TBN_RESET (TBN_FIRST - 5)
#define TBN_QUERYINSERT (TBN_FIRST - 6)
#define TBN_QUERYDELETE (TBN_FIRST - 7)
#define TBN_TOOLBARCHANGE (TBN_FIRST - 8)
#define TBN_CUSTHELP (TBN_FIRST - 9)
#define TBN_DROPDOWN (TBN_FIRST - 10)
#define TBN_HOTITEMCHANGE (TBN_FIRST - 13)
#define TBN_DELETINGBUTTON (TBN_FIRST - 15)

// Answers to TBN_DROPDOWN.
#define TBDDRET_DEFAULT 0
#define TBDDRET_NODEFAULT 1
#define TBDDRET_TREATPRESSED 2

// =================================================================================================
// Status bar
// =================================================================================================
#define SBARS_SIZEGRIP 0x0100
#define SBARS_TOOLTIPS 0x0800
// Shares its value with SBARS_TOOLTIPS, a window style, and with SBT_NOTABPARSING, a drawing type
// for a part's text; the place where the number is used decides its meaning.
#define SBT_TOOLTIPS 0x0800

// Drawing types start above the low byte because SB_SETTEXT packs them with the part number in one
// parameter: part 2 with SBT_POPOUT is 0x0202.
#define SBT_NOBORDERS 0x0100
#define SBT_POPOUT 0x0200
#define SBT_RTLREADING 0x0400
#define SBT_NOTABPARSING 0x0800
#define SBT_OWNERDRAW 0x1000

// Stands in for a part number to address the text of simple mode, and so cannot be the number of
// an ordinary part.
#define SB_SIMPLEID 0x00FF

#define SB_SETTEXTA (WM_USER + 1)
#define SB_GETTEXTA (WM_USER + 2)
#define SB_GETTEXTLENGTHA (WM_USER + 3)
#define SB_SETPARTS (WM_USER + 4)
#define SB_GETPARTS (WM_USER + 6)
#define SB_GETBORDERS (WM_USER + 7)
#define SB_SETMINHEIGHT (WM_USER + 8)
#define SB_SIMPLE (WM_USER + 9)
#define SB_GETRECT (WM_USER + 10)
#define SB_ISSIMPLE (WM_USER + 14)
#define SB_SETICON (WM_USER + 15)
#define SB_GETICON (WM_USER + 20)
#define SB_SETTEXT SB_SETTEXTA
#define SB_GETTEXT SB_GETTEXTA
#define SB_GETTEXTLENGTH SB_GETTEXTLENGTHA
// 0x0400 + 8, checked at build time like the toolbar values.
static_assert(SB_SETMINHEIGHT == 0x0408, "status bar message values");

#define SBN_SIMPLEMODECHANGE (SBN_FIRST - 0)

// =================================================================================================
// Tooltips
// =================================================================================================
#define TTS_ALWAYSTIP 0x01
#define TTS_NOPREFIX 0x02
#define TTS_NOANIMATE 0x10
#define TTS_NOFADE 0x20
#define TTS_BALLOON 0x40

// Says that uId holds a window handle instead of a number chosen by the caller, which is why uId
// is pointer-sized.
#define TTF_IDISHWND 0x0001
#define TTF_CENTERTIP 0x0002
#define TTF_RTLREADING 0x0004
#define TTF_SUBCLASS 0x0010
#define TTF_TRACK 0x0020
#define TTF_ABSOLUTE 0x0080
#define TTF_TRANSPARENT 0x0100
#define TTF_DI_SETITEM 0x8000

#define TTDT_AUTOMATIC 0
#define TTDT_RESHOW 1
#define TTDT_AUTOPOP 2
#define TTDT_INITIAL 3

// A marker with all bits set, meaning that the text is asked for through TTN_GETDISPINFO when
// needed. Compare against it before reading the text, as it points to no string. The INT_PTR cast
// widens -1 to pointer size first.
#define LPSTR_TEXTCALLBACKA ((LPSTR)(INT_PTR)-1)
#define LPSTR_TEXTCALLBACK LPSTR_TEXTCALLBACKA

// cbSize tells how much of the record the caller really has, so it must be checked before the last
// two fields are touched.
typedef struct tagTOOLINFOA {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    LPSTR lpszText;
    LPARAM lParam;
    void* lpReserved;
} TTTOOLINFOA, *LPTTTOOLINFOA, TOOLINFOA, *LPTOOLINFOA, TOOLINFO, *LPTOOLINFO;
// Records of the older sizes are accepted: without lParam (first size) and without lpReserved.
#define TTTOOLINFOA_V1_SIZE offsetof(TTTOOLINFOA, lParam)
// With 8-byte pointers and a 16-byte RECT, the first size is 56, this one 64 and the full record
// 72. New fields can only go at the end, or both older sizes would shift.
#define TTTOOLINFOA_V2_SIZE offsetof(TTTOOLINFOA, lpReserved)

typedef struct tagTTHITTESTINFOA {
    HWND hwnd;
    POINT pt;
    // This nested record carries its own cbSize, which the caller fills in before a hit test.
    TTTOOLINFOA ti;
} TTHITTESTINFOA, *LPTTHITTESTINFOA, TTHITTESTINFO, *LPTTHITTESTINFO;

typedef struct tagNMTTDISPINFOA {
    NMHDR hdr;
    LPSTR lpszText;
    // Room for 79 characters and the terminating zero. A longer text goes through lpszText,
    // pointing to storage that outlives the handler's return.
    char szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
} NMTTDISPINFOA, *LPNMTTDISPINFOA, NMTTDISPINFO, *LPNMTTDISPINFO;
typedef NMTTDISPINFOA TOOLTIPTEXTA, TOOLTIPTEXT, *LPTOOLTIPTEXTA, *LPTOOLTIPTEXT;

#define TTM_ACTIVATE (WM_USER + 1)
#define TTM_SETDELAYTIME (WM_USER + 3)
#define TTM_ADDTOOLA (WM_USER + 4)
#define TTM_DELTOOLA (WM_USER + 5)
#define TTM_NEWTOOLRECTA (WM_USER + 6)
// Passes mouse messages to the tooltip by hand, for tools registered without TTF_SUBCLASS.
#define TTM_RELAYEVENT (WM_USER + 7)
#define TTM_GETTOOLINFOA (WM_USER + 8)
#define TTM_SETTOOLINFOA (WM_USER + 9)
#define TTM_HITTESTA (WM_USER + 10)
#define TTM_GETTEXTA (WM_USER + 11)
#define TTM_UPDATETIPTEXTA (WM_USER + 12)
#define TTM_GETTOOLCOUNT (WM_USER + 13)
#define TTM_ENUMTOOLSA (WM_USER + 14)
#define TTM_GETCURRENTTOOLA (WM_USER + 15)
#define TTM_WINDOWFROMPOINT (WM_USER + 16)
#define TTM_GETDELAYTIME (WM_USER + 21)
#define TTM_SETMAXTIPWIDTH (WM_USER + 24)
#define TTM_GETMAXTIPWIDTH (WM_USER + 25)
#define TTM_POP (WM_USER + 28)
#define TTM_UPDATE (WM_USER + 29)
#define TTM_ADDTOOL TTM_ADDTOOLA
#define TTM_DELTOOL TTM_DELTOOLA
#define TTM_NEWTOOLRECT TTM_NEWTOOLRECTA
#define TTM_GETTOOLINFO TTM_GETTOOLINFOA
#define TTM_SETTOOLINFO TTM_SETTOOLINFOA
#define TTM_HITTEST TTM_HITTESTA
#define TTM_GETTEXT TTM_GETTEXTA
#define TTM_UPDATETIPTEXT TTM_UPDATETIPTEXTA
#define TTM_ENUMTOOLS TTM_ENUMTOOLSA
#define TTM_GETCURRENTTOOL TTM_GETCURRENTTOOLA

#define TTN_GETDISPINFOA (TTN_FIRST - 0)
#define TTN_SHOW (TTN_FIRST - 1)
#define TTN_POP (TTN_FIRST - 2)
#define TTN_GETDISPINFO TTN_GETDISPINFOA
// An older name for the same code, so one switch cannot have a case for both.
#define TTN_NEEDTEXTA TTN_GETDISPINFOA
#define TTN_NEEDTEXT TTN_NEEDTEXTA
