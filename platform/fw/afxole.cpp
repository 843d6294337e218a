/*
 * Lets a document hold embedded and linked objects, and opens them as files in the desktop's
 * programs. A document owns a list of items, and each item registers itself there on construction
 * and leaves it on destruction. A menu command reaches the selected item as a verb number, and the
 * item then either activates inside the view or opens a file and watches it. What the watch
 * reports comes back through OnObjectChanged, which swaps in a new version of the object. Menu
 * updates, link handling and command routing start from the document's current view.
 */
#include "platform/fw/afxole.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/fw/afx_testing.h"
#include "platform/fw/afxres.h"
#include "platform/fw/cmdui.h"
#include "platform/fw/cmenu.h"
#include "platform/fw/framewnd.h"
#include "platform/fw/msgbox.h"
#include "platform/fw/ole_objects.h"
#include "platform/fw/ole_open.h"
#include "platform/fw/oledlg.h"
#include "platform/fw/view.h"
#include "platform/fw/winapp.h"
#include "platform/win/menu.h"

namespace {

bool g_failOleInit = false;

} // namespace

void AfxTestingFailOleInit(bool fail) { g_failOleInit = fail; }

// There is nothing to start, so the testing flag alone decides the result.
BOOL AfxOleInit() { return g_failOleInit ? FALSE : TRUE; }

// Dialogs here host no foreign controls, so there is nothing to switch on.
void AfxEnableControlContainer() {}

IMPLEMENT_DYNAMIC(CDocItem, CCmdTarget)
IMPLEMENT_DYNAMIC(COleClientItem, CDocItem)
IMPLEMENT_DYNAMIC(COleDocument, CDocument)
IMPLEMENT_DYNAMIC(COleLinkingDoc, COleDocument)

