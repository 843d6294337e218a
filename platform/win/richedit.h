// The rich-edit window class ("RichEdit20A", "RICHEDIT"): its records (selections, streams,
// character and paragraph formats, find, printing) and the constants its messages take.
#pragma once

#include "platform/win/messages.h"
#include "platform/win/types.h"

#define RICHEDIT_CLASSA "RichEdit20A"
#define RICHEDIT_CLASS RICHEDIT_CLASSA
#define RICHEDIT_CLASS10A "RICHEDIT"

// Styles of the rich-edit class (beside the edit control's ES_ styles).
#define ES_SAVESEL 0x00008000L
#define ES_SUNKEN 0x00004000L
#define ES_DISABLENOSCROLL 0x00002000L
#define ES_SELECTIONBAR 0x01000000L
#define ES_NOOLEDRAGDROP 0x00000008L

// Messages beyond the edit control's and the first rich-edit set (messages.h).
#define EM_GETTEXTEX (WM_USER + 94)
#define EM_GETTEXTLENGTHEX (WM_USER + 95)
#define EM_SETTEXTEX (WM_USER + 97)
#define EM_GETSCROLLPOS (WM_USER + 221) // lParam: POINT* receiving the document's offset
#define EM_SETSCROLLPOS (WM_USER + 222)
// This platform's own: the window shows the text of another rich-edit window (lParam: its HWND)
// from now on, the two sharing one document with its undo history and modified flag, each with
// its own selection, scrolling and layout; its own text is dropped. TRUE when done.
#define EM_SHARETEXT (WM_USER + 0x700)
// This platform's own: how many rich-edit windows show this window's text, itself included.
#define EM_GETSHARECOUNT (WM_USER + 0x701)

// ---- selections and ranges ---------------------------------------------------------------------
typedef struct _charrange {
    LONG cpMin;
    LONG cpMax;
} CHARRANGE;

typedef struct _textrange {
    CHARRANGE chrg;
    LPSTR lpstrText; // receives the text and a terminator; must hold the range
} TEXTRANGEA, TEXTRANGE;

typedef struct _selchange {
    NMHDR nmhdr;
    CHARRANGE chrg;
    WORD seltyp;
} SELCHANGE;

#define SEL_EMPTY 0x0000
#define SEL_TEXT 0x0001
#define SEL_OBJECT 0x0002
#define SEL_MULTICHAR 0x0004
#define SEL_MULTIOBJECT 0x0008

#ifndef POINTL_DEFINED
#define POINTL_DEFINED
typedef struct _POINTL {
    LONG x;
    LONG y;
} POINTL, *PPOINTL;
#endif

// ---- streams ------------------------------------------------------------------------------------
typedef DWORD(CALLBACK* EDITSTREAMCALLBACK)(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb);

typedef struct _editstream {
    DWORD_PTR dwCookie;
    DWORD dwError; // the callback's non-zero answer, or a reading error
    EDITSTREAMCALLBACK pfnCallback;
} EDITSTREAM;

#define SF_TEXT 0x0001
#define SF_RTF 0x0002
#define SF_RTFNOOBJS 0x0003
#define SF_TEXTIZED 0x0004
#define SF_UNICODE 0x0010
#define SF_USECODEPAGE 0x0020
#define SFF_PLAINRTF 0x4000
#define SFF_SELECTION 0x8000

// ---- setting and getting the whole text ---------------------------------------------------------
typedef struct _settextex {
    DWORD flags;
    UINT codepage;
} SETTEXTEX;
#define ST_DEFAULT 0
#define ST_KEEPUNDO 1
#define ST_SELECTION 2

typedef struct _gettextex {
    DWORD cb;
    DWORD flags;
    UINT codepage;
    LPCSTR lpDefaultChar;
    BOOL* lpUsedDefChar;
} GETTEXTEX;
#define GT_DEFAULT 0
#define GT_USECRLF 1
#define GT_SELECTION 2

typedef struct _gettextlengthex {
    DWORD flags;
    UINT codepage;
} GETTEXTLENGTHEX;
#define GTL_DEFAULT 0
#define GTL_USECRLF 1
#define GTL_PRECISE 2
#define GTL_CLOSE 4
#define GTL_NUMCHARS 8
#define GTL_NUMBYTES 16

// ---- find ---------------------------------------------------------------------------------------
#ifndef FR_DOWN
#define FR_DOWN 0x00000001
#define FR_WHOLEWORD 0x00000002
#define FR_MATCHCASE 0x00000004
#endif

typedef struct _findtext {
    CHARRANGE chrg;
    LPCSTR lpstrText;
} FINDTEXTA, FINDTEXT;

typedef struct _findtextex {
    CHARRANGE chrg;
    LPCSTR lpstrText;
    CHARRANGE chrgText; // receives the match, or -1, -1
} FINDTEXTEXA, FINDTEXTEX;

// ---- character formats --------------------------------------------------------------------------
typedef struct _charformat {
    UINT cbSize;
    DWORD dwMask;
    DWORD dwEffects;
    LONG yHeight; // twips
    LONG yOffset; // twips, positive raises
    COLORREF crTextColor;
    BYTE bCharSet;
    BYTE bPitchAndFamily;
    char szFaceName[LF_FACESIZE];
} CHARFORMATA, CHARFORMAT;

