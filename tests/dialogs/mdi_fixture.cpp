/*
 * Puts small test documents into a real MDI frame and lets a test script act on a dialog while its
 * modal loop runs. SetUp connects the static size log to the current test, registers the script
 * words and installs the template whose child windows write to that log. The script is handed over
 * before DoModal; its "probe" then passes the dialog that ActiveDialog finds to onProbe, where a
 * test can call Read for a snapshot of the window list. The log pointer is static, so TearDown has
 * to detach it.
 */
#include "mdi_fixture.h"

#include "app/resource.h"
#include "platform/fw/afxres.h"
#include "platform/fw/wnd_class.h"
#include "platform/script/dialog_targets.h"
#include "platform/win/dialog.h"
#include "platform/win/runtime.h"

IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
IMPLEMENT_DYNCREATE(CTestView, CView)
IMPLEMENT_DYNCREATE(CLoggingChild, CMDIChildWnd)

std::vector<std::pair<HWND, UINT>>* CLoggingChild::s_pLog = nullptr;

BEGIN_MESSAGE_MAP(CLoggingChild, CMDIChildWnd)
ON_WM_SIZE()
END_MESSAGE_MAP()

void CLoggingChild::OnSize(UINT nType, int cx, int cy) {
    // The base class handles the size first, so the window is already laid out when the entry is
    // written.
    CMDIChildWnd::OnSize(nType, cx, cy);
    if (s_pLog) s_pLog->emplace_back(m_hWnd, nType);
}

BOOL CTestDoc::OnSaveDocument(LPCSTR) {
    // Clearing the flag and returning TRUE make this look like a successful save, so closing the
    // document afterwards asks no question.
    ++m_nSaves;
    SetModifiedFlag(FALSE);
    return TRUE;
}

namespace {

HWND ListOf(HWND hDlg) {
    return ::GetDlgItem(hDlg, IDC_WINDOW_LIST);
}

} // namespace

void MdiTest::SetUp() {
    MdiFrameTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // setup would go on with a half-built frame.
    if (HasFatalFailure()) return;
    CLoggingChild::s_pLog = &sizeLog;

    pl::script::RegisterCommand(
        "probe",
        [this](pl::script::ScriptDriver&, const std::vector<std::string>&, std::string& error) {
            HWND hDlg = ActiveDialog();
            if (!hDlg) {
                error = "probe: no dialog is up";
                return false;
            }
            if (onProbe) onProbe(hDlg);
            return true;
        });
    // Selecting by message sends no notification to the dialog, so one LBN_SELCHANGE is sent by
    // hand after all entries are set. The dialog thus reacts once, to the final selection.
    pl::script::RegisterCommand(
        "select",
        [](pl::script::ScriptDriver&, const std::vector<std::string>& args, std::string& error) {
            HWND hDlg = ActiveDialog();
            HWND hList = hDlg ? ListOf(hDlg) : nullptr;
            if (!hList) {
                error = "select: no window list is up";
                return false;
            }
            ::SendMessageA(hList, LB_SETSEL, FALSE, -1);
            // args[0] is the word itself. With no numbers the loop does nothing and the list stays
            // cleared; with "select 0 2" both are selected and the caret ends on 2.
            for (size_t i = 1; i < args.size(); ++i) {
                int nIndex = std::stoi(args[i]);
                ::SendMessageA(hList, LB_SETSEL, TRUE, nIndex);
                ::SendMessageA(hList, LB_SETCARETINDEX, static_cast<WPARAM>(nIndex), FALSE);
            }
            ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_WINDOW_LIST, LBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(hList));
            return true;
        });
    pl::script::RegisterCommand(
        "notify",
        [](pl::script::ScriptDriver&, const std::vector<std::string>& args, std::string& error) {
            HWND hDlg = ActiveDialog();
            if (!hDlg || args.size() != 2 || args[1] != "dblclk") {
                error = "notify dblclk needs the window list up";
                return false;
            }
            ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_WINDOW_LIST, LBN_DBLCLK),
                           reinterpret_cast<LPARAM>(ListOf(hDlg)));
            return true;
        });

    showFrame();
    // Windows made from this template are logged. Those from bareWindow are plain CMDIChildWnd
    // objects and do not appear in sizeLog.
    useTemplate(RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CLoggingChild), RUNTIME_CLASS(CTestView));
}

void MdiTest::TearDown() {
    // Detached before the base teardown, so a window resized while the frame goes down writes
    // nothing to this test's log.
    CLoggingChild::s_pLog = nullptr;
    onProbe = nullptr;
    MdiFrameTest::TearDown();
}

