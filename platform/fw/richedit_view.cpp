/*
 * Puts a rich edit control behind the document and view classes: the text, its undo and its
 * modified flag live in the control, and CRichEditDoc reaches them through the first CRichEditView
 * in its list. Loading and saving pass through Serialize, which hands the bytes to StreamIn or
 * takes them from StreamOut; the control then calls the two buffer callbacks. Find and replace
 * share one process-wide state: the dialog notifies OnFindReplaceCmd, which stores its fields
 * there and starts the search, and OnEditRepeat searches again from the same state.
 */
#include "platform/fw/richedit_view.h"

#include <cstring>

#include "platform/fw/afxres.h"
#include "platform/fw/carchive.h"
#include "platform/fw/cfile.h"
#include "platform/fw/cmdui.h"
#include "platform/fw/findreplace.h"
#include "platform/fw/framewnd.h"
#include "platform/fw/winapp.h"
#include "platform/rich/rtf/cut_off.h"
#include "platform/win/commdlg.h"
#include "platform/win/dialog.h"
#include "platform/win/richedit.h"

IMPLEMENT_SERIAL(CRichEditCntrItem, COleClientItem, 0)
IMPLEMENT_DYNAMIC(CRichEditDoc, COleLinkingDoc)
IMPLEMENT_DYNCREATE(CRichEditView, CView)

namespace {

// The find dialog's notification, registered once for the process.
const UINT g_findReplaceMessage = ::RegisterWindowMessageA(FINDMSGSTRING);

// The cookie of one streaming: `in` and `at` serve reading, `out` serves writing. It owns neither
// buffer, so both must outlive the message that streams.
struct StreamBuffer {
    std::string_view in;
    size_t at = 0;
    std::string* out = nullptr;
};

// What is left of the archive's file, read into one buffer of that size: a large document is
// not copied again and again into a string that grows by doubling. A file that turns out longer
// than it said is still read to its end.
std::string ReadWhole(CArchive& ar) {
    CFile* file = ar.GetFile();
    ULONGLONG length = file ? file->GetLength() : 0;
    ULONGLONG at = file ? file->GetPosition() : 0;
    // With 1000 bytes and the position at 200, room for 800 is made. A position at or past the end
    // gives 0 instead of a wrapped subtraction.
    std::string bytes(static_cast<size_t>(length > at ? std::min<ULONGLONG>(length - at, 1ull << 40) : 0),
                      '\0');
    size_t got = 0;
    while (got < bytes.size()) {
        // At most 1 GiB is asked for at once, so the count fits a UINT.
        UINT n = ar.Read(bytes.data() + got,
                         static_cast<UINT>(std::min<size_t>(bytes.size() - got, 1u << 30)));
        if (n == 0) break;
        got += n;
    }
    // Drops the room that a file shorter than it said did not fill.
    bytes.resize(got);
    char more[65536];
    for (UINT n; got == bytes.size() && (n = ar.Read(more, sizeof more)) > 0;) bytes.append(more, n);
    return bytes;
}

// The control calls this until it gets 0 bytes: 10000 bytes asked for in pieces of 4096 come as
// 4096, 4096, 1808 and then 0.
DWORD CALLBACK ReadFromBuffer(DWORD_PTR cookie, LPBYTE buffer, LONG cb, LONG* pcb) {
    auto* s = reinterpret_cast<StreamBuffer*>(cookie);
    size_t left = s->in.size() - s->at;
    size_t n = std::min(left, static_cast<size_t>(cb < 0 ? 0 : cb));
    // An empty file's bytes may have no storage at all, and copying from none is undefined.
    if (n != 0) std::memcpy(buffer, s->in.data() + s->at, n);
    s->at += n;
    *pcb = static_cast<LONG>(n);
    // Zero means no error; the end of the text is told by the count alone.
    return 0;
}

// Appends each piece as it comes and reports all of it as taken, so the control goes on with the
// next.
DWORD CALLBACK WriteToBuffer(DWORD_PTR cookie, LPBYTE buffer, LONG cb, LONG* pcb) {
    auto* s = reinterpret_cast<StreamBuffer*>(cookie);
    s->out->append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(cb));
    *pcb = cb;
    return 0;
}

} // namespace

