#include "platform/fw/recentfilelist.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fw/cmdui.h"
#include "platform/fw/cmenu.h"
#include "platform/fw/winapp.h"
#include "platform/win/res/settings_store.h"

namespace {

// The same file however it was named: absolute, with "." and ".." resolved.
CString CanonicalPath(LPCSTR lpszPathName) {
    std::error_code ec;
    std::filesystem::path p(lpszPathName);
    std::filesystem::path full = std::filesystem::absolute(p, ec);
    if (ec) full = p;
    return CString(full.lexically_normal().string());
}

// '&' shows as itself in a menu only when doubled.
CString EscapeMnemonics(const CString& s) {
    CString out = s;
    out.Replace("&", "&&");
    return out;
}

// The paths a recent-file section lists, in order, each once.
std::vector<std::string> Listed(const pl::res::SettingSection* section, const CString& format, int size) {
    std::vector<std::string> out;
    if (!section) return out;
    for (int i = 1; i <= size; ++i) {
        CString key;
        key.Format(format, i);
        auto it = section->find(static_cast<LPCSTR>(key));
        if (it == section->end() || it->second.kind != pl::res::SettingValue::Kind::String || it->second.text.empty())
            continue;
        if (std::find(out.begin(), out.end(), it->second.text) == out.end()) out.push_back(it->second.text);
    }
    return out;
}

// Two instances' lists merged by recency: the files this instance opened since it last wrote the
// list are the newest, then the list as the file has it now (the other instance's latest), then
// the rest of this instance's.
pl::res::SettingMergeRule RecencyMerge(CString format, int size) {
    return [format, size](const pl::res::SettingSection* onDisk, const pl::res::SettingSection* base,
                          pl::res::SettingSection& mine) {
        std::vector<std::string> own = Listed(&mine, format, size), was = Listed(base, format, size),
                                 theirs = Listed(onDisk, format, size);
        // Opening a file puts it first, so the new ones are the front of the list up to where the
        // rest reads as the list last written, without them.
        std::vector<std::string> fresh;
        for (size_t i = 0; i < own.size(); ++i) {
            std::vector<std::string> rest;
            for (const std::string& x : was)
                if (std::find(fresh.begin(), fresh.end(), x) == fresh.end()) rest.push_back(x);
            if (std::equal(own.begin() + static_cast<long>(i), own.end(), rest.begin(),
                           rest.begin() + static_cast<long>(std::min(rest.size(), own.size() - i))) &&
                rest.size() >= own.size() - i)
                break;
            fresh.push_back(own[i]);
        }
        std::vector<std::string> merged;
        for (const auto* list : {&fresh, &theirs, &own})
            for (const std::string& x : *list)
                if (static_cast<int>(merged.size()) < size && std::find(merged.begin(), merged.end(), x) == merged.end())
                    merged.push_back(x);
        for (int i = 1; i <= size; ++i) {
            CString key;
            key.Format(format, i);
            if (i <= static_cast<int>(merged.size())) {
                pl::res::SettingValue value;
                value.text = merged[static_cast<size_t>(i - 1)];
                mine[static_cast<LPCSTR>(key)] = value;
            } else
                mine.erase(static_cast<LPCSTR>(key));
        }
    };
}

} // namespace

CRecentFileList::CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize,
                                 int nMaxDispLen)
    : m_nStart(nStart), m_strSectionName(lpszSection ? lpszSection : ""),
      m_strEntryFormat(lpszEntryFormat ? lpszEntryFormat : "File%d"),
      m_nMaxDisplayLength(nMaxDispLen), m_nSize(std::max(0, nSize)) {}

CString CRecentFileList::operator[](int nIndex) const {
    if (nIndex < 0 || nIndex >= GetCount()) return CString();
    return m_arrNames[static_cast<size_t>(nIndex)];
}

void CRecentFileList::Add(LPCSTR lpszPathName) {
    if (!lpszPathName || !*lpszPathName || m_nSize == 0) return;
    // The list as last written, which holds what another instance added meanwhile.
    if (m_bMergeRuleSet) ReadList();
    CString path = CanonicalPath(lpszPathName);
    m_arrNames.erase(std::remove(m_arrNames.begin(), m_arrNames.end(), path), m_arrNames.end());
    m_arrNames.insert(m_arrNames.begin(), path);
    if (GetCount() > m_nSize) m_arrNames.resize(static_cast<size_t>(m_nSize));
}

void CRecentFileList::Remove(int nIndex) {
    if (nIndex < 0 || nIndex >= GetCount()) return;
    m_arrNames.erase(m_arrNames.begin() + nIndex);
}

