// The object-linking services of the framework: start-up, container documents and their items
// (objects embedded in or linked from a document), their verbs and the Edit menu's object entry.
// The platform has no object servers: the objects are the ones ole_objects.h describes, opened
// in the desktop's programs (ole_open.h). The start-up's failure path can be tried through
// AfxTestingFailOleInit (afx_testing.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/fw/cstring.h"
#include "platform/fw/document.h"
#include "platform/rich/model/object.h"
#include "platform/win/types.h"

BOOL AfxOleInit();
void AfxEnableControlContainer();

class CCmdUI;
class COleDocument;
class CView;
class CWnd;
namespace pl::ole {
class FileWatch;
}

// What describes an object entering a rich-edit document: where it is.
struct REOBJECT {
    DWORD cbStruct = sizeof(REOBJECT);
    LONG cp = 0;
    DWORD dwFlags = 0;
};

enum OLE_OBJTYPE { OT_UNKNOWN = 0, OT_LINK = 1, OT_EMBEDDED = 2, OT_STATIC = 3 };

// Verbs: 0 and up are the object's own (0 its primary one); the negative ones are standard.
#define OLEIVERB_PRIMARY 0L
#define OLEIVERB_SHOW (-1L)
#define OLEIVERB_OPEN (-2L)
#define OLEIVERB_HIDE (-3L)
#define OLEIVERB_UIACTIVATE (-4L)
#define OLEIVERB_INPLACEACTIVATE (-5L)

// Something a container document holds.
class CDocItem : public CCmdTarget {
    DECLARE_DYNAMIC(CDocItem)

public:
    COleDocument* GetDocument() const { return m_pDocument; }

protected:
    COleDocument* m_pDocument = nullptr;
    friend class COleDocument;
};

// An object embedded in, or linked from, a document; it stands for the object's current version.
class COleClientItem : public CDocItem {
    DECLARE_DYNAMIC(COleClientItem)

public:
    enum ItemState { emptyState, loadedState, openState, activeState, activeUIState };

    explicit COleClientItem(COleDocument* pContainerDoc = nullptr);
    ~COleClientItem() override;
    COleClientItem(const COleClientItem&) = delete;
    COleClientItem& operator=(const COleClientItem&) = delete;

    // The object's current version (null for an item that holds none yet).
    const pl::rich::ObjectPtr& GetEmbeddedObject() const { return m_object; }
    // Takes the object the item stands for, as it is in the document (no change to the text).
    void Attach(pl::rich::ObjectPtr object) { m_object = std::move(object); }

    OLE_OBJTYPE GetType() const;
    CString GetUserType() const;
    // The size the object is shown at, in HIMETRIC units (hundredths of a millimetre).
    BOOL GetExtent(LPSIZE lpSize) const;
    ItemState GetItemState() const { return m_nItemState; }
    BOOL IsOpen() const { return m_nItemState == openState; }
    CView* GetActiveView() const { return m_pActiveView; }
    BOOL IsInPlaceActive() const {
        return m_nItemState == activeState || m_nItemState == activeUIState;
    }
    // A link's source file ("" for an embedded object).
    CString GetLinkSource() const;

    // The object's verbs, their menu texts by number; 0 is the primary verb.
    std::vector<CString> GetVerbs() const;
    // Carries out a verb (OLEIVERB_PRIMARY, OLEIVERB_OPEN, or a number from GetVerbs); FALSE
    // with a message to the user when it cannot be done.
    virtual BOOL DoVerb(LONG nVerb, CView* pView);
    // Whether the object can be active inside the view (the built-in picture object).
    virtual BOOL CanActivate();
    virtual void Activate(LONG nVerb, CView* pView);
    virtual void Deactivate();
    // Puts what was changed in place into the document, the object staying active (before the
    // document is saved).
    virtual void CommitInPlace() {}
    // Closes what Open started: the copy is no longer watched (its folder goes).
    void Close();

    // Links: reads the source again; FALSE with *pReason when it cannot be read.
    BOOL UpdateLink(CString* pReason = nullptr);
    BOOL ChangeSource(LPCSTR lpszPath, CString* pReason = nullptr);
    BOOL BreakLink(CString* pReason = nullptr);

    // The object changed (its copy was edited, its link updated): the item's new version, put in
    // place of the old one in the document. Containers override it to change their text.
    virtual BOOL OnObjectChanged(const pl::rich::EmbeddedObject& next);
    // The path of the copy Open made, "" when none is open.
    CString GetOpenCopyPath() const;

protected:
    pl::rich::ObjectPtr m_object;
    ItemState m_nItemState = loadedState;
    CView* m_pActiveView = nullptr;

private:
    BOOL OpenCopy(CString* pReason);
    std::unique_ptr<pl::ole::FileWatch> m_watch;
    std::string m_copyFolder; // the private folder of the copy; removed on Close
};

// A document that holds objects: the items, the Edit menu's object entry and its verbs.
class COleDocument : public CDocument {
    DECLARE_DYNAMIC(COleDocument)

public:
    COleDocument();
    ~COleDocument() override;

    // The document owns the items added to it and deletes them when it goes.
    void AddItem(CDocItem* pItem);
    void RemoveItem(CDocItem* pItem);
    POSITION GetStartPosition() const;
    CDocItem* GetNextItem(POSITION& pos) const;
    COleClientItem* GetNextClientItem(POSITION& pos) const;

    // The item active in place in the given view's frame or view, if any.
    virtual COleClientItem* GetInPlaceActiveItem(CWnd* pWnd);
    // The one object the view has selected, or null.
    virtual COleClientItem* GetPrimarySelectedItem(CView* pView);
    // Brings the item list up to the document's content (an item for every object).
    virtual void UpdateItems() {}

    // Edit menu: Links... is there while the document has a linked object.
    void OnUpdateEditLinksMenu(CCmdUI* pCmdUI);
    void OnEditLinks();
    // The object entry of the Edit menu (the verb range's first item): "Object" greyed without a
    // selected object; with one, a pop-up "<type> Object" of its verbs.
    void OnUpdateObjectVerbMenu(CCmdUI* pCmdUI);
    void OnObjectVerb(UINT nID);
    void OnUpdateObjectVerb(CCmdUI* pCmdUI);

    // Objects active in place give their changes to the document first.
    BOOL OnSaveDocument(LPCSTR lpszPathName) override;
    // An object active in place in the view the command comes through has it first.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    DECLARE_MESSAGE_MAP()
    void DeleteContents() override;
    CView* GetRoutingView() const;

    std::vector<CDocItem*> m_docItemList;
    HMENU m_hVerbMenu = nullptr; // the verb pop-up last built into the Edit menu
};

// A document that can hold linked objects.
class COleLinkingDoc : public COleDocument {
    DECLARE_DYNAMIC(COleLinkingDoc)
};
