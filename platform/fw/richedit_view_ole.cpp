// The rich-edit document's and view's objects: items found by their object in the text, the
// Insert Object and Object Properties commands, and the primary verb on a double click.
#include <algorithm>

#include "platform/fw/cmdui.h"
#include "platform/fw/msgbox.h"
#include "platform/fw/oledlg.h"
#include "platform/fw/richedit_view.h"
#include "platform/win/richedit.h"
#include "platform/win/richedit_objects.h"

// ---- items
// ---------------------------------------------------------------------------------------

CRichEditCntrItem::CRichEditCntrItem(REOBJECT*, CRichEditDoc* pContainer)
    : COleClientItem(pContainer), m_pContainer(pContainer) {}

// A running in-place session works on this item, so it is ended before the item's memory goes.
CRichEditCntrItem::~CRichEditCntrItem() {
    EndInPlace(false);
}

// The position is not stored, because edits elsewhere in the text move it. It is looked up on each
// call by matching m_object against the objects the window lists; -1 means no view, no window, no
// object or no match.
LONG CRichEditCntrItem::GetPosition() const {
    CRichEditView* pView = m_pContainer ? m_pContainer->GetView() : nullptr;
    if (!pView || !pView->m_hWnd || !m_object) return -1;
    std::vector<pl::rich::ObjectAt> all;
    ::SendMessageA(pView->m_hWnd, EM_GETOBJECTSPL, 0, reinterpret_cast<LPARAM>(&all));
    for (const pl::rich::ObjectAt& at : all)
        if (at.object == m_object) return at.pos;
    return -1;
}

// Puts a new state of the object into the text at the place the old one holds. The position has to
// be taken first, while m_object still matches what the window lists.
BOOL CRichEditCntrItem::OnObjectChanged(const pl::rich::EmbeddedObject& next) {
    CRichEditView* pView = m_pContainer ? m_pContainer->GetView() : nullptr;
    const LONG cp = GetPosition();
    if (!pView || cp < 0) return FALSE; // the object left the text: nothing to update
    HWND hWnd = pView->m_hWnd;
    if (!::SendMessageA(hWnd, EM_SETOBJECTPL, static_cast<WPARAM>(cp),
                        reinterpret_cast<LPARAM>(&next)))
        return FALSE;
    pl::rich::ObjectPtr now;
    ::SendMessageA(hWnd, EM_GETOBJECTPL, static_cast<WPARAM>(cp), reinterpret_cast<LPARAM>(&now));
    // The item follows whatever object the window now holds at cp. With the old pointer kept,
    // GetPosition and GetItemAt could no longer match this item to its place in the text.
    m_object = now;
    m_pContainer->SetModifiedFlag(TRUE);
    return TRUE;
}

// ---- the document's items
// --------------------------------------------------------------------------

CRichEditCntrItem* CRichEditDoc::GetItemAt(LONG cp) {
    // Gives the item for the object at cp and makes one on demand, so a call can add to the
    // document's item list. Null means that there is no window, no object at cp, or that no item
    // could be created.
    CRichEditView* pView = GetView();
    if (!pView || !pView->m_hWnd || cp < 0) return nullptr;
    pl::rich::ObjectPtr object;
    if (!::SendMessageA(pView->m_hWnd, EM_GETOBJECTPL, static_cast<WPARAM>(cp),
                        reinterpret_cast<LPARAM>(&object)))
        return nullptr;
    // An existing item is reused when it holds the same object, which keeps repeated calls for one
    // position from piling up items.
    POSITION pos = GetStartPosition();
    while (COleClientItem* p = GetNextClientItem(pos))
        if (p->GetEmbeddedObject() == object)
            if (auto* item = dynamic_cast<CRichEditCntrItem*>(p)) return item;
    REOBJECT reo;
    reo.cp = cp;
    CRichEditCntrItem* item = CreateClientItem(&reo);
    if (!item) return nullptr;
    AddItem(item); // an item made without its container joins it here
    item->m_pContainer = this;
    item->Attach(object);
    return item;
}

// Brings the item list in line with the text in two steps: items without an object are dropped,
// then objects without an item get one.
void CRichEditDoc::UpdateItems() {
    CRichEditView* pView = GetView();
    if (!pView || !pView->m_hWnd) return;
    std::vector<pl::rich::ObjectAt> all;
    ::SendMessageA(pView->m_hWnd, EM_GETOBJECTSPL, 0, reinterpret_cast<LPARAM>(&all));
    // Items whose object left the text (deleted, or replaced by undo) go, unless still in use.
    std::vector<CDocItem*> gone;
    // Items to drop are only collected here; deleting them inside the loop could change
    // m_docItemList while it is being walked.
    for (CDocItem* d : m_docItemList) {
        auto* p = dynamic_cast<COleClientItem*>(d);
        if (!p || p->IsOpen() || p->IsInPlaceActive()) continue;
        bool there = std::any_of(all.begin(), all.end(), [&](const pl::rich::ObjectAt& at) {
            return at.object == p->GetEmbeddedObject();
        });
        if (!there) gone.push_back(d);
    }
    for (CDocItem* d : gone)
        delete d;
    // Called for its side effect: GetItemAt creates the items that are lacking and leaves the
    // others alone.
    for (const pl::rich::ObjectAt& at : all)
        GetItemAt(at.pos);
}