// One state for all views: a text looked for in one window is offered in the next, and at most one
// find or replace dialog is on record.
AFX_RICHEDIT_STATE* AfxGetRichEditState() {
    static AFX_RICHEDIT_STATE state;
    return &state;
}

// ---- the document ------------------------------------------------------------------------------

CRichEditDoc::CRichEditDoc() = default;
CRichEditDoc::~CRichEditDoc() = default;

// Gives the first rich edit view in the list, or nullptr. Further windows share its text, so any
// work on the contents can go through this one.
CRichEditView* CRichEditDoc::GetView() const {
    for (CView* pView : m_viewList)
        if (auto* p = dynamic_cast<CRichEditView*>(pView)) return p;
    return nullptr;
}

void CRichEditDoc::DeleteContents() {
    // The undo buffer is emptied too, or Undo could bring back text of the content that was just
    // dropped.
    if (CRichEditView* pView = GetView(); pView && pView->m_hWnd) {
        ::SendMessageA(pView->m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
        ::SendMessageA(pView->m_hWnd, EM_EMPTYUNDOBUFFER, 0, 0);
    }
    COleLinkingDoc::DeleteContents(); // the items of the old content go
    // A document that is not loaded from a file is saved as RTF; loading sets this again from the
    // file's first bytes.
    m_bRTF = TRUE;
}

BOOL CRichEditDoc::IsModified() {
    CRichEditView* pView = GetView();
    // While there is a window the control's flag decides; the base class's flag answers when there
    // is none.
    if (pView && pView->m_hWnd) return ::SendMessageA(pView->m_hWnd, EM_GETMODIFY, 0, 0) ? TRUE : FALSE;
    return CDocument::IsModified();
}

void CRichEditDoc::SetModifiedFlag(BOOL bModified) {
    // Both flags are set, so that IsModified gives the same answer with and without a window.
    CDocument::SetModifiedFlag(bModified);
    if (CRichEditView* pView = GetView(); pView && pView->m_hWnd)
        ::SendMessageA(pView->m_hWnd, EM_SETMODIFY, bModified, 0);
}

void CRichEditDoc::Serialize(CArchive& ar) {
    CRichEditView* pView = GetView();
    // Without a window there is no text to read or fill. Failing the archive keeps a save from
    // passing off an empty file as the document, and makes the recovery store skip it.
    if (!pView || !pView->m_hWnd) {
        ar.Fail();
        return;
    }
    if (ar.IsLoading()) {
        // A file already in memory (a document being opened) is read where it lies; another
        // one is read once into a buffer of its size.
        std::string read;
        // Looks into the file's own memory or into `read`, which is declared outside the branches
        // so that it lives until StreamIn is done.
        std::string_view bytes;
        auto* memory = dynamic_cast<CMemFile*>(ar.GetFile());
        // Only at position 0, because the view below covers all of the file's data and not just
        // what is left of it.
        if (memory && memory->GetPosition() == 0) {
            bytes = std::string_view(reinterpret_cast<const char*>(memory->GetData().data()),
                                     memory->GetData().size());
            // Leaves the position where an ordinary read to the end would have left it.
            memory->SeekToEnd();
        } else {
            read = ReadWhole(ar);
            bytes = read;
        }
        // A file that does not start as RTF is plain text, and is written back as such.
        m_bRTF = bytes.rfind("{\\rtf", 0) == 0;
        SetCutOffAt(m_bRTF ? pl::rich::RtfCutOffAt(bytes) : std::nullopt);
        CString reason;
        // The reason stays here; the caller learns of the failure from the archive.
        if (!pView->StreamIn(bytes, m_bRTF ? SF_RTF : SF_TEXT, reason)) ar.Fail();
    } else {
        // Written in the format it was loaded in, so a plain text file does not turn into RTF.
        std::string bytes = pView->StreamOut(m_bRTF ? SF_RTF : SF_TEXT);
        ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    }
}

// ---- the view ------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRichEditView, CView)
ON_WM_DESTROY()
ON_CONTROL_REFLECT(EN_CHANGE, &CRichEditView::OnEditChange)
ON_COMMAND(ID_EDIT_UNDO, &CRichEditView::OnEditUndo)
ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CRichEditView::OnUpdateEditUndo)
ON_COMMAND(ID_EDIT_CUT, &CRichEditView::OnEditCut)
ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CRichEditView::OnUpdateNeedSel)
ON_COMMAND(ID_EDIT_COPY, &CRichEditView::OnEditCopy)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CRichEditView::OnUpdateNeedSel)
ON_COMMAND(ID_EDIT_PASTE, &CRichEditView::OnEditPaste)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CRichEditView::OnUpdateEditPaste)
ON_COMMAND(ID_EDIT_PASTE_SPECIAL, &CRichEditView::OnEditPasteSpecial)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE_SPECIAL, &CRichEditView::OnUpdateEditPasteSpecial)
ON_COMMAND(ID_EDIT_CLEAR, &CRichEditView::OnEditClear)
ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, &CRichEditView::OnUpdateNeedSel)
ON_COMMAND(ID_EDIT_SELECT_ALL, &CRichEditView::OnEditSelectAll)
ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, &CRichEditView::OnUpdateNeedText)
ON_COMMAND(ID_EDIT_FIND, &CRichEditView::OnEditFind)
ON_UPDATE_COMMAND_UI(ID_EDIT_FIND, &CRichEditView::OnUpdateNeedText)
ON_COMMAND(ID_EDIT_REPLACE, &CRichEditView::OnEditReplace)
ON_UPDATE_COMMAND_UI(ID_EDIT_REPLACE, &CRichEditView::OnUpdateNeedText)
ON_COMMAND(ID_EDIT_REPEAT, &CRichEditView::OnEditRepeat)
ON_UPDATE_COMMAND_UI(ID_EDIT_REPEAT, &CRichEditView::OnUpdateEditRepeat)
ON_REGISTERED_MESSAGE(g_findReplaceMessage, &CRichEditView::OnFindReplaceCmd)
ON_COMMAND(ID_OLE_INSERT_NEW, &CRichEditView::OnInsertObject)
ON_COMMAND(ID_OLE_EDIT_PROPERTIES, &CRichEditView::OnEditProperties)
ON_UPDATE_COMMAND_UI(ID_OLE_EDIT_PROPERTIES, &CRichEditView::OnUpdateEditProperties)
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CRichEditView::CRichEditView() : m_rectMargin(1800, 1440, 1800, 1440) {}
CRichEditView::~CRichEditView() = default;