void CRecentFileList::ReadList() {
    m_arrNames.clear();
    CWinApp* pApp = AfxGetApp();
    if (!pApp) return;
    if (!m_bMergeRuleSet) {
        pApp->GetProfileStore().setMergeRule(static_cast<LPCSTR>(m_strSectionName), RecencyMerge(m_strEntryFormat, m_nSize));
        m_bMergeRuleSet = true;
    }
    for (int i = 1; i <= m_nSize; ++i) {
        CString entry;
        entry.Format(m_strEntryFormat, i);
        CString path = pApp->GetProfileString(m_strSectionName, entry, "");
        // A hand-edited list may have gaps or the same file twice: keep the first of each.
        if (path.IsEmpty() ||
            std::find(m_arrNames.begin(), m_arrNames.end(), path) != m_arrNames.end())
            continue;
        m_arrNames.push_back(path);
    }
}

void CRecentFileList::WriteList() {
    CWinApp* pApp = AfxGetApp();
    if (!pApp) return;
    for (int i = 1; i <= m_nSize; ++i) {
        CString entry;
        entry.Format(m_strEntryFormat, i);
        pApp->WriteProfileString(m_strSectionName, entry,
                                 i <= GetCount() ? (LPCSTR)m_arrNames[static_cast<size_t>(i - 1)]
                                                 : nullptr);
    }
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex) const {
    strName.Empty();
    if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
    const CString& path = m_arrNames[static_cast<size_t>(nIndex)];
    if (m_nMaxDisplayLength <= 0 || path.GetLength() <= m_nMaxDisplayLength) {
        strName = path;
        return TRUE;
    }
    // Cut whole folders out of the middle: the start of the path and the file name stay, so the
    // text is never split inside a character.
    int slash = path.ReverseFind('/');
    CString name = slash >= 0 ? path.Mid(slash + 1) : path;
    CString head = slash >= 0 ? path.Left(slash) : CString();
    for (;;) {
        // An empty head keeps the root of an absolute path: "/.../name".
        CString candidate = head + "/.../" + name;
        if (candidate.GetLength() <= m_nMaxDisplayLength) {
            strName = candidate;
            return TRUE;
        }
        if (head.IsEmpty()) break;
        int cut = head.ReverseFind('/');
        if (cut < 0) break;
        head = head.Left(cut);
    }
    CString shortest = ".../" + name;
    strName = shortest.GetLength() <= m_nMaxDisplayLength ? shortest : name;
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI) {
    CMenu* pMenu = pCmdUI->m_pMenu;
    const UINT nFirst = pCmdUI->m_nID;
    if (m_strOriginal.IsEmpty() && pMenu) {
        char text[256] = {};
        if (pMenu->GetMenuString(nFirst, text, sizeof text, MF_BYCOMMAND) > 0) m_strOriginal = text;
    }
    if (GetCount() == 0) {
        // Nothing to list: the menu's own "Recent File" entry stays, greyed, and the entries an
        // earlier, longer list put after it go.
        if (pMenu) {
            for (int i = 1; i < m_nSize; ++i)
                pMenu->DeleteMenu(nFirst + static_cast<UINT>(i), MF_BYCOMMAND);
            pCmdUI->m_nIndexMax = pMenu->GetMenuItemCount();
        }
        if (!m_strOriginal.IsEmpty()) pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    if (!pMenu) return;
    // The entries of the last update (or the menu's placeholder) give way to the list as it is.
    for (int i = 0; i < m_nSize; ++i)
        pMenu->DeleteMenu(nFirst + static_cast<UINT>(i), MF_BYCOMMAND);
    UINT nIndex = pCmdUI->m_nIndex;
    for (int i = 0; i < GetCount(); ++i) {
        CString name;
        if (!GetDisplayName(name, i)) break;
        char number[16];
        std::snprintf(number, sizeof number, "&%u ", (static_cast<UINT>(i) + 1 + m_nStart) % 10);
        pMenu->InsertMenu(nIndex++, MF_STRING | MF_BYPOSITION, nFirst + static_cast<UINT>(i),
                          CString(number) + EscapeMnemonics(name));
    }
    // The update pass goes on after the last entry made here; all of them are enabled.
    pCmdUI->m_nIndex = nIndex - 1;
    pCmdUI->m_nID = nFirst + static_cast<UINT>(GetCount()) - 1;
    pCmdUI->m_nIndexMax = pMenu->GetMenuItemCount();
    pCmdUI->m_bEnableChanged = TRUE;
}
