// The drawing API of the platform: objects (pens, brushes, fonts, bitmaps, regions, icons),
// device contexts, lines, fills, block transfers, text, the classic painters and image lists.
#pragma once

#include "platform/win/types.h"
#include "platform/win/gdi/syscolors.h"

// ---- object types and stock objects ------------------------------------------------------------
#define OBJ_PEN 1
// GetObjectType answers with these codes, and GetCurrentObject takes one to choose which selected
// object to report. They begin at 1, so 0 is free to mean failure.
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_METADC 4
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_METAFILE 9
#define OBJ_MEMDC 10
#define OBJ_EXTPEN 11
#define OBJ_ENHMETADC 12
#define OBJ_ENHMETAFILE 13
#define OBJ_COLORSPACE 14

// Indexes for GetStockObject. Stock objects belong to the system and are shared, so callers need
// not delete them. The numbering skips 9, so a loop over the range must expect a failed lookup
// there.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17

// ---- pens and brushes -------------------------------------------------------------------------
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define PS_USERSTYLE 7
#define PS_ALTERNATE 8
// Cuts the line style out of a pen style word. The styles above run from 0 to 8, which four bits
// hold; they are numbers, so compare the masked value rather than testing single bits.
#define PS_STYLE_MASK 0x0000000F

// The brush style decides how the rest of a LOGBRUSH is read: lbHatch is an HS_ value for
// BS_HATCHED, a bitmap handle for BS_PATTERN, and ignored for BS_SOLID.
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3
#define BS_INDEXED 4
#define BS_DIBPATTERN 5
#define BS_DIBPATTERNPT 6
#define BS_PATTERN8X8 7

#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

// ---- mixing, background and mapping modes -----------------------------------------------------
#define R2_BLACK 1
// Each mode less one is a four-bit truth table, with the bit number being pen * 2 + destination.
// R2_COPYPEN is 13, so 12 or binary 1100: set where the pen bit is 1. R2_XORPEN is 7, so 6 or
// binary 0110: set where pen and destination differ.
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

#define TRANSPARENT 1
#define OPAQUE 2

// MM_LOMETRIC to MM_TWIPS have fixed physical scales with y growing upwards, unlike MM_TEXT, where
// it grows downwards. The last two modes take their scale from the window and viewport extents.
#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

// The polygon fill modes differ where an outline crosses itself. In a five-pointed star drawn with
// one stroke, the centre is enclosed twice: ALTERNATE leaves it empty because 2 is even, while
// WINDING fills it because the count is not zero.
#define ALTERNATE 1
#define WINDING 2

#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR
#define STRETCH_HALFTONE HALFTONE

// ---- raster operations ------------------------------------------------------------------------
#define SRCCOPY 0x00CC0020
// Bits 16 to 23 of a raster operation are its truth table, found by applying the operation to F0
// for the pattern, CC for the source and AA for the destination. SRCPAINT is CC | AA = EE, SRCAND
// is CC & AA = 88, and SRCINVERT is CC ^ AA = 66.
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define SRCERASE 0x00440328
#define NOTSRCCOPY 0x00330008
#define NOTSRCERASE 0x001100A6
#define MERGECOPY 0x00C000CA
#define MERGEPAINT 0x00BB0226
#define PATCOPY 0x00F00021
// PATPAINT needs a source despite its name: F0 | ~CC | AA gives FB. PATCOPY (F0), PATINVERT (F0 ^
// AA = 5A), DSTINVERT (55), BLACKNESS and WHITENESS do without one, so they suit PatBlt.
#define PATPAINT 0x00FB0A09
#define PATINVERT 0x005A0049
#define DSTINVERT 0x00550009
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062
// This and CAPTUREBLT are flags added to an operation, so mask them off before comparing: SRCCOPY
// | CAPTUREBLT is 0x40CC0020, which does not equal SRCCOPY.
#define NOMIRRORBITMAP 0x80000000
#define CAPTUREBLT 0x40000000

// ---- regions ----------------------------------------------------------------------------------
#define ERROR 0
// Region and clipping calls that return int report the shape of the result with these codes. An
// empty result is 1, a success, so a test for nonzero detects failure and not emptiness.
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR ERROR