// nullptr when there is no document or it is of another class.
CRichEditDoc* CRichEditView::GetDocument() const { return dynamic_cast<CRichEditDoc*>(m_pDocument); }

BOOL CRichEditView::PreCreateWindow(CREATESTRUCT& cs) {
    cs.lpszClass = RICHEDIT_CLASS;
    // ES_NOHIDESEL keeps a found text visibly selected while the focus is in the find dialog;
    // ES_WANTRETURN makes Enter start a new line.
    cs.style |= WS_VSCROLL | ES_AUTOVSCROLL | ES_MULTILINE | ES_NOHIDESEL | ES_WANTRETURN | WS_CLIPSIBLINGS;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

void CRichEditView::OnInitialUpdate() {
    // A further window on the document (Window, New Window) shows the text of the first: one
    // text with its undo and modified flag, this window with its own selection and scrolling.
    CRichEditDoc* pDoc = GetDocument();
    // For the first window GetView gives this very view, so nothing is joined.
    CRichEditView* pFirst = pDoc ? pDoc->GetView() : nullptr;
    bool joining = pFirst && pFirst != this && pFirst->m_hWnd;
    if (joining) SendMessage(EM_SHARETEXT, 0, reinterpret_cast<LPARAM>(pFirst->m_hWnd));
    CView::OnInitialUpdate();
    // Documents are not limited to the control's default typing limit.
    SendMessage(EM_EXLIMITTEXT, 0, 0x7FFFFFFF);
    // Without ENM_CHANGE the control would not send EN_CHANGE, and OnEditChange would not run.
    SendMessage(EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SELCHANGE);
    // A joining window leaves the flag alone: it belongs to the shared text, and clearing it would
    // make unsaved changes of the first window look saved.
    if (!joining) SendMessage(EM_SETMODIFY, FALSE, 0);
}

namespace {

// The find or replace dialog that is up, or nullptr (and the state forgets a dialog that went).
CFindReplaceDialog* LiveFindReplaceDialog(AFX_RICHEDIT_STATE* state) {
    // The dialog object deletes itself with its window, so the stored pointer may be stale. It is
    // compared with what the handle maps to now and is not followed before that. A handle since
    // given to another window maps to another object and fails the test as well.
    if (state->pFindReplaceDlg && state->hWndFindReplaceDlg &&
        CWnd::FromHandlePermanent(state->hWndFindReplaceDlg) == state->pFindReplaceDlg)
        return state->pFindReplaceDlg;
    state->pFindReplaceDlg = nullptr;
    state->hWndFindReplaceDlg = nullptr;
    return nullptr;
}

} // namespace

void CRichEditView::OnDestroy() {
    AFX_RICHEDIT_STATE* state = AfxGetRichEditState();
    CFindReplaceDialog* dlg = LiveFindReplaceDialog(state);
    // The dialog this view opened goes with it: it would tell a window that is no more. (Its
    // window's parent is the frame it stands over, so its owner in the record says whose it is.)
    if (dlg && (dlg->m_fr.hwndOwner == m_hWnd || ::GetParent(dlg->m_hWnd) == m_hWnd))
        dlg->SendMessage(WM_CLOSE);
    // Comes after the dialog is closed, while this view's window can still take the dialog's last
    // message.
    CView::OnDestroy();
}

void CRichEditView::OnEditChange() {
    // Names the base version on purpose: the override would send EM_SETMODIFY back to the control
    // that has just reported the change.
    if (CDocument* pDoc = m_pDocument) pDoc->CDocument::SetModifiedFlag(TRUE);
}

long CRichEditView::GetTextLength() const {
    return static_cast<long>(::SendMessageA(m_hWnd, WM_GETTEXTLENGTH, 0, 0));
}

void CRichEditView::GetSel(long& nStart, long& nEnd) const {
    // Equal ends mean a caret without a selection.
    CHARRANGE cr{0, 0};
    ::SendMessageA(m_hWnd, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr));
    nStart = cr.cpMin;
    nEnd = cr.cpMax;
}

