// Document templates: what binds a document class to its frame and view classes and to its
// resources (menu, accelerators, icon and the document string), and how new and opened documents
// get their windows. The multiple-document template keeps every open document of its kind.
#pragma once

#include <vector>

#include "platform/fw/cmdtarget.h"
#include "platform/fw/cstring.h"

class CDocument;
class CFrameWnd;
class CView;

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)

public:
    // The fields of the document string, separated by line breaks in the string resource.
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };

    ~CDocTemplate() override;

    virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;
    void SetContainerInfo(UINT nIDOleInPlaceContainer);
    UINT GetContainerInfo() const { return m_nIDOleInPlaceContainer; }

    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    virtual CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual void SetDefaultTitle(CDocument* pDocument) = 0;
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    virtual const std::vector<CDocument*>& Documents() const = 0;
    // TRUE when every modified document was saved or its changes given up.
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);
    // The open document with this path, if any.
    CDocument* FindDocument(LPCSTR lpszPathName) const;

    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    HMENU m_hMenuShared = nullptr;
    HACCEL m_hAccelTable = nullptr;
    HMENU m_hMenuInPlace = nullptr;
    HACCEL m_hAccelInPlace = nullptr;

protected:
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
    void LoadTemplate();

    CString m_strDocStrings;
    UINT m_nIDOleInPlaceContainer = 0;
};

class CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)

public:
    CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                      CRuntimeClass* pViewClass);
    ~CMultiDocTemplate() override;

    CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* pDocument) override;
    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    const std::vector<CDocument*>& Documents() const override { return m_docList; }

    UINT m_nUntitledCount = 0; // the last number given to a new document's title

private:
    std::vector<CDocument*> m_docList;
};