#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
// The one mode where the order of the sources matters: the result is the first region less the
// second.
#define RGN_DIFF 4
#define RGN_COPY 5
#define RGN_MIN RGN_AND
#define RGN_MAX RGN_COPY

// ---- fonts ------------------------------------------------------------------------------------
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
// Names that share a weight are synonyms, so a switch cannot have both FW_EXTRALIGHT and
// FW_ULTRALIGHT as cases.
#define FW_ULTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_DEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_ULTRABOLD 800
#define FW_HEAVY 900
#define FW_BLACK 900

#define ANSI_CHARSET 0
// The default is 1 and not 0, so a LOGFONT cleared to zeros asks for ANSI_CHARSET rather than
// leaving the character set open.
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define SHIFTJIS_CHARSET 128
#define HANGUL_CHARSET 129
#define GB2312_CHARSET 134
#define CHINESEBIG5_CHARSET 136
#define OEM_CHARSET 255
#define JOHAB_CHARSET 130
#define HEBREW_CHARSET 177
#define ARABIC_CHARSET 178
#define GREEK_CHARSET 161
#define TURKISH_CHARSET 162
#define VIETNAMESE_CHARSET 163
#define THAI_CHARSET 222
#define EASTEUROPE_CHARSET 238
#define RUSSIAN_CHARSET 204
#define MAC_CHARSET 77
#define BALTIC_CHARSET 186

#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define OUT_TT_PRECIS 4
#define OUT_DEVICE_PRECIS 5
#define OUT_RASTER_PRECIS 6
#define OUT_TT_ONLY_PRECIS 7
#define OUT_OUTLINE_PRECIS 8

#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2

#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5

#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
// The family sits in the high four bits and the pitch in the low two, so both share one byte:
// FF_MODERN | FIXED_PITCH is 0x31.
#define FF_DONTCARE (0 << 4)
#define FF_ROMAN (1 << 4)
#define FF_SWISS (2 << 4)
#define FF_MODERN (3 << 4)
#define FF_SCRIPT (4 << 4)
#define FF_DECORATIVE (5 << 4)

// TEXTMETRIC tmPitchAndFamily bits.
#define TMPF_FIXED_PITCH 0x01
// By GDI convention the TMPF_FIXED_PITCH bit works against its name: it is set for a
// variable-pitch font and clear for a fixed-pitch one.
#define TMPF_VECTOR 0x02
#define TMPF_DEVICE 0x08
#define TMPF_TRUETYPE 0x04

// ---- text output ------------------------------------------------------------------------------
#define TA_NOUPDATECP 0
// With this flag, text output ignores the x and y passed in, starts at the current position and
// moves that position past the text.
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
// TA_CENTER contains the TA_RIGHT bit, as TA_BASELINE (24) contains TA_BOTTOM (8). Mask before
// comparing: (align & TA_CENTER) == TA_RIGHT is true for right alignment, while align & TA_RIGHT
// is also nonzero for centred text.
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define TA_RTLREADING 256
// Where long has 64 bits this is 4294967295, so it equals an unsigned 32-bit failure value but not
// an int that holds -1.
#define GDI_ERROR 0xFFFFFFFFL

// Fills the rectangle with the background colour even when the background mode is TRANSPARENT.
// With an empty string, ExtTextOut thus becomes a plain rectangle fill.
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
#define ETO_GLYPH_INDEX 0x0010
#define ETO_RTLREADING 0x0080
#define ETO_IGNORELANGUAGE 0x1000

#define DT_TOP 0x00000000
// Left and top are zero, so they cannot be tested as bits; they hold when the centre, right and
// bottom flags are absent. DT_VCENTER and DT_BOTTOM take effect together with DT_SINGLELINE.
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
// With DT_TABSTOP, bits 8 to 15 of the format hold the tab width in characters, and these are the
// bits of DT_NOCLIP to DT_END_ELLIPSIS. A width of 4 is 0x0400, the same bit as DT_CALCRECT, so
// the two uses cannot be mixed.
#define DT_TABSTOP 0x00000080
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_INTERNAL 0x00001000
#define DT_EDITCONTROL 0x00002000
#define DT_PATH_ELLIPSIS 0x00004000
#define DT_END_ELLIPSIS 0x00008000
#define DT_MODIFYSTRING 0x00010000
#define DT_RTLREADING 0x00020000
#define DT_WORD_ELLIPSIS 0x00040000
#define DT_NOFULLWIDTHCHARBREAK 0x00080000
#define DT_HIDEPREFIX 0x00100000
#define DT_PREFIXONLY 0x00200000