// An end of -1 stands for the end of the text, so (0, -1) selects everything.
void CRichEditView::SetSel(long nStart, long nEnd) {
    CHARRANGE cr{static_cast<LONG>(nStart), static_cast<LONG>(nEnd)};
    ::SendMessageA(m_hWnd, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr));
}

// A null text counts as an empty one, which deletes the selection.
void CRichEditView::ReplaceSel(LPCSTR lpszText, BOOL bCanUndo) {
    ::SendMessageA(m_hWnd, EM_REPLACESEL, bCanUndo, reinterpret_cast<LPARAM>(lpszText ? lpszText : ""));
}

CString CRichEditView::GetSelText() const {
    long start, end;
    GetSel(start, end);
    // EM_GETSELTEXT is not told the buffer's size, so the room must be enough beforehand: four
    // bytes a character and one for the ending null, 41 bytes for 10 characters.
    std::string buffer(static_cast<size_t>(std::max(0L, end - start)) * 4 + 1, '\0');
    LRESULT n = ::SendMessageA(m_hWnd, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(buffer.data()));
    return CString(buffer.data(), static_cast<int>(n));
}

bool CRichEditView::StreamIn(std::string_view bytes, int format, CString& reason) {
    StreamBuffer s;
    s.in = bytes;
    EDITSTREAM es{reinterpret_cast<DWORD_PTR>(&s), 0, &ReadFromBuffer};
    ::SendMessageA(m_hWnd, EM_STREAMIN, static_cast<WPARAM>(format), reinterpret_cast<LPARAM>(&es));
    // On an error the flag and the undo buffer stay as they are. After a good load both are
    // cleared, since filling the control is not an edit to save or to undo.
    if (es.dwError) {
        reason = "the file is damaged or not in a format this program reads";
        return false;
    }
    ::SendMessageA(m_hWnd, EM_SETMODIFY, FALSE, 0);
    ::SendMessageA(m_hWnd, EM_EMPTYUNDOBUFFER, 0, 0);
    return true;
}