COleClientItem* CRichEditDoc::GetPrimarySelectedItem(CView* pView) {
    auto* pRich = dynamic_cast<CRichEditView*>(pView);
    return pRich ? pRich->GetSelectedItem() : nullptr;
}

// ---- the view
// ----------------------------------------------------------------------------------------

CRichEditCntrItem* CRichEditView::GetSelectedItem() const {
    // An object takes one character position, so only a selection of exactly one can be an object:
    // 7 to 8 asks for the item at 7, while a caret (7 to 7) or a longer selection gives null.
    long start = 0, end = 0;
    GetSel(start, end);
    if (end != start + 1) return nullptr;
    CRichEditDoc* pDoc = GetDocument();
    return pDoc ? pDoc->GetItemAt(start) : nullptr;
}

// Puts the item's object into the text; the item must already have one. On FALSE the item still
// belongs to the caller, which has to delete it or keep it.
BOOL CRichEditView::InsertItem(CRichEditCntrItem* pItem) {
    if (!pItem || !pItem->GetEmbeddedObject() || !m_hWnd) return FALSE;
    LRESULT cp = ::SendMessageA(m_hWnd, EM_INSERTOBJECTPL, 0,
                                reinterpret_cast<LPARAM>(pItem->GetEmbeddedObject().get()));
    if (cp < 0) return FALSE;
    // The object is read back from the text and attached, so that later lookups, which compare
    // objects, find this item.
    pl::rich::ObjectPtr now;
    ::SendMessageA(m_hWnd, EM_GETOBJECTPL, static_cast<WPARAM>(cp), reinterpret_cast<LPARAM>(&now));
    pItem->Attach(now);
    if (CRichEditDoc* pDoc = GetDocument()) pDoc->SetModifiedFlag(TRUE);
    return TRUE;
}

void CRichEditView::OnInsertObject() {
    CRichEditDoc* pDoc = GetDocument();
    if (!pDoc) return;
    COleInsertDialog dlg(this);
    if (dlg.DoModal() != IDOK) return;
    REOBJECT reo;
    long start = 0, end = 0;
    GetSel(start, end);
    reo.cp = start;
    CRichEditCntrItem* pItem = pDoc->CreateClientItem(&reo);
    if (!pItem) return;
    // The item joins the document before the dialog fills it. From here on each failure path has
    // to delete it, or the document would keep an item with nothing in the text.
    pDoc->AddItem(pItem);
    pItem->m_pContainer = pDoc;
    if (!dlg.CreateItem(pItem)) {
        delete pItem;
        return;
    }
    if (!InsertItem(pItem)) {
        delete pItem;
        AfxMessageBox("The object cannot be inserted: the document is read-only or full.",
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // A new picture is there to be drawn in: it opens in place at once.
    if (dlg.GetSelectionType() == COleInsertDialog::createNewItem && pItem->CanActivate())
        pItem->DoVerb(OLEIVERB_SHOW, this);
}

void CRichEditView::OnEditProperties() {
    CRichEditCntrItem* pItem = GetSelectedItem();
    if (!pItem) return;
    COlePropertiesDialog dlg(pItem, this);
    dlg.DoModal();
}

// Runs the same lookup as the command itself, so the command is enabled exactly when
// OnEditProperties would find an item. The lookup may create that item.
void CRichEditView::OnUpdateEditProperties(CCmdUI* pCmdUI) {
    pCmdUI->Enable(GetSelectedItem() != nullptr);
}

void CRichEditView::OnLButtonDblClk(UINT nFlags, CPoint point) {
    LRESULT cp = ::SendMessageA(m_hWnd, EM_OBJECTFROMPOINTPL, static_cast<WPARAM>(point.x),
                                static_cast<LPARAM>(point.y));
    CRichEditDoc* pDoc = GetDocument();
    CRichEditCntrItem* pItem = cp >= 0 && pDoc ? pDoc->GetItemAt(static_cast<LONG>(cp)) : nullptr;
    if (!pItem) {
        CView::OnLButtonDblClk(nFlags, point); // the window's own: a word is selected
        return;
    }
    // The object is selected before its verb runs, so GetSelectedItem names the same item: a hit
    // at 12 selects 12 to 13.
    SetSel(static_cast<long>(cp), static_cast<long>(cp) + 1);
    pItem->DoVerb(OLEIVERB_PRIMARY, this);
}