// ---- device capabilities ----------------------------------------------------------------------
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMFONTS 22
#define NUMCOLORS 24
#define ASPECTX 40
#define ASPECTY 42
#define ASPECTXY 44
#define RASTERCAPS 38
#define LOGPIXELSX 88
// Pixels per logical inch turn a point size into a font height: 10 points at 96 is 10 * 96 / 72,
// about 13, passed as -13 to ask for character height.
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113
// These three are answers to the TECHNOLOGY query, unrelated to the DrawText flags with the same
// prefix: DT_RASDISPLAY and DT_CENTER are both 1.
#define DT_PLOTTER 0
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2
#define RC_BITBLT 1
#define RC_STRETCHBLT 0x0800
#define RC_DI_BITMAP 0x0080

// ---- bitmaps and DIBs -------------------------------------------------------------------------
#define DIB_PAL_COLORS 1
// For the flInit argument of CreateDIBitmap: the new bitmap is filled from the given bits. Without
// it the bits are not used and the pixels start undefined.
#define CBM_INIT 0x04L

// GetObject can fill this for a bitmap made by CreateDIBSection. The BITMAP comes first, so a
// caller that offers room for just a BITMAP still gets a valid one.
typedef struct tagDIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    // The red, green and blue masks, in that order, for pixel formats described by bit fields.
    DWORD dsBitfields[3];
    HANDLE dshSection;
    DWORD dsOffset;
} DIBSECTION, *LPDIBSECTION;

// ---- icons ------------------------------------------------------------------------------------
#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003
#define DI_COMPAT 0x0004
// Makes a zero width or height in DrawIconEx mean the system icon size; without it, zero means the
// icon's own size.
#define DI_DEFAULTSIZE 0x0008
#define DI_NOMIRROR 0x0010

// ---- DrawState --------------------------------------------------------------------------------
#define DST_COMPLEX 0x0000
// The kind of image is a number in the low four bits, with DSS_ state bits added above it:
// DST_ICON | DSS_DISABLED is 0x0023. Since DST_ICON (3) has the bits of both text kinds, mask with
// 0x000F and compare.
#define DST_TEXT 0x0001
#define DST_PREFIXTEXT 0x0002
#define DST_ICON 0x0003
#define DST_BITMAP 0x0004
#define DSS_NORMAL 0x0000
#define DSS_UNION 0x0010
#define DSS_DISABLED 0x0020
#define DSS_MONO 0x0080
#define DSS_HIDEPREFIX 0x0200
#define DSS_PREFIXONLY 0x0400
#define DSS_RIGHT 0x8000

// DrawState calls this for DST_COMPLEX images. It draws into a cx by cy area starting at the
// origin of the given context, and lData and wData arrive as they were passed to DrawState.
typedef BOOL(CALLBACK* DRAWSTATEPROC)(HDC hdc, LPARAM lData, WPARAM wData, int cx, int cy);
typedef BOOL(CALLBACK* GRAYSTRINGPROC)(HDC, LPARAM, int);

// ---- edges and frame controls -----------------------------------------------------------------
#define BDR_RAISEDOUTER 0x0001
#define BDR_SUNKENOUTER 0x0002
#define BDR_RAISEDINNER 0x0004
#define BDR_SUNKENINNER 0x0008
#define BDR_OUTER (BDR_RAISEDOUTER | BDR_SUNKENOUTER)
#define BDR_INNER (BDR_RAISEDINNER | BDR_SUNKENINNER)
#define BDR_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define BDR_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define EDGE_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
// An edge is two nested lines, outer and inner. Opposite directions give a groove (2 | 4 = 6) or,
// for EDGE_BUMP, a ridge (1 | 8 = 9); equal directions give the plain raised or sunken look.
#define EDGE_ETCHED (BDR_SUNKENOUTER | BDR_RAISEDINNER)
#define EDGE_BUMP (BDR_RAISEDOUTER | BDR_SUNKENINNER)