std::string CRichEditView::StreamOut(int format) const {
    std::string out;
    StreamBuffer s;
    // The callback appends to the local string while the message is being sent, so the string is
    // complete when SendMessageA returns.
    s.out = &out;
    EDITSTREAM es{reinterpret_cast<DWORD_PTR>(&s), 0, &WriteToBuffer};
    ::SendMessageA(m_hWnd, EM_STREAMOUT, static_cast<WPARAM>(format), reinterpret_cast<LPARAM>(&es));
    return out;
}

// ---- edit commands ----------------------------------------------------------------------------------

void CRichEditView::OnEditUndo() { SendMessage(EM_UNDO); }
void CRichEditView::OnUpdateEditUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(SendMessage(EM_CANUNDO) != 0); }
void CRichEditView::OnEditCut() { SendMessage(WM_CUT); }
void CRichEditView::OnEditCopy() { SendMessage(WM_COPY); }
void CRichEditView::OnEditPaste() { SendMessage(WM_PASTE); }
void CRichEditView::OnEditClear() { SendMessage(WM_CLEAR); }
void CRichEditView::OnEditSelectAll() { SetSel(0, -1); }

// Serves Cut, Copy and Clear, which need a selection to work on.
void CRichEditView::OnUpdateNeedSel(CCmdUI* pCmdUI) {
    long start, end;
    GetSel(start, end);
    pCmdUI->Enable(start != end);
}

void CRichEditView::OnUpdateEditPaste(CCmdUI* pCmdUI) { pCmdUI->Enable(SendMessage(EM_CANPASTE, 0, 0) != 0); }

// Serves Select All, Find and Replace, which have nothing to do in an empty text.
void CRichEditView::OnUpdateNeedText(CCmdUI* pCmdUI) { pCmdUI->Enable(GetTextLength() != 0); }

// ---- find and replace ---------------------------------------------------------------------------------

void CRichEditView::OnEditFind() { OnEditFindReplace(TRUE); }
void CRichEditView::OnEditReplace() { OnEditFindReplace(FALSE); }

void CRichEditView::OnEditFindReplace(BOOL bFindOnly) {
    AFX_RICHEDIT_STATE* state = AfxGetRichEditState();
    if (CFindReplaceDialog* up = LiveFindReplaceDialog(state)) {
        // The same kind of dialog is brought forward with what was typed in it. The other kind is
        // closed, and a new one is made below.
        if (state->bFindOnly == bFindOnly) {
            up->SetActiveWindow();
            up->ShowWindow(SW_SHOW);
            return;
        }
        up->SendMessage(WM_CLOSE);
        // Cleared here as well, so that a failing Create below leaves no dialog on record.
        state->pFindReplaceDlg = nullptr;
        state->hWndFindReplaceDlg = nullptr;
    }
    // The selection, when it is short and on one line, is what to look for.
    CString selected = GetSelText();
    // A line break shows as '\r'. A selection of 127 bytes is taken and one of 128 is not; the
    // last text looked for then stays.
    if (!selected.IsEmpty() && selected.Find('\r') < 0 && selected.GetLength() < 128) state->strFind = selected;
    // The new dialog starts with the options of the last search.
    DWORD flags = (state->bNext ? FR_DOWN : 0) | (state->bCase ? FR_MATCHCASE : 0) | (state->bWord ? FR_WHOLEWORD : 0);
    auto* dlg = new CFindReplaceDialog; // it deletes itself when its window goes
    if (!dlg->Create(bFindOnly, state->strFind, state->strReplace, flags, this)) return;
    // Recorded after Create, because the window handle does not exist before it.
    state->pFindReplaceDlg = dlg;
    state->hWndFindReplaceDlg = dlg->m_hWnd;
    state->bFindOnly = bFindOnly;
    m_bFirstSearch = TRUE;
}

