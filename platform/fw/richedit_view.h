// The rich-edit document and view: a document whose contents live in its views' rich-edit
// windows (one text, shown by each), read and written as Rich Text Format (or plain text for
// files that are not RTF), and the view with the edit commands and find and replace. Embedded
// objects are container items.
#pragma once

#include <vector>

#include "platform/fw/afxole.h"
#include "platform/fw/cpoint.h"
#include "platform/fw/crect.h"
#include "platform/fw/cstring.h"
#include "platform/fw/document.h"
#include "platform/fw/view.h"
#include "platform/win/richedit.h"

class CFindReplaceDialog;
class CMDIChildWnd;
class COleInPlacePicture;
class CRichEditView;
class CRichEditDoc;

// An object of a rich-edit document: the object at a position of the text. The item follows
// its object (found again by identity after edits move it).
class CRichEditCntrItem : public COleClientItem {
    DECLARE_SERIAL(CRichEditCntrItem)

public:
    CRichEditCntrItem(REOBJECT* preo = nullptr, CRichEditDoc* pContainer = nullptr);
    ~CRichEditCntrItem() override;

    // Where the object stands in the text, -1 when it is no longer there.
    LONG GetPosition() const;
    BOOL OnObjectChanged(const pl::rich::EmbeddedObject& next) override;

    // In place (the built-in picture object): a window over the object in the view, the
    // container's in-place menu with the object's pop-ups and its accelerators in the view's
    // frame (richedit_view_inplace.cpp).
    BOOL CanActivate() override;
    void Activate(LONG nVerb, CView* pView) override;
    void Deactivate() override;
    void CommitInPlace() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CRichEditDoc* m_pContainer = nullptr;

private:
    void EndInPlace(bool bCommit);
    // The object's new version from what was changed in place; false when nothing was.
    bool TakeChanges(COleInPlacePicture& wnd, pl::rich::EmbeddedObject& next) const;
    COleInPlacePicture* m_pInPlaceWnd = nullptr; // deletes itself with its window
    CMDIChildWnd* m_pInPlaceFrame = nullptr;
    HWND m_hInPlaceFrame = nullptr;
    HWND m_hInPlaceView = nullptr;
    HMENU m_hSharedMenu = nullptr; // the merged menu while active
    HMENU m_hSavedMenu = nullptr;  // the frame's own, put back after
    HACCEL m_hSavedAccel = nullptr;
    BOOL m_bClippedChildren = FALSE; // the view was given WS_CLIPCHILDREN for the window
};

class CRichEditDoc : public COleLinkingDoc {
    DECLARE_DYNAMIC(CRichEditDoc)

public:
    CRichEditDoc();
    ~CRichEditDoc() override;

    // The first rich-edit view of the document. Its window holds the text; the windows of the
    // document's other views show the same text (EM_SHARETEXT), so any of them would do.
    CRichEditView* GetView() const;
    virtual CRichEditCntrItem* CreateClientItem(REOBJECT* preo = nullptr) const = 0;
    // The item of the object at a position of the text, made when there is none yet; null when
    // the position holds no object.
    CRichEditCntrItem* GetItemAt(LONG cp);
    COleClientItem* GetPrimarySelectedItem(CView* pView) override;
    void UpdateItems() override;

    void Serialize(CArchive& ar) override;
    void DeleteContents() override;
    BOOL IsModified() override;
    void SetModifiedFlag(BOOL bModified = TRUE) override;

    BOOL m_bRTF = TRUE; // written back as RTF; FALSE for a plain-text file, written back as text
};

// The find and replace state shared by every rich-edit view.
struct AFX_RICHEDIT_STATE {
    CFindReplaceDialog* pFindReplaceDlg = nullptr;
    // The dialog's window: the dialog deletes itself when it goes, and the view that would have
    // heard of it may be gone first, so the pointer counts only while this window is its own.
    HWND hWndFindReplaceDlg = nullptr;
    BOOL bFindOnly = TRUE;
    CString strFind;
    CString strReplace;
    BOOL bCase = FALSE;
    BOOL bWord = FALSE;
    BOOL bNext = TRUE;
};
AFX_RICHEDIT_STATE* AfxGetRichEditState();

class CRichEditView : public CView {
    DECLARE_DYNCREATE(CRichEditView)

public:
    CRichEditView();
    ~CRichEditView() override;

