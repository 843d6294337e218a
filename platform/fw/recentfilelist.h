// The recent-file list: the last few files opened, most recent first, kept in one profile
// section as File1..FileN and shown in the File menu in place of its "Recent File" entry.
#pragma once

#include <vector>

#include "platform/fw/cstring.h"

class CCmdUI;

class CRecentFileList {
public:
    // nStart: the number the first entry's mnemonic counts from (0 gives "&1"); lpszEntryFormat
    // makes a key from a 1-based position ("File%d"); nMaxDispLen bounds a menu entry's name.
    CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize,
                    int nMaxDispLen = 30);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return m_nSize; }
    // The number of files the list holds now (at most GetSize()).
    int GetCount() const { return static_cast<int>(m_arrNames.size()); }
    // The n-th file, or an empty string past the end.
    CString operator[](int nIndex) const;

    // Puts the file first; the same file further down goes, and the list keeps its size.
    virtual void Add(LPCSTR lpszPathName);
    virtual void Remove(int nIndex);
    virtual void ReadList();
    virtual void WriteList();
    // The menu's name of entry nIndex: the path itself, or shortened to nMaxDispLen with its
    // file name kept. FALSE past the end.
    virtual BOOL GetDisplayName(CString& strName, int nIndex) const;
    // Fills the menu from the update of its first entry (id m_nIDFirst): "&1 name", "&2 name" ...
    // in place of the "Recent File" entry, which an empty list leaves there, greyed.
    virtual void UpdateMenu(CCmdUI* pCmdUI);

    UINT m_nStart;
    CString m_strSectionName;
    CString m_strEntryFormat;
    int m_nMaxDisplayLength;
    CString m_strOriginal; // the menu's own text of the first entry ("Recent File")

protected:
    int m_nSize;
    bool m_bMergeRuleSet = false; // the store merges the list with other instances' when written
    std::vector<CString> m_arrNames;
};