typedef struct _charformat2 {
    UINT cbSize;
    DWORD dwMask;
    DWORD dwEffects;
    LONG yHeight;
    LONG yOffset;
    COLORREF crTextColor;
    BYTE bCharSet;
    BYTE bPitchAndFamily;
    char szFaceName[LF_FACESIZE];
    WORD wWeight;
    SHORT sSpacing;
    COLORREF crBackColor;
    DWORD lcid;
    DWORD dwReserved;
    SHORT sStyle;
    WORD wKerning;
    BYTE bUnderlineType;
    BYTE bAnimation;
    BYTE bRevAuthor;
    BYTE bReserved1;
} CHARFORMAT2A, CHARFORMAT2;

#define CFM_BOLD 0x00000001
#define CFM_ITALIC 0x00000002
#define CFM_UNDERLINE 0x00000004
#define CFM_STRIKEOUT 0x00000008
#define CFM_PROTECTED 0x00000010
#define CFM_LINK 0x00000020
#define CFM_HIDDEN 0x00000100
#define CFM_SUPERSCRIPT 0x00030000
#define CFM_SUBSCRIPT 0x00030000
#define CFM_WEIGHT 0x00400000
#define CFM_UNDERLINETYPE 0x00800000
#define CFM_LCID 0x02000000
#define CFM_BACKCOLOR 0x04000000
#define CFM_CHARSET 0x08000000
#define CFM_OFFSET 0x10000000
#define CFM_FACE 0x20000000
#define CFM_COLOR 0x40000000
#define CFM_SIZE 0x80000000
#define CFM_EFFECTS                                                                                \
    (CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_COLOR | CFM_STRIKEOUT | CFM_PROTECTED | CFM_LINK)

#define CFE_BOLD 0x00000001
#define CFE_ITALIC 0x00000002
#define CFE_UNDERLINE 0x00000004
#define CFE_STRIKEOUT 0x00000008
#define CFE_PROTECTED 0x00000010
#define CFE_LINK 0x00000020
#define CFE_HIDDEN 0x00000100
#define CFE_SUBSCRIPT 0x00010000
#define CFE_SUPERSCRIPT 0x00020000
#define CFE_AUTOBACKCOLOR CFM_BACKCOLOR
#define CFE_AUTOCOLOR 0x40000000

#define CFU_UNDERLINENONE 0
#define CFU_UNDERLINE 1
#define CFU_UNDERLINEWORD 2
#define CFU_UNDERLINEDOUBLE 3
#define CFU_UNDERLINEDOTTED 4
#define CFU_UNDERLINEDASH 5
#define CFU_UNDERLINEWAVE 8
#define CFU_UNDERLINETHICK 9

#define SCF_DEFAULT 0x0000
#define SCF_SELECTION 0x0001
#define SCF_WORD 0x0002
#define SCF_ALL 0x0004

// ---- paragraph formats --------------------------------------------------------------------------
#define MAX_TAB_STOPS 32

typedef struct _paraformat {
    UINT cbSize;
    DWORD dwMask;
    WORD wNumbering;
    WORD wEffects;
    LONG dxStartIndent; // twips: the first line's indent
    LONG dxRightIndent;
    LONG dxOffset; // the other lines' indent relative to the first line's
    WORD wAlignment;
    SHORT cTabCount;
    LONG rgxTabs[MAX_TAB_STOPS]; // position in the low 24 bits, kind and leader above
} PARAFORMAT;

typedef struct _paraformat2 {
    UINT cbSize;
    DWORD dwMask;
    WORD wNumbering;
    WORD wEffects;
    LONG dxStartIndent;
    LONG dxRightIndent;
    LONG dxOffset;
    WORD wAlignment;
    SHORT cTabCount;
    LONG rgxTabs[MAX_TAB_STOPS];
    LONG dySpaceBefore;
    LONG dySpaceAfter;
    LONG dyLineSpacing;
    SHORT sStyle;
    BYTE bLineSpacingRule;
    BYTE bOutlineLevel;
    WORD wShadingWeight;
    WORD wShadingStyle;
    WORD wNumberingStart;
    WORD wNumberingStyle;
    WORD wNumberingTab;
    WORD wBorderSpace;
    WORD wBorderWidth;
    WORD wBorders;
} PARAFORMAT2;

#define PFM_STARTINDENT 0x00000001
#define PFM_RIGHTINDENT 0x00000002
#define PFM_OFFSET 0x00000004
#define PFM_ALIGNMENT 0x00000008
#define PFM_TABSTOPS 0x00000010
#define PFM_NUMBERING 0x00000020
#define PFM_SPACEBEFORE 0x00000040
#define PFM_SPACEAFTER 0x00000080
#define PFM_LINESPACING 0x00000100
#define PFM_OFFSETINDENT 0x80000000

#define PFA_LEFT 1
#define PFA_RIGHT 2
#define PFA_CENTER 3
#define PFA_JUSTIFY 4

// ---- printing -----------------------------------------------------------------------------------
typedef struct _formatrange {
    HDC hdc;       // where to draw
    HDC hdcTarget; // what to measure for (the same device when NULL)
    RECT rc;       // twips on hdc: the area to fill
    RECT rcPage;   // twips: the whole page
    CHARRANGE chrg;
} FORMATRANGE;

namespace pl {
// Registers "RichEdit20A" and "RICHEDIT"; InitPlatform calls it.
void RegisterRichEditClass();
} // namespace pl