#define BF_LEFT 0x0001
#define BF_TOP 0x0002
#define BF_RIGHT 0x0004
#define BF_BOTTOM 0x0008
#define BF_TOPLEFT (BF_TOP | BF_LEFT)
#define BF_TOPRIGHT (BF_TOP | BF_RIGHT)
#define BF_BOTTOMLEFT (BF_BOTTOM | BF_LEFT)
#define BF_BOTTOMRIGHT (BF_BOTTOM | BF_RIGHT)
#define BF_RECT (BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM)
#define BF_DIAGONAL 0x0010
#define BF_MIDDLE 0x0800
#define BF_SOFT 0x1000
// Shrinks the caller's rectangle to the space inside the edge, which is why DrawEdge takes it
// non-const. With EDGE_RAISED on four sides, 0,0,20,20 becomes 2,2,18,18.
#define BF_ADJUST 0x2000
#define BF_FLAT 0x4000
#define BF_MONO 0x8000

#define DFC_CAPTION 1
#define DFC_MENU 2
#define DFC_SCROLL 3
#define DFC_BUTTON 4
#define DFC_POPUPMENU 5

// The low values have meaning only beside the DFC_ type: 1 is the minimise button for DFC_CAPTION,
// a check mark for DFC_MENU, and the down arrow for DFC_SCROLL.
#define DFCS_CAPTIONCLOSE 0x0000
#define DFCS_CAPTIONMIN 0x0001
#define DFCS_CAPTIONMAX 0x0002
#define DFCS_CAPTIONRESTORE 0x0003
#define DFCS_CAPTIONHELP 0x0004
#define DFCS_MENUARROW 0x0000
#define DFCS_MENUCHECK 0x0001
#define DFCS_MENUBULLET 0x0002
#define DFCS_MENUARROWRIGHT 0x0004
#define DFCS_SCROLLUP 0x0000
#define DFCS_SCROLLDOWN 0x0001
#define DFCS_SCROLLLEFT 0x0002
#define DFCS_SCROLLRIGHT 0x0003
#define DFCS_SCROLLCOMBOBOX 0x0005
#define DFCS_SCROLLSIZEGRIP 0x0008
#define DFCS_SCROLLSIZEGRIPRIGHT 0x0010
#define DFCS_BUTTONCHECK 0x0000
#define DFCS_BUTTONRADIOIMAGE 0x0001
#define DFCS_BUTTONRADIOMASK 0x0002
#define DFCS_BUTTONRADIO 0x0004
#define DFCS_BUTTON3STATE 0x0008
#define DFCS_BUTTONPUSH 0x0010
// From here on the values are state bits that combine with one of the kinds above: a ticked,
// disabled check box is DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE, or 0x0500.
#define DFCS_INACTIVE 0x0100
#define DFCS_PUSHED 0x0200
#define DFCS_CHECKED 0x0400
#define DFCS_TRANSPARENT 0x0800
#define DFCS_HOT 0x1000
#define DFCS_ADJUSTRECT 0x2000
#define DFCS_FLAT 0x4000
#define DFCS_MONO 0x8000

// ---- image lists ------------------------------------------------------------------------------
#define ILC_MASK 0x00000001
#define ILC_COLOR 0x00000000
// Covers the whole colour field, so it also serves as its mask. The ILC_COLORn values equal the
// bit depth: (ILC_COLOR32 | ILC_MASK) & ILC_COLORDDB is 0x20, or 32.
#define ILC_COLORDDB 0x000000FE
#define ILC_COLOR4 0x00000004
#define ILC_COLOR8 0x00000008
#define ILC_COLOR16 0x00000010
#define ILC_COLOR24 0x00000018
#define ILC_COLOR32 0x00000020
#define ILC_PALETTE 0x00000800

