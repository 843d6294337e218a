// Clipboard formats: the standard format numbers and the registered ones by name. The clipboard
// itself holds plain text through the back-end; the rich-edit window keeps its rich copy beside
// it and says which of these formats it can paste (EM_CANPASTE, EM_PASTESPECIAL).
#pragma once

#include "platform/win/types.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_METAFILEPICT 3
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_UNICODETEXT 13
#define CF_ENHMETAFILE 14

// Names of registered formats.
#define CF_RTF "Rich Text Format"
#define CF_RETEXTOBJ "RichEdit Text and Objects"

// A number (0xC000 to 0xFFFF) for a format's name, the same for the same name; 0 for none.
// Registered formats and registered window messages share one table of names.
UINT RegisterClipboardFormatA(LPCSTR lpszFormat);
// The name of a registered format into the buffer; the characters copied, 0 for a format that
// was never registered (the standard ones have no names).
int GetClipboardFormatNameA(UINT format, LPSTR lpszFormatName, int cchMaxCount);

#define RegisterClipboardFormat RegisterClipboardFormatA
#define GetClipboardFormatName GetClipboardFormatNameA