namespace {

// These texts are also keys: DoVerb compares the chosen one with kVerbEdit to tell editing in
// place from opening a file.
const char kVerbEdit[] = "&Edit";
const char kVerbOpen[] = "&Open";

void Tell(const CString& text) {
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

// ---- items
// ---------------------------------------------------------------------------------------

COleClientItem::COleClientItem(COleDocument* pContainerDoc) {
    if (pContainerDoc) pContainerDoc->AddItem(this);
}

// Close runs first, so the watch, whose callback holds this item's pointer, is gone before the
// item leaves its document.
COleClientItem::~COleClientItem() {
    Close();
    if (m_pDocument) m_pDocument->RemoveItem(this);
}

// The picture test comes before the link test, so a linked picture reports OT_STATIC and not
// OT_LINK.
OLE_OBJTYPE COleClientItem::GetType() const {
    if (!m_object) return OT_UNKNOWN;
    if (m_object->kind == pl::rich::ObjectKind::Picture) return OT_STATIC;
    return m_object->linked ? OT_LINK : OT_EMBEDDED;
}

CString COleClientItem::GetUserType() const {
    return m_object ? CString(pl::ole::TypeName(*m_object).c_str()) : CString("Object");
}

BOOL COleClientItem::GetExtent(LPSIZE lpSize) const {
    if (!m_object || !lpSize) return FALSE;
    // 1440 twips an inch, 2540 hundredths of a millimetre.
    lpSize->cx = static_cast<LONG>(int64_t(m_object->widthTwips) * 2540 / 1440);
    // The product is formed in 64 bits so that it cannot overflow before the division, which drops
    // the fraction: 720 twips give 1270, and 100 give 176.
    lpSize->cy = static_cast<LONG>(int64_t(m_object->heightTwips) * 2540 / 1440);
    return TRUE;
}

CString COleClientItem::GetLinkSource() const {
    return m_object ? CString(pl::ole::LinkSource(*m_object).c_str()) : CString();
}

// A verb's place in this list is its number. An object that can be activated has Edit as 0 and, if
// it also has contents or a source, Open as 1; otherwise Open is 0. An empty list means nothing
// can be done with the object.
std::vector<CString> COleClientItem::GetVerbs() const {
    std::vector<CString> verbs;
    if (!m_object) return verbs;
    if (const_cast<COleClientItem*>(this)->CanActivate()) verbs.emplace_back(kVerbEdit);
    pl::ole::Contents c;
    if (pl::ole::IsLink(*m_object) || pl::ole::ContentsOf(*m_object, c))
        verbs.emplace_back(kVerbOpen);
    return verbs;
}

BOOL COleClientItem::CanActivate() {
    return FALSE;
}

void COleClientItem::Activate(LONG, CView*) {}

// An item open in another program keeps openState, since only the two in-place states fall back to
// loadedState.
void COleClientItem::Deactivate() {
    m_pActiveView = nullptr;
    if (IsInPlaceActive()) m_nItemState = loadedState;
}

// Standard negative verbs are mapped to a menu text first, and numbers from 0 up index the list.
// OLEIVERB_SHOW on an object that cannot be activated falls back to the first verb, while
// OLEIVERB_HIDE or a number past the end returns FALSE without a message.
BOOL COleClientItem::DoVerb(LONG nVerb, CView* pView) {
    std::vector<CString> verbs = GetVerbs();
    if (verbs.empty()) {
        Tell("This object cannot be opened here: it holds no picture or file.");
        return FALSE;
    }
    CString verb;
    if (nVerb == OLEIVERB_OPEN)
        verb = kVerbOpen;
    else if (nVerb == OLEIVERB_UIACTIVATE || nVerb == OLEIVERB_INPLACEACTIVATE ||
             nVerb == OLEIVERB_SHOW)
        verb = CanActivate() ? CString(kVerbEdit) : verbs.front();
    else if (nVerb >= 0 && static_cast<size_t>(nVerb) < verbs.size())
        verb = verbs[static_cast<size_t>(nVerb)];
    else
        return FALSE;
    if (verb == kVerbEdit) {
        Activate(nVerb, pView);
        // Activate returns nothing, so success is read from the state it leaves; the base version
        // does nothing and so yields FALSE here.
        return IsInPlaceActive();
    }
    CString reason;
    if (!OpenCopy(&reason)) {
        Tell(reason);
        return FALSE;
    }
    return TRUE;
}

// A link opens its source file itself, while other objects are written to a private copy first.
// Either way a FileWatch is in place before the desktop is asked to open the path.
BOOL COleClientItem::OpenCopy(CString* pReason) {
    std::string reason;
    if (!m_object) return FALSE;
    std::string path;
    if (pl::ole::IsLink(*m_object)) {
        path = pl::ole::LinkSource(*m_object);
        if (!m_watch || m_watch->Path() != path) {
            // The source is watched: the link follows what its program saves.
            m_watch = std::make_unique<pl::ole::FileWatch>(path, [this](std::string) {
                CString why;
                UpdateLink(&why);
            });
        }
    } else if (m_watch) {
        path = m_watch->Path(); // open already: the same copy again
    } else {
        pl::ole::Contents c;
        if (!pl::ole::ContentsOf(*m_object, c)) {
            if (pReason)
                *pReason = "This object cannot be opened here: it holds no picture or file.";
            return FALSE;
        }
        std::string folder;
        if (!pl::ole::WritePrivateCopy(c.name, c.bytes, folder, path, reason)) {
            if (pReason) *pReason = reason.c_str();
            return FALSE;
        }
        m_copyFolder = folder;
        // Copied out of the local contents because the callback runs after this function has
        // returned.
        const bool takes = c.takesChanges;
        m_watch = std::make_unique<pl::ole::FileWatch>(path, [this, takes](std::string bytes) {
            if (takes && m_object)
                OnObjectChanged(pl::ole::WithContents(*m_object, std::move(bytes)));
        });
    }
    // If this fails, the watch and the copy stay, so another try takes the branch above and reuses
    // the same path. The state becomes openState only on success.
    if (!pl::ole::OpenWithDesktop(path, reason)) {
        if (pReason) *pReason = reason.c_str();
        return FALSE;
    }
    m_nItemState = openState;
    return TRUE;
}

// The watch ends before the folder is removed, so the removal is not taken for an edit. An item
// active in place keeps its state.
void COleClientItem::Close() {
    m_watch.reset();
    pl::ole::RemovePrivateCopy(m_copyFolder);
    m_copyFolder.clear();
    if (m_nItemState == openState) m_nItemState = loadedState;
}

CString COleClientItem::GetOpenCopyPath() const {
    return m_watch ? CString(m_watch->Path().c_str()) : CString();
}

// A new shared object replaces the pointer and the old one is not altered, so whoever still holds
// the earlier version sees it unchanged.
BOOL COleClientItem::OnObjectChanged(const pl::rich::EmbeddedObject& next) {
    m_object = std::make_shared<const pl::rich::EmbeddedObject>(next);
    return TRUE;
}

BOOL COleClientItem::UpdateLink(CString* pReason) {
    if (!m_object || !pl::ole::IsLink(*m_object)) return FALSE;
    std::string bytes, reason;
    if (!pl::ole::ReadFile(pl::ole::LinkSource(*m_object), bytes, reason)) {
        if (pReason) *pReason = reason.c_str();
        return FALSE;
    }
    pl::rich::EmbeddedObject next = pl::ole::WithContents(*m_object, std::move(bytes));
    // An unchanged source changes nothing (and leaves the document unmodified).
    if (next.data == m_object->data && next.result && m_object->result &&
        next.result->data == m_object->result->data)
        return TRUE;
    return OnObjectChanged(next);
}

// The new file is read before anything is touched, so a failure leaves the old link and its watch
// as they were. The next OpenCopy sets up a watch on the new source.
BOOL COleClientItem::ChangeSource(LPCSTR lpszPath, CString* pReason) {
    if (!m_object || !pl::ole::IsLink(*m_object) || !lpszPath) return FALSE;
    std::string bytes, reason;
    if (!pl::ole::ReadFile(lpszPath, bytes, reason)) {
        if (pReason) *pReason = reason.c_str();
        return FALSE;
    }
    if (m_watch) m_watch.reset(); // it watched the old source
    return OnObjectChanged(pl::ole::WithSource(*m_object, lpszPath, std::move(bytes)));
}

BOOL COleClientItem::BreakLink(CString* pReason) {
    if (!m_object || !pl::ole::IsLink(*m_object)) return FALSE;
    std::string bytes, reason;
    // The copy is of the source as it is now; a source gone leaves the link as it was.
    if (!pl::ole::ReadFile(pl::ole::LinkSource(*m_object), bytes, reason)) {
        if (pReason) *pReason = reason.c_str();
        return FALSE;
    }
    // The object no longer follows its source, so later saves of that file must not reach it, and
    // the item no longer counts as open.
    m_watch.reset();
    if (m_nItemState == openState) m_nItemState = loadedState;
    return OnObjectChanged(pl::ole::Unlinked(*m_object, std::move(bytes)));
}

// ---- documents
// -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(COleDocument, CDocument)
ON_COMMAND_RANGE(ID_OLE_VERB_FIRST, ID_OLE_VERB_LAST, &COleDocument::OnObjectVerb)
END_MESSAGE_MAP()

COleDocument::COleDocument() = default;

COleDocument::~COleDocument() {
    // Items remove themselves from the list as they go.
    while (!m_docItemList.empty())
        delete m_docItemList.back();
}

void COleDocument::AddItem(CDocItem* pItem) {
    if (!pItem ||
        std::find(m_docItemList.begin(), m_docItemList.end(), pItem) != m_docItemList.end())
        return;
    pItem->m_pDocument = this;
    m_docItemList.push_back(pItem);
}

// Only detaches the item; deleting it is left to the caller. An item not in the list is ignored.
void COleDocument::RemoveItem(CDocItem* pItem) {
    auto it = std::find(m_docItemList.begin(), m_docItemList.end(), pItem);
    if (it == m_docItemList.end()) return;
    (*it)->m_pDocument = nullptr;
    m_docItemList.erase(it);
}

// A POSITION here is the item's index plus one, which leaves null free to mean the end.
POSITION COleDocument::GetStartPosition() const {
    return m_docItemList.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(1));
}

// With three items the positions run 1, 2, 3, then null, which comes back together with the last
// item. Because they are indexes, removing an item during a walk shifts the later ones down, and
// the next call would skip one.
CDocItem* COleDocument::GetNextItem(POSITION& pos) const {
    auto i = reinterpret_cast<uintptr_t>(pos);
    if (i == 0 || i > m_docItemList.size()) {
        pos = nullptr;
        return nullptr;
    }
    CDocItem* p = m_docItemList[i - 1];
    pos = i < m_docItemList.size() ? reinterpret_cast<POSITION>(i + 1) : nullptr;
    return p;
}

COleClientItem* COleDocument::GetNextClientItem(POSITION& pos) const {
    while (pos)
        if (auto* p = dynamic_cast<COleClientItem*>(GetNextItem(pos))) return p;
    return nullptr;
}

void COleDocument::DeleteContents() {
    CDocument::DeleteContents();
    while (!m_docItemList.empty())
        delete m_docItemList.back();
}

// A null window matches an item active in any view.
COleClientItem* COleDocument::GetInPlaceActiveItem(CWnd* pWnd) {
    POSITION pos = GetStartPosition();
    while (COleClientItem* p = GetNextClientItem(pos)) {
        if (!p->IsInPlaceActive()) continue;
        CView* pView = p->GetActiveView();
        if (!pWnd || reinterpret_cast<CWnd*>(pView) == pWnd ||
            (pView && pView->GetParentFrame() == pWnd))
            return p;
    }
    return nullptr;
}

COleClientItem* COleDocument::GetPrimarySelectedItem(CView*) {
    return nullptr;
}

// Prefers the active view of the main window's active frame, but only if it shows this document;
// otherwise the document's first view, or null when it has none.
CView* COleDocument::GetRoutingView() const {
    auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CFrameWnd* pFrame = pMain ? pMain->GetActiveFrame() : nullptr;
    CView* pView = pFrame ? pFrame->GetActiveView() : nullptr;
    if (pView && pView->GetDocument() == this) return pView;
    return m_viewList.empty() ? nullptr : m_viewList.front();
}

// The items are brought up to date first, so that the answer reflects the links now in the text.
void COleDocument::OnUpdateEditLinksMenu(CCmdUI* pCmdUI) {
    UpdateItems();
    BOOL bLinks = FALSE;
    POSITION pos = GetStartPosition();
    while (COleClientItem* p = GetNextClientItem(pos))
        if (p->GetType() == OT_LINK && p->GetEmbeddedObject() &&
            pl::ole::IsLink(*p->GetEmbeddedObject()))
            bLinks = TRUE;
    pCmdUI->Enable(bLinks);
}

void COleDocument::OnEditLinks() {
    UpdateItems();
    COleLinksDialog dlg(this, GetRoutingView());
    dlg.DoModal();
}

// Serves both the Edit menu's entry and the commands in the pop-up that replaces it. m_hVerbMenu
// tells them apart: without it, a verb inside the pop-up would itself be replaced by another
// pop-up.
void COleDocument::OnUpdateObjectVerbMenu(CCmdUI* pCmdUI) {
    CView* pView = GetRoutingView();
    COleClientItem* pItem = GetPrimarySelectedItem(pView);
    CMenu* pMenu = pCmdUI->m_pMenu;
    // A verb inside the pop-up built below, or a button: there when there is an object.
    if (!pMenu || (m_hVerbMenu && pMenu->m_hMenu == m_hVerbMenu && !pCmdUI->m_pSubMenu)) {
        pCmdUI->Enable(pItem != nullptr);
        return;
    }
    const UINT nIndex = pCmdUI->m_nIndex;
    std::vector<CString> verbs = pItem ? pItem->GetVerbs() : std::vector<CString>{};
    if (verbs.empty()) {
        pMenu->ModifyMenu(nIndex, MF_BYPOSITION | MF_STRING, ID_OLE_VERB_FIRST, "&Object");
        m_hVerbMenu = nullptr;
        pCmdUI->m_pSubMenu = nullptr; // a command entry now
        pCmdUI->Enable(FALSE);
        return;
    }
    HMENU hPopup = ::CreatePopupMenu();
    // Verb number i gets the identifier ID_OLE_VERB_FIRST + i, which OnObjectVerb turns back into
    // i; verbs beyond the reserved range are left out.
    for (size_t i = 0; i < verbs.size() && i <= ID_OLE_VERB_LAST - ID_OLE_VERB_FIRST; ++i)
        ::AppendMenuA(hPopup, MF_STRING, ID_OLE_VERB_FIRST + i, verbs[i]);
    CString text =
        (pItem->GetType() == OT_LINK ? "Linked " : "") + pItem->GetUserType() + " &Object";
    // The entry's old pop-up, if any, goes with the change.
    pMenu->ModifyMenu(nIndex, MF_BYPOSITION | MF_POPUP | MF_STRING,
                      reinterpret_cast<UINT_PTR>(hPopup), text);
    m_hVerbMenu = hPopup;
}

void COleDocument::OnUpdateObjectVerb(CCmdUI* pCmdUI) {
    OnUpdateObjectVerbMenu(pCmdUI);
}

// The commit must come before the base class writes the file, or changes still held by an active
// object would be missing from it.
BOOL COleDocument::OnSaveDocument(LPCSTR lpszPathName) {
    POSITION pos = GetStartPosition();
    while (COleClientItem* p = GetNextClientItem(pos))
        if (p->IsInPlaceActive()) p->CommitInPlace();
    return CDocument::OnSaveDocument(lpszPathName);
}

BOOL COleDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The view is checked first because a null one would make GetInPlaceActiveItem match any
    // active item.
    if (CView* pView = GetRoutingView())
        if (COleClientItem* pItem = GetInPlaceActiveItem(pView);
            pItem && pItem->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    return CDocument::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// The base GetPrimarySelectedItem returns null, so a verb does nothing unless a derived document
// reports its selection.
void COleDocument::OnObjectVerb(UINT nID) {
    CView* pView = GetRoutingView();
    if (COleClientItem* pItem = GetPrimarySelectedItem(pView))
        pItem->DoVerb(static_cast<LONG>(nID - ID_OLE_VERB_FIRST), pView);
}