#define ILD_NORMAL 0x00000000
#define ILD_TRANSPARENT 0x00000001
#define ILD_BLEND25 0x00000002
#define ILD_FOCUS ILD_BLEND25
#define ILD_BLEND50 0x00000004
#define ILD_SELECTED ILD_BLEND50
#define ILD_BLEND ILD_BLEND50
#define ILD_MASK 0x00000010
#define ILD_IMAGE 0x00000020
#define ILD_ROP 0x00000040
// Bits 8 to 11 carry the number of an overlay image, shifted left by 8: overlay 1 is 0x0100. Zero
// means no overlay.
#define ILD_OVERLAYMASK 0x00000F00

// =================================================================================================
// Objects
// =================================================================================================
HGDIOBJ GetStockObject(int i);
// Returns the object that was selected before. Keep it and select it back before deleting the new
// one, since an object must not be deleted while a context uses it. For a region the result is a
// region code, not a handle.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
BOOL DeleteObject(HGDIOBJ ho);
// c is the size of the buffer in bytes. With a null pv the call returns the size needed, which is
// useful for objects of varying length.
int GetObjectA(HGDIOBJ h, int c, LPVOID pv);
#define GetObject GetObjectA
DWORD GetObjectType(HGDIOBJ h);
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
BOOL UnrealizeObject(HGDIOBJ h);

// A width of 0 gives a line one pixel wide whatever the mapping mode. The caller owns the pen and
// frees it with DeleteObject, as with the brushes created below.
HPEN CreatePen(int iStyle, int cWidth, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* plpen);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* plbrush);
HBRUSH CreateHatchBrush(int iHatch, COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP hbm);

// =================================================================================================
// Device contexts
// =================================================================================================
HDC CreateCompatibleDC(HDC hdc);
// Select the original bitmap back before this call, so that a bitmap used for off-screen drawing
// can then be deleted.
BOOL DeleteDC(HDC hdc);
int SaveDC(HDC hdc);
// A positive nSavedDC is a level returned by SaveDC; a negative one counts back from the latest,
// so -1 undoes the last save. Going back to level 1 with three saved also discards levels 2 and 3.
BOOL RestoreDC(HDC hdc, int nSavedDC);
int GetDeviceCaps(HDC hdc, int index);

// Returns the former colour, which a painter should keep and set back when it borrows a context.
// The mode setters below follow the same pattern.
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
int SetROP2(HDC hdc, int rop2);
int GetROP2(HDC hdc);
int SetStretchBltMode(HDC hdc, int mode);
int GetStretchBltMode(HDC hdc);
int SetPolyFillMode(HDC hdc, int mode);
int GetPolyFillMode(HDC hdc);
// The origin is in device units and shifts where hatches and patterns start, so separately painted
// areas can line up. A non-null lppt receives the former origin.
BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
BOOL GetBrushOrgEx(HDC hdc, LPPOINT lppt);
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);
int SetTextCharacterExtra(HDC hdc, int extra);
int GetTextCharacterExtra(HDC hdc);

// Coordinate spaces: device = (logical - window origin) * viewport extent / window extent
// + viewport origin; MM_TEXT keeps the extents at 1:1.
int SetMapMode(HDC hdc, int mode);
int GetMapMode(HDC hdc);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
BOOL GetViewportOrgEx(HDC hdc, LPPOINT lppt);
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT lppt);
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
BOOL GetWindowOrgEx(HDC hdc, LPPOINT lppt);
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT lppt);
// Extents can be changed in MM_ISOTROPIC and MM_ANISOTROPIC. For MM_ISOTROPIC set the window
// extent first, because the viewport extent is then adjusted to keep both axes at the same scale.
BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE lpsz);
BOOL GetViewportExtEx(HDC hdc, LPSIZE lpsz);
BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE lpsz);
BOOL GetWindowExtEx(HDC hdc, LPSIZE lpsz);
// Converts c points in place. With window origin 10, window extent 100, viewport extent 200 and
// viewport origin 5, logical 60 becomes (60 - 10) * 200 / 100 + 5 = 105; DPtoLP takes it back to
// 60.
BOOL LPtoDP(HDC hdc, LPPOINT lppt, int c);
BOOL DPtoLP(HDC hdc, LPPOINT lppt, int c);
BOOL GetDCOrgEx(HDC hdc, LPPOINT lppt);

