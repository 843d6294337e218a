/*
 * Wraps the edit control's selection and line messages, hiding how they pack positions and buffer
 * sizes. The packed SetSel unpacks its argument and calls the one with two ints. The GetLine forms
 * differ in who writes the buffer's size word, the wrapper or the caller.
 */
#include "platform/fw/ctl_edit.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
    // The pointers bring back full 32-bit positions, where the packed reply has 16 bits for each.
    DWORD dwStart = 0, dwEnd = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    nStartChar = static_cast<int>(dwStart);
    nEndChar = static_cast<int>(dwEnd);
}

void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll) {
    // The cast through short turns 0xFFFF back into -1: 0xFFFF0000 becomes (0, -1), which selects
    // all the text.
    SetSel(static_cast<int>(static_cast<short>(LOWORD(dwSelection))),
           static_cast<int>(static_cast<short>(HIWORD(dwSelection))), bNoScroll);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
    if (!bNoScroll) SendMessage(EM_SCROLLCARET);
}

int CEdit::GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const {
    if (!lpszBuffer || nMaxLength <= 0) return 0;
    if (nMaxLength < 2) { // too small even for the size word the message reads
        lpszBuffer[0] = '\0';
        return 0;
    }
    // EM_GETLINE reads the capacity from the buffer's first WORD, so it must be there before the
    // call; 70000 is capped at 65535.
    WORD wSize = static_cast<WORD>(nMaxLength > 0xFFFF ? 0xFFFF : nMaxLength);
    std::memcpy(lpszBuffer, &wSize, sizeof wSize);
    int n = static_cast<int>(
        SendMessage(EM_GETLINE, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
    if (n < 0) n = 0;
    // With nMaxLength 10, a 4-character line gets its zero at index 4 but a 10-character line gets
    // none, so callers must rely on the count.
    if (n < nMaxLength) lpszBuffer[n] = '\0';
    return n;
}

int CEdit::GetLine(int nIndex, LPSTR lpszBuffer) const {
    if (!lpszBuffer) return 0;
    int n = static_cast<int>(
        SendMessage(EM_GETLINE, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
    // No zero is added here, so the text ends where the returned count says.
    return n < 0 ? 0 : n;
}