CTestDoc* MdiTest::newDocument() {
    return dynamic_cast<CTestDoc*>(docTemplate->OpenDocumentFile(nullptr));
}

CTestDoc* MdiTest::savedDocument(const std::string& path) {
    CTestDoc* pDoc = newDocument();
    // Only the name is set, and FALSE keeps it out of the recent file list. No file has to exist
    // at the path.
    if (pDoc) pDoc->SetPathName(path.c_str(), FALSE);
    return pDoc;
}

CFrameWnd* MdiTest::newWindow(CDocument* pDoc) {
    CFrameWnd* pFrame = docTemplate->CreateNewFrame(pDoc, frameOf(pDoc));
    // The frame is created first and then given its initial update, which the view needs before it
    // is used.
    docTemplate->InitialUpdateFrame(pFrame, pDoc);
    return pFrame;
}

CMDIChildWnd* MdiTest::bareWindow(const char* title) {
    auto* pChild = new CMDIChildWnd;
    // A system colour stands in for a brush as its index plus one, so that colour 0 is not taken
    // for a null brush.
    LPCSTR cls =
        AfxRegisterWndClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    if (!pChild->Create(cls, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                        CFrameWnd::rectDefault, frame))
        return nullptr;
    return pChild;
}

CFrameWnd* MdiTest::frameOf(CDocument* pDoc) const {
    // A document open in several windows yields the frame of its first view; one without views
    // yields null.
    if (!pDoc || pDoc->Views().empty()) return nullptr;
    return pDoc->Views().front()->GetParentFrame();
}

HWND MdiTest::activeWindow() const {
    CMDIChildWnd* pActive = frame->MDIGetActive();
    return pActive ? pActive->m_hWnd : nullptr;
}

HWND MdiTest::ActiveDialog() {
    // A running modal dialog wins. Otherwise the active window counts only if it has the system's
    // dialog class, so the frame itself is not mistaken for a dialog.
    if (HWND hModal = pl::ActiveModalDialog()) return hModal;
    HWND hWnd = ::GetActiveWindow();
    char name[32] = {};
    if (hWnd && ::GetClassNameA(hWnd, name, sizeof name) && std::string(name) == "#32770")
        return hWnd;
    return nullptr;
}

ListState MdiTest::Read(HWND hDlg) {
    ListState s;
    HWND hList = ListOf(hDlg);
    const int n = static_cast<int>(::SendMessageA(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        // LB_GETTEXTLEN leaves out the terminating null that LB_GETTEXT writes, so one byte is
        // added here and cut off again afterwards.
        std::string text(
            static_cast<size_t>(::SendMessageA(hList, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)) +
                1,
            '\0');
        ::SendMessageA(hList, LB_GETTEXT, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(text.data()));
        text.resize(text.size() - 1);
        s.texts.push_back(text);
        s.windows.push_back(reinterpret_cast<HWND>(
            ::SendMessageA(hList, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
        // An error is returned as a negative number, so only values above zero count as selected.
        if (::SendMessageA(hList, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
            s.selected.push_back(i);
    }
    s.caret = static_cast<int>(::SendMessageA(hList, LB_GETCARETINDEX, 0, 0));
    s.top = static_cast<int>(::SendMessageA(hList, LB_GETTOPINDEX, 0, 0));
    s.itemHeight = static_cast<int>(::SendMessageA(hList, LB_GETITEMHEIGHT, 0, 0));
    s.extent = static_cast<int>(::SendMessageA(hList, LB_GETHORIZONTALEXTENT, 0, 0));
    RECT client{};
    ::GetClientRect(hList, &client);
    // Integer division drops a partly visible entry: 100 pixels at 17 each give 5. The check
    // avoids dividing by zero.
    s.visible = s.itemHeight > 0 ? client.bottom / s.itemHeight : 0;
    // The low word holds the id; the high word only tells that there is one.
    s.defId = LOWORD(::SendMessageA(hDlg, DM_GETDEFID, 0, 0));
    s.focusId = ::GetFocus() ? ::GetDlgCtrlID(::GetFocus()) : 0;
    for (int id : {IDOK, IDCANCEL, IDC_SAVE, IDC_CLOSE_WINDOWS, IDC_CASCADE, IDC_TILE_HORZ,
                   IDC_TILE_VERT, IDC_MINIMIZE})
        s.enabled[id] = ::IsWindowEnabled(::GetDlgItem(hDlg, id)) != FALSE;
    return s;
}
