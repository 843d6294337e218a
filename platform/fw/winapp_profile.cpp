// CWinApp's profile: typed values in the settings store that the registry key and the profile
// name select, written to disk when the program is idle; and the recent-file list kept there.
#include <cstring>

#include "platform/fw/afxres.h"
#include "platform/fw/cmdui.h"
#include "platform/fw/winapp.h"
#include "platform/win/res/settings_store.h"

namespace {

constexpr char kRecentSection[] = "Recent File List";
constexpr char kRecentEntry[] = "File%d";

} // namespace

pl::res::SettingsStore& CWinApp::GetProfileStore() {
    // The store follows the key and name in force: SetRegistryKey may come after a first use.
    LPCSTR profile =
        m_pszProfileName ? m_pszProfileName : (m_pszAppName ? m_pszAppName : AfxGetAppName());
    bool persistent = m_pszRegistryKey && *m_pszRegistryKey && profile && *profile && m_strConvertPdf.IsEmpty();
    CString of = persistent ? CString(m_pszRegistryKey) + "\n" + profile : CString();
    if (!m_pProfileStore || of != m_strProfileStoreOf) {
        m_pProfileStore = persistent ? pl::res::UserSettings(m_pszRegistryKey, profile)
                                     : std::make_shared<pl::res::SettingsStore>();
        m_strProfileStoreOf = of;
    }
    return *m_pProfileStore;
}

BOOL CWinApp::FlushProfile() {
    return m_pProfileStore && !m_pProfileStore->flush() ? FALSE : TRUE;
}

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
    if (!lpszSection || !lpszEntry) return static_cast<UINT>(nDefault);
    auto v = GetProfileStore().getNumber(lpszSection, lpszEntry);
    return v ? *v : static_cast<UINT>(nDefault);
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) {
    if (!lpszSection || !lpszEntry) return FALSE;
    GetProfileStore().setNumber(lpszSection, lpszEntry, static_cast<uint32_t>(nValue));
    return TRUE;
}

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) {
    if (!lpszSection || !lpszEntry) return lpszDefault ? lpszDefault : "";
    auto v = GetProfileStore().getString(lpszSection, lpszEntry);
    if (!v) return lpszDefault ? lpszDefault : "";
    return CString(*v);
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) {
    if (!lpszSection) return FALSE;
    pl::res::SettingsStore& store = GetProfileStore();
    if (!lpszEntry) {
        store.removeSection(lpszSection);
        return TRUE;
    }
    if (!lpszValue) {
        store.removeKey(lpszSection, lpszEntry);
        return TRUE;
    }
    store.setString(lpszSection, lpszEntry, lpszValue);
    return TRUE;
}

BOOL CWinApp::GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE* ppData, UINT* pBytes) {
    if (ppData) *ppData = nullptr;
    if (pBytes) *pBytes = 0;
    if (!lpszSection || !lpszEntry || !ppData || !pBytes) return FALSE;
    auto v = GetProfileStore().getBinary(lpszSection, lpszEntry);
    if (!v) return FALSE;
    // The framework's contract: the caller owns the bytes and frees them with delete[].
    *ppData = new BYTE[v->empty() ? 1 : v->size()];
    if (!v->empty()) std::memcpy(*ppData, v->data(), v->size());
    *pBytes = static_cast<UINT>(v->size());
    return TRUE;
}

BOOL CWinApp::WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes) {
    if (!lpszSection || !lpszEntry) return FALSE;
    pl::res::SettingsStore& store = GetProfileStore();
    if (!pData) {
        store.removeKey(lpszSection, lpszEntry);
        return TRUE;
    }
    store.setBinary(lpszSection, lpszEntry, std::vector<uint8_t>(pData, pData + nBytes));
    return TRUE;
}

BOOL CWinApp::OnIdle(LONG lCount) {
    BOOL bMore = CWinThread::OnIdle(lCount);
    // Changes of the last burst of work go to disk once, when the program comes to rest.
    if (lCount == 0 && m_pProfileStore && m_pProfileStore->dirty()) m_pProfileStore->flush();
    return bMore;
}

// ---- the recent-file list
// ------------------------------------------------------------------------

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    m_pRecentFileList.reset();
    if (nMaxMRU == 0) return;
    if (nMaxMRU > ID_FILE_MRU_LAST - ID_FILE_MRU_FIRST + 1)
        nMaxMRU = ID_FILE_MRU_LAST - ID_FILE_MRU_FIRST + 1;
    m_pRecentFileList = std::make_unique<CRecentFileList>(0, kRecentSection, kRecentEntry,
                                                          static_cast<int>(nMaxMRU));
    m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings() {
    if (m_pRecentFileList) m_pRecentFileList->WriteList();
}

void CWinApp::AddToRecentFileList(LPCSTR lpszPathName) {
    if (!m_pRecentFileList || !lpszPathName || !*lpszPathName) return;
    m_pRecentFileList->Add(lpszPathName);
    // Kept at once, so the list survives however the run ends.
    m_pRecentFileList->WriteList();
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
    if (!m_pRecentFileList) {
        pCmdUI->Enable(FALSE);
        return;
    }
    m_pRecentFileList->UpdateMenu(pCmdUI);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID) {
    if (!m_pRecentFileList) return FALSE;
    int nIndex = static_cast<int>(nID) - ID_FILE_MRU_FIRST;
    if (nIndex < 0 || nIndex >= m_pRecentFileList->GetCount()) return FALSE;
    CString path = (*m_pRecentFileList)[nIndex];
    if (!OpenDocumentFile(path)) {
        // A file that cannot be opened any more leaves the list.
        m_pRecentFileList->Remove(nIndex);
        m_pRecentFileList->WriteList();
    }
    return TRUE;
}

BOOL CWinApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The application's own map (and a derived one) first; the recent-file entries after it, as
    // the last entries of the application's map would be.
    if (CWinThread::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (!m_pRecentFileList || nID < ID_FILE_MRU_FIRST ||
        nID >= ID_FILE_MRU_FIRST + static_cast<UINT>(m_pRecentFileList->GetSize()))
        return FALSE;
    if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
        if (nID != ID_FILE_MRU_FIRST) return FALSE;
        if (pHandlerInfo) {
            pHandlerInfo->pTarget = this;
            pHandlerInfo->pmf = nullptr;
            return TRUE;
        }
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        if (!pCmdUI) return FALSE;
        OnUpdateRecentFileMenu(pCmdUI);
        return TRUE;
    }
    if (nCode == CN_COMMAND) {
        if (nID - ID_FILE_MRU_FIRST >= static_cast<UINT>(m_pRecentFileList->GetCount()))
            return FALSE;
        if (pHandlerInfo) {
            pHandlerInfo->pTarget = this;
            pHandlerInfo->pmf = nullptr;
            return TRUE;
        }
        return OnOpenRecentFile(nID);
    }
    return FALSE;
}
