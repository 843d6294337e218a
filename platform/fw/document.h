// Documents: the data a program edits, shown in one or more views, read from and saved to a
// file, with the modified flag and the question about unsaved changes.
#pragma once

#include <optional>
#include <vector>

#include "platform/fw/cmdtarget.h"
#include "platform/fw/cstring.h"
#include "platform/fw/regular_file.h"

class CArchive;
class CDocTemplate;
class CFrameWnd;
class CView;

typedef void* POSITION;

// A path as a message shows it: one too long to read keeps its start and its end (the file's own
// name) with "..." between, so that the reason after it stays in view.
std::string AfxShortenedPath(LPCSTR path);

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)

public:
    CDocument();
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    virtual BOOL IsModified();
    virtual void SetModifiedFlag(BOOL bModified = TRUE);

    // Views.
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& rPosition) const;
    const std::vector<CView*>& Views() const { return m_viewList; }
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
    // Numbers the windows of a document ("Title:1", "Title:2") when it has more than one.
    virtual void UpdateFrameCounts();

    // Files.
    virtual void DeleteContents();
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCSTR lpszPathName);
    virtual BOOL OnSaveDocument(LPCSTR lpszPathName);
    virtual void OnCloseDocument();
    virtual void Serialize(CArchive& ar) override;
    // Asks "Save changes to NAME?" for a modified document; FALSE when it must stay open.
    virtual BOOL SaveModified();
    virtual BOOL DoFileSave();
    virtual BOOL DoSave(LPCSTR lpszPathName, BOOL bReplace = TRUE);
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    virtual void PreCloseFrame(CFrameWnd* pFrame);
    // The message for a file that could not be read or written, naming the file and the reason.
    virtual void ReportFileError(LPCSTR lpszPathName, BOOL bSaving, const CString& reason);

    // Outside changes (document_outside.cpp). True when the document's file is there but is not
    // the file as it was opened or last saved: another program wrote or replaced it.
    BOOL IsFileChangedOutside() const;
    // When a window of the document becomes active: warns, once, that the file opened seemed cut
    // off; offers to reload an unmodified document whose file another program changed (once for
    // each such change).
    virtual void CheckFileOnActivate();
    // The stamp of the file as opened or last saved; a document reopened from its recovery copy
    // takes the stamp its file had when the copy was written.
    std::optional<AfxFileStamp> GetFileStamp() const { return m_fileStamp; }
    void SetFileStamp(std::optional<AfxFileStamp> stamp) { m_fileStamp = stamp; }
    // The byte at which the file seemed cut off when it was opened, if it did.
    std::optional<size_t> GetCutOffAt() const { return m_cutOffAt; }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    BOOL m_bAutoDelete = TRUE; // deleted when its last view goes
    BOOL m_bEmbedded = FALSE;

protected:
    DECLARE_MESSAGE_MAP()
    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();

    // Takes the stamp of the document's file, as opened or saved.
    void RememberFile(const AfxFileStamp& stamp);
    // Before saving over the document's own file: asks when another program changed it, or when
    // it was cut off, so that saving would make the loss for good. FALSE when the save must not go on.
    BOOL ConfirmSaveOverFile(LPCSTR lpszPathName);
    // Serialize of a document whose file ends before its end says where (a cut-off RTF file).
    void SetCutOffAt(std::optional<size_t> at) { m_cutOffAt = at; }

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_viewList;
    BOOL m_bModified = FALSE;
    std::optional<AfxFileStamp> m_fileStamp;     // the file as opened or last saved
    std::optional<AfxFileStamp> m_offeredReload; // a change already offered for reloading
    std::optional<size_t> m_cutOffAt;
    bool m_cutOffWarningDue = false; // shown when the document's window first shows

    friend class CDocTemplate;
};