LRESULT CRichEditView::OnFindReplaceCmd(WPARAM, LPARAM lParam) {
    AFX_RICHEDIT_STATE* state = AfxGetRichEditState();
    CFindReplaceDialog* dlg = CFindReplaceDialog::GetNotifier(lParam);
    if (!dlg) return 0;
    // Asked first: a dialog that is going away has no search to start, and the state must forget
    // it before its object is deleted.
    if (dlg->IsTerminating()) {
        state->pFindReplaceDlg = nullptr;
        state->hWndFindReplaceDlg = nullptr;
        return 0;
    }
    // Stored before the search runs, so Repeat and the next dialog use what was typed last, even
    // if nothing is found.
    state->strFind = dlg->GetFindString();
    state->strReplace = dlg->GetReplaceString();
    state->bCase = dlg->MatchCase();
    state->bWord = dlg->MatchWholeWord();
    state->bNext = dlg->SearchDown();
    if (dlg->FindNext())
        OnFindNext(state->strFind, state->bNext, state->bCase, state->bWord);
    else if (dlg->ReplaceCurrent())
        OnReplaceSel(state->strFind, state->bNext, state->bCase, state->bWord, state->strReplace);
    else if (dlg->ReplaceAll())
        OnReplaceAll(state->strFind, state->strReplace, state->bCase, state->bWord);
    return 0;
}

void CRichEditView::OnEditRepeat() {
    AFX_RICHEDIT_STATE* state = AfxGetRichEditState();
    // Nothing has been looked for yet, so the command opens the Find dialog instead.
    if (state->strFind.IsEmpty()) {
        OnEditFindReplace(TRUE);
        return;
    }
    FindTextSimple(state->strFind, state->bCase, state->bWord, state->bNext);
}

void CRichEditView::OnUpdateEditRepeat(CCmdUI* pCmdUI) { pCmdUI->Enable(GetTextLength() != 0); }

// Selects the next match and returns TRUE, or leaves the selection alone and returns FALSE. It
// shows no message; FindTextSimple adds that.
BOOL CRichEditView::FindText(LPCSTR lpszFind, BOOL bCase, BOOL bWord, BOOL bNext) {
    if (!lpszFind || !*lpszFind) return FALSE;
    long start, end;
    GetSel(start, end);
    FINDTEXTEXA ft{};
    ft.lpstrText = lpszFind;
    // With 5..8 selected, a search down starts at 6 and a search up at 7, so the selected match
    // cannot be found again at once. With a caret at 5, both start at 5.
    DWORD flags = (bCase ? FR_MATCHCASE : 0) | (bWord ? FR_WHOLEWORD : 0) | (bNext ? FR_DOWN : 0);
    // From the selection on, skipping a selection that already is the text; then once round.
    ft.chrg.cpMin = bNext ? (start == end ? start : start + 1) : (start == end ? start : end - 1);
    ft.chrg.cpMax = bNext ? -1 : 0;
    LRESULT found = SendMessage(EM_FINDTEXTEX, flags, reinterpret_cast<LPARAM>(&ft));
    // The second pass goes over the text again in the same direction. When the only match is the
    // selected 5..8, a search down fails from 6 on, finds 5..8 again from 0, and counts as found.
    if (found < 0) {
        ft.chrg.cpMin = bNext ? 0 : -1;
        ft.chrg.cpMax = bNext ? -1 : 0;
        found = SendMessage(EM_FINDTEXTEX, flags, reinterpret_cast<LPARAM>(&ft));
    }
    if (found < 0) return FALSE;
    // chrgText is the match as the control reports it; chrg is the range that was searched.
    SetSel(ft.chrgText.cpMin, ft.chrgText.cpMax);
    SendMessage(EM_SCROLLCARET);
    return TRUE;
}