// =================================================================================================
// Regions and clipping
// =================================================================================================
HRGN CreateRectRgn(int x1, int y1, int x2, int y2);
// The right and bottom edges lie outside the region: 0,0,10,10 covers pixels 0 to 9 each way.
HRGN CreateRectRgnIndirect(const RECT* lprect);
BOOL SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom);
// hrgnDst must be an existing region, whose content is replaced; it may also be one of the
// sources. RGN_COPY uses hrgnSrc1 alone.
int CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode);
int OffsetRgn(HRGN hrgn, int x, int y);
BOOL PtInRegion(HRGN hrgn, int x, int y);
BOOL RectInRegion(HRGN hrgn, const RECT* lprect);
int GetRgnBox(HRGN hrgn, LPRECT lprc);
BOOL EqualRgn(HRGN hrgn1, HRGN hrgn2);
BOOL FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr);
BOOL FrameRgn(HDC hdc, HRGN hrgn, HBRUSH hbr, int w, int h);
BOOL PaintRgn(HDC hdc, HRGN hrgn);
BOOL InvertRgn(HDC hdc, HRGN hrgn);

// The box is in logical coordinates, whereas the regions given to SelectClipRgn are in device
// coordinates, so the two differ once an origin or scale is set.
int GetClipBox(HDC hdc, LPRECT lprect);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
// A null region removes the application's clip. Otherwise the context works with a copy, so the
// caller still owns hrgn and must delete it.
int SelectClipRgn(HDC hdc, HRGN hrgn);
// A null region is accepted with RGN_COPY, where it resets the clip; the other modes need a real
// one.
int ExtSelectClipRgn(HDC hdc, HRGN hrgn, int mode);
// 1 with a copy of the application's clip (device coordinates) in hrgn, 0 when there is none,
// -1 on error.
int GetClipRgn(HDC hdc, HRGN hrgn);
int OffsetClipRgn(HDC hdc, int x, int y);
BOOL PtVisible(HDC hdc, int x, int y);
BOOL RectVisible(HDC hdc, const RECT* lprect);

// =================================================================================================
// Lines, shapes, fills and pixels
// =================================================================================================
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt);
// Stops just short of the end point and makes it the new current position. From 0,0 to 5,0 the
// pixels 0 to 4 are drawn, so joined segments do not paint a shared corner twice.
BOOL LineTo(HDC hdc, int x, int y);
BOOL GetCurrentPositionEx(HDC hdc, LPPOINT lppt);
BOOL Polyline(HDC hdc, const POINT* apt, int cpt);
// Starts from the current position and leaves it at the last point; Polyline neither reads nor
// moves it.
BOOL PolylineTo(HDC hdc, const POINT* apt, DWORD cpt);
BOOL Polygon(HDC hdc, const POINT* apt, int cpt);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);

// By Win32 convention hbr may also be a system colour index plus one, cast to HBRUSH; the added
// one keeps index 0 apart from a null handle.
int FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr);
int FrameRect(HDC hdc, const RECT* lprc, HBRUSH hbr);
BOOL InvertRect(HDC hdc, const RECT* lprc);
BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop);
// Drawn by exclusive-or, so a second call with the same rectangle erases the first. Painting code
// must keep the calls paired.
BOOL DrawFocusRect(HDC hDC, const RECT* lprc);

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC hdc, int x, int y);

// =================================================================================================
// Bitmaps and block transfers
// =================================================================================================
HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy);
// Rows run from the top and are padded to 16-bit words, while DIB rows are padded to 32 bits: a
// row of 10 one-bit pixels takes 2 bytes here and 4 in a DIB.
HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits);
HBITMAP CreateBitmapIndirect(const BITMAP* pbm);
// ppvBits receives the address of the pixels, which is valid while the bitmap exists. A positive
// height stores the bottom row first, a negative one the top row. Call GdiFlush between drawing
// through a context and touching the pixels directly.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits,
                         HANDLE hSection, DWORD offset);
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* pbmih, DWORD flInit, const void* pjBits,
                       const BITMAPINFO* pbmi, UINT iUsage);
int SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, const void* lpBits,
              const BITMAPINFO* lpbmi, UINT ColorUse);
// With a null lpvBits the call fills in the header instead of copying rows, so callers can ask for
// the format first, size their buffer, and call again.
int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits, LPBITMAPINFO lpbmi,
              UINT usage);
int StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc,
                  int SrcWidth, int SrcHeight, const void* lpBits, const BITMAPINFO* lpbmi,
                  UINT iUsage, DWORD rop);
LONG GetBitmapBits(HBITMAP hbit, LONG cb, LPVOID lpvBits);
LONG SetBitmapBits(HBITMAP hbm, DWORD cb, const void* pvBits);
BOOL GetBitmapDimensionEx(HBITMAP hbit, LPSIZE lpsize);
BOOL SetBitmapDimensionEx(HBITMAP hbm, int w, int h, LPSIZE lpsz);
// Makes the pixels of DIB sections and the surfaces they are drawn through agree.
BOOL GdiFlush();

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);
// Source and destination sizes with opposite signs mirror the picture along that axis. The stretch
// mode of the destination context decides what happens to rows and columns lost in shrinking.
BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc,
                int ySrc, int wSrc, int hSrc, DWORD rop);
BOOL TransparentBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc,
                    int ySrc, int wSrc, int hSrc, UINT crTransparent);

// =================================================================================================
// Fonts and text
// =================================================================================================
HFONT CreateFontIndirectA(const LOGFONTA* lplf);
#define CreateFontIndirect CreateFontIndirectA
// A negative cHeight asks for the height of the characters, a positive one for the height of the
// whole cell including internal leading, and 0 for a default size.
HFONT CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight,
                  DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet,
                  DWORD iOutPrecision, DWORD iClipPrecision, DWORD iQuality, DWORD iPitchAndFamily,
                  LPCSTR pszFaceName);
#define CreateFont CreateFontA

// Narrow strings are UTF-8; a byte that does not start valid UTF-8 stands for its Latin-1 letter.
BOOL TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c);
#define TextOut TextOutA
BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int c);
BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString, UINT c,
                 const INT* lpDx);
#define ExtTextOut ExtTextOutA
BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCWSTR lpString, UINT c,
                 const INT* lpDx);
BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl);
#define GetTextExtentPoint32 GetTextExtentPoint32A
#define GetTextExtentPointA GetTextExtentPoint32A
#define GetTextExtentPoint GetTextExtentPoint32A
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, LPSIZE psizl);
// nMaxExtent < 0 means no limit. Counts and pDx entries are in characters (code units of the
// narrow string for the A entry point, UTF-16 units for the W one).
BOOL GetTextExtentExPointA(HDC hdc, LPCSTR lpszString, int cchString, int nMaxExtent, LPINT lpnFit,
                           LPINT lpnDx, LPSIZE lpSize);
#define GetTextExtentExPoint GetTextExtentExPointA
BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR lpszString, int cchString, int nMaxExtent, LPINT lpnFit,
                           LPINT lpnDx, LPSIZE lpSize);
BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm);
#define GetTextMetrics GetTextMetricsA
int GetTextFaceA(HDC hdc, int c, LPSTR lpName);
#define GetTextFace GetTextFaceA

// The installed font families (fontconfig's scalable faces), once each in fontconfig's order:
// lfFaceName the family, lfCharSet SYMBOL_CHARSET for a face without the Latin letters.
// A face name in lpLogfont limits it to that family. The callback returns 0 to stop, which
// is then the result; otherwise the last value it returned.
#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004
typedef int(CALLBACK* FONTENUMPROCA)(const LOGFONTA* lpelfe, const TEXTMETRICA* lpntme,
                                     DWORD FontType, LPARAM lParam);
int EnumFontFamiliesExA(HDC hdc, LPLOGFONTA lpLogfont, FONTENUMPROCA lpProc, LPARAM lParam,
                        DWORD dwFlags);