    CRichEditDoc* GetDocument() const;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;

    // Text and selection.
    long GetTextLength() const;
    void GetSel(long& nStart, long& nEnd) const;
    void SetSel(long nStart, long nEnd);
    void ReplaceSel(LPCSTR lpszText, BOOL bCanUndo = FALSE);
    CString GetSelText() const;
    // Streams the whole document in or out (SF_RTF or SF_TEXT); false with the reason on failure.
    bool StreamIn(std::string_view bytes, int format, CString& reason);
    std::string StreamOut(int format) const;

    // Searching: from the selection, wrapping round once; the found text is selected.
    BOOL FindText(LPCSTR lpszFind, BOOL bCase = TRUE, BOOL bWord = TRUE, BOOL bNext = TRUE);
    BOOL FindTextSimple(LPCSTR lpszFind, BOOL bCase = TRUE, BOOL bWord = TRUE, BOOL bNext = TRUE);
    virtual void OnTextNotFound(LPCSTR lpszFind);
    virtual void OnFindNext(LPCSTR lpszFind, BOOL bNext, BOOL bCase, BOOL bWord);
    virtual void OnReplaceSel(LPCSTR lpszFind, BOOL bNext, BOOL bCase, BOOL bWord, LPCSTR lpszReplace);
    virtual void OnReplaceAll(LPCSTR lpszFind, LPCSTR lpszReplace, BOOL bCase, BOOL bWord);

    // Printing: pages laid out by EM_FORMATRANGE inside m_rectMargin.
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // The part of the page, in twips, the text is laid out in: the page less the margins.
    CRect GetPrintRect(CDC* pDC) const;

    // Objects: the one selected (the selection is exactly one object), inserting one at the
    // selection (the view's document takes the item).
    CRichEditCntrItem* GetSelectedItem() const;
    BOOL InsertItem(CRichEditCntrItem* pItem);

    // Formats (richedit_view_format.cpp). A format read from the selection names in dwMask what
    // the whole selection shares (a bold bit outside the mask: some of it is bold, some not);
    // with an empty selection the character format is the one typing would give. Setting a
    // character format changes the selection, or with none the format of what is typed next;
    // a paragraph format changes every paragraph the selection touches. Each change that
    // alters the text is one step of the undo history.
    CHARFORMAT2 GetCharFormatSelection() const;
    void SetCharFormat(CHARFORMAT2 cf);
    PARAFORMAT2 GetParaFormatSelection() const;
    void SetParaFormat(PARAFORMAT2& pf);
    // Sets an effect over the selection, or clears it when the whole selection has it already.
    void OnCharEffect(DWORD dwMask, DWORD dwEffect);
    // Checked when the whole selection has the effect, indeterminate when only part of it does.
    void OnUpdateCharEffect(CCmdUI* pCmdUI, DWORD dwMask, DWORD dwEffect);
    void OnParaAlign(WORD wAlign);
    // Checked when every paragraph of the selection has the alignment.
    void OnUpdateParaAlign(CCmdUI* pCmdUI, WORD wAlign);

    CRect m_rectMargin;     // the print margins in twips
    std::vector<long> m_aPageStart; // while printing: the first character of each page
    BOOL m_bFirstSearch = TRUE;

protected:
    DECLARE_MESSAGE_MAP()
    void OnDestroy();
    void OnEditChange();
    void OnEditUndo();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditClear();
    void OnEditSelectAll();
    void OnUpdateNeedSel(CCmdUI* pCmdUI);
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnEditPasteSpecial(); // richedit_view_paste.cpp
    void OnUpdateEditPasteSpecial(CCmdUI* pCmdUI);
    void OnUpdateNeedText(CCmdUI* pCmdUI);
    void OnEditFind();
    void OnEditReplace();
    void OnEditRepeat();
    void OnUpdateEditRepeat(CCmdUI* pCmdUI);
    LRESULT OnFindReplaceCmd(WPARAM wParam, LPARAM lParam);
    void OnEditFindReplace(BOOL bFindOnly);
    // Objects (richedit_view_ole.cpp).
    void OnInsertObject();
    void OnEditProperties();
    void OnUpdateEditProperties(CCmdUI* pCmdUI);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
};