BOOL CRichEditView::FindTextSimple(LPCSTR lpszFind, BOOL bCase, BOOL bWord, BOOL bNext) {
    BOOL found = FindText(lpszFind, bCase, bWord, bNext);
    m_bFirstSearch = FALSE;
    if (!found) OnTextNotFound(lpszFind);
    return found;
}

void CRichEditView::OnTextNotFound(LPCSTR lpszFind) {
    CString text;
    text.Format("Cannot find the string '%s'.", lpszFind ? lpszFind : "");
    // Over the Find or Replace dialog when one is up, so that the keyboard goes back to it and
    // the next search can be typed at once.
    HWND owner = AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : m_hWnd;
    // A dialog that is hidden is passed over. The box then stands over the main window, or over
    // this view when there is none.
    if (CFindReplaceDialog* dlg = LiveFindReplaceDialog(AfxGetRichEditState());
        dlg && dlg->IsWindowVisible())
        owner = dlg->m_hWnd;
    ::MessageBoxA(owner, text, AfxGetAppName(), MB_OK | MB_ICONINFORMATION);
}

// The direction comes second here but last in FindTextSimple. All the flags are BOOL, so the
// compiler would not notice two of them swapped.
void CRichEditView::OnFindNext(LPCSTR lpszFind, BOOL bNext, BOOL bCase, BOOL bWord) {
    FindTextSimple(lpszFind, bCase, bWord, bNext);
}

void CRichEditView::OnReplaceSel(LPCSTR lpszFind, BOOL bNext, BOOL bCase, BOOL bWord, LPCSTR lpszReplace) {
    // Replace the selection when it is the text looked for, then find the next one.
    CString selected = GetSelText();
    // When the selection is another text, as on a first press, nothing is replaced and the call
    // just finds the first match. With bCase set, "Cat" does not match "cat".
    bool matches = bCase ? selected == lpszFind : selected.CompareNoCase(lpszFind) == 0;
    if (matches) ReplaceSel(lpszReplace, TRUE);
    FindTextSimple(lpszFind, bCase, bWord, bNext);
}

void CRichEditView::OnReplaceAll(LPCSTR lpszFind, LPCSTR lpszReplace, BOOL bCase, BOOL bWord) {
    // An empty text has nothing to match, so the command ends without a message.
    if (!lpszFind || !*lpszFind) return;
    SetSel(0, 0);
    int replaced = 0;
    FINDTEXTEXA ft{};
    ft.lpstrText = lpszFind;
    // The dialog's direction is not used: one pass down from position 0 reaches the whole text
    // without going round.
    DWORD flags = FR_DOWN | (bCase ? FR_MATCHCASE : 0) | (bWord ? FR_WHOLEWORD : 0);
    long from = 0;
    for (;;) {
        ft.chrg.cpMin = from;
        ft.chrg.cpMax = -1;
        if (SendMessage(EM_FINDTEXTEX, flags, reinterpret_cast<LPARAM>(&ft)) < 0) break;
        SetSel(ft.chrgText.cpMin, ft.chrgText.cpMax);
        ReplaceSel(lpszReplace, TRUE);
        long start, end;
        GetSel(start, end);
        // Goes on behind the inserted text, so the replacement itself is not searched. Replacing
        // "a" by "aa" in "aba" gives "aaba" with from = 2, then "aabaa" with from = 5, and ends
        // after two; going on from the match's start would find a new "a" each time.
        from = end;
        ++replaced;
    }
    // The message appears when nothing matched; after replacements the command ends quietly.
    if (replaced == 0) OnTextNotFound(lpszFind);
}