#define EnumFontFamiliesEx EnumFontFamiliesExA
// Both ends are included, so lpBuffer needs iLast - iFirst + 1 entries: 26 for 'A' to 'Z'.
BOOL GetCharWidth32A(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer);
#define GetCharWidth32 GetCharWidth32A
#define GetCharWidthA GetCharWidth32A
#define GetCharWidth GetCharWidth32A

// Returns the height of the text; a cchText of -1 means a terminated string. DT_CALCRECT writes
// the size to lprc without drawing. DT_MODIFYSTRING writes the shortened text back, so the buffer
// must then be writable despite the const type.
int DrawTextA(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format);
#define DrawText DrawTextA
int DrawTextW(HDC hdc, LPCWSTR lpchText, int cchText, LPRECT lprc, UINT format);
LONG TabbedTextOutA(HDC hdc, int x, int y, LPCSTR lpString, int chCount, int nTabPositions,
                    const INT* lpnTabStopPositions, int nTabOrigin);
#define TabbedTextOut TabbedTextOutA
// Packs the size into one value, width in the low word and height in the high word: 120 by 16 is
// 0x00100078.
DWORD GetTabbedTextExtentA(HDC hdc, LPCSTR lpString, int chCount, int nTabPositions,
                           const INT* lpnTabStopPositions);
#define GetTabbedTextExtent GetTabbedTextExtentA

// =================================================================================================
// Icons and DrawState
// =================================================================================================
HICON CreateIconIndirect(PICONINFO piconinfo);
// Hands the caller new bitmaps in piconinfo, which the caller must delete. For a black-and-white
// icon hbmColor is null and the mask is twice the icon's height, with the AND half above the XOR
// half.
BOOL GetIconInfo(HICON hIcon, PICONINFO piconinfo);
HICON CopyIcon(HICON hIcon);
BOOL DestroyIcon(HICON hIcon);
BOOL DrawIcon(HDC hDC, int X, int Y, HICON hIcon);
BOOL DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth,
                UINT istepIfAniCur, HBRUSH hbrFlickerFreeDraw, UINT diFlags);
// For text, lData is the string and wData its length, where 0 means it is terminated. A zero cx or
// cy lets the size be worked out from the image itself.
BOOL DrawStateA(HDC hdc, HBRUSH hbrFore, DRAWSTATEPROC qfnCallBack, LPARAM lData, WPARAM wData,
                int x, int y, int cx, int cy, UINT uFlags);
#define DrawState DrawStateA

// =================================================================================================
// The classic painters
// =================================================================================================
BOOL DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags);
BOOL DrawFrameControl(HDC hdc, LPRECT lprc, UINT uType, UINT uState);

// =================================================================================================
// Image lists
// =================================================================================================
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow);
BOOL ImageList_Destroy(HIMAGELIST himl);
// Cuts the bitmap into images by the list's width and returns the index of the first, or -1 on
// failure: a 64-pixel strip in a 16-pixel list adds four.
int ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask);
int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask);
// An index of -1 appends the icon, which ImageList_AddIcon relies on; another index replaces that
// image.
int ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon);
#define ImageList_AddIcon(himl, hicon) ImageList_ReplaceIcon(himl, -1, hicon)
BOOL ImageList_Replace(HIMAGELIST himl, int i, HBITMAP hbmImage, HBITMAP hbmMask);
// i = -1 removes every image.
BOOL ImageList_Remove(HIMAGELIST himl, int i);
#define ImageList_RemoveAll(himl) ImageList_Remove(himl, -1)
BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle);
// A dx or dy of 0 draws the full width or height of the image.
BOOL ImageList_DrawEx(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, int dx, int dy,
                      COLORREF rgbBk, COLORREF rgbFg, UINT fStyle);
// Makes a new icon that the caller must release with DestroyIcon.
HICON ImageList_GetIcon(HIMAGELIST himl, int i, UINT flags);
int ImageList_GetImageCount(HIMAGELIST himl);
BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy);
// Changing the size also removes the images already in the list, so set it before adding them.
BOOL ImageList_SetIconSize(HIMAGELIST himl, int cx, int cy);
COLORREF ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk);
COLORREF ImageList_GetBkColor(HIMAGELIST himl);
HIMAGELIST ImageList_Duplicate(HIMAGELIST himl);
