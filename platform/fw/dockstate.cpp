/*
 * Copies a bar layout between m_arrBarInfo and the application's profile. One summary section
 * holds the bar count and screen size, and each bar has a numbered section of its own. LoadState
 * and SaveState must agree on section names, entry names and the kMaxBars limit, or a saved layout
 * will not read back.
 */
#include "platform/fw/dockstate.h"

#include <algorithm>

#include "platform/fw/winapp.h"

IMPLEMENT_DYNAMIC(CDockState, CObject)

namespace {

CString Summary(LPCSTR lpszProfileName) {
    return CString(lpszProfileName) + "-Summary";
}

// For a profile name "Main" and n = 2 this gives "Main-Bar2", next to "Main-Summary".
CString BarSection(LPCSTR lpszProfileName, int n) {
    CString s;
    s.Format("%s-Bar%d", lpszProfileName, n);
    return s;
}

// The cast lets a stored negative number, such as an offset of -5, come back with its sign.
int ReadInt(CWinApp* pApp, LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
    return static_cast<int>(pApp->GetProfileInt(lpszSection, lpszEntry, nDefault));
}

} // namespace

void CDockState::Clear() {
    m_arrBarInfo.clear();
    m_sizeScreen = CSize(0, 0);
}

void CDockState::LoadState(LPCSTR lpszProfileName) {
    // Clearing first means that a missing application or name leaves an empty state, not the
    // previous layout.
    Clear();
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !lpszProfileName) return;
    CString summary = Summary(lpszProfileName);
    // The stored count is not relied on: 1000 is cut to 256 and -3 becomes 0.
    int nBars = std::clamp(ReadInt(pApp, summary, "Bars", 0), 0, kMaxBars);
    m_sizeScreen =
        CSize(ReadInt(pApp, summary, "ScreenCX", 0), ReadInt(pApp, summary, "ScreenCY", 0));
    for (int i = 0; i < nBars; ++i) {
        CString section = BarSection(lpszProfileName, i);
        CControlBarInfo info;
        info.m_nBarID = pApp->GetProfileInt(section, "BarID", 0);
        // Skipping goes on to the next section, so the array can end up shorter than nBars and its
        // indexes need not match the section numbers.
        if (info.m_nBarID == 0) continue; // a section that is missing or names no bar
        // The defaults here match those of CControlBarInfo: an entry that is absent reads as a
        // visible, docked, horizontal bar.
        info.m_bVisible = ReadInt(pApp, section, "Visible", 1) != 0;
        info.m_bFloating = ReadInt(pApp, section, "Floating", 0) != 0;
        info.m_bHorz = ReadInt(pApp, section, "Horz", 1) != 0;
        info.m_nDockBarID = pApp->GetProfileInt(section, "DockBarID", 0);
        info.m_nRow = ReadInt(pApp, section, "Row", 0);
        info.m_nOffset = ReadInt(pApp, section, "Offset", 0);
        info.m_pointPos =
            CPoint(ReadInt(pApp, section, "XPos", 0), ReadInt(pApp, section, "YPos", 0));
        info.m_uMRUDockID = pApp->GetProfileInt(section, "MRUDockID", 0);
        info.m_nMRURow = ReadInt(pApp, section, "MRURow", 0);
        info.m_nMRUOffset = ReadInt(pApp, section, "MRUOffset", 0);
        m_arrBarInfo.push_back(info);
    }
}

void CDockState::SaveState(LPCSTR lpszProfileName) const {
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !lpszProfileName) return;
    CString summary = Summary(lpszProfileName);
    // Bars of an earlier, longer layout must not come back.
    int nOld = std::clamp(ReadInt(pApp, summary, "Bars", 0), 0, kMaxBars);
    int nBars = std::min(static_cast<int>(m_arrBarInfo.size()), kMaxBars);
    // With 5 bars stored and 3 now, sections 3 and 4 are deleted; a null entry name removes the
    // whole section. The old count has to be read before "Bars" is overwritten below.
    for (int i = nBars; i < nOld; ++i)
        pApp->WriteProfileString(BarSection(lpszProfileName, i), nullptr, nullptr);
    pApp->WriteProfileInt(summary, "Bars", nBars);
    pApp->WriteProfileInt(summary, "ScreenCX", m_sizeScreen.cx);
    pApp->WriteProfileInt(summary, "ScreenCY", m_sizeScreen.cy);
    // Sections are numbered from 0 without gaps, in array order, which is how LoadState walks
    // them.
    for (int i = 0; i < nBars; ++i) {
        const CControlBarInfo& info = m_arrBarInfo[static_cast<size_t>(i)];
        CString section = BarSection(lpszProfileName, i);
        pApp->WriteProfileInt(section, "BarID", static_cast<int>(info.m_nBarID));
        pApp->WriteProfileInt(section, "Visible", info.m_bVisible ? 1 : 0);
        pApp->WriteProfileInt(section, "Floating", info.m_bFloating ? 1 : 0);
        pApp->WriteProfileInt(section, "Horz", info.m_bHorz ? 1 : 0);
        pApp->WriteProfileInt(section, "DockBarID", static_cast<int>(info.m_nDockBarID));
        pApp->WriteProfileInt(section, "Row", info.m_nRow);
        pApp->WriteProfileInt(section, "Offset", info.m_nOffset);
        pApp->WriteProfileInt(section, "XPos", info.m_pointPos.x);
        pApp->WriteProfileInt(section, "YPos", info.m_pointPos.y);
        pApp->WriteProfileInt(section, "MRUDockID", static_cast<int>(info.m_uMRUDockID));
        pApp->WriteProfileInt(section, "MRURow", info.m_nMRURow);
        pApp->WriteProfileInt(section, "MRUOffset", info.m_nMRUOffset);
    }
}
