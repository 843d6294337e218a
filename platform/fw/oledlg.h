// The object dialogs: Insert Object (create a new picture, or an object from a file, embedded
// or linked), Links (the document's linked objects: update, change source, break) and Object
// Properties (type, size and, for a link, its source).
#pragma once

#include <memory>
#include <vector>

#include "platform/fw/cstring.h"
#include "platform/fw/dialog.h"
#include "platform/fw/dialog_template_writer.h"

class COleClientItem;
class COleDocument;
class CView;

// The controls, for tests and scripts ("dialog:2102").
#define IDC_INSOBJ_NEW 2101      // "Create &New"
#define IDC_INSOBJ_FROMFILE 2102 // "Create from &File"
#define IDC_INSOBJ_TYPES 2103    // the object types Create New offers
#define IDC_INSOBJ_FILE 2104     // the file's path
#define IDC_INSOBJ_BROWSE 2105   // "&Browse..."
#define IDC_INSOBJ_LINK 2106     // "&Link"
#define IDC_INSOBJ_RESULT 2107   // what OK will do

#define IDC_LINKS_LIST 2201   // the linked objects: source and type
#define IDC_LINKS_UPDATE 2202 // "&Update Now"
#define IDC_LINKS_CHANGE 2203 // "&Change Source..."
#define IDC_LINKS_BREAK 2204  // "&Break Link"

#define IDC_OBJPROP_TYPE 2301   // the object's type
#define IDC_OBJPROP_SIZE 2302   // its size on the page and in pixels
#define IDC_OBJPROP_SOURCE 2303 // a link's source, or how the data is kept
#define IDC_OBJPROP_DATA 2304   // how many bytes the object holds

class COleInsertDialog : public CDialog {
    DECLARE_DYNAMIC(COleInsertDialog)

public:
    enum Selection { createNewItem = 1, insertFromFile = 2, linkToFile = 3 };

    explicit COleInsertDialog(CWnd* pParentWnd = nullptr);
    INT_PTR DoModal() override;

    UINT GetSelectionType() const { return m_nSelection; }
    CString GetPathName() const { return m_strPath; }
    // Gives the item the object chosen; FALSE with a message when the file cannot be read.
    BOOL CreateItem(COleClientItem* pItem);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnChoiceClicked();
    void OnBrowse();
    DECLARE_MESSAGE_MAP()

private:
    void EnableControls();
    UINT m_nSelection = createNewItem;
    CString m_strPath;
    std::unique_ptr<pl::fw::DialogTemplateWriter> m_template;
};

class COleLinksDialog : public CDialog {
    DECLARE_DYNAMIC(COleLinksDialog)

public:
    COleLinksDialog(COleDocument* pDoc, CView* pView, CWnd* pParentWnd = nullptr);
    INT_PTR DoModal() override;

protected:
    BOOL OnInitDialog() override;
    void OnUpdateNow();
    void OnChangeSource();
    void OnBreakLink();
    void OnSelChange();
    DECLARE_MESSAGE_MAP()

private:
    void Fill(int select);
    COleClientItem* Selected() const;
    COleDocument* m_pDoc;
    CView* m_pView;
    std::vector<COleClientItem*> m_links;
    std::unique_ptr<pl::fw::DialogTemplateWriter> m_template;
};

class COlePropertiesDialog : public CDialog {
    DECLARE_DYNAMIC(COlePropertiesDialog)

public:
    explicit COlePropertiesDialog(COleClientItem* pItem, CWnd* pParentWnd = nullptr);
    INT_PTR DoModal() override;

    // The texts the dialog shows, as the tests read them.
    static CString TypeText(const COleClientItem& item);
    static CString SizeText(const COleClientItem& item);
    static CString SourceText(const COleClientItem& item);
    static CString DataText(const COleClientItem& item);

protected:
    BOOL OnInitDialog() override;

private:
    COleClientItem* m_pItem;
    std::unique_ptr<pl::fw::DialogTemplateWriter> m_template;
};
